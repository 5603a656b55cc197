// SPDX-License-Identifier: GPL-3.0-or-later
// The month grid's layout, cell geometry and month captions, without a screen.
#include "MiCalendarLogic.h"

#include <QTest>

using namespace MiCalendar;

// Checks the widget-free month grid arithmetic: offsets, day and cell mapping, column weekdays,
// month lengths, cell and picture rectangles, captions and month stepping.
class TestMiCalendarLogic : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives any date in a month, the week start, and the offset and column of that
    // month's 1st that the grid must produce.
    void layout_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("firstColumn");
        // 1 June 2001 was a Friday.
        QTest::newRow("June 2001 from Sunday") << QDate(2001, 6, 15) << 0 << -4 << 5;
        QTest::newRow("June 2001 from Monday") << QDate(2001, 6, 15) << 1 << -3 << 4;
        // 1 July 2001 was a Sunday: the first column with Sunday first, the last with Monday.
        QTest::newRow("first on the first column") << QDate(2001, 7, 1) << 0 << 1 << 0;
        // Only the date's month matters: 31 July gives July's layout, where the Sunday 1st goes to
        // the last column when Monday starts the week.
        QTest::newRow("first on the last column") << QDate(2001, 7, 31) << 1 << -5 << 6;
        QTest::newRow("Saturday first") << QDate(2001, 6, 1) << 6 << -5 << 6;
    }
    void layout()
    {
        QFETCH(QDate, date);
        QFETCH(int, startOfWeek);
        QFETCH(int, offset);
        QFETCH(int, firstColumn);
        // In every row the 1st sits at column 1 minus the offset: 1 + 4 = 5, 1 + 3 = 4, 1 - 1 = 0,
        // 1 + 5 = 6.
        const int o = MonthOffset(date, startOfWeek);
        QCOMPARE(o, offset);
        QCOMPARE(CellOfDay(1, o), QPoint(firstColumn, 1));
        const int days = DaysInMonth(date.year(), date.month());
        // Every day sits where the grid's text says it does, under its weekday's header,
        // and every other cell is empty.
        int seen = 0;
        for (int row = 1; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                // DayAtCell returns 0 for cells outside the month. Row 0 is skipped because it
                // holds the header.
                const int d = DayAtCell(column, row, o, days);
                if (d == 0)
                    continue;
                ++seen;
                QCOMPARE(CellOfDay(d, o), QPoint(column, row));
                const QDate day(date.year(), date.month(), d);
                // Qt numbers Sunday 7, so taking the weekday modulo 7 makes Sunday 0, matching the
                // week-start numbering.
                QCOMPARE(WeekdayOfColumn(column, startOfWeek), day.dayOfWeek() % 7);
            }
        }
        // Together with the round trip above, seeing exactly the month's length proves each day is
        // on one distinct cell.
        QCOMPARE(seen, days);
        // The header cell above the 1st holds no day.
        QCOMPARE(DayAtCell(firstColumn, 0, o, days), 0);
        // The cell before the 1st must be empty, a check that does not exist when the 1st is in
        // column 0.
        if (firstColumn > 0)
            QCOMPARE(DayAtCell(firstColumn - 1, 1, o, days), 0);
    }

    void monthLengths_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("length");
        // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 does.
        QTest::newRow("February 1900") << 1900 << 2 << 28;
        QTest::newRow("February 2000") << 2000 << 2 << 29;
        QTest::newRow("February 2001") << 2001 << 2 << 28;
        QTest::newRow("February 2004") << 2004 << 2 << 29;
        QTest::newRow("April") << 2001 << 4 << 30;
        QTest::newRow("December") << 2001 << 12 << 31;
        // An impossible month gives length 0 rather than a failure.
        QTest::newRow("month 13") << 2001 << 13 << 0;
    }
    void monthLengths()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, length);
        QCOMPARE(DaysInMonth(year, month), length);
    }

    void headerNames()
    {
        QCOMPARE(EnglishDayName(WeekdayOfColumn(0, 0)), QStringLiteral("Sunday"));
        QCOMPARE(EnglishDayName(WeekdayOfColumn(0, 1)), QStringLiteral("Monday"));
        // With Monday first, the last column is Sunday.
        QCOMPARE(EnglishDayName(WeekdayOfColumn(6, 1)), QStringLiteral("Sunday"));
    }

    // The schedule screen's 424 x 263 control: cells of 59 x 36 with one-pixel lines.
    void geometry()
    {
        // These widths leave room for the one-pixel lines: column 2 starts at 2 × (59 + 1) = 120
        // and row 3 at 3 × (36 + 1) = 111.
        QCOMPARE(ColumnWidth(424, 1), 59);
        QCOMPARE(RowHeight(263, 1), 36);
        const QRect cell = CellRect(2, 3, 424, 263, 1);
        QCOMPARE(cell, QRect(120, 111, 59, 36));
        const QSize p(16, 16);
        // Quarter centres: x 120 + 29 +- 14, y 111 + 18 +- 9.
        QCOMPARE(BleedingPictureRect(cell, p), QRect(163 - 8, 120 - 8, 16, 16));
        QCOMPARE(NotePictureRect(cell, p), QRect(135 - 8, 138 - 8, 16, 16));
        QCOMPARE(PillPictureRect(cell, p), QRect(163 - 8, 138 - 8, 16, 16));
        QCOMPARE(DayTextOrigin(cell, QSize(10, 12)), QPoint(120 + 9, 111 + 3));
    }

    void captions()
    {
        // The second argument picks the caption's language. The year is always padded to four
        // digits, as 0987 shows.
        QCOMPARE(MonthCaption(QDate(2001, 6, 1), 1033), QStringLiteral("June 2001"));
        QCOMPARE(MonthCaption(QDate(2001, 6, 1), 2), QStringLiteral("Юни 2001"));
        QCOMPARE(MonthCaption(QDate(987, 12, 1), 2), QStringLiteral("Декември 0987"));
        // A month outside 1 to 12 gives an empty name.
        QCOMPARE(MonthName(13, 1033), QString());
    }

    void monthSteps_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("to");
        // Stepping keeps the day unless the target month is shorter, in which case it clamps to
        // that month's last day; December steps into the next year.
        QTest::newRow("31 January 2001") << QDate(2001, 1, 31) << 1 << QDate(2001, 2, 28);
        QTest::newRow("31 January 2004") << QDate(2004, 1, 31) << 1 << QDate(2004, 2, 29);
        QTest::newRow("31 March back") << QDate(2001, 3, 31) << -1 << QDate(2001, 2, 28);
        QTest::newRow("31 March on") << QDate(2001, 3, 31) << 1 << QDate(2001, 4, 30);
        QTest::newRow("December on") << QDate(2001, 12, 15) << 1 << QDate(2002, 1, 15);
    }
    void monthSteps()
    {
        QFETCH(QDate, from);
        QFETCH(int, months);
        QFETCH(QDate, to);
        QCOMPARE(AddMonthsKeepingDay(from, months), to);
    }
};

QTEST_GUILESS_MAIN(TestMiCalendarLogic)
#include "tst_micalendarlogic.moc"
