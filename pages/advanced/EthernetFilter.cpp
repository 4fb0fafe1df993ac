/*
 * Sets up the shared ACL page for Ethernet MAC addresses. It passes this page's object name,
 * title, column heading, control names and edit format, over the Ethernet access-control table and
 * its slot table.
 */
#include "EthernetFilter.h"

#include "PageTablesFilters.h"

TFM_EthernetFilter::TFM_EthernetFilter(QWidget *parent)
    : TFM_AclPage(parent,
                  {"FM_EthernetFilter", "Advanced \\ Ethernet MAC ACL", "MAC Address", "LV_GetMAC", "LV_UerMACAddress",
                   "Ed_MacAdd", "Ed_MACAddr", "%h", 12, "000000000000", false},
                  {{tblEthAccessControl, SVT_SV, {"adEthernetAccessControl"}, tblEthFilterSlots}}) {}
