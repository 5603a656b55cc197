// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

// What an export of the active user's history holds, independent of the file format:
// the three sections of the workbook sheet with their cell positions, and the three
// titled tables of the document.
namespace Export {

// All borders and the header fill of the sheet, and the fill of its data cells.
inline const QColor ExportFrameColour{0, 50, 185};
inline const QColor ExportDataColour{0, 204, 255};
constexpr double ColumnWidth = 15;    // sheet columns B..E, in characters
constexpr double DocColumnWidth = 95; // document table columns, in points

struct CycleRecord
{
    QDate date;
    QVariant menzLength; // null when not stored
    QVariant cycleLength;
};
struct TemperatureRecord
{
    QDate date;
    double stored = 0; // degrees Fahrenheit
};
struct DayRecord
{
    QDate date;
    QTime pillTime;
    bool pill = false;
    int bleeding = 0;
    QString note;
};

// Every record of the three tables, each in date order.
struct History
{
    QList<CycleRecord> cycles;
    QList<TemperatureRecord> temperatures;
    QList<DayRecord> days;
};

// Reads the three tables from their files. A missing file is an empty table; a file that
// cannot be opened gives false and the reason.
bool ReadHistory(const QString& cyclePath, const QString& temperaturePath, const QString& pillsPath,
                 History* history, QString* error);

struct Cell
{
    enum Kind
    {
        Empty,
        Text,
        Number,
        Date,
        Time
    };
    Kind kind = Empty;
    QString text;
    double number = 0;
    QDate date;
    QTime time;

    static Cell OfText(const QString& t);
    static Cell OfNumber(double n);
    static Cell OfDate(const QDate& d);
    static Cell OfTime(const QTime& t);
    bool operator==(const Cell& o) const;
};

enum class SectionKind
{
    Cycles,
    Temperatures,
    Schedule
};

// One formatted table of the sheet. Rows and columns count from 0 (row 0 is row 1, column
// 1 is column B).
struct SheetSection
{
    SectionKind kind;
    QString title;
    int titleFirstRow = 0, titleLastRow = 0; // the merged title range spans the columns
    bool titleWrap = false;
    int headerRow = 0;
    int firstColumn = 1, lastColumn = 1;
    QStringList headers;
    QList<QList<Cell>> rows; // from headerRow + 1 on
    int lastRow() const { return headerRow + int(rows.size()); }
};

// The three sections: cycles from B1, then temperatures and schedule, each title three
// empty rows below the table above it.
QList<SheetSection> BuildSheet(const History& history, int scale);

struct DocTable
{
    QString title;
    QStringList headers;
    QList<QStringList> rows;
};

// The document's three tables. Diary days with nothing but their date are left out.
QList<DocTable> BuildDocument(const History& history, int scale);

// Display texts of the values, in the system's formats.
QString DateText(const QDate& date);
QString TimeText(const QTime& time);
QString BleedingText(int code); // empty for a code other than 1, 2, 3

} // namespace Export
