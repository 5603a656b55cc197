// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandheldRecords.h"

#include <algorithm>
#include <cstring>

namespace Conduit {

namespace {

// Reads a big-endian value: bytes 0x01 0x2C give 300.
uint16_t be16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

uint32_t be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

void put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

} // namespace

bool decodeTemperature(const uint8_t* data, size_t size, TemperatureRecord& out)
{
    if (!data || size < HandheldTemperatureSize)
        return false;
    out.date = be16(data);
    // The unsigned value is taken as signed: bytes FF FE give -2.
    out.temperature = int16_t(be16(data + 2));
    return true;
}

std::array<uint8_t, HandheldTemperatureSize> encodeTemperature(const TemperatureRecord& r)
{
    std::array<uint8_t, HandheldTemperatureSize> b{};
    put16(b.data(), r.date);
    put16(b.data() + 2, uint16_t(r.temperature));
    return b;
}

bool decodeCycle(const uint8_t* data, size_t size, CycleRecord& out)
{
    if (!data || size < HandheldCycleSize)
        return false;
    out.date = be16(data);
    out.periodLength = int16_t(be16(data + 2));
    // Bytes 4 to 7 hold the cycle length as a 32-bit big-endian value.
    out.cycleLength = int32_t(be32(data + 4));
    return true;
}

std::array<uint8_t, HandheldCycleSize> encodeCycle(const CycleRecord& r)
{
    std::array<uint8_t, HandheldCycleSize> b{};
    put16(b.data(), r.date);
    put16(b.data() + 2, uint16_t(r.periodLength));
    put32(b.data() + 4, uint32_t(r.cycleLength));
    return b;
}

bool decodePill(const uint8_t* data, size_t size, PillRecord& out)
{
    if (!data || size < HandheldPillSize)
        return false;
    // Bytes 0 and 1 are skipped. The date is at bytes 2 and 3, the hour at byte 4 and the minute
    // at byte 5.
    out.date = be16(data + 2);
    out.hour = data[4];
    out.minute = data[5];
    return true;
}

std::array<uint8_t, HandheldPillSize> encodePill(const PillRecord& r)
{
    // Bytes 0-1 and 6-11 belong to the handheld program; a new record carries zeros there.
    std::array<uint8_t, HandheldPillSize> b{};
    put16(b.data() + 2, r.date);
    b[4] = r.hour;
    b[5] = r.minute;
    return b;
}

bool decodeNote(const uint8_t* data, size_t size, NoteRecord& out, std::string& text)
{
    if (!data || size < HandheldNoteMinimumSize)
        return false;
    // Bytes 0 to 2 hold the date and bleeding, so the text search starts at byte 3. For example,
    // the 6-byte record d d b 'h' 'i' 0 gives "hi".
    const uint8_t* begin = data + 3;
    const uint8_t* end = data + size;
    const uint8_t* zero = std::find(begin, end, uint8_t(0));
    if (zero == end)
        return false; // an unterminated text would run past the record
    out.date = be16(data);
    out.bleeding = data[2];
    // spare is always set to zero rather than read from the record.
    out.spare = 0;
    text.assign(reinterpret_cast<const char*>(begin), size_t(zero - begin));
    return true;
}

std::vector<uint8_t> encodeNote(const NoteRecord& r, const std::string& text)
{
    // For example, "hi" gives 7 bytes: the date, bleeding, 'h', 'i', then two zero bytes already
    // in place from the zero fill.
    std::vector<uint8_t> b(text.size() + 5, 0);
    put16(b.data(), r.date);
    b[2] = r.bleeding;
    if (!text.empty())
        std::memcpy(b.data() + 3, text.data(), text.size());
    return b;
}

bool NoteArray::append(const std::string& text)
{
    // A text with a zero byte of its own would come back as two texts when texts() splits the
    // array.
    if (text.find('\0') != std::string::npos)
        return false;
    // The sum is taken in 64 bits so it cannot wrap. With the default capacity, 999998 bytes held
    // plus a 1-byte text and its zero byte is exactly 1000000 and fits; a 2-byte text is refused.
    if (int64_t(m_bytes.size()) + int64_t(text.size()) + 1 > m_capacity)
        return false;
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    m_bytes.push_back('\0');
    return true;
}

bool NoteArray::assign(const char* data, int32_t length)
{
    // A null data pointer is accepted only with length 0, which empties the array.
    if (length < 0 || length > m_capacity || (length > 0 && !data))
        return false;
    m_bytes.assign(data, data + length);
    return true;
}

bool NoteArray::texts(int32_t count, std::vector<std::string>& out) const
{
    if (count < 0)
        return false;
    std::vector<std::string> found;
    found.reserve(size_t(count));
    size_t at = 0;
    // Each pass starts just after the previous zero byte. If the bytes end first, find reaches the
    // end and the call fails with out untouched.
    for (int32_t i = 0; i < count; ++i) {
        const auto begin = m_bytes.begin() + ptrdiff_t(at);
        const auto zero = std::find(begin, m_bytes.end(), '\0');
        if (zero == m_bytes.end())
            return false;
        found.emplace_back(begin, zero);
        at = size_t(zero - m_bytes.begin()) + 1;
    }
    // out is replaced only on success; a count of 0 gives an empty list.
    out = std::move(found);
    return true;
}

} // namespace Conduit
