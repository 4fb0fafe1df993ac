#pragma once
// Texts several pages show or compare. Box titles are as operators know them: some pages title
// their warnings "Waring", and they stay so.
#include <QString>

inline const QString kWarning = QStringLiteral("Warning");
inline const QString kWaring = QStringLiteral("Waring");
inline const QString kError = QStringLiteral("Error");
inline const QString kEnable = QStringLiteral("Enable");      // the option text of an enabled setting
inline const QString kNoAddress = QStringLiteral("0.0.0.0");  // an address, or a server, not set
