#pragma once
// One transfer of the TFTP server, on a UDP socket of its own.
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

#include <sys/socket.h>

#include "VxIpAddress.h"
#include "VxTFTPMsg.h"
#include "VxTFTPPacket.h"

class QFile;
class QSaveFile;
class QSocketNotifier;

// Called on every status change of every session, with the session's record and its cancel
// flag; setting the flag ends the session with -1114 at its next step.
using VxTFTPStatusHandler = std::function<void(const VxTFTPMsg &msg, bool &cancel)>;

struct VxTFTPHandlerRef {
  VxTFTPStatusHandler handler;
  QPointer<QObject> owner;  // the handler is not called once a given owner is gone
  bool hasOwner = false;
};

class TFTPSession : public QObject {
  Q_OBJECT
  friend struct TFTPFuzzAccess;  // the fuzz harness drives datagrams in without a network
public:
  enum State { Active, Finished, Failed };

  TFTPSession(const VxTFTPMsg &record, const QString &directory, const VxTFTPHandlerRef &handler,
              const VxIpAddress &peer, const VxIpAddress &bindAddress, const VxTFTPPacket::Request &request,
              QObject *parent = nullptr);
  ~TFTPSession() override;

  // `chosen`: the file is the one the operator picked for this transfer, which is read wherever a
  // link in the folder leads; otherwise nothing outside the folder is read or written.
  void Start(bool chosen = false);
  // The server's owner is going away: no more status calls.
  void DropHandler() { handler_ = VxTFTPHandlerRef(); }
  // The peer sent its request again from the same port: it missed our first answer.
  void RepeatedRequest();
  // Deadline handling of the server's timer. Returns true when the session gave up.
  bool CheckDeadline(int64_t nowMs, int maxSends);

  State state() const { return state_; }
  bool busy() const { return busy_ > 0; }
  const VxTFTPMsg &record() const { return msg_; }
  bool &cancel() { return cancel_; }
  quint16 localPort() const;

  static int64_t NowMs();

private:
  bool openSocket(const VxIpAddress &bindAddress);
  void onReadable();
  // Polls for the peer's next datagram until kSpinTime or sliceEnd; like recvfrom otherwise.
  ssize_t pollForAnswer(char *buf, sockaddr_storage &from, socklen_t &fromLen,
                        std::chrono::steady_clock::time_point sliceEnd);
  void handleDatagram(const char *data, int64_t len, const sockaddr_storage &from, socklen_t fromLen);
  void handleAck(uint16_t block);
  void handleData(uint16_t block, const char *payload, int64_t len);
  void startRead(const QString &path);
  void startWrite(const QString &path);
  // Sends the window of blocks after the last acknowledged one; false when the session ended.
  bool sendWindow(bool retransmit);
  bool sendPacket(const char *data, int64_t len);
  // Reads block b into buf's payload; -1 on a read error.
  qint64 readBlock(int64_t b, QByteArray &buf);
  void sendError(uint16_t code, int32_t status, const QString &detail);
  void armDeadline();
  void report(int32_t code);
  void closeFile();
  void closeSocket();

  VxTFTPMsg msg_;
  QString directory_;
  VxTFTPHandlerRef handler_;
  VxTFTPPacket::Request request_;
  VxTFTPPacket::Negotiated opts_;
  // A plain non-blocking socket: one notification drains every datagram that has arrived, with
  // one system call per datagram, which a QUdpSocket cannot do.
  int fd_ = -1;
  QSocketNotifier *notifier_ = nullptr;
  quint16 localPort_ = 0;
  sockaddr_storage peerAddr_{};
  socklen_t peerLen_ = 0;
  bool reading_ = false;  // onReadable is on the stack (a status handler may run events)
  int spinSkip_ = 0;      // waits left before polling for an answer again
  int spinMisses_ = 0;    // polls in a row that ended without an answer
  std::unique_ptr<QFile> readFile_;
  std::unique_ptr<QSaveFile> writeFile_;
  State state_ = Active;
  bool cancel_ = false;
  int busy_ = 0;
  int64_t deadline_ = 0;    // ms of NowMs(); 0 = none
  int64_t highest_ = -1;    // highest block handled (acknowledged or written), counted past 65535
  int64_t sentHigh_ = 0;    // read: highest block sent so far
  int64_t windowEnd_ = 0;   // read: last block of the window in flight
  int64_t lastBlock_ = -1;  // read: the short block that ends the file, once read
  bool awaitingOAckAck_ = false;
  bool gapAcked_ = false;  // write: the gap after highest_ was already reported to the peer
  int sinceAck_ = 0;       // write: blocks written since the last acknowledgement
  QByteArray sendBuf_;
  // read: the block after the window, read while the peer is busy with the window in flight
  QByteArray nextBuf_;
  int64_t nextBlock_ = -1;
  qint64 nextLen_ = 0;
  QByteArray recvBuf_;
  QByteArray lastSent_;  // write: the last acknowledgement or OACK
};
