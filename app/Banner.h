#pragma once
// The main window's banner: our own drawing of the dual-band outdoor access point, drawn by
// build/zav-banner into app/images/banner.png and built into the program as raw RGB32 rows
// (zav-rawbanner), and the places where the four lights sit on it.
#include <QPoint>
#include <QSize>

inline constexpr QSize kBannerSize(520, 160);
inline constexpr const char *kBannerResource = ":/images/banner.rgb32";
// Light centres, left to right as the device shows them.
inline constexpr QPoint kLight11g(67, 118), kLight11a(109, 118), kLightLan(151, 118), kLightPower(193, 118);
