// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindowHost;

namespace OptionsDialog {
// Creates the options dialog in its place of the creation order and connects the Options
// command: on OK every date picker takes the new settings and the window comes to the
// front, unless a change of language is closing it for the restart.
void Install(MainWindowHost& host);
} // namespace OptionsDialog
