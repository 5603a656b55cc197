// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindowHost;

namespace Schedule {
// Creates the schedule screen, connects the schedule command, and keeps the selected
// day's change safe: it is stored before the active user changes, before her tables are
// closed and when the window closes, and the month is read again for the user who opens.
void Install(MainWindowHost& host);
} // namespace Schedule
