#pragma once
// Tool \ SNTP: the access point's time server, time zone and daylight saving, and its local time.
// Whether a zone has daylight saving comes from a list file that the device sends through the
// page's own TFTP server each time the page opens.
#include <array>
#include <memory>

#include "shared/TransferPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class VxDeviceFileFetch;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_SNTP : public TFM_TransferPage {
  Q_OBJECT

public:
  static constexpr int kZones = 75;

  explicit TFM_SNTP(QWidget *parent = nullptr);
  ~TFM_SNTP() override;

  // Reads the time settings and has the device send its zone list.
  void FormCreate();

  QGroupBox *GroupBox1;
  QLabel *Label3;
  QLabel *LabRSNTPServ;
  QLabel *Label4;
  QLabel *LabRSNTPTimeZone;
  QLabel *Label5;
  QLineEdit *LabRLocalTime;
  QGroupBox *GroupBox2;
  QLabel *La_SetServe;
  QLineEdit *Ed_WSNTPServ;
  QLabel *Label1;
  QComboBox *CB_WSNTPTimeZone;
  QLabel *Label2;
  QCheckBox *CHB_DayLight;
  QPushButton *Bt_Apply;
  QPushButton *Bt_Cancel;
  QStatusBar *StatusBar1;
  // Carry values for the requests; never shown.
  QLineEdit *Ed_TFTPServ;
  QLineEdit *Ed_FileName;
  QComboBox *CB_Get;
  QListWidget *LB_File;

  std::unique_ptr<VxSNMPRequest2Edits> TimeRequest;
  std::unique_ptr<VxSNMPRequest2Edits> ListRequest;
  std::unique_ptr<VxDeviceFileFetch> ListFetch;
  // Per zone: whether daylight saving applies, as the device's list says.
  std::array<bool, kZones> DayLightZones{};

  // Both reads have succeeded: the settings shown are the device's, and the zone list is known.
  bool TimeRead() const { return TimeReadOk; }
  bool ListRead() const { return ListReadOk; }
  // A read or write is outstanding: the page stays open until it is answered.
  bool CanClose() const;

public slots:
  void Bt_ApplyClick();
  void Bt_CancelClick();
  void CB_WSNTPTimeZoneChange();

protected:
  void showEvent(QShowEvent *event) override;  // FormShow
  void closeEvent(QCloseEvent *event) override;
  void reject() override;
  void TransferStatus(const VxTFTPMsg &msg) override;

private:
  void StartListFetch();
  bool ListSettled() const;  // the zone list has come, or could not be fetched
  void TimeGetDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void TimeSetDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void ListFetched(bool ok, const QString &message);
  void ReadListFile();
  void ApplyZoneRule();
  void ShowReadState();
  void UpdateApply();

  bool TimeReadOk = false;
  bool ListReadOk = false;
  QString TimeError;
  QString ListError;
  bool Writing = false;
};
