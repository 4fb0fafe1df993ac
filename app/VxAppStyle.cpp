/*
 * The style supplies a lazily loaded overflow-button icon and the '*' password character; every
 * other icon and hint goes to QProxyStyle. For the horizontal toolbar extension button,
 * standardIcon wraps a new ExtensionIconEngine. That engine reads its three PNG resources only on
 * the first paint, pixmap, size or null query that reaches Icon().
 */
#include "VxAppStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyleOption>

namespace {

// The overflow button's icon, its PNG files read with the format named and only when the button
// is first drawn: the button shows only when the menus do not fit, and most starts never draw it.
class ExtensionIconEngine : public QIconEngine {
public:
  explicit ExtensionIconEngine(bool rtl) : Rtl(rtl) {}

  // The copy carries Loaded and Read with it. A clone made after loading does not read the files
  // again; one made before loading reads them itself.
  QIconEngine *clone() const override { return new ExtensionIconEngine(*this); }
  // The pictures' sizes, known without reading them.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{8, 5}, {16, 10}, {32, 20}}; }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  bool isNull() override { return Icon().isNull(); }

private:
  const QIcon &Icon() {
    if (!Loaded) {
      // Loaded is set before reading, so a failed read is not retried. A missing file just leaves
      // fewer pixmaps, and possibly a null icon.
      Loaded = true;
      for (int size : {8, 16, 32}) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png")
                                .arg(Rtl ? QStringLiteral("rtl-") : QString())
                                .arg(size),
                            "png");
        // With the format named and detection off, only the PNG handler is used and no other image
        // plugin is probed.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) Read.addPixmap(QPixmap::fromImage(image));
      }
    }
    return Read;
  }

  bool Rtl;
  bool Loaded = false;
  QIcon Read;
};

}  // namespace

QIcon VxAppStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton) return QProxyStyle::standardIcon(icon, option, widget);
  // The option's direction, or the application's when there is no option, decides whether the
  // "rtl-" pictures are read.
  const bool rtl = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
  return QIcon(new ExtensionIconEngine(rtl));
}

int VxAppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const {
  // Returning the character code makes line edits in password mode show '*'.
  if (hint == SH_LineEdit_PasswordCharacter) return '*';
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
