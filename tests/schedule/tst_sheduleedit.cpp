// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule screen on a real Pills.dat: editors and their rules, days written when
// left, month moves, clearing a day and a month, and the diary a change belongs to.
#include "Clock.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MiCalendar.h"
#include "SheduleEditU.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <memory>

class TestSheduleEdit : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_messages;
    std::unique_ptr<TSheduleEditForm> m_form;

    static QString userDir(const QString& user) { return Globals::ProgramDir() + user + "/"; }
    static QString pills(const QString& user = QStringLiteral("Maria"))
    {
        return userDir(user) + QStringLiteral("Pills.dat");
    }
    static QList<QVariantMap> month(int year, int month, const QString& user = "Maria")
    {
        const QDate first(year, month, 1);
        return UserStore::SelectMonth(pills(user), first, first.addMonths(1).addDays(-1));
    }
    void put(const DiaryDay& day, const QString& user = QStringLiteral("Maria"))
    {
        ScheduleDiary d;
        QVERIFY(d.loadMonth(pills(user), day.date, false));
        QVERIFY(d.writeDay(day));
    }
    void open()
    {
        m_form = std::make_unique<TSheduleEditForm>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void selectDay(int day) { m_form->MiCalendar1->setDay(day); }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        Globals::SetCurrentUserDir(userDir(QStringLiteral("Maria")));
        Clock::SetToday(QDate(2001, 6, 15));
    }
    void cleanup()
    {
        m_form.reset();
        Clock::SetToday(QDate());
        m_messages.reset();
        m_home.reset();
    }

    // The first showing makes the missing diary, selects today and names the month.
    void showingOpensTodayInAFreshDiary()
    {
        open();
        QVERIFY(QFile::exists(pills()));
        QCOMPARE(m_form->SelectedDate(), QDate(2001, 6, 15));
        QCOMPARE(m_form->DateLabel->text(), QStringLiteral("June 2001"));
        QCOMPARE(m_form->MiCalendar1->StartOfWeek(), int(Globals::CalendarSettings().StartOfWeek));
        QVERIFY(!m_form->Dirty());
        QVERIFY(!m_form->TimePicker->isVisible());
    }

    void bulgarianLayoutAndMonthName()
    {
        Globals::SetLanguageId(2);
        open();
        QCOMPARE(m_form->DateLabel->text(), QStringLiteral("Юни 2001"));
        QCOMPARE(m_form->NoteMemoBmp->y(), m_form->NoteMemo->y() - 16);
        QCOMPARE(m_form->NoteLabel->y(), m_form->NoteMemo->y() - 14);
    }

    // One box at a time; the drop follows at once; an unchecked box leaves code 0.
    void bleedingBoxesAreExclusive()
    {
        open();
        m_form->HeavyCB->click();
        QCOMPARE(int(m_form->MiCalendar1->GetSelectedDayMarks().bleeding), 3);
        m_form->NormalCB->click();
        QVERIFY(!m_form->HeavyCB->isChecked() && m_form->NormalCB->isChecked());
        QCOMPARE(int(m_form->MiCalendar1->GetSelectedDayMarks().bleeding), 2);
        QTest::mouseClick(m_form->SlightBmp, Qt::LeftButton);
        QVERIFY(m_form->SlightCB->isChecked() && !m_form->NormalCB->isChecked());
        m_form->SlightCB->click();
        QCOMPARE(int(m_form->MiCalendar1->GetSelectedDayMarks().bleeding), 0);
        QVERIFY(m_form->Dirty());
        selectDay(16);
        const QList<QVariantMap> rows = month(2001, 6);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Date").toDate(), QDate(2001, 6, 15));
        QCOMPARE(rows[0].value("Bleeding").toInt(), 0);
    }

    void pillTimeRules()
    {
        put({QDate(2001, 6, 10), QTime(10, 15), true, 0, QString()});
        open();
        // A new pill gets the time of checking, and the picker shows only with a pill.
        const QTime before = QTime::currentTime();
        m_form->PillCB->click();
        QVERIFY(m_form->TimePicker->isVisible());
        const QTime set = m_form->TimePicker->time();
        QVERIFY(set != QTime(0, 0) || before.hour() == 0);
        QVERIFY(qAbs(set.secsTo(QTime(before.hour(), before.minute()))) <= 60);
        QVERIFY(m_form->MiCalendar1->GetSelectedDayMarks().pill);
        QTest::mouseClick(m_form->Label1, Qt::LeftButton);
        QVERIFY(!m_form->PillCB->isChecked() && !m_form->TimePicker->isVisible());
        QVERIFY(!m_form->MiCalendar1->GetSelectedDayMarks().pill);

        // A day taken at 10:15 shows and keeps 10:15, also when its pill is checked again.
        selectDay(10);
        QCOMPARE(m_form->TimePicker->time(), QTime(10, 15));
        m_form->PillCB->click();
        m_form->PillCB->click();
        QCOMPARE(m_form->TimePicker->time(), QTime(10, 15));
        // A time set by hand is kept, midnight too.
        m_form->TimePicker->setTime(QTime(0, 0));
        QVERIFY(m_form->Dirty());
        selectDay(11);
        QCOMPARE(month(2001, 6).at(0).value("PillTime").toTime(), QTime(0, 0));
    }

    // The note glyph appears with the first character and goes with the last; the note is
    // stored exactly as typed.
    void noteGlyphAndNoteText()
    {
        open();
        QTest::keyClick(m_form->NoteMemo, Qt::Key_A);
        QVERIFY(m_form->MiCalendar1->GetSelectedDayMarks().hasNote);
        QTest::keyClick(m_form->NoteMemo, Qt::Key_Backspace);
        QVERIFY(!m_form->MiCalendar1->GetSelectedDayMarks().hasNote);
        QString note = QStringLiteral("Болка \"силна\"\nвтори ред\n");
        note += QString(10000, QLatin1Char('x'));
        m_form->NoteMemo->setPlainText(note);
        QVERIFY(m_form->MiCalendar1->GetSelectedDayMarks().hasNote);
        selectDay(20);
        QVERIFY(m_form->NoteMemo->toPlainText().isEmpty());
        QCOMPARE(month(2001, 6).at(0).value("Note").toString(), note);
        selectDay(15);
        QCOMPARE(m_form->NoteMemo->toPlainText(), note);
        QVERIFY(!m_form->Dirty());
    }

    // Moving on from 31 January writes it there and selects the last day of February.
    void monthMovesKeepTheDayWithinTheMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("february");
        QTest::newRow("2001") << 2001 << 28;
        QTest::newRow("2004") << 2004 << 29;
    }
    void monthMovesKeepTheDayWithinTheMonth()
    {
        QFETCH(int, year);
        QFETCH(int, february);
        Clock::SetToday(QDate(year, 1, 31));
        put({QDate(year, 2, february), QTime(0, 0), false, 2, QString()});
        open();
        m_form->HeavyCB->click();
        m_form->NextSB->click();
        QCOMPARE(m_form->SelectedDate(), QDate(year, 2, february));
        QCOMPARE(m_form->DateLabel->text(), QStringLiteral("February %1").arg(year));
        QVERIFY(m_form->NormalCB->isChecked());
        QCOMPARE(month(year, 1).size(), 1);
        QCOMPARE(month(year, 1).at(0).value("Bleeding").toInt(), 3);
        QCOMPARE(month(year, 2).at(0).value("Bleeding").toInt(), 2);
        m_form->PrevSB->click();
        QCOMPARE(m_form->SelectedDate(), QDate(year, 1, february));
        QCOMPARE(int(m_form->MiCalendar1->DayMarks(31).bleeding), 3);
    }

    // Clear month: every June record goes, 1 July stays, a pending June change is dropped.
    void clearMonth()
    {
        put({QDate(2001, 6, 1), QTime(0, 0), true, 1, QStringLiteral("a")});
        put({QDate(2001, 6, 30), QTime(0, 0), false, 3, QString()});
        put({QDate(2001, 7, 1), QTime(8, 0), true, 2, QString()});
        open();
        m_form->HeavyCB->click();
        m_messages->queue(Msg::mrNo);
        m_form->ClearMonthBtn->click();
        QCOMPARE(month(2001, 6).size(), 2);
        m_messages->queue(Msg::mrYes);
        m_form->ClearMonthBtn->click();
        QCOMPARE(m_messages->lastText(), Res::Text("ClearWholeMonthConfirm"));
        QCOMPARE(month(2001, 6).size(), 0);
        QCOMPARE(month(2001, 7).size(), 1);
        for (int day = 1; day <= 31; ++day)
            QCOMPARE(m_form->MiCalendar1->DayMarks(day), TDayMarks{});
        QVERIFY(!m_form->Dirty() && !m_form->HeavyCB->isChecked());
        selectDay(3);
        QCOMPARE(month(2001, 6).size(), 0);
    }

    // Clear day empties the editors and, once the day is left, its record.
    void clearDayLeavesAnEmptiedRecord()
    {
        put({QDate(2001, 6, 15), QTime(9, 30), true, 3, QStringLiteral("note")});
        open();
        QVERIFY(m_form->HeavyCB->isChecked() && m_form->PillCB->isChecked());
        QCOMPARE(m_form->NoteMemo->toPlainText(), QStringLiteral("note"));
        m_messages->queue(Msg::mrYes);
        m_form->ClearDayBtn->click();
        QCOMPARE(m_messages->lastText(), Res::Text("ClearCurrDayConfirm"));
        QCOMPARE(m_form->MiCalendar1->GetSelectedDayMarks(), m_form->DayMarksFromEditors());
        QCOMPARE(int(m_form->MiCalendar1->GetSelectedDayMarks().bleeding), 0);
        selectDay(16);
        const QList<QVariantMap> rows = month(2001, 6);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Bleeding").toInt(), 0);
        QVERIFY(!rows[0].value("Pill").toBool());
        QCOMPARE(rows[0].value("PillTime").toTime(), QTime(0, 0));
        QVERIFY(rows[0].value("Note").toString().isEmpty());
    }

    // Showing the screen again writes the pending day before selecting today.
    void showingAgainWritesThePendingDay()
    {
        open();
        selectDay(2);
        m_form->SlightCB->click();
        m_form->FormShow();
        QCOMPARE(m_form->SelectedDate(), QDate(2001, 6, 15));
        QCOMPARE(month(2001, 6).at(0).value("Date").toDate(), QDate(2001, 6, 2));
    }

    // A change made in Maria's diary is stored in hers, however late, after another user
    // became active; her month is then read again for the new user.
    void pendingDayStaysInItsUsersDiary()
    {
        put({QDate(2001, 6, 4), QTime(0, 0), false, 2, QString()}, QStringLiteral("Elena"));
        open();
        m_form->HeavyCB->click();
        Globals::SetCurrentUserDir(userDir(QStringLiteral("Elena")));
        m_form->StorePendingDay();
        QCOMPARE(month(2001, 6).size(), 1);
        QCOMPARE(month(2001, 6, QStringLiteral("Elena")).size(), 1);
        m_form->ReloadMonth();
        QCOMPARE(int(m_form->MiCalendar1->DayMarks(4).bleeding), 2);
        QCOMPARE(int(m_form->MiCalendar1->DayMarks(15).bleeding), 0);
        QVERIFY(!m_form->HeavyCB->isChecked());
    }
};

QTEST_MAIN(TestSheduleEdit)
#include "tst_sheduleedit.moc"
