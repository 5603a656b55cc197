// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScheduleInstall.h"

#include "Globals.h"
#include "MainWindowHost.h"
#include "MiCalendar.h"
#include "SheduleEditU.h"

#include <QPointer>

namespace Schedule {

void Install(MainWindowHost& host)
{
    // The screen is built only when the host reaches the schedule-screen creation step. Every
    // lambda captures host by reference, so the host must outlive them.
    host.atCreationStep(CreationStep::ScheduleScreen, [&host] {
        // The QPointer lets each hook below see whether the screen still exists, and do nothing
        // once it has been destroyed.
        QPointer<TSheduleEditForm> screen = new TSheduleEditForm(host.window());
        host.embedScreen(screen);
        host.setCommandHandler(QStringLiteral("SchedulerAction"), [&host, screen] {
            if (!screen)
                return;
            // Visibility is read before showScreen, because after that call the screen is visible
            // either way.
            const bool wasShown = screen->isVisible();
            host.showScreen(screen, host.window());
            screen->raise();
            // Showing the screen again runs its show step too.
            if (wasShown)
                screen->FormShow();
        });
        host.registerBeforeUserChange([screen] {
            if (screen)
                screen->StorePendingDay();
        });
        // The pending day is stored before the user's tables close. Reopening needs no step here,
        // because the user-opened hook below reloads the month.
        host.registerUserTables(
            [screen] {
                if (screen)
                    screen->StorePendingDay();
            },
            [] {});
        host.registerUserOpened([screen] {
            if (screen)
                screen->ReloadMonth();
        });
        // The calendar takes the current language and first weekday each time the host applies
        // calendar settings.
        host.registerCalendarApplier([screen] {
            if (!screen)
                return;
            screen->MiCalendar1->setNativeLanguage(Globals::NativeLanguage());
            screen->MiCalendar1->setStartOfWeek(Globals::CalendarSettings().StartOfWeek);
        });
    });
}

} // namespace Schedule
