// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThermometerGeometry.h"

#include <QtGlobal>

#include <cmath>

namespace ThermometerGeometry {

int Level(float t, int scale)
{
    const long double offset =
        scale == 1 ? static_cast<long double>(t) - 95.0L : static_cast<long double>(t) - 35.0L;
    const long double pixelsPerTenth = scale == 1 ? 2.484126984126984127L : 4.1571428571428571427L;
    // A reading is a tenth held in binary, a hair below its decimal value (107.6 lies at
    // 312.99996 pixels): the hair is not a pixel, so the maximum meets its level line.
    const long double rise = std::trunc(offset * pixelsPerTenth * 10.0L + 1e-3L);
    if (!std::isfinite(static_cast<double>(rise)))
        return rise > 0 ? 0 : ColumnBottom;
    return int(qBound<long double>(0.0L, BottomLevel - rise, ColumnBottom));
}

double ValueAt(int y, int scale)
{
    if (scale == 1) {
        if (y <= FahrenheitTopLevel)
            return 107.6;
        if (y >= BottomLevel)
            return 95.0;
        return double(95.0L + (BottomLevel - y) / 24.84126984126984127L);
    }
    if (y <= CelsiusTopLevel)
        return 42.0;
    if (y >= BottomLevel)
        return 35.0;
    return double(35.0L + (BottomLevel - y) / 41.571428571428571428L);
}

} // namespace ThermometerGeometry
