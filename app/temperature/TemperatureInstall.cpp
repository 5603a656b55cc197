// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemperatureInstall.h"

#include "AddNewTempU.h"
#include "CalendarSettingsApply.h"
#include "CiclaraTable.h"
#include "Clock.h"
#include "Globals.h"
#include "MainWindowHost.h"
#include "MessageBox.h"
#include "NiceCalendar.h"
#include "TemperatureLogic.h"
#include "TemperatureU.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace Temperatures {

namespace {

// Guarded pointers read as null once the dialog or view is deleted, instead of dangling. The
// install closures and g_forms share this record.
struct Forms
{
    QPointer<TAddNewTempForm> addTemperature;
    QPointer<TTemperatureForm> view;
};

// Lets ApplyTemperatureScale reach the view; it stays empty until Install runs.
std::shared_ptr<Forms> g_forms;

void showView(MainWindowHost& host, TTemperatureForm* view)
{
    // Visibility is read before showing, so only a view that was already on screen is reloaded
    // here.
    const bool wasVisible = view->isVisible();
    host.showScreen(view, view);
    if (wasVisible)
        view->Reload();
}

void addNewTemperature(MainWindowHost& host, TAddNewTempForm* dialog, TTemperatureForm* view)
{
    // Example: client top at screen y 100, toolbar 30, status bar 20, client height 500 and a
    // dialog 300 high give top = 100 + 30 + (500 − 30 − 20) / 2 − 150 = 205.
    showView(host, view);
    // 10 pixels right of the window's left edge, centred on the area between toolbar and
    // status bar.
    const QWidget* window = host.window();
    const QWidget* client = host.clientArea();
    const int clientTop = client->mapToGlobal(QPoint(0, 0)).y();
    const int left = window->frameGeometry().left() + 10;
    const int top = clientTop + host.toolbarHeight() +
                    (client->height() - host.toolbarHeight() - host.statusBarHeight()) / 2 -
                    dialog->frameGeometry().height() / 2;
    dialog->move(left, top);
    view->raise();

    CiclaraTable* table = view->TemperatureTable();
    QDate date = Clock::Today();
    // The proposal is in degrees Fahrenheit, which AddNewTemperature expects.
    float temperature = Temperature::ProposedTemperature(*table);
    // Any result but OK, including Cancel, leaves the table untouched. On OK the reading is in the
    // active scale, which StoreNewTemperature converts before storing.
    if (dialog->AddNewTemperature(date, temperature) != Msg::mrOk)
        return;
    Temperature::StoreNewTemperature(*table, date, temperature);
}

void updateScaleChecks(MainWindowHost& host)
{
    // Only Fahrenheit is tested, so any other scale value checks the Celsius command.
    const bool f = Globals::TemperatureScale() == Temperature::Fahrenheit;
    if (QAction* c = host.command(QStringLiteral("Centengrade1")))
        c->setChecked(!f);
    if (QAction* a = host.command(QStringLiteral("Farenheit1")))
        a->setChecked(f);
}

void addScaleCommand(MainWindowHost& host, QActionGroup* group, const char* name,
                     const QString& text, const QString& hint, int scale)
{
    QAction* action = host.addCommand(QStringLiteral("Temperature1"), QString::fromLatin1(name),
                                      text, 4003, hint);
    // Without a host action, neither the group membership nor the handler is set up.
    if (!action)
        return;
    action->setCheckable(true);
    // A QActionGroup is exclusive by default, so checking one scale unchecks the other.
    group->addAction(action);
    // The host is captured by reference and must outlive the command.
    host.setCommandHandler(QString::fromLatin1(name), [&host, scale] {
        Globals::SetTemperatureScale(scale);
        ApplyTemperatureScale(host);
    });
}

} // namespace

void ApplyTemperatureScale(MainWindowHost& host)
{
    // Before the screen step has run, or after the view is deleted, only the menu checks and the
    // file are updated.
    if (g_forms && g_forms->view)
        g_forms->view->UpdateTemperatureType();
    updateScaleChecks(host);
    QString error;
    const QString path = Globals::CurrentUserDir() + Schema::System().fileName;
    // The new scale is already in Globals and on screen; a failed write is only reported, not
    // undone.
    if (!Temperature::WriteScale(path, Globals::TemperatureScale(), &error))
        ShowMessageBox(QCoreApplication::translate(
                           "Temperatures", "The temperature scale could not be saved for %1: %2")
                           .arg(Globals::ActiveUser(), error),
                       Msg::Error, 0, 0, Msg::OkSet);
}

void Install(MainWindowHost& host)
{
    // The closures hold the shared record, which keeps it alive for as long as they exist.
    auto forms = std::make_shared<Forms>();
    g_forms = forms;
    host.atCreationStep(CreationStep::AddTemperatureDialog, [&host, forms] {
        forms->addTemperature = new TAddNewTempForm(host.window());
        host.forwardStatusTips(forms->addTemperature);
    });
    // This step dereferences forms->addTemperature, so it needs the dialog step to have run first.
    host.atCreationStep(CreationStep::TemperatureScreen, [&host, forms] {
        forms->view = new TTemperatureForm(host.window());
        host.embedScreen(forms->view);
        TTemperatureForm* view = forms->view;
        TAddNewTempForm* dialog = forms->addTemperature;
        // OKBtnClick asks this function whether a chosen day already has a reading. A closed table
        // counts as having none.
        dialog->DayHasReading = [view](const QDate& day) {
            CiclaraTable* table = view->TemperatureTable();
            if (!table->isOpen())
                return false;
            // Looks the day up without moving the view's current reading.
            table->disableControls();
            const CiclaraTable::Bookmark current = table->bookmark();
            const bool found = table->locate(day);
            // Returning to the bookmark restores the current record that locate moved.
            table->gotoBookmark(current);
            table->enableControls();
            return found;
        };
        // Shown by any means, the view becomes the current screen and answers F1.
        QObject::connect(view, &TTemperatureForm::shown, view,
                         [&host, view] { host.showScreen(view, view); });
        host.setCommandHandler(QStringLiteral("TempViewAction"),
                               [&host, view] { showView(host, view); });
        host.setCommandHandler(QStringLiteral("AddTempAction"),
                               [&host, dialog, view] { addNewTemperature(host, dialog, view); });
        // The group is parented to the view and is deleted with it.
        auto* group = new QActionGroup(view);
        addScaleCommand(host, group, "Centengrade1",
                        QCoreApplication::translate("Temperatures", "&Celsius"),
                        QCoreApplication::translate(
                            "Temperatures", "|Shows and enters temperatures in degrees Celsius"),
                        Temperature::Celsius);
        addScaleCommand(host, group, "Farenheit1",
                        QCoreApplication::translate("Temperatures", "&Fahrenheit"),
                        QCoreApplication::translate(
                            "Temperatures", "|Shows and enters temperatures in degrees Fahrenheit"),
                        Temperature::Fahrenheit);
        // Sets the initial checks once both scale actions exist.
        updateScaleChecks(host);
        // The null check skips a dialog that has already been deleted.
        host.registerCalendarApplier([forms] {
            if (forms->addTemperature)
                ApplyCalendarSettings(*forms->addTemperature->TemperatureCalendar);
        });
        // The first closure closes the table. The second reloads only a visible view, so a hidden
        // one keeps its table closed here.
        host.registerUserTables([view] { view->TemperatureTable()->close(); },
                                [view] {
                                    if (view->isVisible())
                                        view->Reload();
                                });
        // After a user is opened, the checks and the view follow that user's scale. Unlike
        // ApplyTemperatureScale, nothing is written.
        host.registerUserOpened([&host, view] {
            updateScaleChecks(host);
            view->UpdateTemperatureType();
        });
    });
}

} // namespace Temperatures
