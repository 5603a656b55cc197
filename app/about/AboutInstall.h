// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindowHost;

namespace About {
// Connects the About command: a new About box over the main window each time.
void Install(MainWindowHost& host);
} // namespace About
