// The time page against the simulated access point: the zone list the device sends through the
// page's TFTP server into the user's data folder, the settings it reads and writes, and fetches that
// fail: never shown as "Get OK.", never read from an old copy.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "PageFixture.h"
#include "TransferPageSupport.h"
#include "VxTFTPServer.h"
#include "shared/DeviceFileFetch.h"
#include "tool/SNTP.h"

namespace {

const QString kGreenwich = "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London";

// A free port for the page's server, taken before the simulator starts so that it can be told; and
// the user's data folder of this run.
struct SntpSide {
  int TftpPort = FreeLoopbackPort();
  QTemporaryDir DataHome;
};

class SntpPage : protected SntpSide, public PageFixture {
protected:
  explicit SntpPage(const QStringList &extra = {})
      : PageFixture(QStringList{"--tftp-port", QString::number(TftpPort)} + extra) {}

  void SetUp() override {
    PageFixture::SetUp();
    SavedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", DataHome.path().toLocal8Bit());
    Main->IPAddressEdit->setText("127.0.0.1");
    Main->SubMaskEdit->setText("255.0.0.0");
  }
  void TearDown() override {
    qputenv("XDG_DATA_HOME", SavedDataHome);
    PageFixture::TearDown();
  }

  // The page once its reads and the list fetch have ended, one way or the other.
  std::unique_ptr<TFM_SNTP> Open() {
    auto page = std::make_unique<TFM_SNTP>(Main.get());
    page->TftpPort = quint16(TftpPort);
    page->TftpListenAddress = VxIpAddress::LocalHost();
    page->FormCreate();
    TFM_SNTP *p = page.get();
    EXPECT_TRUE(QTest::qWaitFor([p] { return p->CanClose() && !(p->ListFetch && p->ListFetch->Running()); }, 20000));
    return page;
  }

  static QString ListPath() { return QDir(VxDeviceFileFetch::DataFolder()).filePath("SNTPFile.RD"); }

  QByteArray SavedDataHome;
};

QString timeSet(const QString &server, int zone, int dst) {
  return setLine({{"4.4.1.0", server}, {"4.4.2.0", QString::number(zone)}, {"4.4.4.0", QString::number(dst)}});
}

}  // namespace

TEST_F(SntpPage, FetchesTheZoneListAndWritesTheChosenZone) {
  Sim.ClearTrace();
  auto page = Open();
  EXPECT_EQ(page->windowTitle(), "Tool \\ SNTP");
  EXPECT_EQ(page->StatusPanel->text(), "Get OK.");
  EXPECT_TRUE(page->ListRead());
  EXPECT_EQ(Sim.TraceOf("SET"),
            QStringList{setLine({{"4.4.6.1.0", "127.0.0.1"}, {"4.4.6.2.0", "\"SNTPFile.RD\""}, {"4.4.6.3.0", "1"}})});
  // Kept with the user's data, not beside the program.
  EXPECT_TRUE(ListPath().startsWith(DataHome.path())) << ListPath().toStdString();
  EXPECT_TRUE(QFile::exists(ListPath()));
  EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + "/SNTPFile.RD"));
  EXPECT_EQ(page->LB_File->count(), TFM_SNTP::kZones);
  expectArrivedShown(*page, "SNTPFile.RD", QFileInfo(ListPath()).size());

  // What the device holds: zone 27, no server.
  ASSERT_EQ(page->CB_WSNTPTimeZone->count(), TFM_SNTP::kZones);
  EXPECT_EQ(page->CB_WSNTPTimeZone->currentText(), kGreenwich);
  EXPECT_EQ(page->LabRSNTPTimeZone->text(), kGreenwich);
  EXPECT_EQ(page->Ed_WSNTPServ->text(), "") << "0.0.0.0 is shown as no server";
  EXPECT_FALSE(page->LabRLocalTime->text().isEmpty());
  EXPECT_TRUE(page->Bt_Apply->isEnabled());

  // A zone without daylight saving in the list unchecks and locks it; one with it frees it.
  page->CB_WSNTPTimeZone->setCurrentIndex(0);
  EXPECT_FALSE(page->CHB_DayLight->isChecked());
  EXPECT_FALSE(page->CHB_DayLight->isEnabled());
  page->CB_WSNTPTimeZone->setCurrentIndex(4);
  EXPECT_TRUE(page->CHB_DayLight->isEnabled());

  struct Row {
    int zone;  // combo index
    bool dst;
    const char *server;
    QString set;  // empty: refused with the box
  };
  const Row rows[] = {
      {4, true, "10.0.0.123", timeSet("10.0.0.123", 5, 1)},
      {0, false, "", timeSet("0.0.0.0", 1, 0)},
      {26, true, "1.2.3", QString()},
  };
  page->show();
  for (const Row &r : rows) {
    SCOPED_TRACE(r.server);
    page->CB_WSNTPTimeZone->setCurrentIndex(r.zone);
    if (r.dst) page->CHB_DayLight->setChecked(true);
    page->Ed_WSNTPServ->setText(r.server);
    Sim.ClearTrace();
    Boxes.clear();
    page->Bt_Apply->click();
    if (r.set.isEmpty()) {
      EXPECT_EQ(BoxTexts(), QStringList{"Waring: Please input valid IP address"});
      EXPECT_EQ(page->Ed_WSNTPServ->text(), "");
      QTest::qWait(50);
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
      continue;
    }
    // The write is outstanding: the page stays open until it is answered.
    EXPECT_EQ(page->StatusPanel->text(), "Set...");
    EXPECT_FALSE(page->Bt_Apply->isEnabled());
    page->Bt_Cancel->click();
    EXPECT_TRUE(page->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->CanClose(); }, 15000));
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList{r.set});
    EXPECT_EQ(page->StatusPanel->text(), "Setting success!");
    EXPECT_TRUE(page->Bt_Apply->isEnabled());
  }
  EXPECT_EQ(Sim.Value(OidR("4.4.2.0")), "1");
  page->Bt_Cancel->click();
  EXPECT_FALSE(page->isVisible());
}

TEST_F(SntpPage, WithoutAUsableDataFolderTheDeviceIsNotAsked) {
  QFile blocker(DataHome.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  qputenv("XDG_DATA_HOME", blocker.fileName().toLocal8Bit());
  Sim.ClearTrace();
  auto page = Open();
  EXPECT_FALSE(page->ListRead());
  EXPECT_EQ(page->StatusPanel->text(), "The time zone list could not be fetched: (VxTFTP) Access violation!");
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
}

namespace {

// The device refuses to send its list.
class SntpPageListRefused : public SntpPage {
protected:
  SntpPageListRefused() : SntpPage({"--error", OidR("4.4.6.3.0") + "=genErr"}) {}
};

}  // namespace

TEST_F(SntpPageListRefused, AStaleListIsRemovedAndNeverShownAsGetOK) {
  // A list from an earlier visit: every zone with daylight saving.
  QDir().mkpath(VxDeviceFileFetch::DataFolder());
  QByteArray stale;
  for (int i = 1; i <= TFM_SNTP::kZones; ++i) stale += "1 " + QByteArray::number(i) + "\r\n";
  writeFile(ListPath(), stale);

  auto page = Open();
  EXPECT_FALSE(page->ListRead());
  EXPECT_TRUE(page->TimeRead());
  EXPECT_NE(page->StatusPanel->text(), "Get OK.");
  EXPECT_FALSE(page->StatusPanel->text().isEmpty());
  EXPECT_FALSE(QFile::exists(ListPath())) << "the old copy goes before the device is asked";
  EXPECT_EQ(page->LB_File->count(), 0);
  EXPECT_FALSE(page->CHB_DayLight->isEnabled());
  EXPECT_TRUE(page->StatusPanel->text().startsWith("The time zone list could not be fetched: "))
      << page->StatusPanel->text().toStdString();

  // The settings that do not hang on the list can still be changed; daylight saving stays out.
  ASSERT_TRUE(page->Bt_Apply->isEnabled());
  page->Ed_WSNTPServ->setText("192.168.20.123");
  page->CB_WSNTPTimeZone->setCurrentIndex(20);
  Sim.ClearTrace();
  page->Bt_Apply->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return page->CanClose(); }, 10000));
  EXPECT_EQ(page->StatusPanel->text(), "Setting success!");
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({{"4.4.1.0", "192.168.20.123"}, {"4.4.2.0", "21"}})});
  page->Bt_Cancel->click();
  EXPECT_FALSE(page->isVisible()) << "a failed fetch leaves nothing outstanding";
}
