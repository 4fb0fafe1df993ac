/*
 * Configures the base ACL page for wireless client IP addresses: one list, with entries of up to
 * 15 characters in text form.
 */
#include "WIPACL.h"

#include "PageTablesFilters.h"

TFM_WIPACL::TFM_WIPACL(QWidget *parent)
    : TFM_AclPage(parent,
                  {"FM_WIPACL", "Advanced \\ Wireless IP ACL", "IP Address", "LV_GetIP", "LV_UerIPAddress", "Ed_IPAdd",
                   "Ed_IPAddr", "%s", 15, "0.0.0.0", true},
                  {{tblWIPAccessControl, SVT_SV, {"adWirelessIPAccessControl"}, tblWIPSlots}}) {}
