#pragma once
// Advanced \ WLAN Partition: per radio, whether wireless stations may reach each other, whether
// Ethernet traffic reaches the wireless side, and whether stations of the two radios may connect.
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class VxSNMPRequest2Edits;

class TFM_WLANPart : public QDialog {
  Q_OBJECT

public:
  explicit TFM_WLANPart(QWidget *parent = nullptr);
  ~TFM_WLANPart() override;

  // Builds and reads the request and shows the 802.11a settings.
  void FormCreate();

  QLabel *La_Wband;
  QComboBox *CB_Wband;  // item 0 IEEE 802.11a, item 1 IEEE 802.11g
  QLabel *La_statconnet;
  QCheckBox *CB_statconneta;
  QCheckBox *CB_statconnetg;
  QLabel *La_WLANAccess;
  QCheckBox *CB_WLANAccessa;
  QCheckBox *CB_WLANAccessg;
  QLabel *La_StationConnect;
  QCheckBox *CB_StationConnecta;
  QCheckBox *CB_StationConnectg;
  QPushButton *BT_Apply;
  QPushButton *BT_Cancel;
  QStatusBar *StatusBar;

  std::unique_ptr<VxSNMPRequest2Edits> PartRequest;

public slots:
  void CB_WbandChange();
  void BT_ApplyClick();
  void BT_CancelClick();

private:
  void WLANAccessClick(bool checked);
  // Switches every definition on and reads them; Apply is offered only over values read.
  void Read();
  void SetStatus(const QString &text);
};
