// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransferSteps.h"

#include "SyncMgr.h"

#include <cstring>
#include <string>

namespace Conduit {

namespace {

constexpr uint32_t HandheldCreator = 0x43783037; // 'Cx07'
constexpr uint16_t DatabaseVersion = 500;
constexpr int Card = 0;

constexpr uint32_t typeCode(const char (&c)[5])
{
    return (uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) |
           (uint32_t(uint8_t(c[2])) << 8) | uint32_t(uint8_t(c[3]));
}

// Opens a handheld database for reading, drops its deleted records and reads every record,
// handing each one's bytes to `take`. `missing` is set when there is no such database.
template <typename Take> bool readDatabase(const char* name, bool& missing, Take take)
{
    missing = false;
    uint8_t handle = 0;
    const long opened = SyncOpenDB(name, Card, &handle, eDbRead);
    if (opened == SYNCERR_FILE_NOT_FOUND) {
        missing = true;
        return true;
    }
    if (opened != SYNCERR_NONE)
        return false;
    SyncPurgeDeletedRecs(handle); // deleted records are no data; the result does not matter
    uint16_t count = 0;
    bool ok =
        SyncGetDBRecordCount(handle, &count) == SYNCERR_NONE && take(int32_t(count), nullptr, 0);
    // A record is read into a buffer as large as any handheld record can be, so a record
    // longer than its layout is read whole and its size checked by the decoder.
    std::vector<uint8_t> buffer(0xFFFF);
    for (uint16_t i = 0; ok && i < count; ++i) {
        CRawRecordInfo r;
        std::memset(&r, 0, sizeof r);
        r.m_FileHandle = handle;
        r.m_RecIndex = i;
        r.m_pBytes = buffer.data();
        r.m_TotalBytes = uint16_t(buffer.size());
        ok = SyncReadRecordByIndex(&r) == SYNCERR_NONE && r.m_RecSize <= buffer.size() &&
             take(int32_t(i), buffer.data(), r.m_RecSize);
    }
    SyncCloseDB(handle);
    return ok;
}

// Creates the database, or opens it when it exists, and replaces its records with those
// `next` produces one by one.
template <typename Next>
bool writeDatabase(const char* name, uint32_t type, int32_t count, Next next)
{
    CDbCreateDB create;
    std::memset(&create, 0, sizeof create);
    create.m_Creator = HandheldCreator;
    create.m_Flags = 0;
    create.m_CardNo = Card;
    std::strncpy(create.m_Name, name, sizeof create.m_Name - 1);
    create.m_Type = type;
    create.m_Version = DatabaseVersion;
    uint8_t handle = 0;
    const long created = SyncCreateDB(&create);
    if (created == SYNCERR_NONE)
        handle = create.m_FileHandle;
    else if (created != SYNCERR_FILE_ALREADY_EXIST ||
             SyncOpenDB(name, Card, &handle, eDbWrite) != SYNCERR_NONE)
        return false;
    // Without the purge the old records would stay beside the new ones.
    bool ok = SyncPurgeAllRecs(handle) == SYNCERR_NONE;
    std::vector<uint8_t> record;
    for (int32_t i = 0; ok && i < count; ++i) {
        next(i, record);
        CRawRecordInfo r;
        std::memset(&r, 0, sizeof r);
        r.m_FileHandle = handle;
        r.m_RecId = 0;
        r.m_Attribs = 0;
        r.m_CatId = 0;
        r.m_RecSize = uint32_t(record.size());
        r.m_TotalBytes = uint16_t(record.size() > 0xFFFF ? 0xFFFF : record.size());
        r.m_pBytes = record.data();
        ok = SyncWriteRec(&r) == SYNCERR_NONE;
    }
    // Closing saves the database; a database that could not be saved is a failure too.
    const bool closed = SyncCloseDB(handle) == SYNCERR_NONE;
    return ok && closed;
}

// The three fixed-size kinds read alike: decoded into a fresh array that replaces the
// memory's only when every record was good.
template <typename Record, typename Decode>
bool readFixed(const char* name, std::vector<Record>& array, int32_t& arrayCount, Decode decode)
{
    std::vector<Record> read;
    bool missing = false;
    const bool ok =
        readDatabase(name, missing, [&](int32_t index, const uint8_t* data, size_t size) {
            if (!data) { // the record count
                if (index > int32_t(array.size()))
                    return false;
                read.resize(size_t(index));
                return true;
            }
            return decode(data, size, read[size_t(index)]);
        });
    if (!ok)
        return false;
    std::copy(read.begin(), read.end(), array.begin());
    arrayCount = int32_t(read.size());
    return true;
}

template <typename Record, typename Encode>
bool writeFixed(const char* name, uint32_t type, const std::vector<Record>& array, int32_t count,
                Encode encode)
{
    if (count < 0 || count > int32_t(array.size()))
        return false;
    return writeDatabase(name, type, count, [&](int32_t i, std::vector<uint8_t>& record) {
        const auto bytes = encode(array[size_t(i)]);
        record.assign(bytes.begin(), bytes.end());
    });
}

} // namespace

ConduitMemory::ConduitMemory()
    : temperatures(MaxTemperatureRecords), cycles(MaxCycleRecords), pills(MaxPillRecords),
      notes(MaxNoteRecords)
{
}

bool GetTemperatureFromPalm(ConduitMemory& m)
{
    return readFixed("CiclarMdb", m.temperatures, m.temperatureCount, decodeTemperature);
}

bool GetCicleFromPalm(ConduitMemory& m)
{
    return readFixed("CiclarCdb", m.cycles, m.cycleCount, decodeCycle);
}

bool GetPillFromPalm(ConduitMemory& m)
{
    return readFixed("CiclarPdb", m.pills, m.pillCount, decodePill);
}

bool GetNoteFromPalm(ConduitMemory& m)
{
    std::vector<NoteRecord> read;
    NoteArray texts;
    bool missing = false;
    std::string text;
    const bool ok =
        readDatabase("CiclarNdb", missing, [&](int32_t index, const uint8_t* data, size_t size) {
            if (!data) {
                if (index > int32_t(m.notes.size()))
                    return false;
                read.resize(size_t(index));
                return true;
            }
            return decodeNote(data, size, read[size_t(index)], text) && texts.append(text);
        });
    if (!ok)
        return false;
    std::copy(read.begin(), read.end(), m.notes.begin());
    m.noteCount = int32_t(read.size());
    m.noteArray = texts;
    return true;
}

bool SetTemperatureToPalm(const ConduitMemory& m)
{
    return writeFixed("CiclarMdb", typeCode("Temp"), m.temperatures, m.temperatureCount,
                      encodeTemperature);
}

bool SetCicleToPalm(const ConduitMemory& m)
{
    return writeFixed("CiclarCdb", typeCode("Data"), m.cycles, m.cycleCount, encodeCycle);
}

bool SetPillToPalm(const ConduitMemory& m)
{
    return writeFixed("CiclarPdb", typeCode("Pill"), m.pills, m.pillCount, encodePill);
}

bool SetNoteToPalm(const ConduitMemory& m)
{
    std::vector<std::string> texts;
    if (m.noteCount < 0 || m.noteCount > int32_t(m.notes.size()) ||
        !m.noteArray.texts(m.noteCount, texts))
        return false;
    return writeDatabase("CiclarNdb", typeCode("Note"), m.noteCount,
                         [&](int32_t i, std::vector<uint8_t>& record) {
                             record = encodeNote(m.notes[size_t(i)], texts[size_t(i)]);
                         });
}

} // namespace Conduit
