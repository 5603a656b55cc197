// SPDX-License-Identifier: GPL-3.0-or-later
// How long exporting a 40-year history (about 26,000 rows over the three tables) takes,
// against libxlsxwriter writing the same cells with nothing around it, and against Qt
// writing the same three tables as an ODF document without our formatting.
//   ./build/bench/bench_export [runs]
#include "BenchFixture.h"
#include "ExportContent.h"
#include "ExportRun.h"
#include "Globals.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <xlsxwriter.h>

namespace {

// The sheet's cells as plain values, ready for the library.
struct FloorCell
{
    // Zero-based sheet row and column, the same numbering libxlsxwriter takes.
    int row, col;
    Export::Cell::Kind kind;
    QByteArray text;
    double number;
    // Meaningful only for Date and Time cells. Every other kind carries an all-zero value.
    lxw_datetime when;
};

// Flattens the built sections into one list of cells. Headers go on headerRow and data rows start
// on the row below it. Each title's first row is appended to titles. Example: a section with
// headerRow 3 and firstColumn 1 puts header 0 at (3,1) and data cell r=0, c=2 at (4,3).
std::vector<FloorCell> floorCells(const QList<Export::SheetSection>& sections,
                                  QList<QPair<int, QByteArray>>* titles)
{
    std::vector<FloorCell> cells;
    for (const Export::SheetSection& s : sections) {
        titles->append({s.titleFirstRow, s.title.toUtf8()});
        for (int c = 0; c < s.headers.size(); ++c)
            cells.push_back({s.headerRow,
                             s.firstColumn + c,
                             Export::Cell::Text,
                             s.headers.at(c).toUtf8(),
                             0,
                             {}});
        for (int r = 0; r < s.rows.size(); ++r) {
            for (int c = 0; c < s.rows.at(r).size(); ++c) {
                const Export::Cell& cell = s.rows.at(r).at(c);
                lxw_datetime when{};
                if (cell.kind == Export::Cell::Date)
                    when = {cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                if (cell.kind == Export::Cell::Time)
                    when = {0, 0, 0, cell.time.hour(), cell.time.minute(), 0};
                cells.push_back({s.headerRow + 1 + r, s.firstColumn + c, cell.kind,
                                 cell.text.toUtf8(), cell.number, when});
            }
        }
    }
    return cells;
}

// libxlsxwriter alone: one format per kind, every cell written, the three titles merged.
void writeFloor(const std::vector<FloorCell>& cells, const QList<QPair<int, QByteArray>>& titles,
                const QByteArray& path)
{
    // The formats are created once and shared by every cell, which keeps this baseline as light as
    // the library allows.
    lxw_workbook* book = workbook_new(path.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* plain = workbook_add_format(book);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "d mmm yyyy");
    lxw_format* time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm");
    for (const auto& t : titles)
        worksheet_merge_range(sheet, t.first, 1, t.first + 1, 3, t.second.constData(), plain);
    for (const FloorCell& c : cells) {
        switch (c.kind) {
        case Export::Cell::Text:
            worksheet_write_string(sheet, c.row, c.col, c.text.constData(), plain);
            break;
        case Export::Cell::Number:
            worksheet_write_number(sheet, c.row, c.col, c.number, plain);
            break;
        case Export::Cell::Date:
            // The library's write call takes a non-const pointer, so the const cell's value is
            // cast for it.
            worksheet_write_datetime(sheet, c.row, c.col, const_cast<lxw_datetime*>(&c.when), date);
            break;
        case Export::Cell::Time:
            worksheet_write_datetime(sheet, c.row, c.col, const_cast<lxw_datetime*>(&c.when), time);
            break;
        case Export::Cell::Empty:
            worksheet_write_blank(sheet, c.row, c.col, plain);
            break;
        }
    }
    // Closing the workbook is what writes the file. Its result is not checked.
    workbook_close(book);
}

// Qt alone: the three tables' texts in plain tables, written as ODF.
void writeDocumentFloor(const QList<Export::DocTable>& tables, const QString& path)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    for (const Export::DocTable& t : tables) {
        cursor.insertText(t.title);
        // One extra row holds the headers, so data row r goes to table row r+1.
        QTextTable* table = cursor.insertTable(int(t.rows.size()) + 1, int(t.headers.size()));
        for (int c = 0; c < t.headers.size(); ++c)
            table->cellAt(0, c).firstCursorPosition().insertText(t.headers.at(c));
        for (int r = 0; r < t.rows.size(); ++r)
            for (int c = 0; c < t.rows.at(r).size(); ++c)
                table->cellAt(r + 1, c).firstCursorPosition().insertText(t.rows.at(r).at(c));
        // Moves the cursor past the table so that the next title is inserted after it, not inside
        // its last cell.
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
    }
    QTextDocumentWriter writer(path, "ODF");
    writer.write(&doc);
}

} // namespace

int main(int argc, char** argv)
{
    // Always forces offscreen, whatever the caller's environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Defaults to 5 runs. A non-numeric or negative argument gives at least 1.
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    TestHome home;
    const QString dir = Globals::ProgramDir() + QStringLiteral("Bench/");
    QDir().mkpath(dir);
    Globals::SetCurrentUserDir(dir);
    if (!UserStore::CreateMissingTables())
        return 1;

    // Forty years: a reading every day, a cycle every 28 days, a diary day three days in
    // four, every third with a note of two lines.
    const QDate first(1985, 1, 1);
    // Forty years with ten leap days makes 14,610 days. That gives 14610/28+1 = 522 cycles and
    // 14610*3/4 = 10,957 diary days, for 26,089 rows in all.
    const int days = int(first.daysTo(QDate(2025, 1, 1)));
    const int cycles = days / 28 + 1;
    const int diary = days * 3 / 4;
    bool ok = Bench::Fill(dir + QStringLiteral("Cycle.dat"),
                          QStringLiteral("INSERT INTO Cycle (Date, MenzLength, CycleLength) "
                                         "VALUES (?, ?, 28)"),
                          cycles, [&](QSqlQuery& q, int i) {
                              // The day offset is computed in 64 bits before it is passed to
                              // addDays.
                              q.bindValue(0, first.addDays(qint64(i) * 28).toString(Qt::ISODate));
                              q.bindValue(1, 3 + i % 5);
                          });
    ok = ok && Bench::Fill(dir + QStringLiteral("Temperatures.dat"),
                           QStringLiteral("INSERT INTO Temperatures (Date, Temperature) "
                                          "VALUES (?, ?)"),
                           days, [&](QSqlQuery& q, int i) {
                               q.bindValue(0, first.addDays(i).toString(Qt::ISODate));
                               // Readings rise from 96.0 to 99.9 in steps of 0.1 and repeat every
                               // 40 days.
                               q.bindValue(1, 96.0 + (i % 40) / 10.0);
                           });
    ok = ok &&
         Bench::Fill(dir + QStringLiteral("Pills.dat"),
                     QStringLiteral("INSERT INTO Pills (Date, PillTime, Pill, Bleeding, "
                                    "Note) VALUES (?, '08:30:00', ?, ?, ?)"),
                     diary, [&](QSqlQuery& q, int i) {
                         // Scaling i by 4/3 skips one day in four: i=0..3 land on days 0, 1, 2 and
                         // 4.
                         q.bindValue(0, first.addDays(qint64(i) * 4 / 3).toString(Qt::ISODate));
                         q.bindValue(1, i % 2);
                         q.bindValue(2, i % 4);
                         // Only rows with i divisible by 3 get a note. The rest get a null string.
                         q.bindValue(3, i % 3 ? QString()
                                              : QStringLiteral("ден %1\nвтори ред").arg(i));
                     });
    if (!ok)
        return 1;
    std::printf("export: %d cycles, %d readings, %d diary days (%d rows)\n", cycles, days, diary,
                cycles + days + diary);

    Export::History history;
    QString error;
    if (!Export::ReadHistory(dir + QStringLiteral("Cycle.dat"),
                             dir + QStringLiteral("Temperatures.dat"),
                             dir + QStringLiteral("Pills.dat"), &history, &error))
        return 1;
    QList<QPair<int, QByteArray>> titles;
    // The baseline inputs are built once, before any timing, so each baseline measures writing
    // alone.
    const std::vector<FloorCell> cells = floorCells(Export::BuildSheet(history, 0), &titles);
    const QList<Export::DocTable> docTables = Export::BuildDocument(history, 0);

    const QString out = home.path() + QStringLiteral("/out");
    QList<int> gauge;
    // Clears the gauge on every run, so after a measurement it holds only the progress values of
    // the last export. A failed export is printed to stderr but does not stop the run.
    auto export_ = [&](Export::Target target, const QString& path) {
        gauge.clear();
        if (!Export::ExportHistory(
                target, dir, 0, path, [&](int p) { gauge << p; }, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
    };
    const double floorSheet = Bench::Measure("libxlsxwriter alone, same cells", runs, [&] {
        writeFloor(cells, titles, QFile::encodeName(out + QStringLiteral("-floor.xlsx")));
    });
    const double sheet = Bench::Measure("export to .xlsx (read, build, write)", runs, [&] {
        export_(Export::Target::Workbook, out + QStringLiteral(".xlsx"));
    });
    // Where the time of the spreadsheet export goes.
    Export::History h;
    Bench::Measure("  read the three tables", runs, [&] {
        Export::ReadHistory(dir + QStringLiteral("Cycle.dat"),
                            dir + QStringLiteral("Temperatures.dat"),
                            dir + QStringLiteral("Pills.dat"), &h, &error);
    });
    QList<Export::SheetSection> sections;
    // Builds from the history read at the start, so this step is timed without any reading.
    Bench::Measure("  build the sheet's cells", runs,
                   [&] { sections = Export::BuildSheet(history, 0); });
    Bench::Measure("  write the workbook", runs, [&] {
        Export::WriteWorkbook(sections, out + QStringLiteral("-w.xlsx"), {}, &error);
    });
    // These are the progress values of the last .xlsx export. The breakdown steps above never
    // write to the gauge.
    QStringList steps;
    for (int p : gauge)
        steps << QString::number(p);
    std::printf("  gauge: %s\n", qPrintable(steps.join(QLatin1Char(' '))));
    const double floorDoc = Bench::Measure("Qt ODF writer alone, same tables", runs, [&] {
        writeDocumentFloor(docTables, out + QStringLiteral("-floor.odt"));
    });
    const double doc = Bench::Measure("export to .odt (read, build, write)", runs, [&] {
        export_(Export::Target::Document, out + QStringLiteral(".odt"));
    });
    steps.clear();
    for (int p : gauge)
        steps << QString::number(p);
    std::printf("  gauge: %s\n", qPrintable(steps.join(QLatin1Char(' '))));
    // Ratio of the values Bench::Measure returned for the full export and for the bare-library
    // baseline.
    std::printf("spreadsheet: %.2f x the libxlsxwriter floor (goal at most 1.5)\n",
                sheet / floorSheet);
    std::printf("document:    %.2f x the Qt ODF writer floor\n", doc / floorDoc);
    // A second argument is a path prefix. The last exported .xlsx and .odt are copied to it.
    if (argc > 2) {
        // Keeps the two files for a look in an office program.
        QFile::copy(out + QStringLiteral(".xlsx"), QString::fromLocal8Bit(argv[2]) + ".xlsx");
        QFile::copy(out + QStringLiteral(".odt"), QString::fromLocal8Bit(argv[2]) + ".odt");
    }
    return 0;
}
