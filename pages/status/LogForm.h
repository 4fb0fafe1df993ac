#pragma once
// Status \ Log: the device's log, fetched as a file through the page's own TFTP server and shown as
// a table of time, type and message that can be narrowed to one type and a text, saved to a file
// of the operator's choice, and cleared on the device.
#include <functional>
#include <memory>

#include "shared/TransferPage.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeWidget;
class VxDeviceFileFetch;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TLogForm : public TFM_TransferPage {
  Q_OBJECT

public:
  // One line of the log file, split as the device writes it: TIME<TAB>[TYPE]MESSAGE.
  struct Entry {
    QString Time, Type, Message;
  };
  static Entry SplitLine(const QString &line);

  explicit TLogForm(QWidget *parent = nullptr);
  ~TLogForm() override;

  // Builds the requests, starts the TFTP server and fetches the log.
  void FormCreate();

  QGroupBox *ViewGrpBox;
  QLabel *La_LogType;
  QComboBox *CB_LogType;  // "All types" and every type of the fetched log
  QLabel *La_LogFilter;
  QLineEdit *Ed_LogFilter;
  QTreeWidget *ViewListView;
  QPushButton *Bt_SaveLog;
  QPushButton *Clear_Btn;
  QPushButton *CloseBtn;
  // Carry values for the requests; never shown.
  QLineEdit *FileNameEdit;
  QComboBox *GetCoBox;
  QComboBox *Bt_Clear;
  QListWidget *LBLog;
  QPushButton *GetBtn;

  // Where the fetched log is kept (the user's data folder unless a test says otherwise); set
  // before FormCreate.
  QString LogDirectory;
  QString LogFilePath;  // LogDirectory/LogFile.RD, set by FormCreate
  // The save dialog: the chosen path, or empty when cancelled.
  std::function<QString()> OD_SaveLog;

  std::unique_ptr<VxSNMPRequest2Edits> LogRequest;
  std::unique_ptr<VxSNMPRequest2Edits> ClearRequest;
  VxDeviceFileFetch *Fetch;

public slots:
  void GetBtnClick();
  void Clear_BtnClick();
  void Bt_SaveLogClick();
  void CloseBtnClick();
  void ApplyFilter();

protected:
  void TransferStatus(const VxTFTPMsg &msg) override;

private:
  void LogRequestRead(const VxSNMPError &result);
  void FetchFinished(bool ok);
  void FetchFailed();
  bool LoadLogFile();
  void ShowEntries(const QStringList &lines);
  void ClearDone(const VxSNMPError &result);
  void UpdateButtons();

  bool Loaded = false;  // the view holds a fetched log
  bool Clearing = false;
};
