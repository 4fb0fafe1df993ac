#pragma once
// Advanced \ Wireless MAC ACL: the MAC addresses each radio accepts or rejects, one list per radio.
#include "advanced/AclPage.h"

class TFM_WMACACL : public TFM_AclPage {
  Q_OBJECT

public:
  explicit TFM_WMACACL(QWidget *parent = nullptr);

  QGroupBox *GB_Band;
  QLabel *La_Band;
  QComboBox *CB_Band;  // item 0 IEEE 802.11a, item 1 IEEE 802.11g

  QTreeWidget *&LV_UerMACAddress = EntryView;
  QTreeWidget *&LV_GetMAC = SlotView;
  QLineEdit *&Ed_MacAdd = AddEdit;
  QLineEdit *&Ed_MACAddr = SlotEdit;

public slots:
  void CB_BandChange();

protected:
  int Current() const override;
  void SetBusy(bool busy) override;
};
