#pragma once
// Tool \ Administrator Settings: the administrator account, who may manage the access point
// (addresses, address ranges, a management VLAN, the wireless LAN), the console protocol and its
// time-out, the trap server for user status notification, and the answer to pings. Groups that
// the device's firmware lacks are probed by reading them and hidden when the read fails.
#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class New_req2Edit;
class VxRadioGroup;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_Admin : public QDialog {
  Q_OBJECT

public:
  explicit TFM_Admin(QWidget *parent = nullptr);
  ~TFM_Admin() override;

  // Builds and reads every request; hides the groups whose read fails.
  void FormCreate();

  QLabel *LB_AdminSet;
  QGroupBox *GroupBox1;
  QLabel *Label1;
  QLineEdit *Ed_Usr;
  QLabel *Label2;
  QLineEdit *Ed_OPwd;
  QLabel *Label3;
  QLineEdit *Ed_NPwd;
  QLabel *Label4;
  QLineEdit *Ed_CNP;
  QGroupBox *GroupBox2;
  QLabel *Label15;
  QCheckBox *CkBx_ManagerState;
  QLabel *Label14;
  QLabel *Label5;
  QLineEdit *Ed_IP1;
  QLabel *Label6;
  QLineEdit *Ed_IP2;
  QLabel *La_iprange;
  QLabel *La_from;
  QLineEdit *Ed_FromIP;
  QLabel *La_to;
  QLineEdit *Ed_ToIP;
  QPushButton *Btn_Add;
  QPushButton *Btn_Del;
  QTreeWidget *ListView_User;
  QLabel *Label10;
  QCheckBox *CB_LimitVID;
  QLabel *Label11;
  QLineEdit *Ed_Vid;
  QLabel *Label12;
  QCheckBox *CB_AdminWlan;
  QLabel *Label13;
  QGroupBox *GroupBox3;
  QLabel *Label7;
  QRadioButton *RB_None;
  QRadioButton *RB_Telnet;
  QRadioButton *RB_SHH;
  QLabel *Label8;
  QComboBox *CB_Timeout;
  QGroupBox *GroupBox4;
  QLabel *Label9;
  QLineEdit *Ed_TrapServIP;
  QCheckBox *CkBx_LBS;
  VxRadioGroup *RG_PingSet;
  QPushButton *OK;
  QPushButton *Cancel;
  QStatusBar *StatusBar;
  // Carry values for the requests; never shown.
  QLineEdit *Ed_Pwd;  // the password as read, and the password to write
  QTreeWidget *ListView_IpRange;
  QLabel *LA_Index;
  QLineEdit *Ed_From;
  QLineEdit *Ed_To;
  QComboBox *CB_VLanState;
  QComboBox *CB_VLanState_g;
  QComboBox *CB_ApMode;
  QComboBox *CB_ApMode_g;
  QComboBox *CB_Telnet;
  QComboBox *CB_SHH;
  QLineEdit *Ed_FireWare;
  QLineEdit *NetMask;

  std::unique_ptr<VxSNMPRequest2Edits> ApModeRequest;
  std::unique_ptr<VxSNMPRequest2Edits> VersionRequest;
  std::unique_ptr<VxSNMPRequest2Edits> ConsoleRequest;
  std::unique_ptr<VxSNMPRequest2Edits> AdminIPRequest;
  std::unique_ptr<VxSNMPRequest2Edits> AccountRequest;
  std::unique_ptr<VxSNMPRequest2Edits> WlanAdminRequest;
  std::unique_ptr<VxSNMPRequest2Edits> VlanStateRequest;
  std::unique_ptr<VxSNMPRequest2Edits> ManagerVlanRequest;
  std::unique_ptr<VxSNMPRequest2Edits> IPRangeRequest;
  std::unique_ptr<New_req2Edit> IPRangeListRequest;
  std::unique_ptr<VxSNMPRequest2Edits> LimitRequest;
  std::unique_ptr<VxSNMPRequest2Edits> LbsRequest;
  std::unique_ptr<VxSNMPRequest2Edits> PingRequest;

  // What the device offers, as the reads at creation found it.
  bool AdminIPSupported = false;
  bool WlanAdminSupported = false;
  bool ManagerVlanSupported = false;
  bool IPRangesSupported = false;
  bool LimitSupported = false;
  bool PingSupported = false;
  bool LbsOffered = false;
  // Groups whose values were read; nothing else is ever written.
  bool AccountRead = false;
  bool ConsoleRead = false;
  bool LbsRead = false;
  // The device's password as last read or written: the old password typed must match it.
  QString DevicePassword;
  // Set by the limit rule: Apply writes the two administrator addresses.
  bool WriteAdminIPs = false;

public slots:
  void OKClick();
  void CancelClick();
  void Btn_AddClick();
  void Btn_DelClick();
  void ListView_UserClick();
  void CkBx_ManagerStateClick();
  void CB_LimitVIDClick();
  void CkBx_LBSClick();
  void RB_NoneClick();

private:
  void BuildRequests();
  void AccountGetDone(const VxSNMPError &result);
  void RangeGetDone(const VxSNMPError &result);
  void LimitGetDone(const VxSNMPError &result);
  void ShowRangeControls(bool shown);
  void ResetIPFields();
  void ReloadRanges();
  std::optional<bool> WriteRange(QTreeWidgetItem *row, const QString &from, const QString &to);
  bool CheckAdminIPs();
  bool CheckVlan();
  bool CheckAccount();
  bool CheckLbs();
  void PrepareConsole();
  bool WriteAll();
  void AccountWriteTaken();
  // Writes and waits for the device's answer, also for a request that reads asynchronously.
  bool Write(VxSNMPRequest2Edits &request);
  bool AnyBusy() const;
  void Warn(const QString &text, const QString &title, QLineEdit *edit, bool empty, bool focus);
  void SetStatus(const QString &text);
};
