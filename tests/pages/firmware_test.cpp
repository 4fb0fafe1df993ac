// The firmware and SSL page against the simulated access point: an image by TFTP from the page's
// own server and by FTP from a real FTP server, the sets of each path in order, the checks that stop
// an update, refused images and logins, and the FTP settings dialog.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "tool/Firmware.h"
#include "tool/FTP.h"
#include "PageFixture.h"
#include "TransferPageSupport.h"
#include "VxTFTPServer.h"
#include "shared/Waiting.h"

namespace {

// Relative OID, passed through OidR like every other here; the tests compare its simulator value
// before and after an update to see whether an image was installed.
const char *kVersionOid = "6.1.1.1.0";  // stFirmwareVersion

// The expected SET traces show these string values inside double quotes, so "fw-2.tfp" is expected
// as "\"fw-2.tfp\"".
QString quoted(const QString &text) { return '"' + text + '"'; }

// A real FTP server on loopback, started before the simulator so that it can be told the port.
const char *kPython = "/usr/bin/python3";
// Run with python -c, and the root folder arrives as sys.argv[1]. Binding port 0 lets the system
// pick a free port, which is printed as the first stdout line for SetUpTestSuite to read.
// auth_failed_timeout = 0 makes a refused login answer at once instead of after pyftpdlib's delay.
const char *kFtpScript = R"(
import sys, logging
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.WARNING)
a = DummyAuthorizer()
a.add_user("bob", "s3cret", sys.argv[1])
FTPHandler.authorizer = a
FTPHandler.auth_failed_timeout = 0
s = FTPServer(("127.0.0.1", 0), FTPHandler)
print(s.socket.getsockname()[1], flush=True)
s.serve_forever()
)";

// Listed as the first base of FirmwarePage, so it is constructed before PageFixture. The
// FirmwarePage constructor reads TftpPort while building the PageFixture arguments, which only
// works because TftpPort is already set by then. Folder holds the local images served by TFTP.
struct Side {
  int TftpPort = FreeLoopbackPort();
  QTemporaryDir Folder;
};

class FirmwarePage : protected Side, public PageFixture {
protected:
  // Simulator options: no reboot delay, and the page's TFTP port. With no FTP server FtpPort is 0
  // and 21 is passed instead; the FTP tests skip in that case. Extra options are appended last.
  explicit FirmwarePage(const QStringList &extra = {})
      : PageFixture(QStringList{"--reboot-seconds", "0", "--tftp-port", QString::number(TftpPort), "--ftp-port",
                                QString::number(FtpPort ? FtpPort : 21)} +
                    extra) {}

  // Runs once per suite, before any fixture is constructed, so FtpPort is known when the simulator
  // arguments are built. If pyftpdlib cannot be imported it returns with FtpPort 0. If the server
  // exits before printing, readLine gives an empty line, toInt gives 0, and the FTP tests skip as
  // well.
  static void SetUpTestSuite() {
    PageFixture::SetUpTestSuite();
    if (QProcess::execute(kPython, {"-c", "import pyftpdlib"}) != 0) return;
    FtpRoot = new QTemporaryDir;
    FtpServer = new QProcess;
    // stderr goes to the test's own stderr, which leaves stdout carrying only the port line.
    FtpServer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FtpServer->start(kPython, {"-c", kFtpScript, FtpRoot->path()});
    if (FtpServer->waitForStarted(5000) &&
        QTest::qWaitFor([] { return FtpServer->canReadLine() || FtpServer->state() == QProcess::NotRunning; },
                        15000))
      FtpPort = FtpServer->readLine().trimmed().toInt();
  }
  // Resets the statics after deleting them, so a later suite in the same process starts with no
  // server. Deleting the null pointers left by an early return in setup does nothing.
  static void TearDownTestSuite() {
    if (FtpServer) {
      FtpServer->kill();
      FtpServer->waitForFinished(5000);
    }
    delete FtpServer;
    delete FtpRoot;
    FtpServer = nullptr;
    FtpRoot = nullptr;
    FtpPort = 0;
    PageFixture::TearDownTestSuite();
  }

  // The page takes the device address and mask from these main form fields.
  void SetUp() override {
    PageFixture::SetUp();
    Main->IPAddressEdit->setText(QStringLiteral("127.0.0.1"));
    Main->SubMaskEdit->setText(QStringLiteral("255.0.0.0"));
    Main->MainStatusPanel->setText(QStringLiteral("Ready. "));
  }

  // Counts are cut to 3 transfer ticks and 2 restart ticks with a 50 ms pause, which keeps a full
  // update short. FormCreate starts the FTP settings read, and the wait lets each test begin with
  // that read finished.
  std::unique_ptr<TFM_Firmware> NewPage() {
    auto page = std::make_unique<TFM_Firmware>(Main.get());
    page->TftpPort = quint16(TftpPort);
    page->TftpListenAddress = VxIpAddress::LocalHost();
    // 0 when no FTP server started; only the tests that skip in that case rely on this port.
    page->FtpPort = quint16(FtpPort);
    page->TransferCountdown = 3;
    page->RestartCountdown = 2;
    page->RestartPauseMs = 50;
    page->FormCreate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->FtpSettingsRequest->Busy; }, 5000));
    // The FTP settings dialog is answered by the test.
    page->ShowFtpDialog = [this](TFM_FTP &d) {
      ++FtpDialogs;
      if (FtpAnswer) FtpAnswer(d);
    };
    return page;
  }

  QString Path(const QString &name) const { return Folder.filePath(name); }

  // Stays 0 whenever the page stopped at its own checks before asking for FTP settings.
  int FtpDialogs = 0;
  std::function<void(TFM_FTP &)> FtpAnswer;
  // Static inline: one server, root and port are shared by every test of the suite.
  static inline QProcess *FtpServer = nullptr;
  static inline QTemporaryDir *FtpRoot = nullptr;
  static inline int FtpPort = 0;
};

}  // namespace

TEST_F(FirmwarePage, ReadsTheVersionAndTheFtpSettingsOnOpen) {
  // Preset before the page exists, so these values can only reach the fields through the page's
  // read on open.
  ASSERT_EQ(Sim.Set({OidR("4.3.2.1.0"), "s", "127.0.0.1", OidR("4.3.2.2.0"), "s", "bob"}).exitCode, 0);
  auto page = NewPage();
  EXPECT_EQ(page->windowTitle(), "Tool \\ Firmware and SSL");
  EXPECT_TRUE(page->Rb_TFTP->isChecked());
  EXPECT_EQ(page->Rb_FTP->text(), "Remote FTP Server");
  EXPECT_EQ(page->La_File->text(), "Upgrade File:");
  EXPECT_EQ(page->LA_Key->text(), "Upload Key From File : ");
  EXPECT_TRUE(page->GroupBox3->isHidden());
  EXPECT_TRUE(page->Ed_FwVersion->isReadOnly());
  // The reads are asynchronous, so the fields are polled rather than checked right after NewPage.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->Ed_FwVersion->text().isEmpty(); }, 5000));
  EXPECT_EQ(page->Ed_FwVersion->text(), Sim.Value(OidR(kVersionOid)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return page->Ed_UserName->text() == "bob"; }, 5000));
  EXPECT_EQ(page->Ed_FtpSrv->text(), "127.0.0.1");
  const QStringList gets = Sim.TraceOf("GET");
  ASSERT_GE(gets.size(), 2);
  EXPECT_TRUE(gets.contains("GET v2c salven " + OidR(kVersionOid))) << gets.join('\n').toStdString();
}

TEST_F(FirmwarePage, AnImageByTftpIsInstalledAndTheDeviceRestarts) {
  // 31 bytes in the first line plus 22 in the second make the 53 bytes of the progress text
  // expected at the end. The simulator's version afterwards is the text after "firmware " on the
  // first line.
  writeFile(Path("fw-2.tfp"), "ZAV-5120AP firmware 2.9.1-test\nthe rest of the image\n");
  auto page = NewPage();
  // Replaces the file dialog. The Browse click copies the returned full path into Ed_UpgFile, as
  // checked below.
  page->OD_File = [this] { return Path("fw-2.tfp"); };
  page->Bt_Browse->click();
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page->Bt_Upload);

  // One SET carrying address and bare file name, then three single commands in this order. Only
  // the name, not the folder, is written, while the field keeps the full path.
  EXPECT_EQ(Sim.TraceOf("SET"),
            QStringList({setLine({{"4.3.1.1.0", "127.0.0.1"}, {"4.3.1.2.0", quoted("fw-2.tfp")}}),
                         commandSet("4.3.1.3.0", 1), commandSet("4.3.1.4.0", 1), commandSet("4.3.1.4.0", 3)}));
  EXPECT_EQ(Sim.Value(OidR(kVersionOid)), "2.9.1-test");
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(page->StatusPanel->text(), "Update firmware success!");
  EXPECT_EQ(page->Ed_UpgFile->text(), Path("fw-2.tfp"));
  EXPECT_EQ(seen.label3AtStart, "Upload firmware file...!");
  EXPECT_EQ(seen.label3AtClose, "The device is restarting...");
  EXPECT_EQ(seen.label1AtClose, "Please waiting for ");
  EXPECT_TRUE(seen.progressShownAtStart);
  EXPECT_EQ(seen.progressAtClose, "fw-2.tfp: 53 of 53 bytes (100 %), done");
  // A full transfer is reported as 1000 on the progress bar.
  EXPECT_EQ(seen.progressValueAtClose, 1000);
}

TEST_F(FirmwarePage, AFileThatIsNoImageIsRefusedBeforeAnyRestart) {
  writeFile(Path("notes.tfp"), "release notes, not an image\n");
  const QString before = Sim.Value(OidR(kVersionOid));
  auto page = NewPage();
  // Far more ticks than the test waits. If the wait ended within 3 ticks, it was the failed step
  // that ended it, not the countdown.
  page->TransferCountdown = 500;
  page->Ed_UpgFile->setText(Path("notes.tfp"));
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page->Bt_Upload);

  // One SET fewer than a successful TFTP update: the last command, sent after the image was
  // accepted, never goes out.
  EXPECT_EQ(Sim.TraceOf("SET").size(), 3) << Sim.TraceOf("SET").join('\n').toStdString();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Update file fail!Please try again!"});
  EXPECT_LE(seen.ticks, 3) << "a failed step ends the wait";
  EXPECT_EQ(Sim.Value(OidR(kVersionOid)), before);
}

TEST_F(FirmwarePage, ChecksStopAnUpdateBeforeAnythingIsSent) {
  writeFile(Path("IMAGE.TFP"), "ZAV-5120AP firmware 3\n");
  writeFile(Path("image.tfp"), "ZAV-5120AP firmware 3\n");
  auto page = NewPage();
  const QString previous = QDir::currentPath();
  // Only EXPECT is used in the loop, so the old directory below is always restored.
  QDir::setCurrent(Folder.path());  // a bare name that exists here passes the file checks
  struct Row {
    bool tftp;
    QString file;
    QString box;
  };
  // Upper-case names are refused as invalid, and a folder alone counts as no file. A bare name
  // that exists in the current directory still fails for TFTP. Every row must stop with exactly
  // one box and without the FTP dialog.
  const Row rows[] = {
      {true, "", "Warning: Please put in the firmware file & path."},
      {true, Folder.path() + "/", "Warning: Please put in the firmware file & path."},
      {true, Path("IMAGE.TFP"), "Warning: Please put in valid firmware file & path."},
      {true, Path("missing.tfp"), "Warning: Please put in valid firmware file & path."},
      {true, "image.tfp", "Warning: The file path is error."},
      {false, "", "Warning: Please put in the firmware file & path."},
      {false, "images/IMAGE.TFP", "Warning: File format error! Please try again."},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE((r.tftp ? "tftp " : "ftp ") + r.file.toStdString());
    (r.tftp ? page->Rb_TFTP : page->Rb_FTP)->setChecked(true);
    page->Ed_UpgFile->setText(r.file);
    Boxes.clear();
    Sim.ClearTrace();
    page->Bt_Upload->click();
    EXPECT_EQ(BoxTexts(), QStringList{r.box});
    EXPECT_EQ(FtpDialogs, 0);
    // Lets any queued request run, so an empty trace means nothing was sent rather than nothing
    // yet.
    QTest::qWait(50);
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  }
  QDir::setCurrent(previous);

  struct CertRow {
    const char *cert, *key;
    const char *box;  // empty: the checks pass and the FTP settings dialog is shown
    const char *focus;
  };
  const CertRow certRows[] = {
      {"", "key.der", "Warning: Empty file is not accepted!", "EDT_Certificate"},
      {"cert.crt", "key.der", "Warning: File format error! Please try again.", "EDT_Certificate"},
      {"cert.pem", "", "Warning: Empty file is not accepted!", "EDT_Key"},
      {"cert.pem", "key.PEM", "Warning: File format error! Please try again.", "EDT_Key"},
      {"cert.pem", "key.der", "", nullptr},
  };
  // Shown so that focus changes take effect and focusWidget can report which field a refusal moved
  // to.
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  for (const CertRow &r : certRows) {
    SCOPED_TRACE(std::string(r.cert) + " " + r.key);
    page->EDT_Certificate->setText(r.cert);
    page->EDT_Key->setText(r.key);
    // Focus starts on the button, so a field holding focus afterwards proves the check moved it
    // there.
    page->Bt_CUpload->setFocus();
    Boxes.clear();
    FtpDialogs = 0;
    Sim.ClearTrace();
    // The last row passes every check; its dialog is counted once, and since FtpAnswer is empty it
    // is never confirmed.
    page->Bt_CUpload->click();  // the dialog is left unconfirmed: nothing may be written
    if (*r.box) {
      EXPECT_EQ(BoxTexts(), QStringList{r.box});
      EXPECT_EQ(page->focusWidget()->objectName(), r.focus);
      EXPECT_EQ(FtpDialogs, 0);
    } else {
      EXPECT_TRUE(Boxes.empty());
      EXPECT_EQ(FtpDialogs, 1);
    }
    QTest::qWait(50);
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  }
}

namespace {
// Answers the FTP settings dialog with a login tried against the loopback FTP server (the dialog's
// own address check refuses loopback addresses, so the login is started directly).
std::function<void(TFM_FTP &)> logInAs(const QString &user, const QString &password,
                                       const QString &server = QStringLiteral("127.0.0.1")) {
  // Captures by value, so the strings outlive the call to logInAs. LogIn is called directly
  // instead of through Bt_OK.
  return [user, password, server](TFM_FTP &d) {
    d.Ed_FtpSrv->setText(server);
    d.Ed_UserName->setText(user);
    d.Ed_Password->setText(password);
    d.LogIn();
  };
}
}  // namespace

TEST_F(FirmwarePage, AnImageByFtpIsInstalledAfterTheLoginWasAcceptedAndTheDeviceRestarts) {
  // FtpPort is 0 when the suite could not start pyftpdlib.
  if (!FtpPort) GTEST_SKIP() << "python3-pyftpdlib is not installed (scripts/deps.sh installs it)";
  writeFile(FtpRoot->filePath("fw-ftp.tfp"), "ZAV-5120AP firmware 4.0.0-ftp\nimage\n");
  auto page = NewPage();
  page->Rb_FTP->setChecked(true);
  page->Ed_UpgFile->setText("fw-ftp.tfp");
  // Given in hex and with a leading zero; the trace must still show 127.0.0.1.
  FtpAnswer = logInAs("bob", "s3cret", "0x7F.0.0.01");  // the device is told the address in plain decimal
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page->Bt_Upload);

  // Three SETs: the login settings, then file name with a flag, then one command. The image is
  // never transferred by this program.
  EXPECT_EQ(Sim.TraceOf("SET"),
            QStringList({setLine({{"4.3.2.1.0", quoted("127.0.0.1")},
                                  {"4.3.2.2.0", quoted("bob")},
                                  {"4.3.2.3.0", quoted("s3cret")}}),
                         setLine({{"4.3.2.5.1.0", quoted("fw-ftp.tfp")}, {"4.3.2.5.2.0", "1"}}),
                         commandSet("4.2.1.0", 1)}));
  EXPECT_EQ(Sim.Value(OidR(kVersionOid)), "4.0.0-ftp");
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(page->StatusPanel->text(), "Update firmware success!");
  EXPECT_EQ(seen.label3AtStart, "Updating firmware file...!");
  EXPECT_EQ(seen.label3AtClose, "The device is restarting...");
  EXPECT_EQ(page->Ed_UserName->text(), "bob") << "the accepted settings stay with the page";
  EXPECT_FALSE(seen.progressShownAtStart) << "the device fetches from the FTP server: no bytes pass this program";
}

TEST_F(FirmwarePage, ARefusedLoginWritesNothingAndAFailedFirmwareStopsBeforeTheRestart) {
  if (!FtpPort) GTEST_SKIP() << "python3-pyftpdlib is not installed (scripts/deps.sh installs it)";
  auto page = NewPage();
  page->Rb_FTP->setChecked(true);
  page->Ed_UpgFile->setText("absent.tfp");
  page->Ed_UserName->setText("before");

  // This password is refused by the server, so LogIn fails before the dialog confirms.
  FtpAnswer = logInAs("bob", "wrong-pw");
  Sim.ClearTrace();
  page->Bt_Upload->click();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Please input valid FTP Address and UserName Password."});
  EXPECT_EQ(page->Ed_UserName->text(), "before") << "a refused login changes nothing";
  // No wait window was opened for a refused login.
  EXPECT_EQ(page->Waiting, nullptr);

  // Accepted login, but the image is not on the server: the device's update fails.
  Boxes.clear();
  // The trace was cleared before the first click, which wrote nothing, so it now holds only this
  // attempt's SETs. With 500 ticks, passing within 3 shows the failure ended the wait.
  page->TransferCountdown = 500;
  FtpAnswer = logInAs("bob", "s3cret");
  const WaitSeen seen = clickAndWatch(page->Bt_Upload);
  const QStringList sets = Sim.TraceOf("SET");
  // Settings and file; the restart command is missing because the device's update failed.
  ASSERT_EQ(sets.size(), 2) << sets.join('\n').toStdString();
  EXPECT_EQ(sets[1], setLine({{"4.3.2.5.1.0", quoted("absent.tfp")}, {"4.3.2.5.2.0", "1"}}));
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Write file fail!Please try again!"});
  EXPECT_EQ(page->StatusPanel->text(), "Update firmware fail!  Please check FTP server and file name.");
  EXPECT_LE(seen.ticks, 3);
}

TEST_F(FirmwarePage, ACertificateAndKeyByFtpAreInstalledThenTheDeviceRestarts) {
  if (!FtpPort) GTEST_SKIP() << "python3-pyftpdlib is not installed (scripts/deps.sh installs it)";
  writeFile(FtpRoot->filePath("cert.pem"), "-----BEGIN CERTIFICATE-----\n");
  writeFile(FtpRoot->filePath("key.der"), "key");
  auto page = NewPage();
  page->EDT_Certificate->setText("cert.pem");
  page->EDT_Key->setText("key.der");
  FtpAnswer = logInAs("bob", "s3cret");
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page->Bt_CUpload);

  const QStringList sets = Sim.TraceOf("SET");
  // Settings, then certificate, key and flag in one SET, then the same single command as after an
  // FTP image.
  ASSERT_EQ(sets.size(), 3) << sets.join('\n').toStdString();
  EXPECT_EQ(sets[1], setLine({{"4.3.2.4.1.0", quoted("cert.pem")}, {"4.3.2.4.2.0", quoted("key.der")},
                              {"4.3.2.4.3.0", "1"}}));
  EXPECT_EQ(sets[2], commandSet("4.2.1.0", 1));
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(page->StatusPanel->text(), "Update SSL certificate success!");
  EXPECT_EQ(seen.label3AtStart, "Updating SSL file...!");
}

// Runs without the fixture, so the global MainForm and the message box handler are set here and
// reset at the end. The handler records each box and answers Ok.
TEST(FtpSettingsDialog, AnAddressThatIsNoDeviceAddressIsRefusedWithoutALogin) {
  TMainForm main;
  MainForm = &main;
  std::vector<QString> shown;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &c) {
    shown.push_back(c.Title + ": " + c.Text);
    return int(QMessageBox::Ok);
  });
  TFM_FTP dialog;
  EXPECT_EQ(dialog.windowTitle(), "FTP Settings");
  EXPECT_EQ(dialog.Ed_Password->echoMode(), QLineEdit::Password);
  // Loopback, a three-part address and an empty field are all refused by the dialog itself. Each
  // clears the field and leaves Confirmed false, so no login is tried.
  for (const char *address : {"127.0.0.1", "10.1.1", ""}) {
    shown.clear();
    dialog.Ed_FtpSrv->setText(address);
    dialog.Bt_OK->click();
    EXPECT_EQ(shown, std::vector<QString>{"Warning: Please input valid IP Address for FTP Server."}) << address;
    EXPECT_EQ(dialog.Ed_FtpSrv->text(), "");
    EXPECT_FALSE(dialog.Confirmed);
  }
  VxMessageBox::ClearTestHandler();
  MainForm = nullptr;
}
