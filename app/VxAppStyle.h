#pragma once
// The application's style: Qt's own, except that secrets (keys, pass-phrases, passwords) are masked
// with '*', and that the menu bar's overflow-button icon is read with its format named, and only
// when first drawn. Qt builds that icon with every menu bar and sniffs the format of its PNG files,
// which loads and asks every image plugin (and libjpeg) first: about half a millisecond of every
// start, and decoding its three pictures costs more, for a button that shows only when the menus
// do not fit.
#include <QProxyStyle>

class VxAppStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                QStyleHintReturn *returnData = nullptr) const override;
};
