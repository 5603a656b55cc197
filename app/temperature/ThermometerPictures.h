// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The thermometer's six pictures, drawn at the given device pixel ratio so that they
// stay sharp on a scaled desktop: the tubes (6 × 367) and the two backgrounds (44 × 412)
// with the glass, the bulb and a scale whose tick for each degree lies at its level line.
namespace ThermometerPictures {
QImage Tube(bool full, qreal dpr = 1.0);
QImage Background(int scale, qreal dpr = 1.0);
} // namespace ThermometerPictures
