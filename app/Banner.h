#pragma once
// The main window's banner: our own drawing of the dual-band outdoor access point, drawn by
// build/zav-banner into app/images/banner.png and built into the program as raw RGB32 rows
// (zav-rawbanner), and the places where the four lights sit on it.
#include <QPoint>
#include <QRect>
#include <QSize>

inline constexpr QSize kBannerSize(520, 160);
inline constexpr const char *kBannerResource = ":/images/banner.rgb32";
// Light centres, left to right as the device shows them.
inline constexpr QPoint kLight11g(67, 113), kLight11a(109, 113), kLightLan(151, 113), kLightPower(193, 113);
// Where a light's caption is written, under the light, inside the dark bezel that holds both.
inline constexpr QRect LightCaptionRect(QPoint light) { return QRect(light.x() - 15, 123, 30, 12); }
