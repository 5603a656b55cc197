// SPDX-License-Identifier: GPL-3.0-or-later
#include "CyclesInstall.h"

#include "AddNewCycleU.h"
#include "CalendarSettingsApply.h"
#include "CiclaraTable.h"
#include "CiclaraView.h"
#include "Clock.h"
#include "CycleMath.h"
#include "CyclesViewU.h"
#include "Globals.h"
#include "MainWindowHost.h"
#include "MessageBox.h"
#include "NiceCalendar.h"
#include "PredictionU.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace Cycles {

namespace {

// These guarded pointers become null when their widget is deleted; the calendar and user-opened
// handlers check them before use.
struct Screens
{
    QPointer<TAddNewCycleForm> addCycle;
    QPointer<TPredictionForm> prediction;
    QPointer<TCycleViewForm> cycleView;
};

void showCycleView(MainWindowHost& host, TCycleViewForm* cycleView)
{
    // Every change of the cycle table now redraws the screen, until it is hidden.
    cycleView->ConnectChangeNotification();
    // Connected before the screen is shown, so from then on every table change redraws it.
    host.showScreen(cycleView, host.window());
    // Focus goes to the grid, so the keyboard moves through the records at once.
    cycleView->DBGrid1->setFocus(Qt::OtherFocusReason);
}

void addNewCycle(MainWindowHost& host, TAddNewCycleForm* dialog, TCycleViewForm* cycleView)
{
    // The cycle view is shown first, so a stored cycle is drawn there after the dialog closes.
    showCycleView(host, cycleView);
    CiclaraTable* table = host.cycleTable();
    // With the table closed, the dialog is not opened at all.
    if (!table->isOpen()) {
        ShowMessageBox(QCoreApplication::translate("TCiclaraMainForm",
                                                   "The cycle table of %1 is not open, so no "
                                                   "cycle can be added.")
                           .arg(Globals::ActiveUser()),
                       Msg::Error, 0, 0, Msg::OkSet);
        return;
    }
    // The average of the stored cycles is offered as the new cycle's length.
    const int average = AverageCycleLength(*table);

    // 10 pixels inside the right edge, centred on the area between toolbar and status bar.
    const QWidget* window = host.window();
    const QWidget* client = host.clientArea();
    const QRect frame = window->frameGeometry();
    const QSize dialogSize = dialog->frameGeometry().size();
    const int clientTop = client->mapToGlobal(QPoint(0, 0)).y();
    // Example: a frame at x 100 that is 800 wide and a dialog 300 wide give left = 100 + 800 - 300
    // - 10 = 590; with client top 130, toolbar 40, client height 500, status bar 20 and a dialog
    // 200 high, top = 130 + 40 + 220 - 100 = 290.
    const int left = frame.left() + frame.width() - dialogSize.width() - 10;
    const int top = clientTop + host.toolbarHeight() +
                    (client->height() - host.toolbarHeight() - host.statusBarHeight()) / 2 -
                    dialogSize.height() / 2;
    dialog->move(left, top);

    // The dialog opens on today with the default period and the average cycle length; the values
    // stored afterwards are those these variables hold after it closes.
    QDate start = Clock::Today();
    int period = DefaultPeriodLength;
    int cycle = average;
    if (dialog->AddNewCycle(start, period, cycle) != Msg::mrOk)
        return;
    // Only a cycle that was actually stored is drawn on the view.
    const StoreResult stored = StoreNewCycle(*table, start, period, cycle, Msg::Warning);
    if (stored.stored())
        cycleView->CiclaraView1->ShowCycle(stored.period, stored.cycleLength, stored.date);
}

void connectScreens(MainWindowHost& host, const Screens& s)
{
    // The command handlers capture these plain pointers, so all three screens must already exist
    // when this runs.
    TAddNewCycleForm* addCycle = s.addCycle;
    TPredictionForm* prediction = s.prediction;
    TCycleViewForm* cycleView = s.cycleView;
    host.forwardStatusTips(addCycle);

    host.setCommandHandler(QStringLiteral("CycleViewAction"),
                           [&host, cycleView] { showCycleView(host, cycleView); });
    host.setCommandHandler(QStringLiteral("AddCycleAction"), [&host, addCycle, cycleView] {
        addNewCycle(host, addCycle, cycleView);
    });
    host.setCommandHandler(QStringLiteral("PredictionAction"), [&host, prediction] {
        prediction->PrepareOpening();
        host.showScreen(prediction, prediction);
        prediction->PredictBtn->setFocus(Qt::OtherFocusReason);
    });

    // A date stored from the prediction is handed to the cycle view, as an added one is.
    QObject::connect(prediction, &TPredictionForm::cycleStored, cycleView,
                     [cycleView](int period, int cycleLength, const QDate& start) {
                         cycleView->CiclaraView1->ShowCycle(period, cycleLength, start);
                     });
    // Captures a copy of the guarded pointers, so any screen deleted later is skipped when the
    // calendar settings change.
    host.registerCalendarApplier([s] {
        if (s.addCycle) {
            ApplyCalendarSettings(*s.addCycle->StartCal);
            ApplyCalendarSettings(*s.addCycle->EndCal);
        }
        if (s.prediction) {
            ApplyCalendarSettings(*s.prediction->StartCal);
            ApplyCalendarSettings(*s.prediction->EndCal);
        }
        if (s.cycleView)
            s.cycleView->CiclaraView1->setNativeLanguage(Globals::NativeLanguage());
    });
    // The active user's data was opened: her newest cycle on the cycle view.
    host.registerUserOpened([&host, cycleView = s.cycleView] {
        if (!cycleView)
            return;
        showCycleView(host, cycleView);
        cycleView->UpdateCycleView();
    });
}

} // namespace

void Install(MainWindowHost& host)
{
    // Shared by the three creation steps, each of which stores its own screen here; the step
    // handlers keep it alive and hold host by reference.
    auto screens = std::make_shared<Screens>();
    host.atCreationStep(CreationStep::AddCycleDialog, [&host, screens] {
        screens->addCycle = new TAddNewCycleForm(host.window());
    });
    host.atCreationStep(CreationStep::PredictionScreen, [&host, screens] {
        screens->prediction = new TPredictionForm(host.cycleTable(), host.window());
        host.embedScreen(screens->prediction);
    });
    host.atCreationStep(CreationStep::CycleViewScreen, [&host, screens] {
        screens->cycleView = new TCycleViewForm(host.cycleTable(), host.window());
        host.embedScreen(screens->cycleView);
        // Connecting happens once the cycle view exists, and it reads the dialog and prediction
        // screen that their own steps stored.
        connectScreens(host, *screens);
    });
}

} // namespace Cycles
