/*
 * Configures the base ACL page with two MAC lists, one per radio, each with its own slot table. It
 * adds a band selector at the top of the page's column, and the selector decides which list
 * Current returns.
 */
#include "WMACACL.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "shared/PageLayout.h"
#include "PageTablesFilters.h"

TFM_WMACACL::TFM_WMACACL(QWidget *parent)
    : TFM_AclPage(parent,
                  {"FM_WMACACL", "Advanced \\ Wireless MAC ACL", "MAC Address", "LV_GetMAC", "LV_UerMACAddress",
                   "Ed_MacAdd", "Ed_MACAddr", "%h", 12, "000000000000", false},
                  {{tblWMacAccessControl, MVT_SV, {"adWirelessMacAccessControl", "1"}, tblWMacSlotsA},
                   {tblWMacAccessControl, MVT_SV, {"adWirelessMacAccessControl", "2"}, tblWMacSlotsG}}) {
  Make(GB_Band, this, "GB_Band", "");
  VxGrid band(GB_Band);
  band.Row({band.New(La_Band, "La_Band", "Wireless Band"), band.New(CB_Band, "CB_Band")});
  CB_Band->addItems({QStringLiteral("IEEE802.11a"), QStringLiteral("IEEE802.11g")});
  CB_Band->setCurrentIndex(0);
  Column->insertWidget(0, GB_Band);
  connect(CB_Band, &QComboBox::currentIndexChanged, this, &TFM_WMACACL::CB_BandChange);
}

void TFM_WMACACL::CB_BandChange() {
  AddEdit->clear();
  // Refresh runs only once the base page has built its lists.
  if (!Lists.empty()) Refresh(Current());
}

int TFM_WMACACL::Current() const { return CB_Band->currentIndex() == 1 ? 1 : 0; }

void TFM_WMACACL::SetBusy(bool busy) {
  TFM_AclPage::SetBusy(busy);
  // The band can't be changed while the base page is busy.
  CB_Band->setEnabled(!busy);
}
