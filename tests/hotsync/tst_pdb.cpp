// SPDX-License-Identifier: GPL-3.0-or-later
// Palm database files: the big-endian layout written, read back, and refused when damaged.
#include "Pdb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace hotsync;

namespace {

std::vector<uint8_t> bytes(std::initializer_list<int> list)
{
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(uint8_t(b));
    return v;
}

// Reads four bytes at at as one big-endian 32-bit value, most significant byte first. There is no
// bounds check, so at + 3 must lie inside b.
uint32_t be32At(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

// Writes v big-endian over four existing bytes starting at at. The vector is not grown, so at + 3
// must already be in range.
void setBe32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}

// Three records of 4, 0 and 3 bytes and a 2-byte app info block.
PdbDatabase sample()
{
    PdbDatabase db;
    db.name = "CiclarMdb";
    db.version = 0x1234;
    db.type = fourCC("Temp");
    db.creator = fourCC("Cx07");
    db.uniqueIdSeed = 0x10;
    db.appInfo = bytes({0xAA, 0xBB});
    db.records.push_back({0x40, 0x000102, bytes({1, 2, 3, 4})});
    // The empty second record gives it the same offset as the third entry. The parser must take
    // equal offsets as a zero-length record, not as descending ones.
    db.records.push_back({0x80, 0x000103, {}});
    // This id uses all 24 bits, so the layout test can check where its top and bottom bytes land
    // in the entry.
    db.records.push_back({0x05, 0xABCDEF, bytes({9, 8, 7})});
    return db;
}

} // namespace

class TestPdb : public QObject
{
    Q_OBJECT

private slots:
    void writesBigEndianLayout()
    {
        // Expected size 113: the 78-byte header, three 8-byte record entries, a 2-byte gap, the
        // 2-byte app info block and 4 + 0 + 3 record bytes.
        const std::vector<uint8_t> file = sample().serialize();
        QCOMPARE(file.size(), size_t(78 + 3 * 8 + 2 + 2 + 7));
        // The string is built from the raw pointer, so it stops at the first zero. The match shows
        // the name starts at offset 0 and is zero-terminated.
        QCOMPARE(std::string(reinterpret_cast<const char*>(file.data())), std::string("CiclarMdb"));
        QCOMPARE(file[34], uint8_t(0x12)); // version, most significant byte first
        QCOMPARE(file[35], uint8_t(0x34));
        QCOMPARE(be32At(file, 60), fourCC("Temp"));
        // Type and creator sit next to each other at offsets 60 to 67, each as four characters in
        // reading order.
        QCOMPARE(std::string(file.begin() + 60, file.begin() + 68), std::string("TempCx07"));
        // The record count is at offsets 76 and 77, big-endian, so 3 reads as 0 then 3.
        QCOMPARE(file[76], uint8_t(0));
        QCOMPARE(file[77], uint8_t(3));
        // 104 = 78 + 3 * 8 + 2, the header plus the entry list plus the two-byte gap.
        QCOMPARE(be32At(file, 52), uint32_t(104)); // app info after the list and the gap
        // 106 = 104 + the 2 app info bytes. An entry's first four bytes are its record offset.
        QCOMPARE(be32At(file, 78), uint32_t(106)); // first record after app info
        // Byte 4 of each 8-byte entry holds the record attributes.
        QCOMPARE(file[78 + 4], uint8_t(0x40));
        // The third entry starts at 78 + 16, and its bytes 5 to 7 hold the id, 0xAB first and 0xEF
        // last.
        QCOMPARE(file[78 + 16 + 5], uint8_t(0xAB)); // 24-bit unique id of the third record
        QCOMPARE(file[78 + 16 + 7], uint8_t(0xEF));
        // Record data starts right at offset 106, and the file ends with the third record's last
        // byte.
        QCOMPARE(file[106], uint8_t(1));
        QCOMPARE(file.back(), uint8_t(7));
    }

    void roundTrip()
    {
        // Every header field, block and record set in sample must survive serialize and parsePdb
        // unchanged. Sort info was never set, so it must come back empty.
        const PdbDatabase in = sample();
        PdbDatabase out;
        QCOMPARE(int(parsePdb(in.serialize(), out)), int(PdbError::None));
        QCOMPARE(out.name, in.name);
        QCOMPARE(out.version, in.version);
        QCOMPARE(out.type, in.type);
        QCOMPARE(out.creator, in.creator);
        QCOMPARE(out.uniqueIdSeed, in.uniqueIdSeed);
        QVERIFY(out.appInfo == in.appInfo);
        QVERIFY(out.sortInfo.empty());
        QCOMPARE(out.records.size(), in.records.size());
        for (size_t i = 0; i < in.records.size(); ++i) {
            QCOMPARE(out.records[i].attributes, in.records[i].attributes);
            QCOMPARE(out.records[i].uniqueId, in.records[i].uniqueId);
            QVERIFY(out.records[i].data == in.records[i].data);
        }
    }

    void resourceDatabaseRoundTrip()
    {
        PdbDatabase in;
        in.name = "Ciclara";
        in.attributes = DbAttrResource;
        in.version = 501;
        in.resources.push_back({fourCC("tver"), 1000, bytes({'5', '.', '1', 0})});
        in.resources.push_back({fourCC("code"), 0, bytes({0x4E, 0x75})});
        const std::vector<uint8_t> file = in.serialize();
        // 106 = 78 + two 10-byte resource entries + the 2-byte gap + 4 + 2 data bytes. Resource
        // entries are wider than the 8-byte record entries.
        QCOMPARE(file.size(), size_t(78 + 2 * 10 + 2 + 6));
        PdbDatabase out;
        QCOMPARE(int(parsePdb(file, out)), int(PdbError::None));
        QVERIFY(out.isResourceDb());
        QCOMPARE(out.version, uint16_t(501));
        QCOMPARE(out.resources.size(), size_t(2));
        QCOMPARE(out.resources[0].type, fourCC("tver"));
        QCOMPARE(out.resources[0].id, uint16_t(1000));
        QVERIFY(out.resources[1].data == bytes({0x4E, 0x75}));
    }

    void refusesDamagedFiles_data()
    {
        // Each row's damage number picks one edit in refusesDamagedFiles, made to sample's
        // 113-byte file. expected is the PdbError that parsePdb must return.
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty file") << 0 << int(PdbError::Truncated);
        QTest::newRow("header cut short") << 1 << int(PdbError::Truncated);
        QTest::newRow("record count larger than the file") << 2 << int(PdbError::Truncated);
        QTest::newRow("entry list cut short") << 3 << int(PdbError::Truncated);
        QTest::newRow("record offset past the end") << 4 << int(PdbError::OffsetOutOfFile);
        QTest::newRow("record offset inside the list") << 5 << int(PdbError::OffsetOutOfFile);
        QTest::newRow("record offsets descending") << 6 << int(PdbError::OffsetsOutOfOrder);
        QTest::newRow("app info past the end") << 7 << int(PdbError::OffsetOutOfFile);
        QTest::newRow("app info after the records") << 8 << int(PdbError::OffsetsOutOfOrder);
        QTest::newRow("continued entry list") << 9 << int(PdbError::ChainedList);
        QTest::newRow("name without its zero") << 10 << int(PdbError::BadName);
        QTest::newRow("sort info before app info") << 11 << int(PdbError::OffsetsOutOfOrder);
    }

    void refusesDamagedFiles()
    {
        QFETCH(int, damage);
        QFETCH(int, expected);
        std::vector<uint8_t> file = sample().serialize();
        switch (damage) {
        case 0:
            file.clear();
            break;
        case 1:
            // One byte short of the 78-byte header.
            file.resize(77);
            break;
        case 2:
            // The count's high byte becomes 0x40, so the count reads 0x4003 = 16387 entries, which
            // would need 131,096 bytes of entry list.
            file[76] = 0x40; // 16,384 entries in a file of a few dozen bytes
            break;
        case 3:
            // Keeps the first 8-byte entry and half of the second.
            file.resize(78 + 8 + 4);
            break;
        case 4:
            // The third entry's offset points one byte beyond the end.
            setBe32(file, 78 + 16, uint32_t(file.size() + 1));
            break;
        case 5:
            // Offset 80 falls inside the entry list, which runs up to offset 102.
            setBe32(file, 78, 80);
            break;
        case 6:
            // The second entry gets the third's offset plus one, so offsets go down from the
            // second entry to the third.
            setBe32(file, 78 + 8, be32At(file, 78 + 16) + 1);
            break;
        case 7:
            // The app info offset lands far past the 113-byte file.
            setBe32(file, 52, 0x7FFFFFFF);
            break;
        case 8:
            // App info now starts at 107, after the first record at 106.
            setBe32(file, 52, be32At(file, 78) + 1);
            break;
        case 9:
            // Offset 72 holds the next-list field; the nonzero value 200 is reported as
            // ChainedList.
            setBe32(file, 72, 200);
            break;
        case 10:
            // All 32 name bytes become 'x', so the name field has no terminating zero.
            std::fill(file.begin(), file.begin() + 32, uint8_t('x'));
            break;
        case 11:
            // The sort info offset becomes 103, one byte before the app info at 104.
            setBe32(file, 56, be32At(file, 52) - 1);
            break;
        }
        PdbDatabase out;
        // The output is filled beforehand so the checks below can show that a failed parse leaves
        // it exactly as it was.
        out.name = "untouched";
        out.records.push_back({0, 7, bytes({1})});
        QCOMPARE(int(parsePdb(file, out)), expected);
        QCOMPARE(out.name, std::string("untouched"));
        QCOMPARE(out.records.size(), size_t(1));
    }

    void lastRecordRunsToTheEndOfTheFile()
    {
        // Entries have no size field, so a record's length is the distance to the next offset. The
        // last record runs to the end of the file.
        std::vector<uint8_t> file = sample().serialize();
        file.push_back(6); // bytes after the last record belong to it
        PdbDatabase out;
        QCOMPARE(int(parsePdb(file, out)), int(PdbError::None));
        QVERIFY(out.records[2].data == bytes({9, 8, 7, 6}));
        // The second and third entries share an offset, so the second record stays empty.
        QVERIFY(out.records[1].data.empty());
    }

    void newUniqueIdsDoNotCollide()
    {
        PdbDatabase db = sample();
        db.uniqueIdSeed = 0x000103; // a stale seed below an id in use
        // Even with a stale seed, each id taken must be above the highest id in use (0xABCDEF),
        // rise from one call to the next and fit in 24 bits.
        const uint32_t a = db.takeUniqueId();
        const uint32_t b = db.takeUniqueId();
        QVERIFY(a > 0xABCDEF);
        QVERIFY(b > a);
        QVERIFY(a <= 0xFFFFFF && b <= 0xFFFFFF);

        PdbDatabase full;
        // The only id in use is the largest 24-bit value, so the next id must wrap; zero must not
        // be handed out.
        full.records.push_back({0, 0xFFFFFF, {}});
        QVERIFY(full.takeUniqueId() != 0); // wraps past zero
    }

    void filesReplacedWhole()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = dir.filePath(QStringLiteral("CiclarMdb.pdb")).toStdString();
        PdbDatabase db;
        PdbError error = PdbError::None;
        bool missing = false;
        // A file that does not exist fails with missing set, which tells absence apart from
        // damage.
        QVERIFY(!readPdbFile(path, db, error, missing));
        QVERIFY(missing);

        QVERIFY(writePdbFile(path, sample()));
        QVERIFY(readPdbFile(path, db, error, missing));
        QCOMPARE(db.records.size(), size_t(3));
        // Only the target file remains, so writePdbFile leaves no extra file in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"CiclarMdb.pdb"});

        QFile damaged(QString::fromStdString(path));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("short");
        damaged.close();
        // Five bytes are shorter than the header, so the read fails with missing false and error
        // Truncated.
        QVERIFY(!readPdbFile(path, db, error, missing));
        QVERIFY(!missing);
        QCOMPARE(int(error), int(PdbError::Truncated));
    }
};

QTEST_GUILESS_MAIN(TestPdb)
#include "tst_pdb.moc"
