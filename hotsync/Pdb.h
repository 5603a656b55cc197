// SPDX-License-Identifier: GPL-3.0-or-later
// A Palm database file (PDB/PRC layout, big-endian) held in memory: parsing with every
// count, offset and length checked against the file size, and writing back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hotsync {

enum : uint16_t
{
    DbAttrResource = 0x0001,
    DbAttrReadOnly = 0x0002,
    DbAttrBackup = 0x0008
};

constexpr uint32_t fourCC(const char (&c)[5])
{
    return (uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) |
           (uint32_t(uint8_t(c[2])) << 8) | uint32_t(uint8_t(c[3]));
}
std::string fourCCText(uint32_t code);

struct PdbRecord
{
    uint8_t attributes = 0; // deleted, dirty, busy, secret flags and the category
    uint32_t uniqueId = 0;  // 24 bits
    std::vector<uint8_t> data;
};

struct PdbResource
{
    uint32_t type = 0;
    uint16_t id = 0;
    std::vector<uint8_t> data;
};

struct PdbDatabase
{
    static constexpr size_t HeaderSize = 78;
    static constexpr size_t NameSize = 32;
    // Record indexes are 16-bit on the handheld.
    static constexpr size_t MaxRecords = 0xFFFF;

    std::string name;
    uint16_t attributes = 0;
    uint16_t version = 0;
    uint32_t creationDate = 0;
    uint32_t modificationDate = 0;
    uint32_t backupDate = 0;
    uint32_t modificationNumber = 0;
    uint32_t type = 0;
    uint32_t creator = 0;
    uint32_t uniqueIdSeed = 0;
    std::vector<uint8_t> appInfo;
    std::vector<uint8_t> sortInfo;
    std::vector<PdbRecord> records;     // record databases
    std::vector<PdbResource> resources; // resource databases

    bool isResourceDb() const { return (attributes & DbAttrResource) != 0; }

    // The next unique record id not yet used in this database (never 0).
    uint32_t takeUniqueId();

    std::vector<uint8_t> serialize() const;
};

enum class PdbError
{
    None,
    Truncated,       // shorter than its header or its entry list
    BadName,         // no terminating zero within the name field
    ChainedList,     // a continued entry list, which this host does not write
    OffsetOutOfFile, // an entry or info block starts past the end of the file
    OffsetsOutOfOrder,
};
const char* pdbErrorText(PdbError error);

// Parses a whole file. On error, `out` is left untouched.
PdbError parsePdb(const std::vector<uint8_t>& bytes, PdbDatabase& out);

// Reads and parses a file; a missing file answers false with `missing` set.
bool readPdbFile(const std::string& path, PdbDatabase& out, PdbError& error, bool& missing);

// Writes the file through a temporary file in the same folder moved into place, so a
// reader or a crash sees the old file or the new one, never a part.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         unsigned mode = 0644);
bool writePdbFile(const std::string& path, const PdbDatabase& db);

// Seconds since 1 January 1904, the handheld's epoch.
uint32_t palmNow();

} // namespace hotsync
