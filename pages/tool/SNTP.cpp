/*
 * Shows the device's SNTP settings and lets them be written back, while the device sends its time
 * zone list through the page's TFTP server. FormCreate must run after construction: it starts the
 * settings read on TimeRequest, opens the TFTP server and writes ListRequest to make the device
 * send the list, which ListFetch collects and reports to ListFetched. Both completions end in the
 * same three steps (ApplyZoneRule, ShowReadState, UpdateApply), so the page's state is right
 * whichever answer arrives first. Apply writes the settings and leaves daylight saving out unless
 * the list was read. Closing is refused while either request is busy.
 */
#include "SNTP.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "PageTablesAdmin.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "VxTFTPAddress.h"
#include "VxTFTPServer.h"
#include "shared/DeviceFileFetch.h"
#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/PageTexts.h"

namespace {

// The name the device is told to send the list under, through Ed_FileName, and the file ListFetch
// waits for.
const QString kListFile = QStringLiteral("SNTPFile.RD");
// Written as sntpGetList so the device sends the file.
constexpr int kGet = 1;  // item of CB_Get

}  // namespace

TFM_SNTP::TFM_SNTP(QWidget *parent) : TFM_TransferPage(parent) {
  setObjectName(QStringLiteral("FM_SNTP"));
  setWindowTitle(QStringLiteral("Tool \\ SNTP"));

  Make(GroupBox1, this, "GroupBox1", "SNTP/NTP Information");
  VxGrid info(GroupBox1);
  info.Row({info.New(Label3, "Label3", "SNTP/NTP Server IP"), info.New(LabRSNTPServ, "LabRSNTPServ", "Server IP")});
  info.Row(
      {info.New(Label4, "Label4", "SNTP/NTP Time Zone "), info.New(LabRSNTPTimeZone, "LabRSNTPTimeZone", "Time Zone")});
  info.Row({info.New(Label5, "Label5", "Local Time"), info.New(LabRLocalTime, "LabRLocalTime", "Loca lTime")});
  LabRLocalTime->setReadOnly(true);
  LabRLocalTime->setFrame(false);

  Make(GroupBox2, this, "GroupBox2", "SNTP/NTP Setting");
  VxGrid setting(GroupBox2);
  setting.Row(
      {setting.New(La_SetServe, "La_SetServe", "SNTP/NTP Server IP"), setting.New(Ed_WSNTPServ, "Ed_WSNTPServ")});
  setting.Row(
      {setting.New(Label1, "Label1", "SNTP/NTP Server Time Zone"), setting.New(CB_WSNTPTimeZone, "CB_WSNTPTimeZone")});
  setting.Row(
      {setting.New(Label2, "Label2", "Daylight Saving Time"), setting.New(CHB_DayLight, "CHB_DayLight", " Enable")});

  Make(Bt_Apply, this, "Bt_Apply", "Apply");
  Make(Bt_Cancel, this, "Bt_Cancel", "Cancel");
  Hide({Make(Ed_TFTPServ, this, "Ed_TFTPServ"), Make(Ed_FileName, this, "Ed_FileName"), Make(CB_Get, this, "CB_Get"),
        Make(LB_File, this, "LB_File")});
  Ed_TfpSrv = Ed_TFTPServ;  // where the server address selection puts this machine's address
  StatusBar1 = NewPageStatusBar(this, "StatusBar1", &StatusPanel);
  StatusBar = StatusBar1;
  PageColumn(this, {GroupBox1, GroupBox2, ButtonRow({Bt_Apply, Bt_Cancel}), PB_Transfer, StatusBar1});

  // Created here rather than in FormCreate so that its Finished signal is connected before any
  // fetch can start.
  ListFetch = std::make_unique<VxDeviceFileFetch>(kListFile);
  connect(ListFetch.get(), &VxDeviceFileFetch::Finished, this, &TFM_SNTP::ListFetched);
  connect(Bt_Apply, &QPushButton::clicked, this, &TFM_SNTP::Bt_ApplyClick);
  connect(Bt_Cancel, &QPushButton::clicked, this, &TFM_SNTP::Bt_CancelClick);
  connect(CB_WSNTPTimeZone, &QComboBox::currentIndexChanged, this, &TFM_SNTP::CB_WSNTPTimeZoneChange);
}

TFM_SNTP::~TFM_SNTP() {
  // Requests first, so that no completion meets the page half destroyed; then the server that
  // feeds the fetch, then the fetch.
  TimeRequest.reset();
  ListRequest.reset();
  TftpServer.reset();
  ListFetch.reset();
}

void TFM_SNTP::FormCreate() {
  Bt_Apply->setEnabled(false);
  CHB_DayLight->setEnabled(false);  // until the zone list tells which zones have daylight saving
  SetStatus(QStringLiteral("Getting..."));
  try {
    // If any step here throws, no list fetch starts and the error stays on the status bar, because
    // ShowReadState checks TimeError first and nothing clears it.
    TimeRequest = VxSNMPRequest2Edits::Over(this, tblSntpTime);
    TimeRequest->Request->Timeout = 1000;
    TimeRequest->BindTable({{0, "sntpServerIP", nullptr, "Ed_WSNTPServ", "%s"},
                            {1, "sntpTZoneIdx", nullptr, "CB_WSNTPTimeZone", nullptr},
                            {2, "dayLightSaving", nullptr, "CHB_DayLight", nullptr},
                            {3, "timeOfDay", nullptr, "LabRLocalTime", "%s"}});
    TimeRequest->OnGetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { TimeGetDone(s, r); };
    TimeRequest->OnSetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { TimeSetDone(s, r); };
    TimeRequest->Get();

    ListRequest = VxSNMPRequest2Edits::Over(this, tblSntpList);
    ListRequest->Request->Timeout = 1000;
    ListRequest->BindTable({{0, "sntpTFTPServerIP", nullptr, "Ed_TFTPServ", "%s"},
                            {1, "sntpListFileName", nullptr, "Ed_FileName", "%s"},
                            {2, "sntpGetList", nullptr, "CB_Get", nullptr}});
    // The answer to this write goes to the fetch, which then finishes through its Finished signal
    // into ListFetched.
    ListRequest->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { ListFetch->SetDone(r); };
  } catch (const VxException &e) {
    ListRequest.reset();
    TimeError = e.Message;
    ShowReadState();
    return;
  }
  // Must come before StartListFetch, which gives up with a socket error when TftpServer was not
  // created.
  OpenTftpServer(5000);
  StartListFetch();
}

// ---- the zone list -------------------------------------------------------------------------------

void TFM_SNTP::StartListFetch() {
  if (!TftpServer) {
    ListError = TFTPStatusText(TFTP_SOCKET_OPEN);
    ShowReadState();
    return;
  }
  // Puts this machine's address into Ed_TfpSrv, which is Ed_TFTPServ, so the write below tells the
  // device where to send the file.
  if (!SelectServerAddress()) {
    VxMessageBox::Show(this, QStringLiteral("Get IP Error!"), QStringLiteral("Warning"), QMessageBox::Warning,
                       QMessageBox::Ok);
    ListError = QString::fromLatin1(kTFTPServerAddressError);
    ShowReadState();
    return;
  }
  if (!BeginFetch(*ListFetch)) {
    ListError = ListFetch->Error();
    ShowReadState();
    return;
  }
  // Set after the fetch has begun, so the single write carries the server address, the file name
  // and the get command together.
  Ed_FileName->setText(kListFile);
  CB_Get->setCurrentIndex(kGet);
  try {
    ListRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    // A write that fails at once is cancelled on the fetch and reported through ListFetched as a
    // failed fetch.
    ListFetch->Cancel();
    ListFetched(false, e.Message);
  }
}

// TFTP progress from the page's server is passed to the fetch that is waiting for the file.
void TFM_SNTP::TransferStatus(const VxTFTPMsg &msg) { ListFetch->TransferStatus(msg); }

void TFM_SNTP::ListFetched(bool ok, const QString &message) {
  if (ok) {
    // ReadListFile clears DayLightZones first, so a file that cannot be opened leaves every zone
    // without daylight saving while ListReadOk still becomes true.
    ReadListFile();
    ListReadOk = true;
  } else {
    ListError = message;
  }
  ApplyZoneRule();
  ShowReadState();
  UpdateApply();
}

// One line per zone in list order; a line whose first character is a digit other than 0 marks a
// zone with daylight saving.
void TFM_SNTP::ReadListFile() {
  DayLightZones.fill(false);
  LB_File->clear();
  QFile file(ListFetch->FilePath());
  if (!file.open(QIODevice::ReadOnly)) return;
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    // Text such as "1\n0\n" splits into "1", "0" and ""; only that final empty piece is dropped,
    // and an empty line in the middle still counts as a zone.
    if (i == lines.size() - 1 && line.isEmpty()) break;  // the end of the last line
    LB_File->addItem(QString::fromLatin1(line));
    // Lines past the 75th are listed but get no flag; "1..." through "9..." mark daylight saving,
    // while "0...", any other first character or an empty line do not.
    if (i < kZones) DayLightZones[size_t(i)] = !line.isEmpty() && line[0] >= '1' && line[0] <= '9';
  }
}

void TFM_SNTP::CB_WSNTPTimeZoneChange() { ApplyZoneRule(); }

void TFM_SNTP::ApplyZoneRule() {
  if (!ListReadOk) {
    CHB_DayLight->setEnabled(false);
    return;
  }
  const int zone = CB_WSNTPTimeZone->currentIndex();
  // The index is -1 when the combo box is empty; the checkbox is then left as it is.
  if (zone < 0 || zone >= kZones) return;
  if (DayLightZones[size_t(zone)]) {
    CHB_DayLight->setEnabled(true);
  } else {
    // Unchecked before disabling, so a tick the user can no longer change is never written.
    CHB_DayLight->setChecked(false);
    CHB_DayLight->setEnabled(false);
  }
}

// ---- reading the time settings -------------------------------------------------------------------

void TFM_SNTP::TimeGetDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  // The device's no-server value is shown as an empty field; Bt_ApplyClick turns an empty field
  // back into it before writing.
  if (Ed_WSNTPServ->text() == kNoAddress) Ed_WSNTPServ->clear();
  if (result.Code == 0) {
    // The read-only labels copy the bound controls only after a successful read, so a failed read
    // never shows half-filled values.
    LabRSNTPServ->setText(Ed_WSNTPServ->text());
    LabRSNTPTimeZone->setText(CB_WSNTPTimeZone->currentText());
    TimeReadOk = true;
  } else {
    TimeError = result.Message;
  }
  ApplyZoneRule();
  ShowReadState();
  UpdateApply();
}

// "Get OK." only once both the settings and the zone list have been read.
void TFM_SNTP::ShowReadState() {
  // Errors take priority over progress: a settings error hides a list error, and either hides
  // "Getting...".
  if (!TimeError.isEmpty())
    SetStatus(TimeError);
  else if (!ListError.isEmpty())
    SetStatus(QStringLiteral("The time zone list could not be fetched: ") + ListError);
  else if (TimeReadOk && ListReadOk)
    SetStatus(QStringLiteral("Get OK."));
  else
    SetStatus(QStringLiteral("Getting..."));
}

// Apply writes only settings that were read, once the zone list has come or could not be fetched:
// without it, daylight saving is left as the device has it.
void TFM_SNTP::UpdateApply() { Bt_Apply->setEnabled(TimeReadOk && ListSettled() && !Writing); }

bool TFM_SNTP::ListSettled() const { return ListReadOk || !ListError.isEmpty(); }

// ---- writing --------------------------------------------------------------------------------------

void TFM_SNTP::Bt_ApplyClick() {
  // Repeats UpdateApply's condition, so a click that reaches this slot while the button should be
  // disabled does nothing.
  if (!TimeReadOk || !ListSettled() || Writing) return;
  const QString server = Ed_WSNTPServ->text();
  // An empty field is allowed and means no server.
  if (!server.isEmpty() && !MainForm->IsValidIPAddress(server)) {
    VxMessageBox::Show(this, QStringLiteral("Please input valid IP address"), QStringLiteral("Waring"),
                       QMessageBox::Warning, QMessageBox::Ok);
    Ed_WSNTPServ->clear();
    Ed_WSNTPServ->setFocus();
    return;
  }
  if (server.isEmpty()) Ed_WSNTPServ->setText(kNoAddress);
  SetStatus(QStringLiteral("Set..."));
  Writing = true;
  UpdateApply();
  // Whether the zone chosen has daylight saving only the list tells: without it, that setting stays out.
  VxSNMPVarDef &dayLight = TimeRequest->Var("dayLightSaving");
  // Marking the variable invalid keeps it out of this write; it is restored below once
  // SetFromControls has returned, whether or not it threw, since the catch does not rethrow.
  dayLight.Access = ListReadOk ? readwrite : invalid;
  try {
    TimeRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    Writing = false;
    SetStatus(e.Message);
    UpdateApply();
  }
  dayLight.Access = readwrite;
}

void TFM_SNTP::TimeSetDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  // Writing is cleared on success and on failure alike, so Apply becomes available again either
  // way.
  SetStatus(result.Code == 0 ? QStringLiteral("Setting success!") : QStringLiteral("Setting error!"));
  Writing = false;
  UpdateApply();
}

// ---- opening and closing --------------------------------------------------------------------------

void TFM_SNTP::showEvent(QShowEvent *event) {
  TFM_TransferPage::showEvent(event);
  Bt_Cancel->setFocus();
}

void TFM_SNTP::Bt_CancelClick() { reject(); }

// A pending Apply counts too, since it runs on TimeRequest and keeps it busy.
bool TFM_SNTP::CanClose() const { return !(TimeRequest && TimeRequest->Busy) && !(ListRequest && ListRequest->Busy); }

void TFM_SNTP::closeEvent(QCloseEvent *event) {
  if (!CanClose()) {
    event->ignore();
    return;
  }
  TFM_TransferPage::closeEvent(event);
}

void TFM_SNTP::reject() {
  // Covers Cancel and Escape, which close through reject rather than closeEvent.
  if (!CanClose()) return;
  TFM_TransferPage::reject();
}
