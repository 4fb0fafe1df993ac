/*
 * Runs an access control list page over one or more device lists, each described by a List and
 * served by its own Requests (mode, full slot table, numbered entries). The subclass calls
 * FormCreate after construction; FormCreate builds the requests and calls Refresh, which reads the
 * mode and starts the slot and entry walks. Ready and SetBusy gate Apply and Delete from the start
 * of each slot walk or write until SlotsRead or SlotWritten runs. Adding writes the mode and then
 * an address into a free slot. Deleting writes the free value into the entry's slot. A successful
 * write starts a new walk before the buttons come back.
 */
#include "AclPage.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTreeWidget>

#include "shared/MainFormServices.h"
#include "shared/New_req2Edit.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/PageTexts.h"
#include "VxMessageBox.h"
#include "VxMessages.h"

namespace {

constexpr int kAddressColumn = 1;  // slot rows: the index (hidden), then the address

// Wraps an exception's text as a failed answer (Code -1), so that thrown calls end in the same
// handlers as device answers, which treat any nonzero Code as failure.
VxSNMPError failure(const QString &message) {
  VxSNMPError e;
  e.Code = -1;
  e.Message = message;
  return e;
}

}  // namespace

// Only lays out the controls; Lists stays empty until FormCreate, and every click handler returns
// early on an empty Lists.
TFM_AclPage::TFM_AclPage(QWidget *parent, const Kind &kind, std::vector<List> lists)
    : QDialog(parent), PageKind(kind), ListDefs(std::move(lists)) {
  setObjectName(QLatin1String(kind.PageName));
  setWindowTitle(QLatin1String(kind.Title));
  const QString address = QLatin1String(kind.Address);

  Make(GB_List, this, "GB_List", address);
  VxGrid list(GB_List);
  list.Row({list.New(EntryView, kind.EntryView)});
  list.Row({list.New(Bt_Del, "Bt_Del", "Delete")});
  list.Layout->setAlignment(Bt_Del, Qt::AlignRight);
  EntryView->setHeaderLabels({QStringLiteral("ID"), address});
  EntryView->setMinimumSize(300, 180);

  Make(GB_Control, this, "GB_Control", "");
  VxGrid control(GB_Control);
  control.Row(
      {control.New(La_FilterCtrl, "La_FilterCtrl", "Access Control"), control.New(CB_FilterCtrl, "CB_FilterCtrl")});
  control.Row({control.New(La_Add, "La_Add", address), control.New(AddEdit, kind.AddEdit)});

  Make(Bt_Apply, this, "Bt_Apply", "Apply");
  // LA_Index, SlotEdit and SlotView are hidden: they hold the slot a write goes to and the values
  // it sends.
  Hide({Make(LA_Index, this, "LA_Index"), Make(SlotEdit, this, kind.SlotEdit), Make(SlotView, this, kind.SlotView)});
  StatusBar1 = NewPageStatusBar(this, "StatusBar1", &StatusPanel);
  Column = PageColumn(this, {GB_List, GB_Control, ButtonRow({Bt_Apply}), StatusBar1});

  connect(CB_FilterCtrl, &QComboBox::currentIndexChanged, this, &TFM_AclPage::CB_FilterCtrlChange);
  connect(Bt_Apply, &QPushButton::clicked, this, &TFM_AclPage::Bt_ApplyClick);
  connect(Bt_Del, &QPushButton::clicked, this, &TFM_AclPage::Bt_DelClick);
}

TFM_AclPage::~TFM_AclPage() {
  // Requests first, so that no completion meets the controls half destroyed.
  Lists.clear();
  AddField.reset();
}

void TFM_AclPage::FormCreate() {
  try {
    // ListDefs must hold at least one list, because front() is read here; AddField only lends
    // AddEdit the address column's format and is never sent.
    AddField = VxSNMPRequest2Edits::Over(this, ListDefs.front().SlotTable);
    AddField->BindEdit(kAddressColumn, QLatin1String(PageKind.Format), AddEdit);
    AddEdit->setMaxLength(PageKind.MaxLength);
    for (const List &def : ListDefs) {
      Requests r;
      r.Access = VxSNMPRequest2Edits::Over(this, def.AccessTable, def.AccessListType);
      r.Access->Asynchronous = false;
      VxSNMPVarList &modes = r.Access->Request->Variables;
      // The mode variables are cleared first so that the Apply write of this list sends only its
      // own mode and leaves the other variables of the shared access table alone.
      for (int i = 0; i < modes.Count(); ++i) modes.Item(i).Access = invalid;  // only this list's mode
      r.Access->Var(def.Access).Access = readwrite;
      // Every list binds the same combo, so it shows the mode of whichever list was read last.
      r.Access->BindComboBox(def.Access, CB_FilterCtrl);

      r.Slots = VxSNMPRequest2Edits::Over(this, def.SlotTable, MVT_UMV, 1);
      r.Slots->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &e) { SlotsRead(e); };
      r.Slots->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &e) { SlotWritten(e); };
      // Binding SlotView to LA_Index (column 0) and SlotEdit (the address column) is what lets
      // WriteSlot pick a slot by making it the current row.
      r.Slots->BindListView(SlotView, true);
      r.Slots->BindLabel(0, LA_Index);
      r.Slots->BindEdit(kAddressColumn, QLatin1String(PageKind.Format), SlotEdit);

      // Entries walk the same slot table into the visible EntryView; the FilterText set in Refresh
      // keeps the free slots out of it.
      r.Entries = std::make_unique<New_req2Edit>(this);
      r.Entries->Request->Variables = VxSNMPVarList(def.SlotTable, MVT_UMV, 1);
      r.Entries->BindListView(EntryView, true);
      Lists.push_back(std::move(r));
    }
  } catch (const VxException &e) {
    // With Lists cleared the buttons stay disabled and every handler that checks Lists.empty()
    // does nothing; no read is started.
    Lists.clear();
    SetBusy(true);
    SetStatus(e.Message);
    return;
  }
  Refresh(Current());
}

// The access read is synchronous; the slot walk is not, and SlotsRead restores Ready when it
// answers.
void TFM_AclPage::Refresh(int index) {
  Requests &r = Lists[size_t(index)];
  Ready = false;
  SetBusy(true);
  SetStatus(QStringLiteral("Refresh..."));
  try {
    r.Access->Get();
    r.Slots->Get();
    // Numbering of the visible entries starts again from 1 on each walk.
    r.Entries->RowNumber = 1;
    r.Entries->FilterText = QLatin1String(PageKind.FreeValue);
    r.Entries->Get();
  } catch (const VxException &e) {
    // A throw means no answer will come, so the buttons are given back here rather than in
    // SlotsRead.
    Ready = true;
    SetBusy(false);
    SetStatus(e.Message);
  }
  // Runs after the mode read, so AddEdit follows the mode that was just read.
  CB_FilterCtrlChange();
}

// At combo item 0 the address field is disabled, and Bt_ApplyClick writes only the mode.
void TFM_AclPage::CB_FilterCtrlChange() { AddEdit->setEnabled(CB_FilterCtrl->currentIndex() != 0); }

void TFM_AclPage::SetBusy(bool busy) {
  Bt_Apply->setEnabled(!busy);
  Bt_Del->setEnabled(!busy);
}

// Ready is restored whatever the outcome, so a failed walk still leaves the page usable and
// closable.
void TFM_AclPage::SlotsRead(const VxSNMPError &result) {
  Ready = true;
  SetBusy(false);
  SetStatus(result.Code != 0 ? result.Message : QStringLiteral("Get OK!"));
}

// A failed write gives the buttons back at once; a successful one keeps Ready false until the new
// walk ends, so the next add or delete works on the slots as the device now holds them.
void TFM_AclPage::SlotWritten(const VxSNMPError &result) {
  if (result.Code != 0) {
    SetStatus(result.Message);
    Ready = true;
    SetBusy(false);
    return;
  }
  // The buttons come back with the next slot walk.
  Requests &r = Lists[size_t(Current())];
  SetStatus(QStringLiteral("Refresh..."));
  try {
    r.Slots->Get();
    r.Entries->RowNumber = 1;
    r.Entries->FilterText = QLatin1String(PageKind.FreeValue);
    r.Entries->Get();
  } catch (const VxException &e) {
    // A throw here ends as a failed read, which restores Ready.
    SlotsRead(failure(e.Message));
  }
}

// ---- adding ---------------------------------------------------------------------------------------

void TFM_AclPage::Bt_ApplyClick() {
  if (!Ready || Lists.empty() || CB_FilterCtrl->currentIndex() < 0) return;  // no mode was read
  Requests &r = Lists[size_t(Current())];
  const QString text = AddEdit->text();
  // With an empty address, or combo item 0, Apply writes only the mode.
  const bool adding = CB_FilterCtrl->currentIndex() != 0 && !text.isEmpty();
  // The address is checked before anything is written, the mode included.
  QTreeWidgetItem *slot = adding ? ChooseSlot(r, text) : nullptr;
  if (adding && !slot) return;
  bool ok = false;
  try {
    // The mode is written first; the slot write follows only when the mode write succeeded.
    ok = r.Access->SetFromControls(true, true);
  } catch (const VxException &e) {
    SetStatus(e.Message);
    return;
  }
  SetStatus(ok ? QStringLiteral("Set OK!") : QStringLiteral("Set error!"));
  if (ok && slot) WriteSlot(r, slot, text);
}

QTreeWidgetItem *TFM_AclPage::ChooseSlot(Requests &list, const QString &text) {
  bool valid = true;
  // Dotted decimal only: the write reads each part as a decimal number, so "0x1F" would go out as 0.
  static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
  if (PageKind.Ip && (!MainForm->IsValidIPAddress(text) || !dotted.match(text).hasMatch()))
    valid = Refuse(QStringLiteral("Please input valid IP Address."), kWarning, true);
  else if (!PageKind.Ip && text.length() != 12)
    valid = Refuse(QStringLiteral("The length is 12 in MAC Address."), QStringLiteral("Error"), true);
  else if (!PageKind.Ip && text == QLatin1String(PageKind.FreeValue))
    valid = Refuse(QStringLiteral("Please input a valid MAC Address."), kWarning, true);
  if (!valid) return nullptr;
  // Compared as the device will hold it: 00aabbccddee is 00AABBCCDDEE, 10.0.0.010 is 10.0.0.10.
  const QString value = VxSNMPRequest2Edits::NormaliseValue(list.Slots->Request->Variables.Item(kAddressColumn), text);
  QTreeWidgetItem *free = nullptr;
  for (int i = 0; i < SlotView->topLevelItemCount(); ++i) {
    QTreeWidgetItem *row = SlotView->topLevelItem(i);
    const QString held = row->text(kAddressColumn);
    // MAC addresses match whatever their case; IP addresses must match exactly once normalised.
    // Any slot that already holds the address refuses the add.
    if (held.compare(value, PageKind.Ip ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
      Refuse(PageKind.Ip ? QStringLiteral("Reject: The IP already exists ")
                         : QStringLiteral("Reject: The MAC already exists "),
             kWarning, false);
      return nullptr;
    }
    // The loop goes on past a free row, so the last free slot in table order is the one chosen.
    if (held == QLatin1String(PageKind.FreeValue)) free = row;
  }
  // Never into a slot that holds an entry: a full list refuses the new one.
  if (!free && SlotView->topLevelItemCount() == 0)
    Refuse(QStringLiteral("Reject: The list could not be read from the device."), kWarning, false);
  else if (!free)
    Refuse(QStringLiteral("Reject: The list is full. Delete an entry before adding another."), kWarning, false);
  return free;
}

// A kWarning title gives a warning icon; any other title, such as "Error", gives a critical one.
// It always returns false so callers can assign the result to their validity flag.
bool TFM_AclPage::Refuse(const QString &text, const QString &title, bool focus) {
  VxMessageBox::Show(this, text, title, title == kWarning ? QMessageBox::Warning : QMessageBox::Critical,
                     QMessageBox::Ok);
  if (focus) AddEdit->setFocus();
  return false;
}

// ---- deleting -------------------------------------------------------------------------------------

void TFM_AclPage::Bt_DelClick() {
  if (!Ready || Lists.empty()) return;
  QTreeWidgetItem *entry = EntryView->currentItem();
  // A current row that is no longer selected does not count as the one to delete.
  if (!entry || !entry->isSelected()) return;
  QTreeWidgetItem *slot = nullptr;
  // Slots are matched on the address column; if several hold the address, the last one is taken.
  for (int i = 0; i < SlotView->topLevelItemCount(); ++i)
    if (SlotView->topLevelItem(i)->text(kAddressColumn) == entry->text(kAddressColumn))
      slot = SlotView->topLevelItem(i);
  // No slot holds it (any more): nothing is written rather than some other slot.
  if (!slot) return;
  WriteSlot(Lists[size_t(Current())], slot, QLatin1String(PageKind.FreeValue));
}

// Selecting the slot first fills LA_Index and SlotEdit through the bindings; SlotEdit is
// overwritten afterwards, because setting it first would be undone by the selection.
void TFM_AclPage::WriteSlot(Requests &list, QTreeWidgetItem *slot, const QString &value) {
  SlotView->clearSelection();
  SlotView->setCurrentItem(slot);  // its index and address become the values to write
  SlotEdit->setText(value);
  Ready = false;
  SetBusy(true);
  try {
    // The answer arrives through OnSetDone in SlotWritten, which restores Ready or starts the new
    // walk.
    list.Slots->SetFromControls(false, true);
  } catch (const VxException &e) {
    SlotWritten(failure(e.Message));
  }
}

// ---- closing --------------------------------------------------------------------------------------

// A write keeps the window until it has answered; reads of the lists are ended for the close.
void TFM_AclPage::closeEvent(QCloseEvent *event) {
  // StopWalks reports whether the page's walks could be ended; only then is the page treated as
  // ready to close.
  if (!Ready && VxSNMPRequest2Controls::StopWalks(this)) Ready = true;
  if (Ready)
    event->accept();
  else
    event->ignore();
}

// Escape follows the same rule as closing the window; while a write is outstanding the request is
// silently ignored.
void TFM_AclPage::reject() {
  if (!Ready && VxSNMPRequest2Controls::StopWalks(this)) Ready = true;
  if (Ready) QDialog::reject();
}

void TFM_AclPage::SetStatus(const QString &text) { StatusPanel->setText(text); }
