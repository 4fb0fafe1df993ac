#pragma once
// The session context of the run, library start-up and the event pump.
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class QTimer;
class QSocketNotifier;

struct VxSNMPDevice {
  QString Address;
  uint16_t Port = 161;
};

struct VxSNMPScope {
  QString ContextEngineID;  // "0x" followed by hexadecimal digits is taken as octets
  QString ContextName;
};

struct VxSNMPSecurity {
  uint8_t Version = 0;           // 0 SNMPv1, 1 SNMPv2c, 3 SNMPv3
  QString ReadCommunity;
  QString WriteCommunity;
  int32_t SecurityModel = 1;     // 3 = USM
  int32_t SecurityLevel = 1;     // 1 noAuthNoPriv, 2 authNoPriv, 3 authPriv
  QString SecurityName;
  QString AuthPassword;
  QString PrivPassword;
  int32_t AuthProtocol = 1;      // 1 none, 2 MD5, 3 SHA, 4 SHA-224, 5 SHA-256, 6 SHA-384, 7 SHA-512
  int32_t PrivProtocol = 1;      // 1 none, 2 DES, 3 AES-128, 4 AES-192, 5 AES-256
};

extern VxSNMPDevice SessionDevice;
extern VxSNMPScope SessionScope;
extern VxSNMPSecurity SessionSecurity;
extern int32_t DefaultTimeout;  // hundredths of a second
// Table walks over SNMPv2c and v3 go by GETBULK; off for a device whose GETBULK misbehaves.
extern bool DefaultUseGetBulk;

// Runs the SNMP work from the user-interface loop: a 20 ms timer, plus a notifier per socket so
// answers are handled as soon as they arrive. While one run is in progress (a completion may open
// a modal box) no further SNMP processing happens.
class SnmpEventProcessor : public QObject {
  Q_OBJECT
public:
  SnmpEventProcessor();
  ~SnmpEventProcessor() override;
  void Start();
  void Stop();
  bool IsActive() const { return Active; }
  void WatchSocket(int fd);
  void ProcessNow();

private:
  QTimer *Timer;
  std::vector<QSocketNotifier *> Notifiers;
  bool Active = false;
  bool Running = false;
};

extern std::unique_ptr<SnmpEventProcessor> SessionPump;

// Starts the SNMP library: session infrastructure, local SNMPv3 engine with its boot counter
// (kept in `directory`, the working directory when empty), the session defaults and the pump.
// Raises -506, -507 or -508.
void InitSnmpLibrary(const QString &directory);
// Starts the slow parts of InitSnmpLibrary early, so they overlap the building of the window:
// opening and setting up net-snmp, and updating the boot counter in `directory` (an fsync), each on
// a worker thread of its own. InitSnmpLibrary waits for them and takes their outcome; the count is
// taken only by the InitSnmpLibrary for the same directory (another directory counts there itself).
// Call it from the application's thread; it may come before the application object.
void PrepareSnmpLibrary(const QString &directory);
bool SnmpLibraryStarted();
// Whether a worker of PrepareSnmpLibrary has not been joined yet.
bool SnmpPreparationPending();

// Joins the workers of PrepareSnmpLibrary when it goes. A program's main holds one from
// PrepareSnmpLibrary on, so that no worker outlives main on any of its returns: the join at exit,
// kept for exit() calls, runs only after the statics of Qt the workers use have been destroyed.
class VxSnmpPreparationScope {
public:
  VxSnmpPreparationScope() = default;
  ~VxSnmpPreparationScope();
  VxSnmpPreparationScope(const VxSnmpPreparationScope &) = delete;
  VxSnmpPreparationScope &operator=(const VxSnmpPreparationScope &) = delete;
};

// The file alone for an empty directory, otherwise joined with one separator.
QString JoinPath(const QString &directory, const QString &file);
