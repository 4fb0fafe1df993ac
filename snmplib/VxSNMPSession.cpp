#include "VxSNMPSession.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "VxBlockingWait.h"
#include "VxBootCounter.h"
#include "VxMessages.h"
#include "VxNetSnmpLibrary.h"
#include "VxSnmpTransport.h"

VxSNMPDevice SessionDevice;
VxSNMPScope SessionScope;
VxSNMPSecurity SessionSecurity;
int32_t DefaultTimeout = 100;
bool DefaultUseGetBulk = true;
std::unique_ptr<SnmpEventProcessor> SessionPump;

namespace {
Q_LOGGING_CATEGORY(lcNetSnmp, "zav.netsnmp", QtWarningMsg)

const QByteArray kEngineId("VxSNMP_PP_Application");
bool Started = false;

// net-snmp's own log lines (one for every malformed answer, for example) go to the program's
// logging under "zav.netsnmp", not to standard error: what they report reaches the operator as
// the exchange's error text. Only the library's critical lines show by default; the rest with
// QT_LOGGING_RULES="zav.netsnmp.debug=true".
int netSnmpLog(int, int, void *serverArgument, void *) {
  const auto *m = static_cast<const snmp_log_message *>(serverArgument);
  if (!m || !m->msg) return 0;
  const QString line = QString::fromLocal8Bit(m->msg).trimmed();
  if (m->priority <= LOG_CRIT)
    qCWarning(lcNetSnmp).noquote() << line;
  else
    qCDebug(lcNetSnmp).noquote() << line;
  return 0;
}

// net-snmp once per process: no MIB files, no configuration or persistent state of the system.
bool initNetSnmp() {
  static bool done = false;
  static bool ok = false;
  if (done) return ok;
  done = true;
  QString error;
  if (!LoadNetSnmp(&error)) {
    fprintf(stderr, "%s\n", qPrintable(error));
    return false;
  }
  const VxNetSnmpApi &api = NetSnmp();
  api.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
  api.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
  api.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
  api.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
  api.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_QUICK_PRINT, 1);
  api.netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
  api.netsnmp_set_mib_directory("");
  api.snmp_disable_log();
  // net-snmp readies OpenSSL for its TLS and DTLS transports too, which the module never uses: the
  // tables of all cipher and digest names and the error texts, about 0.8 ms and half a megabyte at
  // every start. USM asks for its algorithms directly, not by name, so they are left out first.
  // Nor does OpenSSL tear itself down at exit: a program that ends while this worker still runs
  // (its exit waits for the worker) would have OpenSSL's locks freed under the worker's feet.
  if (api.OPENSSL_init_crypto)
    api.OPENSSL_init_crypto(OPENSSL_INIT_NO_ADD_ALL_CIPHERS | OPENSSL_INIT_NO_ADD_ALL_DIGESTS |
                                OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_NO_ATEXIT,
                            nullptr);
  if (api.OPENSSL_init_ssl) api.OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_SSL_STRINGS, nullptr);
  api.snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, netSnmpLog, nullptr);
  api.snmp_enable_calllog();
  api.init_snmp("zav5120ap");
  ok = true;
  return ok;
}

QString bootCounterPath(const QString &directory) {
  return JoinPath(directory, QStringLiteral("VxSNMP_PP_BootCounter"));
}

// net-snmp reads these when it starts; written on the calling thread only, never by the worker.
void clearMibEnvironment() {
  qputenv("MIBS", "");
  qputenv("MIBDIRS", "");
}

// The slow parts of the start, each on a worker thread of its own: opening and setting up net-snmp,
// and the boot counter file, whose fsync would otherwise wait behind net-snmp's set-up. Their
// results are read only after join().
std::thread NetSnmpWorker;

std::thread CounterWorker;
QString CounterDirectory;
int CounterResult = 0;
uint32_t CounterBoots = 0;

void joinPreparation() {
  if (NetSnmpWorker.joinable()) NetSnmpWorker.join();
  if (CounterWorker.joinable()) CounterWorker.join();
}

void joinAtExit() {
  // For exit() calls: main's own returns join through VxSnmpPreparationScope.
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(joinPreparation);
  }
}

void prepareNetSnmp() {
  static bool started = false;
  if (started) return;
  started = true;
  clearMibEnvironment();
  NetSnmpWorker = std::thread(initNetSnmp);  // its outcome stays with initNetSnmp
  joinAtExit();
}
}  // namespace

void PrepareSnmpLibrary(const QString &directory) {
  // Called before the application object exists. Qt takes the first thread that meets it for
  // its main thread, and the counter worker uses Qt's file classes: this thread meets Qt first.
  QThread::currentThread();
  prepareNetSnmp();
  if (CounterWorker.joinable()) CounterWorker.join();
  CounterDirectory = directory;
  CounterWorker = std::thread([directory] {
    CounterResult = IncrementBootCounter(bootCounterPath(directory), kEngineId, CounterBoots);
  });
}

QString JoinPath(const QString &directory, const QString &file) {
  if (directory.isEmpty()) return file;
  if (directory.endsWith('/')) return directory + file;
  return directory + '/' + file;
}

void InitSnmpLibrary(const QString &directory) {
  const bool counted = CounterWorker.joinable() && CounterDirectory == directory;
  joinPreparation();
  clearMibEnvironment();  // for a start that was not prepared; net-snmp reads it only once
  if (!initNetSnmp()) RaiseLibraryError(-506);
  uint32_t boots = CounterBoots;
  const int counterResult = counted ? CounterResult : IncrementBootCounter(bootCounterPath(directory), kEngineId, boots);
  if (counterResult != 0) RaiseLibraryError(counterResult);
  NetSnmp().set_exact_engineID(reinterpret_cast<const u_char *>(kEngineId.constData()), size_t(kEngineId.size()));
  // The configuration hook takes the count saved by the previous run and adds one itself.
  QByteArray previous = QByteArray::number(qulonglong(boots) - 1);
  NetSnmp().engineBoots_conf("engineBoots", previous.data());

  SessionDevice = {QStringLiteral("127.0.0.1"), 161};
  SessionScope = {};
  SessionSecurity = {};
  SessionSecurity.ReadCommunity = QStringLiteral("salven");
  SessionSecurity.WriteCommunity = QStringLiteral("tormund");
  DefaultTimeout = 100;
  DefaultUseGetBulk = true;

  if (!SessionPump) {
    SessionPump = std::make_unique<SnmpEventProcessor>();
    // The pump's timer belongs to the application's thread: let it go with the application.
    qAddPostRoutine([] { SessionPump.reset(); });
  }
  SessionPump->Start();
  Started = true;
}

bool SnmpLibraryStarted() { return Started; }

bool SnmpPreparationPending() { return NetSnmpWorker.joinable() || CounterWorker.joinable(); }

VxSnmpPreparationScope::~VxSnmpPreparationScope() { joinPreparation(); }

SnmpEventProcessor::SnmpEventProcessor() : Timer(new QTimer(this)) {
  Timer->setInterval(20);
  connect(Timer, &QTimer::timeout, this, &SnmpEventProcessor::ProcessNow);
}

SnmpEventProcessor::~SnmpEventProcessor() { Stop(); }

void SnmpEventProcessor::Start() {
  Active = true;
  Timer->start();
  for (QSocketNotifier *n : Notifiers) n->setEnabled(true);
}

void SnmpEventProcessor::Stop() {
  Active = false;
  Timer->stop();
  for (QSocketNotifier *n : Notifiers) n->setEnabled(false);
}

void SnmpEventProcessor::WatchSocket(int fd) {
  auto *n = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  n->setEnabled(Active && !Running);
  connect(n, &QSocketNotifier::activated, this, &SnmpEventProcessor::ProcessNow);
  Notifiers.push_back(n);
}

// The timer and the notifiers are off while the SNMP work runs: a completion that opens a modal
// box holds every further completion until the box is closed, and the pump is never re-entered.
void SnmpEventProcessor::ProcessNow() {
  // Inside a blocking exchange the windows may be served, the device's other answers not yet:
  // the timer brings them once the exchange is over.
  if (Running || !Active || BlockingWaitInProgress()) return;
  Running = true;
  Timer->stop();
  for (QSocketNotifier *n : Notifiers) n->setEnabled(false);
  VxSnmpTransport::ProcessPendingEvents();
  Running = false;
  if (Active) {
    Timer->start();
    for (QSocketNotifier *n : Notifiers) n->setEnabled(true);
  }
}
