// SPDX-License-Identifier: GPL-3.0-or-later
#include "NiceCalendarLogic.h"

#include <QLocale>

#include <algorithm>

namespace NiceCal {

namespace {

// The control's own English names; the native-language switch takes the system's instead,
// so these are deliberately not run through the translator.
const char* const shortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed 0 = Sunday to 6 = Saturday; ShortWeekdayName brings its argument into that range before
// indexing.
const char* const shortWeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool isDoubleStyle(TFillStyle style)
{
    return style == fsDoubleHorizontal || style == fsDoubleVertical;
}

// One component of band i. Exact integer arithmetic stands for
// trunc(start + i * (end - start) / steps): every value lies between start and end, so
// the numerator never goes negative and the division truncates as intended.
int bandComponent(bool mirrored, int i, int steps, int start, int end)
{
    // Widened to 64 bits so that start * steps and diff * i cannot overflow int for large step
    // counts.
    const qint64 diff = end - start;
    qint64 numerator = qint64(start) * steps + diff * i;
    // Double styles mirror at half = steps / 2: from there the numerator equals start * steps +
    // diff * (2 * half - i), so the colour walks back. With steps 4, start 0 and end 100 the bands
    // get 0, 25, 50, 25; with steps 5 they get 0, 20, 40, 20, 0.
    const int half = steps / 2;
    if (mirrored && i >= half)
        numerator -= 2 * diff * (i - half);
    // The clamp keeps each channel in 0..255 even when start or end lie outside that range.
    return std::clamp(int(numerator / steps), 0, 255);
}

} // namespace

Rgb BandColor(TFillStyle style, int i, int steps, const Rgb& start, const Rgb& end)
{
    // Zero or negative steps would divide by zero below, so the start colour is returned
    // unchanged.
    if (steps < 1)
        return start;
    const bool mirrored = isDoubleStyle(style);
    return {bandComponent(mirrored, i, steps, start.r, end.r),
            bandComponent(mirrored, i, steps, start.g, end.g),
            bandComponent(mirrored, i, steps, start.b, end.b)};
}

QRect BandRect(TFillStyle style, int i, int steps, const QSize& size)
{
    if (steps < 1)
        return {};
    const qint64 w = size.width();
    const qint64 h = size.height();
    // Band edges are trunc(i * size / steps), computed exactly.
    auto edge = [steps](qint64 extent, qint64 k) { return int(extent * k / steps); };
    // Double styles share the geometry of their single counterparts; only BandColor tells them
    // apart.
    switch (style) {
    case fsHorizontal:
    case fsDoubleHorizontal: {
        // Adjacent bands take their shared edge from the same formula, so they tile the picture
        // without gaps: height 100 in 3 steps gives edges 0, 33, 66, 100 and heights 33, 33, 34.
        const int top = edge(h, i);
        return QRect(0, top, int(w), edge(h, i + 1) - top);
    }
    case fsVertical:
    case fsDoubleVertical: {
        const int left = edge(w, i);
        return QRect(left, 0, edge(w, i + 1) - left, int(h));
    }
    case fsSquare:
    case fsEllipse: {
        // Each band is inset by i * size / (2 * steps) on every side, so the bands nest towards
        // the centre: width 100, steps 4 and band 1 give dx 12 and a width of 76.
        const int dx = int(w * i / (2 * qint64(steps)));
        const int dy = int(h * i / (2 * qint64(steps)));
        return QRect(dx, dy, int(w) - 2 * dx, int(h) - 2 * dy);
    }
    }
    // Reached only for a style value outside the enum.
    return {};
}

QVector<GradientBand> GradientBands(TFillStyle style, int steps, const QSize& size,
                                    const Rgb& start, const Rgb& end)
{
    QVector<GradientBand> bands;
    if (steps < 1)
        return bands;
    bands.reserve(steps);
    // Bands are appended from i = 0, the outermost for square and ellipse, so later, smaller bands
    // paint over earlier ones.
    for (int i = 0; i < steps; ++i)
        bands.append({BandRect(style, i, steps, size), style == fsEllipse,
                      BandColor(style, i, steps, start, end)});
    return bands;
}

QRect Geometry::cellRect(int column, int row) const
{
    return QRect(gridLeft + column * cellWidth, gridTop + row * cellHeight, cellWidth, cellHeight);
}

QRect Geometry::headerFrame() const
{
    // Spans all seven columns and is one cell high.
    return QRect(gridLeft, gridTop - HeaderLift, 7 * cellWidth, cellHeight);
}

QRect Geometry::headerTextRect(int column) const
{
    return cellRect(column, 0).translated(0, -HeaderLift);
}

Geometry ComputeGeometry(const QSize& size)
{
    Geometry g;
    g.size = size;
    // The grid leaves 40 pixels of width and 70 of height outside its seven columns and rows:
    // width 250 and height 280 give 30 by 30 cells, a grid ending at x 230 and y 260, and a bottom
    // strip 20 high. max keeps very small sizes from producing negative cells.
    g.cellWidth = std::max(0, (size.width() - 40) / 7);
    g.cellHeight = std::max(0, (size.height() - 70) / 7);
    const QSize button(ButtonSize, ButtonSize);
    // The previous-year and previous-month buttons sit side by side at the grid's left edge, and
    // the next-month and next-year buttons sit at its right edge; the title fills the gap between
    // them, for example x 70 to 180 for a cell width of 30.
    g.prevYearButton = QRect(QPoint(g.gridLeft, ButtonTop), button);
    g.prevMonthButton = QRect(QPoint(g.gridLeft + ButtonSize, ButtonTop), button);
    g.nextMonthButton = QRect(QPoint(g.gridRight() - 2 * ButtonSize, ButtonTop), button);
    g.nextYearButton = QRect(QPoint(g.gridRight() - ButtonSize, ButtonTop), button);
    const int titleLeft = g.prevMonthButton.x() + ButtonSize;
    g.titleRect = QRect(titleLeft, ButtonTop, g.nextMonthButton.x() - titleLeft, ButtonSize);
    g.bottomStrip = QRect(0, g.gridBottom(), size.width(), size.height() - g.gridBottom());
    return g;
}

int DaysInMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

int MonthOffset(const QDate& date, int startOfWeek)
{
    const QDate first(date.year(), date.month(), 1);
    const int weekday = first.dayOfWeek() % 7 + 1; // 1 = Sunday ... 7 = Saturday
    // b is one more than the column of day 1, modulo 7, with startOfWeek on the 0 = Sunday scale
    // that the header uses. For a Sunday-first week, a month starting on Sunday gives b 1 and
    // offset 1. One starting on Saturday gives b 0, so day 1 lands in column 6 with offset -5.
    const int b = (weekday - startOfWeek + 7) % 7;
    return b == 0 ? -5 : 2 - b;
}

QPoint SelectedCell(const QDate& date, int startOfWeek)
{
    // n counts cells from column 0 of row 1; the offset is at most 1, so n is never negative. With
    // offset -5, day 1 gives n 6 and cell (6, 1), and day 2 gives n 7 and cell (0, 2).
    const int n = date.day() - MonthOffset(date, startOfWeek);
    return QPoint(n % 7, n / 7 + 1);
}

int CellDay(int monthOffset, int daysInMonth, int column, int row)
{
    const int d = monthOffset + column + (row - 1) * 7;
    // Cells before day 1 and after the month's last day stay blank.
    return d >= 1 && d <= daysInMonth ? d : 0;
}

QString ShortWeekdayName(int weekday, bool native)
{
    // Brings any integer, such as column + startOfWeek up to 12 or a negative value, into 0..6.
    weekday = ((weekday % 7) + 7) % 7;
    if (!native)
        return QString::fromLatin1(shortWeekdayNames[weekday]);
    // QLocale counts 1 = Monday to 7 = Sunday, so Sunday's 0 becomes 7.
    const QString name = QLocale().dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat);
    return name.left(1).toUpper() + name.mid(1, 2);
}

QString ShortMonthName(int month, bool native)
{
    // Out-of-range months give an empty name, which also keeps the table index in bounds.
    if (month < 1 || month > 12)
        return {};
    if (native)
        return QLocale().monthName(month, QLocale::ShortFormat);
    return QString::fromLatin1(shortMonthNames[month - 1]);
}

QString CellText(const QDate& date, int startOfWeek, bool native, int column, int row)
{
    if (row == 0)
        return ShortWeekdayName(column + startOfWeek, native).left(3);
    const int d = CellDay(MonthOffset(date, startOfWeek), date.daysInMonth(), column, row);
    return d > 0 ? QString::number(d) : QString();
}

QString TitleText(const QDate& date, bool native)
{
    return ShortMonthName(date.month(), native) + QLatin1Char('-') + QString::number(date.year());
}

QDate StepMonth(const QDate& date, int months)
{
    // Stepping from the first of the month lets addMonths handle year changes; the day is then
    // lowered by hand, so 31 January plus one month gives 28 or 29 February.
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(months);
    return QDate(first.year(), first.month(), std::min(date.day(), first.daysInMonth()));
}

QDate StepYear(const QDate& date, int years)
{
    const int year = date.year() + years;
    return QDate(year, date.month(), std::min(date.day(), DaysInMonth(year, date.month())));
}

bool InStorableRange(const QDate& date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

QDate KeyTarget(const QDate& date, int key, bool control)
{
    // Arrow keys use addDays, so they cross month and year boundaries; Home and End stay in the
    // current month.
    switch (key) {
    case Qt::Key_Left:
        return date.addDays(-1);
    case Qt::Key_Right:
        return date.addDays(1);
    case Qt::Key_Up:
        return date.addDays(-7);
    case Qt::Key_Down:
        return date.addDays(7);
    case Qt::Key_PageUp:
        return control ? StepYear(date, -1) : StepMonth(date, -1);
    case Qt::Key_PageDown:
        return control ? StepYear(date, 1) : StepMonth(date, 1);
    case Qt::Key_Home:
        return QDate(date.year(), date.month(), 1);
    case Qt::Key_End:
        return QDate(date.year(), date.month(), date.daysInMonth());
    default:
        return QDate();
    }
}

QPoint CellAt(const Geometry& geometry, const QPoint& point)
{
    const Geometry& g = geometry;
    // A control smaller than its margins has zero-sized cells; returning early avoids dividing by
    // zero.
    if (g.cellWidth <= 0 || g.cellHeight <= 0)
        return {-1, -1};
    // The header row is excluded by starting at gridTop + cellHeight, while rows are still counted
    // from gridTop, so hits give rows 1..6: a cell height of 30 and y 85 give row 1.
    if (point.x() < g.gridLeft || point.x() >= g.gridRight() ||
        point.y() < g.gridTop + g.cellHeight || point.y() >= g.gridBottom())
        return {-1, -1};
    return {(point.x() - g.gridLeft) / g.cellWidth, (point.y() - g.gridTop) / g.cellHeight};
}

int DayAt(const Geometry& geometry, const QPoint& point, const QDate& date, int startOfWeek)
{
    const QPoint cell = CellAt(geometry, point);
    // The (-1, -1) miss from CellAt ends here with no day.
    if (cell.y() < 1)
        return 0;
    return CellDay(MonthOffset(date, startOfWeek), date.daysInMonth(), cell.x(), cell.y());
}

} // namespace NiceCal
