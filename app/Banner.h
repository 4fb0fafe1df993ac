#pragma once
// The main window's banner: our own drawing of the dual-band outdoor access point, with the places
// where the four lights sit.
#include <QPixmap>
#include <QPoint>

struct VxBanner {
  QPixmap Picture;
  QPoint Light11g, Light11a, LightLan, LightPower;  // centres, left to right
};

VxBanner DrawBanner();
