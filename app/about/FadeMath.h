// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the text fader: how far each row shows the text, how a channel is
// blended, and when the scrolling text starts again.
namespace Fade {

// Rows of the band at the top that fades the text in and at the bottom that fades it out.
constexpr int BandRows = 80;

// The weight in percent (0..100, whole) with which row `row` of a control `height` rows
// high shows the text: it grows by 1.25 a row over the first 80 rows, stays at 100, and
// falls by 1.25 a row after row height - 80; halves go to the even neighbour.
int RowWeight(int row, int height);

// One colour channel: base * (100 - weight) div 100 + text * weight div 100.
int BlendChannel(int base, int text, int weight);

// The scroll offset after one step: one pixel further, or 0 once the line under the
// offset (offset div line height) lies past the last line.
int NextOffset(int offset, int lineHeight, int lineCount);

} // namespace Fade
