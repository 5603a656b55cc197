// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportContent.h"

#include "CiclaraTable.h"
#include "HotSincingTexts.h"
#include "TemperatureLogic.h"

#include <QFileInfo>
#include <QLocale>

namespace Export {

Cell Cell::OfText(const QString& t)
{
    Cell c;
    c.kind = t.isEmpty() ? Empty : Text;
    c.text = t;
    return c;
}
Cell Cell::OfNumber(double n)
{
    Cell c;
    c.kind = Number;
    c.number = n;
    return c;
}
Cell Cell::OfDate(const QDate& d)
{
    Cell c;
    c.kind = d.isValid() ? Date : Empty;
    c.date = d;
    return c;
}
Cell Cell::OfTime(const QTime& t)
{
    Cell c;
    c.kind = t.isValid() ? Time : Empty;
    c.time = t;
    return c;
}
bool Cell::operator==(const Cell& o) const
{
    return kind == o.kind && text == o.text && number == o.number && date == o.date &&
           time == o.time;
}

QString DateText(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}
QString TimeText(const QTime& time)
{
    return QLocale::system().toString(time, QLocale::ShortFormat);
}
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

// Opens a table file for reading through its own connection, so that the screens' table
// objects keep their current records.
bool openForReading(CiclaraTable& table, const TableDef& def, const QString& path, bool* present,
                    QString* error)
{
    table.setTableDef(def);
    table.setFileName(path);
    *present = QFileInfo::exists(path);
    if (!*present)
        return true;
    if (!table.open()) {
        *error = path + QStringLiteral(": ") + table.errorString();
        return false;
    }
    return true;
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
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    note.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return note;
}

} // namespace

bool ReadHistory(const QString& cyclePath, const QString& temperaturePath, const QString& pillsPath,
                 History* history, QString* error)
{
    *history = {};
    bool present = false;
    {
        CiclaraTable t;
        if (!openForReading(t, Schema::Cycle(), cyclePath, &present, error))
            return false;
        for (int i = 0; present && i < t.recordCount(); ++i) {
            const QVariantMap r = t.recordAt(i);
            history->cycles.append({r.value(QStringLiteral("Date")).toDate(),
                                    r.value(QStringLiteral("MenzLength")),
                                    r.value(QStringLiteral("CycleLength"))});
        }
    }
    {
        CiclaraTable t;
        if (!openForReading(t, Schema::Temperatures(), temperaturePath, &present, error))
            return false;
        for (int i = 0; present && i < t.recordCount(); ++i) {
            const QVariantMap r = t.recordAt(i);
            history->temperatures.append({r.value(QStringLiteral("Date")).toDate(),
                                          r.value(QStringLiteral("Temperature")).toDouble()});
        }
    }
    {
        CiclaraTable t;
        if (!openForReading(t, Schema::Pills(), pillsPath, &present, error))
            return false;
        for (int i = 0; present && i < t.recordCount(); ++i) {
            const QVariantMap r = t.recordAt(i);
            history->days.append({r.value(QStringLiteral("Date")).toDate(),
                                  r.value(QStringLiteral("PillTime")).toTime(),
                                  r.value(QStringLiteral("Pill")).toBool(),
                                  r.value(QStringLiteral("Bleeding")).toInt(),
                                  r.value(QStringLiteral("Note")).toString()});
        }
    }
    return true;
}

QList<SheetSection> BuildSheet(const History& history, int scale)
{
    QList<SheetSection> sections;

    SheetSection cycles;
    cycles.kind = SectionKind::Cycles;
    cycles.title = Res::Text("ExportCycleHistory");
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
    for (const TemperatureRecord& r : history.temperatures)
        temperatures.rows.append({DateText(r.date), temperatureTenth(r.stored, scale)});
    tables.append(temperatures);

    DocTable schedule{Res::Text("ExportScheduleHistoryCaption"),
                      {Res::Text("ExportSchDate"), Res::Text("ExportSchBleeding"),
                       Res::Text("ExportSchPilltime"), Res::Text("ExportSchNote")},
                      {}};
    for (const DayRecord& r : history.days) {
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
