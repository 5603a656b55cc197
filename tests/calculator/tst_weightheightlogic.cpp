// SPDX-License-Identifier: GPL-3.0-or-later
// The proposals and bounds of the calculator in every unit, and what may be typed.
#include "WeightHeightLogic.h"

#include <QTest>

#include <cmath>

using WeightHeight::Outcome;
// Registers Outcome with the meta-type system so it can be a data column and be fetched.
Q_DECLARE_METATYPE(WeightHeight::Outcome)

namespace {
// The order of each enum gives the integer unit index passed to the logic, Feet and Pounds being
// 0, Metres and Kilograms 1.
enum Height
{
    Feet,
    Metres,
    Hands,
    Inches,
    Pica,
    Points
};
enum Weight
{
    Pounds,
    Kilograms,
    Newtons,
    TroyOunces,
    Stones,
    Ounces
};
} // namespace

class TestWeightHeightLogic : public QObject
{
    Q_OBJECT
private slots:
    void idealWeight_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("heightUnit");
        QTest::addColumn<int>("weightUnit");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<double>("value");
        // A height goes to metres and then to a table entry by rounding the centimetres above 100
        // to nearest, ties to even: 1.70 m is entry 70, 1.00 m entry 0, 112.5 cm entry 12 and
        // 137.5 cm entry 38; the entry's kilograms are then converted to the weight unit.
        QTest::newRow("1.70 m: entry 70")
            << 1.70 << int(Metres) << int(Kilograms) << Outcome::Ok << 61.4;
        // 5.5 ft / 3.2 = 1.71875 m, and 171.875 cm rounds to entry 72, whose 62.8 kg becomes
        // pounds at 2.2 per kilogram.
        QTest::newRow("5.5 ft: entry 72 in pounds")
            << 5.5 << int(Feet) << int(Pounds) << Outcome::Ok << 62.8 * 2.2;
        QTest::newRow("1.90 m: beyond the table")
            << 1.90 << int(Metres) << int(Kilograms) << Outcome::Ok << 79.0;
        QTest::newRow("1.00 m: first entry")
            << 1.0 << int(Metres) << int(Kilograms) << Outcome::Ok << 18.0;
        QTest::newRow("1.125 m: tie rounds down to even 12")
            << 1.125 << int(Metres) << int(Kilograms) << Outcome::Ok << 22.3;
        QTest::newRow("1.375 m: tie rounds up to even 38")
            << 1.375 << int(Metres) << int(Kilograms) << Outcome::Ok << 41.8;
        // The upper bound is exclusive: 2.0999 m still gives a result, while 2.1 m is refused.
        QTest::newRow("2.0999 m: just under the bound")
            << 2.0999 << int(Metres) << int(Kilograms) << Outcome::Ok << 99.0;
        // 16.728 hands / 9.84 and 66.81 inches / 39.3 are both 1.70 m, entry 70.
        QTest::newRow("hands in newtons")
            << 16.728 << int(Hands) << int(Newtons) << Outcome::Ok << 61.4 * 9.8;
        QTest::newRow("inches in troy ounces")
            << 66.81 << int(Inches) << int(TroyOunces) << Outcome::Ok << 61.4 * 32.15;
        // 400 pica / 237.106 is about 168.7 cm, entry 69 at 60.5 kg; 5000 points / 2849.27 is
        // about 175.5 cm, entry 75 at 65.0 kg.
        QTest::newRow("pica in stones")
            << 400.0 << int(Pica) << int(Stones) << Outcome::Ok << 60.5 * 0.157;
        QTest::newRow("points in ounces")
            << 5000.0 << int(Points) << int(Ounces) << Outcome::Ok << 65.0 * 35.27;
        // A refusal's value is the bound that was broken, in the height unit: 1 m and 2.1 m, or in
        // feet 3.2 and 6.72, the metre bounds times 3.2.
        QTest::newRow("0.9 m refused")
            << 0.9 << int(Metres) << int(Kilograms) << Outcome::HeightTooSmall << 1.0;
        QTest::newRow("2.1 m refused")
            << 2.1 << int(Metres) << int(Kilograms) << Outcome::HeightTooLarge << 2.1;
        QTest::newRow("3.1 ft refused")
            << 3.1 << int(Feet) << int(Pounds) << Outcome::HeightTooSmall << 3.2;
        QTest::newRow("6.72 ft refused")
            << 6.72 << int(Feet) << int(Pounds) << Outcome::HeightTooLarge << 6.72;
    }
    void idealWeight()
    {
        QFETCH(double, height);
        QFETCH(int, heightUnit);
        QFETCH(int, weightUnit);
        QFETCH(Outcome, outcome);
        QFETCH(double, value);
        const WeightHeight::Answer a = WeightHeight::IdealWeight(height, heightUnit, weightUnit);
        QCOMPARE(a.outcome, outcome);
        // Values are compared within 1e-9, and on failure the computed value is printed to 17
        // significant digits.
        QVERIFY2(std::abs(a.value - value) < 1e-9, qPrintable(QString::number(a.value, 'g', 17)));
    }

    void idealHeight_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("weightUnit");
        QTest::addColumn<int>("heightUnit");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<double>("value");
        // 60.5 (entry 69) is the first entry not below 60; entry i stands for 99 + i cm.
        QTest::newRow("60 kg: entry 69")
            << 60.0 << int(Kilograms) << int(Metres) << Outcome::Ok << 1.68;
        QTest::newRow("80 kg: beyond the table")
            << 80.0 << int(Kilograms) << int(Metres) << Outcome::Ok << 1.91;
        // 18 kg is entry 0, 0.99 m, and 23.5 kg is entry 14, 1.13 m.
        QTest::newRow("18 kg: first entry")
            << 18.0 << int(Kilograms) << int(Metres) << Outcome::Ok << 0.99;
        QTest::newRow("23.5 kg: the table's dip is skipped")
            << 23.5 << int(Kilograms) << int(Metres) << Outcome::Ok << 1.13;
        QTest::newRow("70.4 kg: last through the table")
            << 70.4 << int(Kilograms) << int(Metres) << Outcome::Ok << 1.82;
        // Past 70.4 kg the height no longer comes from the table, so 70.6 kg gives 1.816 m, off
        // the centimetre steps.
        QTest::newRow("70.6 kg: formula")
            << 70.6 << int(Kilograms) << int(Metres) << Outcome::Ok << 1.816;
        // Each weight first becomes kilograms: 132 / 2.2 and 588 / 9.8 are 60, 2572 / 32.15 and
        // 12.56 / 0.157 are 80, and 705.4 / 35.27 is 20, giving 1.08 m; the metres are then scaled
        // to the height unit.
        QTest::newRow("pounds in feet")
            << 132.0 << int(Pounds) << int(Feet) << Outcome::Ok << 1.68 * 3.2;
        QTest::newRow("newtons in hands")
            << 588.0 << int(Newtons) << int(Hands) << Outcome::Ok << 1.68 * 9.84;
        QTest::newRow("troy ounces in inches")
            << 2572.0 << int(TroyOunces) << int(Inches) << Outcome::Ok << 1.91 * 39.3;
        QTest::newRow("stones in pica")
            << 12.56 << int(Stones) << int(Pica) << Outcome::Ok << 1.91 * 237.106;
        QTest::newRow("ounces in points")
            << 705.4 << int(Ounces) << int(Points) << Outcome::Ok << 1.08 * 2849.27;
        // As for heights, a refusal reports the bound in the weight unit; 99 kg itself is refused,
        // so the upper bound is exclusive, while 18 kg is accepted.
        QTest::newRow("17 kg refused")
            << 17.0 << int(Kilograms) << int(Metres) << Outcome::WeightTooSmall << 18.0;
        QTest::newRow("100 kg refused")
            << 100.0 << int(Kilograms) << int(Metres) << Outcome::WeightTooLarge << 99.0;
        QTest::newRow("99 kg refused")
            << 99.0 << int(Kilograms) << int(Metres) << Outcome::WeightTooLarge << 99.0;
        // 39 lb lies below 18 × 2.2 = 39.6 and 16 stones above 99 × 0.157 = 15.543.
        QTest::newRow("39 lb refused")
            << 39.0 << int(Pounds) << int(Feet) << Outcome::WeightTooSmall << 18 * 2.2;
        QTest::newRow("16 stones refused")
            << 16.0 << int(Stones) << int(Feet) << Outcome::WeightTooLarge << 99 * 0.157;
    }
    void idealHeight()
    {
        QFETCH(double, weight);
        QFETCH(int, weightUnit);
        QFETCH(int, heightUnit);
        QFETCH(Outcome, outcome);
        QFETCH(double, value);
        const WeightHeight::Answer a = WeightHeight::IdealHeight(weight, weightUnit, heightUnit);
        QCOMPARE(a.outcome, outcome);
        QVERIFY2(std::abs(a.value - value) < 1e-9, qPrintable(QString::number(a.value, 'g', 17)));
    }

    void input_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << QStringLiteral("170") << true << 170.0;
        QTest::newRow("decimals") << QStringLiteral("1.70") << true << 1.7;
        // A full stop may lead or trail the digits, but a stop alone or empty text is no number.
        QTest::newRow("trailing stop") << QStringLiteral("5.") << true << 5.0;
        QTest::newRow("leading stop") << QStringLiteral(".5") << true << 0.5;
        QTest::newRow("lone stop") << QStringLiteral(".") << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
    }
    void input()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        // read starts at −1 and is checked only when the text is a number.
        double read = -1;
        QCOMPARE(WeightHeight::ParseInput(text, &read), number);
        if (number)
            QCOMPARE(read, value);
    }

    void typedCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<bool>("accepted");
        // Only digits and a single full stop are accepted; the minus is refused even as the first
        // character.
        QTest::newRow("digit") << QStringLiteral("1") << QChar(u'7') << true;
        QTest::newRow("first stop") << QStringLiteral("1") << QChar(u'.') << true;
        QTest::newRow("second stop") << QStringLiteral("1.7") << QChar(u'.') << false;
        QTest::newRow("letter") << QStringLiteral("1") << QChar(u'a') << false;
        QTest::newRow("comma") << QStringLiteral("1") << QChar(u',') << false;
        QTest::newRow("minus") << QString() << QChar(u'-') << false;
    }
    void typedCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QChar, typed);
        QFETCH(bool, accepted);
        QCOMPARE(WeightHeight::AcceptsCharacter(text, typed), accepted);
    }
};

// Only free functions are tested, so no application object is created.
QTEST_APPLESS_MAIN(TestWeightHeightLogic)
#include "tst_weightheightlogic.moc"
