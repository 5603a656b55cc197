// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsInstall.h"

#include "Globals.h"
#include "MainWindowHost.h"
#include "OptionsU.h"

#include <QAction>
#include <QPointer>

namespace OptionsDialog {

namespace {

void OptionsClick(MainWindowHost& host, TOptionsForm* form)
{
    if (form->exec() != QDialog::Accepted)
        return;
    host.applyCalendarSettingsToScreens();
    // A change of language has closed the window for the restart: it stays closed.
    if (Globals::RestartRequested())
        return;
    QWidget* window = host.window();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void Install(MainWindowHost& host)
{
    host.atCreationStep(CreationStep::OptionsDialog, [&host] {
        QPointer<TOptionsForm> form = new TOptionsForm(host.window());
        host.forwardStatusTips(form);
        // The scale commands come with the temperature screen, made later: looked up when
        // they are needed.
        form->RunScaleCommand = [&host](int scale) {
            const QString name =
                scale == 1 ? QStringLiteral("Farenheit1") : QStringLiteral("Centengrade1");
            if (QAction* command = host.command(name); command && command->isEnabled())
                command->trigger();
        };
        form->CloseMainWindow = [&host] { host.window()->close(); };
        host.setCommandHandler(QStringLiteral("Options"), [&host, form] {
            if (form)
                OptionsClick(host, form);
        });
    });
}

} // namespace OptionsDialog
