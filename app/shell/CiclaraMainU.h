// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HotSincingU.h"
#include "MainWindowHost.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <functional>

class CiclaraTable;
class LocalEndpoint;
class QAction;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

// The frame of the user interface: menu bar, a toolbar of eight large buttons, a status
// bar, and between toolbar and status bar the screens, borderless widgets embedded here
// and brought to the front by the commands. It owns the active user's cycle table. The
// subsystems install their screens, dialogs and command handlers through MainWindowHost;
// a command nobody handles stays disabled.
class TCiclaraMainForm : public QMainWindow, public MainWindowHost
{
    Q_OBJECT
public:
    // Private messages of the main window's endpoint.
    static constexpr quint32 ShowResourcesMessage = 2031;
    static constexpr quint32 CloseResourcesMessage = 2032;

    static constexpr int DesignWidth = 755;
    static constexpr int DesignHeight = 570;
    static constexpr int DesignToolbarHeight = 66;
    static constexpr int DesignButtonWidth = 66;
    static constexpr int DesignButtonHeight = 58;

    explicit TCiclaraMainForm(QWidget* parent = nullptr);
    ~TCiclaraMainForm() override;

    // The active user's Cycle.dat; the cycle screens share it.
    CiclaraTable* MainTable = nullptr;
    // The form name of the screen a command showed last; "CiclaraMainForm" at start.
    QString CurrentScreenName;
    // The form whose help context answers F1 on the current screen.
    QPointer<QWidget> HelpTarget;

    // Asked at start for a user whose password is not saved; false (Cancel) ends the
    // program. Lets her in until the change-user dialog takes this over.
    std::function<bool(const QString& user)> AskPassword;
    // Opens a help page or web address; the desktop's handler unless replaced.
    std::function<bool(const QUrl&)> OpenUrl;

    QMenuBar* MainMenu1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    QAction* CycleViewAction = nullptr;
    QAction* AddCycleAction = nullptr;
    QAction* CycleChartAction = nullptr;
    QAction* TempViewAction = nullptr;
    QAction* AddTempAction = nullptr;
    QAction* TempChartAction = nullptr;
    QAction* PredictionAction = nullptr;
    QAction* SchedulerAction = nullptr;
    QAction* OptionsAction = nullptr;
    QAction* CalculatorAction = nullptr;
    QAction* ExportToExcelAction = nullptr;
    QAction* ExportToWordAction = nullptr;
    QAction* ChangeUserAction = nullptr;
    QAction* AdministrateUsersAction = nullptr;
    QAction* ExitAction = nullptr;
    QAction* HelpAction = nullptr;
    QAction* HomePageAction = nullptr;
    QAction* AboutAction = nullptr;

    // Screens: embedding makes the main window their parent; showing one records its name
    // and help target and puts it in front of the other screens.
    void EmbedScreen(QWidget* screen);
    void ShowScreen(QWidget* screen, QWidget* helpTarget);
    QList<QWidget*> Screens() const;
    // The area between toolbar and status bar, in the coordinates of ClientArea().
    QRect ScreenRect() const;
    QWidget* ClientArea() const { return m_client; }

    int ToolbarHeight() const;
    int StatusBarHeight() const;

    // (Re)opens the active user's data and shows the cycle view.
    void OpenActiveUser();

    // Runs every registered calendar applier.
    void ApplyCalendarSettingsToScreens();

    // Grows the toolbar, its buttons and the window for a logical resolution other than
    // 96 dots per inch.
    void ScaleToResolution(int dotsPerInch);

    // MainWindowHost
    QWidget* window() override { return this; }
    QAction* command(const QString& name) const override;
    void setCommandHandler(const QString& name, std::function<void()> handler) override;
    QAction* addCommand(const QString& menuName, const QString& name, const QString& text,
                        int helpContext, const QString& hint,
                        const QString& after = QString()) override;
    void embedScreen(QWidget* screen) override { EmbedScreen(screen); }
    void showScreen(QWidget* screen, QWidget* helpTarget) override
    {
        ShowScreen(screen, helpTarget);
    }
    QString currentScreenName() const override { return CurrentScreenName; }
    QWidget* clientArea() const override { return m_client; }
    int toolbarHeight() const override { return ToolbarHeight(); }
    int statusBarHeight() const override { return StatusBarHeight(); }
    void forwardStatusTips(QWidget* dialog) override;
    void registerCalendarApplier(std::function<void()> applier) override;
    void applyCalendarSettingsToScreens() override { ApplyCalendarSettingsToScreens(); }
    CiclaraTable* cycleTable() override { return MainTable; }
    void registerUserTables(std::function<void()> close, std::function<void()> reopen) override;
    void registerBeforeUserChange(std::function<void()> hook) override;
    void registerUserOpened(std::function<void()> hook) override;
    void setPasswordQuestion(std::function<bool(const QString& user)> ask) override;
    void runBeforeUserChange() override;
    void closeActiveUserTables() override;
    void reopenActiveUserTables() override;
    void atCreationStep(CreationStep step, std::function<void()> create) override;

    // Makes the forms handed to atCreationStep, step by step in creation order; progress
    // is told before each step (the splash shows it).
    void CreateForms(const std::function<void(CreationStep)>& beforeStep = {});

    // The hidden resources form that messages 2031 and 2032 show and close.
    void SetResourcesForm(THotSincingForm* form);
    THotSincingForm* ResourcesForm() const { return m_resourcesForm; }

    // Answers one message of the main window's endpoint.
    qint32 HandleMessage(quint32 message);

    // Help requests pass here. Returns whether the request reached the help system.
    bool AppHelp(int context);
    // The help context F1 asks for with this widget focused: the nearest non-zero context
    // of the widget or its parents.
    static int HelpContextFor(QWidget* widget);
    // The maker's home page in that language, or an empty address.
    static QString HomePageAddress(int languageId);

    // The choice of the active user at the first showing has run.
    bool FirstShowDone() const { return m_firstShowDone; }

public slots:
    void Exit1Click();
    void CiclaraHelp1Click();
    void CiclaraHomepage1Click();

signals:
    // The window has closed; the program's message loop ends on it.
    void closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createCommands();
    void createToolBar();
    void FormResize();
    void FormShowChooseUser();
    void openMainTable();
    void checkUserTables(const QString& user);
    void startListening();
    void showHelpPage(int context);
    void connectHandler(QAction* action);

    QWidget* m_client = nullptr;
    QList<QPointer<QWidget>> m_screens;
    QList<std::function<void()>> m_calendarAppliers;
    QPointer<THotSincingForm> m_resourcesForm;
    QHash<QString, std::function<void()>> m_handlers;
    QList<std::function<void()>> m_tableClosers;
    QList<std::function<void()>> m_tableReopeners;
    QList<std::function<void()>> m_beforeUserChange;
    QList<std::function<void()>> m_userOpened;
    QList<std::function<void()>> m_creation[int(CreationStep::Count)];
    LocalEndpoint* m_endpoint = nullptr;
    QTimer* m_listenRetry = nullptr;
    bool m_helpReentry = false;
    bool m_shownOnce = false;
    bool m_firstShowDone = false;
};
