#include "VxAppStyle.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QStyleOption>

QIcon VxAppStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton) return QProxyStyle::standardIcon(icon, option, widget);
  const bool rtl = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
  QIcon result;
  for (int size : {8, 16, 32}) {
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png")
                            .arg(rtl ? QStringLiteral("rtl-") : QString())
                            .arg(size),
                        "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) return QProxyStyle::standardIcon(icon, option, widget);  // a Qt without these files
    result.addPixmap(QPixmap::fromImage(image));
  }
  return result;
}

int VxAppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const {
  if (hint == SH_LineEdit_PasswordCharacter) return '*';
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
