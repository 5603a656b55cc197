// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraMainU.h"
#include "CiclaraTable.h"
#include "Globals.h"
#include "HotSincingU.h"
#include "LocalEndpoint.h"
#include "TestHome.h"
#include "UiHelpers.h"
#include "UserStore.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A new QSettings on every call reads the file as it is now, so values the form wrote on closing
// are seen.
QSettings ini()
{
    return QSettings(Globals::SettingsFilePath(), QSettings::IniFormat);
}

// The menu's entries: action object names, "-" for a separator.
QStringList menuLayout(const QMenu* menu)
{
    QStringList names;
    const auto actions = menu->actions();
    // Separators have no object name, so "-" keeps their place in the compared layout.
    for (const QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

// A screen as the screens of the program are: a named widget with its own help context.
QWidget* makeScreen(const QString& name, int helpContext)
{
    // The helpContext property is what the F1 tests vary per screen. The child line edit, named
    // after the screen, gives those tests a field to focus and send keys to.
    auto* screen = new QWidget;
    screen->setObjectName(name);
    screen->setProperty("helpContext", helpContext);
    screen->setAutoFillBackground(true);
    auto* edit = new QLineEdit(screen);
    edit->setObjectName(name + QStringLiteral("Edit"));
    return screen;
}

// Runs statements on a table file as another SQLite tool would.
bool runSql(const QString& path, const QStringList& statements)
{
    // Returns false when no connection opens or any statement fails.
    const QString conn = Db::OpenConnection(path);
    if (conn.isEmpty())
        return false;
    bool ok = true;
    {
        // The query lives in its own block, so it is gone before the connection is closed.
        QSqlQuery q(QSqlDatabase::database(conn));
        // Because of ok && exec, no statement runs after the first one that fails.
        for (const QString& sql : statements)
            ok = ok && q.exec(sql);
    }
    Db::CloseConnection(conn);
    return ok;
}

// Overwrites the second page of a table file with garbage: the schema on the first page
// still reads, the table's records do not.
bool damagePages(const QString& path)
{
    QFile file(path);
    // Needs at least three 4096-byte pages, so the overwritten second page is never the last one.
    // A smaller file makes this return false and the data row fail its QVERIFY.
    if (!file.open(QIODevice::ReadWrite) || file.size() < 3 * 4096)
        return false;
    file.seek(4096);
    // True only when all 4096 bytes of the fixed filler were written at offset 4096.
    return file.write(QByteArray(4096, char(0x5a))) == 4096;
}

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_messages;
    std::unique_ptr<TCiclaraMainForm> m_form;
    // URLs the form asked to open, recorded by the OpenUrl hook set in form().
    QList<QUrl> m_opened;

    // Creates the form lazily, so each test gets a fresh one after cleanup. OpenUrl is replaced
    // first: help and home-page commands then only record their URL and report success.
    TCiclaraMainForm* form()
    {
        if (!m_form) {
            m_form = std::make_unique<TCiclaraMainForm>();
            m_form->OpenUrl = [this](const QUrl& url) {
                m_opened << url;
                return true;
            };
        }
        return m_form.get();
    }

    // Shows the window and waits until the active user is chosen and her data is open.
    bool showAndWait()
    {
        form()->show();
        if (!QTest::qWaitForWindowExposed(form()))
            return false;
        // The active user is chosen after the window is exposed, so FirstShowDone is polled for up
        // to five seconds.
        return QTest::qWaitFor([this] { return form()->FirstShowDone(); }, 5000);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        m_opened.clear();
    }
    void cleanup()
    {
        // Released in reverse order of creation, the form first, so it never outlives the home and
        // the message answerer it ran against.
        m_form.reset();
        m_messages.reset();
        m_home.reset();
    }

    void windowIsBuiltAsDesigned()
    {
        // Checked without showing the window: size, minimum size and flags come from construction
        // alone. Maximize is off and minimize on.
        TCiclaraMainForm* f = form();
        QCOMPARE(f->objectName(), QStringLiteral("CiclaraMainForm"));
        QCOMPARE(f->size(), QSize(755, 570));
        QCOMPARE(f->minimumSize(), QSize(755, 570));
        QVERIFY(!(f->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(f->CurrentScreenName, QStringLiteral("CiclaraMainForm"));
        QCOMPARE(f->HelpTarget.data(), static_cast<QWidget*>(f));
        QCOMPARE(Ui::MainWindow(), static_cast<QWidget*>(f));
        QCOMPARE(f->StatusBar1->objectName(), QStringLiteral("StatusBar1"));
        QCOMPARE(f->StatusBar1->currentMessage(), QStringLiteral("Info :"));
        QVERIFY(!f->StatusBar1->isSizeGripEnabled());
        QCOMPARE(f->ToolbarHeight(), 66);
        QCOMPARE(f->MainTable->tableDef().fileName, QStringLiteral("Cycle.dat"));
        // The endpoint listens from creation.
        QVERIFY(LocalEndpoint::exists(Endpoints::MainForm()));
    }

    void menusHoldTheCommandsInOrder()
    {
        TCiclaraMainForm* f = form();
        const auto menus =
            f->MainMenu1->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        QStringList titles;
        QList<int> contexts;
        const auto bar = f->MainMenu1->actions();
        for (const QAction* a : bar) {
            titles << a->text();
            // Each top-level menu carries its own help context, 2003 to 2007 in bar order.
            contexts << a->menu()->property("helpContext").toInt();
        }
        QCOMPARE(titles, (QStringList{"&Main", "&Cycle", "&Temperature", "&Tools", "&Help"}));
        QCOMPARE(contexts, (QList<int>{2003, 2004, 2005, 2006, 2007}));
        QCOMPARE(menuLayout(bar[0]->menu()),
                 (QStringList{"ChangeUser", "AdministrateUsers1", "Exit1"}));
        QCOMPARE(menuLayout(bar[1]->menu()),
                 (QStringList{"CycleViewAction", "AddCycleAction", "CycleChartAction"}));
        QCOMPARE(menuLayout(bar[2]->menu()),
                 (QStringList{"TempViewAction", "AddTempAction", "TempChartAction"}));
        QCOMPARE(menuLayout(bar[3]->menu()),
                 (QStringList{"PredictionAction", "SchedulerAction", "Options",
                              "Calculateidealweightheight1", "-", "MenuExportToExcelMenu",
                              "ExportToWordMenu"}));
        QCOMPARE(menuLayout(bar[4]->menu()),
                 (QStringList{"CiclaraHelp1", "CiclaraHomepage1", "-", "About1"}));
    }

    void commandsCarryTheirTextsAndContexts_data()
    {
        // Columns: object name, caption with its accelerator mark, help context, status tip, and
        // enabled state on a fresh unshown form.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("enabled");
        // On such a form only exit, help and home page are enabled. The temperature chart shares
        // 3004 with the cycle chart, and both exports share 5005. The calculator has neither a
        // context nor a tip.
        QTest::newRow("cycle view")
            << "CycleViewAction"
            << "Cycle view" << 3003 << "Displays Cycle View screen" << false;
        QTest::newRow("add cycle")
            << "AddCycleAction"
            << "Add cycle" << 3001 << "Displays Add new cycle window" << false;
        QTest::newRow("cycle chart")
            << "CycleChartAction"
            << "Cycle chart" << 3004 << "Displays Cycle Chart screen" << false;
        QTest::newRow("temperature view")
            << "TempViewAction"
            << "Temperature view" << 4003 << "Displays Temperature View screen" << false;
        QTest::newRow("add temperature")
            << "AddTempAction"
            << "Add temperature" << 4001 << "Displays Add Temperature window" << false;
        QTest::newRow("temperature chart")
            << "TempChartAction"
            << "Temperature chart" << 3004 << "Displays Temperature Chart screen" << false;
        QTest::newRow("prediction")
            << "PredictionAction"
            << "Prediction" << 5001 << "Displays Prediction screen" << false;
        QTest::newRow("schedule") << "SchedulerAction"
                                  << "&Schedule" << 5002 << "Displays Schedule edit screen"
                                  << false;
        QTest::newRow("options") << "Options"
                                 << "&Options" << 5004 << "Displays Options screen" << false;
        QTest::newRow("calculator") << "Calculateidealweightheight1"
                                    << "Calculate ideal weight/height" << 0 << "" << false;
        QTest::newRow("excel") << "MenuExportToExcelMenu"
                               << "Export to &Excel" << 5005 << "Exports data to Microsoft Excel"
                               << false;
        QTest::newRow("word") << "ExportToWordMenu"
                              << "Export to &Word" << 5005 << "Exports data to Microsoft Word"
                              << false;
        QTest::newRow("change user")
            << "ChangeUser"
            << "&Change active User" << 6004 << "Displays Change active User dialog" << false;
        QTest::newRow("users") << "AdministrateUsers1"
                               << "&Administrate Users" << 6002
                               << "Displays Administrate Users dialog - add, delete, edit user "
                                  "information and password."
                               << false;
        QTest::newRow("exit") << "Exit1"
                              << "E&xit" << 0 << "Exits Ciclara" << true;
        QTest::newRow("help") << "CiclaraHelp1"
                              << "Ciclara &Help" << 2007 << "Displays Help topics" << true;
        QTest::newRow("home page") << "CiclaraHomepage1"
                                   << "Ciclara H&ome page" << 0 << "Navigates to home page" << true;
        QTest::newRow("about") << "About1"
                               << "&About" << 0 << "Displays information about the program"
                               << false;
    }
    void commandsCarryTheirTextsAndContexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, helpContext);
        QFETCH(QString, status);
        QFETCH(bool, enabled);
        // Found by object name anywhere under the form, not only in menus.
        auto* action = form()->findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->property("helpContext").toInt(), helpContext);
        QCOMPARE(action->statusTip(), status);
        QCOMPARE(action->isEnabled(), enabled);
    }

    void toolbarHasTheEightButtons()
    {
        // The three lists are parallel: entry i of each describes the same button.
        const QStringList names{"SBCycleView",  "SBAddNewCycle",       "SBCycleChart",
                                "SBTempView",   "SBAddNewTemperature", "SBTemperatureChart",
                                "SBPrediction", "SBSheduleEdit"};
        const QStringList captions{"Cycle View", "Add Cycle",  "Cycle Chart", "Temp View",
                                   "Add Temp",   "Temp Chart", "Prediction",  "Schedule"};
        const QStringList actions{"CycleViewAction",  "AddCycleAction", "CycleChartAction",
                                  "TempViewAction",   "AddTempAction",  "TempChartAction",
                                  "PredictionAction", "SchedulerAction"};
        TCiclaraMainForm* f = form();
        QCOMPARE(f->ToolBar1->objectName(), QStringLiteral("ToolBar1"));
        // Shown so the toolbar lays out its buttons and their x positions mean something.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        int lastX = -1;
        for (int i = 0; i < names.size(); ++i) {
            auto* button = f->ToolBar1->findChild<QToolButton*>(names[i]);
            QVERIFY2(button, qPrintable(names[i]));
            QCOMPARE(button->text(), captions[i]);
            // Each button is driven by its command through defaultAction, so it takes the
            // command's status tip and enabled state.
            QCOMPARE(button->defaultAction()->objectName(), actions[i]);
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QCOMPARE(button->size(), QSize(66, 58));
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->statusTip(), button->defaultAction()->statusTip());
            // The x positions must rise strictly, so the buttons stand left to right in list
            // order.
            QVERIFY2(button->x() > lastX, "buttons stand in the order of the commands");
            lastX = button->x();
        }
    }

    void captionsAreDrawnInTheirBlue()
    {
        TCiclaraMainForm* f = form();
        // Enabled so the caption is not drawn in the greyed colour of a disabled command.
        f->CycleViewAction->setEnabled(true);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        auto* button = f->ToolBar1->findChild<QToolButton*>("SBCycleView");
        const QImage image = button->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        int blue = 0;
        // The caption lies under the glyph, in the lower third of the button.
        for (int y = int(image.height() * 2 / 3); y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts when it is strongly blue and low in red and green, which excludes
                // black, grey and the background.
                if (c.blue() > 120 && c.red() < 60 && c.green() < 60)
                    ++blue;
            }
        }
        // The threshold grows with the device pixel ratio, since a high-DPI grab has more pixels
        // per glyph stroke.
        QVERIFY2(blue > int(10 * dpr), qPrintable(QString::number(blue)));
    }

    void scalingFollowsTheResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("toolbar");
        QTest::addColumn<QSize>("button");
        QTest::addColumn<QSize>("window");
        // At 96 dpi nothing is scaled: the design sizes stand.
        QTest::newRow("96") << 96 << 66 << QSize(66, 58) << QSize(755, 570);
        // s = 0.25: 16.5 rounds to 16, 14.5 to 14, 142.5 to 142 (halves to even).
        QTest::newRow("120") << 120 << 82 << QSize(82, 72) << QSize(944, 712);
        // s = 0.5: 755 * 0.5 = 377.5 rounds to 378 (the even neighbour), giving 1133. 66, 58 and
        // 570 scale exactly.
        QTest::newRow("144") << 144 << 99 << QSize(99, 87) << QSize(1133, 855);
    }
    void scalingFollowsTheResolution()
    {
        QFETCH(int, dpi);
        QFETCH(int, toolbar);
        QFETCH(QSize, button);
        QFETCH(QSize, window);
        TCiclaraMainForm* f = form();
        // Scaling works on the unshown form; the window size is then compared directly.
        f->ScaleToResolution(dpi);
        QCOMPARE(f->ToolbarHeight(), toolbar);
        // Only the eight SB-named buttons are counted, so other toolbar children do not disturb
        // the size check.
        const auto buttons = f->ToolBar1->findChildren<QToolButton*>(QRegularExpression("^SB"));
        QCOMPARE(buttons.size(), 8);
        for (const QToolButton* b : buttons)
            QCOMPARE(b->size(), button);
        QCOMPARE(f->size(), window);
    }

    void resizingKeepsTheScreenBetweenToolbarAndStatusBar_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design") << QSize(755, 570);
        QTest::newRow("wide") << QSize(1000, 600);
        QTest::newRow("tall") << QSize(800, 900);
    }
    void resizingKeepsTheScreenBetweenToolbarAndStatusBar()
    {
        QFETCH(QSize, size);
        TCiclaraMainForm* f = form();
        QWidget* screen = makeScreen("CycleViewForm", 3003);
        // A screen must be embedded before ShowScreen can place it in the client area.
        f->EmbedScreen(screen);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->ShowScreen(screen, f);
        f->resize(size);
        // Resizing and the relayout that follows arrive through events, hence the polling compare.
        QTRY_COMPARE(f->size(), size);
        QWidget* client = f->ClientArea();
        // The screen spans the client width and the band between the toolbar's height and the
        // status bar, whatever the window size.
        QTRY_COMPARE(screen->geometry(),
                     QRect(0, f->ToolbarHeight(), client->width(),
                           client->height() - f->StatusBarHeight() - f->ToolbarHeight()));
        QCOMPARE(screen->parentWidget(), client);
        QCOMPARE(screen->width(), f->width());
        // Toolbar, screen and status bar meet without gap or overlap, and the status bar ends on
        // the client's last row.
        QCOMPARE(f->ToolBar1->geometry().bottom() + 1, screen->geometry().top());
        QCOMPARE(screen->geometry().bottom() + 1, f->StatusBar1->geometry().top());
        QCOMPARE(f->StatusBar1->geometry().bottom(), client->height() - 1);
    }

    void showScreenBringsItToTheFront()
    {
        TCiclaraMainForm* f = form();
        QWidget* cycles = makeScreen("CycleViewForm", 3003);
        QWidget* temperatures = makeScreen("TemperatureForm", 4003);
        f->EmbedScreen(cycles);
        f->EmbedScreen(temperatures);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Taken once, so both screens are probed at the same window point.
        const QPoint middle = f->ScreenRect().center();
        // The second argument becomes HelpTarget; the screen's object name becomes
        // CurrentScreenName.
        f->ShowScreen(temperatures, temperatures);
        f->ShowScreen(cycles, f);
        QCOMPARE(f->CurrentScreenName, QStringLiteral("CycleViewForm"));
        QCOMPARE(f->HelpTarget.data(), static_cast<QWidget*>(f));
        QWidget* hit = f->ClientArea()->childAt(middle);
        // The point may land on the screen's line edit, so any descendant of the screen counts as
        // a hit.
        QVERIFY(hit == cycles || cycles->isAncestorOf(hit));
        f->ShowScreen(temperatures, temperatures);
        QCOMPARE(f->CurrentScreenName, QStringLiteral("TemperatureForm"));
        QCOMPARE(f->HelpTarget.data(), temperatures);
        hit = f->ClientArea()->childAt(middle);
        QVERIFY(hit == temperatures || temperatures->isAncestorOf(hit));
        // Switching never destroys a screen.
        QCOMPARE(f->Screens(), (QList<QWidget*>{cycles, temperatures}));
    }

    void closingWritesTheFormBounds()
    {
        TCiclaraMainForm* f = form();
        bool stored = false;
        // Callbacks registered here run on close, as the stored flag shows.
        f->registerBeforeUserChange([&] { stored = true; });
        QSignalSpy closed(f, &TCiclaraMainForm::closed);
        QVERIFY(showAndWait());
        f->move(40, 30);
        f->resize(800, 600);
        QTRY_COMPARE(f->size(), QSize(800, 600));
        // frameGeometry includes the window frame, and those are the bounds expected in the
        // settings file.
        const QRect bounds = f->frameGeometry();
        QVERIFY(f->close());
        QVERIFY(stored);
        QCOMPARE(closed.count(), 1);
        // Each bound is stored under FormBounds and compared as the decimal string of the number.
        QCOMPARE(ini().value("FormBounds/Left").toString(), QString::number(bounds.x()));
        QCOMPARE(ini().value("FormBounds/Top").toString(), QString::number(bounds.y()));
        QCOMPARE(ini().value("FormBounds/Width").toString(), QString::number(bounds.width()));
        QCOMPARE(ini().value("FormBounds/Height").toString(), QString::number(bounds.height()));
    }

    void statusBarShowsTheLongPartOfAHint()
    {
        TCiclaraMainForm* f = form();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        auto* button = f->ToolBar1->findChild<QToolButton*>("SBTempView");
        // The enter event is sent straight to the button, so the status tip appears without moving
        // the real pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(f->StatusBar1->currentMessage(),
                 QStringLiteral("Displays Temperature View screen"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QCOMPARE(f->StatusBar1->currentMessage(), QString());

        // A menu item's hint reaches the status bar through the menu bar.
        f->ExitAction->showStatusText(f->MainMenu1);
        QCOMPARE(f->StatusBar1->currentMessage(), QStringLiteral("Exits Ciclara"));
        // An item without a hint empties it.
        f->CalculatorAction->showStatusText(f->MainMenu1);
        QCOMPARE(f->StatusBar1->currentMessage(), QString());
    }

    void firstShowingMakesNonameActiveAndOpensHerData()
    {
        TCiclaraMainForm* f = form();
        int applied = 0;
        // Counts how often the calendar settings are applied; the first showing applies them once.
        f->registerCalendarApplier([&] { ++applied; });
        QVERIFY(showAndWait());
        QCOMPARE(applied, 1);
        QCOMPARE(f->windowTitle(), QStringLiteral("Ciclara - Noname"));
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Noname"));
        QCOMPARE(f->CurrentScreenName, QStringLiteral("CiclaraMainForm"));
        QVERIFY(f->MainTable->isOpen());
        QCOMPARE(f->MainTable->fileName(), UserStore::UserFile("Noname", "Cycle.dat"));
        // A fresh home holds no users, so Noname is chosen and opened without any message.
        QVERIFY(m_messages->shown().isEmpty());
        // A second showing does not choose again.
        f->hide();
        f->show();
        QCOMPARE(applied, 1);
    }

    void cancelledPasswordDoesNotOpenHerData()
    {
        QDir().mkpath(Globals::ProgramDir() + "Anna");
        Globals::SetCurrentUserDir(Globals::ProgramDir() + "Anna/");
        QVERIFY(UserStore::CreateMissingTables());
        Globals::WriteSetting("Users", "ActiveUser", "Anna"); // empty System.dat: not saved
        TCiclaraMainForm* f = form();
        QStringList asked;
        // The hook stands in for the password dialog. Returning false cancels it, so her cycle
        // table must stay closed.
        f->AskPassword = [&](const QString& user) {
            asked << user;
            return false;
        };
        QVERIFY(showAndWait());
        QCOMPARE(asked, QStringList{"Anna"});
        QVERIFY(!f->MainTable->isOpen());
    }

    void openActiveUserReopensOnTheNewUser()
    {
        TCiclaraMainForm* f = form();
        QVERIFY(showAndWait());
        // CreateDefaultUser makes her folder and tables before she becomes active.
        QVERIFY(UserStore::CreateDefaultUser("Maria"));
        Globals::SetActiveUser("Maria");
        f->OpenActiveUser();
        QVERIFY(f->MainTable->isOpen());
        QCOMPARE(f->MainTable->fileName(), UserStore::UserFile("Maria", "Cycle.dat"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Ciclara - Maria"));
        QCOMPARE(Globals::CurrentUserDir(), Globals::ProgramDir() + "Maria/");
    }

    void userWithoutCyclesFallsBackToNoname()
    {
        TCiclaraMainForm* f = form();
        // No folder or tables are made for Ghost. OpenActiveUser falls back to Noname and opens
        // Noname's cycle table instead.
        Globals::SetActiveUser("Ghost");
        f->OpenActiveUser();
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Noname"));
        QVERIFY(f->MainTable->isOpen());
        QCOMPARE(f->MainTable->fileName(), UserStore::UserFile("Noname", "Cycle.dat"));
        QVERIFY(!QFileInfo::exists(Globals::ProgramDir() + "Ghost"));
    }

    // Settings that cannot be written (here: a full disk) still open her diary.
    void unwritableSettingsOpenTheActiveUser()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        {
            CiclaraTable cycles(Schema::Cycle());
            cycles.setFileName(UserStore::UserFile("Anna", "Cycle.dat"));
            QVERIFY(cycles.open());
            cycles.insert();
            cycles.setValue("Date", QDate(2024, 3, 1));
            QVERIFY(cycles.post());
        }
        QVERIFY(Globals::SetActiveUser("Anna"));
        Globals::ResetState();
        TCiclaraMainForm* f = form();
        {
            // FullDisk is held only while the window first shows, so only the settings written
            // during that showing fail.
            FullDisk full;
            QVERIFY(showAndWait());
        }
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Anna"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Ciclara - Anna"));
        QVERIFY(f->MainTable->isOpen());
        QCOMPARE(f->MainTable->fileName(), UserStore::UserFile("Anna", "Cycle.dat"));
        // One record means her existing table was opened, not a newly made empty one.
        QCOMPARE(f->MainTable->recordCount(), 1);
        QVERIFY(!QFileInfo::exists(Globals::ProgramDir() + "Noname"));
        // Her name is stored already, so nothing had to be written and nothing is said.
        QCOMPARE(m_messages->shown().size(), 0);
    }

    // Her tables as another tool or a damaged disk may leave them. Each faulty one is
    // reported by its file name and left as it is; she stays active and the others open.
    void herFaultyTablesAreReportedAndSheStays_data()
    {
        // Columns: her table file, the SQL run on it, whether its second page is overwritten, and
        // whether one error naming the file is expected.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<bool>("damage");
        QTest::addColumn<bool>("reported");
        QStringList manyPills;
        // 300 pill rows with long notes and 600 temperature rows make the files span at least
        // three pages, which damagePages requires.
        for (int i = 0; i < 300; ++i)
            manyPills << QStringLiteral("INSERT INTO Pills (Date, Pill, Note) VALUES ('%1', 1, "
                                        "'a note long enough to fill the pages of the table')")
                             .arg(QDate(2020, 1, 1).addDays(i).toString("yyyy-MM-dd"));
        QStringList manyTemps;
        for (int i = 0; i < 600; ++i)
            manyTemps << QStringLiteral("INSERT INTO Temperatures VALUES ('%1', 97.5)")
                             .arg(QDate(2020, 1, 1).addDays(i).toString("yyyy-MM-dd"));
        const QString cycleRow = "INSERT INTO Cycle VALUES ('2024-03-01', 5, 28)";
        // SQLite table and column names ignore case, so a lower-case table still matches and
        // nothing is reported.
        QTest::newRow("cycle table in small letters")
            << "Cycle.dat"
            << QStringList{"DROP TABLE Cycle",
                           "CREATE TABLE cycle (date TEXT PRIMARY KEY, menzlength INTEGER, "
                           "cyclelength INTEGER)",
                           cycleRow}
            << false << false;
        // An extra column is accepted; the edit below shows it survives a post.
        QTest::newRow("cycle table with an extra field")
            << "Cycle.dat"
            << QStringList{"ALTER TABLE Cycle ADD COLUMN Comment TEXT",
                           "INSERT INTO Cycle VALUES ('2024-03-01', 5, 28, 'kept')"}
            << false << false;
        // A required column replaced by another is reported, and the cycle table then stays
        // closed.
        QTest::newRow("cycle table without CycleLength")
            << "Cycle.dat"
            << QStringList{"DROP TABLE Cycle",
                           "CREATE TABLE Cycle (Date TEXT PRIMARY KEY, MenzLength INTEGER, "
                           "Other TEXT)",
                           "INSERT INTO Cycle VALUES ('2024-03-01', 5, 'x')"}
            << false << true;
        QTest::newRow("damaged pills") << "Pills.dat" << manyPills << true << true;
        QTest::newRow("damaged temperatures") << "Temperatures.dat" << manyTemps << true << true;
        // Without Date, Temperatures is faulty, but Cycle.dat still opens.
        QTest::newRow("temperatures without a date field")
            << "Temperatures.dat"
            << QStringList{"DROP TABLE Temperatures", "CREATE TABLE Temperatures (Day TEXT, "
                                                      "Temperature REAL)"}
            << false << true;
    }
    void herFaultyTablesAreReportedAndSheStays()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, sql);
        QFETCH(bool, damage);
        QFETCH(bool, reported);
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        const QString path = UserStore::UserFile("Anna", file);
        QVERIFY(runSql(path, sql));
        if (damage)
            QVERIFY(damagePages(path));
        // Bytes taken before the form opens anything, or empty when the file cannot be read. A
        // reported file must still equal them afterwards.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(Globals::SetActiveUser("Anna"));
        Globals::ResetState();

        TCiclaraMainForm* f = form();
        QVERIFY(showAndWait());
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Anna"));
        // She stays active in the settings file too, and no Noname folder is made as a fallback.
        QCOMPARE(ini().value("Users/ActiveUser").toString(), QStringLiteral("Anna"));
        QVERIFY(!QFileInfo::exists(Globals::ProgramDir() + "Noname"));
        if (reported) {
            QCOMPARE(m_messages->shown().size(), 1);
            QCOMPARE(m_messages->shown().first().kind, int(Msg::Error));
            QVERIFY2(m_messages->lastText().contains(path), qPrintable(m_messages->lastText()));
        } else {
            QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
        }
        QCOMPARE(f->MainTable->fileName(), UserStore::UserFile("Anna", "Cycle.dat"));
        // Only a faulty cycle table keeps MainTable closed. Faults in her other tables leave it
        // open.
        const bool cycleFaulty = reported && file == "Cycle.dat";
        QCOMPARE(f->MainTable->isOpen(), !cycleFaulty);
        if (file == "Cycle.dat" && !cycleFaulty) {
            QCOMPARE(f->MainTable->recordCount(), 1);
            QCOMPARE(f->MainTable->intValue("CycleLength"), 28);
            // A field of her table that is not described is kept through an edit.
            f->MainTable->edit();
            f->MainTable->setValue("MenzLength", 6);
            QVERIFY2(f->MainTable->post(), qPrintable(f->MainTable->errorString()));
            // Only the row with the extra column checks the file directly, reading Comment beside
            // the edited MenzLength.
            if (QTest::currentDataTag() == QByteArray("cycle table with an extra field")) {
                // The form's table is closed before a second connection reads the same file.
                f->MainTable->close();
                const QString conn = Db::OpenConnection(path);
                {
                    QSqlQuery q(QSqlDatabase::database(conn));
                    QVERIFY(q.exec("SELECT Comment, MenzLength FROM Cycle") && q.next());
                    QCOMPARE(q.value(0).toString(), QStringLiteral("kept"));
                    QCOMPARE(q.value(1).toInt(), 6);
                }
                Db::CloseConnection(conn);
            }
        }
        // Closed so the byte comparison reads the file as the form leaves it.
        f->MainTable->close();
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        if (reported)
            QCOMPARE(after.readAll(), before);
    }

    void damagedCycleTableIsReportedAndLeftAlone()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        const QString path = UserStore::UserFile("Anna", "Cycle.dat");
        // 4096 bytes of one letter do not form a table file, so opening it must fail. It must be
        // reported once and the file left unchanged.
        const QByteArray junk(4096, 'x');
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(junk);
        }
        Globals::SetActiveUser("Anna");
        // Called without showing the window; the error still goes through the message answerer.
        form()->OpenActiveUser();
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, int(Msg::Error));
        QVERIFY(m_messages->lastText().contains(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), junk);
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Anna"));
    }

    void messagesShowAndCloseTheResourcesForm()
    {
        TCiclaraMainForm* f = form();
        auto* resources = new THotSincingForm(f);
        // The form receives the resources form to show and close on request.
        f->SetResourcesForm(resources);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // HandleMessage answers 0 at once; the modal form appears asynchronously, hence the
        // polling check.
        QCOMPARE(f->HandleMessage(TCiclaraMainForm::ShowResourcesMessage), 0);
        QTRY_VERIFY(resources->isVisible());
        QVERIFY(resources->isModal());
        // Asked again while it is open: answered at once, nothing more opens.
        QCOMPARE(f->HandleMessage(TCiclaraMainForm::ShowResourcesMessage), 0);
        QCOMPARE(f->HandleMessage(TCiclaraMainForm::CloseResourcesMessage), 0);
        QTRY_VERIFY(!resources->isVisible());
        QVERIFY(f->isVisible());
    }

    void endpointMessagesRaiseAndClose()
    {
        TCiclaraMainForm* f = form();
        QSignalSpy closed(f, &TCiclaraMainForm::closed);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->showMinimized();
        QTRY_VERIFY(f->isMinimized());
        // BringToFront restores a minimized window, and CloseRequest closes it, emitting closed
        // once.
        QCOMPARE(f->HandleMessage(Endpoints::BringToFront), 0);
        QTRY_VERIFY(!f->isMinimized());
        QCOMPARE(f->HandleMessage(Endpoints::CloseRequest), 0);
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!f->isVisible());
    }

    void exitClosesTheWindow()
    {
        TCiclaraMainForm* f = form();
        QSignalSpy closed(f, &TCiclaraMainForm::closed);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->ExitAction->trigger();
        // Exit emits closed before trigger returns, so no polling is needed.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!f->isVisible());
    }

    void helpOpensThePageOfTheContext_data()
    {
        // Columns: screen name, whether that screen or the main window is the help target, whether
        // it is the current screen, a help context set on the focused field (0 for none), language
        // id and the expected page ending.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("targetIsScreen");
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("fieldContext");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("page");
        // The temperature screen is its own help target.
        QTest::newRow("screen as target")
            << "TemperatureForm" << true << true << 0 << 1033 << "/help/en/4003.html";
        // The cycle view sends F1 to the main window's page.
        QTest::newRow("main window as target")
            << "CycleViewForm" << false << true << 0 << 1033 << "/help/en/1001.html";
        // When another screen is current, F1 uses the screen's own context even though the main
        // window is its target.
        QTest::newRow("not the current screen")
            << "CycleViewForm" << false << false << 0 << 1033 << "/help/en/3003.html";
        // A context on the focused field wins over both the screen's and the main window's.
        QTest::newRow("field with its own context")
            << "CycleViewForm" << false << true << 3001 << 1033 << "/help/en/3001.html";
        // Language 2 moves the page from help/en to help/bg.
        QTest::newRow("Bulgarian")
            << "TemperatureForm" << true << true << 0 << 2 << "/help/bg/4003.html";
    }
    void helpOpensThePageOfTheContext()
    {
        QFETCH(QString, screen);
        QFETCH(bool, targetIsScreen);
        QFETCH(bool, current);
        QFETCH(int, fieldContext);
        QFETCH(int, language);
        QFETCH(QString, page);
        Globals::SetLanguageId(language);
        TCiclaraMainForm* f = form();
        // The temperature screen carries 4003, the cycle view 3003, matching the expected pages.
        QWidget* s = makeScreen(screen, screen == "TemperatureForm" ? 4003 : 3003);
        f->EmbedScreen(s);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->ShowScreen(s, targetIsScreen ? s : static_cast<QWidget*>(f));
        if (!current)
            f->CurrentScreenName = QStringLiteral("SheduleEditForm");
        auto* edit = s->findChild<QLineEdit*>();
        if (fieldContext)
            edit->setProperty("helpContext", fieldContext);
        f->activateWindow();
        edit->setFocus();
        // Window activation and focus arrive asynchronously, so F1 is sent only once the edit
        // really has focus.
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // F1 must open exactly one local file whose path ends with the expected page.
        QTest::keyClick(edit, Qt::Key_F1);
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().isLocalFile());
        QVERIFY2(m_opened.first().toLocalFile().endsWith(page),
                 qPrintable(m_opened.first().toLocalFile()));
    }

    void helpCommandOpensTheContents()
    {
        form()->HelpAction->trigger();
        QCOMPARE(m_opened.size(), 1);
        // The help command opens page 1001 in English, the language of a fresh home.
        QVERIFY(m_opened.first().toLocalFile().endsWith("/help/en/1001.html"));
    }

    void homePageFollowsTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("opened");
        // English and Bulgarian each have a home page; language 1031 opens nothing.
        QTest::newRow("English") << 1033 << true;
        QTest::newRow("Bulgarian") << 2 << true;
        QTest::newRow("other") << 1031 << false;
    }
    void homePageFollowsTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(bool, opened);
        Globals::SetLanguageId(language);
        form()->HomePageAction->trigger();
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
        if (opened) {
            QCOMPARE(m_opened.first(), QUrl(TCiclaraMainForm::HomePageAddress(language)));
            QCOMPARE(m_opened.first().scheme(), QStringLiteral("https"));
        }
        // Each language's address differs, so the language choice is observable in the URL.
        QVERIFY(TCiclaraMainForm::HomePageAddress(2) != TCiclaraMainForm::HomePageAddress(1033));
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
