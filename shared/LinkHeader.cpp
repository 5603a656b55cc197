// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkHeader.h"

#include <limits>

namespace Link {

namespace {

constexpr int FirstPackedYear = 1904;
constexpr int LastPackedYear = FirstPackedYear + 127;
constexpr int FreezingTenths = 320; // 32.0 F
constexpr int FahrenheitCodeOffset = 260;

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

bool isValidCalendarDay(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

std::optional<uint16_t> encodePackedDate(int year, int month, int day)
{
    if (year < FirstPackedYear || year > LastPackedYear || !isValidCalendarDay(year, month, day))
        return std::nullopt;
    return uint16_t(((year - FirstPackedYear) << 9) | (month << 5) | day);
}

std::optional<CalendarDay> decodePackedDate(uint16_t packed)
{
    const CalendarDay d{FirstPackedYear + (packed >> 9), (packed >> 5) & 0x0F, packed & 0x1F};
    if (!isValidCalendarDay(d.year, d.month, d.day))
        return std::nullopt;
    return d;
}

std::optional<int16_t> encodeTemperatureCode(int fahrenheitTenths, TemperatureScale scale)
{
    long code = 0;
    if (scale == TemperatureScale::Celsius) {
        const long aboveFreezing = long(fahrenheitTenths) - FreezingTenths;
        if (aboveFreezing < 0)
            return std::nullopt;
        // Tenths of a degree Celsius, nearest: x * 5 / 9 never falls on a half.
        code = (aboveFreezing * 10 + 9) / 18;
        if (code > TemperatureCodeCelsiusLimit)
            return std::nullopt;
        // A reading entered in Fahrenheit may fall between two Celsius tenths; sent as
        // Celsius it would come back a tenth off. Such a reading travels in Fahrenheit, which
        // the code's range tells apart, so every reading comes back exactly as stored.
        const auto back = decodeTemperatureCode(int16_t(code));
        if (!back || back->fahrenheitTenths != fahrenheitTenths)
            return encodeTemperatureCode(fahrenheitTenths, TemperatureScale::Fahrenheit);
    } else {
        code = long(fahrenheitTenths) - FahrenheitCodeOffset;
        if (code <= TemperatureCodeCelsiusLimit || code > std::numeric_limits<int16_t>::max())
            return std::nullopt;
    }
    return int16_t(code);
}

std::optional<DecodedTemperature> decodeTemperatureCode(int16_t code)
{
    if (code < 0)
        return std::nullopt;
    if (code > TemperatureCodeCelsiusLimit)
        return DecodedTemperature{code + FahrenheitCodeOffset, TemperatureScale::Fahrenheit};
    // Tenths of a degree Fahrenheit, nearest: x * 9 / 5 never falls on a half.
    const int tenths = (code * 18 + 5) / 10 + FreezingTenths;
    return DecodedTemperature{tenths, TemperatureScale::Celsius};
}

std::optional<uint8_t> handheldBleedingCode(int desktopCode)
{
    if (desktopCode == 0)
        return uint8_t(0);
    if (desktopCode >= 1 && desktopCode <= 3)
        return uint8_t(4 - desktopCode);
    return std::nullopt;
}

std::optional<int> desktopBleedingCode(uint8_t handheldCode)
{
    if (handheldCode == 0)
        return 0;
    if (handheldCode >= 1 && handheldCode <= 3)
        return 4 - handheldCode;
    return std::nullopt;
}

bool isValidRecord(const LinkTemperatureRecord& record)
{
    return decodePackedDate(record.date) && decodeTemperatureCode(record.temperature);
}

bool isValidRecord(const LinkCycleRecord& record)
{
    return decodePackedDate(record.date) && record.periodLength >= 0 && record.cycleLength >= 0;
}

bool isValidRecord(const LinkPillRecord& record)
{
    return decodePackedDate(record.date) && record.hour <= 23 && record.minute <= 59;
}

bool isValidRecord(const LinkNoteRecord& record)
{
    return decodePackedDate(record.date).has_value();
}

} // namespace Link
