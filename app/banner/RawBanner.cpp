// Writes the banner's pixels as the main window shows them, RGB32 rows of kBannerSize and nothing
// else, for the program's resources: zav-rawbanner app/images/banner.png OUT. Decoding the PNG at
// every start costs about a millisecond of inflating and filtering; raw rows are only copied.
#include <QFile>
#include <QImage>
#include <cstdio>

#include "Banner.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zav-rawbanner BANNER.png OUT\n");
    return 2;
  }
  const QImage image = QImage(QString::fromLocal8Bit(argv[1]), "png").convertToFormat(QImage::Format_RGB32);
  if (image.size() != kBannerSize) {
    std::fprintf(stderr, "zav-rawbanner: %s is not a %dx%d picture\n", argv[1], kBannerSize.width(),
                 kBannerSize.height());
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "zav-rawbanner: cannot write %s\n", argv[2]);
    return 1;
  }
  for (int y = 0; y < image.height(); ++y)
    out.write(reinterpret_cast<const char *>(image.constScanLine(y)), qint64(image.width()) * 4);
  return out.error() == QFile::NoError ? 0 : 1;
}
