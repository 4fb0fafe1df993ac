// Writes the device MIB module made from the catalogue: zav-mibgen OUTPUT-FILE
#include <QFile>
#include <cstdio>

#include "ZavMibModule.h"

// Exit codes: 2 for wrong usage, 1 when the module cannot be made or written, and 0 on success.
int main(int argc, char **argv) {
  if (argc != 2) {
    fputs("usage: zav-mibgen OUTPUT-FILE\n", stderr);
    return 2;
  }
  QString text, error;
  if (!ZavMibModuleText(text, &error)) {
    fprintf(stderr, "zav-mibgen: %s\n", qPrintable(error));
    return 1;
  }
  // The path is decoded with the local 8-bit encoding, while the text is written as UTF-8,
  // truncating any existing file.
  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toUtf8()) < 0) {
    fprintf(stderr, "zav-mibgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
