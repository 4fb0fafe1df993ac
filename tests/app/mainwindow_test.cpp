// The main window against the simulated access point: start-up, lights and their blinking, poll
// errors, Save and Activate with the reboot wait, Discard Changes, and a start-up cut short.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Banner.h"
#include "FakeAgent.h"
#include "Main.h"
#include "ModuleHost.h"
#include "PageMenu.h"
#include "SimRunner.h"
#include "SnmpdFixture.h"
#include "VxMessageBox.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSnmpTransport.h"
#include "VxStatusLight.h"
#include "shared/Waiting.h"

namespace {

QStringList traceLines(const QString &path, const QString &type) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList out;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith(type.toLatin1() + ' ')) out << QString::fromLatin1(line);
  return out;
}

class MainWindow : public ::testing::Test {
protected:
  void TearDown() override {
    VxMessageBox::ClearTestHandler();
    VxSnmpTransport::CloseAll();
  }
};

// Contrast ratio of two colours by their relative luminance, as the accessibility guidelines for
// text compute it: 1 for equal colours, 21 for black on white.
double contrast(QColor a, QColor b) {
  const auto luminance = [](QColor c) {
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool lights(TMainForm &w, bool g, bool a, bool lan, bool power) {
  return w.Sh_11g->IsOn() == g && w.Sh_11a->IsOn() == a && w.Sh_Lan->IsOn() == lan && w.Sh_power->IsOn() == power;
}

}  // namespace

TEST_F(MainWindow, LightWordsAndBlinking) {
  TMainForm w;
  struct Row {
    int word;
    bool g, a, lan, power;
    bool blinkG, blinkA, blinkLan, blinkPower;
  };
  const Row rows[] = {
      {5, false, false, true, true, false, false, false, false},
      {2, false, false, false, false, false, false, false, true},
      {255, true, true, true, true, true, true, true, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.word);
    w.ApplyLightWord(r.word);
    EXPECT_TRUE(lights(w, r.g, r.a, r.lan, r.power));
    EXPECT_EQ(w.Sh_11g->Blinking(), r.blinkG);
    EXPECT_EQ(w.Sh_Lan->Blinking(), r.blinkLan);
    EXPECT_EQ(w.Sh_power->Blinking(), r.blinkPower);
    w.Timer2Timer();  // power and radios toggle, the LAN light does not
    EXPECT_TRUE(lights(w, r.g != r.blinkG, r.a != r.blinkA, r.lan, r.power != r.blinkPower));
    w.Timer3Timer();
    EXPECT_EQ(w.Sh_Lan->IsOn(), r.lan != r.blinkLan);
  }
  EXPECT_EQ(w.Timer2->interval(), 500);
  EXPECT_EQ(w.Timer3->interval(), 100);  // the LAN light blinks five times as often
  EXPECT_TRUE(w.Sh_power->accessibleDescription().contains("blinking"));
}

TEST_F(MainWindow, StartsPollsAndReportsTheDeviceGoingSilent) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  ModuleHost host(sim.Port());
  TMainForm w;
  MainForm = &w;
  ASSERT_TRUE(w.FormCreate({"/I127.0.0.1", "/v1"}));
  EXPECT_EQ(w.windowTitle(), "ZAV-5120AP : 127.0.0.1");
  ASSERT_TRUE(w.Image1->pixmap().size() == QSize(520, 160)) << "the banner picture is built in";
  // Built in as raw rows, the picture is the drawn one pixel for pixel.
  EXPECT_TRUE(w.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
              QImage(QStringLiteral(ZAV_SOURCE_DIR "/app/images/banner.png")).convertToFormat(QImage::Format_RGB32));
  ASSERT_TRUE(w.LedRequest && w.LanAddressRequest && w.ConfigCommandRequest && w.CountryCodeRequest &&
              w.LbsSupportRequest && w.DhcpSupportRequest);
  EXPECT_TRUE(w.Timer1->isActive());
  EXPECT_EQ(w.Timer1->interval(), 3000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.StatusText() == "Ready. "; }, 10000)) << w.StatusText().toStdString();
  const int word = sim.Get(RootR() + ".6.6.0").output.section(':', -1).trimmed().toInt();
  EXPECT_TRUE(lights(w, word & 16, word & 64, word & 4, word & 1)) << word;
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.IPAddressEdit->text() == "127.0.0.1"; }, 5000)) << w.IPAddressEdit->text().toStdString();
  EXPECT_FALSE(w.SubMaskEdit->text().isEmpty());
  EXPECT_TRUE(w.DhcpSupported);

  // The device goes silent: the poll reports the time-out, all lights go dark and stay so.
  sim.Stop();
  w.LedRequest->Request->Timeout = 30;
  w.Timer1Timer();
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.StatusText() == "(SNMPClass) SNMP request timed out!"; }, 5000))
      << w.StatusText().toStdString();
  EXPECT_TRUE(lights(w, false, false, false, false));
  EXPECT_FALSE(w.Timer2->isActive());
  MainForm = nullptr;
}

TEST_F(MainWindow, SaveAndActivateWaitsForTheRebootAndDiscardAsks) {
  QTemporaryDir traceDir;
  const QString trace = traceDir.filePath("trace.txt");
  SimRunner sim({"--reboot-seconds", "1", "--trace", trace});
  ASSERT_TRUE(sim.Start());
  ModuleHost host(sim.Port());
  TMainForm w;
  MainForm = &w;
  ASSERT_TRUE(w.FormCreate({"/I127.0.0.1", "/v1"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.StatusText() == "Ready. "; }, 10000));
  w.LedRequest->Request->Timeout = 50;  // polls notice the restart quickly
  w.Timer1->setInterval(200);

  // Discard Changes: Cancel sends nothing, OK sends cDiscardChanges = 1 alone.
  int asked = 0;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    ++asked;
    EXPECT_EQ(call.Text, "All of your changes will be discarded! continue?");
    EXPECT_EQ(call.Title, "Warning");
    return int(answer);
  });
  w.cfDiscardChanges1Click();
  EXPECT_EQ(asked, 1);
  QTest::qWait(300);
  EXPECT_TRUE(traceLines(trace, "SET").isEmpty());
  answer = QMessageBox::Ok;
  w.cfDiscardChanges1Click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return traceLines(trace, "SET").size() == 1; }, 5000));
  EXPECT_EQ(traceLines(trace, "SET"), QStringList({"SET v2c tormund " + RootR() + ".5.2.0=1"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.ConfigCommandRequest->Busy; }, 5000));
  EXPECT_EQ(w.WaitingWindow(), nullptr) << "no reboot wait after Discard Changes";

  // Save and Activate: exactly cSaveActivate = 1, then the wait window until the device answers again.
  QStringList seen;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    if (seen.isEmpty() || seen.back() != w.StatusText()) seen << w.StatusText();
  });
  sampler.start(10);
  w.cfSaveandActivate1Click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.WaitingWindow() != nullptr; }, 5000));
  TFM_Waiting *wait = w.WaitingWindow();
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(traceLines(trace, "SET").value(1), "SET v2c tormund " + RootR() + ".5.1.0=1");
  EXPECT_EQ(traceLines(trace, "SET").size(), 2);
  EXPECT_TRUE(wait->isVisible());
  EXPECT_FALSE(w.isEnabled());
  EXPECT_EQ(wait->Countdown, 59);
  wait->Timer1->setInterval(50);
  wait->Countdown = 80;  // 4 s of ticks: longer than the simulated restart and a timed-out poll
  EXPECT_TRUE(QTest::qWaitFor([&] { return !wait->isVisible(); }, 30000));
  EXPECT_EQ(w.StatusText(), "Ready. ");
  EXPECT_TRUE(seen.contains("(SNMPClass) SNMP request timed out!")) << seen.join(" | ").toStdString();
  EXPECT_TRUE(w.isEnabled());
  MainForm = nullptr;
}

TEST_F(MainWindow, StartUpCutShortLeavesNothingRunning) {
  QStringList shown;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    shown << call.Text;
    return int(QMessageBox::Ok);
  });
  ModuleHost host(1161);
  {
    TMainForm w;
    EXPECT_FALSE(w.FormCreate({}));
    EXPECT_FALSE(w.Timer4->isActive());
    EXPECT_FALSE(w.LedRequest);
  }
  {
    TMainForm w;
    EXPECT_FALSE(w.FormCreate({"/I127.0.0.1", "/v1", "/v70000"}));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_FALSE(w.Timer4->isActive());
    w.Timer4Timer();  // a tick that was already queued finds no requests and does nothing
  }
  {
    // A second module for the same device refuses to start; another device is not affected.
    SimRunner sim;
    ASSERT_TRUE(sim.Start());
    ModuleHost h(sim.Port());
    TMainForm first;
    ASSERT_TRUE(first.FormCreate({"/I127.0.0.1", "/v1"}));
    TMainForm second;
    EXPECT_FALSE(second.FormCreate({"/I127.0.0.1", "/v1"}));
  }
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0], "This module is only used in the Orvix or HP-Openview.");
  EXPECT_EQ(shown[1], "Version 70000 is out of range (0 to 255)");
  EXPECT_EQ(shown[2], "Another ZAV5120AP module is running!");
}

// An address that is none ends the start in the box the other start-up errors use, not on a
// terminal the operator never sees.
TEST_F(MainWindow, AnInvalidAddressEndsStartUpWithABox) {
  std::vector<VxMessageBoxCall> shown;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    shown.push_back(call);
    return int(QMessageBox::Ok);
  });
  ModuleHost host(1161);
  for (const char *address : {"/I300.1.2.3", "/I"}) {
    SCOPED_TRACE(address);
    shown.clear();
    TMainForm w;
    EXPECT_FALSE(w.FormCreate({address, "/v1"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "(VxSNMP++) Invalid IP Address or DNS name!");
    EXPECT_EQ(shown[0].Title, "ZAV-5120AP");
    EXPECT_EQ(shown[0].Icon, QMessageBox::Critical);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_FALSE(w.Timer4->isActive());
    EXPECT_FALSE(w.LedRequest);
  }
}

// Firmware without the DHCP server answers its probe with a missing object: over SNMPv1 as an
// error, over v2c as an exception value. Both mean "not supported", so the menu never offers it.
TEST_F(MainWindow, OlderFirmwareHidesTheDhcpServerOverEveryVersion) {
  SimRunner sim({"--old-firmware"});
  ASSERT_TRUE(sim.Start());
  ModuleHost host(sim.Port());
  for (const char *version : {"/v0", "/v1"}) {  // SNMPv1, SNMPv2c
    SCOPED_TRACE(version);
    TMainForm w;
    ASSERT_TRUE(w.FormCreate({"/I127.0.0.1", version}));
    EXPECT_FALSE(w.DhcpSupported);
    QMenu *advanced = w.findChild<QMenu *>("Advanced");
    ASSERT_NE(advanced, nullptr);
    emit advanced->aboutToShow();
    EXPECT_FALSE(w.findChild<QAction *>("DHCPServer1")->isVisible());
    VxSnmpTransport::CloseAll();
  }
}

TEST_F(MainWindow, MenuHasEveryEntryAndShowsDhcpOnlyWhenSupported) {
  TMainForm w;
  const char *items[] = {"hInformation1", "bWireless1", "bLan1", "adPerformance1", "adGrouping1", "adMultiSSID1", "RogueAP",
                         "adEthernetFilters1", "adWirelessMACACL1", "adWirelessIPACL1", "adWirelessPartition1", "DHCPServer1",
                         "tAdmin2", "tFirmware1", "tUpdate1", "tSNTP1", "stDeviceInfo2", "stIndication1", "stClient1",
                         "WDSInformation1", "stStats1", "stViewLog1", "stLogSetting1", "cfSaveandActivate1",
                         "cfDiscardChanges1", "sySystemSetting1", "About1"};
  for (const char *item : items) EXPECT_NE(w.findChild<QAction *>(item), nullptr) << item;
  // Built pages open; the others are there but cannot be chosen yet.
  for (const char *built : {"hInformation1", "bWireless1", "bLan1", "stDeviceInfo2", "About1", "cfSaveandActivate1"})
    EXPECT_TRUE(w.findChild<QAction *>(built)->isEnabled()) << built;
  for (const VxPageEntry &e : PageEntries()) {
    if (!e.Create && QLatin1String(e.Menu) != QLatin1String("Configuration")) {
      EXPECT_FALSE(w.findChild<QAction *>(e.Item)->isEnabled()) << e.Item;
    }
  }
  QMenu *advanced = w.findChild<QMenu *>("Advanced");
  ASSERT_NE(advanced, nullptr);
  QAction *dhcp = w.findChild<QAction *>("DHCPServer1");
  w.DhcpSupported = false;
  emit advanced->aboutToShow();
  EXPECT_FALSE(dhcp->isVisible());
  w.DhcpSupported = true;
  emit advanced->aboutToShow();
  EXPECT_TRUE(dhcp->isVisible());
  EXPECT_EQ(w.findChild<QAction *>("stLogSetting1")->text(), "Log Settings");
}

TEST_F(MainWindow, NoSecretEverReachesTheOperatorsScreen) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  ModuleHost host(sim.Port());
  QStringList shown;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    shown << call.Title << call.Text;
    return int(QMessageBox::Ok);
  });
  TMainForm w;
  MainForm = &w;
  // A user the device does not know: every poll fails, and says so.
  ASSERT_TRUE(w.FormCreate({"/I127.0.0.1", "/v3", "/nstranger", "/l1", "/a1", "/Aauth-secret-1", "/p2",
                            "/Ppriv-secret-2", "/Rread-secret-3", "/Wwrite-secret-4"}));
  w.LedRequest->Request->Timeout = 50;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.StatusText().isEmpty() && w.StatusText() != "Ready. "; }, 10000));
  QStringList texts = shown;
  texts << w.StatusText() << w.windowTitle();
  for (QWidget *child : w.findChildren<QWidget *>()) texts << child->toolTip() << child->accessibleDescription();
  for (const QString &t : texts)
    for (const char *secret : {"auth-secret-1", "priv-secret-2", "read-secret-3", "write-secret-4"})
      EXPECT_FALSE(t.contains(secret)) << t.toStdString();
  EXPECT_TRUE(w.StatusText().startsWith("(SNMPv3USM)") || w.StatusText().startsWith("(SNMPClass)")) << w.StatusText().toStdString();
  MainForm = nullptr;
}

// A light word of the wrong type is no light word: the poll fails with its reason and the lights
// show the failure, never a pattern made from the octets of a text.
TEST_F(MainWindow, ALightWordOfTheWrongTypeIsAFailedPoll) {
  FakeMib mib;
  FakeOid led;
  for (const QString &part : (RootR() + ".6.6.0").split('.')) led.push_back(part.toUInt());
  mib[led] = FakeValue::OctetString("85");
  FakeAgent agent([mib](const FakeRequest &r) { return ServeFakeMib(mib, r); });
  ASSERT_TRUE(agent.Start());
  ModuleHost host(agent.Port());
  TMainForm w;
  MainForm = &w;
  ASSERT_TRUE(w.FormCreate({"/I127.0.0.1", "/v1"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.StatusText().isEmpty(); }, 10000));
  EXPECT_EQ(w.StatusText(), "(VxSNMP++) The device answered stLED with a value of the wrong type (OCTET STRING)!");
  EXPECT_TRUE(lights(w, false, false, false, false));
  EXPECT_FALSE(w.Timer2->isActive());
  MainForm = nullptr;
}

// The captions under the four lights, as the window shows them: the ground around each caption is
// one colour, and the caption's strongest pixel stands out from every pixel of that ground by at
// least 4.5:1 (the guidelines' minimum for small text).
TEST_F(MainWindow, LightCaptionsAreReadableAgainstTheBanner) {
  TMainForm w;
  const QImage shown = w.Image1->grab().toImage();
  ASSERT_EQ(shown.size(), kBannerSize);
  for (VxStatusLight *light : {w.Sh_11g, w.Sh_11a, w.Sh_Lan, w.Sh_power}) {
    SCOPED_TRACE(light->objectName().toStdString());
    const QRect caption = LightCaptionRect(light->geometry().center());
    const QRect around = caption.adjusted(-1, -1, 1, 1);
    std::vector<QColor> ground;
    for (int x = around.left(); x <= around.right(); ++x)
      for (int y : {around.top(), around.bottom()}) ground.push_back(shown.pixelColor(x, y));
    for (int y = around.top(); y <= around.bottom(); ++y)
      for (int x : {around.left(), around.right()}) ground.push_back(shown.pixelColor(x, y));
    QColor text = ground.front();
    for (int x = caption.left(); x <= caption.right(); ++x)
      for (int y = caption.top(); y <= caption.bottom(); ++y)
        if (contrast(shown.pixelColor(x, y), ground.front()) > contrast(text, ground.front()))
          text = shown.pixelColor(x, y);
    double worst = 21;
    for (const QColor &g : ground) worst = std::min(worst, contrast(text, g));
    EXPECT_GE(worst, 4.5) << "caption " << text.name().toStdString() << " on " << ground.front().name().toStdString();
  }
}

// A unit at the device's address started again with another SNMPv3 engine (reset, or swapped), under
// a running module: the poll that meets it names the agent's report, and the lights come back
// without a restart of the module. Against net-snmp's own agent (serving the light word through
// its override directive) and against the simulator.
TEST_F(MainWindow, LightsComeBackFromAUnitWithAnotherEngine) {
  const QString led = RootR() + ".6.6.0";
  const int port = FreeLoopbackUdpPort();
  for (bool simulator : {false, true}) {
    SCOPED_TRACE(simulator ? "zav-sim" : "snmpd");
    std::unique_ptr<SnmpdFixture> snmpd;
    std::unique_ptr<SimRunner> sim;
    QString error;
    const auto startUnit = [&](const QByteArray &engine) {
      if (simulator) {
        sim.reset();  // gone before the next takes its port
        sim = std::make_unique<SimRunner>(
            QStringList{"--user", "shaaes:SHA:authpass123:AES:privpass123", "--engine-id", QString::fromLatin1(engine)},
            port);
        const bool started = sim->Start();
        error = sim->Log();
        return started;
      }
      const bool again = bool(snmpd);
      if (!snmpd) snmpd = std::make_unique<SnmpdFixture>();
      snmpd->SetExtraConfig("engineID " + engine + "\noverride ." + led.toLatin1() + " integer 5\n");
      return again ? snmpd->Restart(&error, true) : snmpd->Start(&error);
    };
    ASSERT_TRUE(startUnit("unit-a")) << error.toStdString();
    const int unitPort = simulator ? port : snmpd->Port();
    ModuleHost host(unitPort);
    QFile cfg(host.Dir.filePath("127.0.0.1.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cfg.write(QStringLiteral("[Program Information]\nAgentPort=%1\nVersion=3\nSecurityModel=3\nSecurityLevel=2\n"
                             "SecurityName=shaaes\nAuthProtocol=2\nPrivProtocol=2\nAuthPassword=authpass123\n"
                             "PrivPassword=privpass123\n")
                  .arg(unitPort)
                  .toUtf8());
    cfg.close();
    cfg.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TMainForm w;
    MainForm = &w;
    ASSERT_TRUE(w.FormCreate({"/I127.0.0.1", "/v3"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StatusText() == "Ready. "; }, 15000)) << w.StatusText().toStdString();
    EXPECT_TRUE(simulator || lights(w, false, false, true, true));  // snmpd's light word: 5

    ASSERT_TRUE(startUnit("unit-b")) << error.toStdString();
    QStringList seen;
    const bool back = QTest::qWaitFor(
        [&] {
          if (seen.isEmpty() || seen.back() != w.StatusText()) seen << w.StatusText();
          return seen.size() > 1 && seen.back() == "Ready. ";
        },
        10000);
    EXPECT_TRUE(back) << seen.join(" | ").toStdString();
    EXPECT_TRUE(seen.contains("(SNMPv3USM) Unknown EngineID!")) << seen.join(" | ").toStdString();
    EXPECT_TRUE(simulator || lights(w, false, false, true, true));
    MainForm = nullptr;
  }
}
