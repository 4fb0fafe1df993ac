// Catalogue sections: LAN.
#include "ZavCatalogue.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x
#define Q_(x) ZAV_ROOT_Q "." x

// Six scalars at consecutive sub-ids 2.2.1 to 2.2.6; only bGetIPFrom takes its values from an
// option list, and the rest are IP addresses. The closing all-null row, with form Scalar, ends the
// array.
const ZavMibObject kMibLAN[] = {
    {{R_("2.2.1"), "bGetIPFrom", integer, readwrite, &olStaticManualDynamicDHCP}, ZavForm::Scalar},
    {{R_("2.2.2"), "bIPAddress", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("2.2.3"), "bSubnetMask", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("2.2.4"), "bDefaultGateway", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("2.2.5"), "bDNSServer1", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("2.2.6"), "bDNSServer2", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};
