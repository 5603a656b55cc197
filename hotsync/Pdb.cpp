// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pdb.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hotsync {

namespace {

// Files larger than this are not handheld databases; refusing them keeps a stray file from
// being read into memory whole.
constexpr size_t MaxFileSize = size_t(256) * 1024 * 1024;

// Seconds between 1 January 1904 and 1 January 1970.
constexpr uint32_t PalmEpochOffset = 2082844800u;

// The caller must already have checked that both bytes lie inside the buffer; nothing is
// bounds-checked here.
uint16_t be16(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t((b[at] << 8) | b[at + 1]);
}

// Same precondition as be16, for four bytes.
uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           uint32_t(b[at + 3]);
}

void put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

void put32(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v >> 24));
    b.push_back(uint8_t(v >> 16));
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

} // namespace

// Turns a four-character code back into text, high byte first, writing '?' for any byte outside
// printable ASCII.
std::string fourCCText(uint32_t code)
{
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i) {
        const char c = char((code >> (24 - 8 * i)) & 0xFF);
        s[size_t(i)] = (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return s;
}

const char* pdbErrorText(PdbError error)
{
    switch (error) {
    case PdbError::None:
        return "no error";
    case PdbError::Truncated:
        return "file shorter than its header or entry list";
    case PdbError::BadName:
        return "database name not terminated";
    case PdbError::ChainedList:
        return "continued entry list not supported";
    case PdbError::OffsetOutOfFile:
        return "entry offset past the end of the file";
    case PdbError::OffsetsOutOfOrder:
        return "entry offsets out of order";
    }
    // Reached only for a value outside the enumeration.
    return "unknown error";
}

// Takes the larger of the stored seed and one past the highest id in use, cut to 24 bits, then
// moves the seed past it. With ids up to 0xFFFFFF the sum 0x1000000 becomes 0, which is turned
// into 1.
uint32_t PdbDatabase::takeUniqueId()
{
    uint32_t highest = 0;
    for (const PdbRecord& r : records)
        highest = std::max(highest, r.uniqueId);
    uint32_t id = std::max(uniqueIdSeed, highest + 1) & 0xFFFFFF;
    if (id == 0)
        id = 1;
    uniqueIdSeed = id + 1;
    return id;
}

PdbError parsePdb(const std::vector<uint8_t>& b, PdbDatabase& out)
{
    const size_t size = b.size();
    if (size < PdbDatabase::HeaderSize)
        return PdbError::Truncated;
    // The name must end with a zero inside its 32-byte field; the header size check above makes
    // these bytes readable.
    const auto nameEnd = std::find(b.begin(), b.begin() + PdbDatabase::NameSize, uint8_t(0));
    if (nameEnd == b.begin() + PdbDatabase::NameSize)
        return PdbError::BadName;

    PdbDatabase db;
    db.name.assign(b.begin(), nameEnd);
    // Header fields sit at fixed big-endian offsets: attributes 32, version 34, dates 36 to 47,
    // modification number 48, info offsets 52 and 56, type 60, creator 64, seed 68, next-list link
    // 72, count 76.
    db.attributes = be16(b, 32);
    db.version = be16(b, 34);
    db.creationDate = be32(b, 36);
    db.modificationDate = be32(b, 40);
    db.backupDate = be32(b, 44);
    db.modificationNumber = be32(b, 48);
    const uint32_t appInfoOffset = be32(b, 52);
    const uint32_t sortInfoOffset = be32(b, 56);
    db.type = be32(b, 60);
    db.creator = be32(b, 64);
    db.uniqueIdSeed = be32(b, 68);
    if (be32(b, 72) != 0)
        return PdbError::ChainedList;
    const size_t count = be16(b, 76);
    // Resource entries hold type (4), id (2) and offset (4); record entries hold offset (4),
    // attributes (1) and a three-byte id. With 3 records the list ends at 78 + 3·8 = 102.
    const size_t entrySize = db.isResourceDb() ? 10 : 8;
    const size_t listEnd = PdbDatabase::HeaderSize + count * entrySize;
    if (listEnd > size)
        return PdbError::Truncated;

    std::vector<size_t> offsets(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = PdbDatabase::HeaderSize + i * entrySize;
        offsets[i] = db.isResourceDb() ? be32(b, at + 6) : be32(b, at);
        // Each data offset must lie between the list end and the file end and never go backwards,
        // so each entry's data can run up to the next offset.
        if (offsets[i] < listEnd || offsets[i] > size)
            return PdbError::OffsetOutOfFile;
        if (i > 0 && offsets[i] < offsets[i - 1])
            return PdbError::OffsetsOutOfOrder;
    }
    // With no entries, data is taken to start at the file end, so info blocks may run to the end
    // of the file.
    const size_t dataStart = count > 0 ? offsets[0] : size;
    for (uint32_t info : {appInfoOffset, sortInfoOffset}) {
        if (info != 0 && (info < listEnd || info > size))
            return PdbError::OffsetOutOfFile;
        // A zero offset means the block is absent; a present block must start before the first
        // entry's data.
        if (info > dataStart)
            return PdbError::OffsetsOutOfOrder;
    }
    if (appInfoOffset != 0 && sortInfoOffset != 0 && sortInfoOffset < appInfoOffset)
        return PdbError::OffsetsOutOfOrder;

    if (appInfoOffset != 0) {
        // App info runs up to sort info when there is one, otherwise up to the first entry's data.
        const size_t end = sortInfoOffset != 0 ? sortInfoOffset : dataStart;
        db.appInfo.assign(b.begin() + appInfoOffset, b.begin() + end);
    }
    if (sortInfoOffset != 0)
        db.sortInfo.assign(b.begin() + sortInfoOffset, b.begin() + dataStart);

    for (size_t i = 0; i < count; ++i) {
        const size_t at = PdbDatabase::HeaderSize + i * entrySize;
        // The last entry runs to the end of the file; two equal offsets give an empty entry.
        const size_t end = i + 1 < count ? offsets[i + 1] : size;
        std::vector<uint8_t> data(b.begin() + offsets[i], b.begin() + end);
        if (db.isResourceDb()) {
            PdbResource r;
            r.type = be32(b, at);
            r.id = be16(b, at + 4);
            r.data = std::move(data);
            db.resources.push_back(std::move(r));
        } else {
            PdbRecord r;
            r.attributes = b[at + 4];
            r.uniqueId = (uint32_t(b[at + 5]) << 16) | (uint32_t(b[at + 6]) << 8) | b[at + 7];
            r.data = std::move(data);
            db.records.push_back(std::move(r));
        }
    }
    // Assigned only here, so `out` keeps its old value on every error return.
    out = std::move(db);
    return PdbError::None;
}

std::vector<uint8_t> PdbDatabase::serialize() const
{
    const size_t count = isResourceDb() ? resources.size() : records.size();
    const size_t entrySize = isResourceDb() ? 10 : 8;
    std::vector<uint8_t> b;
    // Cutting to 31 bytes and padding with zeros always leaves the terminator parsePdb requires.
    std::string fixedName = name.substr(0, NameSize - 1);
    fixedName.resize(NameSize, '\0');
    b.insert(b.end(), fixedName.begin(), fixedName.end());
    put16(b, attributes);
    put16(b, version);
    put32(b, creationDate);
    put32(b, modificationDate);
    put32(b, backupDate);
    put32(b, modificationNumber);

    // Layout: header, entry list, the customary two-byte gap, app info, sort info, data.
    size_t at = HeaderSize + count * entrySize + 2;
    // Offsets are computed before the bytes they point at are appended. For two records and no
    // info blocks, `at` starts at 78 + 2·8 + 2 = 96, and the records sit at 96 and at 96 plus the
    // first record's size.
    const uint32_t appInfoOffset = appInfo.empty() ? 0 : uint32_t(at);
    at += appInfo.size();
    const uint32_t sortInfoOffset = sortInfo.empty() ? 0 : uint32_t(at);
    at += sortInfo.size();
    put32(b, appInfoOffset);
    put32(b, sortInfoOffset);
    put32(b, type);
    put32(b, creator);
    put32(b, uniqueIdSeed);
    // A zero next-list link, the only value parsePdb accepts.
    put32(b, 0);
    put16(b, uint16_t(count));
    for (size_t i = 0; i < count; ++i) {
        if (isResourceDb()) {
            put32(b, resources[i].type);
            put16(b, resources[i].id);
            put32(b, uint32_t(at));
            at += resources[i].data.size();
        } else {
            put32(b, uint32_t(at));
            b.push_back(records[i].attributes);
            b.push_back(uint8_t(records[i].uniqueId >> 16));
            b.push_back(uint8_t(records[i].uniqueId >> 8));
            b.push_back(uint8_t(records[i].uniqueId));
            at += records[i].data.size();
        }
    }
    put16(b, 0);
    b.insert(b.end(), appInfo.begin(), appInfo.end());
    b.insert(b.end(), sortInfo.begin(), sortInfo.end());
    for (size_t i = 0; i < count; ++i) {
        const std::vector<uint8_t>& data = isResourceDb() ? resources[i].data : records[i].data;
        b.insert(b.end(), data.begin(), data.end());
    }
    return b;
}

bool readPdbFile(const std::string& path, PdbDatabase& out, PdbError& error, bool& missing)
{
    missing = false;
    error = PdbError::None;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as missing; any other open failure answers false with `error` still
        // None.
        missing = errno == ENOENT;
        return false;
    }
    struct stat st
    {
    };
    // Non-regular files and files over MaxFileSize are refused before anything is read, also with
    // `error` None.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > MaxFileSize) {
        ::close(fd);
        return false;
    }
    std::vector<uint8_t> bytes(size_t(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file or a read error ends the loop; the bytes read so far are still parsed, so a
        // file that shrank meanwhile shows up as a parse error.
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    bytes.resize(done);
    error = parsePdb(bytes, out);
    return error == PdbError::None;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, unsigned mode)
{
    // The temporary sits beside the target so the rename stays within one filesystem; the process
    // id keeps two processes from sharing one temporary.
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    ::fchmod(fd, mode); // not narrowed by the umask: an executable stays executable
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += size_t(n);
    }
    // Data is flushed before the rename, so the target name never points at unwritten bytes; close
    // is checked because it can report a late write error.
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    // On any failure the temporary is removed and the target is left as it was.
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const size_t slash = path.find_last_of('/');
    // Keeping the slash means a file at the root opens "/" rather than an empty path.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort: its failure does not change the result.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool writePdbFile(const std::string& path, const PdbDatabase& db)
{
    return writeFileAtomically(path, db.serialize());
}

uint32_t palmNow()
{
    // The sum is done in 64 bits and then narrowed, so it wraps modulo 2^32.
    return uint32_t(uint64_t(std::time(nullptr)) + PalmEpochOffset);
}

} // namespace hotsync
