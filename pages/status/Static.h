#pragma once
// Status \ Stats: the wireless traffic counters of each radio, read on opening and on Refresh;
// Graph opens the live traffic graph.
#include <QDialog>
#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_Static : public QDialog {
  Q_OBJECT

public:
  static constexpr int kShownCounters = 18;  // the two byte counters are read, not shown

  explicit TFM_Static(QWidget *parent = nullptr);
  ~TFM_Static() override;

  // Builds and reads the request of each visible radio tab.
  void FormCreate();

  QTabWidget *PC_Static;
  QWidget *TabSheetA;
  QWidget *TabSheetG;
  QLineEdit *EditsA[kShownCounters];  // Ed_TranSuRata .. Ed_WEPIErrCnta, in counter order
  QLineEdit *EditsG[kShownCounters];  // Ed_TranSuRatg .. Ed_WEPIErrCntg
  QPushButton *Bt_RfrshA;
  QPushButton *Bt_RfrshG;
  QPushButton *Bt_Graph;
  QStatusBar *StatusBar;
  QLabel *StatusPanelA;  // how the last read of each radio went
  QLabel *StatusPanelG;

  std::unique_ptr<VxSNMPRequest2Edits> RequestA;
  std::unique_ptr<VxSNMPRequest2Edits> RequestG;
  QPointer<QDialog> Graph;  // TFM_TrafficGraph, from the graph plugin

public slots:
  void Bt_RfrshAClick();
  void Bt_RfrshGClick();
  void Bt_GraphClick();

private:
  QWidget *BuildRadioTab(const QString &suffix, QLineEdit **edits, QPushButton *&refresh);
  bool TabVisible(QWidget *tab) const;
  std::unique_ptr<VxSNMPRequest2Edits> BuildRequest(QWidget *tab, bool radioA);
  void Refresh(VxSNMPRequest2Edits *request, QLabel *panel);
};
