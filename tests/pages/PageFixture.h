#pragma once
// A main window that was never started (no polling, no requests of its own), the session pointed at
// a fresh simulator, and message boxes answered by the test.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "Main.h"
#include "VxMessageBox.h"
#include "VxSNMPRequest.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSNMPSession.h"
#include "VxSnmpTransport.h"
#include "ZavMibRoots.h"
#include "ZavSimFixture.h"

inline QString OidR(const char *suffix) { return QStringLiteral(ZAV_ROOT_R ".") + QLatin1String(suffix); }

// The session's default time-out (10 ms units) for as long as it lives: unanswered exchanges of a
// silent device end soon.
struct ShortTimeout {
  explicit ShortTimeout(int32_t timeout) : Saved(DefaultTimeout) { DefaultTimeout = timeout; }
  ~ShortTimeout() { DefaultTimeout = Saved; }
  ShortTimeout(const ShortTimeout &) = delete;
  ShortTimeout &operator=(const ShortTimeout &) = delete;
  const int32_t Saved;
};

class PageFixture : public ::testing::Test {
protected:
  explicit PageFixture(const QStringList &simArgs = {"--reboot-seconds", "1"})
      : Sim(simArgs), Silent(simArgs.contains(QStringLiteral("--silent"))) {}

  static void SetUpTestSuite() {
    static QTemporaryDir dir;
    if (!SnmpLibraryStarted()) InitSnmpLibrary(dir.path());
  }
  static void TearDownTestSuite() { VxSnmpTransport::CloseAll(); }

  void SetUp() override {
    ASSERT_TRUE(Sim.Start()) << "zav-sim did not start: " << Sim.Log().toStdString();
    Main = std::make_unique<TMainForm>();
    MainForm = Main.get();
    SessionDevice = {QStringLiteral("127.0.0.1"), uint16_t(Sim.Port())};
    SessionScope = VxSNMPScope{};
    SessionSecurity = VxSNMPSecurity{};
    SessionSecurity.Version = 1;
    SessionSecurity.ReadCommunity = Sim.ReadCommunity;
    SessionSecurity.WriteCommunity = Sim.WriteCommunity;
    // A silent device is not asked: its factory LAN values stand in.
    Main->IPAddressEdit->setText(Silent ? QStringLiteral("127.0.0.1") : Sim.Value(OidR("2.2.2.0")));
    Main->SubMaskEdit->setText(Silent ? QStringLiteral("255.0.0.0") : Sim.Value(OidR("2.2.3.0")));
    VxMessageBox::SetTestHandler([this](const VxMessageBoxCall &call) {
      Boxes.push_back(call);
      return int(BoxAnswer);
    });
  }

  void TearDown() override {
    VxMessageBox::ClearTestHandler();
    MainForm = nullptr;
    Main.reset();
  }

  // Texts of the message boxes shown so far, each as "title: text".
  QStringList BoxTexts() const {
    QStringList out;
    for (const VxMessageBoxCall &c : Boxes) out << c.Title + QStringLiteral(": ") + c.Text;
    return out;
  }

  ZavSimFixture Sim;
  const bool Silent;  // the simulator answers nothing
  std::unique_ptr<TMainForm> Main;
  std::vector<VxMessageBoxCall> Boxes;
  QMessageBox::StandardButton BoxAnswer = QMessageBox::Ok;
};
