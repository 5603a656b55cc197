// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class CiclaraTable;
class QAction;
class QWidget;

// The forms made at start, in the order the program creates them. A subsystem hands its
// forms to the builder under their step, so the window is built in one fixed order
// whatever order the subsystems are installed in.
enum class CreationStep
{
    ExportDialog,
    OptionsDialog,
    UserDialogs,
    AddCycleDialog,
    ScheduleScreen,
    AddTemperatureDialog,
    PredictionScreen,
    TemperatureScreen,
    ChartScreen,
    CycleViewScreen,
    WeightHeightScreen,
    Count
};

// What a subsystem may reach of the main window: its commands, the screen area, the
// calendar settings, the active user's tables and the moments around a change of user.
// The main window implements it; subsystems know the window only through it.
class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;

    // The window itself: the parent of every screen and dialog.
    virtual QWidget* window() = 0;

    // A command of the menus and toolbar by its object name, or null.
    virtual QAction* command(const QString& name) const = 0;
    // Runs the handler when the command is chosen and enables the command.
    virtual void setCommandHandler(const QString& name, std::function<void()> handler) = 0;
    // Adds a command to a menu (by the menu's object name), disabled until it gets a
    // handler: at the menu's end, or right after the command named `after` when the menu
    // holds it. Returns null when the menu does not exist.
    virtual QAction* addCommand(const QString& menuName, const QString& name, const QString& text,
                                int helpContext, const QString& hint,
                                const QString& after = QString()) = 0;

    // Screens live in the area between toolbar and status bar; showing one records its
    // form name and the help target that answers F1 there.
    virtual void embedScreen(QWidget* screen) = 0;
    virtual void showScreen(QWidget* screen, QWidget* helpTarget) = 0;
    virtual QString currentScreenName() const = 0;
    // The client area of the window (screen coordinates are relative to it) and the
    // heights of the toolbar above the screens and the status bar below them.
    virtual QWidget* clientArea() const = 0;
    virtual int toolbarHeight() const = 0;
    virtual int statusBarHeight() const = 0;
    // Dialogs whose hints go to the main window's status bar.
    virtual void forwardStatusTips(QWidget* dialog) = 0;

    // Runs when the calendar settings change and once when the window is first shown.
    virtual void registerCalendarApplier(std::function<void()> applier) = 0;
    // Runs every registered applier: the calendar settings have changed.
    virtual void applyCalendarSettingsToScreens() = 0;

    // The active user's Cycle.dat, open while her data is.
    virtual CiclaraTable* cycleTable() = 0;
    // Tables of a screen on the active user's files: closed before a change or rename of
    // the active user, reopened after it.
    virtual void registerUserTables(std::function<void()> close, std::function<void()> reopen) = 0;
    // Runs before the active user changes and before the window closes: a screen stores
    // what it holds unsaved.
    virtual void registerBeforeUserChange(std::function<void()> hook) = 0;
    // Runs after the active user's data has been (re)opened.
    virtual void registerUserOpened(std::function<void()> hook) = 0;
    // Asked at the first showing for a user whose password is not saved; false ends the
    // program.
    virtual void setPasswordQuestion(std::function<bool(const QString& user)> ask) = 0;

    // What the users subsystem triggers around a change of the active user.
    virtual void runBeforeUserChange() = 0;
    virtual void closeActiveUserTables() = 0;
    virtual void reopenActiveUserTables() = 0;

    // Forms are made in creation order once every subsystem is installed.
    virtual void atCreationStep(CreationStep step, std::function<void()> create) = 0;
};
