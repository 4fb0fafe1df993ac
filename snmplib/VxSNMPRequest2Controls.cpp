#include "VxSNMPRequest2Controls.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTime>
#include <QWidget>

#include "VxMessageBox.h"
#include "VxMessages.h"

namespace {

// The live requests of one window, kept as a child of it so that it ends with the window.
class FormRequests : public QObject {
public:
  explicit FormRequests(QWidget *form) : QObject(form) { setObjectName(QStringLiteral("VxFormRequests")); }
  std::vector<VxSNMPRequest2Controls *> List;
};

FormRequests *requestsOf(const QWidget *form) {
  // Only this file makes children of that name.
  return form ? static_cast<FormRequests *>(
                    form->findChild<QObject *>(QStringLiteral("VxFormRequests"), Qt::FindDirectChildrenOnly))
              : nullptr;
}

}  // namespace

VxSNMPRequest2Controls::VxSNMPRequest2Controls(QWidget *form)
    : Request(std::make_unique<VxSNMPRequest>()), Form(form), Life(std::make_shared<char>(0)) {
  if (!form) return;
  FormRequests *list = requestsOf(form);
  if (!list) list = new FormRequests(form);
  list->List.push_back(this);
  Registry = list;
}

std::vector<VxSNMPRequest2Controls *> VxSNMPRequest2Controls::Of(const QWidget *form) {
  const FormRequests *list = requestsOf(form);
  return list ? list->List : std::vector<VxSNMPRequest2Controls *>{};
}

VxSNMPRequest2Controls::~VxSNMPRequest2Controls() {
  if (auto *list = static_cast<FormRequests *>(Registry.data())) std::erase(list->List, this);
  StopWalk();  // a walk is not waited for: its next row would only be dropped
  BeginDestroy();
  // The request waits here for its outstanding exchanges; their completions find Life gone.
  Request.reset();
}

void VxSNMPRequest2Controls::BeginDestroy() {
  Life.reset();
  if (Request) Request->Alive = false;
}

bool VxSNMPRequest2Controls::StopWalk() {
  if (!Asynchronous || !Request->Variables.IsTable()) return false;
  // A get under way, or an exchange out while nothing is under way: a reload that a page's AfterSet
  // hook started, which the set's own end has marked idle. A set under way is left to end.
  const bool walking = Busy ? LastOperation == 0 : Request->Outstanding > 0;
  if (!walking) return false;
  Request->Cancel();
  Busy = false;
  ++WalksStopped;
  return true;
}

bool VxSNMPRequest2Controls::StopWalks(const QWidget *form) {
  bool idle = true;
  for (VxSNMPRequest2Controls *request : Of(form)) {
    request->StopWalk();
    if (request->Busy || request->Request->Outstanding > 0) idle = false;
  }
  return idle;
}

void VxSNMPRequest2Controls::AttachStatusBar(QStatusBar *bar) {
  StatusBar = bar;
  StatusPanel = nullptr;
  StatusMemo = nullptr;
}

void VxSNMPRequest2Controls::AttachStatusPanel(QLabel *panel) {
  StatusBar = nullptr;
  StatusPanel = panel;
  StatusMemo = nullptr;
}

void VxSNMPRequest2Controls::AttachStatusMemo(QPlainTextEdit *memo) {
  StatusBar = nullptr;
  StatusPanel = nullptr;
  StatusMemo = memo;
}

QString VxSNMPRequest2Controls::StatusText(const QString &message) const {
  QString text = StatusTemplate(LastOperation == 1 ? 1 : 0);
  const QString &description = Request->Variables.Description;
  const int error = int(text.indexOf(QLatin1String("[ERROR]")));
  const int varlist = int(text.indexOf(QLatin1String("[VARLIST]")));
  if (description.isEmpty() && error >= 0 && varlist > error) {
    const int from = error + 7;
    text.remove(from, varlist + 9 - from);
  } else {
    text.replace(QLatin1String("[VARLIST]"), description);
  }
  text.replace(QLatin1String("[ERROR]"), message);
  text.replace(QLatin1String("[TIME]"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
  return text;
}

void VxSNMPRequest2Controls::Report(const QString &message) {
  const QString text = StatusText(message);
  if (StatusMemo) {
    StatusMemo->appendPlainText(text);
  } else if (StatusBar) {
    StatusBar->showMessage(text);
  } else if (StatusPanel) {
    StatusPanel->setText(text);
  } else {
    VxMessageBox::Show(Form, message, QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                       QMessageBox::Warning, QMessageBox::Ok);
  }
}

void VxSNMPRequest2Controls::ReportGet(const QString &message) {
  LastOperation = 0;
  Report(message);
}

void VxSNMPRequest2Controls::ReportSet(const QString &message) {
  LastOperation = 1;
  Report(message);
}

// A blocking exchange that succeeded is announced to an installed error handler as code 0.
void VxSNMPRequest2Controls::SuccessReport() {
  if (!Request->ErrorHandler) return;
  VxSNMPError ok;
  ok.Message = LibraryText(0);
  ok.Finished = true;
  ok.Number = -1;  // all bits set
  Request->ErrorHandler(ok);
}

bool VxSNMPRequest2Controls::Get() {
  LastOperation = 0;
  DoBeforeGet();
  RowCount = 0;
  if (Asynchronous) {
    Busy = true;
    if (!Request->Alive) {
      Busy = false;
      return true;
    }
    try {
      Request->StartGet(&VxSNMPRequest2Controls::GetDone, this, true);
    } catch (...) {
      Busy = false;  // nothing went out: the page must not stay busy
      throw;
    }
    return true;
  }
  Busy = true;
  bool ok = true;
  try {
    if (!Request->Variables.IsTable()) {
      Request->GetStep(true, ok);
      DoValueReceived();
      ++RowCount;
    } else {
      bool first = true;
      while (Request->GetStep(first, ok)) {
        first = false;
        DoValueReceived();
        ++RowCount;
      }
    }
    DoAfterGet();
  } catch (...) {
    Busy = false;
    throw;
  }
  Busy = false;
  if (ok) SuccessReport();
  return ok;
}

bool VxSNMPRequest2Controls::SetFromControls(bool refreshAfterSet, bool readControls, const QString &included,
                                             const QStringList *values) {
  LastOperation = 1;
  RefreshAfterSet = refreshAfterSet;
  DoBeforeSet();
  if (readControls) DoReadControls();
  if (Asynchronous) {
    Busy = true;
    if (!Request->Alive) {
      Busy = false;
      return true;
    }
    try {
      Request->StartSet(&VxSNMPRequest2Controls::SetDone, this, false, included, values);
    } catch (...) {
      Busy = false;
      throw;
    }
    return true;
  }
  Busy = true;
  bool ok = true;
  try {
    Request->SetValues(ok, false, included, values);
    DoAfterSet();
  } catch (...) {
    Busy = false;
    throw;
  }
  Busy = false;
  if (ok) SuccessReport();
  if (Request->Variables.IsTable() && RefreshAfterSet) Get();
  return ok;
}

// The end of an asynchronous exchange for the page: no longer busy, then its event.
void VxSNMPRequest2Controls::Finish(int operation, const DoneEvent &event, const VxSNMPError &result) {
  Busy = false;
  LastOperation = operation;
  if (event) event(this, result);
}

// Completions run from the event pump: what the page's handlers raise there (a further exchange
// that cannot start, a value that does not fit its control) is reported like an error of the
// answer, never unwound into the pump. False when it raised or the object went away meanwhile.
bool VxSNMPRequest2Controls::RunHandler(const std::weak_ptr<char> &life, int operation,
                                        const std::function<void()> &handler) {
  try {
    handler();
  } catch (const VxException &e) {
    if (life.expired()) return false;
    Busy = false;
    LastOperation = operation;
    Report(e.Message);
    return false;
  }
  return !life.expired();
}

void VxSNMPRequest2Controls::GetDone(void *owner, const VxSNMPError &result, VxSNMPVarList &) {
  auto *self = static_cast<VxSNMPRequest2Controls *>(owner);
  if (!self->Life) return;
  const std::weak_ptr<char> life = self->Life;
  if (result.Code != 0) {
    self->RunHandler(life, 0, [&] { self->Finish(0, self->OnGetDone, result); });
    return;
  }
  bool more = false, stopped = false;
  const uint64_t stops = self->WalksStopped;
  const bool handled = self->RunHandler(life, 0, [&] {
    const bool walk = self->Request->Variables.IsTable();
    if (!walk || !result.Finished) {
      self->DoValueReceived();
      if (life.expired()) return;  // the page went away while the list view was being filled
      if (self->WalksStopped != stops) {
        stopped = true;  // the walk was ended meanwhile (the page is closing): nothing follows
        return;
      }
      ++self->RowCount;
      if (walk && self->Request->Alive) {
        self->Request->StartGet(&VxSNMPRequest2Controls::GetDone, self, false);
        more = true;
        return;
      }
    }
    self->DoAfterGet();
  });
  if (!handled || more || stopped) return;
  self->Busy = false;
  if (self->OnGetDone) self->RunHandler(life, 0, [&] { self->OnGetDone(self, result); });
}

void VxSNMPRequest2Controls::SetDone(void *owner, const VxSNMPError &result, VxSNMPVarList &) {
  auto *self = static_cast<VxSNMPRequest2Controls *>(owner);
  if (!self->Life) return;
  const std::weak_ptr<char> life = self->Life;
  if (result.Code != 0) {
    self->RunHandler(life, 1, [&] { self->Finish(1, self->OnSetDone, result); });
    return;
  }
  if (!self->RunHandler(life, 1, [&] { self->DoAfterSet(); })) return;
  if (!self->RunHandler(life, 1, [&] { self->Finish(1, self->OnSetDone, result); })) return;
  if (!self->Request->Variables.IsTable() || !self->RefreshAfterSet) return;
  self->RunHandler(life, 0, [&] { self->Get(); });
}
