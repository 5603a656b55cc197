// SPDX-License-Identifier: GPL-3.0-or-later
// The month calendar control: dates and their parts, selection, clicks, keys and the
// mark pictures as they are drawn.
#include "Clock.h"
#include "MiCalendar.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// Drives a real calendar widget: part setters and the change signal, mouse and key selection, and
// pixel checks of the drawn marks against the mark strip.
class TestMiCalendar : public QObject
{
    Q_OBJECT

    static QPoint centreOf(const TMiCalendar& c, int day)
    {
        // Maps the day to its grid cell through the current month offset, then takes that cell's
        // centre, so clicks land inside the day whatever the start of week.
        const QPoint cell = MiCalendar::CellOfDay(day, c.MonthOffset());
        return c.CellRect(cell.x(), cell.y()).center();
    }

private slots:
    void init() { Clock::SetToday(QDate(2001, 6, 15)); }
    void cleanup() { Clock::SetToday(QDate()); }

    void startsTodayAndLaysOutJune2001()
    {
        TMiCalendar c;
        QCOMPARE(c.CalendarDate(), QDate(2001, 6, 15));
        QVERIFY(c.UseCurrentDate());
        // With Sunday first the offset is -4, so the 1st falls in column 1 + 4 = 5 of row 1; row 0
        // holds the weekday names.
        QCOMPARE(c.MonthOffset(), -4);
        QCOMPARE(c.CellText(5, 1), QStringLiteral("1"));
        QCOMPARE(c.CellText(4, 1), QString());
        QCOMPARE(c.CellText(0, 0), QStringLiteral("Sunday"));
        // Moving the week start to Monday lays the month out again: the offset becomes -3, the 1st
        // moves to column 4, and the selection moves with it.
        c.setStartOfWeek(1);
        QCOMPARE(c.MonthOffset(), -3);
        QCOMPARE(c.CellText(4, 1), QStringLiteral("1"));
        QCOMPARE(c.CellText(0, 0), QStringLiteral("Monday"));
        QCOMPARE(c.SelectedCell(), MiCalendar::CellOfDay(15, -3));
    }

    void partsIgnoreImpossibleValues()
    {
        TMiCalendar c;
        c.setCalendarDate(QDate(2001, 4, 30));
        // Counts change signals so the ignored calls below can be shown to emit nothing.
        QSignalSpy spy(&c, &TMiCalendar::changed);
        // 31 April, day 0, month 13, month 0 and year 0 are rejected, and setting day 30 again on
        // 30 April emits nothing.
        c.setDay(31);
        c.setDay(0);
        c.setDay(30);
        c.setMonth(13);
        c.setMonth(0);
        c.setYear(0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(c.CalendarDate(), QDate(2001, 4, 30));
        c.setDay(29);
        QCOMPARE(spy.count(), 1);
        // Any explicit change ends following today's date.
        QVERIFY(!c.UseCurrentDate());
        c.setCalendarDate(QDate(2001, 4, 29)); // the same date still raises the change
        QCOMPARE(spy.count(), 2);
        c.setCalendarDate(QDate(1900, 2, 28));
        // 1900 is not a leap year, so the 29th is refused and the day stays 28; once the year is
        // 2000 the same call is accepted.
        c.setDay(29);
        QCOMPARE(c.Day(), 28);
        c.setYear(2000);
        c.setDay(29);
        QCOMPARE(c.CalendarDate(), QDate(2000, 2, 29));
    }

    void clicksAndKeysSelectOnlyDays()
    {
        TMiCalendar c;
        // The schedule screen's size, so the cell geometry matches the one checked in the logic
        // test.
        c.resize(424, 263);
        c.setStartOfWeek(0);
        c.setCalendarDate(QDate(2001, 6, 15));
        QSignalSpy spy(&c, &TMiCalendar::changed);
        QTest::mouseClick(&c, Qt::LeftButton, {}, centreOf(c, 3));
        QCOMPARE(c.Day(), 3);
        QCOMPARE(spy.count(), 1);
        // The empty cell before the 1st and the header change nothing.
        QTest::mouseClick(&c, Qt::LeftButton, {}, c.CellRect(0, 1).center());
        QTest::mouseClick(&c, Qt::LeftButton, {}, c.CellRect(3, 0).center());
        QCOMPARE(c.Day(), 3);
        QCOMPARE(spy.count(), 1);
        // Down moves one week, 3 to 10, and Left one day, 10 to 9.
        QTest::keyClick(&c, Qt::Key_Down);
        QCOMPARE(c.Day(), 10);
        QTest::keyClick(&c, Qt::Key_Left);
        QCOMPARE(c.Day(), 9);
        c.setDay(2);
        QTest::keyClick(&c, Qt::Key_Up); // no day -5
        QCOMPARE(c.Day(), 2);
        c.setDay(30);
        QTest::keyClick(&c, Qt::Key_Right); // no 31 June
        QCOMPARE(c.Day(), 30);
        // Read-only ignores clicks, so the day stays 30.
        c.setReadOnly(true);
        QTest::mouseClick(&c, Qt::LeftButton, {}, centreOf(c, 5));
        QCOMPARE(c.Day(), 30);
    }

    // A day with code 2, a note and a pill: the medium drop top right, the note bottom
    // left, the pill bottom right; a day without marks shows the cell colour there.
    void marksAreDrawnInTheirQuarters()
    {
        TMiCalendar c;
        c.resize(424, 263);
        // The cell colour is what the transparent parts of a picture must show in the grabbed
        // image.
        c.setColor(QColor(54, 179, 201));
        c.setGlyph(ScheduleMarkStrip(1.0));
        c.setCalendarDate(QDate(2001, 6, 1)); // selected: day 1, so day 14 is plain
        // Marks are indexed by day minus one, so index 13 is the 14th and index 14 is the 15th.
        MonthMarks marks{};
        marks[13] = {2, true, true, QDateTime()};
        marks[14] = {3, false, false, QDateTime()};
        c.SetMonthMarks(marks);
        const QImage shot = c.grab().toImage();
        // Making the strip's green transparent lets alpha tell drawn pixels from background.
        const QImage strip = TransparentGreen(ScheduleMarkStrip(1.0));

        // Each picture is a 16-pixel-wide slice of the strip. Opaque pixels must match the grab
        // exactly, and fully transparent ones must show the cell colour. Partly transparent edge
        // pixels are skipped. More than ten painted pixels are required so a nearly empty picture
        // cannot pass.
        auto matches = [&](int day, QRect (*place)(const QRect&, const QSize&), int picture) {
            const QPoint cellPos = MiCalendar::CellOfDay(day, c.MonthOffset());
            const QRect target = place(c.CellRect(cellPos.x(), cellPos.y()), QSize(16, 16));
            int painted = 0, mismatched = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const QRgb s = strip.pixel(picture * 16 + x, y);
                    const QColor got = shot.pixelColor(target.topLeft() + QPoint(x, y));
                    if (qAlpha(s) == 255) {
                        ++painted;
                        // The strip pixel is forced opaque so only its colour is compared with the
                        // grab.
                        mismatched += got.rgb() != (s | 0xFF000000u);
                    } else if (qAlpha(s) == 0) {
                        mismatched += got != QColor(54, 179, 201);
                    }
                }
            }
            return painted > 10 && mismatched == 0;
        };
        QVERIFY(matches(14, MiCalendar::BleedingPictureRect, MiCalendar::MediumDrop));
        QVERIFY(matches(14, MiCalendar::NotePictureRect, MiCalendar::NotePicture));
        QVERIFY(matches(14, MiCalendar::PillPictureRect, MiCalendar::PillPicture));
        // Code 3 on the 15th draws the large drop. Its missing note must leave that quarter in the
        // cell colour, so the note picture fails.
        QVERIFY(matches(15, MiCalendar::BleedingPictureRect, MiCalendar::LargeDrop));
        QVERIFY(!matches(15, MiCalendar::NotePictureRect, MiCalendar::NotePicture));
        // The 16th has no marks, so even the small drop is absent.
        QVERIFY(!matches(16, MiCalendar::BleedingPictureRect, MiCalendar::SmallDrop));

        // Editing the selected day's marks repaints it.
        c.SetSelectedDayMarks({1, false, false, QDateTime()});
        QCOMPARE(int(c.DayMarks(1).bleeding), 1);
        QCOMPARE(int(c.DayMarks(14).bleeding), 2);
    }

    // The strip: 80 x 16 logical pixels at both scales, each picture with enough drawn
    // pixels to read, the drops growing, and green only where nothing is drawn.
    void stripReadsAtBothScales()
    {
        for (const qreal dpr : {1.0, 2.0}) {
            const QImage strip = ScheduleMarkStrip(dpr);
            // Five 16-pixel pictures side by side make 80, and both sides scale with the device
            // pixel ratio.
            QCOMPARE(strip.size(), QSize(int(80 * dpr), int(16 * dpr)));
            const QImage clear = TransparentGreen(strip);
            int previous = 0;
            for (int picture = 0; picture < 5; ++picture) {
                int drawn = 0;
                const int side = int(16 * dpr);
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        drawn += qAlpha(clear.pixel(picture * side + x, y)) == 255;
                // The threshold grows with area: 12 drawn pixels at scale 1 and 48 at scale 2.
                QVERIFY2(drawn >= int(12 * dpr * dpr), qPrintable(QString::number(picture)));
                // Only the first three pictures must each draw strictly more pixels than the one
                // before.
                if (picture < 3) {
                    QVERIFY(drawn > previous);
                    previous = drawn;
                }
            }
        }
        // With the default argument, the strip's top-left corner is background and becomes fully
        // clear.
        QVERIFY(TransparentGreen(ScheduleMarkStrip()).pixel(0, 0) == 0u);
    }
};

QTEST_MAIN(TestMiCalendar)
#include "tst_micalendar.moc"
