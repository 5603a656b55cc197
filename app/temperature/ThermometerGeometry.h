// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a temperature lies on the thermometer's pictures and which temperature a point
// of the control stands for. Scales as in Temperature::Scale (0 Celsius, 1 Fahrenheit).
namespace ThermometerGeometry {

constexpr int Width = 45;
constexpr int Height = 413;
constexpr int TubeLeft = 19;
constexpr int TubeWidth = 6;
constexpr int TubeHeight = 367;
constexpr int BackgroundWidth = 44;
constexpr int BackgroundHeight = 412;
// The column ends here; below lies the bulb.
constexpr int ColumnBottom = 400;
// The level of the lowest reading (35 °C, 95 °F) and of the highest ones.
constexpr int BottomLevel = 323;
constexpr int CelsiusTopLevel = 32;
constexpr int FahrenheitTopLevel = 10;

// The row where the column of temperature t (in the scale) begins, kept within the
// column so that a damaged value never draws outside the tube.
int Level(float t, int scale);
// The temperature a press at row y sets, before rounding.
double ValueAt(int y, int scale);

} // namespace ThermometerGeometry
