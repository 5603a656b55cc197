// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

// What the month calendar keeps of one day for drawing.
struct TDayMarks
{
    quint8 bleeding = 0; // 0 none, 1 slight, 2 normal, 3 heavy
    bool hasNote = false;
    bool pill = false;
    QDateTime pillTime;

    bool operator==(const TDayMarks& o) const
    {
        return bleeding == o.bleeding && hasNote == o.hasNote && pill == o.pill &&
               pillTime == o.pillTime;
    }
};
using MonthMarks = std::array<TDayMarks, 31>;

// The month grid's layout: 7 columns, a header row and six week rows.
namespace MiCalendar {

constexpr int Columns = 7;
constexpr int Rows = 7;
// Pictures of the mark strip.
enum Picture
{
    SmallDrop = 0,
    MediumDrop = 1,
    LargeDrop = 2,
    NotePicture = 3,
    PillPicture = 4
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// The day number column 0 of week row 1 would carry, for the month of date and the
// weekday of the first column (0 = Sunday ... 6 = Saturday).
int MonthOffset(const QDate& date, int startOfWeek);
// Column (x) and row (y) of a day.
QPoint CellOfDay(int day, int monthOffset);
// The day a cell holds, or 0 for the header and the empty cells.
int DayAtCell(int column, int row, int monthOffset, int daysInMonth);
// Weekday of a header column, 0 = Sunday.
int WeekdayOfColumn(int column, int startOfWeek);
QString EnglishDayName(int weekday);

// Cell rectangles for a control of the given size and grid line width.
int ColumnWidth(int width, int gridLineWidth);
int RowHeight(int height, int gridLineWidth);
QRect CellRect(int column, int row, int width, int height, int gridLineWidth);
// Where a picture of the given size goes in a day cell for each quarter.
QRect BleedingPictureRect(const QRect& cell, const QSize& picture);
QRect NotePictureRect(const QRect& cell, const QSize& picture);
QRect PillPictureRect(const QRect& cell, const QSize& picture);
// The top-left corner of the day number: centred in the cell's top-left quarter.
QPoint DayTextOrigin(const QRect& cell, const QSize& text);

// The long month name in the interface language (2 = Bulgarian, else English).
QString MonthName(int month, int languageId);
// The month name, a blank and the four-digit year.
QString MonthCaption(const QDate& date, int languageId);

// The same day of the month months later (or earlier), kept within the new month.
QDate AddMonthsKeepingDay(const QDate& date, int months);

} // namespace MiCalendar
