#pragma once
// Advanced \ DHCP Server: the access point's DHCP server switch, its dynamic address pool, the
// static assignments (an address bound to a MAC address, edited in TFM_StaticIP) and the leases
// currently handed out.
#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class New_req2Edit;
class TFM_StaticIP;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_DHCP : public QDialog {
  Q_OBJECT

public:
  explicit TFM_DHCP(QWidget *parent = nullptr);
  ~TFM_DHCP() override;

  // Builds and reads every request and creates the static pool dialog.
  void FormCreate();

  QTabWidget *PageControl1;
  // Tab 1: dynamic pool
  QWidget *TabSheet1;
  QLabel *Label1, *Label2;
  QComboBox *CB_Fuction1;
  QLabel *Label3;
  QLabel *Label4;
  QLineEdit *Ed_IPAF;
  QLabel *Label5;
  QLineEdit *Ed_PoolRan;
  QLabel *Label6;
  QLineEdit *Ed_SubMask;
  QLabel *Label7;
  QLineEdit *Ed_Gateway;
  QLabel *Label8;
  QLineEdit *Ed_Wins;
  QLabel *Label9;
  QLineEdit *Ed_DNS;
  QLabel *Label10;
  QLineEdit *Ed_DomNa;
  QLabel *Label11;
  QLineEdit *Ed_Lease;
  QLabel *Label12;
  QComboBox *CB_Status;
  QPushButton *Bt_Apply;
  QPushButton *Bt_Cancel;
  QStatusBar *StatusBar1;
  QLabel *StatusPanel1;
  // Carry values; never shown.
  QLineEdit *Ed_ext;  // the device's address
  QLineEdit *IPTemp;
  QPushButton *Bt_Refresh;
  // Tab 2: static pool
  QWidget *TabSheet2;
  QLabel *Label13, *Label14;
  QComboBox *CB_Fuction2;
  QLabel *Label15;
  QTreeWidget *User_ListView;
  QPushButton *Bt_Add;
  QPushButton *Bt_Set;
  QPushButton *Bt_Del;
  QPushButton *StaticApply;
  QStatusBar *StatusBar2;
  QLabel *StatusPanel2;
  // Carry values; never shown.
  QTreeWidget *LV_StaticPoolSet;  // the whole table, free rows too
  QLineEdit *staticDeletePoolMAC;
  QPushButton *Bt_Rfrsh;
  // Tab 3: leases
  QWidget *TabSheet3;
  QLabel *Label16;
  QTreeWidget *LV_DynPool;
  QPushButton *Bt_RefreshDynamicPool;
  QStatusBar *StatusBar3;
  QLabel *StatusPanel3;
  QLabel *Label18;
  QTreeWidget *LV_StaticPool;
  QPushButton *Bt_RefreshStaticPool;
  QStatusBar *StatusBar4;
  QLabel *StatusPanel4;

  TFM_StaticIP *StaticIP = nullptr;  // the static pool dialog, kept while the page lives

  std::unique_ptr<VxSNMPRequest2Edits> DynamicPoolRequest;
  std::unique_ptr<VxSNMPRequest2Edits> DeleteRequest;
  std::unique_ptr<VxSNMPRequest2Edits> StaticTableRequest;
  std::unique_ptr<New_req2Edit> StaticListRequest;
  std::unique_ptr<VxSNMPRequest2Edits> DynamicLeaseRequest;
  std::unique_ptr<VxSNMPRequest2Edits> StaticLeaseRequest;
  std::unique_ptr<VxSNMPRequest2Edits> FunctionRequest;
  std::unique_ptr<VxSNMPRequest2Edits> DeviceAddressRequest;

  // From creation until the static table has been read, and while the static lists reload; both
  // end on a failed read as well.
  bool Loading = true;
  bool Busy = false;
  // The reads that writes depend on: nothing unread is written back.
  bool PoolRead = false;
  bool FunctionRead = false;
  bool StaticRead = false;

  // Whether `address` lies in the dynamic pool: from Ed_IPAF up to, not including, Ed_IPAF +
  // Ed_PoolRan.
  bool InDynamicPool(const QString &address) const;
  // The row of the full static table holding `ip`, or whose MAC matches `mac` as typed.
  QTreeWidgetItem *StaticRowWithIP(const QString &ip) const;
  QTreeWidgetItem *StaticRowWithMac(const QString &mac) const;
  // Column of a definition of the static table in LV_StaticPoolSet.
  int StaticColumn(const char *name) const;
  // The static pool dialog's write has been answered and its wait is over.
  void StaticEntryDone();
  // What the last write of the static table came to: empty when the device accepted it.
  QString StaticWriteError;

public slots:
  void CB_Fuction1Change();
  void CB_Fuction2Change();
  void Bt_ApplyClick();
  void Bt_CancelClick();
  void Bt_AddClick();
  void Bt_SetClick();
  void Bt_DelClick();
  void StaticApplyClick();
  void Bt_RfrshClick();
  void Bt_RefreshDynamicPoolClick();
  void Bt_RefreshStaticPoolClick();
  void User_ListViewSelectItem();
  void PageControl1Change();

protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  void BuildRequests();
  void StaticTableGetDone(const VxSNMPError &result);
  void ReloadStaticLists();
  void ApplyEnablingRule();
  void EnableTab2(bool enabled);
  void UpdateSelectionButtons();
  bool CheckPool();
  bool WriteFunction();
  void SelectStaticRow(QTreeWidgetItem *row);
  QTreeWidgetItem *SelectUserEntry();
  void ShowStaticDialog(const QString &title, bool adding);
  bool FormCloseQuery();
  void Warn(const QString &text, const QString &title, QLineEdit *edit, bool empty, bool focus);

  QString LastWriteError;  // what the last failed blocking write said
  // A delete the device refused: said again once the lists, read again, have said "Get OK!".
  QString DeleteError;
};

// The mask, gateway and name servers of a lease, checked alike for the dynamic pool and a static
// entry: the first field refused and its message, or no field when all pass.
struct TLeaseFieldRefusal {
  QLineEdit *Edit = nullptr;
  QString Text;
};
TLeaseFieldRefusal CheckLeaseAddresses(QLineEdit *mask, QLineEdit *gateway, QLineEdit *wins, QLineEdit *dns);
