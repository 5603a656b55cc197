// SPDX-License-Identifier: GPL-3.0-or-later
// The Sync Manager over a handheld image. An open database is held in memory; a database
// opened for writing is saved at close through a temporary file, so the image holds each
// database whole, before or after the conduit's changes.
#include "SyncMgr.h"

#include "HostConfig.h"
#include "Pdb.h"

#include <array>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>

using namespace hotsync;

namespace {

// Handles are slot numbers 1 to 32, and 0 never names a database.
constexpr size_t MaxOpenDatabases = 32;
// Largest record SyncWriteRec accepts, in bytes.
constexpr uint32_t MaxRecordSize = 0xFFFF;

// One handle slot; `open` marks it in use, and closing resets it to these defaults.
struct OpenDatabase
{
    bool open = false;
    // Set by every change to the records, so closeDatabase knows to write the file.
    bool dirty = false;
    // The eDbRead/eDbWrite bits given at open; only eDbWrite is checked, by SyncWriteRec and
    // SyncPurgeAllRecs.
    uint8_t mode = 0;
    // The file saved to at close, also compared to refuse opening the same file twice.
    std::string path;
    PdbDatabase db;
};

// The single sync session of the process; each call that touches it holds `lock` for its whole
// duration.
struct Session
{
    std::mutex lock;
    bool active = false;
    std::string folder; // with a trailing '/'
    std::set<CONDHANDLE> conduits;
    // Not reset when a session ends, so later sessions get new conduit handle numbers.
    CONDHANDLE nextConduit = 1;
    std::array<OpenDatabase, MaxOpenDatabases> databases;
};

Session& session()
{
    // Built on first use; C++ makes this initialisation thread-safe.
    static Session s;
    return s;
}

// A database name becomes a file name, so it may not leave the image folder.
bool validDbName(const char* name, size_t capacity)
{
    // strnlen stops at the buffer's capacity, so a buffer with no terminator gives len == capacity
    // and is refused. The name must also fit the 32-byte name field with its terminator, so at
    // most 31 bytes.
    const size_t len = strnlen(name, capacity);
    if (len == 0 || len >= PdbDatabase::NameSize || len == capacity)
        return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (size_t i = 0; i < len; ++i) {
        const unsigned char c = uint8_t(name[i]);
        // Control characters, DEL and '/' are refused; '/' would reach outside the image folder.
        if (c < 0x20 || c == '/' || c == 0x7F)
            return false;
    }
    return true;
}

// Checks the session and conduit registration before any database operation.
long checkReady(const Session& s)
{
    // Callers treat any nonzero result as the error to return.
    if (!s.active)
        return SYNCERR_NO_SESSION;
    if (s.conduits.empty())
        return SYNCERR_NOT_REGISTERED;
    return SYNCERR_NONE;
}

OpenDatabase* lookup(Session& s, uint8_t handle)
{
    // Handle h maps to slot h-1; out-of-range handles and closed slots both give null. Calls that
    // take a handle check only this, not the session or conduit registration.
    if (handle == 0 || handle > MaxOpenDatabases)
        return nullptr;
    OpenDatabase& d = s.databases[handle - 1];
    return d.open ? &d : nullptr;
}

bool isOpenPath(const Session& s, const std::string& path)
{
    // Paths are built from the folder and the name alone, so a string comparison finds a database
    // already open; two in-memory copies would overwrite each other at close.
    for (const OpenDatabase& d : s.databases) {
        if (d.open && d.path == path)
            return true;
    }
    return false;
}

long freeSlot(Session& s, uint8_t& handle)
{
    // Picks the lowest free slot, so a closed handle number is reused by the next open.
    for (size_t i = 0; i < MaxOpenDatabases; ++i) {
        if (!s.databases[i].open) {
            handle = uint8_t(i + 1);
            return SYNCERR_NONE;
        }
    }
    return SYNCERR_TOO_MANY_OPEN;
}

long closeDatabase(OpenDatabase& d)
{
    long result = SYNCERR_NONE;
    if (d.dirty) {
        // A dirty database gets its modification number raised and its date set to now before it
        // is written.
        d.db.modificationNumber++;
        d.db.modificationDate = palmNow();
        if (!writePdbFile(d.path, d.db))
            result = SYNCERR_IO;
    }
    // The slot is freed even when the write failed, so unsaved changes are dropped and the handle
    // is invalid after either result.
    d = OpenDatabase();
    return result;
}

} // namespace

extern "C" {

long SyncHostBeginSession(const char* imageFolder)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!imageFolder || !*imageFolder)
        return SYNCERR_BAD_ARGUMENT;
    if (s.active)
        return SYNCERR_FILE_OPEN;
    // The folder must be readable, writable and searchable; this is checked only when the session
    // starts.
    if (::access(imageFolder, R_OK | W_OK | X_OK) != 0)
        return SYNCERR_IO;
    s.folder = imageFolder;
    // A trailing '/' lets paths be formed by plain concatenation.
    if (s.folder.back() != '/')
        s.folder += '/';
    s.active = true;
    return SYNCERR_NONE;
}

long SyncHostEndSession(void)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.active)
        return SYNCERR_NO_SESSION;
    long result = SYNCERR_NONE;
    // Closing goes on after a failed save so every slot is freed; any one failure makes the whole
    // result SYNCERR_IO.
    for (OpenDatabase& d : s.databases) {
        if (d.open && closeDatabase(d) != SYNCERR_NONE)
            result = SYNCERR_IO;
    }
    s.conduits.clear();
    s.active = false;
    s.folder.clear();
    return result;
}

long SyncRegisterConduit(CONDHANDLE* handle)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!handle)
        return SYNCERR_BAD_ARGUMENT;
    if (!s.active)
        return SYNCERR_NO_SESSION;
    *handle = s.nextConduit++;
    s.conduits.insert(*handle);
    return SYNCERR_NONE;
}

long SyncUnRegisterConduit(CONDHANDLE handle)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    // Needs no session; after EndSession nothing is registered, so this reports
    // SYNCERR_NOT_REGISTERED.
    return s.conduits.erase(handle) ? SYNCERR_NONE : SYNCERR_NOT_REGISTERED;
}

long SyncOpenDB(const char* name, int cardNo, uint8_t* handle, uint8_t mode)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    if (const long r = checkReady(s))
        return r;
    // 64 is the capacity assumed for the caller's name buffer; the mode must ask for reading,
    // writing or both.
    if (!name || !handle || !(mode & (eDbRead | eDbWrite)) || !validDbName(name, 64))
        return SYNCERR_BAD_ARGUMENT;
    if (cardNo != 0)
        return SYNCERR_FILE_NOT_FOUND; // the image has card 0 only
    const std::string path = s.folder + name + ".pdb";
    if (isOpenPath(s, path))
        return SYNCERR_FILE_OPEN;
    uint8_t slot = 0;
    if (const long r = freeSlot(s, slot))
        return r;
    PdbDatabase db;
    PdbError error = PdbError::None;
    bool missing = false;
    // The whole file is read and parsed before the slot is filled, so any failure leaves the slot
    // free.
    if (!readPdbFile(path, db, error, missing)) {
        if (missing)
            return SYNCERR_FILE_NOT_FOUND;
        // A parse error means a damaged database; any other failure, such as a refused open or an
        // oversized file, is reported as I/O.
        return error != PdbError::None ? SYNCERR_DATABASE_DAMAGED : SYNCERR_IO;
    }
    OpenDatabase& d = s.databases[slot - 1];
    d.open = true;
    d.dirty = false;
    d.mode = mode;
    d.path = path;
    d.db = std::move(db);
    *handle = slot;
    return SYNCERR_NONE;
}

long SyncCreateDB(CDbCreateDB* create)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    if (const long r = checkReady(s))
        return r;
    // The attributes field is 16 bits, so larger flags are refused rather than cut.
    if (!create || !validDbName(create->m_Name, sizeof create->m_Name) || create->m_CardNo != 0 ||
        create->m_Flags > 0xFFFF)
        return SYNCERR_BAD_ARGUMENT;
    const std::string path = s.folder + create->m_Name + ".pdb";
    // An existing file is never replaced, whether or not it is open.
    if (isOpenPath(s, path) || ::access(path.c_str(), F_OK) == 0)
        return SYNCERR_FILE_ALREADY_EXIST;
    uint8_t slot = 0;
    if (const long r = freeSlot(s, slot))
        return r;
    PdbDatabase db;
    db.name = create->m_Name;
    db.attributes = uint16_t(create->m_Flags);
    db.version = create->m_Version;
    db.creationDate = db.modificationDate = palmNow();
    db.type = create->m_Type;
    db.creator = create->m_Creator;
    // The empty database is written at once, so the file exists even if the conduit never adds a
    // record; a failed write leaves the slot free.
    if (!writePdbFile(path, db))
        return SYNCERR_IO;
    OpenDatabase& d = s.databases[slot - 1];
    d.open = true;
    d.dirty = false;
    // A created database is always opened for reading and writing, and starts clean because the
    // file matches memory.
    d.mode = eDbRead | eDbWrite;
    d.path = path;
    d.db = std::move(db);
    create->m_FileHandle = slot;
    return SYNCERR_NONE;
}

long SyncCloseDB(uint8_t handle)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    OpenDatabase* d = lookup(s, handle);
    if (!d)
        return SYNCERR_BAD_HANDLE;
    return closeDatabase(*d);
}

long SyncGetDBRecordCount(uint8_t handle, uint16_t* count)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    OpenDatabase* d = lookup(s, handle);
    if (!d)
        return SYNCERR_BAD_HANDLE;
    if (!count)
        return SYNCERR_BAD_ARGUMENT;
    // Record calls refuse resource databases, whose entries live in `resources` instead.
    if (d->db.isResourceDb())
        return SYNCERR_NOT_RECORD_DB;
    *count = uint16_t(d->db.records.size());
    return SYNCERR_NONE;
}

long SyncReadRecordByIndex(CRawRecordInfo* record)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!record)
        return SYNCERR_BAD_ARGUMENT;
    OpenDatabase* d = lookup(s, record->m_FileHandle);
    if (!d)
        return SYNCERR_BAD_HANDLE;
    if (d->db.isResourceDb())
        return SYNCERR_NOT_RECORD_DB;
    if (record->m_RecIndex >= d->db.records.size())
        return SYNCERR_RECORD_NOT_FOUND;
    const PdbRecord& r = d->db.records[record->m_RecIndex];
    record->m_RecId = r.uniqueId;
    // The attribute byte holds flags in its high nibble and the category in its low one: 0x83
    // gives flags 0x80 and category 3.
    record->m_Attribs = r.attributes & 0xF0;
    record->m_CatId = int16_t(r.attributes & 0x0F);
    // The size is filled in before the buffer checks, so a caller that gets
    // SYNCERR_BUFFER_TOO_SMALL learns how many bytes to provide.
    record->m_RecSize = uint32_t(r.data.size());
    if (record->m_TotalBytes == 0)
        return SYNCERR_NONE; // only the size was asked for
    if (!record->m_pBytes)
        return SYNCERR_BAD_ARGUMENT;
    if (r.data.size() > record->m_TotalBytes)
        return SYNCERR_BUFFER_TOO_SMALL;
    if (!r.data.empty())
        std::memcpy(record->m_pBytes, r.data.data(), r.data.size());
    return SYNCERR_NONE;
}

long SyncWriteRec(CRawRecordInfo* record)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!record)
        return SYNCERR_BAD_ARGUMENT;
    OpenDatabase* d = lookup(s, record->m_FileHandle);
    if (!d)
        return SYNCERR_BAD_HANDLE;
    if (!(d->mode & eDbWrite))
        return SYNCERR_READ_ONLY;
    if (d->db.isResourceDb())
        return SYNCERR_NOT_RECORD_DB;
    // The category must fit the low nibble of the attribute byte.
    if (record->m_RecSize > MaxRecordSize || (record->m_RecSize > 0 && !record->m_pBytes) ||
        record->m_CatId < 0 || record->m_CatId > 15)
        return SYNCERR_BAD_ARGUMENT;
    PdbRecord r;
    // Flags 0x40 with category 5 store 0x45; the low nibble of m_Attribs is dropped.
    r.attributes = uint8_t((record->m_Attribs & 0xF0) | (record->m_CatId & 0x0F));
    r.data.assign(record->m_pBytes, record->m_pBytes + record->m_RecSize);
    std::vector<PdbRecord>& records = d->db.records;
    // A nonzero id matching a record replaces that record in place, keeping its index and id; the
    // record count limit does not apply to a replacement.
    if (record->m_RecId != 0) {
        for (PdbRecord& existing : records) {
            if (existing.uniqueId == (record->m_RecId & 0xFFFFFF)) {
                r.uniqueId = existing.uniqueId;
                existing = std::move(r);
                d->dirty = true;
                return SYNCERR_NONE;
            }
        }
    }
    if (records.size() >= PdbDatabase::MaxRecords)
        return SYNCERR_LIMIT_EXCEEDED;
    // A nonzero id with no match is added as given, cut to 24 bits, while id 0 draws a fresh one;
    // either way the stored id goes back to the caller.
    r.uniqueId = record->m_RecId != 0 ? (record->m_RecId & 0xFFFFFF) : d->db.takeUniqueId();
    record->m_RecId = r.uniqueId;
    records.push_back(std::move(r));
    d->dirty = true;
    return SYNCERR_NONE;
}

long SyncPurgeDeletedRecs(uint8_t handle)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    OpenDatabase* d = lookup(s, handle);
    if (!d)
        return SYNCERR_BAD_HANDLE;
    if (d->db.isResourceDb())
        return SYNCERR_NOT_RECORD_DB;
    // Allowed on a database opened for reading too: dropping deleted records is the
    // handheld's housekeeping, and a reader must not take them for data.
    std::vector<PdbRecord>& records = d->db.records;
    const size_t before = records.size();
    std::vector<PdbRecord> kept;
    kept.reserve(before);
    for (PdbRecord& r : records) {
        if (!(r.attributes & eRecAttrDeleted))
            kept.push_back(std::move(r));
    }
    records = std::move(kept);
    // Marked dirty only when something was removed, so a database with no deleted records is not
    // rewritten.
    if (records.size() != before)
        d->dirty = true;
    return SYNCERR_NONE;
}

long SyncPurgeAllRecs(uint8_t handle)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    OpenDatabase* d = lookup(s, handle);
    if (!d)
        return SYNCERR_BAD_HANDLE;
    if (!(d->mode & eDbWrite))
        return SYNCERR_READ_ONLY;
    if (d->db.isResourceDb())
        return SYNCERR_NOT_RECORD_DB;
    // An already empty database stays clean.
    if (!d->db.records.empty()) {
        d->db.records.clear();
        d->dirty = true;
    }
    return SYNCERR_NONE;
}

long SyncReadOpenDbInfo(const CReadOpenDbInfoParams* params, CDbList* info)
{
    Session& s = session();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!params || !info)
        return SYNCERR_BAD_ARGUMENT;
    OpenDatabase* d = lookup(s, params->m_FileHandle);
    if (!d)
        return SYNCERR_BAD_HANDLE;
    const PdbDatabase& db = d->db;
    CDbList out;
    // Zeroing first clears padding and the whole name, and strncpy never touches the last byte, so
    // m_Name always ends with a zero.
    std::memset(&out, 0, sizeof out);
    out.m_CardNum = 0;
    out.m_DbFlags = db.attributes;
    out.m_DbType = db.type;
    std::strncpy(out.m_Name, db.name.c_str(), sizeof out.m_Name - 1);
    out.m_Creator = db.creator;
    out.m_Version = db.version;
    out.m_ModNumber = db.modificationNumber;
    out.m_CreateDate = db.creationDate;
    out.m_ModDate = db.modificationDate;
    out.m_BackupDate = db.backupDate;
    // For a resource database the count is of resources.
    out.m_RecCount = int32_t(db.isResourceDb() ? db.resources.size() : db.records.size());
    *info = out;
    return SYNCERR_NONE;
}

uint16_t SyncHHToHostWord(uint16_t value)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Handheld values are big-endian, so a little-endian host swaps bytes and a big-endian one
    // passes them through.
    return __builtin_bswap16(value);
#else
    return value;
#endif
}

uint32_t SyncHHToHostDWord(uint32_t value)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return __builtin_bswap32(value);
#else
    return value;
#endif
}

uint16_t SyncHostToHHWord(uint16_t value)
{
    // A byte swap is its own inverse, so the host-to-handheld direction is the same operation.
    return SyncHHToHostWord(value);
}

uint32_t SyncHostToHHDWord(uint32_t value)
{
    return SyncHHToHostDWord(value);
}

long LogAddEntry(const char* text, int activity, int timeStamp)
{
    // The activity is only range-checked; it does not appear in the logged line.
    if (!text || activity < 0 || activity > 255)
        return SYNCERR_BAD_ARGUMENT;
    // The log file lives in the host folder, which is not created here; an empty or missing folder
    // makes this fail with SYNCERR_IO.
    if (hostFolder().empty())
        return SYNCERR_IO;
    std::string line;
    if (timeStamp) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        // Local time as year-month-day hour:minute:second, with a trailing space before the text.
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
        line = stamp;
    }
    // One entry is one line.
    for (const char* p = text; *p; ++p)
        line += (*p == '\n' || *p == '\r') ? ' ' : *p;
    line += '\n';
    // O_APPEND with one write per entry keeps a line from landing inside another writer's line; a
    // short write is reported as SYNCERR_IO.
    const int fd = ::open(logPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return SYNCERR_IO;
    const ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
    return n == ssize_t(line.size()) ? SYNCERR_NONE : SYNCERR_IO;
}

} // extern "C"

// The build fails if m_Version moves off byte 46 of CDbList or if CRawRecordInfo takes any padding
// beyond its 24 bytes and its pointer.
static_assert(offsetof(CDbList, m_Version) == 46, "the version sits at byte 46");
static_assert(sizeof(CRawRecordInfo) == 24 + sizeof(void*), "record descriptor is packed");
