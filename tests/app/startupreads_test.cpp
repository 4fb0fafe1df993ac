// Pages never work from device values the main window has not read yet. Over SNMPv3 against a slow
// device the main window's first reads take a while (engine discovery first): a page the host names
// with --page opens once they have all been answered, and a page opened early that needs the LAN
// address waits for its read instead of failing for want of it.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "Main.h"
#include "ModuleHost.h"
#include "SimRunner.h"
#include "VxMessageBox.h"
#include "VxSnmpTransport.h"
#include "shared/DeviceFileFetch.h"
#include "tool/SNTP.h"

namespace {

// A device answering every request 150 ms late to user "zav" with MD5 and DES, as the host sets it
// up in the per-device file.
class SlowV3Device : public ::testing::Test {
protected:
  SlowV3Device()
      : Sim({"--user", "zav:MD5:auth-pass-1:DES:priv-pass-2", "--delay-ms", "150", "--tftp-port",
             QString::number(TftpPort)}) {}
  void SetUp() override {
    ASSERT_TRUE(Sim.Start());
    Host = std::make_unique<ModuleHost>(Sim.Port());
    QFile cfg(Host->Dir.filePath("127.0.0.1.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cfg.write(QStringLiteral("[Program Information]\nAgentPort=%1\nVersion=3\nSecurityModel=3\nSecurityLevel=2\n"
                             "SecurityName=zav\nAuthProtocol=1\nPrivProtocol=1\nAuthPassword=auth-pass-1\n"
                             "PrivPassword=priv-pass-2\n")
                  .arg(Sim.Port())
                  .toUtf8());
    cfg.close();
    VxMessageBox::SetTestHandler([this](const VxMessageBoxCall &call) {
      Boxes << call.Text;
      return int(QMessageBox::Ok);
    });
  }
  void TearDown() override {
    VxMessageBox::ClearTestHandler();
    MainForm = nullptr;
    VxSnmpTransport::CloseAll();
  }
  const int TftpPort = FreeLoopbackUdpPort();
  SimRunner Sim;
  std::unique_ptr<ModuleHost> Host;
  QStringList Boxes;
};

}  // namespace

// What the host's --page opens on: every start-up read answered, the lights among them.
TEST_F(SlowV3Device, APageForTheHostOpensOnceTheStartUpReadsAreAnswered) {
  TMainForm w;
  MainForm = &w;
  ASSERT_TRUE(w.FormCreate({"/I127.0.0.1", "/v3"})) << Boxes.join('\n').toStdString();
  ASSERT_FALSE(w.StartupReadsDone()) << "the device answers too fast to show anything";
  QStringList seen;
  bool opened = false;
  w.WhenStarted([&] {
    opened = true;
    seen << w.StatusText() << w.DeviceIPAddress() << w.DeviceSubnetMask() << w.CountryCode() << w.LbsSupport();
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 20000));
  EXPECT_EQ(seen.value(0), "Ready. ") << "the lights were read";
  EXPECT_EQ(seen.value(1), "127.0.0.1");
  for (const QString &value : seen) EXPECT_FALSE(value.isEmpty()) << seen.join(" | ").toStdString();
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('\n').toStdString();
}

// Tool \ SNTP opened before the main window has the LAN address: the page waits for the read in
// flight, chooses its TFTP server's address from it and fetches the device's zone list.
TEST_F(SlowV3Device, APageOpenedEarlyWaitsForTheLanAddress) {
  TMainForm w;
  MainForm = &w;
  ASSERT_TRUE(w.FormCreate({"/I127.0.0.1", "/v3"})) << Boxes.join('\n').toStdString();
  ASSERT_TRUE(w.DeviceIPAddress().isEmpty()) << "the device answered before the page could open";
  TFM_SNTP page(&w);
  page.TftpPort = quint16(TftpPort);
  page.TftpListenAddress = VxIpAddress::LocalHost();
  page.FormCreate();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return page.CanClose() && !(page.ListFetch && page.ListFetch->Running()); }, 30000));
  EXPECT_FALSE(Boxes.contains("Invalid Server IP Address or SNMP timed out!")) << Boxes.join('\n').toStdString();
  EXPECT_EQ(page.Ed_TfpSrv->text(), "127.0.0.1");
  EXPECT_TRUE(page.ListRead()) << Boxes.join('\n').toStdString();
}
