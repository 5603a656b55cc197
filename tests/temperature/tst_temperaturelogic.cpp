// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemperatureFixture.h"
#include "TemperatureLogic.h"
#include "ThermometerGeometry.h"

#include "HotSincingTexts.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Temperature;

// Each test function runs between a fresh fixture set-up and its tear-down, so readings, messages
// and scale settings start clean every time.
class TestTemperatureLogic : public QObject
{
    Q_OBJECT
    TemperatureFixture fx;

private slots:
    // Qt Test calls this before every test function; if set-up fails, that test is reported as
    // failed and its body is skipped.
    void init() { QVERIFY(fx.setUp()); }
    void cleanup() { fx.tearDown(); }

    // Each Celsius tenth in the range must be stored as a Fahrenheit value that is already rounded
    // to a tenth and still in range, and it must display back as exactly the same Celsius tenth.
    void everyCelsiusTenthComesBackUnchanged()
    {
        // 35.0 .. 42.0 °C are 95.0 .. 107.6 °F, both ends included.
        for (int tenths = 350; tenths <= 420; ++tenths) {
            const double celsius = tenths / 10.0;
            // For example, 36.6 °C is 97.88 °F, which is stored as 97.9; displaying 97.9 in
            // Celsius gives 36.61, which rounds back to 36.6.
            const double stored = StoredTemperature(float(celsius), Celsius);
            QCOMPARE(stored, RoundToTenth(stored));
            QVERIFY2(InRange(stored, Fahrenheit), qPrintable(QString::number(stored)));
            QCOMPARE(DisplayTemperature(stored, Celsius), celsius);
        }
        for (int tenths = 950; tenths <= 1076; ++tenths) {
            const double fahrenheit = tenths / 10.0;
            // A Fahrenheit tenth entered in Fahrenheit is stored unchanged, so the stored value is
            // the Fahrenheit reading itself.
            QCOMPARE(StoredTemperature(float(fahrenheit), Fahrenheit), fahrenheit);
            QCOMPARE(DisplayTemperature(fahrenheit, Fahrenheit), fahrenheit);
        }
    }

    void conversions_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<double>("stored");
        // The stored value is the Fahrenheit reading rounded to a tenth: 36.6 × 1.8 + 32 = 97.88,
        // which becomes 97.9.
        QTest::newRow("36.6") << 36.6 << 97.9;
        QTest::newRow("35.0 lowest") << 35.0 << 95.0;
        // 42.0 × 1.8 + 32 = 107.6 exactly, the upper end of the Fahrenheit range.
        QTest::newRow("42.0 highest") << 42.0 << 107.6;
        QTest::newRow("38.0") << 38.0 << 100.4;
        QTest::newRow("36.5") << 36.5 << 97.7;
        QTest::newRow("37.5") << 37.5 << 99.5;
    }
    void conversions()
    {
        QFETCH(double, celsius);
        QFETCH(double, stored);
        QCOMPARE(StoredTemperature(float(celsius), Celsius), stored);
        QCOMPARE(DisplayTemperature(stored, Celsius), celsius);
        // The active scale decides when none is given.
        Globals::SetTemperatureScale(Celsius);
        QCOMPARE(StoredTemperature(float(celsius)), stored);
        QCOMPARE(DisplayTemperature(stored), celsius);
        Globals::SetTemperatureScale(Fahrenheit);
        // In Fahrenheit the stored value passes through both directions untouched.
        QCOMPARE(DisplayTemperature(stored), stored);
        QCOMPARE(StoredTemperature(float(stored)), stored);
        QCOMPARE(CelsiusToFahrenheit(100.0f), 212.0f);
        QCOMPARE(FahrenheitToCelsius(212.0f), 100.0f);
    }

    void roundToTenth_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // Halves round away from zero, as the negative row shows: -0.25 becomes -0.3.
        QTest::newRow("half up") << 36.55 << 36.6;
        QTest::newRow("half of a wide value") << 100.25 << 100.3;
        QTest::newRow("below half") << 36.549 << 36.5;
        QTest::newRow("negative half away from zero") << -0.25 << -0.3;
        QTest::newRow("small half") << 0.05 << 0.1;
        QTest::newRow("tiny") << 0.004 << 0.0;
        QTest::newRow("integer") << 98.0 << 98.0;
        // 36.55f widened to double is slightly below 36.55, so rounding uses the actual binary
        // value and gives 36.5; no tolerance lifts it to the half.
        QTest::newRow("single 36.55 lies below the half") << double(36.55f) << 36.5;
        QTest::newRow("single 97.79 lies above") << double(97.79f) << 97.8;
        // Rounding can carry into the integer part: 99.96 becomes 100.0.
        QTest::newRow("nine carries") << 99.96 << 100.0;
    }
    void roundToTenth()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(RoundToTenth(value), rounded);
    }

    void numberTexts()
    {
        QCOMPARE(FormatTenth(98.0), QStringLiteral("98.0"));
        QCOMPARE(FormatTenth(100.4), QStringLiteral("100.4"));
        // The integer part is padded to at least two digits and the tenth is rounded half up, so
        // 5.25 gives "05.3".
        QCOMPARE(FormatTenth(5.25), QStringLiteral("05.3"));
        QCOMPARE(ShortestText(37.0), QStringLiteral("37"));
        // Rounding the float first removes its binary excess, so the shortest text is "100.4" and
        // not a longer expansion.
        QCOMPARE(ShortestText(RoundToTenth(100.4f)), QStringLiteral("100.4"));
        // A Bulgarian or German desktop reads and writes the same ".".
        QLocale::setDefault(QLocale(QLocale::Bulgarian));
        QCOMPARE(FormatTenth(36.6), QStringLiteral("36.6"));
        QCOMPARE(ShortestText(36.5), QStringLiteral("36.5"));
        double v = 0;
        QVERIFY(ParseNumber(QStringLiteral("36.55"), &v));
        QCOMPARE(v, 36.55);
        QLocale::setDefault(QLocale::c());
        // Parsing rejects an empty text, a lone point, two points, a comma, an exponent, a sign
        // and leading blanks.
        for (const char* bad : {"", ".", "36..5", "36,5", "1e2", "-3", " 36"})
            QVERIFY2(!ParseNumber(QString::fromLatin1(bad), &v), bad);
        // An integer without a point is accepted.
        QVERIFY(ParseNumber(QStringLiteral("3"), &v));
        QCOMPARE(v, 3.0);
    }

    void proposal_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<float>("proposal");
        QTest::newRow("none") << QString() << 97.9f;
        // The proposal is the mean of the valid readings: (97.7 + 99.5) / 2 = 98.6.
        QTest::newRow("36.5 and 37.5 C") << "2026-03-01 97.7, 2026-03-02 99.5" << 98.6f;
        QTest::newRow("one") << "2026-03-01 100.4" << 100.4f;
        // 0 and 1e300 are outside the range and are left out of the mean, so the result stays
        // 98.6.
        QTest::newRow("damaged readings left out")
            << "2026-03-01 97.7, 2026-03-02 0, 2026-03-03 1e300, 2026-03-04 99.5" << 98.6f;
        QTest::newRow("only damaged") << "2026-03-01 0, 2026-03-02 -40" << 97.9f;
    }
    void proposal()
    {
        QFETCH(QString, rows);
        QFETCH(float, proposal);
        QVERIFY(fx.fill(rows));
        if (!rows.isEmpty())
            fx.table->moveTo(1);
        const int current = fx.table->recNo();
        QCOMPARE(ProposedTemperature(*fx.table), proposal);
        QCOMPARE(fx.table->recNo(), current);
        // Offered in Celsius as its shortest text.
        if (proposal == 98.6f)
            QCOMPARE(ShortestText(RoundToTenth(FahrenheitToCelsius(proposal))),
                     QStringLiteral("37"));
        if (proposal == 97.9f)
            QCOMPARE(DisplayTemperature(proposal, Celsius), 36.6);
    }

    void storesOneReadingPerDay()
    {
        Globals::SetTemperatureScale(Celsius);
        const QDate day(2026, 3, 2);
        QVERIFY(fx.fill(QStringLiteral("2026-03-01 97.7, 2026-03-03 98.0")));
        // A Celsius entry of 36.6 is stored as 97.9 °F, and the new row becomes the table's
        // current record.
        QCOMPARE(StoreNewTemperature(*fx.table, day, 36.6f), StoreResult::Stored);
        QCOMPARE(fx.table->dateValue(QStringLiteral("Date")), day);
        QVERIFY(fx.messages->shown().isEmpty());
        QCOMPARE(StoreNewTemperature(*fx.table, day, 37.0f), StoreResult::DateExists);
        QCOMPARE(fx.messages->lastText(), Res::Text("TempExistsError"));
        QCOMPARE(fx.messages->shown().last().kind, int(Msg::Information));
        // Stored values are dumped as shortest text, so 98.0 appears as "98".
        QCOMPARE(fx.dump(), QStringLiteral("2026-03-01 97.7, 2026-03-02 97.9, 2026-03-03 98"));
        Globals::SetTemperatureScale(Fahrenheit);
        QCOMPARE(StoreNewTemperature(*fx.table, QDate(2026, 3, 4), 98.0f), StoreResult::Stored);
        QCOMPARE(fx.table->floatValue(QStringLiteral("Temperature")), 98.0);
    }

    // An exclusive transaction held on a second connection makes the insert fail for a reason
    // other than a duplicate date. Exactly one message must be shown, it must differ from the
    // duplicate text, no row may be added and the file bytes must stay as they were.
    void otherFailureSaysWhatHappened()
    {
        // Another program holds the file locked: the insert fails, and it is no duplicate date.
        const QByteArray before = TemperatureFixture::fileBytes(fx.table->fileName());
        const QString locker = Db::OpenConnection(fx.table->fileName());
        QVERIFY(!locker.isEmpty());
        {
            QSqlQuery lock(QSqlDatabase::database(locker));
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QCOMPARE(StoreNewTemperature(*fx.table, QDate(2026, 3, 2), 36.6f), StoreResult::Failed);
            QCOMPARE(fx.messages->shown().size(), 1);
            QVERIFY(fx.messages->lastText() != Res::Text("TempExistsError"));
            QVERIFY(fx.messages->lastText().startsWith(
                QStringLiteral("The temperature reading could not be stored")));
            QCOMPARE(fx.table->recordCount(), 0);
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        Db::CloseConnection(locker);
        QCOMPARE(TemperatureFixture::fileBytes(fx.table->fileName()), before);

        // Storing into a closed table also reports Failed with exactly one message.
        fx.table->close();
        fx.messages->clear();
        QCOMPARE(StoreNewTemperature(*fx.table, QDate(2026, 3, 2), 36.6f), StoreResult::Failed);
        QCOMPARE(fx.messages->shown().size(), 1);
    }

    void scaleIsWrittenToSystemFile()
    {
        QString error;
        // The scale is written as 0 for Celsius and 1 for Fahrenheit and is read back from the
        // system record.
        QVERIFY(WriteScale(TemperatureFixture::systemPath(), Fahrenheit, &error));
        QCOMPARE(UserStore::ReadSystemRecord(QStringLiteral("Maria")).temperatureType, 1);
        QVERIFY(WriteScale(TemperatureFixture::systemPath(), Celsius, &error));
        QCOMPARE(UserStore::ReadSystemRecord(QStringLiteral("Maria")).temperatureType, 0);
        // A path inside a directory that does not exist must fail and fill in the error text.
        QVERIFY(!WriteScale(fx.home->path() + QStringLiteral("/none/System.dat"), 1, &error));
        QVERIFY(!error.isEmpty());
    }

    void thermometerGeometry_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("y");
        QTest::addColumn<double>("reading");
        QTest::addColumn<int>("level");
        // A press at y = 200 in Celsius becomes 37.9 after rounding to a stored Fahrenheit tenth,
        // so the column top lands at 203 and not at the pressed row.
        QTest::newRow("C y=200") << 0 << 200 << 37.9 << 203;
        QTest::newRow("F y=200") << 1 << 200 << 100.0 << 199;
        QTest::newRow("C top") << 0 << 32 << 42.0 << 32;
        QTest::newRow("C above top") << 0 << 0 << 42.0 << 32;
        QTest::newRow("F top") << 1 << 10 << 107.6 << 10;
        QTest::newRow("C bulb") << 0 << 323 << 35.0 << 323;
        QTest::newRow("F bulb") << 1 << 400 << 95.0 << 323;
    }
    void thermometerGeometry()
    {
        QFETCH(int, scale);
        QFETCH(int, y);
        QFETCH(double, reading);
        QFETCH(int, level);
        // The press value is rounded as the thermometer stores it, in degrees Fahrenheit.
        const float value = float(ThermometerGeometry::ValueAt(y, scale));
        const double stored = StoredTemperature(value, scale);
        const float shown = float(DisplayTemperature(stored, scale));
        QCOMPARE(double(shown), double(float(reading)));
        QCOMPARE(ThermometerGeometry::Level(shown, scale), level);
    }

    void levelsStayInTheTube()
    {
        QCOMPARE(ThermometerGeometry::Level(36.5f, 0), 261);
        QCOMPARE(ThermometerGeometry::Level(97.7f, 1), 256);
        // A value below the scale maps to the column bottom.
        QCOMPARE(ThermometerGeometry::Level(0.0f, 0), ThermometerGeometry::ColumnBottom);
        // Very large or infinite values give row 0, which is above the 107.6 level of 10, so Level
        // is expected to stop only at the top of the control.
        QCOMPARE(ThermometerGeometry::Level(1e30f, 1), 0);
        QCOMPARE(ThermometerGeometry::Level(std::numeric_limits<float>::infinity(), 1), 0);
    }
};

// QTEST_GUILESS_MAIN runs the tests under QCoreApplication, so these tests create no widgets.
QTEST_GUILESS_MAIN(TestTemperatureLogic)
#include "tst_temperaturelogic.moc"
