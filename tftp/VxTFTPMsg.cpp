/*
 * Maps each status code to a fixed text by its position in one table, so the table order and the
 * arithmetic below must stay in step.
 */
#include "VxTFTPMsg.h"

namespace {

// Codes 3..0 at positions 0..3, code -1101 - k at position 4 + k.
const char *const kTexts[18] = {
    "(VxTFTP) Success to transfer file.",
    "(VxTFTP) File is transferring...",
    "(VxTFTP) A TFTP session is connected...",
    "(VxTFTP) A TFTP session is disconnected...",
    "(VxTFTP) Undefined error:",
    "(VxTFTP) File not found!",
    "(VxTFTP) Access violation!",
    "(VxTFTP) Disk full!",
    "(VxTFTP) Bad operation!",
    "(VxTFTP) Unknown port!",
    "(VxTFTP) File already exist!",
    "(VxTFTP) No such user!",
    "(VxTFTP) Fail to open socket!Please check if the network is ready.",
    "(VxTFTP) Fail to send or receive socket packet!",
    "(VxTFTP) Socket is not ready!",
    "(VxTFTP) Bad packet!",
    "(VxTFTP) Timeout!",
    "(VxTFTP) Transfer has been canceled.",
};

}  // namespace

QString TFTPStatusText(int32_t code) {
  // Position 4 (the -1101 text) is the default for out-of-range codes. As examples, 3 maps to 0
  // ("Success"), 0 maps to 3, and -1113 maps to 4 + 12 = 16 ("Timeout!").
  int pos = 4;
  if (code >= 0 && code <= 3)
    pos = 3 - code;
  else if (code <= -1101 && code >= -1114)
    pos = 4 + (-1101 - code);
  return QString::fromLatin1(kTexts[pos]);
}
