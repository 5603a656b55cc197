// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle screens inside the main window: the add-cycle command and the calendar
// settings reaching the cycle screens' date controls.
#include "AddNewCycleU.h"
#include "CiclaraMainU.h"
#include "CiclaraTable.h"
#include "CiclaraView.h"
#include "CyclesViewU.h"
#include "Globals.h"
#include "MainWindowBuilder.h"
#include "NiceCalendar.h"
#include "PredictionU.h"
#include "TestHome.h"
#include "UserAccounts.h"
#include "UserStore.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

class TestMainCycles : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Answers and records the message boxes the main window raises; the add-cycle test checks that
    // none were shown.
    std::unique_ptr<MessageAnswerer> m_messages;
    std::unique_ptr<TCiclaraMainForm> m_form;
    // Borrowed pointers to child screens of m_form, found by type after it is built. cleanup()
    // does not clear them, so they are only usable while m_form exists.
    TAddNewCycleForm* m_addCycle = nullptr;
    TCycleViewForm* m_cycleView = nullptr;
    TPredictionForm* m_prediction = nullptr;

    // The main window with the cycle screens made and embedded as the start does.
    void makeMainWindow()
    {
        // Build() makes the window with its embedded screens; each screen is then found among its
        // children by type, and QVERIFY stops this helper, not the test, if one is missing.
        m_form = MainWindowBuilder::Build();
        m_addCycle = m_form->findChild<TAddNewCycleForm*>();
        m_prediction = m_form->findChild<TPredictionForm*>();
        m_cycleView = m_form->findChild<TCycleViewForm*>();
        QVERIFY(m_addCycle && m_prediction && m_cycleView);
    }

    // The screen in front: the embedded screen drawn at the middle of the screen area.
    QWidget* frontScreen() const
    {
        const QRect area = m_form->ScreenRect();
        // childAt() gives the deepest widget at the middle of the screen area, so the loop climbs
        // through parents until it reaches one of the registered screens, returning nullptr if
        // none covers that point.
        QWidget* w = m_form->ClientArea()->childAt(area.center());
        while (w && !m_form->Screens().contains(w))
            w = w->parentWidget();
        return w;
    }

    int selectedRow() const
    {
        const QModelIndexList rows = m_cycleView->DBGrid1->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
    }
    void cleanup()
    {
        // Teardown runs in reverse order of setup: the window first, then the user account hooks
        // are cleared, then the message answerer and the test home.
        m_form.reset();
        UserAccounts::SetHooks({});
        m_messages.reset();
        m_home.reset();
    }

    // Each opening of the prediction resets what the user changed there; the commands set
    // the help target and the focus as they switch.
    void commandsSwitchWithTheirHelpTargetAndFocus()
    {
        QVERIFY(UserStore::CreateDefaultUser(QStringLiteral("Maria")));
        Globals::SetActiveUser(QStringLiteral("Maria"));
        makeMainWindow();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // The QTRY_ macros spin the event loop while they poll, because the first-show work and
        // the focus change complete after show() returns.
        QTRY_VERIFY(m_form->FirstShowDone());
        // On the cycle view, the help target is the main window itself; the prediction command
        // switches it to the prediction screen.
        QCOMPARE(m_form->HelpTarget.data(), static_cast<QWidget*>(m_form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_cycleView->DBGrid1));

        m_form->command(QStringLiteral("PredictionAction"))->trigger();
        QCOMPARE(m_form->HelpTarget.data(), static_cast<QWidget*>(m_prediction));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_prediction->PredictBtn));
        const QDate start = m_prediction->StartCal->CalendarDate();
        const QDate end = m_prediction->EndCal->CalendarDate();
        const QString length = m_prediction->CycleLenEdit->text();
        // A prediction with the opening values fills more than one row, so the reset checked below
        // can be seen.
        QTest::mouseClick(m_prediction->PredictBtn, Qt::LeftButton);
        const int predictedRows = m_prediction->StringGrid1->rowCount();
        QVERIFY(predictedRows > 2);

        // Changes both dates and the length and leaves the grid filled, then switches away;
        // opening the prediction again must undo all of it.
        m_prediction->StartCal->SetCalendarDate(start.addDays(3));
        m_prediction->EndCal->SetCalendarDate(end.addDays(40));
        m_prediction->CycleLenEdit->setText(QStringLiteral("31"));
        m_form->command(QStringLiteral("CycleViewAction"))->trigger();
        QCOMPARE(m_form->HelpTarget.data(), static_cast<QWidget*>(m_form.get()));
        // The current screen name matches the cycle view's object name.
        QCOMPARE(m_form->CurrentScreenName, QStringLiteral("CycleViewForm"));

        m_form->command(QStringLiteral("PredictionAction"))->trigger();
        QCOMPARE(m_prediction->StartCal->CalendarDate(), start);
        QCOMPARE(m_prediction->EndCal->CalendarDate(), end);
        QCOMPARE(m_prediction->CycleLenEdit->text(), length);
        // Back to the header (the table's own) and one blank row.
        QCOMPARE(m_prediction->StringGrid1->rowCount(), 1);
        // The one remaining row's date cell is either absent or empty.
        QVERIFY(!m_prediction->StringGrid1->item(0, 1) ||
                m_prediction->StringGrid1->item(0, 1)->text().isEmpty());
    }

    void addCycleShowsTheNewCycleOnTheCycleView()
    {
        const QDate today = QDate::currentDate();
        QVERIFY(UserStore::CreateDefaultUser(QStringLiteral("Maria")));
        Globals::SetActiveUser(QStringLiteral("Maria"));
        {
            // The cycle file is written directly, before the window exists; the block ends this
            // table's lifetime before the main window is built.
            CiclaraTable cycles(Schema::Cycle());
            cycles.setFileName(
                UserStore::UserFile(QStringLiteral("Maria"), QStringLiteral("Cycle.dat")));
            QVERIFY(cycles.open());
            // Two cycles, 60 and 30 days before today, each stored with length 30, so the newest
            // starts 30 days ago and the average length is 30.
            for (int back : {60, 30}) {
                cycles.insert();
                cycles.setValue(QStringLiteral("Date"), today.addDays(-back));
                cycles.setValue(QStringLiteral("MenzLength"), 5);
                cycles.setValue(QStringLiteral("CycleLength"), 30);
                QVERIFY(cycles.post());
            }
        }
        makeMainWindow();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QTRY_VERIFY(m_form->FirstShowDone());
        // The cycle view is the screen in front once the window is first shown.
        QCOMPARE(frontScreen(), m_cycleView);
        QCOMPARE(m_cycleView->CiclaraView1->StartDate(), today.addDays(-30));

        // From another screen, the command brings the cycle view back to the front.
        m_form->command(QStringLiteral("PredictionAction"))->trigger();
        QCOMPARE(frontScreen(), m_prediction);
        QCOMPARE(m_form->CurrentScreenName, QStringLiteral("PredictionForm"));

        QPoint dialogAt;
        QDate shownStart;
        QString shownLength;
        QWidget* frontWhileOpen = nullptr;
        // Polls every 20 ms until the add-cycle dialog is the active modal widget. It then records
        // what the dialog shows and which screen is in front, stops and deletes itself, and clicks
        // OK. The locals it captures by reference stay alive because the test waits below for the
        // dialog to close.
        auto* timer = new QTimer(this);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, this, [&, timer] {
            if (QApplication::activeModalWidget() != m_addCycle)
                return;
            timer->stop();
            timer->deleteLater();
            dialogAt = m_addCycle->pos();
            shownStart = m_addCycle->StartCal->CalendarDate();
            shownLength = m_addCycle->CycleLenEdit->text();
            frontWhileOpen = frontScreen();
            QTest::mouseClick(m_addCycle->OKBtn, Qt::LeftButton);
        });
        timer->start();
        // The add command's toolbar button, found by object name, must exist and be enabled before
        // it is clicked.
        auto* button = m_form->ToolBar1->findChild<QToolButton*>(QStringLiteral("SBAddNewCycle"));
        QVERIFY(button && button->isEnabled());
        // The size the window system knows before the dialog opens places it.
        const QSize dialogFrame = m_addCycle->frameGeometry().size();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!m_addCycle->isVisible());

        // Opening the dialog brought the cycle view to the front in place of the prediction
        // screen.
        QCOMPARE(frontWhileOpen, m_cycleView);
        QCOMPARE(shownStart, today);
        QCOMPARE(shownLength, QStringLiteral("30")); // the average of the stored lengths
        // 10 pixels inside the right edge, centred between toolbar and status bar.
        const QRect frame = m_form->frameGeometry();
        const int clientTop = m_form->ClientArea()->mapToGlobal(QPoint(0, 0)).y();
        const int area =
            m_form->ClientArea()->height() - m_form->ToolbarHeight() - m_form->StatusBarHeight();
        // x is the window frame's right edge, less the dialog frame's width, less 10. y is the
        // client top plus the toolbar height plus half the area between toolbar and status bar,
        // less half the dialog frame's height.
        QCOMPARE(dialogAt.x(), frame.left() + frame.width() - dialogFrame.width() - 10);
        QCOMPARE(dialogAt.y(),
                 clientTop + m_form->ToolbarHeight() + area / 2 - dialogFrame.height() / 2);

        // The new cycle is stored, current, drawn and selected in the grid.
        CiclaraTable* table = m_form->MainTable;
        // Three records after storing today. The former newest, 30 days back, keeps length 30,
        // exactly the days from its start to today.
        QCOMPARE(table->recordCount(), 3);
        QCOMPARE(table->dateValue(QStringLiteral("Date")), today);
        QCOMPARE(table->recordAt(1).value(QStringLiteral("CycleLength")).toInt(), 30);
        QCOMPARE(m_form->CurrentScreenName, QStringLiteral("CycleViewForm"));
        QCOMPARE(frontScreen(), m_cycleView);
        QVERIFY(!m_cycleView->CiclaraView1->isHidden());
        QCOMPARE(m_cycleView->CiclaraView1->StartDate(), today);
        QCOMPARE(m_cycleView->CiclaraView1->CycleLen(), 30);
        // The new cycle is row 2, the third and newest, and it is the selected grid row.
        QCOMPARE(selectedRow(), 2);
        QVERIFY(m_messages->shown().isEmpty());
    }

    void calendarSettingsReachTheCycleScreens()
    {
        makeMainWindow();
        // Sets native language and a week start of 0 globally, then pushes them to the screens in
        // one call; all four calendars and the cycle view must then report these values.
        Globals::SetNativeLanguage(true);
        Globals::CalendarSettings().StartOfWeek = 0;
        m_form->ApplyCalendarSettingsToScreens();
        for (TNiceCalendar* cal : {m_addCycle->StartCal, m_addCycle->EndCal, m_prediction->StartCal,
                                   m_prediction->EndCal}) {
            QCOMPARE(cal->StartOfWeek(), 0);
            QVERIFY(cal->NativeLanguage());
        }
        QVERIFY(m_cycleView->CiclaraView1->NativeLanguage());
        // All three cycle commands are enabled once the window is built.
        QVERIFY(m_form->CycleViewAction->isEnabled());
        QVERIFY(m_form->AddCycleAction->isEnabled());
        QVERIFY(m_form->PredictionAction->isEnabled());
    }
};

QTEST_MAIN(TestMainCycles)
#include "tst_maincycles.moc"
