#pragma once
// Advanced \ Grouping: load balancing among grouped access points, how many users one access
// point accepts, and link integration.
#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class VxSNMPRequest2Edits;

class TFM_Group : public QDialog {
  Q_OBJECT

public:
  explicit TFM_Group(QWidget *parent = nullptr);
  ~TFM_Group() override;

  // Builds and reads the request; Apply is offered only over values read from the device.
  void FormCreate();

  QGroupBox *GB_Group;
  QLabel *La_LoadB;
  QComboBox *CB_LoadB;
  QLabel *La_UsrL;
  QLineEdit *Ed_UsrL;
  QLabel *La_LinkInt;
  QComboBox *CB_LinkInt;
  QPushButton *Bt_Apply;
  QPushButton *Bt_Refresh;
  QPushButton *Bt_Cancel;
  QStatusBar *StatusBar;

  std::unique_ptr<VxSNMPRequest2Edits> GroupRequest;

public slots:
  void CB_LoadBChange();
  void Bt_ApplyClick();
  void Bt_RefreshClick();
  void Bt_CancelClick();

private:
  // Reads the device's values; Apply is offered only over values read.
  void Read();
  void SetStatus(const QString &text);
};
