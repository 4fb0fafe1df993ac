#pragma once
// The most rows the unit's tables can hold, where the device says. A walk that reads more of one
// ends with an error: the device's table is not ending. Other tables are read up to the library's
// generous default (VxSNMPRequest::kDefaultMaxWalkRows).
#include <cstdint>

// Multi-SSID table: SSIDs 1 to 8 on each of the 2 radios.
inline constexpr int32_t kMultiSsidRows = 8 * 2;
// WDS stations and links: each radio bridges to at most 8 partner access points.
inline constexpr int32_t kWdsPartnerRows = 8 * 2;
// Dynamic DHCP leases: the dynamic pool holds at most 255 addresses.
inline constexpr int32_t kDynamicLeaseRows = 255;
// Clients: IEEE 802.11 gives a BSS at most 2007 association IDs, and the unit runs 8 SSIDs on each
// of its 2 radios.
inline constexpr int32_t kClientRows = 2007 * 8 * 2;
