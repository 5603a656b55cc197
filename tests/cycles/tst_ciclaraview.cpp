// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraView.h"
#include "Clock.h"
#include "StockPictures.h"
#include "TestHome.h"

#include <QDir>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CycleView;

namespace {

// Parses an ISO date given in Latin-1, such as "2002-01-20"; a malformed string gives an invalid
// QDate.
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Only exact black counts; alpha is ignored, and grab() output is converted to RGB32 anyway.
bool isBlack(QRgb c)
{
    return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0;
}

// Whether any pixel of the area is dark, as text is.
bool hasDarkPixel(const QImage& img, const QRect& area)
{
    // The area is clipped to the image first, so callers may pass rectangles that run past the
    // edges; an area wholly outside the image gives false.
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                return true;
    return false;
}

} // namespace

// Each test function starts from a new TestHome and a new view of 241×321 with a 12-pixel bold
// font, and the pixel rows and columns the tests expect are counted for that size. Tests that skip
// stock() see the view with no pictures at all.
class TestCiclaraView : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // The view is destroyed before m_home in cleanup, which reverses the order init uses.
    std::unique_ptr<TCiclaraView> m_view;

    // The control as the cycle view screen sets it up.
    void stock()
    {
        // Installs the stock pictures; the text after '|' in the hint becomes the status tip, and
        // any tooltip goes before the '|', as hoverHints checks.
        StockPictures::Apply(*m_view);
        m_view->setHint(QStringLiteral("|status text"));
    }
    // The grab is converted to RGB32, so every pixel read back has alpha 255 and the same 32-bit
    // layout as the QRgb values it is compared with.
    QImage grab() { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A move with no buttons, sent with sendEvent, is handled before sendEvent returns, so the
    // tooltip can be read on the next line.
    void hover(const QPoint& pos)
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(pos), QPointF(m_view->mapToGlobal(pos)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view.get(), &ev);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_view = std::make_unique<TCiclaraView>();
        // At this size a 28-day cycle gets 10 pixels a day, so day k lies on row 20 + 10·k and the
        // cycle's end on row 300.
        m_view->resize(241, 321);
        QFont f = m_view->font();
        f.setPixelSize(12);
        f.setBold(true);
        m_view->setFont(f);
    }
    void cleanup()
    {
        m_view.reset();
        m_home.reset();
    }

    void defaults()
    {
        QCOMPARE(m_view->focusPolicy(), Qt::NoFocus);
        QCOMPARE(m_view->MenzLen(), 5);
        QCOMPARE(m_view->CycleLen(), 28);
        // With no cycle given, the start is 1899-12-30 and the end 28 days later, 1900-01-27,
        // which matches the 28-day length.
        QCOMPARE(m_view->StartDate(), QDate(1899, 12, 30));
        QCOMPARE(m_view->EndDate(), QDate(1900, 1, 27));
        QCOMPARE(m_view->OvulationStartDay(), 13);
        // The %s is filled with the period: ColumnTexts shows "Period 5 days" for a period of 5.
        QCOMPARE(m_view->PeriodCaption(), QStringLiteral("Period %s days"));
        QCOMPARE(m_view->OvulationCaption(), QStringLiteral("Ovulation"));
        QVERIFY(!m_view->UsePreformatedDate());
        QVERIFY(!m_view->NativeLanguage());
        for (int i = 0; i < PictureCount; ++i)
            QVERIFY(m_view->picture(Picture(i)).isNull());
    }

    void showCycleBounds_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("shown");
        // Lengths from 15 to 39 are shown; 14, 40 and 0 are refused.
        QTest::newRow("14") << 14 << false;
        QTest::newRow("15") << 15 << true;
        QTest::newRow("39") << 39 << true;
        QTest::newRow("40") << 40 << false;
        QTest::newRow("0") << 0 << false;
    }
    void showCycleBounds()
    {
        QFETCH(int, length);
        QFETCH(bool, shown);
        QVERIFY(m_view->ShowCycle(6, 30, d("2002-01-01")));
        // The spy is attached after a first, valid cycle, so it counts only the call under test; a
        // refused call emits OnDataUndisplayed once.
        QSignalSpy undisplayed(m_view.get(), &TCiclaraView::OnDataUndisplayed);
        QCOMPARE(m_view->ShowCycle(5, length, d("2002-03-04")), shown);
        QCOMPARE(undisplayed.count(), shown ? 0 : 1);
        if (shown) {
            QCOMPARE(m_view->StartDate(), d("2002-03-04"));
            QCOMPARE(m_view->CycleLen(), length);
            QCOMPARE(m_view->MenzLen(), 5);
            // The end date is start + length, the first day of the next cycle: for 28 days,
            // 2002-03-04 + 28 = 2002-04-01.
            QCOMPARE(m_view->EndDate(), d("2002-03-04").addDays(length));
        } else {
            // The cycle shown before stays.
            QCOMPARE(m_view->StartDate(), d("2002-01-01"));
            QCOMPARE(m_view->CycleLen(), 30);
            QCOMPARE(m_view->MenzLen(), 6);
        }
    }

    void periodRule_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("drawn");
        QTest::newRow("10 of 16") << 10 << 16 << 5;
        // A period of cycle − 7 or more, or a negative one, is drawn as 5: 9 of 16 and 21 of 28
        // are replaced, 8 of 16 and 20 of 28 are kept, and 0 stays 0.
        QTest::newRow("9 of 16 (cycle - 7)") << 9 << 16 << 5;
        QTest::newRow("8 of 16") << 8 << 16 << 8;
        QTest::newRow("20 of 28") << 20 << 28 << 20;
        QTest::newRow("21 of 28") << 21 << 28 << 5;
        QTest::newRow("0") << 0 << 28 << 0;
        QTest::newRow("negative") << -3 << 28 << 5;
    }
    void periodRule()
    {
        QFETCH(int, period);
        QFETCH(int, length);
        QFETCH(int, drawn);
        QVERIFY(m_view->ShowCycle(period, length, d("2002-03-04")));
        QCOMPARE(m_view->MenzLen(), drawn);
        // P is the period's height in pixels: 5 days at 10 pixels give the 50 that
        // layoutOfTheStockPictures expects.
        QCOMPARE(m_view->layout().P, drawn * m_view->DayHeight());
    }

    void dayHeight_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pixels");
        // Each row leaves the cycle at most 280 pixels: 15 × 18 = 270, 28 × 10 = 280 and 39 × 7 =
        // 273.
        QTest::newRow("15") << 15 << 18;
        QTest::newRow("28") << 28 << 10;
        QTest::newRow("39") << 39 << 7;
    }
    void dayHeight()
    {
        QFETCH(int, length);
        QFETCH(int, pixels);
        QVERIFY(m_view->ShowCycle(5, length, d("2002-03-04")));
        QCOMPARE(m_view->DayHeight(), pixels);
    }

    // A layout may size the control after it was given its cycle.
    void dayHeightFollowsTheHeight()
    {
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-03-04")));
        // The day height is taken again from the new height: at 601 pixels the 28 days get 20
        // each, 560 in all, while at 30 pixels there is no room and the height is 0, not negative.
        m_view->resize(241, 601);
        QCOMPARE(m_view->DayHeight(), 20);
        m_view->resize(241, 30);
        QCOMPARE(m_view->DayHeight(), 0);
    }

    void monthSplit_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("startMonthDays");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        // startMonthDays is the number of cycle days in the start month: 20 to 31 January is 12
        // days. From 4 March, a 28-day cycle stays in March and ends on 1 April. February 2002 has
        // 28 days, so 1 February gives 28.
        QTest::newRow("20 January") << d("2002-01-20") << 12 << "January"
                                    << "February";
        QTest::newRow("20 December") << d("2001-12-20") << 12 << "December"
                                     << "January";
        QTest::newRow("4 March, next due 1 April") << d("2002-03-04") << 28 << "March"
                                                   << "April";
        QTest::newRow("1 February") << d("2002-02-01") << 28 << "February"
                                    << "March";
    }
    void monthSplit()
    {
        QFETCH(QDate, start);
        QFETCH(int, startMonthDays);
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        stock();
        QVERIFY(m_view->ShowCycle(5, 28, start));
        QCOMPARE(m_view->StartMonthDays(), startMonthDays);
        QCOMPARE(m_view->MonthName(m_view->StartDate().month()), top);
        QCOMPARE(m_view->MonthName(m_view->EndDate().month()), bottom);

        // The boundary line crosses the slide bars at 20 + S.
        const QImage img = grab();
        // For 20 January, the row is 20 + 10 × 12 = 140, just above SlideBar2's top edge at 141.
        const int y = 20 + 10 * startMonthDays;
        for (int x = 30; x < 73; ++x)
            QVERIFY2(isBlack(img.pixel(x, y)), qPrintable(QString::number(x)));
        // Three rows up, the bar itself shows, not the line.
        QVERIFY(!isBlack(img.pixel(35, y - 3)));
    }

    void monthNames()
    {
        QCOMPARE(EnglishLongMonthName(5), QStringLiteral("May"));
        QCOMPARE(EnglishShortMonthName(5), QStringLiteral("May"));
        QCOMPARE(EnglishShortMonthName(9), QStringLiteral("Sep"));
        QCOMPARE(EnglishLongDayName(1), QStringLiteral("Monday"));
        QCOMPARE(EnglishShortDayName(7), QStringLiteral("Sun"));
        QCOMPARE(m_view->MonthName(9), QStringLiteral("September"));
        m_view->setNativeLanguage(true);
        // With native language on, the names come from the system locale's stand-alone month
        // names.
        QCOMPARE(m_view->MonthName(9), QLocale::system().standaloneMonthName(9));
    }

    void columnTextsOfACycle()
    {
        m_view->setUsePreformatedDate(true);
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-03-01")));
        // For 1/3/2002 with period 5 and cycle 28, the period runs to day 4 (5/3), ovulation runs
        // from day 13 (14/3) to day 18 (19/3), and the last text is day 27 (28/3), the day before
        // EndDate.
        QCOMPARE(m_view->ColumnTexts(),
                 (QStringList{"1/3/2002", "Period 5 days", "5/3/2002", "14/3/2002", "Ovulation",
                              "19/3/2002", "28/3/2002"}));
        // A 30-day cycle from 20/12/2002 moves the ovulation window one day later, to days 14 to
        // 19 (3/1 to 8/1/2003), and ends on day 29, 18/1/2003.
        QVERIFY(m_view->ShowCycle(4, 30, d("2002-12-20")));
        QCOMPARE(m_view->ColumnTexts(),
                 (QStringList{"20/12/2002", "Period 4 days", "23/12/2002", "3/1/2003", "Ovulation",
                              "8/1/2003", "18/1/2003"}));
    }

    void dateText()
    {
        m_view->setUsePreformatedDate(true);
        // Preformatted dates are day/month/year without leading zeros.
        QCOMPARE(m_view->FormatViewDate(d("2002-03-05")), QStringLiteral("5/3/2002"));
        QCOMPARE(m_view->FormatViewDate(d("2002-12-25")), QStringLiteral("25/12/2002"));
        // Otherwise the system locale's short format is used.
        m_view->setUsePreformatedDate(false);
        QCOMPARE(m_view->FormatViewDate(d("2002-03-05")),
                 QLocale::system().toString(d("2002-03-05"), QLocale::ShortFormat));
    }

    void layoutOfTheStockPictures()
    {
        stock();
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-01-20")));
        const Layout l = m_view->layout();
        // W, 24, is the width of the ruler picture, whose target runs from x 70 to 94. x1 and x2,
        // 73 and 91, bound the plain day ticks, which rulerTicks finds from column 73 up to 90.
        QCOMPARE(l.W, 24);
        QCOMPARE(l.x1, 73);
        QCOMPARE(l.x2, 91);
        QCOMPARE(l.textX, 121);
        QCOMPARE(l.a, 10);
        // These values are pixels below row 20, at 10 a day: P 50 ends the period (day 5), O 130
        // and E 190 bound ovulation (days 13 and 19), C 280 ends the cycle (day 28), and S 120
        // ends the start month (12 days).
        QCOMPARE(l.P, 50);
        QCOMPARE(l.O, 130);
        QCOMPARE(l.E, 190);
        QCOMPARE(l.C, 280);
        QCOMPARE(l.S, 120);
        // EdgeRect takes left, top, right and bottom, and the hover rows show that right and
        // bottom lie just outside: the ruler's row 300 is a hit but row 301 is not.
        QCOMPARE(l.targets[StepBmp], EdgeRect(70, 20, 94, 301));
        QCOMPARE(l.targets[SlideBar1], EdgeRect(30, 20, 47, 141));
        QCOMPARE(l.targets[SlideBar2], EdgeRect(30, 141, 47, 301));
        QCOMPARE(l.targets[BleedingBmp], EdgeRect(94, 20, 106, 70));
        QCOMPARE(l.targets[OvulationBmp], EdgeRect(94, 150, 106, 210));
        // There is one tick per day boundary, days 0 to 28; the long key ticks are those at the
        // period, ovulation and cycle bounds listed next.
        QCOMPARE(l.ticks.size(), 29);
        QStringList keys;
        for (const Tick& t : l.ticks)
            if (t.key)
                keys << QString::number(t.y);
        QCOMPARE(keys.join(QLatin1Char(' ')), QStringLiteral("20 70 150 210 300"));
        // 38 is the middle of the slide bars' span from 30 to 47, rounded down.
        QCOMPARE(l.monthCentreX, 38);
        const int h = m_view->halfTextHeight();
        // The start and end texts are centred on rows 20 and 300, and the captions within their
        // bands (50 pixels for the period, 60 for ovulation from row 150). The start month sits
        // three half-heights above row 20 and the end month one half-height below row 300.
        QCOMPARE(l.textY[StartDateText], 20 - h);
        QCOMPARE(l.textY[PeriodCaptionText], 20 + (50 - 2 * h) / 2);
        QCOMPARE(l.textY[OvulationCaptionText], 20 + 130 + (60 - 2 * h) / 2);
        QCOMPARE(l.textY[CycleEndText], 20 - h + 280);
        QCOMPARE(l.startMonthY, 20 - 3 * h);
        QCOMPARE(l.endMonthY, 20 + 280 + h);
    }

    void rulerTicks()
    {
        stock();
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-01-20")));
        const QImage img = grab();
        // Each day row k lies at 20 + 10·k. Halfway between two ticks, column 80 is 10 pixels into
        // the ruler drawn from x 70, so it must match the ruler picture's column 10.
        for (int k = 0; k <= 28; ++k) {
            const int y = 20 + 10 * k;
            const bool key = k == 0 || k == 5 || k == 13 || k == 19 || k == 28;
            const QString where = QStringLiteral("day %1").arg(k);
            // At day 12, row 140, the month boundary line running from x 30 to 72 touches column
            // 72.
            if (k != 12) // the month boundary meets the ruler there
                QVERIFY2(!isBlack(img.pixel(72, y)), qPrintable(where));
            // Plain ticks cover columns 73 to 90; key ticks go on to 115 and stop before 116.
            for (int x = 73; x < 91; ++x)
                QVERIFY2(isBlack(img.pixel(x, y)), qPrintable(where));
            if (key) {
                for (int x = 91; x < 116; ++x)
                    QVERIFY2(isBlack(img.pixel(x, y)), qPrintable(where));
                QVERIFY2(!isBlack(img.pixel(116, y)), qPrintable(where));
            } else {
                QVERIFY2(!isBlack(img.pixel(91, y)), qPrintable(where));
            }
            // Between two ticks the ruler's own face shows.
            if (k < 28)
                QCOMPARE(img.pixel(80, y + 5), m_view->StepBmp().pixel(10, 0));
        }
    }

    void bars()
    {
        stock();
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-01-20")));
        const QImage img = grab();
        const QRgb blue = m_view->BleedingBmp().pixel(6, 0);
        const QRgb green = m_view->OvulationBmp().pixel(6, 0);
        const QRgb slide1 = m_view->SlideBar1().pixel(5, 0);
        // Column 100 is 6 pixels into the bars drawn from x 94, so each bar's colour is read from
        // its column 6. The slide bars are read at column 5, since x 35 is 5 pixels into their
        // span from 30.
        const QRgb slide2 = m_view->SlideBar2().pixel(5, 0);
        // Rows between the ticks, at a column no tick crosses.
        for (int y = 21; y < 20 + 50; ++y)
            if ((y - 20) % 10 != 0)
                QCOMPARE(img.pixel(100, y), blue);
        // Just past the period (row 75) and on either side of ovulation (rows 145 and 215), the
        // bar colours are absent.
        QVERIFY(img.pixel(100, 75) != blue);
        QVERIFY(img.pixel(100, 145) != green);
        for (int y = 151; y < 20 + 190; ++y)
            if ((y - 20) % 10 != 0)
                QCOMPARE(img.pixel(100, y), green);
        QVERIFY(img.pixel(100, 215) != green);
        QCOMPARE(img.pixel(35, 135), slide1);
        QCOMPARE(img.pixel(35, 145), slide2);
        QCOMPARE(img.pixel(35, 300), slide2);
        // Row 302 lies past SlideBar2's bottom edge of 301.
        QVERIFY(img.pixel(35, 302) != slide2);
    }

    void textsStandOnTheirRows()
    {
        stock();
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-01-20")));
        const QImage img = grab();
        const Layout l = m_view->layout();
        const int lineHeight = QFontMetrics(m_view->font()).height();
        // Each text item's row holds dark pixels within 120 pixels to the right of textX, one line
        // high.
        for (int i = 0; i < TextItemCount; ++i)
            QVERIFY2(hasDarkPixel(img, QRect(l.textX, l.textY[i], 120, lineHeight)),
                     qPrintable(QString::number(i)));
        // Nothing between the last ovulation day and the cycle's last day.
        const int gapTop = l.textY[OvulationEndText] + lineHeight;
        QVERIFY(!hasDarkPixel(img, QRect(l.textX, gapTop, 120, l.textY[CycleEndText] - gapTop)));
        // Month names above and below the slide bars.
        QVERIFY(hasDarkPixel(img, QRect(0, 0, 80, 20 - l.h)));
        QVERIFY(hasDarkPixel(img, QRect(0, l.endMonthY, 80, lineHeight)));
    }

    void todayArrow_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("row"); // -1: no arrow
        // Day 7 is row 20 + 70. The due day, 2002-02-17 (start + 28), still gets the arrow, on row
        // 300, while the day before the start and the day after the due day get none.
        QTest::newRow("day 7") << d("2002-01-27") << 20 + 70;
        QTest::newRow("first day") << d("2002-01-20") << 20;
        QTest::newRow("next cycle due") << d("2002-02-17") << 20 + 280;
        QTest::newRow("day before the start") << d("2002-01-19") << -1;
        QTest::newRow("after the due day") << d("2002-02-18") << -1;
    }
    void todayArrow()
    {
        QFETCH(QDate, today);
        QFETCH(int, row);
        stock();
        Clock::SetToday(today);
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-01-20")));
        const QImage img = grab();
        const QImage arrow = m_view->TodayArrow();
        const QRgb fill = arrow.pixel(4, 4);
        int found = -1;
        // The first row where column 58 shows the arrow's fill colour, less 4, is taken as the
        // arrow's top, since the fill colour was read from the arrow's row 4; found stays -1 if
        // the colour never appears.
        for (int y = 0; y < img.height() && found < 0; ++y)
            if (img.pixel(54 + 4, y) == fill)
                found = y - 4;
        QCOMPARE(found, row);
        if (row >= 0) {
            // Column 14 is checked too, so the arrow is drawn across its width and not only at
            // column 4.
            QCOMPARE(img.pixel(54 + 14, row + 4), arrow.pixel(14, 4));
            // White is the transparent colour.
            QCOMPARE(arrow.pixel(0, 0), qRgb(255, 255, 255));
            // The arrow's white corner does not reach the image: what lies behind the arrow shows
            // there instead.
            QVERIFY(img.pixel(54, row) != qRgb(255, 255, 255));
        }
    }

    void missingPicturesLeaveLinesAndTexts()
    {
        // There is no stock() here, so the view has no pictures.
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-01-20")));
        // Today is set after ShowCycle but before the grab; day 7 would get an arrow if the
        // picture were there, yet none is expected.
        Clock::SetToday(d("2002-01-27"));
        const QImage img = grab();
        const Layout l = m_view->layout();
        // Without the ruler picture, both tick columns fall to 70, yet the period-end line on row
        // 70 still spans columns 70 to 94.
        QCOMPARE(l.x1, 70);
        QCOMPARE(l.x2, 70);
        for (int x = 70; x < 95; ++x)
            QVERIFY(isBlack(img.pixel(x, 20 + 50)));
        QVERIFY(hasDarkPixel(img, QRect(l.textX, l.textY[StartDateText], 120, 2 * l.h)));
        QVERIFY(!l.showArrow);
        for (int i = 0; i < PictureCount; ++i)
            QVERIFY(l.targets[i].isEmpty());
    }

    void hoverHints_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("part"); // -1: none
        // The hits follow the EdgeRect targets: the ruler includes row 300 but not 301, and the
        // period part also covers its text, up to column 225 and row 69, with column 226 and row
        // 70 outside.
        QTest::newRow("ruler") << QPoint(80, 100) << int(StepBmp);
        QTest::newRow("ruler's last row") << QPoint(93, 300) << int(StepBmp);
        QTest::newRow("below the ruler") << QPoint(93, 301) << -1;
        QTest::newRow("first slide bar") << QPoint(35, 30) << int(SlideBar1);
        QTest::newRow("second slide bar") << QPoint(35, 200) << int(SlideBar2);
        QTest::newRow("period bar") << QPoint(94, 20) << int(BleedingBmp);
        QTest::newRow("period text") << QPoint(225, 69) << int(BleedingBmp);
        QTest::newRow("right margin") << QPoint(226, 40) << -1;
        QTest::newRow("below the period") << QPoint(150, 70) << -1;
        QTest::newRow("ovulation text") << QPoint(200, 160) << int(OvulationBmp);
        QTest::newRow("top left corner") << QPoint(5, 5) << -1;
    }
    void hoverHints()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, part);
        stock();
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-01-20")));
        // HintAt works on the layout alone; the hover after it checks that the widget reaches the
        // same part.
        QCOMPARE(HintAt(m_view->layout(), pos), part);
        hover(pos);
        const QString tip = part >= 0 ? StockPictures::Hint(Picture(part)) : QString();
        QCOMPARE(m_view->toolTip(), tip);
        QCOMPARE(m_view->statusTip(), QStringLiteral("status text"));
        // Hint() joins the tooltip and the status text with '|', the tooltip first.
        QCOMPARE(m_view->Hint(), tip + QStringLiteral("|status text"));
        // Leaving the part clears the tooltip again; the status part stays.
        hover(QPoint(5, 5));
        QCOMPARE(m_view->Hint(), QStringLiteral("|status text"));
    }

    void stockPictures()
    {
        // The sizes are listed in Picture order; each bar picture is far taller than it is wide.
        const QSize sizes[PictureCount] = {{12, 412}, {12, 412}, {17, 577},
                                           {17, 577}, {24, 824}, {16, 9}};
        for (int i = 0; i < PictureCount; ++i)
            QCOMPARE(StockPictures::Picture(Picture(i)).size(), sizes[i]);
        // Every row of a bar picture is alike.
        for (Picture p : {BleedingBmp, OvulationBmp, SlideBar1, SlideBar2}) {
            const QImage img = StockPictures::Picture(p);
            // Rows are sampled every 37th from row 1, and each sampled row is compared in full
            // with row 0.
            for (int y = 1; y < img.height(); y += 37)
                for (int x = 0; x < img.width(); ++x)
                    QCOMPARE(img.pixel(x, y), img.pixel(x, 0));
        }
        // Grey bars shaded in opposite directions across the width.
        const QImage s1 = StockPictures::SlideBar1();
        const QImage s2 = StockPictures::SlideBar2();
        QVERIFY(qGray(s1.pixel(1, 0)) > qGray(s1.pixel(15, 0)));
        QVERIFY(qGray(s2.pixel(1, 0)) < qGray(s2.pixel(15, 0)));
        const QRgb blue = StockPictures::BleedingBmp().pixel(6, 0);
        QVERIFY(qBlue(blue) > qRed(blue) && qBlue(blue) > qGreen(blue));
        const QRgb green = StockPictures::OvulationBmp().pixel(6, 0);
        QVERIFY(qGreen(green) > qRed(green) && qGreen(green) > qBlue(green));
        QVERIFY(StockPictures::ViewHint().startsWith(QLatin1Char('|')));
        // Hint texts may hold their own line breaks.
        QCOMPARE(StockPictures::Hint(SlideBar1),
                 QStringLiteral("Indicates the overlapped days\n from the month when\nthe cycle "
                                "starts"));
    }

    // A look at the finished control: CICLARA_SHOT_DIR names a folder for the picture.
    void screenshot()
    {
        // The test is skipped unless the variable names a folder; the folder is created if needed.
        const QString dir = qEnvironmentVariable("CICLARA_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("CICLARA_SHOT_DIR not set");
        QWidget screen;
        screen.resize(340, 400);
        screen.setStyleSheet(QStringLiteral("background-color: #e8eef6;"));
        // The view is placed in a tinted parent at (40, 40), so the picture shows its edges
        // against a background.
        m_view->setParent(&screen);
        m_view->move(40, 40);
        stock();
        Clock::SetToday(d("2002-03-01"));
        QVERIFY(m_view->ShowCycle(5, 28, d("2002-02-20")));
        screen.show();
        QDir().mkpath(dir);
        QVERIFY(screen.grab().save(dir + QStringLiteral("/view.png")));
        // The view is detached again before screen, a stack object, is destroyed; otherwise screen
        // would delete the view as its child while m_view still owns it.
        m_view->setParent(nullptr);
    }
};

QTEST_MAIN(TestCiclaraView)
#include "tst_ciclaraview.moc"
