// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindowHost;

// The statistics screen and its command in the Tools menu, after the prediction.
namespace Insights {
void Install(MainWindowHost& host);
}
