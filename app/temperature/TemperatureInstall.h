// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindowHost;

namespace Temperatures {
// Creates the add-temperature dialog and the temperature view, connects the temperature
// view and add-temperature commands, adds the Celsius and Fahrenheit commands to the
// Temperature menu, and closes and reopens the view's table around a change of user.
void Install(MainWindowHost& host);
// Brings every screen to the active scale and writes it into the active user's System.dat
// ("Centengrade1" and "Farenheit1" run it after setting the scale).
void ApplyTemperatureScale(MainWindowHost& host);
} // namespace Temperatures
