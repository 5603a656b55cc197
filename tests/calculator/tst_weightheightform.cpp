// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator screen: the result texts, the four refusals, the key filter and the
// arrangement of the two modes.
#include "MessageBox.h"
#include "TestHome.h"
#include "WeightHeightU.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TestWeightHeightForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Collects every message the form shows, with its text and kind, read back through shown().
    std::unique_ptr<MessageAnswerer> m_messages;
    std::unique_ptr<TWeightHeightForm> m_form;

    // Types the text into the input and clicks the calculate button, as a user would.
    void calculate(const QString& text)
    {
        m_form->Edit->setText(text);
        QTest::mouseClick(m_form->CalcBtn, Qt::LeftButton);
    }

private slots:
    // QtTest calls init before each test, every data row included, so each starts with a new form
    // in ideal-weight mode and no recorded messages.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        m_form = std::make_unique<TWeightHeightForm>();
        m_form->show();
        // The form is shown and exposed so that mouse and key events reach its widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    // Objects go in reverse order of creation, so the form is destroyed while the answerer and the
    // home object made before it still exist.
    void cleanup()
    {
        m_form.reset();
        m_messages.reset();
        m_home.reset();
    }

    void results_data()
    {
        QTest::addColumn<bool>("heightMode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("heightUnit");
        QTest::addColumn<int>("weightUnit");
        QTest::addColumn<QString>("result");
        // Unit index 1 is metres or kilograms and 0 feet or pounds, the order of the enums in the
        // logic tests. Heights print with two decimals and weights with one, whatever was typed:
        // 5.5 feet appears as 5.50 and 60 kilograms as 60.0.
        QTest::newRow("1.70 m")
            << false << "1.70" << 1 << 1
            << "Your ideal weight, given a height of 1.70 metres, should be 61.4 kilograms.";
        // 5.5 ft is 1.71875 m, its table entry gives 62.8 kg, and 62.8 × 2.2 = 138.16 pounds,
        // printed as 138.2.
        QTest::newRow("5.5 ft")
            << false << "5.5" << 0 << 0
            << "Your ideal weight, given a height of 5.50 feet, should be 138.2 pounds.";
        QTest::newRow("1.90 m")
            << false << "1.9" << 1 << 1
            << "Your ideal weight, given a height of 1.90 metres, should be 79.0 kilograms.";
        QTest::newRow("60 kg")
            << true << "60" << 1 << 1
            << "Your ideal height, given a weight of 60.0 kilograms, should be 1.68 metres.";
        QTest::newRow("80 kg")
            << true << "80" << 1 << 1
            << "Your ideal height, given a weight of 80.0 kilograms, should be 1.91 metres.";
    }
    void results()
    {
        QFETCH(bool, heightMode);
        QFETCH(QString, input);
        QFETCH(int, heightUnit);
        QFETCH(int, weightUnit);
        QFETCH(QString, result);
        // The form starts on the ideal weight, so height mode needs a click first.
        if (heightMode)
            QTest::mouseClick(m_form->IdealHeightBtn, Qt::LeftButton);
        m_form->HeightMeasure->setCurrentIndex(heightUnit);
        m_form->WeightMeasure->setCurrentIndex(weightUnit);
        calculate(input);
        // An empty message list means the input was accepted.
        QVERIFY(m_messages->shown().isEmpty());
        QVERIFY(m_form->ResultLabel->isVisible());
        QCOMPARE(m_form->ResultLabel->text(), result);
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("heightMode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        // Bounds are printed with two decimals in the chosen unit; refusals selects metres and
        // kilograms for every row.
        QTest::newRow("0.9 m") << false << "0.9"
                               << "Height must be more than 1.00 metres";
        QTest::newRow("2.1 m") << false << "2.1"
                               << "Height must be less than 2.10 metres";
        QTest::newRow("17 kg") << true << "17"
                               << "Weight must be more than 18.00 kilograms";
        QTest::newRow("100 kg") << true << "100"
                                << "Weight must be less than 99.00 kilograms";
        // A lone full stop is no number and gets its own message, which quotes the input.
        QTest::newRow("lone stop") << false << "."
                                   << "\".\" is not a number. Enter digits, with a full stop "
                                      "before the decimals, for example 1.70.";
    }
    void refusals()
    {
        QFETCH(bool, heightMode);
        QFETCH(QString, input);
        QFETCH(QString, message);
        if (heightMode)
            QTest::mouseClick(m_form->IdealHeightBtn, Qt::LeftButton);
        m_form->HeightMeasure->setCurrentIndex(1);
        m_form->WeightMeasure->setCurrentIndex(1);
        calculate(input);
        // A refusal shows exactly one message, of the error kind, and no result.
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().text, message);
        QCOMPARE(m_messages->shown().first().kind, int(Msg::Error));
        QVERIFY(m_form->ResultLabel->isHidden());
    }

    void emptyInputDoesNothing()
    {
        // An empty input is neither refused nor calculated.
        calculate(QString());
        QVERIFY(m_messages->shown().isEmpty());
        QVERIFY(m_form->ResultLabel->isHidden());
    }

    void keyFilter()
    {
        m_form->Edit->setFocus();
        // The letter, the second full stop, the minus and the comma are dropped as they are typed,
        // leaving 1.70.
        QTest::keyClicks(m_form->Edit, QStringLiteral("1a.7.0-,"));
        QCOMPARE(m_form->Edit->text(), QStringLiteral("1.70"));
        QTest::keyClick(m_form->Edit, Qt::Key_Backspace);
        QCOMPARE(m_form->Edit->text(), QStringLiteral("1.7"));
        // Enter calculates, as the default button would.
        m_form->HeightMeasure->setCurrentIndex(1);
        m_form->WeightMeasure->setCurrentIndex(1);
        QTest::keyClick(m_form->Edit, Qt::Key_Return);
        QVERIFY(m_form->ResultLabel->isVisible());
        // Pasted text that is no number is refused as typing is.
        m_form->Edit->clear();
        // The pasted text is refused as a whole, so none of it remains, not even 1.2.
        m_form->Edit->insert(QStringLiteral("1.2.3"));
        QCOMPARE(m_form->Edit->text(), QString());
    }

    // The list of the input's units stands beside the input, and labels, caption and
    // buttons follow the mode; showing the screen again returns to the ideal weight.
    void modesAndShowingAgain()
    {
        // In ideal-weight mode the height unit list stands level with the edit and the weight list
        // in the result's row; both places are kept to check each switch.
        const QRect inputPlace = m_form->HeightMeasure->geometry();
        const QRect resultPlace = m_form->WeightMeasure->geometry();
        QCOMPARE(inputPlace.top(), m_form->Edit->geometry().top());
        QCOMPARE(m_form->SourceLabel->text(), QStringLiteral("Height :"));
        QCOMPARE(m_form->DestinationLabel->text(), QStringLiteral("Weight :"));

        QTest::mouseClick(m_form->IdealHeightBtn, Qt::LeftButton);
        // Switching mode swaps the two lists' places and the two labels.
        QCOMPARE(m_form->mode(), int(TWeightHeightForm::HeightFromWeight));
        QCOMPARE(m_form->WeightMeasure->geometry(), inputPlace);
        QCOMPARE(m_form->HeightMeasure->geometry(), resultPlace);
        QCOMPARE(m_form->SourceLabel->text(), QStringLiteral("Weight :"));
        QCOMPARE(m_form->DestinationLabel->text(), QStringLiteral("Height :"));
        QCOMPARE(m_form->WHCaptionLabel->text(),
                 QStringLiteral("Calculate your ideal height on the base of your weight!"));
        // A result is shown in height mode so that hiding it on showing again can be checked.
        calculate(QStringLiteral("60"));
        QVERIFY(m_form->ResultLabel->isVisible());

        // Hiding and showing again resets the mode, the buttons, the list places and the captions,
        // and hides the result.
        m_form->hide();
        m_form->show();
        QCOMPARE(m_form->mode(), int(TWeightHeightForm::WeightFromHeight));
        QVERIFY(m_form->IdealWeightBtn->isChecked());
        QVERIFY(!m_form->IdealHeightBtn->isChecked());
        QCOMPARE(m_form->HeightMeasure->geometry(), inputPlace);
        QCOMPARE(m_form->SourceLabel->text(), QStringLiteral("Height :"));
        QCOMPARE(m_form->WHCaptionLabel->text(),
                 QStringLiteral("Calculate your ideal weight on the base of your height!"));
        QVERIFY(m_form->ResultLabel->isHidden());

        // Clicking the button that is already down changes nothing.
        calculate(QStringLiteral("5.5"));
        QTest::mouseClick(m_form->IdealWeightBtn, Qt::LeftButton);
        // The result from 5.5 with the starting units must still be visible after the click.
        QVERIFY(m_form->ResultLabel->isVisible());
    }
};

QTEST_MAIN(TestWeightHeightForm)
#include "tst_weightheightform.moc"
