#pragma once
// The main window's banner: our own drawing of the dual-band outdoor access point (a PNG resource,
// drawn by build/zav-banner), with the places where the four lights sit.
#include <QPixmap>
#include <QPoint>
#include <QSize>

inline constexpr QSize kBannerSize(520, 160);
// Light centres, left to right as the device shows them: 11g, 11a, LAN, power.
inline constexpr QPoint kBannerLights[4] = {{67, 118}, {109, 118}, {151, 118}, {193, 118}};

struct VxBanner {
  QPixmap Picture;
  QPoint Light11g, Light11a, LightLan, LightPower;  // centres, left to right
};

VxBanner LoadBanner();
