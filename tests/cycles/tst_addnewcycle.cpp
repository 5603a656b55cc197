// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddNewCycleU.h"
#include "Clock.h"
#include "CycleScreenCommon.h"
#include "CycleScreensFixture.h"
#include "HotSincingTexts.h"
#include "MessageBox.h"
#include "NiceCalendar.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using Fx = CycleScreensFixture;

// Each test function gets a fresh fixture and a fresh dialog from init, and cleanup drops both, so
// no state of the form carries from one test function to the next; only opensOnToday opens the
// same form twice, on purpose.
class TestAddNewCycle : public QObject
{
    Q_OBJECT
    CycleScreensFixture m_fx;
    std::unique_ptr<TAddNewCycleForm> m_form;
    // The fixed "today" of 2002-03-10 is handed to Clock::SetToday in init, and every expected
    // date below is counted from it, such as an end picker of 2002-04-06 for a 28-day cycle.
    const QDate m_today = Fx::date(QStringLiteral("2002-03-10"));

    // Shows the dialog without its modal loop, active so that focus moves for real.
    void showActive()
    {
        // Period 5 and cycle 28 are what the tests using this helper count from: in linkedPickers
        // a start of 2002-03-01 gives an end of 2002-03-28, 27 days on.
        m_form->PrepareAddNewCycle(m_today, 5, 28);
        m_form->show();
        m_form->activateWindow();
        // A QVERIFY in a helper only returns from the helper; the failure is still recorded, but
        // the calling test goes on running.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

private slots:
    void init()
    {
        QVERIFY(m_fx.setUp());
        m_form = std::make_unique<TAddNewCycleForm>();
        // Every test runs with m_today as Clock's date, and the opening dates of the dialog are
        // checked against it.
        Clock::SetToday(m_today);
    }
    void cleanup()
    {
        // The form goes first, before the fixture it was made under is torn down, which reverses
        // the order init uses.
        m_form.reset();
        m_fx.tearDown();
    }

    // Checks the fixed design: names, texts, size, help context, label buddies, field limits and
    // the painted background.
    void design()
    {
        QCOMPARE(m_form->objectName(), QStringLiteral("AddNewCycleForm"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Add new cycle"));
        QCOMPARE(m_form->size(), QSize(493, 406));
        QCOMPARE(m_form->property("helpContext").toInt(), 3001);
        QCOMPARE(m_form->statusTip(), QStringLiteral("Use this window to add new cycle"));
        QCOMPARE(m_form->StartCal->Caption(), QStringLiteral("Start date : "));
        QCOMPARE(m_form->EndCal->Caption(), QStringLiteral("End date : "));
        // With these buddies, a label's mnemonic moves focus to the field it names.
        QCOMPARE(m_form->Label2->buddy(), m_form->PeriodLenEdit);
        QCOMPARE(m_form->Label3->buddy(), m_form->CycleLenEdit);
        // The period field takes two characters and the cycle field five; five digits hold 65535,
        // the largest length that lengthsUpToTheTablesLimit expects to be kept.
        QCOMPARE(m_form->PeriodLenEdit->maxLength(), 2);
        QCOMPARE(m_form->CycleLenEdit->maxLength(), 5);
        QVERIFY(m_form->OKBtn->isDefault());
        QVERIFY(!m_form->LampImage->pixmap().isNull());
        // The whole client area is tiled: no pixel is left unpainted.
        const QImage shot = m_form->grab().toImage();
        QCOMPARE(shot.pixelColor(2, 2), QColor(0xF8, 0xF0, 0xF6));
        // (492, 405) is the bottom-right pixel of the 493×406 form, and an alpha of 255 there
        // means the tiling reached the last row and column.
        QCOMPARE(shot.pixelColor(492, 405).alpha(), 255);
    }

    // Whatever start date is passed in, the dialog opens on today and today + L - 1; the
    // reused dialog does so again after the pickers were moved.
    void opensOnToday_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("proposed");
        QTest::addColumn<int>("shown");
        QTest::newRow("empty table") << m_today << 28 << 28;
        QTest::newRow("other start") << Fx::date(QStringLiteral("2001-07-04")) << 31 << 31;
        // A proposed length of 0 is not shown as 0: the field and the end picker fall back to 28,
        // while the caller's own 0 is left unchanged, as the check cycle == proposed shows.
        QTest::newRow("average of 0") << m_today << 0 << 28;
        QTest::newRow("average of four digits") << m_today << 1099 << 1099;
        // 65535 has five digits, exactly CycleLenEdit's maxLength.
        QTest::newRow("longest length") << m_today << 65535 << 65535;
    }
    void opensOnToday()
    {
        QFETCH(QDate, start);
        QFETCH(int, proposed);
        QFETCH(int, shown);
        // Round one moves the start picker to 1999-12-01 before cancelling, so round two proves
        // that the reopened dialog resets to today instead of keeping the old picker date.
        for (int round = 0; round < 2; ++round) {
            QDate s = start;
            int period = 5;
            int cycle = proposed;
            QDate seenStart, seenEnd;
            QString seenPeriod, seenCycle;
            // Fx::whenOpen gets the lambda before AddNewCycle is called; the lambda reads and
            // changes the open dialog, then clicks Cancel, which ends the call on the next line.
            Fx::whenOpen(m_form.get(), [&] {
                seenStart = m_form->StartCal->CalendarDate();
                seenEnd = m_form->EndCal->CalendarDate();
                seenPeriod = m_form->PeriodLenEdit->text();
                seenCycle = m_form->CycleLenEdit->text();
                m_form->StartCal->SetCalendarDate(Fx::date(QStringLiteral("1999-12-01")));
                QTest::mouseClick(m_form->CancelBtn, Qt::LeftButton);
            });
            // s, period and cycle go in by reference, and OK writes the choice back through them
            // (see okHandsBackTheChoice), so after Cancel they must still hold what was passed.
            QCOMPARE(m_form->AddNewCycle(s, period, cycle), int(Msg::mrCancel));
            QCOMPARE(seenStart, m_today);
            // With shown = 28, the end is 2002-03-10 + 27 = 2002-04-06, which is the cycle's last
            // day and not the day after it.
            QCOMPARE(seenEnd, m_today.addDays(shown - 1));
            QCOMPARE(seenPeriod, QStringLiteral("5"));
            QCOMPARE(seenCycle, QString::number(shown));
            // Cancel hands nothing back.
            QCOMPARE(s, start);
            QCOMPARE(period, 5);
            QCOMPARE(cycle, proposed);
        }
    }

    void okHandsBackTheChoice()
    {
        QDate start = m_today;
        int period = 5;
        int cycle = 28;
        Fx::whenOpen(m_form.get(), [&] {
            m_form->StartCal->SetCalendarDate(Fx::date(QStringLiteral("2002-02-20")));
            m_form->CycleLenEdit->setText(QStringLiteral("30"));
            m_form->PeriodLenEdit->setText(QStringLiteral("6"));
            QTest::mouseClick(m_form->OKBtn, Qt::LeftButton);
        });
        // OK returns mrOk and writes the picked start, period and cycle into the three variables.
        QCOMPARE(m_form->AddNewCycle(start, period, cycle), int(Msg::mrOk));
        QCOMPARE(start, Fx::date(QStringLiteral("2002-02-20")));
        QCOMPARE(period, 6);
        QCOMPARE(cycle, 30);
        // Valid input raises no message box on the way.
        QVERIFY(m_fx.messages->shown().isEmpty());
    }

    // The field holds every length the table stores; the warning's range is the field's.
    void lengthsUpToTheTablesLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("four digits") << "1099" << true;
        QTest::newRow("largest") << "65535" << true;
        // 65536 still fits the five-character field, and the QCOMPARE below shows the field keeps
        // it as typed; the refusal comes only on OK, with the missing-length message.
        QTest::newRow("one beyond") << "65536" << false;
    }
    void lengthsUpToTheTablesLimit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QDate start = m_today;
        int period = 5;
        int cycle = 28;
        QStringList shown;
        Fx::whenOpen(m_form.get(), [&] {
            m_form->CycleLenEdit->setText(typed);
            QCOMPARE(m_form->CycleLenEdit->text(), typed);
            // OKBtnClick is called directly; on refusal the dialog stays visible, so Cancel is
            // clicked to end AddNewCycle's modal loop, which is why a refused row returns
            // mrCancel.
            m_form->OKBtnClick();
            shown = m_fx.shownTexts();
            if (m_form->isVisible())
                QTest::mouseClick(m_form->CancelBtn, Qt::LeftButton);
        });
        const int result = m_form->AddNewCycle(start, period, cycle);
        QCOMPARE(result, int(accepted ? Msg::mrOk : Msg::mrCancel));
        if (accepted) {
            QCOMPARE(cycle, typed.toInt());
            QVERIFY(shown.isEmpty());
        } else {
            // Exactly one message is shown, and it is the missing-length text rather than a range
            // error of its own.
            QCOMPARE(shown, QStringList{CycleScreens::MissingCycleLengthText()});
        }
    }

    // A whole new cycle chosen and confirmed from the keyboard alone.
    void wholeAddWithoutTheMouse()
    {
        QDate start = m_today;
        int period = 5;
        int cycle = 28;
        Fx::whenOpen(m_form.get(), [&] {
            // QTRY_COMPARE waits because focus reaches the start picker only after the window is
            // active; the start picker is the first field to get focus.
            QTRY_COMPARE(QApplication::focusWidget(), m_form->StartCal);
            // PageUp then Left moves today, 2002-03-10, back a month to 2002-02-10 and then back a
            // day to 2002-02-09, the start expected below.
            QTest::keyClick(m_form->StartCal, Qt::Key_PageUp);
            QTest::keyClick(m_form->StartCal, Qt::Key_Left);
            // The key goes to whatever widget holds focus, which may be a child inside the picker
            // rather than StartCal itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), m_form->EndCal);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), m_form->PeriodLenEdit);
            // Ctrl+A selects the "5", so the typed digit replaces it instead of making "54".
            QTest::keyClick(m_form->PeriodLenEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(m_form->PeriodLenEdit, "4");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), m_form->CycleLenEdit);
            QTest::keyClick(m_form->CycleLenEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(m_form->CycleLenEdit, "30");
            // Return in a line edit triggers the dialog's default button, which design() checks is
            // OKBtn, so the whole choice is confirmed without a click.
            QTest::keyClick(m_form->CycleLenEdit, Qt::Key_Return);
        });
        QCOMPARE(m_form->AddNewCycle(start, period, cycle), int(Msg::mrOk));
        QCOMPARE(start, Fx::date(QStringLiteral("2002-02-09")));
        QCOMPARE(period, 4);
        QCOMPARE(cycle, 30);
        QVERIFY(m_fx.messages->shown().isEmpty());
    }

    // Each rule sets the other picker once and the chain stops there.
    void linkedPickers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // With the 28-day cycle from showActive, a start of 2002-03-01 moves the end to
        // 2002-03-28; the end row works the other way, taking 2002-04-30 back 27 days to
        // 2002-04-03.
        QTest::newRow("start") << "start"
                               << "2002-03-01" << Fx::date("2002-03-01") << Fx::date("2002-03-28");
        QTest::newRow("end") << "end"
                             << "2002-04-30" << Fx::date("2002-04-03") << Fx::date("2002-04-30");
        // A length of 35 keeps the start on today and moves the end to today + 34, which is
        // 2002-04-13.
        QTest::newRow("length") << "length"
                                << "35" << m_today << m_today.addDays(34);
        // 2002-12-20 plus 27 days crosses into the next year: 11 days reach 31 December and 16
        // more reach 2003-01-16.
        QTest::newRow("start over a year end")
            << "start"
            << "2002-12-20" << Fx::date("2002-12-20") << Fx::date("2003-01-16");
    }
    void linkedPickers()
    {
        QFETCH(QString, change);
        QFETCH(QString, value);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // The dialog is shown without AddNewCycle's modal loop, so the test drives it directly and
        // needs no Cancel to get control back.
        showActive();
        QCOMPARE(m_form->StartCal->CalendarDate(), m_today);
        // The spies are attached after showActive, so the changes made while the dialog opens are
        // not counted.
        QSignalSpy startChanges(m_form->StartCal, &TNiceCalendar::OnChange);
        QSignalSpy endChanges(m_form->EndCal, &TNiceCalendar::OnChange);
        if (change == QLatin1String("start"))
            m_form->StartCal->SetCalendarDate(Fx::date(value));
        else if (change == QLatin1String("end"))
            m_form->EndCal->SetCalendarDate(Fx::date(value));
        else
            m_form->CycleLenEdit->setText(value);
        QCOMPARE(m_form->StartCal->CalendarDate(), start);
        QCOMPARE(m_form->EndCal->CalendarDate(), end);
        // Only the length row leaves the start on today, so it sends no start signal; every other
        // row changes the start once, and the end always changes exactly once, which shows that
        // neither picker's change bounces back into the other.
        QCOMPARE(startChanges.count(), start == m_today ? 0 : 1);
        QCOMPARE(endChanges.count(), 1);
        QVERIFY(m_fx.messages->shown().isEmpty());
    }

    void periodRule_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("storedPeriod");
        // The rows bracket the refusal: 10 of 20 passes and 11 of 21 does not. An empty period is
        // checked as 5, which passes against 28 and fails against 9. storedPeriod is read only for
        // accepted rows.
        QTest::newRow("10 of 20") << "10"
                                  << "20" << true << 10;
        QTest::newRow("11 of 21") << "11"
                                  << "21" << false << 0;
        QTest::newRow("0 of 28") << "0"
                                 << "28" << true << 0;
        QTest::newRow("empty period counts as 5") << ""
                                                  << "28" << true << 5;
        QTest::newRow("empty period against 9") << ""
                                                << "9" << false << 0;
    }
    void periodRule()
    {
        QFETCH(QString, period);
        QFETCH(QString, cycle);
        QFETCH(bool, accepted);
        QFETCH(int, storedPeriod);
        QDate start = m_today;
        int p = 5;
        int c = 28;
        bool stayedOpen = false;
        QWidget* focus = nullptr;
        Fx::whenOpen(m_form.get(), [&] {
            m_form->CycleLenEdit->setText(cycle);
            m_form->PeriodLenEdit->setText(period);
            // OKBtnClick is called directly; when it refuses, the dialog is still visible, and its
            // focus is read before reject() ends the modal loop with mrCancel.
            m_form->OKBtnClick();
            stayedOpen = m_form->isVisible();
            focus = m_form->focusWidget();
            if (stayedOpen)
                m_form->reject();
        });
        const int result = m_form->AddNewCycle(start, p, c);
        QCOMPARE(result, accepted ? int(Msg::mrOk) : int(Msg::mrCancel));
        QCOMPARE(stayedOpen, !accepted);
        if (accepted) {
            QVERIFY(m_fx.messages->shown().isEmpty());
            QCOMPARE(p, storedPeriod);
            QCOMPARE(c, cycle.toInt());
        } else {
            QCOMPARE(m_fx.messages->shown().size(), 1);
            QCOMPARE(m_fx.messages->shown().first().text, Res::Text("AddNewUserPeriodErrorLabel"));
            // The message is of the information kind and carries the period error text from the
            // resources.
            QCOMPARE(m_fx.messages->shown().first().kind, int(Msg::Information));
            // The refusal puts focus back on the period field.
            QCOMPARE(focus, m_form->PeriodLenEdit);
        }
    }

    void lettersRefused_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("period") << "PeriodLenEdit";
        QTest::newRow("cycle") << "CycleLenEdit";
    }
    void lettersRefused()
    {
        QFETCH(QString, edit);
        showActive();
        // The two edits are found by object name, which here matches their member names.
        auto* field = m_form->findChild<QLineEdit*>(edit);
        QVERIFY(field);
        field->setFocus();
        field->clear();
        // Only the digits of "a1-b 2" get in, keystroke by keystroke, which leaves "12".
        QTest::keyClicks(field, QStringLiteral("a1-b 2"));
        QCOMPARE(field->text(), QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("1"));
        // Pasted text that is not all digits is refused as a whole.
        QApplication::clipboard()->setText(QStringLiteral("x3"));
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("4"));
        // All-digit text is pasted at the cursor, after the "1".
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("14"));
    }

    void clearedPeriodRestoredOnLeaving()
    {
        showActive();
        m_form->PeriodLenEdit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_form->PeriodLenEdit);
        // The field is emptied while it has focus; leaving it by Tab puts back "5", the same value
        // that periodRule counts an empty period as.
        m_form->PeriodLenEdit->clear();
        QTest::keyClick(m_form->PeriodLenEdit, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), m_form->CycleLenEdit);
        QCOMPARE(m_form->PeriodLenEdit->text(), QStringLiteral("5"));
        // A period that is there stays.
        m_form->PeriodLenEdit->setText(QStringLiteral("7"));
        m_form->PeriodLenEdit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_form->PeriodLenEdit);
        m_form->CycleLenEdit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_form->CycleLenEdit);
        QCOMPARE(m_form->PeriodLenEdit->text(), QStringLiteral("7"));
    }

    // A cycle length field without a length: a date change or OK tells so and changes
    // nothing; the dialog stays open.
    void missingCycleLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        // Three texts times three actions give nine rows, named like "'0' ok"; "0" and "000" count
        // as no length, just as an empty field does.
        for (const char* text : {"", "0", "000"}) {
            for (const char* action : {"start", "end", "ok"})
                QTest::addRow("'%s' %s", text, action) << text << action;
        }
    }
    void missingCycleLength()
    {
        QFETCH(QString, text);
        QFETCH(QString, action);
        showActive();
        const QDate start = m_form->StartCal->CalendarDate();
        const QDate end = m_form->EndCal->CalendarDate();
        // Unlike a valid length such as the 35 in linkedPickers, a missing one does not move the
        // end picker.
        m_form->CycleLenEdit->setText(text);
        // Typing the length is no date change: the pickers keep still, no message yet.
        QCOMPARE(m_form->EndCal->CalendarDate(), end);
        QVERIFY(m_fx.messages->shown().isEmpty());
        const QDate moved = Fx::date(QStringLiteral("2002-01-15"));
        if (action == QLatin1String("start"))
            m_form->StartCal->SetCalendarDate(moved);
        else if (action == QLatin1String("end"))
            m_form->EndCal->SetCalendarDate(moved);
        else
            m_form->OKBtnClick();
        // Exactly one message is shown, whichever of the three actions raised it.
        QCOMPARE(m_fx.shownTexts(), QStringList{CycleScreens::MissingCycleLengthText()});
        QVERIFY(m_form->isVisible());
        // result() is still 0, so the refusal did not accept the dialog.
        QCOMPARE(m_form->result(), 0);
        // Focus is put on the cycle length field.
        QCOMPARE(m_form->focusWidget(), m_form->CycleLenEdit);
        // The picker the test moved keeps its new date, but the other one does not follow it:
        // without a length, nothing is derived.
        QCOMPARE(m_form->StartCal->CalendarDate(),
                 action == QLatin1String("start") ? moved : start);
        QCOMPARE(m_form->EndCal->CalendarDate(), action == QLatin1String("end") ? moved : end);
    }
};

QTEST_MAIN(TestAddNewCycle)
#include "tst_addnewcycle.moc"
