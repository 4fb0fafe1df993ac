#pragma once
// The program's icon: the access point with its two antennas and four lights. Window icon of every
// window, and the picture of the About box.
#include <QIcon>

QIcon ProductIcon();
