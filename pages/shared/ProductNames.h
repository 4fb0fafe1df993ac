#pragma once
// Names and texts the whole program shares: the model, its two radios and their result texts.
#include <QString>

inline const QString kModelName = QStringLiteral("ZAV-5120AP");
inline const QString kBand11a = QStringLiteral("IEEE 802.11a");
inline const QString kBand11g = QStringLiteral("IEEE 802.11g");
inline const QString k11aSettingError = QStringLiteral("IEEE802.11a Setting Error!");
inline const QString k11aSettingSuccess = QStringLiteral("IEEE802.11a Setting Success!");
inline const QString k11gSettingError = QStringLiteral("IEEE802.11g Setting Error!");
inline const QString k11gSettingSuccess = QStringLiteral("IEEE802.11g Setting Success!");
