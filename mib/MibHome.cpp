// Catalogue sections: Product objects, Home information.
#include "ZavCatalogue.h"
#include "ZavOptionLists.h"

// Each macro pastes a dot and a relative path onto one of the two roots by literal concatenation,
// giving the complete OID string at compile time.
#define R_(x) ZAV_ROOT_R "." x
#define Q_(x) ZAV_ROOT_Q "." x

// The only object in this file under ZAV_ROOT_Q; the all-null row is the array's sole end marker.
const ZavMibObject kMibProductObjects[] = {
    {{Q_("6.1.1.1.6"), "countryCode", displaystr, readonly, nullptr}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

const ZavMibObject kMibHomeInformation[] = {
    {{R_("1.1"), "hModelName", displaystr, readonly, nullptr}, ZavForm::Scalar},
    {{R_("1.2"), "hSystemTime", displaystr, readonly, nullptr}, ZavForm::Scalar},
    {{R_("1.3"), "hSysUpTime", displaystr, readonly, nullptr}, ZavForm::Scalar},
    {{R_("1.4"), "hFirmVersion", displaystr, readonly, nullptr}, ZavForm::Scalar},
    {{R_("1.5"), "hIPAddress", ipaddress, readonly, nullptr}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};
