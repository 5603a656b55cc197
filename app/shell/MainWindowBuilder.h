// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TCiclaraMainForm;

// Builds the program's windows with every subsystem installed. The start sequence and the
// tests use the same functions, so what the tests open is what the program shows.
namespace MainWindowBuilder {

struct Options
{
    // The splash's status text as the building goes on.
    std::function<void(const QString& text)> status;
    // Runs once the window and its first dialogs exist, before the user dialogs.
    std::function<void()> afterFirstDialogs;
};

// The main window: every subsystem installs itself, then the forms are made in creation
// order.
std::unique_ptr<TCiclaraMainForm> Build(const Options& options = {});

// The window of link mode; null when another link window holds the endpoint.
std::unique_ptr<QWidget> BuildLinkWindow(std::function<void()> closed);

} // namespace MainWindowBuilder
