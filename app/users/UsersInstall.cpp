// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsersInstall.h"

#include "ChangeUserU.h"
#include "Globals.h"
#include "MainWindowHost.h"
#include "NewUserU.h"
#include "UserAccounts.h"
#include "UsersU.h"

#include <QPointer>

namespace Users {

// Registers a step that runs when the main window reaches CreationStep::UserDialogs. That step
// builds the three user dialogs on the window, wires two commands and the password question to
// them, and installs the UserAccounts hooks. The change-user and users dialogs are reached through
// QPointer, so once either is destroyed its command does nothing. The hooks start from
// CurrentHooks, so a moveFolder hook set earlier stays in place.
void Install(MainWindowHost& host)
{
    host.atCreationStep(CreationStep::UserDialogs, [&host] {
        QWidget* window = host.window();
        auto* newUser = new TNewUserForm(window);
        QPointer<TChangeUserForm> changeUser = new TChangeUserForm(window);
        QPointer<TUsersForm> users = new TUsersForm(newUser, window);
        for (QWidget* dialog :
             {static_cast<QWidget*>(newUser), static_cast<QWidget*>(changeUser.data()),
              static_cast<QWidget*>(users.data())})
            host.forwardStatusTips(dialog);

        // Reopening after an accepted switch makes the tables read the newly active user's files.
        host.setCommandHandler(QStringLiteral("ChangeUser"), [&host, changeUser] {
            if (changeUser && changeUser->ShowForUser(Globals::ActiveUser()) == QDialog::Accepted)
                host.reopenActiveUserTables();
        });
        host.setCommandHandler(QStringLiteral("AdministrateUsers1"), [users] {
            // A rename may have changed the active user's name: write it and the caption
            // again.
            if (users && users->exec() == QDialog::Accepted)
                Globals::SetActiveUser(Globals::ActiveUser());
        });
        // False both when the dialog is rejected and when it no longer exists.
        host.setPasswordQuestion([changeUser](const QString& user) {
            return changeUser && changeUser->ShowForUser(user) == QDialog::Accepted;
        });

        // The hooks outlive no window: they check that the window still exists.
        const QPointer<QWidget> alive = window;
        UserAccounts::Hooks hooks = UserAccounts::CurrentHooks();
        // Once the window is destroyed, each hook becomes a no-op.
        hooks.storePendingScheduleDay = [&host, alive] {
            if (alive)
                host.runBeforeUserChange();
        };
        hooks.closeActiveUserTables = [&host, alive] {
            if (alive)
                host.closeActiveUserTables();
        };
        hooks.reopenActiveUserTables = [&host, alive] {
            if (alive)
                host.reopenActiveUserTables();
        };
        UserAccounts::SetHooks(hooks);
    });
}

} // namespace Users
