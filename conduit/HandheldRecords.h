// SPDX-License-Identifier: GPL-3.0-or-later
// The handheld program's record layouts (big-endian) and the conduit's in-memory records
// (host byte order, the layouts the link library exchanges with the desktop program).
// Every decoder checks the record's size first and refuses a short or malformed record.
#pragma once

#include "LinkHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Conduit {

// Capacities of the conduit's memory.
constexpr int32_t MaxTemperatureRecords = 50000;
constexpr int32_t MaxCycleRecords = 50000;
constexpr int32_t MaxPillRecords = 50000;
constexpr int32_t MaxNoteRecords = 100000;
constexpr int32_t NoteArraySize = 1000000;

// The records in the conduit's memory are the link records the desktop program exchanges.
using TemperatureRecord = Link::LinkTemperatureRecord;
using CycleRecord = Link::LinkCycleRecord;
using PillRecord = Link::LinkPillRecord;
using NoteRecord = Link::LinkNoteRecord;

// Sizes of the handheld records.
constexpr size_t HandheldTemperatureSize = 4;
constexpr size_t HandheldCycleSize = 8;
constexpr size_t HandheldPillSize = 12;
constexpr size_t HandheldNoteMinimumSize = 4; // date, bleeding, the text's zero byte

bool decodeTemperature(const uint8_t* data, size_t size, TemperatureRecord& out);
std::array<uint8_t, HandheldTemperatureSize> encodeTemperature(const TemperatureRecord& r);

bool decodeCycle(const uint8_t* data, size_t size, CycleRecord& out);
std::array<uint8_t, HandheldCycleSize> encodeCycle(const CycleRecord& r);

bool decodePill(const uint8_t* data, size_t size, PillRecord& out);
std::array<uint8_t, HandheldPillSize> encodePill(const PillRecord& r);

// The text runs from byte 3 to its zero byte, which must lie inside the record; `text` gets
// the text without the zero byte.
bool decodeNote(const uint8_t* data, size_t size, NoteRecord& out, std::string& text);
// Date, bleeding, the text, its zero byte and a spare zero byte: text length + 5 bytes.
std::vector<uint8_t> encodeNote(const NoteRecord& r, const std::string& text);

// The NoteArray: the note texts one after another, each followed by a zero byte, in a buffer
// of fixed capacity with a signed 32-bit byte length.
class NoteArray
{
public:
    explicit NoteArray(int32_t capacity = NoteArraySize) : m_capacity(capacity) {}

    void clear() { m_bytes.clear(); }
    int32_t length() const { return int32_t(m_bytes.size()); }
    const std::vector<char>& bytes() const { return m_bytes; }

    // Appends one text and its zero byte; false, with nothing appended, when the text has
    // a zero byte of its own or would not fit.
    bool append(const std::string& text);
    // Takes over bytes received from the desktop; false when they exceed the capacity.
    bool assign(const char* data, int32_t length);
    // Splits into `count` texts in order; false when the bytes hold fewer than `count`
    // terminated texts, so a short array is never read past its end.
    bool texts(int32_t count, std::vector<std::string>& out) const;

private:
    int32_t m_capacity;
    std::vector<char> m_bytes;
};

} // namespace Conduit
