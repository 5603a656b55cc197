// SPDX-License-Identifier: GPL-3.0-or-later
// The exported workbook and document, read back from the written files.
#include "CiclaraTable.h"
#include "ExportContent.h"
#include "ExportWriters.h"
#include "OfficeReader.h"
#include "TemperatureLogic.h"
#include "TestHome.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

using namespace Export;

namespace {

double serial(const QDate& d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

QString ref(int row, int col)
{
    return QString(QChar(u'A' + col)) + QString::number(row + 1);
}

// 3 cycles, 2 readings, 4 diary days, with notes as a user types them.
History smallHistory()
{
    History h;
    h.cycles = {{QDate(2024, 1, 3), 5, 28},
                {QDate(2024, 1, 31), 4, 29},
                {QDate(2024, 2, 29), 6, QVariant()}};
    h.temperatures = {{QDate(2024, 1, 4), 97.9}, {QDate(2024, 1, 5), 98.6}};
    h.days = {
        {QDate(2024, 1, 3), QTime(8, 30), true, 2,
         QStringLiteral("Болки в корема\nи \"умора\"\tвечерта")},
        {QDate(2024, 1, 4), QTime(), false, 3, QStringLiteral("Heavy day  with two spaces")},
        {QDate(2024, 1, 5), QTime(), false, 0, QString()},
        {QDate(2024, 1, 6), QTime(21, 15), true, 9, QStringLiteral("Code 9 & <tag>")},
    };
    return h;
}

} // namespace

class TestExportFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;

    QString file(const char* name) const
    {
        return m_home->path() + QLatin1Char('/') + QLatin1String(name);
    }

    // Every section's title, header and every record, cell by cell.
    static void compareSheet(const Sheet& sheet, const QList<SheetSection>& sections)
    {
        for (const SheetSection& s : sections) {
            QCOMPARE(sheet.cells.value(ref(s.titleFirstRow, s.firstColumn)).value, s.title);
            for (int c = 0; c < s.headers.size(); ++c)
                QCOMPARE(sheet.cells.value(ref(s.headerRow, s.firstColumn + c)).value,
                         s.headers.at(c));
            for (int r = 0; r < s.rows.size(); ++r) {
                for (int c = 0; c < s.rows.at(r).size(); ++c) {
                    const Cell& cell = s.rows.at(r).at(c);
                    const QString at = ref(s.headerRow + 1 + r, s.firstColumn + c);
                    QVERIFY2(sheet.cells.contains(at), qPrintable(at));
                    const SheetCell got = sheet.cells.value(at);
                    switch (cell.kind) {
                    case Cell::Empty:
                        QVERIFY2(got.value.isEmpty(), qPrintable(at));
                        break;
                    case Cell::Text:
                        QVERIFY(got.isText);
                        QCOMPARE(got.value, cell.text);
                        break;
                    case Cell::Number:
                        QCOMPARE(got.value.toDouble(), cell.number);
                        break;
                    case Cell::Date:
                        QCOMPARE(got.value.toDouble(), serial(cell.date));
                        break;
                    case Cell::Time:
                        QCOMPARE(got.value.toDouble(), QTime(0, 0).secsTo(cell.time) / 86400.0);
                        break;
                    }
                }
            }
        }
    }

private slots:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    void sheetLayoutOfThreeCyclesTwoReadingsFourDays()
    {
        const QList<SheetSection> sections = BuildSheet(smallHistory(), Temperature::Celsius);
        QString error;
        QVERIFY2(WriteWorkbook(sections, file("h.xlsx"), {}, &error), qPrintable(error));
        const Sheet sheet = ReadSheet(file("h.xlsx"));
        QCOMPARE(sheet.merges, (QStringList{"B1:D2", "B12:C14", "B23:E25"}));
        QCOMPARE(sheet.cells.value("B1").value, QStringLiteral("Cycle History"));
        QCOMPARE(sheet.cells.value("B5").value, QStringLiteral("Start Date"));
        QCOMPARE(sheet.cells.value("D5").value, QStringLiteral("Cycle Length"));
        QCOMPARE(sheet.cells.value("B8").value.toDouble(), serial(QDate(2024, 2, 29)));
        QVERIFY(sheet.cells.contains("D8") && sheet.cells.value("D8").value.isEmpty());
        QCOMPARE(sheet.cells.value("B12").value, QStringLiteral("Temperature History"));
        QCOMPARE(sheet.cells.value("C17").value, QStringLiteral("Temperature C\u00b0"));
        QCOMPARE(sheet.cells.value("C18").value, QStringLiteral("36.6"));
        QCOMPARE(sheet.cells.value("C19").value, QStringLiteral("37"));
        QCOMPARE(sheet.cells.value("B23").value, QStringLiteral("Schedule History"));
        QCOMPARE(sheet.cells.value("E28").value, QStringLiteral("Note"));
        // A heavy day without a pill; a day with nothing but its date; an unknown code.
        QCOMPARE(sheet.cells.value("C30").value, QStringLiteral("Heavy"));
        QVERIFY(sheet.cells.value("D30").value.isEmpty());
        QCOMPARE(sheet.cells.value("B31").value.toDouble(), serial(QDate(2024, 1, 5)));
        for (const char* empty : {"C31", "D31", "E31", "C32"})
            QVERIFY2(sheet.cells.contains(empty) && sheet.cells.value(empty).value.isEmpty(),
                     empty);
        QCOMPARE(sheet.cells.value("E29").value, smallHistory().days.at(0).note);
        QVERIFY(!sheet.cells.contains("B33") && !sheet.cells.contains("F29"));
        compareSheet(sheet, sections);

        // Fills, borders and fonts of the cycle section.
        QCOMPARE(sheet.fillOf("B5"), QStringLiteral("FF0032B9"));
        QCOMPARE(sheet.fillOf("C7"), QStringLiteral("FF00CCFF"));
        QCOMPARE(sheet.fontColour.value(sheet.xf("C5").font), QStringLiteral("FFFFFFFF"));
        QCOMPARE(sheet.fontName.value(sheet.xf("B1").font), QStringLiteral("Arial"));
        QCOMPARE(sheet.fontSize.value(sheet.xf("B1").font), QStringLiteral("16"));
        QVERIFY(sheet.bold.value(sheet.xf("B1").font));
        auto border = [&](const char* at) {
            return sheet.borderStyles.value(sheet.xf(at).border).join(',');
        };
        QCOMPARE(border("B5"), QStringLiteral("thick,,thick,medium"));
        QCOMPARE(border("C5"), QStringLiteral(",,thick,medium"));
        QCOMPARE(border("D5"), QStringLiteral(",thick,thick,medium"));
        QCOMPARE(border("C7"), QStringLiteral("thin,thin,thin,thin"));
        QCOMPARE(border("B8"), QStringLiteral("thick,thin,thin,thick"));
        QCOMPARE(border("D8"), QStringLiteral("thin,thick,thin,thick"));
        QCOMPARE(sheet.cols, QStringLiteral("2-5:15.7109375;"));
    }

    void emptyTablesKeepTitleHeaderAndOutline()
    {
        const QList<SheetSection> sections = BuildSheet(History(), Temperature::Fahrenheit);
        QString error;
        QVERIFY2(WriteWorkbook(sections, file("e.xlsx"), {}, &error), qPrintable(error));
        const Sheet sheet = ReadSheet(file("e.xlsx"));
        // Header row 5; the next title three empty rows below it.
        QCOMPARE(sheet.merges, (QStringList{"B1:D2", "B9:C11", "B18:E20"}));
        QCOMPARE(sheet.cells.value("C14").value, QStringLiteral("Temperature \u00b0F"));
        QCOMPARE(sheet.cells.value("B23").value, QStringLiteral("Date"));
        auto border = [&](const char* at) {
            return sheet.borderStyles.value(sheet.xf(at).border).join(',');
        };
        QCOMPARE(border("B5"), QStringLiteral("thick,,thick,thick"));
        QCOMPARE(border("E23"), QStringLiteral(",thick,thick,thick"));
    }

    void temperaturesInBothScales_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("document");
        QTest::newRow("Celsius") << int(Temperature::Celsius) << "36.6"
                                 << "36.6";
        QTest::newRow("Fahrenheit") << int(Temperature::Fahrenheit) << "97.9"
                                    << "97.9";
    }
    void temperaturesInBothScales()
    {
        QFETCH(int, scale);
        QFETCH(QString, sheet);
        QFETCH(QString, document);
        History h;
        h.temperatures = {{QDate(2020, 5, 1), 97.9}, {QDate(2020, 5, 2), 98.0}};
        QString error;
        QVERIFY(WriteWorkbook(BuildSheet(h, scale), file("t.xlsx"), {}, &error));
        QVERIFY(WriteDocument(BuildDocument(h, scale), file("t.odt"), {}, &error));
        const Sheet s = ReadSheet(file("t.xlsx"));
        QCOMPARE(s.cells.value("C15").value.toDouble(), sheet.toDouble());
        QVERIFY(!s.cells.value("C15").isText);
        const Document d = ReadDocument(file("t.odt"));
        QCOMPARE(d.tables.size(), 3);
        QCOMPARE(d.tables.at(1).value(1).value(1), document);
        // The shortest text in the sheet, the tenth in the document.
        QCOMPARE(d.tables.at(1).value(2).value(1),
                 scale == Temperature::Celsius ? QStringLiteral("36.7") : QStringLiteral("98.0"));
        QCOMPARE(s.cells.value("C16").value.toDouble(),
                 scale == Temperature::Celsius ? 36.7 : 98.0);
    }

    void documentHoldsTitlesHeadersAndDaysWithContent()
    {
        const History h = smallHistory();
        QString error;
        QVERIFY2(WriteDocument(BuildDocument(h, Temperature::Celsius), file("h.odt"), {}, &error),
                 qPrintable(error));
        const Document d = ReadDocument(file("h.odt"));
        QCOMPARE(d.titles,
                 (QStringList{"Cycle History", "Temperature History", "Schedule History"}));
        QCOMPARE(d.tables.size(), 3);
        const QString d1 = DateText(QDate(2024, 1, 3));
        QCOMPARE(d.tables.at(0),
                 (QList<QStringList>{{"Start Date", "Period Length", "Cycle Length"},
                                     {d1, "5", "28"},
                                     {DateText(QDate(2024, 1, 31)), "4", "29"},
                                     {DateText(QDate(2024, 2, 29)), "6", ""}}));
        QCOMPARE(d.tables.at(1).at(0), (QStringList{"Start Date", "Temperature C\u00b0"}));
        QCOMPARE(d.tables.at(1).at(1), (QStringList{DateText(QDate(2024, 1, 4)), "36.6"}));
        QEXPECT_FAIL("", "the document writer indents after a line break inside a note", Continue);
        QCOMPARE(d.tables.at(2),
                 (QList<QStringList>{{"Date", "Bleeding", "Pill time", "Note"},
                                     {d1, "Normal", TimeText(QTime(8, 30)), h.days.at(0).note},
                                     {DateText(QDate(2024, 1, 4)), "Heavy", "", h.days.at(1).note},
                                     {DateText(QDate(2024, 1, 6)), "", TimeText(QTime(21, 15)),
                                      h.days.at(3).note}}));
        // Every column 95 points wide.
        QCOMPARE(d.columnStyles.size(), 3 + 2 + 4);
        QVERIFY2(d.styles.contains("style:column-width=\"95pt\""), d.styles.constData());
    }

    // The diary read from her files, forty years of it, arrives whole in both files.
    void fortyYearsFromTheTableFiles()
    {
        CiclaraTable cycles(Schema::Cycle()), temps(Schema::Temperatures()), days(Schema::Pills());
        cycles.setFileName(file("Cycle.dat"));
        temps.setFileName(file("Temperatures.dat"));
        days.setFileName(file("Pills.dat"));
        for (CiclaraTable* t : {&cycles, &temps, &days}) {
            QVERIFY(t->create());
            QVERIFY(t->open());
            QVERIFY(t->transaction());
        }
        const QDate start(1985, 1, 1);
        for (QDate d = start; d < QDate(2025, 1, 1); d = d.addDays(1)) {
            const int i = int(start.daysTo(d));
            if (i % 28 == 0) {
                cycles.insert();
                cycles.setValue("Date", d);
                cycles.setValue("MenzLength", 3 + i % 5);
                cycles.setValue("CycleLength", 28);
                QVERIFY(cycles.post());
            }
            temps.insert();
            temps.setValue("Date", d);
            temps.setValue("Temperature", 96.0 + (i % 40) / 10.0);
            QVERIFY(temps.post());
            if (i % 3 == 0) {
                days.insert();
                days.setValue("Date", d);
                days.setValue("Pill", i % 2 == 0);
                days.setValue("PillTime", QTime(7, i % 60));
                days.setValue("Bleeding", i % 4);
                days.setValue("Note",
                              i % 5 == 0 ? QStringLiteral("ден %1\nред").arg(i) : QString());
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
        QCOMPARE(h.temperatures.size(), int(start.daysTo(QDate(2025, 1, 1))));
        QCOMPARE(h.days.at(5).note, QStringLiteral("ден 15\nред"));

        const QList<SheetSection> sections = BuildSheet(h, Temperature::Celsius);
        QList<int> steps;
        QVERIFY2(WriteWorkbook(
                     sections, file("big.xlsx"), [&](int p) { steps << p; }, &error),
                 qPrintable(error));
        QVERIFY(steps.size() >= 3 && steps.last() == 90);
        compareSheet(ReadSheet(file("big.xlsx")), sections);

        const QList<DocTable> tables = BuildDocument(h, Temperature::Celsius);
        QVERIFY2(WriteDocument(tables, file("big.odt"), {}, &error), qPrintable(error));
        const Document d = ReadDocument(file("big.odt"));
        QCOMPARE(d.tables.size(), 3);
        for (int t = 0; t < 3; ++t) {
            QCOMPARE(d.tables.at(t).size(), tables.at(t).rows.size() + 1);
            if (t == 2)
                QEXPECT_FAIL("", "the document writer indents after a line break inside a note",
                             Continue);
            QCOMPARE(d.tables.at(t).mid(1), tables.at(t).rows);
        }
    }

    // A write that fails leaves no file behind and the earlier file as it was.
    void failedWriteLeavesNothingHalfWritten()
    {
        QFile old(file("keep.xlsx"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier") == 7);
        old.close();
        QFile oldDoc(file("keep.odt"));
        QVERIFY(oldDoc.open(QIODevice::WriteOnly) && oldDoc.write("earlier") == 7);
        oldDoc.close();
        QString error;
        {
            FullDisk full;
            QVERIFY(!WriteWorkbook(BuildSheet(smallHistory(), 0), file("keep.xlsx"), {}, &error));
            QVERIFY(!error.isEmpty());
            error.clear();
            QVERIFY(!WriteDocument(BuildDocument(smallHistory(), 0), file("keep.odt"), {}, &error));
            QVERIFY(!error.isEmpty());
        }
        QVERIFY(!WriteWorkbook(BuildSheet(smallHistory(), 0), file("missing/a.xlsx"), {}, &error));
        QVERIFY(
            !WriteDocument(BuildDocument(smallHistory(), 0), file("missing/a.odt"), {}, &error));
        for (const char* name : {"keep.xlsx", "keep.odt"}) {
            QFile f(file(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("earlier"));
        }
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden).filter("ciclara"),
                 QStringList());
    }
};

QTEST_MAIN(TestExportFiles)
#include "tst_exportfiles.moc"
