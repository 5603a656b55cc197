// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

namespace Clock {

namespace {
// A function-local static created on first use; an empty function means the system date is used.
std::function<QDate()>& source()
{
    static std::function<QDate()> s;
    return s;
}
} // namespace

QDate Today()
{
    if (const auto& s = source())
        return s();
    return QDate::currentDate();
}

void SetToday(std::function<QDate()> s)
{
    source() = std::move(s);
}

void SetToday(const QDate& day)
{
    // Capturing the day by value fixes it for every later Today call.
    if (day.isValid())
        source() = [day] { return day; };
    else
        source() = nullptr;
}

} // namespace Clock
