// Draws the main window's banner into app/images/banner.png: build/zav-banner app/images/banner.png
// The picture is drawn once here rather than at every start, where its three fonts alone cost
// several milliseconds. The lights and their captions sit where Banner.h places them.
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "Banner.h"

namespace {

QImage DrawBanner() {
  QImage picture(kBannerSize, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, 160);
  sky.setColorAt(0, QColor(28, 58, 96));
  sky.setColorAt(1, QColor(12, 24, 40));
  p.fillRect(picture.rect(), sky);

  // Two antennas, one per band, on top of a weatherproof enclosure.
  p.setPen(QPen(QColor(190, 195, 200), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(60, 52, 60, 14);
  p.drawLine(150, 52, 150, 20);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 214, 218));
  p.drawEllipse(QPoint(60, 12), 5, 5);
  p.drawEllipse(QPoint(150, 18), 5, 5);

  QLinearGradient metal(0, 50, 0, 140);
  metal.setColorAt(0, QColor(236, 238, 240));
  metal.setColorAt(1, QColor(170, 176, 182));
  QPainterPath box;
  box.addRoundedRect(QRectF(30, 50, 200, 92), 12, 12);
  p.setBrush(metal);
  p.setPen(QPen(QColor(90, 96, 104), 2));
  p.drawPath(box);
  // Cooling fins.
  p.setPen(QPen(QColor(140, 146, 152), 2));
  for (int x = 48; x <= 212; x += 12) p.drawLine(x, 60, x, 92);
  // Light bezel, with room for the captions: light text on its dark ground reads at any size.
  p.setPen(QPen(QColor(70, 74, 80), 1));
  p.setBrush(QColor(40, 44, 50));
  p.drawRoundedRect(QRectF(44, 100, 172, 39), 6, 6);
  // Mounting bracket.
  p.setBrush(QColor(120, 124, 130));
  p.drawRect(QRectF(232, 84, 26, 20));
  p.drawRect(QRectF(258, 60, 10, 84));

  p.setPen(QColor(235, 240, 245));
  QFont title = p.font();
  title.setPointSize(18);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(290, 34, 180, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZAV-5120AP"));
  QFont sub = p.font();
  sub.setPointSize(9);
  sub.setBold(false);
  p.setFont(sub);
  p.drawText(QRect(290, 66, 226, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dual-band outdoor access point"));
  p.drawText(QRect(290, 86, 226, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("IEEE 802.11a  +  IEEE 802.11g"));

  // Captions under the lights, left to right as the device shows them.
  const char *captions[] = {"11g", "11a", "LAN", "PWR"};
  p.setPen(QColor(235, 240, 245));
  QFont small = p.font();
  small.setPointSize(7);
  p.setFont(small);
  const QPoint lights[] = {kLight11g, kLight11a, kLightLan, kLightPower};
  for (int i = 0; i < 4; ++i)
    p.drawText(LightCaptionRect(lights[i]), Qt::AlignCenter, QString::fromLatin1(captions[i]));
  return picture;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    fprintf(stderr, "usage: zav-banner OUT.png\n");
    return 2;
  }
  if (!DrawBanner().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    fprintf(stderr, "zav-banner: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
