#pragma once
// The maker's enterprise number is the one constant both object roots derive from.

#define ZAV_ENTERPRISE_NUMBER 32473

#define ZAV_STR_(x) #x
#define ZAV_STR(x) ZAV_STR_(x)
#define ZAV_ENTERPRISE_ARC "1.3.6.1.4.1." ZAV_STR(ZAV_ENTERPRISE_NUMBER)

// R: the private MIB root holding every configuration and status object.
#define ZAV_ROOT_R ZAV_ENTERPRISE_ARC ".11.37.4"
// Q: the product arc; the country code lies under it.
#define ZAV_ROOT_Q ZAV_ENTERPRISE_ARC ".10.37.25"

inline constexpr int kZavEnterpriseNumber = ZAV_ENTERPRISE_NUMBER;
inline constexpr const char *kZavRootR = ZAV_ROOT_R;
inline constexpr const char *kZavRootQ = ZAV_ROOT_Q;
