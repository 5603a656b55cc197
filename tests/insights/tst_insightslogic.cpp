// SPDX-License-Identifier: GPL-3.0-or-later
// The temperature shift rule on readings written as rows, the cycle statistics and the
// likely range of the next starts.
#include "CycleStatistics.h"
#include "TemperatureLogic.h"
#include "TemperatureShift.h"

#include <QTest>

using namespace Insights;

// Registering the rule enum as a metatype lets shiftRule_data use it as a column type and lets
// shiftRule fetch it with QFETCH.
Q_DECLARE_METATYPE(Insights::ShiftResult::Rule)

namespace {

// Day 1 of every row, so a row's n-th value falls on Start plus n-1 days; dayNumbers maps dates
// back to these numbers.
const QDate Start(2026, 11, 1);

// One reading per day from Start; "-" is a day without a reading. Values are in the
// given scale, stored as the program stores them.
QList<Reading> readings(const QString& row, int scale)
{
    QList<Reading> out;
    // Skipping empty parts makes an empty row give no readings and keeps doubled blanks from
    // adding days.
    const QStringList values = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int day = 0; day < values.size(); ++day) {
        // A "-" still takes its place in the row, so the next value keeps its own calendar day and
        // a gap appears in the dates.
        if (values[day] == QLatin1String("-"))
            continue;
        // The scale column in shiftRule_data is 0 for the Celsius rows and 1 for the Fahrenheit
        // rows; the value is converted to the stored form before it becomes a Reading.
        const double stored = Temperature::StoredTemperature(values[day].toFloat(), scale);
        out << Reading{Start.addDays(day), TenthsF(stored)};
    }
    return out;
}

// Day numbers from 1 at Start.
QList<int> dayNumbers(const QList<QDate>& dates)
{
    QList<int> out;
    for (const QDate& d : dates)
        out << int(Start.daysTo(d)) + 1;
    return out;
}

// Builds count entries from a fixed date, each start length days after the previous one and each
// with the same period; for example regularCycles(13, 28) spans 12 lengths of 28 days.
QList<CycleEntry> regularCycles(int count, int length, int period = 5)
{
    QList<CycleEntry> out;
    for (int i = 0; i < count; ++i)
        out << CycleEntry{QDate(1986, 1, 1).addDays(qint64(i) * length), period};
    return out;
}

} // namespace

class TestInsightsLogic : public QObject
{
    Q_OBJECT

private slots:
    void shiftRule_data()
    {
        using Rule = ShiftResult::Rule;
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("scale");
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QList<int>>("higher"); // day numbers; the first is the shift day
        QTest::addColumn<QList<int>>("low");
        QTest::addColumn<int>("leftOut");   // day number, 0 for none
        QTest::addColumn<QString>("cover"); // in the row's scale

        // The low days used by most rows: the six readings just before a shift on day 7.
        const QList<int> firstSix = {1, 2, 3, 4, 5, 6};
        // Six readings of 36.4 set the cover at 36.4; the third higher reading, 36.8, is 0.4 above
        // it.
        QTest::newRow("textbook") << "36.4 36.4 36.4 36.4 36.4 36.4 36.6 36.7 36.8" << 0
                                  << Rule::ThreeHigher << QList<int>{7, 8, 9} << firstSix << 0
                                  << "36.4";
        QTest::newRow("same days in Fahrenheit")
            << "97.5 97.5 97.5 97.5 97.5 97.5 97.9 98.1 98.2" << 1 << Rule::ThreeHigher
            << QList<int>{7, 8, 9} << firstSix << 0 << "97.5";
        // 0.2 °C is 0.36 °F: a third 0.3 °F above is too close, 0.4 °F is enough.
        QTest::newRow("third 0.3 F above") << "97.5 97.5 97.5 97.5 97.5 97.5 97.7 97.8 97.8" << 1
                                           << Rule::None << QList<int>{} << QList<int>{} << 0 << "";
        QTest::newRow("third 0.4 F above")
            << "97.5 97.5 97.5 97.5 97.5 97.5 97.7 97.8 97.9" << 1 << Rule::ThreeHigher
            << QList<int>{7, 8, 9} << firstSix << 0 << "97.5";
        // Day 2's 36.5 is the highest of the six, so it is the cover; 36.6, 36.7 and 36.9 all lie
        // above it.
        QTest::newRow("cover is the highest of the six")
            << "36.3 36.5 36.3 36.4 36.3 36.4 36.6 36.7 36.9" << 0 << Rule::ThreeHigher
            << QList<int>{7, 8, 9} << firstSix << 0 << "36.5";
        // The third higher reading, 36.5, is only 0.1 above the 36.4 cover, so day 10's 36.5 has
        // to lie above the cover as well.
        QTest::newRow("third only 0.1 above, a fourth completes it")
            << "36.4 36.4 36.4 36.4 36.4 36.4 36.6 36.6 36.5 36.5" << 0 << Rule::FourthReading
            << QList<int>{7, 8, 9, 10} << firstSix << 0 << "36.4";
        QTest::newRow("third only 0.1 above, no fourth")
            << "36.4 36.4 36.4 36.4 36.4 36.4 36.6 36.6 36.5 36.4" << 0 << Rule::None
            << QList<int>{} << QList<int>{} << 0 << "";
        // Day 8's 36.4 equals the cover, so it is left out and days 7, 9 and 10 form the three.
        QTest::newRow("one higher falls to the line and is left out")
            << "36.4 36.4 36.4 36.4 36.4 36.4 36.6 36.4 36.7 36.8" << 0 << Rule::OneLeftOut
            << QList<int>{7, 9, 10} << firstSix << 8 << "36.4";
        // Leaving day 8 out gives 36.6, 36.5 and 36.5, whose third is only 0.1 above the cover;
        // needing both exceptions at once gives no shift.
        QTest::newRow("both exceptions needed")
            << "36.4 36.4 36.4 36.4 36.4 36.4 36.6 36.4 36.5 36.5 36.5" << 0 << Rule::None
            << QList<int>{} << QList<int>{} << 0 << "";
        // The six are six readings, not six calendar days: with day 3 missing they run from day 1
        // to day 7, and the three move to days 8 to 10.
        QTest::newRow("a missing day inside the six")
            << "36.4 36.4 - 36.4 36.4 36.4 36.4 36.6 36.7 36.8" << 0 << Rule::ThreeHigher
            << QList<int>{8, 9, 10} << QList<int>{1, 2, 4, 5, 6, 7} << 0 << "36.4";
        // A day without a reading among the three is not a left-out day: days 7, 9 and 10 still
        // count under the plain rule.
        QTest::newRow("a missing day inside the three")
            << "36.4 36.4 36.4 36.4 36.4 36.4 36.6 - 36.7 36.8" << 0 << Rule::ThreeHigher
            << QList<int>{7, 9, 10} << firstSix << 0 << "36.4";
        // With day 1's 36.8 among the six, nothing after it would lie above the cover, so the six
        // begin on day 2 instead.
        QTest::newRow("an early high reading moves the six on")
            << "36.8 36.4 36.4 36.4 36.4 36.4 36.4 36.6 36.7 36.8" << 0 << Rule::ThreeHigher
            << QList<int>{8, 9, 10} << QList<int>{2, 3, 4, 5, 6, 7} << 0 << "36.4";
        // Eight readings cannot hold six low ones and three higher ones.
        QTest::newRow("fewer than nine readings")
            << "36.4 36.4 36.4 36.4 36.4 36.6 36.7 36.8" << 0 << Rule::None << QList<int>{}
            << QList<int>{} << 0 << "";
        QTest::newRow("flat readings") << "36.5 36.5 36.5 36.5 36.5 36.5 36.5 36.5 36.5 36.5" << 0
                                       << Rule::None << QList<int>{} << QList<int>{} << 0 << "";
        QTest::newRow("no readings")
            << "" << 0 << Rule::None << QList<int>{} << QList<int>{} << 0 << "";
    }
    void shiftRule()
    {
        QFETCH(QString, row);
        QFETCH(int, scale);
        QFETCH(ShiftResult::Rule, rule);
        QFETCH(QList<int>, higher);
        QFETCH(QList<int>, low);
        QFETCH(int, leftOut);
        QFETCH(QString, cover);
        const ShiftResult r = EvaluateShift(readings(row, scale));
        QCOMPARE(r.rule, rule);
        QCOMPARE(r.found(), rule != ShiftResult::Rule::None);
        QCOMPARE(dayNumbers(r.higherDays), higher);
        QCOMPARE(dayNumbers(r.lowDays), low);
        // An invalid leftOut date maps to 0, the column's value for none.
        QCOMPARE(r.leftOut.isValid() ? int(Start.daysTo(r.leftOut)) + 1 : 0, leftOut);
        // Shift day and cover are only compared when a shift is found, so the rows without one
        // leave those fields unchecked.
        if (r.found()) {
            QCOMPARE(r.shiftDay(), Start.addDays(higher.first() - 1));
            // The cover is stored in tenths, so it is divided by 10 and then shown in the row's
            // scale; the Fahrenheit rows therefore expect "97.5".
            QCOMPARE(Temperature::FormatTenth(
                         Temperature::DisplayTemperature(r.coverTenthsF / 10.0, scale)),
                     cover);
        }
    }

    // A cycle's readings end the day before the next start; the newest cycle takes all.
    void cycleReadingsStopAtTheNextStart()
    {
        const QList<Reading> all = readings("36.4 36.5 36.6 36.7 36.8", 0);
        // The readings lie on offsets 0 to 4; from offset 1 up to the next start at offset 3 only
        // offsets 1 and 2 count, giving 2.
        QCOMPARE(CycleReadings(all, Start.addDays(1), Start.addDays(3)).size(), 2);
        // With no next start, offsets 3 and 4 count to the end of the readings.
        QCOMPARE(CycleReadings(all, Start.addDays(3), QDate()).size(), 2);
        QCOMPARE(CycleReadings(all, Start.addDays(9), QDate()).size(), 0);
    }

    void summaries_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::newRow("none") << QList<int>{} << 0.0 << 0.0 << 0.0 << 0 << 0;
        QTest::newRow("one") << QList<int>{28} << 28.0 << 28.0 << 0.0 << 28 << 28;
        QTest::newRow("equal lengths") << QList<int>{29, 29, 29} << 29.0 << 29.0 << 0.0 << 29 << 29;
        // Sorted, the values are 26, 27, 28, 31: median (27 + 28) / 2 = 27.5, mean 28, squared
        // differences 9, 1, 0, 9 sum to 14 and are divided by n - 1 = 3.
        QTest::newRow("even count")
            << QList<int>{31, 26, 28, 27} << 28.0 << 27.5 << std::sqrt(14.0 / 3.0) << 26 << 31;
        // Mean 28, squared differences 4, 0, 4 give 8 / 2 = 4 and a deviation of 2.0.
        QTest::newRow("odd count") << QList<int>{30, 26, 28} << 28.0 << 28.0 << 2.0 << 26 << 30;
    }
    void summaries()
    {
        QFETCH(QList<int>, values);
        const Summary s = Summarise(values);
        QCOMPARE(s.count, int(values.size()));
        QFETCH(double, mean);
        QFETCH(double, median);
        QFETCH(double, deviation);
        QCOMPARE(s.mean, mean);
        QCOMPARE(s.median, median);
        // The deviation is compared within a tolerance because values such as sqrt(14/3) cannot be
        // expected bit for bit.
        QVERIFY(qAbs(s.deviation - deviation) < 1e-9);
        QTEST(s.shortest, "shortest");
        QTEST(s.longest, "longest");
    }

    // One cycle has no length yet; two have one; a 40-year history counts its last 12.
    void statisticsOverHistories()
    {
        // With a single start there is no next one to measure a length against, but its period of
        // 4 already counts.
        CycleStatistics one = ComputeStatistics(regularCycles(1, 28, 4));
        QCOMPARE(one.cycles, 1);
        QCOMPARE(one.lengthAll.count, 0);
        QCOMPARE(one.periodAll.count, 1);
        QCOMPARE(one.periodAll.mean, 4.0);

        // The entries are given newest first; 3 September to 3 October is 30 days, and the periods
        // 6 and 5 have median 5.5.
        CycleStatistics two = ComputeStatistics(
            {CycleEntry{QDate(2026, 10, 3), 6}, CycleEntry{QDate(2026, 9, 3), 5}});
        QCOMPARE(two.lengthAll.count, 1);
        QCOMPARE(two.lengthAll.mean, 30.0); // sorted by start, whatever the given order
        QCOMPARE(two.periodAll.median, 5.5);

        // 493 cycles: the first 481 of 28 days, the last 11 completed ones of 35.
        QList<CycleEntry> long_ = regularCycles(482, 28);
        // The first added entry comes 28 days after the last, the rest 35 days each, so of 492
        // lengths 482 are 28 and 10 are 35, and the last twelve are two of 28 and ten of 35.
        for (int i = 0; i < 11; ++i)
            long_ << CycleEntry{long_.last().start.addDays(i == 0 ? 28 : 35), 5};
        const CycleStatistics st = ComputeStatistics(long_);
        QCOMPARE(st.cycles, 493);
        QCOMPARE(st.lengthAll.count, 492);
        QCOMPARE(st.lengthRecent.count, RecentCycles);
        QCOMPARE(st.lengthRecent.shortest, 28);
        QCOMPARE(st.lengthRecent.longest, 35);
        // Ten of the twelve recent lengths are 35, so their median is 35 while their shortest is
        // 28.
        QCOMPARE(st.lengthRecent.median, 35.0);
        QCOMPARE(st.lengthAll.median, 28.0);
        QVERIFY(st.lengthAll.deviation > 0);
    }

    // A regular history predicts single days; an irregular one widens with each cycle.
    void likelyRanges()
    {
        // Twelve lengths of exactly 28 have no spread, so each of the three expected starts
        // collapses to a single day.
        const QList<CycleEntry> regular = regularCycles(13, 28);
        const QDate newest = regular.last().start;
        const QList<ExpectedStart> r = NextStarts(regular, 28);
        QCOMPARE(r.size(), 3);
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(r[k - 1].predicted, newest.addDays(28 * k));
            QCOMPARE(r[k - 1].earliest, newest.addDays(28 * k));
            QCOMPARE(r[k - 1].latest, newest.addDays(28 * k));
        }

        // Lengths 26 and 30 by turns: mean 28, deviation about 2.09.
        QList<CycleEntry> irregular{CycleEntry{QDate(2025, 1, 1), 5}};
        // Lengths alternate 26, 30, ...: six of each, mean 28, squared differences 4 each, 48 / 11
        // = 4.36 and a deviation of about 2.09.
        for (int i = 0; i < 12; ++i)
            irregular << CycleEntry{irregular.last().start.addDays(i % 2 ? 30 : 26), 5};
        const QDate last = irregular.last().start;
        const QList<ExpectedStart> w = NextStarts(irregular, 28);
        // For the first start, 28 - 2.09 = 25.9 gives day 25 and 28 + 2.09 = 30.1 gives day 31,
        // the earliest rounded down and the latest up.
        QCOMPARE(w[0].earliest, last.addDays(25));
        QCOMPARE(w[0].latest, last.addDays(31));
        QCOMPARE(w[2].earliest, last.addDays(80)); // 84 - 1.73 * 2.09 = 80.4
        QCOMPARE(w[2].latest, last.addDays(88));
        QVERIFY(w[0].earliest <= w[0].predicted && w[0].predicted <= w[0].latest);

        // One completed cycle is no spread: the prediction stands alone.
        const QList<ExpectedStart> few = NextStarts(regularCycles(2, 28), 28);
        // With only one length the range dates are invalid while the predicted date still is
        // valid.
        QVERIFY(few[0].predicted.isValid());
        QVERIFY(!few[0].earliest.isValid());
        QVERIFY(NextStarts({}, 28).isEmpty());
    }
};

// The logic needs no windows, so a non-GUI application is enough to run it.
QTEST_GUILESS_MAIN(TestInsightsLogic)
#include "tst_insightslogic.moc"
