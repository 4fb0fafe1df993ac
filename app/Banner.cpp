#include "Banner.h"

#include <QImageReader>

VxBanner LoadBanner() {
  VxBanner b;
  // Named format, no detection: otherwise every image plugin is loaded to sniff a known PNG.
  QImageReader reader(QStringLiteral(":/images/banner.png"), "png");
  reader.setAutoDetectImageFormat(false);
  b.Picture = QPixmap::fromImage(reader.read());
  b.Light11g = kBannerLights[0];
  b.Light11a = kBannerLights[1];
  b.LightLan = kBannerLights[2];
  b.LightPower = kBannerLights[3];
  return b;
}
