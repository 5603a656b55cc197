// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindowHost;

namespace Calculator {
// Creates the ideal weight / height screen and connects its command.
void Install(MainWindowHost& host);
} // namespace Calculator
