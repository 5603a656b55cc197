// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportContent.h"

#include "CiclaraTable.h"
#include "HotSincingTexts.h"
#include "TemperatureLogic.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace Export {

// An empty string gives an Empty cell rather than a Text cell with no text, so blank notes and
// unknown bleeding codes write nothing at all.
Cell Cell::OfText(const QString& t)
{
    Cell c;
    c.kind = t.isEmpty() ? Empty : Text;
    c.text = t;
    return c;
}
// Always a Number, zero included; null database values become Empty earlier, in intCell, so a
// stored 0 still shows as 0.
Cell Cell::OfNumber(double n)
{
    Cell c;
    c.kind = Number;
    c.number = n;
    return c;
}
// An invalid date gives an Empty cell, but the date is still kept in the cell.
Cell Cell::OfDate(const QDate& d)
{
    Cell c;
    c.kind = d.isValid() ? Date : Empty;
    c.date = d;
    return c;
}
// An invalid time gives an Empty cell, as for dates.
Cell Cell::OfTime(const QTime& t)
{
    Cell c;
    c.kind = t.isValid() ? Time : Empty;
    c.time = t;
    return c;
}
// All five fields are compared, including those the kind does not use; the factories leave the
// unused ones at their defaults.
bool Cell::operator==(const Cell& o) const
{
    return kind == o.kind && text == o.text && number == o.number && date == o.date &&
           time == o.time;
}

// Uses the system locale's short format, so the same date reads differently on differently
// configured machines.
QString DateText(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}
QString TimeText(const QTime& time)
{
    return QLocale::system().toString(time, QLocale::ShortFormat);
}
// Codes 1 to 3 map to texts; 0 (no bleeding) and any other value give an empty string.
QString BleedingText(int code)
{
    switch (code) {
    case 1:
        return Res::Text("ExportSlightly");
    case 2:
        return Res::Text("ExportNormal");
    case 3:
        return Res::Text("ExportHeavy");
    default:
        return {};
    }
}

namespace {

// Reads every record of a table file in key order through a connection of its own, so
// that the screens' table objects keep their current records. A missing file is an
// empty table.
bool readTable(const QString& path, const TableDef& def, const QStringList& fields,
               const std::function<void(const QSqlQuery&)>& row, QString* error)
{
    // A missing file counts as an empty table: true, no rows, and error is left untouched.
    if (!QFileInfo::exists(path))
        return true;
    QString reason;
    const QString connection = Db::OpenConnection(path, &reason);
    // An empty connection name means the open failed, and reason then holds the cause.
    if (connection.isEmpty()) {
        *error = path + QStringLiteral(": ") + reason;
        return false;
    }
    bool ok = false;
    {
        // The query lives in this inner block so it is destroyed before its connection is closed
        // below.
        QSqlQuery q(QSqlDatabase::database(connection));
        // Each row is read once, so the driver need not keep earlier rows.
        q.setForwardOnly(true);
        QStringList quoted;
        // Field names are quoted as SQL identifiers.
        for (const QString& f : fields)
            quoted << QLatin1Char('"') + f + QLatin1Char('"');
        // Ordering by the key and then by rowid keeps records with equal keys in insertion order,
        // so repeated exports list them the same way.
        ok = q.exec(QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) +
                    QStringLiteral(" FROM \"") + def.tableName + QStringLiteral("\" ORDER BY \"") +
                    def.keyField + QStringLiteral("\", rowid"));
        // A failed exec skips the loop, and ok then selects the error text.
        while (ok && q.next())
            row(q);
        if (!ok)
            *error = path + QStringLiteral(": ") + q.lastError().text();
    }
    Db::CloseConnection(connection);
    return ok;
}

// Parses count decimal digits starting at from, or returns -1 at the first non-digit; e.g.
// digits("2024-03-07", 5, 2) gives 3. Callers check the string length first, so the indices stay
// in range.
int digits(const QString& s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const int d = s.at(i).digitValue();
        if (d < 0)
            return -1;
        n = n * 10 + d;
    }
    return n;
}

// The stored "yyyy-MM-dd" and "HH:mm:ss" without a format parser per value: a 40-year
// diary holds tens of thousands of them.
QDate storedDate(const QVariant& v)
{
    const QString s = v.toString();
    // Only a string with exactly the stored shape takes the fast path; a well-shaped but
    // impossible date such as 2023-02-30 gives an invalid QDate without the fallback.
    if (s.size() == 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    // Any other shape goes through the general storage conversion.
    return Db::FromStorage(FieldType::Date, v).toDate();
}

QTime storedTime(const QVariant& v)
{
    const QString s = v.toString();
    if (s.size() == 8 && s.at(2) == QLatin1Char(':') && s.at(5) == QLatin1Char(':')) {
        const int h = digits(s, 0, 2), m = digits(s, 3, 2), sec = digits(s, 6, 2);
        if (h >= 0 && m >= 0 && sec >= 0)
            return QTime(h, m, sec);
    }
    return Db::FromStorage(FieldType::Time, v).toTime();
}

// Keeps a null field null, so a missing length is later an empty cell and not 0.
QVariant storedInt(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant(v.toInt());
}

QString intText(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

Cell intCell(const QVariant& v)
{
    return v.isNull() ? Cell() : Cell::OfNumber(double(v.toLongLong()));
}

QString temperatureTenth(double stored, int scale)
{
    // The stored value is in Fahrenheit; it is converted to the chosen scale, then formatted to
    // one decimal.
    return Temperature::FormatTenth(Temperature::DisplayTemperature(stored, scale));
}

QString temperatureHeader(int scale)
{
    return Res::Text(scale == Temperature::Fahrenheit ? "TemperatureCaptionF"
                                                      : "TemperatureCaptionC");
}

// A note's line ends as the spreadsheet's one line break, whatever system typed them.
QString noteText(QString note)
{
    // CRLF must be replaced before lone CRs, or each CRLF would become two line breaks.
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    note.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return note;
}

} // namespace

bool ReadHistory(const QString& cyclePath, const QString& temperaturePath, const QString& pillsPath,
                 History* history, QString* error)
{
    *history = {};
    // The three reads are chained with &&, so the first failure stops the rest; history then keeps
    // whatever was read before it, and error names that file.
    return readTable(
               cyclePath, Schema::Cycle(),
               {QStringLiteral("Date"), QStringLiteral("MenzLength"),
                QStringLiteral("CycleLength")},
               [history](const QSqlQuery& q) {
                   history->cycles.append(
                       {storedDate(q.value(0)), storedInt(q.value(1)), storedInt(q.value(2))});
               },
               error) &&
           readTable(
               temperaturePath, Schema::Temperatures(),
               {QStringLiteral("Date"), QStringLiteral("Temperature")},
               [history](const QSqlQuery& q) {
                   history->temperatures.append({storedDate(q.value(0)), q.value(1).toDouble()});
               },
               error) &&
           readTable(
               pillsPath, Schema::Pills(),
               {QStringLiteral("Date"), QStringLiteral("PillTime"), QStringLiteral("Pill"),
                QStringLiteral("Bleeding"), QStringLiteral("Note")},
               [history](const QSqlQuery& q) {
                   // A null PillTime becomes a null QTime without parsing; any non-zero Pill value
                   // counts as taken.
                   history->days.append({storedDate(q.value(0)),
                                         q.value(1).isNull() ? QTime() : storedTime(q.value(1)),
                                         q.value(2).toInt() != 0, q.value(3).toInt(),
                                         q.value(4).toString()});
               },
               error);
}

QList<SheetSection> BuildSheet(const History& history, int scale)
{
    QList<SheetSection> sections;

    SheetSection cycles;
    cycles.kind = SectionKind::Cycles;
    cycles.title = Res::Text("ExportCycleHistory");
    // Title on sheet rows 1 to 2 and the header on row 5, so rows 3 and 4 stay empty.
    cycles.titleFirstRow = 0;
    cycles.titleLastRow = 1;
    cycles.titleWrap = true;
    cycles.headerRow = 4;
    cycles.firstColumn = 1;
    cycles.lastColumn = 3;
    cycles.headers = {Res::Text("ExportStartDate"), Res::Text("ExportPeriodLength"),
                      Res::Text("ExportCycleLength")};
    for (const CycleRecord& r : history.cycles)
        cycles.rows.append({Cell::OfDate(r.date), intCell(r.menzLength), intCell(r.cycleLength)});
    sections.append(cycles);

    // The next title three empty rows below the table above.
    auto placeBelow = [&sections](SheetSection& s) {
        // Example: a cycle table with 3 rows has lastRow 4 + 3 = 7, so free is 8, the title spans
        // rows 11 to 13 (0-based), and the header is at 16, leaving rows 8 to 10 and 14 to 15
        // empty.
        const int free = sections.last().lastRow() + 1;
        s.titleFirstRow = free + 3;
        s.titleLastRow = free + 5;
        s.headerRow = free + 8;
        s.firstColumn = 1;
    };

    SheetSection temperatures;
    temperatures.kind = SectionKind::Temperatures;
    temperatures.title = Res::Text("ExportTmpCaption");
    placeBelow(temperatures);
    temperatures.lastColumn = 2;
    temperatures.headers = {Res::Text("ExportSchDate"), temperatureHeader(scale)};
    for (const TemperatureRecord& r : history.temperatures) {
        // The cell holds the number as displayed: the text is produced first and then parsed back.
        // Fahrenheit uses the shortest text, Celsius the one-decimal text.
        const double value = scale == Temperature::Fahrenheit
                                 ? Temperature::ShortestText(r.stored).toDouble()
                                 : temperatureTenth(r.stored, scale).toDouble();
        temperatures.rows.append({Cell::OfDate(r.date), Cell::OfNumber(value)});
    }
    sections.append(temperatures);

    SheetSection schedule;
    schedule.kind = SectionKind::Schedule;
    schedule.title = Res::Text("ExportScheduleHistoryCaption");
    placeBelow(schedule);
    schedule.lastColumn = 4;
    schedule.headers = {Res::Text("ExportSchDate"), Res::Text("ExportSchBleeding"),
                        Res::Text("ExportSchPilltime"), Res::Text("ExportSchNote")};
    // Unlike the document, every diary day gets a row; the pill time is filled only when a pill
    // was taken.
    for (const DayRecord& r : history.days)
        schedule.rows.append({Cell::OfDate(r.date), Cell::OfText(BleedingText(r.bleeding)),
                              r.pill ? Cell::OfTime(r.pillTime) : Cell(),
                              Cell::OfText(noteText(r.note))});
    sections.append(schedule);
    return sections;
}

QList<DocTable> BuildDocument(const History& history, int scale)
{
    QList<DocTable> tables;

    DocTable cycles{Res::Text("ExportCycleHistory"),
                    {Res::Text("ExportStartDate"), Res::Text("ExportPeriodLength"),
                     Res::Text("ExportCycleLength")},
                    {}};
    for (const CycleRecord& r : history.cycles)
        cycles.rows.append({DateText(r.date), intText(r.menzLength), intText(r.cycleLength)});
    tables.append(cycles);

    DocTable temperatures{Res::Text("ExportTmpCaption"),
                          {Res::Text("ExportStartDate"), temperatureHeader(scale)},
                          {}};
    // Here both scales use the one-decimal text, unlike the sheet's Fahrenheit column.
    for (const TemperatureRecord& r : history.temperatures)
        temperatures.rows.append({DateText(r.date), temperatureTenth(r.stored, scale)});
    tables.append(temperatures);

    DocTable schedule{Res::Text("ExportScheduleHistoryCaption"),
                      {Res::Text("ExportSchDate"), Res::Text("ExportSchBleeding"),
                       Res::Text("ExportSchPilltime"), Res::Text("ExportSchNote")},
                      {}};
    for (const DayRecord& r : history.days) {
        // A day with no bleeding, no pill and no note has only its date, so it is skipped.
        if (r.bleeding == 0 && !r.pill && r.note.isEmpty())
            continue;
        // An unknown bleeding code gives an empty cell, so the pill time and the note stay
        // in their own columns.
        schedule.rows.append({DateText(r.date), BleedingText(r.bleeding),
                              r.pill ? TimeText(r.pillTime) : QString(), r.note});
    }
    tables.append(schedule);
    return tables;
}

} // namespace Export
