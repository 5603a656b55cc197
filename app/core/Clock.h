// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>

#include <functional>

// The one source of "today" for the window, every screen and dialog. Tests set a fixed day
// so that no check reads the date twice around midnight.
namespace Clock {

QDate Today();
// Replaces the system date; an empty function brings it back.
void SetToday(std::function<QDate()> source);
// Convenience for a fixed day; an invalid date brings the system date back.
void SetToday(const QDate& day);

} // namespace Clock
