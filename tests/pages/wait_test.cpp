// The reboot wait window: its countdown, the hold at 1 until the device answers, refused early
// closes, and giving back only the window it disabled.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "shared/Waiting.h"

namespace {
struct Device {
  QString Status = "Ready. ";
};
}  // namespace

TEST(WaitWindow, CountsDownAndClosesWhenTheDeviceAnswers) {
  Device device;
  QWidget main;
  TFM_Waiting w;
  w.Timer1->stop();  // ticks by hand
  w.DeviceStatus = [&] { return device.Status; };
  w.ShowOver(&main);
  EXPECT_FALSE(main.isEnabled());
  EXPECT_EQ(w.windowTitle(), "Please wait");
  EXPECT_EQ(w.Label2->text(), "Settings saved.");
  w.Countdown = 3;
  w.Timer1Timer();
  EXPECT_EQ(w.La_Time->text(), "2");
  device.Status = "(SNMPClass) SNMP request timed out!";
  w.Timer1Timer();
  w.Timer1Timer();  // holds at 1 while the device is silent
  EXPECT_EQ(w.Countdown, 1);
  EXPECT_EQ(w.ExtraTicks, 1);
  EXPECT_FALSE(w.close()) << "closing early is refused";
  EXPECT_TRUE(w.isVisible());
  device.Status = "Ready. ";
  w.Timer1Timer();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(main.isEnabled());
}

TEST(WaitWindow, GivesUpAfterSixExtraTicksAndKeepsOthersDisabledWindowsDisabled) {
  QWidget main;
  main.setEnabled(false);  // somebody else disabled it: not ours to give back
  TFM_Waiting w;
  w.Timer1->stop();
  w.DeviceStatus = [] { return QStringLiteral("(SNMPClass) SNMP request timed out!"); };
  w.ShowOver(&main);
  w.Countdown = 1;
  for (int i = 0; i < 5; ++i) w.Timer1Timer();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.close()) << "after three extra ticks the operator may close it";
  EXPECT_FALSE(main.isEnabled());

  TFM_Waiting w2;
  w2.Timer1->stop();
  w2.DeviceStatus = [] { return QStringLiteral("no"); };
  w2.show();
  w2.Countdown = 1;
  for (int i = 0; i < 6; ++i) w2.Timer1Timer();
  EXPECT_FALSE(w2.isVisible()) << "the sixth extra tick ends the wait";
}
