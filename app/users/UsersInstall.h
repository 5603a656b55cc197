// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindowHost;

namespace Users {
// Creates the user dialogs, connects the two user commands, lets the start-up password
// question use the change-user dialog, and makes a change or rename of the active user
// close and reopen her tables around it.
void Install(MainWindowHost& host);
} // namespace Users
