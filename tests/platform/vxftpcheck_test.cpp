// The FTP login check against a real FTP server (pyftpdlib) on loopback, and against
// servers that refuse or never answer.
#include "VxFtpCheck.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// If this interpreter cannot import pyftpdlib, every server test is skipped.
const char *kPython = "/usr/bin/python3";  // the system Python that python3-pyftpdlib installs into

// A server with two users and anonymous access; prints its port once it listens.
const char *kServerScript = R"(
import sys, logging
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.WARNING)
a = DummyAuthorizer()
a.add_user("bob", "s3cret", sys.argv[1])
a.add_user("carol", "p:a@ss/w%rd #1", sys.argv[1])
a.add_anonymous(sys.argv[1])
FTPHandler.authorizer = a
FTPHandler.auth_failed_timeout = 0  # no pause after a refused login
s = FTPServer(("127.0.0.1", 0), FTPHandler)
print(s.socket.getsockname()[1], flush=True)
s.serve_forever()
)";

// One server serves the whole suite, so its state sits in static members set by the static
// SetUpTestSuite. A null server_ means pyftpdlib is missing, which skips the test. A port_ of 0
// means the server did not start, which fails the test.
class FtpServerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // A non-zero exit code means the import failed, so server_ stays null.
    if (QProcess::execute(kPython, {"-c", "import pyftpdlib"}) != 0) return;
    root_ = new QTemporaryDir;
    server_ = new QProcess;
    // The server's stderr goes to the test's stderr, keeping stdout for the single port line.
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The temporary folder becomes argv[1], the home folder of every user the script adds.
    server_->start(kPython, {"-c", kServerScript, root_->path()});
    // The script binds port 0, so the kernel picks a free port and the script prints it. The wait
    // ends on that line or on an early exit.
    if (!server_->waitForStarted(5000) ||
        !QTest::qWaitFor([] { return server_->canReadLine() || server_->state() == QProcess::NotRunning; },
                         15000))
      return;
    // toUShort gives 0 for a line that is not a number, and SetUp reports that as a failed start.
    port_ = static_cast<quint16>(server_->readLine().trimmed().toUShort());
  }
  // The server is killed and reaped so it does not outlive the suite. The pointers are reset so a
  // later setup starts empty.
  static void TearDownTestSuite() {
    if (server_) {
      server_->kill();
      server_->waitForFinished(5000);
    }
    delete server_;
    delete root_;
    server_ = nullptr;
    root_ = nullptr;
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "python3-pyftpdlib is not installed (scripts/deps.sh installs it)";
    ASSERT_NE(port_, 0) << "the FTP server did not start";
  }

  static inline QProcess *server_ = nullptr;
  static inline QTemporaryDir *root_ = nullptr;
  static inline quint16 port_ = 0;
};

// Each row uses a fresh checker. Besides the outcome, LoggedInOk must agree with it, any refusal
// needs a reason, and the reason must never contain the password.
TEST_F(FtpServerTest, LoginOutcomes) {
  struct Row {
    const char *what;
    QString user;
    QString password;
    VxFtpCheckResult::Outcome expected;
  } rows[] = {
      {"accepted", "bob", "s3cret", VxFtpCheckResult::LoggedIn},
      {"password with URL characters", "carol", "p:a@ss/w%rd #1", VxFtpCheckResult::LoggedIn},
      {"wrong password", "bob", "wrong-pw", VxFtpCheckResult::LoginRefused},
      {"user names are exact", "Bob", "s3cret", VxFtpCheckResult::LoginRefused},
      {"unknown user", "mallory", "s3cret", VxFtpCheckResult::LoginRefused},
      // the server also takes anonymous logins; an empty name must not become one
      {"empty user name", "", "s3cret", VxFtpCheckResult::LoginRefused},
      {"line break in user name", "bob\r\nPASS s3cret", "x", VxFtpCheckResult::LoginRefused},
      {"line break in password", "bob", "s3cret\r\nNOOP", VxFtpCheckResult::LoginRefused},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    VxFtpCheck check;
    check.Host = "127.0.0.1";
    check.Port = port_;
    check.UserName = r.user;
    check.Password = r.password;
    check.TimeoutMs = 5000;
    const VxFtpCheckResult res = check.Check();
    EXPECT_EQ(res.outcome, r.expected) << res.reason.toStdString();
    EXPECT_EQ(res.LoggedInOk(), r.expected == VxFtpCheckResult::LoggedIn);
    if (r.expected != VxFtpCheckResult::LoggedIn) {
      EXPECT_FALSE(res.reason.isEmpty());
    }
    if (!r.password.isEmpty()) {
      EXPECT_FALSE(res.reason.contains(r.password)) << res.reason.toStdString();
    }
  }
}

TEST(FtpCheck, ServerThatNeverAnswersTimesOut) {
  // Listening but never served: the kernel completes the connection, no greeting follows.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress("127.0.0.1"), 0));
  VxFtpCheck check;
  check.Host = "127.0.0.1";
  check.Port = silent.serverPort();
  check.UserName = "bob";
  check.Password = "s3cret";
  // The bound of 5 s is far above this 300 ms time-out, so only a check that ignores its time-out
  // fails it.
  check.TimeoutMs = 300;
  QElapsedTimer t;
  t.start();
  const VxFtpCheckResult res = check.Check();
  EXPECT_EQ(res.outcome, VxFtpCheckResult::Failed);
  EXPECT_FALSE(res.reason.isEmpty());
  EXPECT_LT(t.elapsed(), 5000) << "the time-out was not applied";
}

TEST(FtpCheck, UnusableTargetsFail) {
  // Listening on port 0 takes a free port. The server is destroyed when the block ends, so a
  // connection to that port is then refused.
  quint16 closedPort;
  {
    QTcpServer s;
    ASSERT_TRUE(s.listen(QHostAddress("127.0.0.1"), 0));
    closedPort = s.serverPort();
  }
  struct Row {
    QString host;
    quint16 port;
    bool addressTaken;  // the host is an address or name the URL can carry
  } rows[] = {
      {"127.0.0.1", closedPort, true},    // connection refused
      {"::1", closedPort, true},          // an IPv6 address goes into the URL in brackets
      {"bob:x@127.0.0.1", 21, false},     // would smuggle user info into the URL
      {"127.0.0.1/../etc", 21, false},
      {"127.0.0.1:2121", 21, false},
      {"[::1]:21", 21, false},
      {"", 21, false},
  };
  // Every row must fail. Hosts the URL cannot carry fail with exactly "Invalid FTP server
  // address"; the others fail with a different reason from the connection. No reason may contain
  // the password.
  for (const Row &r : rows) {
    SCOPED_TRACE(r.host.toStdString());
    VxFtpCheck check;
    check.Host = r.host;
    check.Port = r.port;
    check.UserName = "bob";
    check.Password = "s3cret";
    check.TimeoutMs = 2000;
    const VxFtpCheckResult res = check.Check();
    EXPECT_EQ(res.outcome, VxFtpCheckResult::Failed);
    EXPECT_FALSE(res.reason.isEmpty());
    EXPECT_EQ(res.reason == "Invalid FTP server address", !r.addressTaken) << res.reason.toStdString();
    EXPECT_FALSE(res.reason.contains("s3cret"));
  }
}

}  // namespace
