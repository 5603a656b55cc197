// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// What the desktop link window, the link library and the conduit share: the shared block's
// layout, the records that travel through it, their date, temperature and bleeding codes,
// and the link message numbers. Plain C++, no Qt, so every side can use it.
namespace Link {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the block's records are copied as they lie in memory and are little-endian");

// Caption (and local endpoint name) of the desktop program's link window.
constexpr const char* LinkFormName = "Ciclara Link Form";
// Name of the shared block; the OS user id is appended.
constexpr const char* SharedBlockName = "ShareDllData";
constexpr int SharedBlockSize = 50000;

// Block layout: a signed 32-bit item count, then the payload, packed without gaps.
constexpr int CountOffset = 0;
constexpr int PayloadOffset = 4;
constexpr int PayloadCapacity = SharedBlockSize - PayloadOffset; // 49,996 bytes

// Link messages run from 0x812C to 0x8139; LM_CLOSE is posted, the others are sent.
constexpr int FirstLinkMessage = 0x812C;
constexpr int LastLinkMessage = 0x8139;
constexpr int LM_GETTEMPERATURES = 0x812C;
constexpr int LM_SETTEMPERATURES = 0x812D;
constexpr int LM_GETCYCLES = 0x812E;
constexpr int LM_SETCYCLES = 0x812F;
constexpr int LM_GETPILLS = 0x8130;
constexpr int LM_SETPILLS = 0x8131;
constexpr int LM_GETNOTERECORDS = 0x8132;
constexpr int LM_SETNOTERECORDS = 0x8133;
constexpr int LM_GETNOTEARRAY = 0x8134;
constexpr int LM_SETNOTEARRAY = 0x8135;
constexpr int LM_CLOSE = 0x8136;
constexpr int LM_SETUSERNAME = 0x8138;
constexpr int LM_GETSUPPORTEDVERSIONS = 0x8139;

// The only handheld program version either side accepts (5.0).
constexpr int16_t SupportedVersion = 500;

#pragma pack(push, 1)
struct LinkTemperatureRecord
{
    uint16_t date;       // PackedDate
    int16_t temperature; // TemperatureCode
};

struct LinkCycleRecord
{
    uint16_t date;        // PackedDate of the first day
    int16_t periodLength; // days
    int32_t cycleLength;  // days
};

struct LinkPillRecord
{
    uint16_t date;  // PackedDate
    uint8_t hour;   // 0..23
    uint8_t minute; // 0..59
};

struct LinkNoteRecord
{
    uint16_t date;    // PackedDate
    uint8_t bleeding; // HandheldBleedingCode
    uint8_t spare;    // neither written nor read
};
#pragma pack(pop)

static_assert(sizeof(LinkTemperatureRecord) == 4, "temperature record layout");
static_assert(sizeof(LinkCycleRecord) == 8, "cycle record layout");
static_assert(sizeof(LinkPillRecord) == 4, "pill record layout");
static_assert(sizeof(LinkNoteRecord) == 4, "note record layout");

// How many items of each payload kind fit the block. Arrays that receive a fetch need no
// more room than this: a fetch never copies more.
constexpr int MaxTemperatureRecords = PayloadCapacity / int(sizeof(LinkTemperatureRecord));
constexpr int MaxCycleRecords = PayloadCapacity / int(sizeof(LinkCycleRecord));
constexpr int MaxPillRecords = PayloadCapacity / int(sizeof(LinkPillRecord));
constexpr int MaxNoteRecords = PayloadCapacity / int(sizeof(LinkNoteRecord));
constexpr int MaxVersions = PayloadCapacity / int(sizeof(int16_t));
constexpr int MaxNoteArrayBytes = PayloadCapacity;
constexpr int MaxUserNameBytes = PayloadCapacity; // terminator included

struct CalendarDay
{
    int year;
    int month;
    int day;
    bool operator==(const CalendarDay& o) const
    {
        return year == o.year && month == o.month && day == o.day;
    }
};

bool isValidCalendarDay(int year, int month, int day);

// PackedDate, the handheld's own date layout: bits 15-9 year - 1904, bits 8-5 month, bits 4-0
// day. Years 1904..2031. A day outside that range or no real day is refused.
std::optional<uint16_t> encodePackedDate(int year, int month, int day);
// Refuses a value that names no real day (month 0 or 13..15, day 0, 30 February).
std::optional<CalendarDay> decodePackedDate(uint16_t packed);

enum class TemperatureScale
{
    Celsius = 0,
    Fahrenheit = 1
};

// Codes up to this value are tenths of a degree Celsius; above it, tenths of a degree
// Fahrenheit minus 260.
constexpr int TemperatureCodeCelsiusLimit = 420;

// The code of a stored reading (tenths of a degree Fahrenheit, 979 = 97.9 F) on the user's
// scale, rounded to the nearest tenth. Refused when the code would be read back on the
// other scale (a Celsius code above 420, a Fahrenheit code of 420 or less) or is negative.
std::optional<int16_t> encodeTemperatureCode(int fahrenheitTenths, TemperatureScale scale);

struct DecodedTemperature
{
    int fahrenheitTenths;   // the stored value, rounded to a tenth of a degree Fahrenheit
    TemperatureScale scale; // the scale the code was written on
};
// Refuses a negative code, which no reading produces.
std::optional<DecodedTemperature> decodeTemperatureCode(int16_t code);

// HandheldBleedingCode: 0 none; 1, 2, 3 are the desktop's codes 3, 2, 1. Other values on
// either side have no counterpart and are refused.
std::optional<uint8_t> handheldBleedingCode(int desktopCode);
std::optional<int> desktopBleedingCode(uint8_t handheldCode);

// Whether a received record can be stored at all: its date is a real day, its temperature
// code decodes, its time of day exists, its lengths are not negative. The bleeding code is
// left to the receiver, which knows what to do with each value.
bool isValidRecord(const LinkTemperatureRecord& record);
bool isValidRecord(const LinkCycleRecord& record);
bool isValidRecord(const LinkPillRecord& record);
bool isValidRecord(const LinkNoteRecord& record);

} // namespace Link
