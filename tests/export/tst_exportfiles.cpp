// SPDX-License-Identifier: GPL-3.0-or-later
// The exported workbook and document, read back from the written files by readers of
// their own.
#include "CiclaraTable.h"
#include "ExportContent.h"
#include "ExportRun.h"
#include "ExportWriters.h"
#include "HotSincingTexts.h"
#include "OfficeFiles.h"
#include "TemperatureLogic.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTranslator>

#include <sys/stat.h>

using namespace Export;

namespace {

// Turns a zero-based row and column into an A1 reference, e.g. ref(4, 1) gives "B5"; it writes a
// single letter, so column 25 (Z) is the last one it can name.
QString ref(int row, int col)
{
    return QString(QChar(u'A' + col)) + QString::number(row + 1);
}

// Holds characters that must pass through both file formats unchanged: a newline, a tab, double
// and single quotes, an ampersand and angle brackets that look like markup, and runs of two
// blanks.
const QString TypedNote =
    QStringLiteral("Болки в корема\nи \"умора\"\tвечерта; 'к' & <b>  две  </b>");

// 3 cycles, 2 readings, 4 diary days, with notes as a user types them.
History smallHistory()
{
    History h;
    // The third cycle has no cycle length (an invalid QVariant), so its D8 cell in the sheet stays
    // empty and its document cell reads "".
    h.cycles = {{QDate(2024, 1, 3), 5, 28},
                {QDate(2024, 1, 31), 4, 29},
                {QDate(2024, 2, 29), 6, QVariant()}};
    // The readings are kept in Fahrenheit. In Celsius, 97.9 becomes (97.9 − 32) × 5/9 ≈ 36.61,
    // shown as 36.6, and 98.6 becomes exactly 37.0.
    h.temperatures = {{QDate(2024, 1, 4), 97.9}, {QDate(2024, 1, 5), 98.6}};
    // Each day holds a date, a time, a flag, a bleeding code and a note. The sheet shows code 2 as
    // "Normal" and code 3 as "Heavy" and leaves 0 and 9 empty. The third day gets a sheet row but
    // no document row.
    h.days = {
        {QDate(2024, 1, 3), QTime(8, 30), true, 2, TypedNote},
        {QDate(2024, 1, 4), QTime(), false, 3, QStringLiteral("Heavy day")},
        {QDate(2024, 1, 5), QTime(), false, 0, QString()},
        {QDate(2024, 1, 6), QTime(21, 15), true, 9, QStringLiteral("Code 9\r\nsecond line")},
    };
    return h;
}

// A cell the reader did not report comes back as an empty object, because a missing key gives an
// undefined value whose toObject() is empty; isEmpty() on the result proves a cell was never
// written.
QJsonObject cellAt(const QJsonObject& book, const QString& at)
{
    return book.value(QStringLiteral("cells")).toObject().value(at).toObject();
}

// Reads the left, right, top and bottom styles in that order and joins them with commas. An absent
// side gives an empty field, so "thick,,thick,medium" is a thick left and top, no right and a
// medium bottom.
QString borders(const QJsonObject& book, const QString& at)
{
    const QJsonObject b = cellAt(book, at).value(QStringLiteral("border")).toObject();
    QStringList sides;
    for (const char* side : {"left", "right", "top", "bottom"})
        sides << b.value(QLatin1String(side)).toObject().value(QStringLiteral("style")).toString();
    return sides.join(QLatin1Char(','));
}

} // namespace

// Each test builds sections or tables from a History, writes them into the home made by init(),
// reads the files back as JSON and checks cells, rows, styles or the files themselves.
class TestExportFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Only the Bulgarian test sets this; it is owned here so cleanup() can uninstall the
    // translator before destroying it.
    std::unique_ptr<QTranslator> m_module;

    // Every output path lies inside the TestHome created for the current test.
    QString file(const char* name) const
    {
        return m_home->path() + QLatin1Char('/') + QLatin1String(name);
    }

    // Every section's title, header and every record, cell by cell, as the reader
    // sees them: dates as dates, numbers as numbers, texts as typed.
    static void compareSheet(const QJsonObject& book, const QList<SheetSection>& sections)
    {
        // A reader that fails returns an object with an "error" key. Checking it first turns a
        // broken file into one readable message instead of many missing-cell failures.
        QVERIFY2(!book.contains(QStringLiteral("error")),
                 qPrintable(book.value(QStringLiteral("error")).toString()));
        for (const SheetSection& s : sections) {
            // Section rows are zero-based and ref() adds one. The title is checked only at its
            // first row and column, the top-left cell of its merge.
            QCOMPARE(cellAt(book, ref(s.titleFirstRow, s.firstColumn))
                         .value(QStringLiteral("value"))
                         .toString(),
                     s.title);
            for (int c = 0; c < s.headers.size(); ++c)
                QCOMPARE(cellAt(book, ref(s.headerRow, s.firstColumn + c))
                             .value(QStringLiteral("value"))
                             .toString(),
                         s.headers.at(c));
            // Record r sits r+1 rows below the header: with headerRow 4 (sheet row 5), the first
            // record lands on row 6.
            for (int r = 0; r < s.rows.size(); ++r) {
                for (int c = 0; c < s.rows.at(r).size(); ++c) {
                    const Cell& cell = s.rows.at(r).at(c);
                    const QString at = ref(s.headerRow + 1 + r, s.firstColumn + c);
                    const QJsonObject got = cellAt(book, at);
                    // Every cell of a record must be present, Empty ones included, and a missing
                    // cell is reported by its reference.
                    QVERIFY2(!got.isEmpty(), qPrintable(at));
                    const QString kind = got.value(QStringLiteral("kind")).toString();
                    const QJsonValue value = got.value(QStringLiteral("value"));
                    switch (cell.kind) {
                    case Cell::Empty:
                        QCOMPARE(kind, QStringLiteral("empty"));
                        break;
                    case Cell::Text:
                        QCOMPARE(kind, QStringLiteral("text"));
                        QCOMPARE(value.toString(), cell.text);
                        break;
                    case Cell::Number:
                        QCOMPARE(kind, QStringLiteral("number"));
                        // QCOMPARE on doubles compares fuzzily, so a value such as 36.6 still
                        // matches after the round trip through the file.
                        QCOMPARE(value.toDouble(), cell.number);
                        break;
                    case Cell::Date:
                        QCOMPARE(kind, QStringLiteral("date"));
                        // Dates come back as ISO text such as "2024-01-03", and times as
                        // "HH:mm:ss" such as "08:30:00".
                        QCOMPARE(value.toString(), cell.date.toString(Qt::ISODate));
                        break;
                    case Cell::Time:
                        QCOMPARE(kind, QStringLiteral("time"));
                        QCOMPARE(value.toString(), cell.time.toString(QStringLiteral("HH:mm:ss")));
                        break;
                    }
                }
            }
        }
    }

private slots:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup()
    {
        // The translator is removed before it is freed, so no later test runs with a dangling
        // translator or with Bulgarian strings.
        if (m_module)
            QCoreApplication::removeTranslator(m_module.get());
        m_module.reset();
        m_home.reset();
    }

    void sheetLayoutOfThreeCyclesTwoReadingsFourDays()
    {
        // The built sections serve twice: they are written to the file, and at the end every cell
        // read back is compared against them.
        const QList<SheetSection> sections = BuildSheet(smallHistory(), Temperature::Celsius);
        QString error;
        QVERIFY2(WriteWorkbook(sections, file("h.xlsx"), {}, &error), qPrintable(error));
        const QJsonObject book = ReadWorkbook(file("h.xlsx"));
        QVERIFY2(!book.contains(QStringLiteral("error")),
                 qPrintable(book.value(QStringLiteral("error")).toString()));
        auto value = [&](const char* at) {
            return cellAt(book, QLatin1String(at)).value(QStringLiteral("value"));
        };
        auto kind = [&](const char* at) {
            return cellAt(book, QLatin1String(at)).value(QStringLiteral("kind")).toString();
        };
        // The cycles take B1:D2 for the title, header row 5 and data rows 6–8. The next title
        // starts four rows below the last data row, at B12, with header 17 and data 18–19. The
        // diary title is at 23, its header at 28 and its data at 29–32. The list is in character
        // order, where "B12:C14" precedes "B1:D2" because '2' sorts before ':'.
        QCOMPARE(Strings(book.value(QStringLiteral("merges"))),
                 (QStringList{"B12:C14", "B1:D2", "B23:E25"}));
        QCOMPARE(value("B1").toString(), QStringLiteral("Cycle History"));
        QCOMPARE(value("B5").toString(), QStringLiteral("Start Date"));
        QCOMPARE(value("D5").toString(), QStringLiteral("Cycle Length"));
        QCOMPARE(value("B6").toString(), QStringLiteral("2024-01-03"));
        QCOMPARE(value("C6").toDouble(), 5.0);
        QCOMPARE(value("B8").toString(), QStringLiteral("2024-02-29"));
        QCOMPARE(kind("D8"), QStringLiteral("empty"));
        QCOMPARE(value("B12").toString(), QStringLiteral("Temperature History"));
        QCOMPARE(value("B17").toString(), QStringLiteral("Date"));
        // The Celsius header puts the degree sign after the letter; the Fahrenheit one puts it
        // before.
        QCOMPARE(value("C17").toString(), QStringLiteral("Temperature C\u00b0"));
        QCOMPARE(kind("C18"), QStringLiteral("number"));
        QCOMPARE(value("C18").toDouble(), 36.6);
        QCOMPARE(value("C19").toDouble(), 37.0);
        QCOMPARE(value("B23").toString(), QStringLiteral("Schedule History"));
        QCOMPARE(value("E28").toString(), QStringLiteral("Note"));
        QCOMPARE(value("C29").toString(), QStringLiteral("Normal"));
        QCOMPARE(value("D29").toString(), QStringLiteral("08:30:00"));
        // The note exactly as typed: line break, tab, quotes, Cyrillic, double blanks.
        QCOMPARE(value("E29").toString(), TypedNote);
        // A heavy day without a pill.
        QCOMPARE(value("C30").toString(), QStringLiteral("Heavy"));
        QCOMPARE(kind("D30"), QStringLiteral("empty"));
        // A day with nothing but its date; an unknown bleeding code leaves its cell empty.
        QCOMPARE(value("B31").toString(), QStringLiteral("2024-01-05"));
        // C31 to E31 are the bleeding, pill-time and note cells of the date-only day, and C32 is
        // the bleeding cell of code 9.
        for (const char* empty : {"C31", "D31", "E31", "C32"})
            QVERIFY2(kind(empty) == QLatin1String("empty"), empty);
        // A Windows line end is the spreadsheet's one line break.
        QCOMPARE(value("E32").toString(), QStringLiteral("Code 9\nsecond line"));
        // Nothing beyond the tables.
        QVERIFY(cellAt(book, QStringLiteral("B33")).isEmpty());
        // F is one column past the diary's last column E, and B9 is the first of the blank rows
        // between the cycle and temperature sections.
        QVERIFY(cellAt(book, QStringLiteral("F29")).isEmpty());
        QVERIFY(cellAt(book, QStringLiteral("B9")).isEmpty());
        // After the spot checks, every title, header and record of all three sections is compared
        // against the built sections.
        compareSheet(book, sections);

        // Fills, borders, fonts and alignment of the cycle section.
        auto fill = [&](const char* at) {
            return cellAt(book, QLatin1String(at)).value(QStringLiteral("fill")).toString();
        };
        auto font = [&](const char* at) {
            return cellAt(book, QLatin1String(at)).value(QStringLiteral("font")).toObject();
        };
        auto align = [&](const char* at) {
            return cellAt(book, QLatin1String(at)).value(QStringLiteral("align")).toObject();
        };
        // Header cells share one fill and data cells share another, while the title has none,
        // hence the empty string at B1.
        QCOMPARE(fill("B5"), QStringLiteral("FF0032B9"));
        QCOMPARE(fill("D5"), QStringLiteral("FF0032B9"));
        QCOMPARE(fill("C7"), QStringLiteral("FF00CCFF"));
        QCOMPARE(fill("D8"), QStringLiteral("FF00CCFF"));
        QCOMPARE(fill("B1"), QString());
        QCOMPARE(font("C5").value(QStringLiteral("colour")).toString(), QStringLiteral("FFFFFFFF"));
        QCOMPARE(font("B1").value(QStringLiteral("name")).toString(), QStringLiteral("Arial"));
        QCOMPARE(font("B1").value(QStringLiteral("size")).toDouble(), 16.0);
        QVERIFY(font("B1").value(QStringLiteral("bold")).toBool());
        QVERIFY(!font("B6").value(QStringLiteral("bold")).toBool());
        QCOMPARE(align("B1").value(QStringLiteral("horizontal")).toString(),
                 QStringLiteral("center"));
        QCOMPARE(align("B1").value(QStringLiteral("vertical")).toString(),
                 QStringLiteral("center"));
        QVERIFY(align("B1").value(QStringLiteral("wrap")).toBool());
        // The temperature title does not wrap, although the cycle title and the header cells do.
        QVERIFY(!align("B12").value(QStringLiteral("wrap")).toBool());
        QVERIFY(align("C5").value(QStringLiteral("wrap")).toBool());
        QCOMPARE(align("C7").value(QStringLiteral("horizontal")).toString(),
                 QStringLiteral("center"));
        // Notes: centred, at the top, wrapped; the other diary columns centred both ways.
        QCOMPARE(align("E29").value(QStringLiteral("vertical")).toString(), QStringLiteral("top"));
        QVERIFY(align("E29").value(QStringLiteral("wrap")).toBool());
        QCOMPARE(align("C29").value(QStringLiteral("vertical")).toString(),
                 QStringLiteral("center"));
        // Header: medium above and below inside the thick outline; data: thin inside it.
        QCOMPARE(borders(book, "B5"), QStringLiteral("thick,,thick,medium"));
        QCOMPARE(borders(book, "C5"), QStringLiteral(",,thick,medium"));
        QCOMPARE(borders(book, "D5"), QStringLiteral(",thick,thick,medium"));
        QCOMPARE(borders(book, "C7"), QStringLiteral("thin,thin,thin,thin"));
        // The bottom-left data cell takes thick from the outline on its left and bottom and thin
        // where it meets other data cells; D8 mirrors this on the right.
        QCOMPARE(borders(book, "B8"), QStringLiteral("thick,thin,thin,thick"));
        QCOMPARE(borders(book, "D8"), QStringLiteral("thin,thick,thin,thick"));
        const QJsonObject c7 = cellAt(book, QStringLiteral("C7"))
                                   .value(QStringLiteral("border"))
                                   .toObject()
                                   .value(QStringLiteral("left"))
                                   .toObject();
        // The thin inner lines use the same colour value as the header fill.
        QCOMPARE(c7.value(QStringLiteral("colour")).toString(), QStringLiteral("FF0032B9"));
        const QJsonObject widths = book.value(QStringLiteral("widths")).toObject();
        // Only the table columns B to E get a width, each about 15.71 characters; the check allows
        // 0.01 for rounding in the file.
        for (const char* col : {"B", "C", "D", "E"})
            QVERIFY2(qAbs(widths.value(QLatin1String(col)).toDouble() - 15.71) < 0.01, col);
        QVERIFY(!widths.contains(QStringLiteral("A")) && !widths.contains(QStringLiteral("F")));
        // Printed one page wide, as many pages tall as it takes.
        QVERIFY(book.value(QStringLiteral("fitToPage")).toBool());
        QCOMPARE(book.value(QStringLiteral("pagesWide")).toInt(), 1);
        QCOMPARE(book.value(QStringLiteral("pagesTall")).toInt(), 0);
    }

    void emptyTablesKeepTitleHeaderAndOutline()
    {
        // With no records, each section keeps its title and header but has no data rows.
        const QList<SheetSection> sections = BuildSheet(History(), Temperature::Fahrenheit);
        QString error;
        QVERIFY2(WriteWorkbook(sections, file("e.xlsx"), {}, &error), qPrintable(error));
        const QJsonObject book = ReadWorkbook(file("e.xlsx"));
        // Header row 5; the next title three empty rows below it.
        QCOMPARE(Strings(book.value(QStringLiteral("merges"))),
                 (QStringList{"B18:E20", "B1:D2", "B9:C11"}));
        // The temperature title at B9 puts its header three rows lower, on row 14. The diary title
        // at B18 puts its header on row 23.
        QCOMPARE(cellAt(book, QStringLiteral("C14")).value(QStringLiteral("value")).toString(),
                 QStringLiteral("Temperature \u00b0F"));
        QCOMPARE(cellAt(book, QStringLiteral("B23")).value(QStringLiteral("value")).toString(),
                 QStringLiteral("Date"));
        // With no data rows, the header takes the outline's thick bottom edge instead of medium.
        QCOMPARE(borders(book, "B5"), QStringLiteral("thick,,thick,thick"));
        QCOMPARE(borders(book, "C14"), QStringLiteral(",thick,thick,thick"));
        QCOMPARE(borders(book, "E23"), QStringLiteral(",thick,thick,thick"));
        // No data row follows the diary header.
        QVERIFY(cellAt(book, QStringLiteral("B24")).isEmpty());

        QVERIFY2(WriteDocument(BuildDocument(History(), 0), file("e.odt"), {}, &error),
                 qPrintable(error));
        const QJsonObject doc = ReadDocument(file("e.odt"));
        // The document also keeps all three tables when they are empty; the diary table then holds
        // only its header row.
        QCOMPARE(doc.value(QStringLiteral("tables")).toArray().size(), 3);
        QCOMPARE(DocRows(doc, 2), (QList<QStringList>{{"Date", "Bleeding", "Pill time", "Note"}}));
    }

    void temperaturesInBothScales_data()
    {
        // The scale is an int column because both builders are called with it as an int. "sheet"
        // is the number expected in the first data cell and "document" is its text.
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("sheet");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("header");
        QTest::newRow("Celsius") << int(Temperature::Celsius) << 36.6 << "36.6"
                                 << "Temperature C\u00b0";
        QTest::newRow("Fahrenheit") << int(Temperature::Fahrenheit) << 97.9 << "97.9"
                                    << "Temperature \u00b0F";
    }
    void temperaturesInBothScales()
    {
        QFETCH(int, scale);
        QFETCH(double, sheet);
        QFETCH(QString, document);
        QFETCH(QString, header);
        History h;
        // The readings are in Fahrenheit; 98.0 is used because it carries a trailing zero that the
        // document must still print.
        h.temperatures = {{QDate(2020, 5, 1), 97.9}, {QDate(2020, 5, 2), 98.0}};
        QString error;
        // Without cycles, the temperature section moves up: its title is at row 9, its header at
        // 14 and its readings at 15 and 16.
        QVERIFY(WriteWorkbook(BuildSheet(h, scale), file("t.xlsx"), {}, &error));
        QVERIFY(WriteDocument(BuildDocument(h, scale), file("t.odt"), {}, &error));
        const QJsonObject book = ReadWorkbook(file("t.xlsx"));
        const QJsonObject c15 = cellAt(book, QStringLiteral("C15"));
        QCOMPARE(c15.value(QStringLiteral("kind")).toString(), QStringLiteral("number"));
        QCOMPARE(c15.value(QStringLiteral("value")).toDouble(), sheet);
        QCOMPARE(cellAt(book, QStringLiteral("C14")).value(QStringLiteral("value")).toString(),
                 header);
        const QJsonObject doc = ReadDocument(file("t.odt"));
        const QList<QStringList> rows = DocRows(doc, 1);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).value(1), header);
        QCOMPARE(rows.at(1).value(1), document);
        // A tenth always in the document; the sheet's number needs none.
        QCOMPARE(rows.at(2).value(1),
                 scale == Temperature::Celsius ? QStringLiteral("36.7") : QStringLiteral("98.0"));
        // 98.0 °F is (98.0 − 32) × 5/9 ≈ 36.67, kept as 36.7 in both the cell and the document
        // text. In Fahrenheit, 98.0 passes through unchanged and is printed as "98.0".
        QCOMPARE(cellAt(book, QStringLiteral("C16")).value(QStringLiteral("value")).toDouble(),
                 scale == Temperature::Celsius ? 36.7 : 98.0);
    }

    void documentHoldsTitlesHeadersAndDaysWithContent()
    {
        const History h = smallHistory();
        QString error;
        QVERIFY2(WriteDocument(BuildDocument(h, Temperature::Celsius), file("h.odt"), {}, &error),
                 qPrintable(error));
        const QJsonObject doc = ReadDocument(file("h.odt"));
        QVERIFY2(!doc.contains(QStringLiteral("error")),
                 qPrintable(doc.value(QStringLiteral("error")).toString()));
        QStringList titles;
        // Each title is checked for bold, 16pt and centred alignment as well as for its text.
        for (const QJsonValue& t : doc.value(QStringLiteral("titles")).toArray()) {
            const QJsonObject title = t.toObject();
            titles << title.value(QStringLiteral("text")).toString();
            QVERIFY(title.value(QStringLiteral("bold")).toBool());
            QCOMPARE(title.value(QStringLiteral("size")).toString(), QStringLiteral("16pt"));
            QCOMPARE(title.value(QStringLiteral("align")).toString(), QStringLiteral("center"));
        }
        QCOMPARE(titles, (QStringList{"Cycle History", "Temperature History", "Schedule History"}));
        // The expected date and time texts come from DateText and TimeText rather than from
        // literal strings.
        const QString d1 = DateText(QDate(2024, 1, 3));
        // The missing cycle length of the third cycle becomes an empty string.
        QCOMPARE(DocRows(doc, 0),
                 (QList<QStringList>{{"Start Date", "Period Length", "Cycle Length"},
                                     {d1, "5", "28"},
                                     {DateText(QDate(2024, 1, 31)), "4", "29"},
                                     {DateText(QDate(2024, 2, 29)), "6", ""}}));
        // Row 1 of the temperature table is the first reading, 97.9 °F, shown as 36.6.
        QCOMPARE(DocRows(doc, 1).value(1), (QStringList{DateText(QDate(2024, 1, 4)), "36.6"}));
        // The day with nothing but its date is left out; a heavy day has no pill time; the
        // notes arrive as typed (a Windows line end is one line break).
        QCOMPARE(DocRows(doc, 2),
                 (QList<QStringList>{{"Date", "Bleeding", "Pill time", "Note"},
                                     {d1, "Normal", TimeText(QTime(8, 30)), TypedNote},
                                     {DateText(QDate(2024, 1, 4)), "Heavy", "", "Heavy day"},
                                     {DateText(QDate(2024, 1, 6)), "", TimeText(QTime(21, 15)),
                                      "Code 9\nsecond line"}}));
        // Every column 95 points wide; the tables centred.
        const QJsonArray tables = doc.value(QStringLiteral("tables")).toArray();
        // Column counts of 3, 2 and 4 give table widths of 285pt, 190pt and 380pt.
        const QList<int> columns{3, 2, 4};
        for (int t = 0; t < 3; ++t) {
            const QJsonObject table = tables.at(t).toObject();
            QCOMPARE(Strings(table.value(QStringLiteral("widths"))),
                     QStringList(columns.at(t), QStringLiteral("95pt")));
            QCOMPARE(table.value(QStringLiteral("align")).toString(), QStringLiteral("center"));
            QCOMPARE(table.value(QStringLiteral("width")).toString(),
                     QString::number(columns.at(t) * 95) + QStringLiteral("pt"));
        }
    }

    // A diary read from her table files arrives whole in both files.
    void historyFromTheTableFiles()
    {
        // Each table is created, opened and put into a transaction before any row is posted.
        // Commit and close come before ReadHistory reads the files.
        CiclaraTable cycles(Schema::Cycle()), temps(Schema::Temperatures()), days(Schema::Pills());
        cycles.setFileName(file("Cycle.dat"));
        temps.setFileName(file("Temperatures.dat"));
        days.setFileName(file("Pills.dat"));
        for (CiclaraTable* t : {&cycles, &temps, &days}) {
            QVERIFY(t->create());
            QVERIFY(t->open());
            QVERIFY(t->transaction());
        }
        // Two cycles' worth of days: every bleeding code, pill or not, note or not.
        const QDate start(2023, 12, 20);
        // Over 60 days from 2023-12-20, a cycle starts on i = 0, 28 and 56, with period lengths 3,
        // 6 and 4. A reading is posted every day and a diary day every third day, 20 in all.
        for (int i = 0; i < 60; ++i) {
            const QDate d = start.addDays(i);
            if (i % 28 == 0) {
                cycles.insert();
                cycles.setValue("Date", d);
                cycles.setValue("MenzLength", 3 + i % 5);
                cycles.setValue("CycleLength", 28);
                QVERIFY(cycles.post());
            }
            temps.insert();
            temps.setValue("Date", d);
            // Readings climb by a tenth from 96.0 to 99.9 and restart at 96.0 when i reaches 40.
            temps.setValue("Temperature", 96.0 + (i % 40) / 10.0);
            QVERIFY(temps.post());
            if (i % 3 == 0) {
                days.insert();
                days.setValue("Date", d);
                // The pill flag is true on even i, and the bleeding code i % 4 runs through 0 to
                // 3. A note is written only when i is a multiple of 15, where both i % 3 and i % 5
                // are zero.
                days.setValue("Pill", i % 2 == 0);
                days.setValue("PillTime", QTime(7, i % 60));
                days.setValue("Bleeding", i % 4);
                days.setValue("Note",
                              i % 5 == 0 ? QStringLiteral("ден %1\nред\t\"x\"").arg(i) : QString());
                QVERIFY(days.post());
            }
        }
        for (CiclaraTable* t : {&cycles, &temps, &days}) {
            QVERIFY(t->commit());
            t->close();
        }
        History h;
        QString error;
        QVERIFY2(
            ReadHistory(file("Cycle.dat"), file("Temperatures.dat"), file("Pills.dat"), &h, &error),
            qPrintable(error));
        QCOMPARE(h.temperatures.size(), 60);
        // Diary days come every third i, so index 5 is i = 15, the second day with a note. Its
        // text must arrive with the newline, tab and quotes intact.
        QCOMPARE(h.days.at(5).note, QStringLiteral("ден 15\nред\t\"x\""));

        const QList<SheetSection> sections = BuildSheet(h, Temperature::Celsius);
        QList<int> steps;
        // The progress callback records each value it is given.
        QVERIFY2(WriteWorkbook(
                     sections, file("d.xlsx"), [&](int p) { steps << p; }, &error),
                 qPrintable(error));
        // The gauge moves forward, section by section.
        QCOMPARE(steps.size(), 3);
        QVERIFY(steps.at(0) < steps.at(1) && steps.at(1) < steps.at(2));
        compareSheet(ReadWorkbook(file("d.xlsx")), sections);

        const QList<DocTable> tables = BuildDocument(h, Temperature::Celsius);
        QVERIFY2(WriteDocument(tables, file("d.odt"), {}, &error), qPrintable(error));
        const QJsonObject doc = ReadDocument(file("d.odt"));
        QVERIFY2(!doc.contains(QStringLiteral("error")),
                 qPrintable(doc.value(QStringLiteral("error")).toString()));
        for (int t = 0; t < 3; ++t) {
            const QList<QStringList> rows = DocRows(doc, t);
            // Each document table holds its header plus exactly the rows BuildDocument produced,
            // with the same order and text.
            QCOMPARE(rows.size(), tables.at(t).rows.size() + 1);
            QCOMPARE(rows.mid(1), tables.at(t).rows);
        }
    }

    // A Bulgarian user reads Bulgarian titles and headings in both files.
    void bulgarianTitlesAndHeadings()
    {
        m_module = std::make_unique<QTranslator>();
        // A failed load reports the path given by CICLARA_BGR.
        QVERIFY2(m_module->load(QStringLiteral(CICLARA_BGR)), CICLARA_BGR);
        // The builders called from here on are checked against Res::Text, so the sheet and
        // document must carry the translated words.
        QVERIFY(QCoreApplication::installTranslator(m_module.get()));
        History h = smallHistory();
        QString error;
        QVERIFY(WriteWorkbook(BuildSheet(h, Temperature::Celsius), file("bg.xlsx"), {}, &error));
        QVERIFY(WriteDocument(BuildDocument(h, Temperature::Celsius), file("bg.odt"), {}, &error));
        const QJsonObject book = ReadWorkbook(file("bg.xlsx"));
        const QJsonObject doc = ReadDocument(file("bg.odt"));
        const QStringList titles{Res::Text("ExportCycleHistory"), Res::Text("ExportTmpCaption"),
                                 Res::Text("ExportScheduleHistoryCaption")};
        // The module's own words, not the English ones.
        QVERIFY(titles.at(0) != QLatin1String("Cycle History"));
        // The title must contain the Cyrillic letter Ц, so neither an empty string nor an
        // untranslated one can pass.
        QVERIFY(titles.at(0).contains(QChar(u'Ц'), Qt::CaseInsensitive));
        // The sheet layout matches the English one, so the titles sit at B1, B12 and B23 and the
        // heavy day's bleeding at C30.
        QCOMPARE(cellAt(book, QStringLiteral("B1")).value(QStringLiteral("value")).toString(),
                 titles.at(0));
        QCOMPARE(cellAt(book, QStringLiteral("B12")).value(QStringLiteral("value")).toString(),
                 titles.at(1));
        QCOMPARE(cellAt(book, QStringLiteral("B23")).value(QStringLiteral("value")).toString(),
                 titles.at(2));
        QCOMPARE(cellAt(book, QStringLiteral("C30")).value(QStringLiteral("value")).toString(),
                 Res::Text("ExportHeavy"));
        QVERIFY(Res::Text("ExportHeavy") != QLatin1String("Heavy"));
        QStringList docTitles;
        for (const QJsonValue& t : doc.value(QStringLiteral("titles")).toArray())
            docTitles << t.toObject().value(QStringLiteral("text")).toString();
        QCOMPARE(docTitles, titles);
        const QStringList header{Res::Text("ExportSchDate"), Res::Text("ExportSchBleeding"),
                                 Res::Text("ExportSchPilltime"), Res::Text("ExportSchNote")};
        QVERIFY(header.at(3) != QLatin1String("Note"));
        QCOMPARE(DocRows(doc, 2).value(0), header);
        // And the file she is offered is named in her language.
        QVERIFY(!QFileInfo(ProposedPath(Target::Document, QStringLiteral("Мария")))
                     .fileName()
                     .contains(QLatin1String("cycle history")));
    }

    // A write that fails leaves no file behind and the earlier file as it was.
    void failedWriteLeavesNothingHalfWritten()
    {
        // Both targets first hold the 7-byte text "earlier", which must still be there unchanged
        // after every failed write.
        QFile old(file("keep.xlsx"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier") == 7);
        old.close();
        QFile oldDoc(file("keep.odt"));
        QVERIFY(oldDoc.open(QIODevice::WriteOnly) && oldDoc.write("earlier") == 7);
        oldDoc.close();
        QString error;
        {
            // While FullDisk exists, both writes must fail and fill in an error message. Its scope
            // ends before the writes into the missing directory.
            FullDisk full;
            QVERIFY(!WriteWorkbook(BuildSheet(smallHistory(), 0), file("keep.xlsx"), {}, &error));
            QVERIFY(!error.isEmpty());
            error.clear();
            QVERIFY(!WriteDocument(BuildDocument(smallHistory(), 0), file("keep.odt"), {}, &error));
            QVERIFY(!error.isEmpty());
        }
        // A target inside a directory that does not exist must also make both writers fail.
        QVERIFY(!WriteWorkbook(BuildSheet(smallHistory(), 0), file("missing/a.xlsx"), {}, &error));
        QVERIFY(
            !WriteDocument(BuildDocument(smallHistory(), 0), file("missing/a.odt"), {}, &error));
        for (const char* name : {"keep.xlsx", "keep.odt"}) {
            QFile f(file(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("earlier"));
        }
        // No file with "ciclara" in its name, hidden ones included, may remain in the home, so
        // whatever a failed write left in the directory must have been removed.
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden).filter("ciclara"),
                 QStringList());
    }

    // Both files get the permissions of any new file of hers, not a temporary file's.
    void writtenFilesAreNotPrivate()
    {
        // A umask of 022 gives new files mode 0644. The old mask is restored right after the
        // writes so later tests keep their own setting.
        const mode_t mask = ::umask(022);
        QString error;
        QVERIFY(WriteWorkbook(BuildSheet(smallHistory(), 0), file("p.xlsx"), {}, &error));
        QVERIFY(WriteDocument(BuildDocument(smallHistory(), 0), file("p.odt"), {}, &error));
        ::umask(mask);
        // Mode 0644 as QFile reports it: the owner reads and writes, group and others only read.
        // ReadUser and WriteUser appear because the test runs as the owner of the files.
        const auto expected = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                              QFile::ReadOther | QFile::ReadUser | QFile::WriteUser;
        QCOMPARE(QFile::permissions(file("p.xlsx")), expected);
        QCOMPARE(QFile::permissions(file("p.odt")), expected);
    }
};

// QTEST_MAIN creates the application object that installTranslator needs and runs each private
// slot, calling init() before it and cleanup() after it.
QTEST_MAIN(TestExportFiles)
#include "tst_exportfiles.moc"
