// SPDX-License-Identifier: GPL-3.0-or-later
// The add-temperature dialog on its own (typing, spinning, confirming) and through the
// main window's command, which stores what it returns.
#include "AddNewTempU.h"
#include "CiclaraMainU.h"
#include "Clock.h"
#include "HotSincingTexts.h"
#include "MainWindowBuilder.h"
#include "ModalDriver.h"
#include "NiceCalendar.h"
#include "TemperatureFixture.h"
#include "TemperatureLogic.h"
#include "TemperatureU.h"
#include "Thermometer.h"
#include "UserAccounts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Temperature;

namespace {
// A fixed day given to Clock, so proposals, calendar days and the rows written do not depend on
// when the tests run.
const QDate Today(2026, 3, 10);
}

class TestAddNewTemp : public QObject
{
    Q_OBJECT
    TemperatureFixture m_fx;
    std::unique_ptr<TAddNewTempForm> m_form;
    std::unique_ptr<TCiclaraMainForm> m_main;

    // Shows the dialog without its modal loop, active so that focus moves for real.
    void showActive(float fahrenheit)
    {
        m_form->Prepare(Today, fahrenheit);
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QCOMPARE(m_form->focusWidget(), static_cast<QWidget*>(m_form->TempEdit));
    }
    void type(QLineEdit* edit, const QString& keys)
    {
        // Selecting first makes the typed keys replace the proposal instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
    void openMainWindow()
    {
        m_main = MainWindowBuilder::Build();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Waiting for FirstShowDone lets the window finish its first showing before commands are
        // triggered on it.
        QTRY_VERIFY(m_main->FirstShowDone());
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }

private slots:
    void init()
    {
        QVERIFY(m_fx.setUp());
        Clock::SetToday(Today);
        // Celsius is the default for every test; rows that need Fahrenheit set the scale again
        // themselves.
        Globals::SetTemperatureScale(Celsius);
        m_form = std::make_unique<TAddNewTempForm>();
    }
    void cleanup()
    {
        // The windows go before tearDown, which removes the table and the home they work on. The
        // account hooks are cleared so that none carries over to the next test.
        m_form.reset();
        m_main.reset();
        UserAccounts::SetHooks({});
        m_fx.tearDown();
    }

    // What is typed, how it is confirmed (Enter or a click on OK, which takes the focus
    // from the field first), the field's text before confirming and what is returned.
    void typing_data()
    {
        // Celsius is held between 35 and 42 and Fahrenheit between 95 and 107.6. A click on OK
        // takes the focus, which clamps the field before it is read, so "C 50 clicked" shows 42.
        // With Enter the field still shows 50, yet 42 is returned. In "3a7,-2" the field takes
        // only the digits, giving 372 and then 42. "36.55" rounds to 36.6, and "37.0" is shown as
        // 37.
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("field");
        QTest::addColumn<float>("result");
        QTest::newRow("C 50 clicked") << 0 << "50" << true << "42" << 42.0f;
        QTest::newRow("C 50 Enter") << 0 << "50" << false << "50" << 42.0f;
        QTest::newRow("C 3 Enter") << 0 << "3" << false << "3" << 35.0f;
        QTest::newRow("C 3 clicked") << 0 << "3" << true << "35" << 35.0f;
        QTest::newRow("C 36..5") << 0 << "36..5" << false << "35" << 35.0f;
        QTest::newRow("C 36.55") << 0 << "36.55" << false << "36.6" << 36.6f;
        QTest::newRow("C 37.0 shortened") << 0 << "37.0" << false << "37" << 37.0f;
        QTest::newRow("C letters discarded") << 0 << "3a7,-2" << false << "372" << 42.0f;
        QTest::newRow("F 200 Enter") << 1 << "200" << false << "200" << 107.6f;
        QTest::newRow("F 9 Enter") << 1 << "9" << false << "9" << 95.0f;
        QTest::newRow("F 98.65") << 1 << "98.65" << false << "98.7" << 98.7f;
        QTest::newRow("F 36.6 clicked") << 1 << "36.6" << true << "95" << 95.0f;
    }
    void typing()
    {
        QFETCH(int, scale);
        QFETCH(QString, keys);
        QFETCH(bool, click);
        QFETCH(QString, field);
        QFETCH(float, result);
        Globals::SetTemperatureScale(scale);
        QDate date = Today.addDays(-3);
        float temperature = 97.9f;
        QString seen;
        // The handler is set before AddNewTemperature opens the dialog and ends it itself.
        // Rejecting when the dialog never becomes active ends the modal loop, so the test fails
        // rather than hangs.
        WhenModal<TAddNewTempForm>([&](TAddNewTempForm* d) {
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                return d->reject();
            type(d->TempEdit, keys);
            if (click) {
                QTest::mouseClick(d->OKBtn, Qt::LeftButton);
                // For a click the text is read after OK, when losing the focus has already clamped
                // it; for Enter it is read before.
                seen = d->TempEdit->text();
            } else {
                seen = d->TempEdit->text();
                QTest::keyClick(d->TempEdit, Qt::Key_Return);
            }
        });
        QCOMPARE(m_form->AddNewTemperature(date, temperature), int(Msg::mrOk));
        QCOMPARE(seen, field);
        QCOMPARE(temperature, result);
        // The date passes through by reference and must come back unchanged.
        QCOMPARE(date, Today.addDays(-3));
        // None of these inputs is refused, so no message is shown.
        QVERIFY(m_fx.messages->shown().isEmpty());
    }

    // An empty field or a lone "." cannot be read: a clear message, the dialog stays open
    // with the focus on the field, and Cancel then returns nothing.
    void unreadableFieldKeepsDialogOpen_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("empty") << QString();
        QTest::newRow("lone dot") << ".";
    }
    void unreadableFieldKeepsDialogOpen()
    {
        QFETCH(QString, keys);
        QDate date = Today;
        float temperature = 97.9f;
        bool stayedOpen = false;
        WhenModal<TAddNewTempForm>([&](TAddNewTempForm* d) {
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                return d->reject();
            d->TempEdit->clear();
            QTest::keyClicks(d->TempEdit, keys);
            QTest::keyClick(d->TempEdit, Qt::Key_Return);
            // Checked after Enter and before Cancel: the refused input must not close the dialog
            // or move the focus.
            stayedOpen = d->isVisible() && QApplication::focusWidget() == d->TempEdit;
            QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        });
        QCOMPARE(m_form->AddNewTemperature(date, temperature), int(Msg::mrCancel));
        QVERIFY(stayedOpen);
        QCOMPARE(m_fx.messages->shown().size(), 1);
        QVERIFY(m_fx.messages->lastText().startsWith(QStringLiteral("Please enter")));
        // Cancel leaves the caller's reading as it was passed in.
        QCOMPARE(temperature, 97.9f);
    }

    // The buttons and the Up/Down keys step a tenth and stop at the scale's ends; the
    // thermometer follows the field.
    void spin_data()
    {
        // Each entry of steps is the field's text after one more press. The repeated values at the
        // ends, such as 42, 42, 42, show that further steps stop there. "37.1" down shows "37",
        // not "37.0".
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("C up to 42") << 0 << "41.9" << true << QStringList{"42", "42", "42"};
        QTest::newRow("C down to 35") << 0 << "35.1" << false << QStringList{"35", "35", "35"};
        QTest::newRow("C up") << 0 << "36.6" << true << QStringList{"36.7", "36.8"};
        QTest::newRow("C down over a degree") << 0 << "37.1" << false << QStringList{"37", "36.9"};
        QTest::newRow("F up to 107.6") << 1 << "107.5" << true << QStringList{"107.6", "107.6"};
        QTest::newRow("F down to 95") << 1 << "95.1" << false << QStringList{"95", "95"};
        QTest::newRow("F up over a degree") << 1 << "99.9" << true << QStringList{"100", "100.1"};
    }
    void spin()
    {
        QFETCH(int, scale);
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QStringList, steps);
        Globals::SetTemperatureScale(scale);
        // Runs once with the buttons and once with the arrow keys. Each pass shows the dialog
        // afresh, and hiding it at the end lets showActive show it again.
        for (bool keys : {false, true}) {
            showActive(97.9f);
            type(m_form->TempEdit, start);
            QCOMPARE(m_form->TempEdit->text(), start);
            for (const QString& expected : steps) {
                if (keys)
                    QTest::keyClick(m_form->TempEdit, up ? Qt::Key_Up : Qt::Key_Down);
                else
                    QTest::mouseClick(up ? m_form->SpinUpBtn : m_form->SpinDownBtn, Qt::LeftButton);
                QCOMPARE(m_form->TempEdit->text(), expected);
                // The thermometer must hold the same value as the text, at each step.
                QCOMPARE(m_form->Thermometer1->Temperature(), expected.toFloat());
            }
            m_form->hide();
        }
    }

    // A press on the thermometer writes the reading into the field; leaving the field
    // clamps what it holds.
    void thermometerAndFieldInStep()
    {
        showActive(97.9f);
        QCOMPARE(m_form->TempEdit->text(), QStringLiteral("36.6"));
        QCOMPARE(m_form->TempLabel->text(), Res::Text("TemperatureInC"));
        // The reading comes from where the press lands on the thermometer; here it writes 37.9.
        QTest::mouseClick(m_form->Thermometer1, Qt::LeftButton, {}, QPoint(20, 200));
        QCOMPARE(m_form->TempEdit->text(), QStringLiteral("37.9"));
        type(m_form->TempEdit, QStringLiteral("44"));
        // Typing alone does not move the thermometer; it still shows the reading from the press.
        QCOMPARE(m_form->Thermometer1->Temperature(), 37.9f);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        // The focus-out event is sent directly to the field, which clamps 44 to 42 and updates the
        // thermometer.
        QApplication::sendEvent(m_form->TempEdit, &leave);
        QCOMPARE(m_form->TempEdit->text(), QStringLiteral("42"));
        QCOMPARE(m_form->Thermometer1->Temperature(), 42.0f);
        m_form->hide();

        // Opened again in Fahrenheit, the label and the proposal follow the scale.
        Globals::SetTemperatureScale(Fahrenheit);
        showActive(98.6f);
        QCOMPARE(m_form->TempEdit->text(), QStringLiteral("98.6"));
        QCOMPARE(m_form->TempLabel->text(), Res::Text("TemperatureInF"));
        // The captions are not cut short or covered: the field's caption ends before the
        // field, the explanation has room for all its lines above it.
        QVERIFY(m_form->TempLabel->geometry().right() < m_form->TempEdit->x());
        QLabel* explanation = m_form->ExplanationLabel;
        QVERIFY(explanation->heightForWidth(explanation->width()) <= explanation->height());
        QVERIFY(explanation->geometry().bottom() < m_form->TempEdit->y());
    }

    // Through the command on an empty table: Enter at once stores today's proposal,
    // 97.9 °F, shown as 36.6 in Celsius; Cancel and Escape store nothing.
    void commandStoresProposalAndCancelNothing_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Celsius") << 0 << "36.6";
        QTest::newRow("Fahrenheit") << 1 << "97.9";
    }
    void commandStoresProposalAndCancelNothing()
    {
        QFETCH(int, scale);
        QFETCH(QString, shown);
        openMainWindow();
        // The scale is switched through the main window's own commands, named as they stand.
        m_main
            ->command(scale == Fahrenheit ? QStringLiteral("Farenheit1")
                                          : QStringLiteral("Centengrade1"))
            ->trigger();
        QAction* add = m_main->command(QStringLiteral("AddTempAction"));
        QVERIFY(add && add->isEnabled());
        const QByteArray before = TemperatureFixture::fileBytes(m_fx.temperaturesPath());
        QString field;
        // Cancel on the first pass and Escape on the second. Both must show the proposal in the
        // active scale and leave the file byte for byte as before.
        for (bool escape : {false, true}) {
            WhenModal<TAddNewTempForm>([&](TAddNewTempForm* d) {
                field = d->TempEdit->text();
                if (escape)
                    QTest::keyClick(d->TempEdit, Qt::Key_Escape);
                else
                    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
            });
            add->trigger();
            QCOMPARE(field, shown);
        }
        QCOMPARE(TemperatureFixture::fileBytes(m_fx.temperaturesPath()), before);

        // Enter at once takes the calendar's day, which must be Today. The table holds Fahrenheit
        // in both scales, so the row reads 97.9.
        QDate day;
        WhenModal<TAddNewTempForm>([&](TAddNewTempForm* d) {
            day = d->TemperatureCalendar->CalendarDate();
            QTest::keyClick(d->TempEdit, Qt::Key_Return);
        });
        add->trigger();
        QCOMPARE(day, Today);
        m_fx.table->refresh();
        QCOMPARE(m_fx.dump(), QStringLiteral("2026-03-10 97.9"));
        QVERIFY(m_fx.messages->shown().isEmpty());
        auto* view = m_main->findChild<TTemperatureForm*>();
        QVERIFY(view && view->isVisible());
        // After storing, the temperature view is shown with its current record on the new day.
        QCOMPARE(view->TemperatureTable()->dateValue(QStringLiteral("Date")), Today);
    }

    // A day that has a reading is refused with the message, the dialog stays open with the
    // focus on the field and what was typed; another day is then stored.
    void secondReadingForADayRefused_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // 37.2 °C is 98.96 °F, which is stored as 99, the same as typing 99 in Fahrenheit.
        QTest::newRow("Celsius") << 0 << "37.2"
                                 << "99";
        QTest::newRow("Fahrenheit") << 1 << "99"
                                    << "99";
    }
    void secondReadingForADayRefused()
    {
        QFETCH(int, scale);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Today already has a reading, so the first Enter is refused.
        QVERIFY(m_fx.fill(QStringLiteral("2026-03-09 97.7, 2026-03-10 98.6")));
        openMainWindow();
        m_main
            ->command(scale == Fahrenheit ? QStringLiteral("Farenheit1")
                                          : QStringLiteral("Centengrade1"))
            ->trigger();
        bool keptOpen = false;
        QString field;
        WhenModal<TAddNewTempForm>([&](TAddNewTempForm* d) {
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                return d->reject();
            type(d->TempEdit, typed);
            QTest::keyClick(d->TempEdit, Qt::Key_Return);

            // The whole text must be selected, so that typing again replaces what was refused.
            keptOpen = d->isVisible() && d->focusWidget() == d->TempEdit &&
                       d->TempEdit->selectedText() == d->TempEdit->text();
            field = d->TempEdit->text();
            // Moving the calendar to 2026-03-08, a day with no reading, lets the second Enter
            // store it and close the dialog.
            d->TemperatureCalendar->SetCalendarDate(Today.addDays(-2));
            QTest::keyClick(d->TempEdit, Qt::Key_Return);
        });
        m_main->command(QStringLiteral("AddTempAction"))->trigger();
        QVERIFY(keptOpen);
        QCOMPARE(field, typed);
        QCOMPARE(m_fx.messages->shown().size(), 1);
        QCOMPARE(m_fx.messages->lastText(), Res::Text("TempExistsError"));
        m_fx.table->refresh();
        QString expected = QStringLiteral("2026-03-08 %1, 2026-03-09 97.7, 2026-03-10 98.6");
        QCOMPARE(m_fx.dump(), expected.arg(stored));
    }
};

// The dialog and the main window need a full widget application, not the GUI-less main.
QTEST_MAIN(TestAddNewTemp)
#include "tst_addnewtemp.moc"
