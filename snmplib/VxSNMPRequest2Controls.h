#pragma once
// A request together with its completion events and status reporting: what every page's group of
// controls stands on. Blocking or asynchronous; the derived class moves values into controls.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "VxSNMPRequest.h"

class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QWidget;

class VxSNMPRequest2Controls {
public:
  using DoneEvent = std::function<void(VxSNMPRequest2Controls *Sender, const VxSNMPError &Result)>;

  explicit VxSNMPRequest2Controls(QWidget *form);
  virtual ~VxSNMPRequest2Controls();
  VxSNMPRequest2Controls(const VxSNMPRequest2Controls &) = delete;
  VxSNMPRequest2Controls &operator=(const VxSNMPRequest2Controls &) = delete;

  bool Get();
  bool SetFromControls(bool refreshAfterSet, bool readControls, const QString &included = QString(),
                       const QStringList *values = nullptr);

  // Ends a walk in progress: its outstanding step is dropped and no completion follows. False when
  // no walk runs (a get of single values or a write is left to end by itself).
  bool StopWalk();
  // Ends every walk of a window's requests, for a page that closes while its lists are read. True
  // when nothing of the window is outstanding any more.
  static bool StopWalks(const QWidget *form);

  void AttachStatusBar(QStatusBar *bar);
  void AttachStatusPanel(QLabel *panel);   // a status bar's panel is a label inside it
  void AttachStatusMemo(QPlainTextEdit *memo);

  // The status text for a message under the template of the last operation.
  QString StatusText(const QString &message) const;

  // The requests made for one window that are still alive, oldest first: what a page declares of
  // itself through its requests and their bindings, for whatever must reach all of them.
  static std::vector<VxSNMPRequest2Controls *> Of(const QWidget *form);

  std::unique_ptr<VxSNMPRequest> Request;
  DoneEvent OnGetDone;
  DoneEvent OnSetDone;
  bool Asynchronous = true;
  bool Busy = false;
  QWidget *Form;
  int32_t RowCount = 0;
  int LastOperation = 0;  // 0 get, 1 set
  bool RefreshAfterSet = true;

protected:
  virtual void DoBeforeGet() {}
  virtual void DoBeforeSet() {}
  virtual void DoValueReceived() = 0;
  virtual void DoReadControls() {}
  virtual void ReportGet(const QString &message);
  virtual void ReportSet(const QString &message);
  virtual void DoAfterGet() {}
  virtual void DoAfterSet() {}

  // First thing every destructor in the chain does: from here on no completion touches the object.
  void BeginDestroy();
  // Becomes expired when destruction begins; lets code that runs the event loop know it survived.
  std::weak_ptr<char> LifeToken() const { return Life; }

private:
  static void GetDone(void *owner, const VxSNMPError &result, VxSNMPVarList &);
  static void SetDone(void *owner, const VxSNMPError &result, VxSNMPVarList &);
  void Report(const QString &message);
  void Finish(int operation, const DoneEvent &event, const VxSNMPError &result);
  bool RunHandler(const std::weak_ptr<char> &life, int operation, const std::function<void()> &handler);
  void SuccessReport();

  std::shared_ptr<char> Life;
  uint64_t WalksStopped = 0;  // counts StopWalk: a row being shown learns that its walk has ended
  QPointer<QObject> Registry;  // the window's list this request is in; goes with the window
  QStatusBar *StatusBar = nullptr;
  QLabel *StatusPanel = nullptr;
  QPlainTextEdit *StatusMemo = nullptr;
};
