#pragma once
// What the client and WDS information pages share: the per-radio counts, the collection command
// written to both radios, and the station table walked after it, every 10 seconds and on demand.
// The operator sees User_ListView, rebuilt by the page from the raw rows of ClientListView.
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
class QTreeWidget;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;
struct VxSNMPVarDefStatic;

// What tells the two pages apart.
struct VxStationListKind {
  const char *ObjectName;
  const char *Title;
  const VxSNMPVarDefStatic *Counts;    // one count per radio
  const VxSNMPVarDefStatic *Trigger;   // the collection command per radio
  const VxSNMPVarDefStatic *Stations;  // the key, then six columns
  const char *UserColumns[7];          // captions of User_ListView
  int32_t MaxRows;                     // the most stations the device can list
};

class TStationListPage : public QDialog {
  Q_OBJECT

public:
  TStationListPage(const VxStationListKind &kind, QWidget *parent);
  ~TStationListPage() override;

  // Reads the counts, writes the collection command; its answer starts the table walk.
  void FormCreate();

  QLabel *ClientNum_a;
  QLabel *ClientNum_g;
  QTreeWidget *ClientListView;  // the raw rows, hidden under User_ListView
  QTreeWidget *User_ListView;
  QLabel *ListState;  // over User_ListView: why it shows no rows
  QPushButton *Bt_Rfrsh;
  QPushButton *Bt_Close;
  QStatusBar *StatusBar;
  QLabel *StatusPanel;  // panel 0 of StatusBar
  QComboBox *IfGetInfo0;
  QComboBox *IfGetInfo1;
  QTimer *Timer1;  // the 10-second refresh

  std::unique_ptr<VxSNMPRequest2Edits> CountRequest;
  std::unique_ptr<VxSNMPRequest2Edits> TriggerRequest;
  std::unique_ptr<VxSNMPRequest2Edits> StationsRequest;

  bool Running = true;  // a refresh cycle runs: from its command until its walk or command answered
  bool CloseWanted = false;  // the window was asked to close while the cycle's command was answering

public slots:
  void Bt_RfrshClick();
  void Timer1Timer();
  void Bt_CloseClick();

  // The shown row for a raw row (caption, then the six cells); empty: the row is left out.
  virtual QStringList UserRow(const QStringList &raw) const = 0;

protected:
  // Whether the window may close now. A walk of the table is ended for it; while the cycle's
  // command is answering the close waits for its answer and happens then.
  virtual bool FormCloseQuery();
  void showEvent(QShowEvent *event) override;      // FormShow
  void closeEvent(QCloseEvent *event) override;    // FormCloseQuery
  void reject() override;                          // Escape is a close attempt like any other
  void resizeEvent(QResizeEvent *event) override;  // FormResize
  // Waits up to a second for the running cycle to end, the window staying responsive to the device.
  void PauseForCycle();

private:
  void StartCycle();
  void TriggerDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void ListDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void RebuildUserList();
  void ShowFailed(const QString &message);
  void SetStatus(const QString &text);

  const VxStationListKind &Kind;
};
