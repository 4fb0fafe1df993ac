#pragma once
// What the round trip and the refusal sweep share: a fresh simulated unit per run with its state
// file, the row's page opened from the menu as the operator opens it, its settings changed through
// its own controls, Apply pressed, and what the page and the unit show afterwards.
#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>
#include <memory>

#include "Main.h"
#include "PageDriver.h"
#include "SimState.h"
#include "SweepRows.h"
#include "VxMessageBox.h"
#include "ZavSimFixture.h"

struct FastWaitFilter : QObject {
  bool eventFilter(QObject *object, QEvent *event) override;
};

// Control name -> what it shows, over every tab of a page.
using Shown = QMap<QString, QString>;

class SweepFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A unit in factory state (plus the row's own arguments and these faults), traced, with a state file.
  bool StartUnit(const Sweep::Row &row, const QStringList &faults = {});
  // The row's page as the menu opens it: shown, its reads done, at the row's place. Null on failure.
  std::unique_ptr<QDialog> Open(const Sweep::Row &row);
  // Runs `work` on the row's dialog inside its own modal loop, once the page's opener has shown it;
  // without a dialog, on the page itself. A dialog still open afterwards is closed.
  void InDialog(QDialog *page, const Sweep::Row &row, const std::function<void(QDialog *)> &work);
  // Visits the tabs the row changes, in order, as the operator looks at them before changing anything.
  void Tour(QDialog *page, const Sweep::Row &row);
  // What every input control that is a setting shows, on every tab.
  Shown Snapshot(QDialog *page, const Sweep::Row &row);
  // The row's choices, then another value for every other setting the operator can change; the
  // names of the settings changed.
  QStringList ChangeSettings(QDialog *page, const Sweep::Row &row, const Shown &before, PageDriver::Variation &v);
  // Presses the row's Apply and waits until the page has settled again.
  void PressApply(QDialog *page, const Sweep::Row &row, int ms);
  void Close(std::unique_ptr<QDialog> page);
  // Waits until the unit answers again after a restart.
  bool WaitForUnit(int ms);

  SimState Device() const { return SimState::Read(StatePath()); }
  // The instances of the set requests the unit received since the trace was last cleared, in order.
  QStringList WrittenOids() const;
  // The same with the values they carried, in order ("OID", "value" as the trace gives it).
  QList<std::pair<QString, QString>> Writes() const;
  QStringList BoxTexts() const;
  QString StatePath() const { return Dir.filePath(QStringLiteral("state.txt")); }

  std::unique_ptr<ZavSimFixture> Unit;
  std::unique_ptr<TMainForm> Main;
  std::vector<VxMessageBoxCall> Boxes;
  QStringList Problems;  // what the driver could not do as asked
  QTemporaryDir Dir;
  int TftpPort = 0;
  int ShortTimeout = 0;  // when set, every request of an opened page waits at most this long

private:
  QByteArray SavedDataHome;
  FastWaitFilter FastWait;
};

// Readable failures: texts as texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Of the settings changed, those a later change took out of the operator's hands (disabled or hidden
// again, as a VLAN ID once the VLAN is dynamic): what they show is not what the apply writes.
QStringList Withdrawn(QDialog *page, const QStringList &changed);
// Differences between two pictures of the same page ("name: before X, after Y").
QStringList Differences(const Shown &before, const Shown &after, const QStringList &ignored = {});
// Whether a status text of the page is, or holds, one of these texts.
bool ShowsAny(const QStringList &status, const QStringList &texts);
// A name for a row as a test parameter: page and mode in letters and digits.
std::string RowName(const Sweep::Row &row);
