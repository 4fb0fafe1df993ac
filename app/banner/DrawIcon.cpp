// Draws the program's icon, the access point with its two antennas and four lights, at the sizes
// the icon theme and the About box use: build/zav-icon pages/shared/images
// Like the banner it is drawn once here and kept as PNG files.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

namespace {

QImage DrawIcon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);  // drawn on a 64-unit square

  QLinearGradient sky(0, 0, 0, 64);
  sky.setColorAt(0, QColor(28, 58, 96));
  sky.setColorAt(1, QColor(12, 24, 40));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);

  // Two antennas, one per band.
  p.setPen(QPen(QColor(200, 205, 210), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(18, 30), QPointF(18, 9));
  p.drawLine(QPointF(46, 30), QPointF(46, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(225, 228, 232));
  p.drawEllipse(QPointF(18, 8), 3, 3);
  p.drawEllipse(QPointF(46, 12), 3, 3);

  // The weatherproof enclosure with its light bezel.
  QLinearGradient metal(0, 28, 0, 56);
  metal.setColorAt(0, QColor(236, 238, 240));
  metal.setColorAt(1, QColor(165, 171, 178));
  p.setBrush(metal);
  p.setPen(QPen(QColor(90, 96, 104), 1.5));
  p.drawRoundedRect(QRectF(8, 28, 48, 28), 5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 44, 50));
  p.drawRoundedRect(QRectF(13, 43, 38, 9), 3, 3);
  p.setBrush(QColor(0, 255, 0));
  for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(19 + i * 8.7, 47.5), 2.4, 2.4);
  return icon;
}

}  // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    fprintf(stderr, "usage: zav-icon FOLDER\n");
    return 2;
  }
  for (int size : {48, 128, 256}) {
    const QString file = QStringLiteral("%1/zav5120ap-%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!DrawIcon(size).save(file, "PNG")) {
      fprintf(stderr, "zav-icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
