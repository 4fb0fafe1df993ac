#pragma once
// System \ System Setting: restart the access point or restore its factory settings.
#include <QDialog>
#include <QPointer>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class TFM_Waiting;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_Sytem : public QDialog {
  Q_OBJECT

public:
  explicit TFM_Sytem(QWidget *parent = nullptr);
  ~TFM_Sytem() override;

  // Builds the request over Restart and FactoryDefault and starts its read.
  void FormCreate();

  QLabel *Label1;
  QPushButton *Button1;
  QLabel *Label2;
  QPushButton *Button2;
  QComboBox *CB_Restart;
  QComboBox *CB_Restore;
  QStatusBar *StatusBar;

  std::unique_ptr<VxSNMPRequest2Edits> SystemRequest;
  // Seconds the wait window counts down after a restart or reset command.
  int RebootCountdown = 59;
  // The wait window of the running command, while it is shown.
  QPointer<TFM_Waiting> Waiting;

public slots:
  void Button1Click();
  void Button2Click();

private:
  enum class Step { Idle, Restart, Reset, RestartAfterReset };

  bool Confirmed();
  void ShowWait(const QString &title, const QString &line3);
  void SystemRequestSetDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void WriteOnly(int index);
  bool Send(Step step);

  Step Running = Step::Idle;
};
