#include "ProductIcon.h"

#include <QImageReader>
#include <QPixmap>

QIcon ProductIcon() {
  QIcon icon;
  for (int size : {48, 128, 256}) {
    // The format is named, not sniffed: sniffing loads every image plugin first.
    QImageReader reader(QStringLiteral(":/shared/images/zav5120ap-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}
