// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShareBlock.h"

#include <cstring>
#include <vector>

namespace ShareBlock {

namespace {

using namespace Link;

// memcpy reads the count at any alignment; the value is taken as it lies in memory, little-endian
// by the header's assertion.
int32_t readCount(const unsigned char* block)
{
    int32_t count = 0;
    std::memcpy(&count, block + CountOffset, sizeof count);
    return count;
}

void writeCount(unsigned char* block, int32_t count)
{
    std::memcpy(block + CountOffset, &count, sizeof count);
}

// Each record is copied aside before checking, so a packed record is read at any offset; the first
// invalid record refuses the whole payload, and a count of 0 passes.
template <typename Record> bool allValid(const unsigned char* bytes, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        Record record;
        std::memcpy(&record, bytes + std::size_t(i) * sizeof(Record), sizeof(Record));
        if (!isValidRecord(record))
            return false;
    }
    return true;
}

bool payloadValid(Payload kind, const unsigned char* bytes, int32_t count)
{
    switch (kind) {
    case Payload::Temperatures:
        return allValid<LinkTemperatureRecord>(bytes, count);
    case Payload::Cycles:
        return allValid<LinkCycleRecord>(bytes, count);
    case Payload::Pills:
        return allValid<LinkPillRecord>(bytes, count);
    case Payload::NoteRecords:
        return allValid<LinkNoteRecord>(bytes, count);
    // Here count is bytes: "ab\0c\0" with count 5 ends in a zero byte and passes, and count 0
    // passes with no bytes read.
    case Payload::NoteArray:
        // Every text ends with its zero byte inside the payload.
        return count == 0 || bytes[count - 1] == 0;
    case Payload::Versions:
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

// The note record's date and bleeding code; its spare byte is neither written nor read.
constexpr std::size_t NoteRecordUsedBytes = offsetof(LinkNoteRecord, spare);

// Note records copy only their first NoteRecordUsedBytes bytes, so each destination record's spare
// byte keeps its value.
void copyItems(Payload kind, unsigned char* to, const unsigned char* from, int32_t count)
{
    const std::size_t size = std::size_t(itemSize(kind));
    if (kind != Payload::NoteRecords) {
        std::memcpy(to, from, std::size_t(count) * size);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(to + std::size_t(i) * size, from + std::size_t(i) * size, NoteRecordUsedBytes);
}

} // namespace

int itemSize(Payload kind)
{
    switch (kind) {
    case Payload::Temperatures:
        return sizeof(LinkTemperatureRecord);
    case Payload::Cycles:
        return sizeof(LinkCycleRecord);
    case Payload::Pills:
        return sizeof(LinkPillRecord);
    case Payload::NoteRecords:
        return sizeof(LinkNoteRecord);
    case Payload::NoteArray:
        return 1;
    case Payload::Versions:
        return sizeof(int16_t);
    }
    return 1;
}

// Whole items only: cycle records give 49,996 / 8 = 6,249 and temperature records 49,996 / 4 =
// 12,499.
int capacity(Payload kind)
{
    return PayloadCapacity / itemSize(kind);
}

bool store(unsigned char* block, Payload kind, const void* items, const int32_t* count)
{
    if (!block || !count)
        return false;
    const int32_t n = *count;
    // A null array is accepted only with 0 items; then only the count is written and the payload
    // bytes stay.
    if (n < 0 || n > capacity(kind) || (n > 0 && !items))
        return false;
    writeCount(block, n);
    copyItems(kind, block + PayloadOffset, static_cast<const unsigned char*>(items), n);
    return true;
}

bool fetch(const unsigned char* block, Payload kind, void* items, int32_t* count)
{
    if (!block || !count)
        return false;
    const int32_t n = readCount(block);
    // The count is checked against capacity before any byte is read, so the copy below stays
    // inside the block's payload.
    if (n < 0 || n > capacity(kind) || (n > 0 && !items))
        return false;
    // The other process may still write the block: check and hand over one private copy.
    const std::size_t bytes = std::size_t(n) * std::size_t(itemSize(kind));
    // Checking and handing over the same private copy means a concurrent write by the other
    // process cannot slip past the validation.
    std::vector<unsigned char> copy(block + PayloadOffset, block + PayloadOffset + bytes);
    if (!payloadValid(kind, copy.data(), n))
        return false;
    // The caller's array and *count change only after every check passed.
    copyItems(kind, static_cast<unsigned char*>(items), copy.data(), n);
    *count = n;
    return true;
}

bool storeUserName(unsigned char* block, const char* name, int32_t* length)
{
    if (!block || !name || !length || *length < 1 || *length > MaxUserNameBytes)
        return false;
    // The text must end exactly where *length says: no earlier zero byte, one at the end.
    const std::size_t textLength = strnlen(name, std::size_t(*length));
    // "ann" with *length 4 passes (3 + 1); *length 3 fails, as strnlen stops at 3; "a\0n" with 4
    // fails, strnlen giving 1.
    if (textLength + 1 != std::size_t(*length))
        return false;
    writeCount(block, *length);
    std::memcpy(block + PayloadOffset, name, std::size_t(*length));
    *length = int32_t(textLength);
    return true;
}

bool fetchUserName(const unsigned char* block, char* name, int32_t* length)
{
    if (!block || !name || !length)
        return false;
    const int32_t n = readCount(block);
    // A stored name longer than the caller's room is refused before anything is copied.
    if (n < 1 || n > MaxUserNameBytes || n > *length)
        return false;
    std::vector<char> copy(block + PayloadOffset, block + PayloadOffset + n);
    if (strnlen(copy.data(), std::size_t(n)) + 1 != std::size_t(n))
        return false;
    std::memcpy(name, copy.data(), std::size_t(n));
    *length = n;
    return true;
}

std::string blockName(unsigned userId, const std::string& runtimeFolder)
{
    // FNV-1a: a short, stable tag of the runtime folder's path.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : runtimeFolder) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string tag(16, '0');
    // Fills the 16 hex digits from the right, four bits of the hash per digit.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        tag[std::size_t(i)] = digits[hash & 0xF];
    // For user 1000 this gives "/ShareDllData.1000." followed by the 16-digit tag; the leading '/'
    // is the form shm_open takes.
    return std::string("/") + SharedBlockName + '.' + std::to_string(userId) + '.' + tag;
}

} // namespace ShareBlock
