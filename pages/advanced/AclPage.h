#pragma once
// What the access control list pages share. On the device each list is a fixed table of slots (an
// index and an address; a free slot holds the empty address) beside a mode that makes it off, an
// accept list or a reject list. The page reads the whole slot table into a list view that is never
// shown, shows the used slots numbered 1, 2, 3, adds an address by writing it into the last free
// slot and deletes one by writing the empty address into its slot. A page may hold one such list
// per radio and works on one at a time.
#include <QDialog>
#include <memory>
#include <vector>

#include "VxSNMPRequest2Edits.h"

class New_req2Edit;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class TFM_AclPage : public QDialog {
  Q_OBJECT

public:
  // What tells the lists apart: names, texts and the kind of address.
  struct Kind {
    const char *PageName, *Title, *Address;                 // Address: "MAC Address" or "IP Address"
    const char *SlotView, *EntryView, *AddEdit, *SlotEdit;  // object names of the controls
    const char *Format;
    int MaxLength;
    const char *FreeValue;  // the empty address of a free slot
    bool Ip;                // IP address checks, else MAC address checks
  };
  // One list on the device: its mode (one variable of a table) and its slot table.
  struct List {
    const VxSNMPVarDefStatic *AccessTable;
    uint8_t AccessListType;
    VxVar Access;
    const VxSNMPVarDefStatic *SlotTable;
  };
  struct Requests {
    std::unique_ptr<VxSNMPRequest2Edits> Access;
    std::unique_ptr<VxSNMPRequest2Edits> Slots;
    std::unique_ptr<New_req2Edit> Entries;
  };

  ~TFM_AclPage() override;

  // Builds the requests of every list and reads the current one.
  void FormCreate();

  QGroupBox *GB_List;
  QTreeWidget *EntryView;  // the used slots, numbered
  QPushButton *Bt_Del;
  QGroupBox *GB_Control;
  QLabel *La_FilterCtrl;
  QComboBox *CB_FilterCtrl;
  QLabel *La_Add;
  QLineEdit *AddEdit;  // the address to add
  QPushButton *Bt_Apply;
  QStatusBar *StatusBar1;
  QLabel *StatusPanel;  // panel 0 of StatusBar1
  // Carry the slot to write; never shown.
  QLabel *LA_Index;
  QLineEdit *SlotEdit;
  QTreeWidget *SlotView;  // every slot, free ones included

  std::vector<Requests> Lists;
  std::unique_ptr<VxSNMPRequest2Edits> AddField;  // gives AddEdit its input rule; never sent
  // False from the start of each slot walk or slot write until its answer; the page stays open.
  bool Ready = true;

public slots:
  void CB_FilterCtrlChange();
  void Bt_ApplyClick();
  void Bt_DelClick();

protected:
  TFM_AclPage(QWidget *parent, const Kind &kind, std::vector<List> lists);

  // The list the page works on.
  virtual int Current() const { return 0; }
  // Controls that wait while a slot walk or write runs.
  virtual void SetBusy(bool busy);
  // Reads the mode, the slots and the entries of list `index`.
  void Refresh(int index);
  void SetStatus(const QString &text);

  void closeEvent(QCloseEvent *event) override;
  void reject() override;

  QBoxLayout *Column;  // the page's parts, top to bottom

private:
  // The free slot an address goes into, after the checks of the address; null (the operator has
  // been told why) when it may not be added.
  QTreeWidgetItem *ChooseSlot(Requests &list, const QString &text);
  bool Refuse(const QString &text, const QString &title, bool focus);
  void SlotsRead(const VxSNMPError &result);
  void SlotWritten(const VxSNMPError &result);
  void WriteSlot(Requests &list, QTreeWidgetItem *slot, const QString &value);

  const Kind PageKind;
  const std::vector<List> ListDefs;
};
