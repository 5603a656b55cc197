// SPDX-License-Identifier: GPL-3.0-or-later
// Stores into and fetches from a block, which the other process may have filled with
// anything.
#include "ShareBlock.h"

#include <QTest>

#include <cstring>
#include <vector>

using namespace Link;
using ShareBlock::Payload;

namespace {

// The count sits in the block's first four bytes in host byte order. memcpy reads it without
// treating the byte buffer as an int.
int32_t blockCount(const std::vector<unsigned char>& block)
{
    int32_t n;
    std::memcpy(&n, block.data(), 4);
    return n;
}

void setBlockCount(std::vector<unsigned char>& block, int32_t n)
{
    std::memcpy(block.data(), &n, 4);
}

// A block holding a recognisable pattern, as an earlier transfer might have left it.
std::vector<unsigned char> usedBlock()
{
    // Each byte is i*7+3 cut to a byte, so neighbouring bytes always differ. Any byte that a store
    // or fetch wrongly changes then shows in a comparison with a copy.
    std::vector<unsigned char> block(SharedBlockSize);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<unsigned char>(i * 7 + 3);
    return block;
}

uint16_t day(int y, int m, int d)
{
    // The result is dereferenced without a check, so only dates that encodePackedDate accepts may
    // be passed.
    return *encodePackedDate(y, m, d);
}

} // namespace

// Registered so Payload can serve as a column in the data-driven tests below.
Q_DECLARE_METATYPE(ShareBlock::Payload)

class TestShareBlock : public QObject
{
    Q_OBJECT

private slots:
    void capacities()
    {
        // Each capacity is a count of whole items: for example 12499 four-byte temperatures and
        // 6249 eight-byte cycles. MaxCycleRecords must equal the cycle capacity.
        QCOMPARE(ShareBlock::capacity(Payload::Temperatures), 12499);
        QCOMPARE(ShareBlock::capacity(Payload::Cycles), 6249);
        QCOMPARE(ShareBlock::capacity(Payload::Pills), 12499);
        QCOMPARE(ShareBlock::capacity(Payload::NoteRecords), 12499);
        QCOMPARE(ShareBlock::capacity(Payload::Versions), 24998);
        QCOMPARE(ShareBlock::capacity(Payload::NoteArray), 49996);
        QCOMPARE(MaxCycleRecords, 6249);
    }

    void recordsRoundTrip()
    {
        auto block = usedBlock();
        const std::vector<LinkCycleRecord> cycles = {{day(2003, 5, 14), 5, 28},
                                                     {day(2003, 6, 11), 4, 30}};
        // The count is passed by pointer: store reads it, and fetch writes the number of items
        // through it.
        int32_t n = int32_t(cycles.size());
        QVERIFY(ShareBlock::store(block.data(), Payload::Cycles, cycles.data(), &n));
        QCOMPARE(blockCount(block), 2);
        // Little-endian fields, packed: date, period (16 bits), cycle length (32 bits).
        const unsigned char expected[] = {0xAE, 0xC6, 5, 0, 28, 0, 0, 0};
        // The first two bytes are 0xC6AE, the packed 14 May 2003 (50862), low byte first. Then
        // come period 5 as 16 bits and length 28 as 32 bits: eight bytes per cycle with no
        // padding.
        QVERIFY(std::memcmp(block.data() + PayloadOffset, expected, 8) == 0);

        std::vector<LinkCycleRecord> out(MaxCycleRecords);
        // Started at -7 so the check proves that fetch wrote the count.
        int32_t got = -7;
        QVERIFY(ShareBlock::fetch(block.data(), Payload::Cycles, out.data(), &got));
        QCOMPARE(got, 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(out[i].date, cycles[i].date);
            QCOMPARE(out[i].periodLength, cycles[i].periodLength);
            QCOMPARE(out[i].cycleLength, cycles[i].cycleLength);
        }
    }

    // A store of nothing sets the count and leaves the bytes an earlier transfer left.
    void storeOfNothing()
    {
        auto block = usedBlock();
        const auto before = block;
        int32_t zero = 0;
        // A null array is accepted when the count is zero; storeRefused shows it is refused with a
        // count of one.
        QVERIFY(ShareBlock::store(block.data(), Payload::Temperatures, nullptr, &zero));
        QCOMPARE(blockCount(block), 0);
        QVERIFY(
            std::equal(block.begin() + PayloadOffset, block.end(), before.begin() + PayloadOffset));
        // untouched.date stays 1 because a count of zero copies nothing out.
        LinkTemperatureRecord untouched{1, 2};
        int32_t got = 99;
        QVERIFY(ShareBlock::fetch(block.data(), Payload::Temperatures, &untouched, &got));
        QCOMPARE(got, 0);
        QCOMPARE(untouched.date, uint16_t(1));
    }

    void fullBlockOfEachKind_data()
    {
        QTest::addColumn<Payload>("kind");
        QTest::newRow("temperatures") << Payload::Temperatures;
        QTest::newRow("cycles") << Payload::Cycles;
        QTest::newRow("pills") << Payload::Pills;
        QTest::newRow("note records") << Payload::NoteRecords;
        QTest::newRow("note texts") << Payload::NoteArray;
        QTest::newRow("versions") << Payload::Versions;
    }
    // Exactly full fits; one item more is refused without writing a byte.
    void fullBlockOfEachKind()
    {
        QFETCH(Payload, kind);
        const int size = ShareBlock::itemSize(kind);
        const int full = ShareBlock::capacity(kind);
        // Valid items of every kind: 14 May 2003, code/hour/length 10, bytes ending in zero.
        std::vector<unsigned char> items(std::size_t(full + 1) * std::size_t(size), 0);
        // Two-byte version items get the packed date as their value. Four- and eight-byte items
        // also get 10 in their third byte, which is a valid code, hour, bleeding value or period.
        if (size > 1) {
            for (int i = 0; i <= full; ++i) {
                unsigned char* item = items.data() + std::size_t(i) * std::size_t(size);
                const uint16_t d = day(2003, 5, 14);
                std::memcpy(item, &d, 2);
                if (size >= 4)
                    item[2] = 10;
            }
        }
        auto block = usedBlock();
        const auto before = block;
        int32_t tooMany = full + 1;
        // Tried on a used block: a refusal must leave every byte, count included, as it was.
        QVERIFY(!ShareBlock::store(block.data(), kind, items.data(), &tooMany));
        QVERIFY(block == before);

        int32_t n = full;
        QVERIFY(ShareBlock::store(block.data(), kind, items.data(), &n));
        QCOMPARE(blockCount(block), full);
        std::vector<unsigned char> out(std::size_t(full) * std::size_t(size));
        int32_t got = 0;
        QVERIFY(ShareBlock::fetch(block.data(), kind, out.data(), &got));
        QCOMPARE(got, full);
        // Note records are left out because only their date and bleeding code travel; the spare
        // byte in out is not written.
        if (kind != Payload::NoteRecords)
            QVERIFY(std::memcmp(out.data(), items.data(), out.size()) == 0);
    }

    void storeRefused()
    {
        auto block = usedBlock();
        const auto before = block;
        const LinkPillRecord pill{day(2003, 5, 14), 8, 30};
        // Each call fails on one fault of its own: a negative count, null items with a count of
        // one, a null count, or a null block. None of them may touch the block.
        int32_t negative = -1;
        QVERIFY(!ShareBlock::store(block.data(), Payload::Pills, &pill, &negative));
        int32_t one = 1;
        QVERIFY(!ShareBlock::store(block.data(), Payload::Pills, nullptr, &one));
        QVERIFY(!ShareBlock::store(block.data(), Payload::Pills, &pill, nullptr));
        QVERIFY(!ShareBlock::store(nullptr, Payload::Pills, &pill, &one));
        QVERIFY(block == before);
    }

    void fetchRefused_data()
    {
        QTest::addColumn<Payload>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("lastItem"); // written as the count's last item
        const QByteArray none;
        auto bytes = [](std::initializer_list<int> b) {
            QByteArray a;
            for (int v : b)
                a.append(char(v));
            return a;
        };
        // Low and high byte of the packed 14 May 2003, used to build items that are wrong only in
        // their other fields.
        const int d0 = day(2003, 5, 14) & 0xFF, d1 = day(2003, 5, 14) >> 8;
        QTest::newRow("negative count") << Payload::Temperatures << -1 << none;
        // 12500 and 6250 are each one past the capacities checked in capacities.
        QTest::newRow("more temperatures than fit") << Payload::Temperatures << 12500 << none;
        QTest::newRow("more cycles than fit") << Payload::Cycles << 6250 << none;
        // 0x7FFFFFFF note bytes lies far beyond the payload and must be refused.
        QTest::newRow("huge count") << Payload::NoteArray << 0x7FFFFFFF << none;
        QTest::newRow("30 February")
            << Payload::Temperatures << 3 << bytes({0x5E, 0xC6, 0x6E, 0x01});
        QTest::newRow("date 0") << Payload::NoteRecords << 2 << bytes({0, 0, 1, 0});
        // 0xFFFF read as int16 is -1.
        QTest::newRow("negative code") << Payload::Temperatures << 2 << bytes({d0, d1, 0xFF, 0xFF});
        QTest::newRow("pill at 24:00") << Payload::Pills << 5 << bytes({d0, d1, 24, 0});
        QTest::newRow("pill at 8:60") << Payload::Pills << 5 << bytes({d0, d1, 8, 60});
        // 0xFFFFFFFF as the 32-bit cycle length is -1. In the next row, 0xFFFB as the 16-bit
        // period is -5.
        QTest::newRow("negative cycle")
            << Payload::Cycles << 2 << bytes({d0, d1, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF});
        QTest::newRow("negative period")
            << Payload::Cycles << 2 << bytes({d0, d1, 0xFB, 0xFF, 28, 0, 0, 0});
        // With count 4, the texts are three zero bytes and then 'x', so the array does not end in
        // zero.
        QTest::newRow("texts without final zero") << Payload::NoteArray << 4 << bytes({'x'});
    }
    // A bad count or a bad record anywhere refuses the whole fetch: the caller's array and
    // count stay as they were.
    void fetchRefused()
    {
        QFETCH(Payload, kind);
        QFETCH(int, count);
        QFETCH(QByteArray, lastItem);
        const int size = ShareBlock::itemSize(kind);
        // Zero-filled rather than used, so every byte outside the written items is zero.
        std::vector<unsigned char> block(SharedBlockSize, 0);
        if (!lastItem.isEmpty()) {
            // Good items first, so only the last one is at fault.
            for (int i = 0; i < count - 1; ++i) {
                // Items are placed by item size; for note texts each good item is one zero byte.
                unsigned char* item = block.data() + PayloadOffset + i * size;
                if (kind == Payload::NoteArray) {
                    item[0] = 0;
                    continue;
                }
                const uint16_t d = day(2003, 5, 14);
                std::memcpy(item, &d, 2);
                item[2] = 10;
            }
            // The faulty item lands at position count - 1, the last one the count covers.
            std::memcpy(block.data() + PayloadOffset + (count - 1) * size, lastItem.constData(),
                        std::size_t(lastItem.size()));
        }
        setBlockCount(block, count);
        // The whole payload size is filled with 0xEE, so any byte that fetch wrote before refusing
        // would show.
        std::vector<unsigned char> out(std::size_t(PayloadCapacity), 0xEE);
        int32_t got = 12345;
        QVERIFY(!ShareBlock::fetch(block.data(), kind, out.data(), &got));
        QCOMPARE(got, 12345);
        QVERIFY(std::all_of(out.begin(), out.end(), [](unsigned char c) { return c == 0xEE; }));
    }

    // Only the date and the bleeding code travel; the spare byte stays on both sides.
    void noteRecordSpareByte()
    {
        auto block = usedBlock();
        // The spare byte is the fourth byte of the first note record, after the two date bytes and
        // the bleeding code.
        const unsigned char spareInBlock = block[PayloadOffset + 3];
        const LinkNoteRecord note{day(2003, 5, 14), 3, 0xAA};
        int32_t one = 1;
        QVERIFY(ShareBlock::store(block.data(), Payload::NoteRecords, &note, &one));
        QCOMPARE(block[PayloadOffset + 3], spareInBlock);
        LinkNoteRecord out{0, 0, 0x77};
        int32_t got = 0;
        QVERIFY(ShareBlock::fetch(block.data(), Payload::NoteRecords, &out, &got));
        QCOMPARE(out.date, note.date);
        QCOMPARE(out.bleeding, uint8_t(3));
        // out.spare keeps its own 0x77, taking neither 0xAA nor the block's byte.
        QCOMPARE(out.spare, uint8_t(0x77));
    }

    void userNameStore_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("stored");
        // The length must include the closing zero: "Anna" stores with 5 but not with 4 or 6. Zero
        // and negative lengths are refused, and an empty name needs length 1.
        QTest::newRow("length plus one") << QByteArray("Anna") << 5 << true;
        QTest::newRow("length without the zero") << QByteArray("Anna") << 4 << false;
        QTest::newRow("longer than the text") << QByteArray("Anna") << 6 << false;
        QTest::newRow("negative") << QByteArray("Anna") << -1 << false;
        QTest::newRow("zero") << QByteArray("") << 0 << false;
        QTest::newRow("empty name") << QByteArray("") << 1 << true;
        // The name and its zero must fit the payload. PayloadCapacity - 1 letters fill it exactly;
        // one letter more is refused.
        QTest::newRow("longer than the block")
            << QByteArray(PayloadCapacity, 'a') << PayloadCapacity + 1 << false;
        QTest::newRow("fills the block")
            << QByteArray(PayloadCapacity - 1, 'a') << PayloadCapacity << true;
    }
    void userNameStore()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, length);
        QFETCH(bool, stored);
        auto block = usedBlock();
        const auto before = block;
        int32_t len = length;
        QCOMPARE(ShareBlock::storeUserName(block.data(), name.constData(), &len), stored);
        if (!stored) {
            QVERIFY(block == before);
            // A refused store also leaves the caller's length as it was passed.
            QCOMPARE(len, length);
            return;
        }
        // On success the length comes back without the zero byte, while the block count includes
        // it: "Anna" gives len 4 and count 5.
        QCOMPARE(len, int(name.size()));
        QCOMPARE(blockCount(block), int(name.size()) + 1);
        QVERIFY(std::memcmp(block.data() + PayloadOffset, name.constData(), name.size() + 1) == 0);
    }

    void userNameFetch()
    {
        auto block = usedBlock();
        int32_t len = 5;
        QVERIFY(ShareBlock::storeUserName(block.data(), "Anna", &len));

        char name[101];
        std::memset(name, 'z', sizeof name);
        // The room must cover the name and its zero. When it is too small, neither the buffer nor
        // room changes.
        int32_t room = 4; // no room for the zero byte
        QVERIFY(!ShareBlock::fetchUserName(block.data(), name, &room));
        QCOMPARE(room, 4);
        QCOMPARE(name[0], 'z');

        room = sizeof name;
        QVERIFY(ShareBlock::fetchUserName(block.data(), name, &room));
        // room is set to the stored count, zero byte included.
        QCOMPARE(room, 5);
        QCOMPARE(QByteArray(name), QByteArray("Anna"));

        // A count that does not end on the name's zero byte, or no name at all.
        for (int32_t bad : {3, 6, 0, -1, PayloadCapacity + 1}) {
            // Each bad count is written over the stored "Anna". 3 cuts inside the name, 6 runs
            // past its zero, 0 and -1 hold no name, and PayloadCapacity + 1 exceeds the payload.
            setBlockCount(block, bad);
            std::memset(name, 'z', sizeof name);
            room = sizeof name;
            QVERIFY2(!ShareBlock::fetchUserName(block.data(), name, &room),
                     qPrintable(QString::number(bad)));
            QCOMPARE(room, int32_t(sizeof name));
            QCOMPARE(name[0], 'z');
        }
    }

    void blockNames()
    {
        // The name depends on both the user id and the path. The same inputs always give the same
        // name, so each process can derive it on its own.
        const std::string a = ShareBlock::blockName(1000, "/run/user/1000");
        QCOMPARE(a, ShareBlock::blockName(1000, "/run/user/1000"));
        QVERIFY(a != ShareBlock::blockName(1001, "/run/user/1000"));
        QVERIFY(a != ShareBlock::blockName(1000, "/tmp/other"));
        QVERIFY(QByteArray::fromStdString(a).startsWith("/ShareDllData.1000."));
        // No slash follows the leading one, as portable POSIX shared memory names require.
        QCOMPARE(a.find('/', 1), std::string::npos);
    }
};

QTEST_GUILESS_MAIN(TestShareBlock)
#include "tst_shareblock.moc"
