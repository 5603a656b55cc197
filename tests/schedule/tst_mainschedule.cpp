// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule screen inside the main window: its command, and a changed day stored when
// the window closes.
#include "CiclaraMainU.h"
#include "Clock.h"
#include "Globals.h"
#include "MainWindowBuilder.h"
#include "MiCalendar.h"
#include "SheduleEditU.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>

// Opens the schedule screen through the main window's command, ticks one box and checks that the
// changed day reaches Pills.dat only when the window closes.
class TestMainSchedule : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Created after the test home in init and destroyed before it in cleanup, the reverse of the
    // order they were made.
    std::unique_ptr<MessageAnswerer> m_messages;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        // A fixed today makes the screen open on 15 June 2001, which both the selected-date check
        // and the stored row's date rely on.
        Clock::SetToday(QDate(2001, 6, 15));
    }
    void cleanup()
    {
        Clock::SetToday(QDate());
        m_messages.reset();
        m_home.reset();
    }

    void closingTheWindowStoresTheChangedDay()
    {
        QVERIFY(UserStore::CreateDefaultUser(QStringLiteral("Maria")));
        Globals::SetActiveUser(QStringLiteral("Maria"));
        std::unique_ptr<TCiclaraMainForm> form = MainWindowBuilder::Build();
        auto* screen = form->findChild<TSheduleEditForm*>();
        QVERIFY(screen);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The command is only triggered once the first show has finished, so the screen switch is
        // not raced by start-up work.
        QTRY_VERIFY(form->FirstShowDone());

        form->command(QStringLiteral("SchedulerAction"))->trigger();
        QCOMPARE(form->CurrentScreenName, QStringLiteral("SheduleEditForm"));
        QCOMPARE(form->HelpTarget.data(), static_cast<QWidget*>(form.get()));
        QTRY_VERIFY(screen->MiCalendar1->hasFocus());
        QCOMPARE(screen->SelectedDate(), QDate(2001, 6, 15));
        // Ticking the heavy box marks the screen dirty, but the empty June query below proves
        // nothing has been written yet.
        screen->HeavyCB->click();
        QVERIFY(screen->Dirty());
        const QString pills = Globals::CurrentUserDir() + QStringLiteral("Pills.dat");
        QVERIFY(UserStore::SelectMonth(pills, QDate(2001, 6, 1), QDate(2001, 6, 30)).isEmpty());

        // Closing is what stores the day: one June row dated the 15th, with the heavy box giving
        // bleeding code 3.
        form->close();
        const QList<QVariantMap> rows =
            UserStore::SelectMonth(pills, QDate(2001, 6, 1), QDate(2001, 6, 30));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("Date")).toDate(), QDate(2001, 6, 15));
        QCOMPARE(rows[0].value(QStringLiteral("Bleeding")).toInt(), 3);
    }
};

QTEST_MAIN(TestMainSchedule)
#include "tst_mainschedule.moc"
