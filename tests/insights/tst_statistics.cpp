// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics screen in the window the program builds: its command after the
// prediction, the figures of a regular history and their update after a new cycle.
#include "CiclaraMainU.h"
#include "CiclaraTable.h"
#include "Clock.h"
#include "Globals.h"
#include "MainWindowBuilder.h"
#include "StatisticsU.h"
#include "TestHome.h"
#include "UserAccounts.h"
#include "UserStore.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {
const QDate FirstStart(2025, 12, 1);
}

class TestStatistics : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_messages;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        Clock::SetToday(QDate(2026, 12, 11));
        QVERIFY(UserStore::CreateDefaultUser(QStringLiteral("Maria")));
        QVERIFY(Globals::SetActiveUser(QStringLiteral("Maria")));
        CiclaraTable cycles(Schema::Cycle());
        cycles.setFileName(
            UserStore::UserFile(QStringLiteral("Maria"), QStringLiteral("Cycle.dat")));
        QVERIFY(cycles.open());
        // Thirteen cycles of 28 days with periods of 4 and 6 days by turns.
        for (int i = 0; i < 13; ++i) {
            cycles.insert();
            cycles.setValue(QStringLiteral("Date"), FirstStart.addDays(28 * i));
            cycles.setValue(QStringLiteral("MenzLength"), i % 2 ? 6 : 4);
            cycles.setValue(QStringLiteral("CycleLength"), 28);
            QVERIFY(cycles.post());
        }
    }
    void cleanup()
    {
        UserAccounts::SetHooks({});
        m_messages.reset();
        m_home.reset();
    }

    void figuresOfARegularHistory()
    {
        std::unique_ptr<TCiclaraMainForm> main = MainWindowBuilder::Build();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QTRY_VERIFY(main->FirstShowDone());

        // The command sits in the Tools menu right after the prediction.
        QAction* command = main->command(QStringLiteral("StatisticsAction"));
        QVERIFY(command && command->isEnabled());
        auto* tools = main->findChild<QMenu*>(QStringLiteral("Tools1"));
        QVERIFY(tools);
        const QList<QAction*> actions = tools->actions();
        const int prediction =
            int(actions.indexOf(main->command(QStringLiteral("PredictionAction"))));
        QVERIFY(prediction >= 0);
        QCOMPARE(actions.value(prediction + 1), command);

        command->trigger();
        QCOMPARE(main->CurrentScreenName, QStringLiteral("StatisticsForm"));
        auto* screen = main->findChild<TStatisticsForm*>();
        QVERIFY(screen && screen->isVisible());

        // Rows: counted, average, median, deviation, shortest, longest. Columns: length
        // over all and the last 12, period over all and the last 12.
        const QStringList lengthAll{"12", "28.0", "28", "0.0", "28", "28"};
        const QStringList periodAll{"13", "4.9", "4", "1.0", "4", "6"};
        const QStringList periodRecent{"12", "5.0", "5", "1.0", "4", "6"};
        for (int r = 0; r < 6; ++r) {
            QCOMPARE(screen->FigureText(r, 0), lengthAll[r]);
            QCOMPARE(screen->FigureText(r, 1), lengthAll[r]);
            QCOMPARE(screen->FigureText(r, 2), periodAll[r]);
            QCOMPARE(screen->FigureText(r, 3), periodRecent[r]);
        }
        const QDate newest = FirstStart.addDays(28 * 12);
        QCOMPARE(screen->PredictedText(0), newest.addDays(28).toString("d MMMM yyyy"));
        QCOMPARE(screen->RangeText(2), newest.addDays(84).toString("d MMMM yyyy"));
        QVERIFY(
            screen->NoteLabel->text().contains(QStringLiteral("not a method of contraception")));

        // A new cycle through the window's table: the screen counts it at once.
        CiclaraTable* table = main->cycleTable();
        table->insert();
        table->setValue(QStringLiteral("Date"), newest.addDays(32));
        table->setValue(QStringLiteral("MenzLength"), 5);
        table->setValue(QStringLiteral("CycleLength"), 28);
        QVERIFY(table->post());
        QTRY_COMPARE(screen->FigureText(0, 0), QStringLiteral("13"));
        QCOMPARE(screen->FigureText(5, 0), QStringLiteral("32"));
        QVERIFY(screen->TitleLabel->text().contains(QStringLiteral("14")));
        QVERIFY(screen->RangeText(0).contains(QStringLiteral(" to ")));
    }
};

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
