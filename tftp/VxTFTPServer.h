#pragma once
// The module's TFTP server: the device fetches images and configuration files from it and
// stores files into it. Runs on the UI thread; every accepted request becomes a TFTPSession.
#include <QObject>
#include <QTimer>
#include <vector>

#include "VxIpAddress.h"

#include "VxTFTPMsg.h"
#include "VxTFTPSession.h"

class QSocketNotifier;

class VxTFTPServer : public QObject {
  Q_OBJECT
  friend struct TFTPFuzzAccess;  // the fuzz harness drives datagrams in without a network
public:
  // Port 69 is where the device sends its requests; tests pass a free port (0 picks one) and a
  // loopback address.
  explicit VxTFTPServer(QObject *owner = nullptr, quint16 port = 69,
                        const VxIpAddress &listenAddress = VxIpAddress::AnyIPv4());
  ~VxTFTPServer() override;

  // timeout in 10 ms units; maxSends counts every send of one data block, the first included.
  void SetLimits(int32_t timeout, int maxSends);
  void SetOnStatus(VxTFTPStatusHandler handler, QObject *owner = nullptr);
  // Records the serving folder; opens the listening socket when it is not open yet. A negative
  // port keeps the one given at construction. Raises VxException(-1109) on failure.
  void Start(const QString &directory, int port = -1);
  // Closes the listening socket and waits up to 10 s, processing events, for running transfers
  // to end.
  void Stop();

  // Accept only this transfer (the file name told to the device, in this direction) and refuse
  // other requests with an access-violation error. The expected file is read also where a link in
  // the folder leads elsewhere: the operator chose it. ExpectAny serves the whole folder again.
  void Expect(const QString &fileName, int32_t operation);
  void ExpectAny();

  bool IsListening() const { return listener_ >= 0; }
  quint16 Port() const;  // the bound port, also when 0 was asked for
  const VxTFTPMsg &Template() const { return template_; }
  QString Directory() const { return directory_; }
  int SessionCount() const { return int(sessions_.size()); }

private:
  void onListenReadable();
  void onTick();
  void handleRequest(const char *data, int64_t len, const VxIpAddress &from, quint16 fromPort);
  void sendTo(const QByteArray &packet, const VxIpAddress &to, quint16 toPort);
  void destroySession(size_t index);

  VxTFTPMsg template_;
  QString directory_;
  int maxSends_ = 3;
  quint16 port_;
  quint16 boundPort_ = 0;
  VxIpAddress listenAddress_;
  int listener_ = -1;  // a non-blocking UDP socket
  QSocketNotifier *notifier_ = nullptr;
  std::vector<TFTPSession *> sessions_;
  QTimer timer_;
  VxTFTPHandlerRef handler_;
  bool expecting_ = false;
  QString expectedName_;
  int32_t expectedOperation_ = TFTP_READ;
  bool inTick_ = false;
};
