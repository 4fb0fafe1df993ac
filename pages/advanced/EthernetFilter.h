#pragma once
// Advanced \ Ethernet MAC ACL: the MAC addresses the access point accepts or rejects on its
// Ethernet side.
#include "advanced/AclPage.h"

class TFM_EthernetFilter : public TFM_AclPage {
  Q_OBJECT

public:
  explicit TFM_EthernetFilter(QWidget *parent = nullptr);

  QTreeWidget *&LV_UerMACAddress = EntryView;
  QTreeWidget *&LV_GetMAC = SlotView;
  QLineEdit *&Ed_MacAdd = AddEdit;
  QLineEdit *&Ed_MACAddr = SlotEdit;
};
