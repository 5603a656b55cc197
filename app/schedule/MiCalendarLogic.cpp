// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiCalendarLogic.h"

#include <QStringList>

namespace MiCalendar {

bool IsLeapYear(int year)
{
    // Gregorian rule: 2024 and 2000 are leap years, but 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An out-of-range month gives 0 days, so DayAtCell then finds no day in any cell.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

int MonthOffset(const QDate& date, int startOfWeek)
{
    const QDate first(date.year(), date.month(), 1);
    // QDate counts Monday 1 through Sunday 7. The modulo and +1 turn this into Sunday 1 through
    // Saturday 7.
    const int weekday = first.dayOfWeek() % 7 + 1; // 1 = Sunday ... 7 = Saturday
    const int b = (weekday - startOfWeek + 7) % 7;
    // The result is the day number in column 0 of the first week row, from 1 down to -5. With a
    // Sunday start and the 1st on a Saturday, b is 0, so the offset is -5 and day 1 falls in
    // column 6.
    return b == 0 ? -5 : 2 - b;
}

QPoint CellOfDay(int day, int monthOffset)
{
    const int n = day - monthOffset;
    // The offset is at most 1, so n is never negative. With offset -5, day 31 gives n 36, which is
    // column 1 of row 6.
    return QPoint(n % 7, n / 7 + 1);
}

int DayAtCell(int column, int row, int monthOffset, int daysInMonth)
{
    if (row < 1 || row >= Rows || column < 0 || column >= Columns)
        return 0;
    const int d = monthOffset + column + (row - 1) * 7;
    // Cells before day 1 or after the month's last day return 0, which marks them as padding.
    return d >= 1 && d <= daysInMonth ? d : 0;
}

int WeekdayOfColumn(int column, int startOfWeek)
{
    return (column + startOfWeek) % 7;
}

QString EnglishDayName(int weekday)
{
    static const char* const names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    // The double modulo also wraps negatives, so -1 gives Saturday.
    return QLatin1String(names[((weekday % 7) + 7) % 7]);
}

int ColumnWidth(int width, int gridLineWidth)
{
    // Seven columns share six grid lines. A width of 444 gives (444 - 6) / 7 = 62, and the
    // leftover pixels stay at the right edge.
    return (width - 6 * gridLineWidth) / 7;
}

int RowHeight(int height, int gridLineWidth)
{
    return (height - 6 * gridLineWidth) / 7;
}

QRect CellRect(int column, int row, int width, int height, int gridLineWidth)
{
    const int cw = ColumnWidth(width, gridLineWidth);
    const int rh = RowHeight(height, gridLineWidth);
    // With a 444 x 263 widget and 1-pixel lines, cell (2, 3) is at x 126, y 111 and is 62 x 36.
    return QRect(column * (cw + gridLineWidth), row * (rh + gridLineWidth), cw, rh);
}

namespace {

// QRect's right() and bottom() are one short of the right and bottom edges.
QRect centredOn(int cx, int cy, const QSize& picture)
{
    // Halving in integers puts any odd extra pixel on the right or bottom side of the centre.
    return QRect(cx - picture.width() / 2, cy - picture.height() / 2, picture.width(),
                 picture.height());
}

} // namespace

QRect BleedingPictureRect(const QRect& c, const QSize& p)
{
    const int cw = c.width(), ch = c.height();
    // The picture is centred in the cell's top-right quarter. A 62 x 36 cell at (0, 37) with a 16
    // x 16 picture gives (38, 38, 16, 16).
    return centredOn(c.left() + cw / 2 + cw / 4, c.top() + ch / 2 - ch / 4, p);
}

QRect NotePictureRect(const QRect& c, const QSize& p)
{
    const int cw = c.width(), ch = c.height();
    return centredOn(c.left() + cw / 2 - cw / 4, c.top() + ch / 2 + ch / 4, p);
}

QRect PillPictureRect(const QRect& c, const QSize& p)
{
    const int cw = c.width(), ch = c.height();
    return centredOn(c.left() + cw / 2 + cw / 4, c.top() + ch / 2 + ch / 4, p);
}

QPoint DayTextOrigin(const QRect& c, const QSize& text)
{
    // The text is centred in the cell's top-left quarter. A 62-wide cell with 14-pixel-wide text
    // puts it 8 pixels in.
    return QPoint(c.left() + (c.width() / 2 - text.width()) / 2,
                  c.top() + (c.height() / 2 - text.height()) / 2);
}

QString MonthName(int month, int languageId)
{
    static const char* const english[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    static const char* const bulgarian[12] = {"Януари",    "Февруари", "Март",    "Април",
                                              "Май",       "Юни",      "Юли",     "Август",
                                              "Септември", "Октомври", "Ноември", "Декември"};
    if (month < 1 || month > 12)
        return QString();
    // Only language 2 uses the Bulgarian names. Every other id falls back to English.
    return languageId == 2 ? QString::fromUtf8(bulgarian[month - 1])
                           : QLatin1String(english[month - 1]);
}

QString MonthCaption(const QDate& date, int languageId)
{
    // The year is zero-padded to four digits, so 987 shows as 0987.
    return MonthName(date.month(), languageId) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate AddMonthsKeepingDay(const QDate& date, int months)
{
    // QDate::addMonths already keeps the day within the new month's length.
    return date.addMonths(months);
}

} // namespace MiCalendar
