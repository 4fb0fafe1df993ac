#pragma once
// Advanced \ Wireless IP ACL: the IP addresses the access point accepts or rejects from its
// wireless clients.
#include "advanced/AclPage.h"

class TFM_WIPACL : public TFM_AclPage {
  Q_OBJECT

public:
  explicit TFM_WIPACL(QWidget *parent = nullptr);

  QTreeWidget *&LV_UerIPAddress = EntryView;
  QTreeWidget *&LV_GetIP = SlotView;
  QLineEdit *&Ed_IPAdd = AddEdit;
  QLineEdit *&Ed_IPAddr = SlotEdit;
};
