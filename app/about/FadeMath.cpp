// SPDX-License-Identifier: GPL-3.0-or-later
#include "FadeMath.h"

#include <cmath>
#include <cstdlib>

namespace Fade {

namespace {

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4; other values round to the nearest.
int roundHalfEven(double v)
{
    const double down = std::floor(v);
    const double rest = v - down;
    if (rest > 0.5)
        return static_cast<int>(down) + 1;
    if (rest < 0.5)
        return static_cast<int>(down);
    return std::fmod(down, 2.0) == 0 ? static_cast<int>(down) : static_cast<int>(down) + 1;
}

} // namespace

// Each row adds 5 quarters inside the top band and takes 5 away past height - 80; row 0 gives 5/4
// = 1.25, rounded to 1, and row 1 gives 10/4 = 2.5, rounded to 2.
int RowWeight(int row, int height)
{
    // Quarters of a percent keep the running sum exact.
    int quarters = 0;
    for (int y = 0; y <= row; ++y) {
        if (y < BandRows)
            quarters += 5;
        else if (y > height - BandRows)
            quarters -= 5;
    }
    if (quarters < 0)
        quarters = 0;
    return roundHalfEven(quarters / 4.0);
}

int BlendChannel(int base, int text, int weight)
{
    return base * (100 - weight) / 100 + text * weight / 100;
}

int NextOffset(int offset, int lineHeight, int lineCount)
{
    const int next = offset + 1;
    // A zero line height counts as 1 and a negative one by its size, so the division never faults.
    const int line = next / (lineHeight == 0 ? 1 : std::abs(lineHeight));
    return line > lineCount ? 0 : next;
}

} // namespace Fade
