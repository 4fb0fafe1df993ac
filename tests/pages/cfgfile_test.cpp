// The configuration file page against the simulated access point: saving the device's file into a
// folder through the page's TFTP server, loading it back, the sets in their order, the checks that
// stop an operation, refused steps, and the server refusing transfers nobody asked for.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QPointer>
#include <QUdpSocket>

#include "tool/CfgFile.h"
#include "PageFixture.h"
#include "TransferPageSupport.h"
#include "VxTFTPServer.h"
#include "shared/Waiting.h"

namespace {

// The SET line expected for the server address and the quoted file name. The address is loopback
// because the device is reached there.
QString addressSet(const QString &name) {
  return setLine({{"4.3.1.1.0", "127.0.0.1"}, {"4.3.1.2.0", '"' + name + '"'}});
}

// A file that cannot be opened reads as empty, so a missing file compares equal to an empty array.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A free port for the page's server, taken before the simulator starts so that it can be told.
struct TftpSide {
  // Members initialise in declaration order, so Folder exists before StateFile takes a path inside
  // it.
  int TftpPort = FreeLoopbackPort();
  QTemporaryDir Folder;
  QString StateFile = Folder.filePath(QStringLiteral("device.state"));
};

// TftpSide is listed first among the bases, so its port and state file are ready before
// PageFixture's constructor passes them to the simulator.
class CfgFilePage : protected TftpSide, public PageFixture {
protected:
  // Options from derived fixtures are appended after the fixed ones.
  explicit CfgFilePage(const QStringList &extra = {})
      : PageFixture(QStringList{"--reboot-seconds", "0", "--tftp-port", QString::number(TftpPort), "--state",
                                StateFile} +
                    extra) {}

  void SetUp() override {
    // Runs first so that Main exists before its fields are written.
    PageFixture::SetUp();
    // The device is reached on loopback: that is the network the server address is chosen from.
    Main->IPAddressEdit->setText(QStringLiteral("127.0.0.1"));
    Main->SubMaskEdit->setText(QStringLiteral("255.0.0.0"));
    Main->MainStatusPanel->setText(QStringLiteral("Ready. "));
  }

  // Port, listen address and both countdowns are set before FormCreate, and the first test checks
  // that the page's server then listens on TftpPort. The short countdowns keep every wait window
  // to a few ticks.
  std::unique_ptr<TFM_CfgFile> NewPage() {
    auto page = std::make_unique<TFM_CfgFile>(Main.get());
    page->TftpPort = quint16(TftpPort);
    page->TftpListenAddress = VxIpAddress::LocalHost();
    page->TransferCountdown = 3;
    page->RestartCountdown = 2;
    page->FormCreate();
    return page;
  }

  QString Path(const QString &name) const { return Folder.filePath(name); }
  // The configuration file as the device would write it now.
  QByteArray DeviceFile() const { return "# ZAV-5120AP configuration\n" + readAll(StateFile); }

  // Saves the device's configuration as `chosen` (a path); returns what the wait window showed.
  WaitSeen Save(TFM_CfgFile &page, const QString &chosen) {
    // Replaces the save dialog, so clicking the save button takes chosen without showing any
    // dialog.
    page.OD_SaveFile = [chosen] { return chosen; };
    return clickAndWatch(page.Bt_Upload);
  }
};

}  // namespace

TEST_F(CfgFilePage, ShowsItsControlsAndReadsNothing) {
  // Cleared before the page exists, so the empty trace at the end shows that creating the page
  // sends nothing within 100 ms.
  Sim.ClearTrace();
  auto page = NewPage();
  EXPECT_EQ(page->windowTitle(), "Tool \\ Configuration File");
  EXPECT_EQ(page->Label1->text(), "Download Configuration File ");
  EXPECT_EQ(page->Label3->text(), "Update File");
  EXPECT_EQ(page->Label4->text(), "Save File");
  EXPECT_EQ(page->Bt_Browse->text(), "Browse");
  EXPECT_EQ(page->Bt_OK->text(), "OK");
  EXPECT_EQ(page->Bt_Upload->text(), "OK");
  EXPECT_TRUE(page->Ed_SaveFile->isReadOnly());
  for (QWidget *w : std::initializer_list<QWidget *>{page->Bt_SavBrw, page->La_TftpSrv, page->La_UpgrdComm,
                                                     page->La_UpComm, page->Ed_TfpSrv, page->CB_TfpCom,
                                                     page->CB_UpgCom})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(page->CB_TfpCom->count(), 3);
  EXPECT_EQ(page->CB_UpgCom->count(), 5);
  EXPECT_TRUE(page->Bt_OK->isEnabled());
  ASSERT_TRUE(page->TftpServer);
  EXPECT_EQ(page->TftpServer->Port(), TftpPort);
  QTest::qWait(100);
  EXPECT_TRUE(Sim.Trace().isEmpty());
}

TEST_F(CfgFilePage, SavesTheDevicesFileUnderTheDcfNameAndNothingMore) {
  ASSERT_EQ(Sim.Set({OidR("2.2.5.0"), "a", "10.0.0.53"}).exitCode, 0);  // the state file now exists
  auto page = NewPage();
  struct Row {
    const char *typed, *told;
  };
  // A name without the .dcf extension has it appended, while a name ending in .dcf in either case
  // is kept, as backup.DCF shows.
  const Row rows[] = {{"backup.cfg", "backup.cfg.dcf"}, {"backup.DCF", "backup.DCF"}, {"site.dcf", "site.dcf"}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.typed);
    Sim.ClearTrace();
    // The same page saves three times, so each save must leave it ready for the next.
    const WaitSeen seen = Save(*page, Path(r.typed));
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList({addressSet(r.told), commandSet("4.3.1.3.0", 2)}));
    EXPECT_EQ(readAll(Path(r.told)), DeviceFile()) << "byte for byte what the device holds";
    EXPECT_EQ(page->StatusPanel->text(), "The configuration file saved successfully!");
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.label3AtStart, "Upload configuration file...!");
    EXPECT_EQ(seen.label1AtStart, "Please wait ....");
    EXPECT_TRUE(seen.secondsHiddenAtStart);
    EXPECT_EQ(seen.label3AtClose, "Updating configuration file...!");
    EXPECT_LE(seen.ticks, 3) << "the wait ends once the file is saved";
    // The device sends no transfer size: bytes and rate, full once the server has the whole file.
    const QRegularExpression saved(QStringLiteral("^%1: %2 bytes, [0-9]+\\.[0-9] KiB/s, done$")
                                       .arg(QRegularExpression::escape(r.told)).arg(DeviceFile().size()));
    // Progress is shown from the start. At close it holds the told name, the device file's byte
    // count and a rate, and the bar ends at its maximum.
    EXPECT_TRUE(seen.progressShownAtStart);
    EXPECT_TRUE(saved.match(seen.progressAtClose).hasMatch()) << seen.progressAtClose.toStdString();
    EXPECT_EQ(page->PB_Transfer->value(), page->PB_Transfer->maximum());
    EXPECT_EQ(page->Ed_SaveFile->text(), "");
    EXPECT_EQ(page->Ed_UpgFile->text(), "");
  }
  EXPECT_FALSE(QFile::exists(Path("backup.cfg"))) << "only the name told to the device is written";
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();

  // Between operations the server takes nothing, not even the transfer it has just served.
  QUdpSocket peer;
  ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
  // A write request naming site.dcf, sent while no operation is running. The length is given
  // explicitly because the text holds zero bytes that would otherwise end it.
  const QByteArray wrq = QByteArray("\0\2site.dcf\0octet\0", 17);
  peer.writeDatagram(wrq, QHostAddress::LocalHost, quint16(TftpPort));
  EXPECT_TRUE(QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, 3000));
  // 516 bytes fits the largest TFTP packet, a 4-byte header plus 512 data bytes; the buffer is
  // then cut to the size actually read.
  QByteArray answer(516, 0);
  answer.resize(peer.readDatagram(answer.data(), answer.size()));
  ASSERT_GE(answer.size(), 4);
  EXPECT_EQ(answer.left(4), QByteArray("\0\5\0\2", 4)) << "error 2, access violation";
}

TEST_F(CfgFilePage, LoadsASavedFileAppliesItAndRestarts) {
  ASSERT_EQ(Sim.Set({OidR("2.2.5.0"), "a", "10.0.0.53"}).exitCode, 0);
  auto page = NewPage();
  Save(*page, Path("good.dcf"));
  ASSERT_EQ(readAll(Path("good.dcf")), DeviceFile());
  // Changes the device after the save, so the last check can only pass if loading good.dcf brings
  // back 10.0.0.53.
  ASSERT_EQ(Sim.Set({OidR("2.2.5.0"), "a", "10.0.0.99"}).exitCode, 0);

  page->OD_File = [this] { return Path("good.dcf"); };
  page->Ed_SaveFile->setText(Path("other.dcf"));
  page->Bt_Browse->click();
  EXPECT_EQ(page->Ed_UpgFile->text(), Path("good.dcf"));
  EXPECT_EQ(page->Ed_SaveFile->text(), "") << "choosing a file to load empties the save path";
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page->Bt_OK);

  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({addressSet("good.dcf"), commandSet("4.3.1.3.0", 1),
                                             commandSet("4.3.1.4.0", 2), commandSet("4.3.1.4.0", 3)}));
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(page->StatusPanel->text(), "Update configuration success!");
  EXPECT_EQ(page->Ed_UpgFile->text(), Path("good.dcf"));
  EXPECT_EQ(seen.label3AtStart, "Upload configuration file...!");
  EXPECT_EQ(seen.label3AtClose, "The device is restarting...");
  // Unlike a save, a load knows the total, so its line shows bytes of bytes and a percentage.
  const QString loaded = QStringLiteral("good.dcf: %1 of %1 bytes (100 %), done").arg(readAll(Path("good.dcf")).size());
  EXPECT_TRUE(seen.progressShownAtStart);
  EXPECT_EQ(seen.progressAtClose, loaded);
  // The page's text contains zero-width spaces, which are removed before comparing.
  EXPECT_EQ(page->PB_Transfer->text().remove(QChar(0x200B)), loaded) << "the page keeps the last transfer";
  // The wait window ends on the restart countdown text, with the seconds shown.
  EXPECT_EQ(seen.label1AtClose, "Please waiting for ");
  EXPECT_TRUE(seen.secondsShownAtClose);
  EXPECT_EQ(Sim.Value(OidR("2.2.5.0")), "10.0.0.53") << "the loaded file is the running configuration";
}

TEST_F(CfgFilePage, AFileTheDeviceRefusesStopsBeforeTheRestart) {
  const QByteArray before = Sim.Value(OidR("2.2.5.0")).toUtf8();
  writeFile(Path("notes.txt"), "not a configuration file\n");
  auto page = NewPage();
  // A long countdown, so the wait can only end within three ticks if the failed step ends it.
  page->TransferCountdown = 500;
  page->Ed_UpgFile->setText(Path("notes.txt"));
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page->Bt_OK);

  // The apply step is sent and refused, so the restart set never follows.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({addressSet("notes.txt"), commandSet("4.3.1.3.0", 1),
                                             commandSet("4.3.1.4.0", 2)}));
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Update file fail!Please try again!"});
  EXPECT_NE(page->StatusPanel->text(), "Update configuration success!");
  EXPECT_FALSE(page->StatusPanel->text().isEmpty());
  EXPECT_LE(seen.ticks, 3) << "a failed step ends the wait";
  EXPECT_EQ(Sim.Value(OidR("2.2.5.0")).toUtf8(), before);
}

TEST_F(CfgFilePage, ChecksStopAnOperationBeforeAnythingIsSent) {
  auto page = NewPage();
  struct Row {
    const char *what;
    std::function<void()> arrange;
    QPushButton *button;
    QString box;
  };
  // missing.dcf must never be created; the final check confirms that no row wrote it.
  const QString missing = Path("missing.dcf");
  const Row rows[] = {
      {"load with no file", [&] { page->Ed_UpgFile->clear(); }, page->Bt_OK, "Warning: Empty file is not accepted."},
      {"load of a missing file", [&] { page->Ed_UpgFile->setText(missing); }, page->Bt_OK,
       "Warning: File format error! Please try again!"},
      {"save dialog cancelled", [&] { page->OD_SaveFile = [] { return QString(); }; }, page->Bt_Upload,
       "Warning: Empty file is not accepted."},
      {"save to a bare name", [&] { page->OD_SaveFile = [] { return QStringLiteral("backup.dcf"); }; },
       page->Bt_Upload, "Warning: The file path is error."},
      {"no local address on the device's network",
       [&] {
         // A host mask on an address outside the test machine's networks leaves the page with no
         // local address on the device's network.
         Main->IPAddressEdit->setText("203.0.113.7");
         Main->SubMaskEdit->setText("255.255.255.255");
         page->OD_SaveFile = [this] { return Path("x.dcf"); };
       },
       page->Bt_Upload, "ZAV-5120AP: Invalid Server IP Address or SNMP timed out!"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    r.arrange();
    // Boxes and trace are cleared after arrange, so each row sees only what its own click causes.
    Boxes.clear();
    Sim.ClearTrace();
    r.button->click();
    EXPECT_EQ(BoxTexts(), QStringList{r.box});
    // A rejected operation opens no wait window.
    EXPECT_EQ(page->Waiting, nullptr);
    QTest::qWait(100);
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
  }
  EXPECT_FALSE(QFile::exists(missing));
}

namespace {
class CfgFilePageRefusedTransfer : public CfgFilePage {
protected:
  // The simulator starts with an error for the transfer command's OID, so that set is refused with
  // genErr.
  CfgFilePageRefusedTransfer() : CfgFilePage({"--error", OidR("4.3.1.3") + "=genErr"}) {}
};
}  // namespace

TEST_F(CfgFilePageRefusedTransfer, ARefusedTransferStopsTheChainAndKeepsTheOldFile) {
  auto page = NewPage();
  page->TransferCountdown = 500;

  // An earlier good file, which the refused save must leave exactly as it was.
  writeFile(Path("good.dcf"), "# ZAV-5120AP configuration\nthe last good one\n");
  Sim.ClearTrace();
  WaitSeen seen = Save(*page, Path("good.dcf"));
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({addressSet("good.dcf"), commandSet("4.3.1.3.0", 2)}));
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Fail to save the configuration file!"});
  EXPECT_EQ(readAll(Path("good.dcf")), "# ZAV-5120AP configuration\nthe last good one\n");
  EXPECT_LE(seen.ticks, 3);
  EXPECT_FALSE(page->StatusPanel->text().isEmpty());

  Boxes.clear();
  Sim.ClearTrace();
  page->Ed_UpgFile->setText(Path("good.dcf"));
  seen = clickAndWatch(page->Bt_OK);
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({addressSet("good.dcf"), commandSet("4.3.1.3.0", 1)}))
      << "no apply and no restart after a refused transfer";
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: The configuration file updated fail!"});
  EXPECT_LE(seen.ticks, 3);
}

namespace {
// Every answer comes late: later than the reboot command waits, within what the other steps allow.
class CfgFilePageSlowDevice : public CfgFilePage {
protected:
  CfgFilePageSlowDevice() : CfgFilePage({"--delay-ms", "4500"}) {}
  void SetUp() override {
    CfgFilePage::SetUp();
    // DefaultTimeout is a shared setting, so it is saved here and restored in TearDown, keeping
    // later tests at the usual value.
    SavedTimeout = DefaultTimeout;
    DefaultTimeout = 1000;
  }
  void TearDown() override {
    DefaultTimeout = SavedTimeout;
    CfgFilePage::TearDown();
  }
  int32_t SavedTimeout = 0;
};
}  // namespace

TEST_F(CfgFilePageSlowDevice, AnUnansweredRebootAfterASuccessfulLoadIsTheRestartNotAFailure) {
  writeFile(Path("good.dcf"), "# ZAV-5120AP configuration\n" + readAll(StateFile));
  auto page = NewPage();
  page->Ed_UpgFile->setText(Path("good.dcf"));
  Sim.ClearTrace();
  // With answers 4500 ms late and DefaultTimeout at 1000 ms, the reboot set can go unanswered.
  // After a successful load that counts as the restart, and the page still reports success.
  const WaitSeen seen = clickAndWatch(page->Bt_OK);

  const QStringList expected = {addressSet("good.dcf"), commandSet("4.3.1.3.0", 1), commandSet("4.3.1.4.0", 2),
                                commandSet("4.3.1.4.0", 3)};
  QStringList sets = Sim.TraceOf("SET");
  sets.removeDuplicates();  // a slow answer may cost a resend
  EXPECT_EQ(sets.join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(page->StatusPanel->text(), "Update configuration success!");
  EXPECT_EQ(seen.label3AtClose, "The device is restarting...");
}

TEST_F(CfgFilePage, APageDestroyedDuringALoadIsNotTouchedByItsSteps) {
  // The live request count before the page exists, so the end check can wait until every request
  // the page created is gone.
  const int live = VxSNMPRequest::LiveCount();
  writeFile(Path("good.dcf"), "# ZAV-5120AP configuration\n" + readAll(StateFile));
  // release gives up ownership, because the watcher's handler deletes the page. The QPointer
  // becomes null when that happens.
  TFM_CfgFile *page = NewPage().release();
  const QPointer<TFM_CfgFile> alive = page;
  page->Ed_UpgFile->setText(Path("good.dcf"));
  WaitSeen seen;
  {
    WaitWatcher watcher(seen);
    // Gone while the wait window is up and the device is still working on the transfer.
    watcher.OnShown = [page] { delete page; };
    page->Bt_OK->click();
  }
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(alive.isNull());
  // Waits up to 10 s for the page's requests to be destroyed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return VxSNMPRequest::LiveCount() == live; }, 10000));
  QTest::qWait(300);  // a late answer would arrive now
  EXPECT_FALSE(Sim.TraceOf("SET").contains(commandSet("4.3.1.4.0", 3))) << "no step ran after the page was gone";
}
