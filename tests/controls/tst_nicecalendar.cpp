// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarSettingsApply.h"
#include "Globals.h"
#include "NiceCalendar.h"
#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Lets TFillStyle be a column type in the test data tables and be fetched with QFETCH.
Q_DECLARE_METATYPE(TFillStyle)

namespace {

// QColor built from a QRgb is opaque whatever the alpha, so comparisons against Qt::black and
// other named colours see only red, green and blue.
QColor pixelAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Converting to RGB32 makes pixel reads and whole-image equality independent of the pixmap's
// native format.
QImage grabOf(TNiceCalendar& cal)
{
    return cal.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint centreOf(const QRect& r)
{
    return r.center();
}

} // namespace

// A new TestHome is created before each test and destroyed after it.
class TestNiceCalendar : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;

    // A picker with the dialog look, on 26 December 2001, shown on screen.
    std::unique_ptr<TNiceCalendar> shownDesignCalendar()
    {
        // Returns nullptr if the window is never exposed, so callers check the pointer first. With
        // the dialog design, the week starts on Monday, which puts 26 December 2001 at cell (2,
        // 5).
        auto cal = std::make_unique<TNiceCalendar>();
        ApplyDialogDesign(*cal);
        cal->SetCalendarDate(QDate(2001, 12, 26));
        cal->show();
        if (!QTest::qWaitForWindowExposed(cal.get()))
            return nullptr;
        return cal;
    }

private slots:
    void initTestCase()
    {
        // QFont substitutes DejaVu Sans whenever MS Sans Serif, the family the dialog design asks
        // for, is requested.
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    }
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    // A hovered row of -1 means no cell is hovered. Later tests expect (-1, -1) once the hover
    // clears.
    void constructedWithDefaults()
    {
        TNiceCalendar cal;
        QCOMPARE(cal.CalendarDate(), QDate::currentDate());
        QVERIFY(cal.UseCurrentDate());
        QCOMPARE(cal.StartOfWeek(), 0);
        QCOMPARE(cal.Style(), fsHorizontal);
        QCOMPARE(cal.Steps(), 255);
        QCOMPARE(QList<int>({cal.Red1(), cal.Green1(), cal.Blue1()}), QList<int>({0, 0, 0}));
        QCOMPARE(QList<int>({cal.Red2(), cal.Green2(), cal.Blue2()}), QList<int>({255, 255, 255}));
        QCOMPARE(cal.SelectedColor(), QColor(Qt::black));
        QVERIFY(cal.ShowDateAtBottom());
        QCOMPARE(cal.Caption(), QStringLiteral("Date : "));
        QVERIFY(!cal.NativeLanguage());
        QCOMPARE(cal.size(), QSize(265, 175));
        QCOMPARE(cal.HoveredCell().y(), -1);
    }

    // A start component above its end component is stored as the end value; one below or equal to
    // it is kept as given.
    void startColourIsLoweredToEndColour_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("red above") << "Red" << 100 << 200 << 100;
        QTest::newRow("green above") << "Green" << 100 << 101 << 100;
        QTest::newRow("blue above") << "Blue" << 0 << 255 << 0;
        QTest::newRow("red below") << "Red" << 100 << 50 << 50;
        QTest::newRow("blue equal") << "Blue" << 100 << 100 << 100;
    }

    // The end component is set first, so the start setter compares against the intended end rather
    // than the default 255.
    void startColourIsLoweredToEndColour()
    {
        QFETCH(QString, component);
        QFETCH(int, end);
        QFETCH(int, value);
        QFETCH(int, stored);
        TNiceCalendar cal;
        if (component == QLatin1String("Red")) {
            cal.SetRed2(end);
            cal.SetRed1(value);
            QCOMPARE(cal.Red1(), stored);
        } else if (component == QLatin1String("Green")) {
            cal.SetGreen2(end);
            cal.SetGreen1(value);
            QCOMPARE(cal.Green1(), stored);
        } else {
            cal.SetBlue2(end);
            cal.SetBlue1(value);
            QCOMPARE(cal.Blue1(), stored);
        }
    }

    // Argument order is red2, red1, blue1, blue2, green1, green2, as the inline labels show.
    // Setting 5 steps first makes the top band sharp enough to sample.
    void setColorsStoresAsGivenAndRebuilds()
    {
        TNiceCalendar cal;
        cal.SetSteps(5);
        // Red1 above Red2 is kept: only the single setters lower a start colour.
        cal.SetColors(/*red2*/ 10, /*red1*/ 200, /*blue1*/ 30, /*blue2*/ 40, /*green1*/ 50,
                      /*green2*/ 60);
        QCOMPARE(cal.Red2(), 10);
        QCOMPARE(cal.Red1(), 200);
        QCOMPARE(cal.Blue1(), 30);
        QCOMPARE(cal.Blue2(), 40);
        QCOMPARE(cal.Green1(), 50);
        QCOMPARE(cal.Green2(), 60);
        // The top band of the horizontal pattern carries the new start colour.
        QCOMPARE(pixelAt(cal.BackgroundImage(), 100, 10), rgb(200, 50, 30));
    }

    // Any value under two leaves the default of 255 steps.
    void stepsBelowTwoAreIgnored_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("stored");
        QTest::newRow("one") << 1 << 255;
        QTest::newRow("zero") << 0 << 255;
        QTest::newRow("negative") << -3 << 255;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("many") << 1000 << 1000;
    }

    void stepsBelowTwoAreIgnored()
    {
        QFETCH(int, steps);
        QFETCH(int, stored);
        TNiceCalendar cal;
        cal.SetSteps(steps);
        QCOMPARE(cal.Steps(), stored);
    }

    // With n steps, the i-th band, counted from 0, gets start + (end − start) · i / n, so the last
    // band stops one step short of the end colour. The outermost pixels are white on the left and
    // top and black on the bottom and right, drawn over the pattern.
    void backgroundPixels_data()
    {
        QTest::addColumn<TFillStyle>("style");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("expected");
        // Start (0, 100, 0), end (100, 100, 200), on 265 x 175.
        QTest::newRow("horizontal top band")
            << fsHorizontal << 5 << QPoint(200, 20) << rgb(0, 100, 0);
        // On a 175-pixel height, five bands are 35 pixels each. y = 80 falls in band 2: 100 · 2/5
        // = 40 red and 200 · 2/5 = 80 blue.
        QTest::newRow("horizontal third band")
            << fsHorizontal << 5 << QPoint(200, 80) << rgb(40, 100, 80);
        // On a 265-pixel width the bands are 53 pixels, so x = 200 is in band 3: (60, 100, 120).
        QTest::newRow("vertical fourth band")
            << fsVertical << 5 << QPoint(200, 20) << rgb(60, 100, 120);
        // The centre of the square and ellipse patterns carries the last band, i = 4: (80, 100,
        // 160).
        QTest::newRow("square centre") << fsSquare << 5 << QPoint(132, 87) << rgb(80, 100, 160);
        QTest::newRow("ellipse centre") << fsEllipse << 5 << QPoint(132, 87) << rgb(80, 100, 160);
        // Outside the ellipse, the corners keep the start colour.
        QTest::newRow("ellipse leaves the corners")
            << fsEllipse << 5 << QPoint(3, 171) << rgb(0, 100, 0);
        // Double patterns mirror around the middle. With 10 steps the middle row is band 5, (50,
        // 100, 100), and a row near the far edge is band 1, (10, 100, 20).
        QTest::newRow("double horizontal middle")
            << fsDoubleHorizontal << 10 << QPoint(5, 90) << rgb(50, 100, 100);
        QTest::newRow("double horizontal mirrored")
            << fsDoubleHorizontal << 10 << QPoint(5, 170) << rgb(10, 100, 20);
        QTest::newRow("double vertical mirrored")
            << fsDoubleVertical << 10 << QPoint(240, 5) << rgb(10, 100, 20);
        QTest::newRow("white left edge")
            << fsHorizontal << 5 << QPoint(0, 100) << QColor(Qt::white);
        QTest::newRow("white top edge") << fsVertical << 5 << QPoint(264, 0) << QColor(Qt::white);
        QTest::newRow("black bottom edge")
            << fsHorizontal << 5 << QPoint(100, 174) << QColor(Qt::black);
        QTest::newRow("black right edge")
            << fsHorizontal << 5 << QPoint(264, 100) << QColor(Qt::black);
    }

    // SetColors(100, 0, 0, 200, 100, 100) gives start (0, 100, 0) and end (100, 100, 200). The
    // style and steps then change the same look.
    void backgroundPixels()
    {
        QFETCH(TFillStyle, style);
        QFETCH(int, steps);
        QFETCH(QPoint, point);
        QFETCH(QColor, expected);
        TNiceCalendar cal;
        cal.SetColors(100, 0, 0, 200, 100, 100);
        cal.SetStyle(style);
        cal.SetSteps(steps);
        QCOMPARE(pixelAt(cal.BackgroundImage(), point.x(), point.y()), expected);
    }

    // Setting up a picker draws nothing; its first paint draws the background once, and
    // a second picker of the same look and size reuses that very image.
    void backgroundDrawnOnceAtFirstPaintAndShared()
    {
        // Without focus, so the focus frame does not tell the two grabs apart.
        TNiceCalendar first;
        first.setFocusPolicy(Qt::NoFocus);
        // Renders are counted from here, so the checks below see only this test's drawing,
        // whatever earlier tests cached.
        const int before = NiceCalendarBackgroundRenders();
        ApplyDialogDesign(first);
        first.SetSteps(77); // a look no other test caches
        first.SetRed1(20);
        first.resize(280, 180);
        // Neither the setters nor the resize drew anything yet.
        QCOMPARE(NiceCalendarBackgroundRenders(), before);

        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // Painting follows exposure asynchronously, so the counter is polled until the one render
        // appears.
        QTRY_COMPARE(NiceCalendarBackgroundRenders(), before + 1);
        const QImage shown = grabOf(first);
        // The black right edge lands on column 279 of the 280-pixel width.
        QCOMPARE(pixelAt(shown, 279, 100), QColor(Qt::black));
        // Grabbing repaints the widget from the cached background, so the count does not grow.
        QCOMPARE(NiceCalendarBackgroundRenders(), before + 1);

        TNiceCalendar second;
        second.setFocusPolicy(Qt::NoFocus);
        ApplyDialogDesign(second);
        second.SetSteps(77);
        second.SetRed1(20);
        second.resize(280, 180);
        // The same pixel buffer shows that the second picker reuses the first one's image instead
        // of drawing its own.
        QCOMPARE(second.BackgroundImage().constBits(), first.BackgroundImage().constBits());
        QCOMPARE(grabOf(second), shown);
        QCOMPARE(NiceCalendarBackgroundRenders(), before + 1);

        // A changed look is drawn anew, once, and differs.
        second.SetGreen2(200);
        // SetGreen2 alone draws nothing; the new background is rendered only when
        // BackgroundImage() is asked for on the next line.
        QCOMPARE(NiceCalendarBackgroundRenders(), before + 1);
        QVERIFY(second.BackgroundImage() != first.BackgroundImage());
        QCOMPARE(NiceCalendarBackgroundRenders(), before + 2);
    }

    void backgroundFollowsEveryChange()
    {
        // Design look: start (0, 150, 200) and end (255, 255, 255).
        auto cal = shownDesignCalendar();
        QVERIFY(cal);
        cal->SetStyle(fsVertical);
        cal->SetSteps(5);
        // Column 5 lies in the first of the vertical bands, which carries the start colour itself.
        QCOMPARE(pixelAt(grabOf(*cal), 5, 100), rgb(0, 150, 200));
        cal->SetRed1(50);
        QCOMPARE(pixelAt(grabOf(*cal), 5, 100), rgb(50, 150, 200));
        cal->SetBlue2(100); // below Blue1: the end colour itself is not raised
        QCOMPARE(cal->Blue1(), 200);
        // x = 260 is in band 4 of 5. Red is 50 + 205 · 4/5 = 214, green 150 + 105 · 4/5 = 234, and
        // blue 200 + (100 − 200) · 4/5 = 120, which falls because the end is now below the start.
        QCOMPARE(pixelAt(grabOf(*cal), 260, 100), rgb(214, 234, 120));
        // After a resize, the background matches the new size, its black right edge moves to
        // column 299, and the navigation buttons follow the recomputed geometry.
        cal->resize(300, 200);
        QCOMPARE(cal->BackgroundImage().size(), QSize(300, 200));
        QCOMPARE(pixelAt(grabOf(*cal), 299, 100), QColor(Qt::black));
        QCOMPARE(cal->findChild<QToolButton*>("NextYearSB")->geometry(),
                 cal->CalendarGeometry().nextYearButton);
    }

    // OnChange fires once per real change; setting the same date or an invalid one emits nothing.
    void calendarDateChangeNotifies()
    {
        TNiceCalendar cal;
        QSignalSpy spy(&cal, &TNiceCalendar::OnChange);
        cal.SetCalendarDate(QDate(2001, 12, 26));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(cal.CalendarDate(), QDate(2001, 12, 26));
        cal.SetCalendarDate(QDate(2001, 12, 26));
        QCOMPARE(spy.count(), 1);
        cal.SetCalendarDate(QDate()); // not a date: ignored
        QCOMPARE(spy.count(), 1);
        QCOMPARE(cal.CalendarDate(), QDate(2001, 12, 26));
        cal.SetCalendarDate(QDate(2002, 1, 1));
        QCOMPARE(spy.count(), 2);
        // The expected values fit MonthOffset = 1 − column of the 1st. With offset o, day d sits
        // at index d − o, in row index / 7 + 1 (row 0 is the weekday header) and column index % 7.
        // Here the 1st is in column 2, so o = −1.
        QCOMPARE(cal.MonthOffset(), -1); // 1 January 2002 is a Tuesday, Sunday first
        QCOMPARE(cal.SelectedCell(), QPoint(2, 1));
    }

    // Out-of-range parts leave the date alone: day 0 or 32, day 31 in April, month 0 or 13, year
    // 0. A day the target month or year lacks becomes its last day.
    void partSetters_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("value");
        QTest::addColumn<QDate>("to");
        const QDate jan31(2004, 1, 31);
        QTest::newRow("day") << jan31 << "Day" << 15 << QDate(2004, 1, 15);
        QTest::newRow("day 0") << jan31 << "Day" << 0 << jan31;
        QTest::newRow("day 32") << jan31 << "Day" << 32 << jan31;
        QTest::newRow("day past April") << QDate(2004, 4, 1) << "Day" << 31 << QDate(2004, 4, 1);
        QTest::newRow("same day") << jan31 << "Day" << 31 << jan31;
        QTest::newRow("month") << QDate(2004, 1, 15) << "Month" << 6 << QDate(2004, 6, 15);
        QTest::newRow("month 13") << jan31 << "Month" << 13 << jan31;
        QTest::newRow("month 0") << jan31 << "Month" << 0 << jan31;
        QTest::newRow("same month") << jan31 << "Month" << 1 << jan31;
        // A day the new month lacks becomes its last day rather than no date at all.
        QTest::newRow("31 Jan to February") << jan31 << "Month" << 2 << QDate(2004, 2, 29);
        QTest::newRow("31 Mar to April")
            << QDate(2003, 3, 31) << "Month" << 4 << QDate(2003, 4, 30);
        QTest::newRow("year") << jan31 << "Year" << 1999 << QDate(1999, 1, 31);
        QTest::newRow("year 0") << jan31 << "Year" << 0 << jan31;
        QTest::newRow("same year") << jan31 << "Year" << 2004 << jan31;
        QTest::newRow("29 Feb to a common year")
            << QDate(2004, 2, 29) << "Year" << 2005 << QDate(2005, 2, 28);
    }

    // A change made through a part setter emits OnChange once and clears UseCurrentDate; a setter
    // that changes nothing leaves both alone. The selected cell is checked for a Sunday-first
    // week.
    void partSetters()
    {
        QFETCH(QDate, from);
        QFETCH(QString, part);
        QFETCH(int, value);
        QFETCH(QDate, to);
        TNiceCalendar cal;
        cal.SetCalendarDate(from);
        QVERIFY(cal.UseCurrentDate()); // setting the date itself leaves the flag
        QSignalSpy spy(&cal, &TNiceCalendar::OnChange);
        if (part == QLatin1String("Day"))
            cal.SetDay(value);
        else if (part == QLatin1String("Month"))
            cal.SetMonth(value);
        else
            cal.SetYear(value);
        QCOMPARE(cal.CalendarDate(), to);
        const bool changed = to != from;
        QCOMPARE(spy.count(), changed ? 1 : 0);
        QCOMPARE(cal.UseCurrentDate(), !changed);
        QCOMPARE(cal.SelectedCell(), NiceCal::SelectedCell(to, 0));
    }

    // Switching UseCurrentDate on moves the date to today and the selection with it, yet emits no
    // OnChange.
    void useCurrentDateTakesTodayQuietly()
    {
        TNiceCalendar cal;
        cal.SetUseCurrentDate(false);
        cal.SetCalendarDate(QDate(2001, 12, 26));
        QSignalSpy spy(&cal, &TNiceCalendar::OnChange);
        cal.SetUseCurrentDate(true);
        QCOMPARE(cal.CalendarDate(), QDate::currentDate());
        QCOMPARE(cal.SelectedCell(), NiceCal::SelectedCell(QDate::currentDate(), 0));
        QCOMPARE(spy.count(), 0);
    }

    void startOfWeekMovesTheLayout()
    {
        TNiceCalendar cal;
        cal.SetCalendarDate(QDate(2001, 12, 26)); // a Wednesday
        // Sunday first: 1 December 2001 is in column 6, so o = −5, and day 26 has index 31, which
        // is row 5, column 3.
        QCOMPARE(cal.SelectedCell(), QPoint(3, 5));
        // Monday first puts the 1st in column 5 (o = −4). Day 26 then has index 30, which is row
        // 5, column 2.
        cal.SetStartOfWeek(1);
        QCOMPARE(cal.MonthOffset(), -4);
        QCOMPARE(cal.SelectedCell(), QPoint(2, 5));
        cal.SetStartOfWeek(7); // no such weekday
        QCOMPARE(cal.StartOfWeek(), 1);
    }

    // Month and year buttons keep the day when the target month has it, and otherwise take that
    // month's last day. At either end of years 1 to 9999 a click changes nothing.
    void navigationButtons_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("to");
        QTest::newRow("next month from 31 Jan")
            << QDate(2003, 1, 31) << "NextMonthSB" << QDate(2003, 2, 28);
        QTest::newRow("next month from 31 Jan, leap year")
            << QDate(2004, 1, 31) << "NextMonthSB" << QDate(2004, 2, 29);
        QTest::newRow("previous month from 31 Mar")
            << QDate(2003, 3, 31) << "PrevMonthSB" << QDate(2003, 2, 28);
        QTest::newRow("previous month from 31 Mar, leap year")
            << QDate(2004, 3, 31) << "PrevMonthSB" << QDate(2004, 2, 29);
        QTest::newRow("next month from 31 Mar")
            << QDate(2003, 3, 31) << "NextMonthSB" << QDate(2003, 4, 30);
        QTest::newRow("next month over the new year")
            << QDate(2001, 12, 26) << "NextMonthSB" << QDate(2002, 1, 26);
        QTest::newRow("previous month over the new year")
            << QDate(2002, 1, 26) << "PrevMonthSB" << QDate(2001, 12, 26);
        QTest::newRow("next year from 29 Feb")
            << QDate(2004, 2, 29) << "NextYearSB" << QDate(2005, 2, 28);
        QTest::newRow("previous year from 29 Feb")
            << QDate(2004, 2, 29) << "PrevYearSB" << QDate(2003, 2, 28);
        QTest::newRow("previous year")
            << QDate(2001, 12, 26) << "PrevYearSB" << QDate(2000, 12, 26);
        // The tables store the years 1 to 9999 only.
        QTest::newRow("no year after 9999")
            << QDate(9999, 6, 1) << "NextYearSB" << QDate(9999, 6, 1);
        QTest::newRow("no month after December 9999")
            << QDate(9999, 12, 5) << "NextMonthSB" << QDate(9999, 12, 5);
        QTest::newRow("no month before January of year 1")
            << QDate(1, 1, 5) << "PrevMonthSB" << QDate(1, 1, 5);
        QTest::newRow("no year before year 1") << QDate(1, 6, 1) << "PrevYearSB" << QDate(1, 6, 1);
    }

    // Clicking is synchronous, so the date can be read straight after.
    void navigationButtons()
    {
        QFETCH(QDate, from);
        QFETCH(QString, button);
        QFETCH(QDate, to);
        TNiceCalendar cal;
        cal.SetCalendarDate(from);
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        auto* sb = cal.findChild<QToolButton*>(button);
        QVERIFY(sb);
        QSignalSpy spy(&cal, &TNiceCalendar::OnChange);
        QTest::mouseClick(sb, Qt::LeftButton);
        QCOMPARE(cal.CalendarDate(), to);
        QCOMPARE(spy.count(), from == to ? 0 : 1);
        // UseCurrentDate is cleared only by a click that actually moved the date.
        if (from != to)
            QVERIFY(!cal.UseCurrentDate());
    }

    // Left and right move a day, up and down a week. Page Up and Page Down move a month, and with
    // Control a year, each clamping the day (31 January 2004 to 29 February). Home and End go to
    // the month's first and last day.
    void keysMoveTheDay_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QDate>("to");
        const QDate d(2004, 1, 31);
        QTest::newRow("left") << d << int(Qt::Key_Left) << false << QDate(2004, 1, 30);
        QTest::newRow("right over the month")
            << d << int(Qt::Key_Right) << false << QDate(2004, 2, 1);
        QTest::newRow("up") << d << int(Qt::Key_Up) << false << QDate(2004, 1, 24);
        QTest::newRow("down") << d << int(Qt::Key_Down) << false << QDate(2004, 2, 7);
        QTest::newRow("page down") << d << int(Qt::Key_PageDown) << false << QDate(2004, 2, 29);
        QTest::newRow("page up") << d << int(Qt::Key_PageUp) << false << QDate(2003, 12, 31);
        QTest::newRow("ctrl page up")
            << QDate(2004, 2, 29) << int(Qt::Key_PageUp) << true << QDate(2003, 2, 28);
        QTest::newRow("ctrl page down") << d << int(Qt::Key_PageDown) << true << QDate(2005, 1, 31);
        QTest::newRow("home") << d << int(Qt::Key_Home) << false << QDate(2004, 1, 1);
        QTest::newRow("end") << QDate(2004, 2, 3) << int(Qt::Key_End) << false
                             << QDate(2004, 2, 29);
        QTest::newRow("end on the last day") << d << int(Qt::Key_End) << false << d;
        QTest::newRow("nothing after 9999")
            << QDate(9999, 12, 31) << int(Qt::Key_Right) << false << QDate(9999, 12, 31);
        QTest::newRow("nothing before year 1")
            << QDate(1, 1, 1) << int(Qt::Key_Up) << false << QDate(1, 1, 1);
        QTest::newRow("other keys are left alone") << d << int(Qt::Key_A) << false << d;
    }
    void keysMoveTheDay()
    {
        QFETCH(QDate, from);
        QFETCH(int, key);
        QFETCH(bool, control);
        QFETCH(QDate, to);
        // Reached with Tab from a field before it, as in the date dialogs.
        QWidget dialog;
        auto* before = new QLineEdit(&dialog);
        auto* cal = new TNiceCalendar(&dialog);
        cal->move(0, 30);
        cal->SetCalendarDate(from);
        dialog.resize(300, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        // Tab must carry focus from the line edit into the picker, so the picker has to accept Tab
        // focus; focus changes arrive through events, hence the polling.
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(cal->hasFocus());
        QSignalSpy spy(cal, &TNiceCalendar::OnChange);
        QTest::keyClick(cal, Qt::Key(key), control ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(cal->CalendarDate(), to);
        QCOMPARE(spy.count(), from == to ? 0 : 1);
        // The expected cell uses the picker's own start of week, whatever it is after
        // construction.
        QCOMPARE(cal->SelectedCell(), NiceCal::SelectedCell(to, cal->StartOfWeek()));
    }

    void focusIsFramed()
    {
        QWidget dialog;
        auto* other = new QLineEdit(&dialog);
        auto* cal = new TNiceCalendar(&dialog);
        ApplyDialogDesign(*cal);
        cal->move(0, 30);
        dialog.resize(300, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        // Counts black pixels in column 2, skipping 10 rows at the top and bottom.
        const auto blackAlongTheLeft = [cal] {
            const QImage shot = cal->grab().toImage();
            int black = 0;
            for (int y = 10; y < shot.height() - 10; ++y)
                black += shot.pixelColor(2, y) == QColor(Qt::black) ? 1 : 0;
            return black;
        };
        const int plain = blackAlongTheLeft();
        cal->setFocus();
        QTRY_VERIFY(cal->hasFocus());
        const int framed = blackAlongTheLeft();
        QCOMPARE(plain, 0);
        // For the 175-pixel height this needs at least (175 − 20) / 3 = 51 black pixels, which
        // still allows a dotted line.
        QVERIFY2(framed >= (cal->height() - 20) / 3, qPrintable(QString::number(framed)));
    }

    // Every button is auto-raised with no filled background, carries its tooltip and sits exactly
    // at its rectangle from CalendarGeometry. Year glyphs are 15 × 13 and month glyphs 9 × 13.
    void navigationButtonsLook()
    {
        TNiceCalendar cal;
        const NiceCal::Geometry g = cal.CalendarGeometry();
        const struct
        {
            const char* name;
            const char* hint;
            QRect rect;
            QSize glyph;
        } expected[] = {{"PrevYearSB", "Previous year", g.prevYearButton, QSize(15, 13)},
                        {"PrevMonthSB", "Previous month", g.prevMonthButton, QSize(9, 13)},
                        {"NextMonthSB", "Next month", g.nextMonthButton, QSize(9, 13)},
                        {"NextYearSB", "Next year", g.nextYearButton, QSize(15, 13)}};
        for (const auto& e : expected) {
            auto* sb = cal.findChild<QToolButton*>(QLatin1String(e.name));
            QVERIFY2(sb, e.name);
            QVERIFY(sb->autoRaise());
            QVERIFY(!sb->autoFillBackground());
            QCOMPARE(sb->toolTip(), QLatin1String(e.hint));
            QCOMPARE(sb->geometry(), e.rect);
            QCOMPARE(sb->iconSize(), e.glyph);
        }
        // Year glyphs are double arrows, month glyphs single ones; "next" points right.
        // At the top row only the flat back of each triangle is filled.
        const QImage prevYear = cal.PrevYearSBGlyph().toImage();
        QCOMPARE(qAlpha(prevYear.pixel(0, 6)), 255); // tip of the first arrow
        QCOMPARE(qAlpha(prevYear.pixel(8, 6)), 255); // tip of the second
        QCOMPARE(qAlpha(prevYear.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(prevYear.pixel(6, 0)), 255);
        QCOMPARE(qAlpha(prevYear.pixel(14, 0)), 255);
        // Pointing right, the month glyph has its tip on the right at x = 7 of the middle row and
        // its filled back at x = 1 of the top row.
        const QImage nextMonth = cal.NextMonthSBGlyph().toImage();
        QCOMPARE(qAlpha(nextMonth.pixel(7, 6)), 255);
        QCOMPARE(qAlpha(nextMonth.pixel(1, 0)), 255);
        QCOMPARE(qAlpha(nextMonth.pixel(7, 0)), 0);
        // A picture of one's own replaces the drawn one.
        QPixmap own(20, 10);
        own.fill(Qt::red);
        // A supplied picture also sets the button's icon size to its own 20 × 10.
        cal.SetNextYearSBGlyph(own);
        QCOMPARE(cal.findChild<QToolButton*>("NextYearSB")->iconSize(), QSize(20, 10));
    }

    void clickingTheSelectedDayRaisesNothing()
    {
        // Monday first, 1 December 2001 falls in column 5 of row 1, so cell (0, 1) holds no day.
        // Point (5, 100) lies left of the grid.
        auto cal = shownDesignCalendar();
        QVERIFY(cal);
        QSignalSpy spy(cal.get(), &TNiceCalendar::OnChange);
        const NiceCal::Geometry g = cal->CalendarGeometry();
        QCOMPARE(cal->SelectedCell(), QPoint(2, 5));
        QTest::mouseClick(cal.get(), Qt::LeftButton, {}, centreOf(g.cellRect(2, 5)));
        QCOMPARE(spy.count(), 0);
        // The header, an empty cell and the space outside the grid do nothing either.
        QTest::mouseClick(cal.get(), Qt::LeftButton, {}, centreOf(g.cellRect(2, 0)));
        QTest::mouseClick(cal.get(), Qt::LeftButton, {}, centreOf(g.cellRect(0, 1)));
        QTest::mouseClick(cal.get(), Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(cal->CalendarDate(), QDate(2001, 12, 26));
    }

    void clickingAnotherDaySelectsIt()
    {
        auto cal = shownDesignCalendar();
        QVERIFY(cal);
        QSignalSpy spy(cal.get(), &TNiceCalendar::OnChange);
        const NiceCal::Geometry g = cal->CalendarGeometry();
        // December 2001, Monday first: the 3rd is the Monday of the second week.
        QTest::mouseClick(cal.get(), Qt::LeftButton, {}, centreOf(g.cellRect(0, 2)));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(cal->CalendarDate(), QDate(2001, 12, 3));
        QCOMPARE(cal->SelectedCell(), QPoint(0, 2));
        const QImage shot = grabOf(*cal);
        const QRect cell = g.cellRect(0, 2);
        // The new cell is filled with the design's yellow, and the cell selected before no longer
        // is.
        QCOMPARE(pixelAt(shot, cell.left() + 2, cell.top() + 2), QColor(Qt::yellow));
        const QRect old = g.cellRect(2, 5);
        QVERIFY(pixelAt(shot, old.left() + 2, old.top() + 2) != QColor(Qt::yellow));
    }

    void selectedCellIsFilledAtItsRectangle()
    {
        auto cal = shownDesignCalendar();
        QVERIFY(cal);
        const NiceCal::Geometry g = cal->CalendarGeometry();
        const QRect cell = g.cellRect(cal->SelectedCell().x(), cal->SelectedCell().y());
        // Column 2 of row 5 at the design size: 32 × 15 pixels starting at (84, 125).
        QCOMPARE(cell, QRect(84, 125, 32, 15));
        const QImage shot = grabOf(*cal);
        const QImage background = cal->BackgroundImage();
        // Filled inside, framed solid on all four sides.
        QCOMPARE(pixelAt(shot, cell.left() + 2, cell.top() + 2), QColor(Qt::yellow));
        QCOMPARE(pixelAt(shot, cell.right() - 2, cell.bottom() - 2), QColor(Qt::yellow));
        for (int x = cell.left(); x <= cell.right(); ++x) {
            QCOMPARE(pixelAt(shot, x, cell.top()), QColor(Qt::black));
            QCOMPARE(pixelAt(shot, x, cell.bottom()), QColor(Qt::black));
        }
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            QCOMPARE(pixelAt(shot, cell.left(), y), QColor(Qt::black));
            QCOMPARE(pixelAt(shot, cell.right(), y), QColor(Qt::black));
        }
        // The day number is drawn inside the fill.
        bool text = false;
        // Any non-yellow pixel inside the frame can only be the day number.
        for (int x = cell.left() + 1; x < cell.right() && !text; ++x) {
            for (int y = cell.top() + 1; y < cell.bottom() && !text; ++y)
                text = pixelAt(shot, x, y) != QColor(Qt::yellow);
        }
        QVERIFY(text);
        // Just outside the frame the background shows again.
        QCOMPARE(pixelAt(shot, cell.left() - 1, cell.top() + 2),
                 pixelAt(background, cell.left() - 1, cell.top() + 2));
        QCOMPARE(pixelAt(shot, cell.right() + 1, cell.top() + 2),
                 pixelAt(background, cell.right() + 1, cell.top() + 2));
        // The black frame of the header row, 8 pixels above the grid.
        const QRect header = g.headerFrame();
        // (between two weekday names, so no text covers the line)
        QCOMPARE(pixelAt(shot, 85, header.top()), QColor(Qt::black));
        QCOMPARE(pixelAt(shot, 85, header.bottom()), QColor(Qt::black));
        // Checks the frame's left side at a height inside the header row.
        QCOMPARE(pixelAt(shot, header.left(), 45), QColor(Qt::black));

        // Changing the selected colour repaints the fill with no other call.
        cal->SetSelectedColor(Qt::magenta);
        QCOMPARE(pixelAt(grabOf(*cal), cell.left() + 2, cell.top() + 2), QColor(Qt::magenta));
    }

    void hoveredCellIsFramedDotted()
    {
        auto cal = shownDesignCalendar();
        QVERIFY(cal);
        const NiceCal::Geometry g = cal->CalendarGeometry();
        // Monday first, the 14th (a Friday) is in column 4 of row 3.
        const QRect cell = g.cellRect(4, 3); // the 14th
        QTest::mouseMove(cal.get(), centreOf(cell));
        QTRY_COMPARE(cal->HoveredCell(), QPoint(4, 3));
        const QImage shot = grabOf(*cal);
        int black = 0;
        int other = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            (pixelAt(shot, x, cell.top()) == QColor(Qt::black) ? black : other)++;
        // The 32-pixel top edge must hold both black and non-black pixels, at least 10 of each, as
        // a dotted frame does.
        QVERIFY2(black >= 10 && other >= 10,
                 qPrintable(QStringLiteral("%1 black, %2 other").arg(black).arg(other)));
        // No fill: the inner corner is the background.
        QCOMPARE(pixelAt(shot, cell.left() + 2, cell.top() + 2),
                 pixelAt(cal->BackgroundImage(), cell.left() + 2, cell.top() + 2));

        // The selected cell is not framed as hovered; an empty cell and the header clear it.
        QTest::mouseMove(cal.get(), centreOf(g.cellRect(2, 5)));
        QTRY_COMPARE(cal->HoveredCell(), QPoint(2, 5));
        QCOMPARE(pixelAt(grabOf(*cal), g.cellRect(2, 5).left() + 2, g.cellRect(2, 5).top() + 2),
                 QColor(Qt::yellow));
        // Hovering an empty cell, and after that the header, clears the hover to (-1, -1).
        QTest::mouseMove(cal.get(), centreOf(g.cellRect(0, 1)));
        QTRY_COMPARE(cal->HoveredCell(), QPoint(-1, -1));
        QTest::mouseMove(cal.get(), centreOf(cell));
        QTRY_COMPARE(cal->HoveredCell(), QPoint(4, 3));
        QTest::mouseMove(cal.get(), centreOf(g.cellRect(4, 0)));
        QTRY_COMPARE(cal->HoveredCell(), QPoint(-1, -1));
        const QImage cleared = grabOf(*cal);
        // Once the hover clears, the former dotted edge shows the background again.
        QCOMPARE(pixelAt(cleared, cell.left() + 3, cell.top()),
                 pixelAt(cal->BackgroundImage(), cell.left() + 3, cell.top()));
    }

    void bottomCaption()
    {
        auto cal = shownDesignCalendar();
        QVERIFY(cal);
        // Without the focus frame, which crosses the strip.
        cal->setFocusPolicy(Qt::NoFocus);
        cal->clearFocus();
        // The strip is trimmed by a pixel on the left, right and bottom, so only its interior is
        // compared.
        const QRect strip = cal->CalendarGeometry().bottomStrip.adjusted(1, 0, -1, -1);
        const QImage background = cal->BackgroundImage().copy(strip);
        QVERIFY(grabOf(*cal).copy(strip) != background);
        cal->SetShowDateAtBottom(false);
        // With the date hidden the strip is plain background; turning it back on draws the
        // caption, and a new caption changes those pixels.
        QCOMPARE(grabOf(*cal).copy(strip), background);
        cal->SetShowDateAtBottom(true);
        const QImage withDate = grabOf(*cal).copy(strip);
        cal->SetCaption(QStringLiteral("Start date : "));
        QVERIFY(grabOf(*cal).copy(strip) != withDate);
    }

    void titleFollowsTheMonth()
    {
        auto cal = shownDesignCalendar();
        QVERIFY(cal);
        const QRect title = cal->CalendarGeometry().titleRect;
        const QImage december = grabOf(*cal).copy(title);
        QVERIFY(december != cal->BackgroundImage().copy(title));
        // A new day in the same month leaves the title's pixels as they were; a new month changes
        // them.
        cal->SetDay(1); // same month: same title
        QCOMPARE(grabOf(*cal).copy(title), december);
        cal->SetMonth(11);
        QVERIFY(grabOf(*cal).copy(title) != december);
    }

    void dialogDesign()
    {
        TNiceCalendar cal;
        ApplyDialogDesign(cal);
        QCOMPARE(cal.size(), QSize(265, 175));
        QCOMPARE(cal.Steps(), 255);
        QCOMPARE(cal.Style(), fsEllipse);
        QCOMPARE(QList<int>({cal.Red1(), cal.Green1(), cal.Blue1()}), QList<int>({0, 150, 200}));
        QCOMPARE(QList<int>({cal.Red2(), cal.Green2(), cal.Blue2()}), QList<int>({255, 255, 255}));
        QCOMPARE(cal.StartOfWeek(), 1);
        QVERIFY(!cal.UseCurrentDate());
        QCOMPARE(cal.SelectedColor(), QColor(Qt::yellow));
        // Pixel sizes of the five fonts, indexed 0 to 4; all use MS Sans Serif in bold.
        const int pixels[5] = {11, 11, 13, 13, 11};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(cal.CalendarFont(i).family(), QStringLiteral("MS Sans Serif"));
            QVERIFY(cal.CalendarFont(i).bold());
            QCOMPARE(cal.CalendarFont(i).pixelSize(), pixels[i]);
        }
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::WeekdaysFontIndex), QColor(Qt::white));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::DateFontIndex), rgb(0, 255, 255));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::TitleFontIndex), QColor(Qt::black));

        // With CICLARA_SHOT_DIR set, keep a picture of the look for a person to inspect.
        const QString shots = qEnvironmentVariable("CICLARA_SHOT_DIR");
        if (!shots.isEmpty()) {
            // The date is fixed and UseCurrentDate is off, so every run keeps the same picture.
            cal.SetCalendarDate(QDate(2001, 12, 26));
            QVERIFY(QDir().mkpath(shots));
            QVERIFY(cal.grab().save(shots + QStringLiteral("/calendar.png")));
        }
    }

    void colorFromStored_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QColor>("color");
        const QPalette pal = QGuiApplication::palette();
        QTest::newRow("black") << quint32(0) << rgb(0, 0, 0);
        // Plain values are 0x00BBGGRR: 16776960 is 0xFFFF00, giving red 0, green 255, blue 255.
        // 0x003FC1 gives red 0xC1 = 193 and green 0x3F = 63.
        QTest::newRow("aqua") << quint32(16776960) << rgb(0, 255, 255);
        QTest::newRow("white") << quint32(16777215) << rgb(255, 255, 255);
        QTest::newRow("red is the low byte") << quint32(0x0000FF) << rgb(255, 0, 0);
        QTest::newRow("mixed") << quint32(0x003FC1) << rgb(193, 63, 0);
        // Values with the top bit set are looked up in the application palette; each row pairs one
        // with the role it must give.
        QTest::newRow("window text")
            << Globals::SystemWindowTextColor << pal.color(QPalette::WindowText);
        QTest::newRow("window") << quint32(0x80000005) << pal.color(QPalette::Base);
        QTest::newRow("highlight") << quint32(0x8000000D) << pal.color(QPalette::Highlight);
        QTest::newRow("button face") << quint32(0x8000000F) << pal.color(QPalette::Button);
        QTest::newRow("grey text")
            << quint32(0x80000011) << pal.color(QPalette::Disabled, QPalette::WindowText);
    }

    void colorFromStored()
    {
        QFETCH(quint32, stored);
        QFETCH(QColor, color);
        QCOMPARE(ColorFromStored(stored), color);
    }

    void applyDefaultCalendarSettings()
    {
        // Starts by checking that the stored settings equal the defaults before any are applied.
        QCOMPARE(Globals::CalendarSettings(), Globals::DefaultCalendarSettings());
        TNiceCalendar cal;
        cal.SetNativeLanguage(true);
        ApplyCalendarSettings(cal);
        // Applying the settings overwrites the NativeLanguage set just before with the default,
        // false.
        QVERIFY(!cal.NativeLanguage());
        QCOMPARE(cal.StartOfWeek(), 1);
        QCOMPARE(cal.Style(), fsEllipse);
        QCOMPARE(QList<int>({cal.Red2(), cal.Red1(), cal.Green2(), cal.Green1(), cal.Blue2(),
                             cal.Blue1()}),
                 QList<int>({255, 0, 255, 150, 255, 200}));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::DateFontIndex), rgb(0, 255, 255));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::DaysFontIndex), rgb(0, 0, 0));
        // The default colour for selected days comes from the palette's window text rather than a
        // fixed RGB value.
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::SelectedDaysFontIndex),
                 QGuiApplication::palette().color(QPalette::WindowText));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::TitleFontIndex), rgb(0, 0, 0));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::WeekdaysFontIndex), rgb(255, 255, 255));
    }

    void applyCalendarSettingsMapsEveryField()
    {
        Globals::CalendarSettingsRecord& s = Globals::CalendarSettings();
        // Every field gets a distinct value, so two fields swapped in the mapping would show up.
        s.StartOfWeek = 6;
        s.Style = 5;
        // Six different values, and a start above its end, which must arrive untouched.
        s.Red2 = 11;
        s.Red1 = 22;
        s.Green2 = 33;
        s.Green1 = 44;
        s.Blue2 = 55;
        s.Blue1 = 66;
        s.CalendarDateFont = 0x000001;
        s.CalendarDaysFont = 0x000200;
        s.CalendarSelectedDaysFont = 0x030000;
        s.CalendarTitleFont = 0x040404;
        s.CalendarWeekDaysFont = 0x80000005;
        Globals::SetNativeLanguage(true);

        TNiceCalendar cal;
        ApplyCalendarSettings(cal);
        QVERIFY(cal.NativeLanguage());
        QCOMPARE(cal.StartOfWeek(), 6);
        QCOMPARE(cal.Style(), fsDoubleVertical);
        QCOMPARE(cal.Red2(), 11);
        QCOMPARE(cal.Red1(), 22);
        QCOMPARE(cal.Green2(), 33);
        QCOMPARE(cal.Green1(), 44);
        QCOMPARE(cal.Blue2(), 55);
        QCOMPARE(cal.Blue1(), 66);
        // Each font value decodes red from the low byte: 0x000001 is (1, 0, 0) and 0x030000 is (0,
        // 0, 3). 0x80000005 is looked up in the palette as the Base colour, as in colorFromStored.
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::DateFontIndex), rgb(1, 0, 0));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::DaysFontIndex), rgb(0, 2, 0));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::SelectedDaysFontIndex), rgb(0, 0, 3));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::TitleFontIndex), rgb(4, 4, 4));
        QCOMPARE(cal.CalendarFontColor(TNiceCalendar::WeekdaysFontIndex),
                 QGuiApplication::palette().color(QPalette::Base));

        // A style number beyond the six patterns leaves the pattern as it is.
        s.Style = 9;
        ApplyCalendarSettings(cal);
        QCOMPARE(cal.Style(), fsDoubleVertical);
    }
};

// Creates a full QApplication, which these tests need because they show widgets, move the mouse
// and press keys.
QTEST_MAIN(TestNiceCalendar)
#include "tst_nicecalendar.moc"
