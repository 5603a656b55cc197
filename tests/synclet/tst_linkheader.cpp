// SPDX-License-Identifier: GPL-3.0-or-later
// The codes that cross between the desktop program, the link library and the handheld.
#include "LinkHeader.h"

#include <QDate>
#include <QTest>

using namespace Link;

class TestLinkHeader : public QObject
{
    Q_OBJECT

private slots:
    // The packed value holds the year from 1904 above bit 9, the month in bits 5 to 8 and the day
    // in bits 0 to 4, as the decode loop below unpacks it. For 14 May 2003: (99 << 9) | (5 << 5) |
    // 14 = 50688 + 160 + 14 = 50862.
    void packedDateExamples_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("packed");
        // The first day packs to (1 << 5) | 1 = 0x0021, never to zero.
        QTest::newRow("first day") << QDate(1904, 1, 1) << 0x0021;
        // Year 127, month 12, day 31 give 0xFE00 + 0x180 + 0x1F = 0xFF9F, so the range ends within
        // sixteen bits.
        QTest::newRow("last day") << QDate(2031, 12, 31) << 0xFF9F;
        QTest::newRow("14 May 2003") << QDate(2003, 5, 14) << 50862;
        // 1904 and 2000 are both leap years, so their 29 February must pack.
        QTest::newRow("leap day 1904") << QDate(1904, 2, 29) << ((0 << 9) | (2 << 5) | 29);
        QTest::newRow("leap day 2000") << QDate(2000, 2, 29) << ((96 << 9) | (2 << 5) | 29);
    }
    void packedDateExamples()
    {
        QFETCH(QDate, date);
        QFETCH(int, packed);
        QCOMPARE(encodePackedDate(date.year(), date.month(), date.day()), uint16_t(packed));
        const auto day = decodePackedDate(uint16_t(packed));
        QVERIFY(day);
        QCOMPARE(QDate(day->year, day->month, day->day), date);
    }

    // Every day of the range packs and unpacks to itself, and packing keeps the days'
    // order (note records are paired with the diary in ascending packed order).
    void packedDateEveryDayRoundTrips()
    {
        // Starting below zero lets the first day, packed as 0x0021, pass the strict ordering
        // check.
        int previous = -1;
        for (QDate d(1904, 1, 1); d <= QDate(2031, 12, 31); d = d.addDays(1)) {
            const auto packed = encodePackedDate(d.year(), d.month(), d.day());
            // The date is printed as the failure message so a refused day is named.
            QVERIFY2(packed, qPrintable(d.toString(Qt::ISODate)));
            QVERIFY(int(*packed) > previous);
            previous = *packed;
            const auto back = decodePackedDate(*packed);
            QVERIFY(back);
            QCOMPARE(QDate(back->year, back->month, back->day), d);
        }
    }

    void packedDateRefusesWhatCannotBePacked_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("before 1904") << 1903 << 12 << 31;
        QTest::newRow("after 2031") << 2032 << 1 << 1;
        // 1905 is a common year, so 29 February names no day. Each row must give an empty result
        // as a whole, never a partial value.
        QTest::newRow("29 Feb of a common year") << 1905 << 2 << 29;
        QTest::newRow("31 April") << 2003 << 4 << 31;
        QTest::newRow("month 0") << 2003 << 0 << 10;
        QTest::newRow("month 13") << 2003 << 13 << 1;
        QTest::newRow("day 0") << 2003 << 5 << 0;
        QTest::newRow("day 32") << 2003 << 5 << 32;
        QTest::newRow("negative day") << 2003 << 5 << -1;
    }
    void packedDateRefusesWhatCannotBePacked()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QVERIFY(!encodePackedDate(year, month, day));
    }

    // Every 16-bit value unpacks exactly when it names a real day.
    void packedDateDecodeAcceptsOnlyRealDays()
    {
        int accepted = 0;
        for (int v = 0; v <= 0xFFFF; ++v) {
            // The expected date is built straight from the bit fields. QDate rejects month 0, day
            // 0, month 13 and up, and days past the month's end, so isValid tells which values
            // name a real day.
            const QDate expected(1904 + (v >> 9), (v >> 5) & 0xF, v & 0x1F);
            const auto day = decodePackedDate(uint16_t(v));
            QCOMPARE(day.has_value(), expected.isValid());
            if (day) {
                QCOMPARE(QDate(day->year, day->month, day->day), expected);
                ++accepted;
            }
        }
        // The number accepted must equal the days from 1 January 1904 to the end of 2031, so no
        // day is packed twice or left out.
        QCOMPARE(accepted, int(QDate(1904, 1, 1).daysTo(QDate(2032, 1, 1))));
        // Zero has month 0 and day 0, so it never names a day; records dated 0 are refused further
        // down too.
        QVERIFY(!decodePackedDate(0));
    }

    void temperatureCodeEncoding_data()
    {
        QTest::addColumn<int>("fahrenheitTenths");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("code"); // -1: refused
        const int c = int(TemperatureScale::Celsius);
        const int f = int(TemperatureScale::Fahrenheit);
        // In these rows a Fahrenheit code is the tenths less 260 (979 gives 719). A Celsius code
        // is the Celsius tenths (97.9 F is 36.6 C, code 366). Celsius codes therefore run up to
        // 420 and Fahrenheit codes start at 421.
        QTest::newRow("97.9 F, Celsius user") << 979 << c << 366;
        QTest::newRow("97.9 F, Fahrenheit user") << 979 << f << 719;
        QTest::newRow("lowest reading C") << 950 << c << 350;
        QTest::newRow("highest reading C") << 1076 << c << 420;
        QTest::newRow("lowest reading F") << 950 << f << 690;
        QTest::newRow("highest reading F") << 1076 << f << 816;
        // 107.8 F is 42.1 C, code 421, which a decoder would read as Fahrenheit, so it is refused.
        // Likewise 68.0 F less 260 gives 420, a Celsius code.
        QTest::newRow("42.1 C would read as Fahrenheit") << 1078 << c << -1;
        QTest::newRow("68.0 F would read as Celsius") << 680 << f << -1;
        QTest::newRow("68.1 F is the lowest Fahrenheit code") << 681 << f << 421;
        // 31.9 F lies below 0.0 C and would need a negative code.
        QTest::newRow("below freezing C") << 319 << c << -1;
        QTest::newRow("0.0 C") << 320 << c << 0;
        // 97.1 F lies between 36.1 and 36.2 C: sent in Celsius it would come back as 97.2.
        QTest::newRow("97.1 F, Celsius user, travels in Fahrenheit") << 971 << c << 711;
        // 33100 less 260 is 32840, past the int16 maximum of 32767.
        QTest::newRow("beyond 16 bits F") << 33100 << f << -1;
    }
    void temperatureCodeEncoding()
    {
        QFETCH(int, fahrenheitTenths);
        QFETCH(int, scale);
        QFETCH(int, code);
        const auto encoded = encodeTemperatureCode(fahrenheitTenths, TemperatureScale(scale));
        if (code < 0) {
            QVERIFY(!encoded);
        } else {
            QVERIFY(encoded);
            QCOMPARE(int(*encoded), code);
        }
    }

    void temperatureCodeDecoding_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("fahrenheitTenths"); // -1: refused
        QTest::addColumn<int>("scale");
        const int c = int(TemperatureScale::Celsius);
        const int f = int(TemperatureScale::Fahrenheit);
        QTest::newRow("366 is 36.6 C") << 366 << 979 << c;
        QTest::newRow("719 is 97.9 F") << 719 << 979 << f;
        // Decoding picks the scale from the code alone: up to 420 is Celsius, 421 and above is
        // Fahrenheit. 420 is 42.0 C, which is 107.6 F or 1076 tenths.
        QTest::newRow("420 is still Celsius") << 420 << 1076 << c;
        QTest::newRow("421 is Fahrenheit") << 421 << 681 << f;
        QTest::newRow("350") << 350 << 950 << c;
        QTest::newRow("816") << 816 << 1076 << f;
        QTest::newRow("0") << 0 << 320 << c;
        // Negative codes, down to the int16 minimum, are refused.
        QTest::newRow("negative") << -1 << -1 << c;
        QTest::newRow("most negative") << -32768 << -1 << c;
    }
    void temperatureCodeDecoding()
    {
        QFETCH(int, code);
        QFETCH(int, fahrenheitTenths);
        QFETCH(int, scale);
        const auto decoded = decodeTemperatureCode(int16_t(code));
        if (fahrenheitTenths < 0) {
            QVERIFY(!decoded);
            return;
        }
        QVERIFY(decoded);
        QCOMPARE(decoded->fahrenheitTenths, fahrenheitTenths);
        QCOMPARE(int(decoded->scale), scale);
    }

    // Over the valid readings every user's values come back exactly, and every
    // Celsius code survives the trip through the stored Fahrenheit value.
    void temperatureCodeRoundTrips()
    {
        // 950 to 1076 tenths is the span given by the lowest and highest reading rows above.
        for (int t = 950; t <= 1076; ++t) {
            const auto code = encodeTemperatureCode(t, TemperatureScale::Fahrenheit);
            QVERIFY(code);
            const auto back = decodeTemperatureCode(*code);
            QVERIFY(back);
            QCOMPARE(back->fahrenheitTenths, t);
            QCOMPARE(back->scale, TemperatureScale::Fahrenheit);
            // A Celsius user's reading comes back exactly too, whichever scale it travels on.
            const auto celsiusCode = encodeTemperatureCode(t, TemperatureScale::Celsius);
            QVERIFY(celsiusCode);
            const auto celsiusBack = decodeTemperatureCode(*celsiusCode);
            QVERIFY(celsiusBack);
            QCOMPARE(celsiusBack->fahrenheitTenths, t);
        }
        // 350 to 420 are the Celsius codes of those readings. Each must come back to the same code
        // from its stored Fahrenheit tenths, so converting twice loses nothing.
        for (int code = 350; code <= 420; ++code) {
            const auto stored = decodeTemperatureCode(int16_t(code));
            QVERIFY(stored);
            QCOMPARE(stored->scale, TemperatureScale::Celsius);
            QCOMPARE(encodeTemperatureCode(stored->fahrenheitTenths, TemperatureScale::Celsius),
                     int16_t(code));
        }
    }

    void bleedingCodes()
    {
        // The two sides number bleeding codes differently: 1 and 3 swap, 0 and 2 stay, and the
        // mapping must hold in both directions.
        const int desktop[] = {0, 1, 2, 3};
        const int handheld[] = {0, 3, 2, 1};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(handheldBleedingCode(desktop[i]), uint8_t(handheld[i]));
            QCOMPARE(desktopBleedingCode(uint8_t(handheld[i])), desktop[i]);
        }
        // Values outside 0..3 are refused on either side, not clamped.
        for (int bad : {-1, 4, 255})
            QVERIFY(!handheldBleedingCode(bad));
        for (int bad : {4, 128, 255})
            QVERIFY(!desktopBleedingCode(uint8_t(bad)));
    }

    void recordValidity()
    {
        const uint16_t day = *encodePackedDate(2003, 5, 14);
        // This packs 30 February 2003: it fits the bit fields but names no day.
        const uint16_t noDay = (99 << 9) | (2 << 5) | 30; // 30 February 2003
        QVERIFY(isValidRecord(LinkTemperatureRecord{day, 366}));
        QVERIFY(!isValidRecord(LinkTemperatureRecord{noDay, 366}));
        // A negative temperature code makes the record invalid even on a real day.
        QVERIFY(!isValidRecord(LinkTemperatureRecord{day, -5}));
        QVERIFY(isValidRecord(LinkCycleRecord{day, 5, 28}));
        // A cycle with zero period and zero length is still valid; only negative fields are
        // refused.
        QVERIFY(isValidRecord(LinkCycleRecord{day, 0, 0}));
        QVERIFY(!isValidRecord(LinkCycleRecord{noDay, 5, 28}));
        QVERIFY(!isValidRecord(LinkCycleRecord{day, -1, 28}));
        QVERIFY(!isValidRecord(LinkCycleRecord{day, 5, -28}));
        // Pill times run from 0:00 to 23:59. Hour 24, minute 60 and date 0 are each refused.
        QVERIFY(isValidRecord(LinkPillRecord{day, 23, 59}));
        QVERIFY(!isValidRecord(LinkPillRecord{day, 24, 0}));
        QVERIFY(!isValidRecord(LinkPillRecord{day, 8, 60}));
        QVERIFY(!isValidRecord(LinkPillRecord{0, 8, 0}));
        QVERIFY(isValidRecord(LinkNoteRecord{day, 9, 0})); // the receiver judges the code
        QVERIFY(!isValidRecord(LinkNoteRecord{noDay, 1, 0}));
    }
};

QTEST_GUILESS_MAIN(TestLinkHeader)
#include "tst_linkheader.moc"
