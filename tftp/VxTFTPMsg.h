#pragma once
// The transfer record of the TFTP server and its status codes and texts.
#include <QString>
#include <cstdint>

enum VxTFTPStatus : int32_t {
  TFTP_SUCCESS = 3,
  TFTP_TRANSFERRING = 2,
  TFTP_CONNECTED = 1,
  TFTP_DISCONNECTED = 0,
  TFTP_UNDEFINED = -1101,  // -1101 - k mirrors TFTP error code k (0..7)
  TFTP_FILE_NOT_FOUND = -1102,
  TFTP_ACCESS_VIOLATION = -1103,
  TFTP_DISK_FULL = -1104,
  TFTP_BAD_OPERATION = -1105,
  TFTP_UNKNOWN_PORT = -1106,
  TFTP_FILE_EXISTS = -1107,
  TFTP_NO_SUCH_USER = -1108,
  TFTP_SOCKET_OPEN = -1109,
  TFTP_SOCKET_IO = -1110,
  TFTP_NOT_READY = -1111,
  TFTP_BAD_PACKET = -1112,
  TFTP_TIMEOUT = -1113,
  TFTP_CANCELED = -1114,
};

enum VxTFTPOperation : int32_t {
  TFTP_READ = 1,   // the peer reads a file from this machine
  TFTP_WRITE = 2,  // the peer writes a file to this machine
};

struct VxTFTPMsg {
  int32_t code = TFTP_NOT_READY;
  QString codeText;
  int32_t operation = TFTP_READ;
  QString mode = QStringLiteral("octet");
  QString peerAddress = QStringLiteral("0.0.0.0");
  QString localAddress = QStringLiteral("127.0.0.1");
  int32_t port = 69;
  QString fileName;
  int64_t totalBytes = 0;  // wide: images with large blocks pass 2 GiB
  // The whole transfer in bytes: the file's size for a read; for a write the size the peer
  // announced with the transfer-size option, -1 when it did not.
  int64_t transferSize = -1;
  int32_t lastBlockLength = -1;
  int32_t peerPort = 0;
  int32_t sessionNumber = -1;
  int32_t timeout = 1000;  // 10 ms units
  int32_t sendCount = 0;
};

// The text of a status code; codes outside the table give the text of -1101.
QString TFTPStatusText(int32_t code);
