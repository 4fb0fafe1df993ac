// zav-tftpd: serves one folder with the module's TFTP server and prints every status change.
// For trying the server with any TFTP client, benchmarks and fuzzing.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "VxException.h"
#include "VxTFTPServer.h"

namespace {

// Self-pipe for shutdown: the signal handler writes one byte to the write end, and a notifier on
// the read end quits the event loop from ordinary Qt code.
int signalPipe[2] = {-1, -1};

// Only calls write(), which may be used inside a signal handler, unlike Qt calls. Its result is
// ignored because a full pipe already holds a pending wake-up.
void onSignal(int) {
  const char c = 1;
  [[maybe_unused]] auto r = write(signalPipe[1], &c, 1);
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("zav-tftpd"));
  // Line-buffered stdout, so each status line shows at once even when the output is piped to
  // another program.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Serves DIR over TFTP (RFC 1350, with the blksize, tsize, timeout and windowsize options)\n"
      "and prints each status change of each transfer. Names that lead out of DIR, also through\n"
      "symbolic links, are refused, and no upload is written through a link.\n"
      "Port 69 is privileged: run as root, or grant the binary the right once with\n"
      "  setcap cap_net_bind_service+ep zav-tftpd"));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("folder to serve; uploads are stored here"));
  QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("UDP port (default 69, 0 picks a free one)"),
                             QStringLiteral("N"), QStringLiteral("69"));
  QCommandLineOption listenOpt(QStringLiteral("listen"), QStringLiteral("local IPv4 address (default 0.0.0.0)"),
                               QStringLiteral("ADDRESS"), QStringLiteral("0.0.0.0"));
  parser.addOption(portOpt);
  parser.addOption(listenOpt);
  // process() itself ends the program on --help or on an unknown option.
  parser.process(app);

  const QStringList args = parser.positionalArguments();
  if (args.size() != 1) {
    std::fprintf(stderr, "zav-tftpd: give exactly one folder to serve (see --help)\n");
    return 2;
  }
  const QString dir = args.first();
  if (!QDir(dir).exists()) {
    std::fprintf(stderr, "zav-tftpd: %s is not a folder\n", qPrintable(dir));
    return 2;
  }
  bool ok = false;
  // toUInt fails on empty or non-numeric text. Port 0 is accepted and left for the server to
  // choose.
  const uint port = parser.value(portOpt).toUInt(&ok);
  if (!ok || port > 65535) {
    std::fprintf(stderr, "zav-tftpd: bad port %s\n", qPrintable(parser.value(portOpt)));
    return 2;
  }
  const VxIpAddress listen = VxIpAddress::FromText(parser.value(listenOpt));
  // Only an IPv4 listen address is accepted.
  if (listen.family() != VxIpAddress::IPv4) {
    std::fprintf(stderr, "zav-tftpd: bad listen address %s\n", qPrintable(parser.value(listenOpt)));
    return 2;
  }

  VxTFTPServer server(nullptr, quint16(port), listen);
  // Status 2 repeats for every block; print only when a session's status changes.
  QHash<int, int32_t> lastCode;
  // The cancel flag is never set, so the tool never stops a transfer. For example, codes 2, 2, 2
  // then TFTP_DISCONNECTED for session 3 print two lines. Removing the entry on disconnect keeps
  // the hash from growing, and a later session with the same number prints its first status again.
  server.SetOnStatus([&lastCode](const VxTFTPMsg &m, bool &) {
    const auto it = lastCode.constFind(m.sessionNumber);
    if (it != lastCode.constEnd() && *it == m.code) return;
    if (m.code == TFTP_DISCONNECTED) lastCode.remove(m.sessionNumber);
    else lastCode.insert(m.sessionNumber, m.code);
    std::printf("session %d %s:%d %s %s (%s): %d %s bytes=%lld\n", m.sessionNumber, qPrintable(m.peerAddress),
                m.peerPort, m.operation == TFTP_READ ? "read" : "write", qPrintable(m.fileName), qPrintable(m.mode),
                m.code, qPrintable(m.codeText), static_cast<long long>(m.totalBytes));
  });
  // Start reports failure by throwing VxException. Exit code 1 sets this apart from usage errors,
  // which return 2.
  try {
    server.Start(dir);
  } catch (const VxException &e) {
    std::fprintf(stderr, "zav-tftpd: %s\n", e.what());
    return 1;
  }
  // Port() is read after Start, so it shows the port in use when --port 0 was given.
  std::printf("zav-tftpd: serving %s on %s:%u\n", qPrintable(QDir(dir).absolutePath()), qPrintable(listen.ToString()),
              unsigned(server.Port()));

  // If pipe() fails, SIGINT and SIGTERM keep their default action and end the process without
  // calling Stop.
  if (pipe(signalPipe) == 0) {
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
  }
  const int rc = app.exec();
  // Runs once exec() returns, including after a signal has quit the loop.
  server.Stop();
  return rc;
}
