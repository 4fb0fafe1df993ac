#pragma once
// What the pages that move files through their own TFTP server share: the server and where it
// listens, the status panel, the wait window, choosing the address the device is told, serving
// only the transfer that is due, failure reporting and stopping the server when the page closes.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <memory>

#include "VxIpAddress.h"
#include "shared/TransferProgress.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;
class TFM_Waiting;
class VxDeviceFileFetch;
class VxTFTPServer;
struct VxTFTPMsg;

class TFM_TransferPage : public QDialog {
  Q_OBJECT

public:
  ~TFM_TransferPage() override;

  QStatusBar *StatusBar = nullptr;
  QLabel *StatusPanel = nullptr;   // panel 0 of StatusBar
  QLineEdit *Ed_TfpSrv = nullptr;  // the server address told to the device; never shown
  // How the file served or received is getting on; the page places it above its status bar.
  QProgressBar *PB_Transfer = nullptr;
  TransferProgress Progress;

  std::unique_ptr<VxTFTPServer> TftpServer;
  // Where the server listens; set before FormCreate.
  quint16 TftpPort = 69;
  VxIpAddress TftpListenAddress = VxIpAddress::AnyIPv4();
  // Wait window countdowns: during a transfer, and for the restart that ends an update.
  int TransferCountdown = 500;
  int RestartCountdown = 60;
  // The wait window of the running operation, while it is shown.
  QPointer<TFM_Waiting> Waiting;

protected:
  explicit TFM_TransferPage(QWidget *parent);

  // Creates the server (time-out in 10 ms units) and opens it, serving nothing yet. On failure
  // the page says so and stays open without the server.
  void OpenTftpServer(int32_t timeout);
  // Puts the address of this machine that the device can reach into Ed_TfpSrv.
  bool SelectServerAddress();
  bool SplitPath(const QString &path, QString &directory, QString &name);
  // Serves `directory`, accepting only `name` in the direction `operation`.
  bool ServeOnly(const QString &directory, const QString &name, int operation);
  void ExpectNothing();
  // Starts `fetch` of a file the device is about to be told to store into the server, and shows
  // its progress. False, with the fetch's Error(), when the device must not be asked.
  bool BeginFetch(VxDeviceFileFetch &fetch);
  // The wait window of an operation shows the progress of its transfer, when it has one.
  void ShowTransferIn(TFM_Waiting *wait);
  void Fail(const QString &status, const QString &message);
  void Warn(const QString &text);
  void SetStatus(const QString &text);

  // Every status of every transfer of the page's server.
  virtual void TransferStatus(const VxTFTPMsg &msg);

  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  bool FormCloseQuery();
  void ShowProgress(const VxTFTPMsg &msg);
  void ShowDue(const QString &name, int operation);

  QElapsedTimer LastShown;
};
