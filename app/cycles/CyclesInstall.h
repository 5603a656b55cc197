// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindowHost;

namespace Cycles {
// Creates the add-cycle dialog and the prediction and cycle view screens on the main
// window's cycle table, connects the cycle view, add-cycle and prediction commands,
// registers their date controls for the calendar settings, and shows the cycle view
// whenever the active user's data is opened.
void Install(MainWindowHost& host);
} // namespace Cycles
