// SPDX-License-Identifier: GPL-3.0-or-later
// The handheld record layouts: byte-exact encodings, decoding back, and refusal of records
// too short for their layout or with an unterminated note text.
#include "HandheldRecords.h"

#include <QtTest>

using namespace Conduit;

namespace {

// Copies raw bytes into a QByteArray for comparison; the size is narrowed to int.
QByteArray toBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// Encoders return fixed-size arrays; this overload takes all N bytes.
template <size_t N> QByteArray toBytes(const std::array<uint8_t, N>& a)
{
    return toBytes(a.data(), N);
}

// Views a test byte array as the unsigned bytes the decoders take, without copying.
const uint8_t* raw(const QByteArray& b)
{
    return reinterpret_cast<const uint8_t*>(b.constData());
}

} // namespace

class TestHandheldRecords : public QObject
{
    Q_OBJECT

private slots:
    void temperatures_data()
    {
        // Each row checks the exact four bytes: the date, then the code, both big-endian.
        QTest::addColumn<int>("date");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("bytes");
        // 36.6 °C is code 366, 97.7 °F is code 977 - 260 = 717.
        QTest::newRow("36.6 C") << 0xBD8B << 366 << QByteArray::fromHex("bd8b016e");
        QTest::newRow("97.7 F") << 0xBD8C << 717 << QByteArray::fromHex("bd8c02cd");
        // -2 is stored in two's complement as 0xFFFE.
        QTest::newRow("negative code") << 0x0001 << -2 << QByteArray::fromHex("0001fffe");
    }

    void temperatures()
    {
        QFETCH(int, date);
        QFETCH(int, code);
        QFETCH(QByteArray, bytes);
        const TemperatureRecord r{uint16_t(date), int16_t(code)};
        QCOMPARE(toBytes(encodeTemperature(r)), bytes);
        TemperatureRecord back{};
        // Decoding the expected bytes must give back the same date and code.
        QVERIFY(decodeTemperature(raw(bytes), size_t(bytes.size()), back));
        QCOMPARE(int(back.date), date);
        QCOMPARE(int(back.temperature), code);
    }

    void cycles()
    {
        // Layout is a 2-byte date, a 2-byte period length and a 4-byte cycle length, all
        // big-endian; 28 becomes 00 00 00 1C.
        const CycleRecord r{0xBD8B, 5, 28};
        const QByteArray bytes = QByteArray::fromHex("bd8b00050000001c");
        QCOMPARE(toBytes(encodeCycle(r)), bytes);
        CycleRecord back{};
        QVERIFY(decodeCycle(raw(bytes), 8, back));
        QCOMPARE(back.date, uint16_t(0xBD8B));
        QCOMPARE(back.periodLength, int16_t(5));
        QCOMPARE(back.cycleLength, int32_t(28));
        // Both lengths are signed: 0xFFFB reads as -5, and the 32-bit field carries values beyond
        // 16 bits.
        const QByteArray big = QByteArray::fromHex("0001fffb00012345");
        QVERIFY(decodeCycle(raw(big), 8, back));
        QCOMPARE(back.periodLength, int16_t(-5));
        QCOMPARE(back.cycleLength, int32_t(0x12345));
    }

    void pills()
    {
        const PillRecord r{0xBD8B, 21, 45};
        // Hour 21 and minute 45 are 0x15 and 0x2D at offsets 4 and 5; the handheld-only bytes are
        // written as zeros.
        QCOMPARE(toBytes(encodePill(r)), QByteArray::fromHex("0000bd8b152d000000000000"));
        // The handheld program's own bytes around the fields are not read.
        const QByteArray fromHandheld = QByteArray::fromHex("ffffbd8c0807aaaaaaaaaaaa");
        PillRecord back{};
        QVERIFY(decodePill(raw(fromHandheld), 12, back));
        QCOMPARE(back.date, uint16_t(0xBD8C));
        QCOMPARE(back.hour, uint8_t(8));
        QCOMPARE(back.minute, uint8_t(7));
    }

    void notes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes");
        // An empty text still takes its zero byte and a spare byte after the date and bleeding, so
        // five bytes.
        QTest::newRow("empty text, 5 bytes") << QByteArray() << QByteArray::fromHex("bd8b020000");
        QTest::newRow("text") << QByteArray("Headache")
                              << QByteArray::fromHex("bd8b02") + QByteArray("Headache") +
                                     QByteArray(2, '\0');
    }

    void notes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        const NoteRecord r{0xBD8B, 2, 0};
        const std::vector<uint8_t> encoded = encodeNote(r, text.toStdString());
        QCOMPARE(toBytes(encoded.data(), encoded.size()), bytes);
        // Every note is its text plus five bytes, so "Headache" gives 13.
        QCOMPARE(encoded.size(), size_t(text.size() + 5));
        NoteRecord back{};
        // Preset so the check shows the decoder replaced it.
        std::string backText = "stale";
        QVERIFY(decodeNote(encoded.data(), encoded.size(), back, backText));
        QCOMPARE(back.date, uint16_t(0xBD8B));
        QCOMPARE(back.bleeding, uint8_t(2));
        QCOMPARE(QByteArray::fromStdString(backText), text);
        // A handheld record without the spare byte reads the same.
        QVERIFY(decodeNote(encoded.data(), encoded.size() - 1, back, backText));
        QCOMPARE(QByteArray::fromStdString(backText), text);
    }

    void shortOrUnterminatedRecordsAreRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        // Kinds: 0 temperature, 1 cycle, 2 pill, 3 note; each row is shorter than its layout or
        // leaves the note text without its zero byte.
        QTest::newRow("temperature of 3 bytes") << 0 << QByteArray::fromHex("bd8b01");
        QTest::newRow("empty temperature") << 0 << QByteArray();
        QTest::newRow("cycle of 7 bytes") << 1 << QByteArray::fromHex("bd8b0005000000");
        QTest::newRow("pill of 6 bytes") << 2 << QByteArray::fromHex("0000bd8b152d");
        QTest::newRow("note of 3 bytes") << 3 << QByteArray::fromHex("bd8b02");
        QTest::newRow("note without its zero byte") << 3 << QByteArray::fromHex("bd8b026162");
    }

    void shortOrUnterminatedRecordsAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        const size_t size = size_t(bytes.size());
        // Every field is preset to 7 and the text to "kept", so the checks can see that a refused
        // decode wrote nothing.
        TemperatureRecord t{7, 7};
        CycleRecord c{7, 7, 7};
        PillRecord p{7, 7, 7};
        NoteRecord n{7, 7, 7};
        std::string text = "kept";
        switch (kind) {
        case 0:
            QVERIFY(!decodeTemperature(raw(bytes), size, t));
            QCOMPARE(t.date, uint16_t(7));
            break;
        case 1:
            QVERIFY(!decodeCycle(raw(bytes), size, c));
            QCOMPARE(c.cycleLength, 7);
            break;
        case 2:
            QVERIFY(!decodePill(raw(bytes), size, p));
            QCOMPARE(p.hour, uint8_t(7));
            break;
        case 3:
            QVERIFY(!decodeNote(raw(bytes), size, n, text));
            QCOMPARE(n.bleeding, uint8_t(7));
            QCOMPARE(text, std::string("kept"));
            break;
        }
    }

    void noteArrayJoinsAndSplitsTexts()
    {
        NoteArray array;
        for (const char* t : {"a", "", "bc"})
            QVERIFY(array.append(t));
        // "a", "" and "bc" each with its zero byte: 2 + 1 + 3 = 6.
        QCOMPARE(array.length(), 6);
        QCOMPARE(QByteArray(array.bytes().data(), array.length()), QByteArray("a\0\0bc\0", 6));
        std::vector<std::string> texts;
        QVERIFY(array.texts(3, texts));
        QCOMPARE(texts, (std::vector<std::string>{"a", "", "bc"}));
        // Asking for more texts than the array holds fails instead of reading on.
        texts = {"kept"};
        // The vector is left as it was when fewer texts are present than asked for.
        QVERIFY(!array.texts(4, texts));
        QCOMPARE(texts, std::vector<std::string>{"kept"});
        // A text with an embedded zero byte is refused and the length stays 6.
        QVERIFY(!array.append(std::string("x\0y", 3)));
        QCOMPARE(array.length(), 6);
    }

    void noteArrayKeepsItsCapacity()
    {
        // Capacity of 8 bytes: two "abc" texts of four bytes each fill it.
        NoteArray array(8);
        QVERIFY(array.append("abc"));
        QVERIFY(array.append("abc"));
        QVERIFY(!array.append("a")); // 8 + 2 bytes would exceed 8
        QCOMPARE(array.length(), 8);
        // Nine bytes exceed the capacity; the refusal leaves the old contents and length in place.
        QVERIFY(!array.assign("123456789", 9));
        QCOMPARE(array.length(), 8);
        // A negative length is refused.
        QVERIFY(!array.assign("x", -1));
        // Replaces the whole contents with the one text "x".
        QVERIFY(array.assign("x\0", 2));
        std::vector<std::string> texts;
        QVERIFY(array.texts(1, texts));
        QCOMPARE(texts, std::vector<std::string>{"x"});
        // Received bytes whose last text lacks its zero byte give one text fewer.
        QVERIFY(array.assign("x\0yz", 4));
        QVERIFY(!array.texts(2, texts));
    }
};

QTEST_GUILESS_MAIN(TestHandheldRecords)
#include "tst_handheldrecords.moc"
