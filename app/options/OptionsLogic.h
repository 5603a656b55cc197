// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Globals.h"

#include <QLocale>
#include <QStringList>

#include <optional>

// What the options dialog decides without widgets: the five colour schemes of the date
// pickers, the scheme a stored Prototype names, the week-day names of its list and the
// languages of its language list.
namespace OptionsDialog {

constexpr int SchemeCount = 5;

// A colour in the stored layout: red in the lowest byte, then green, then blue.
constexpr quint32 Rgb(int red, int green, int blue)
{
    return quint32(red) | quint32(green) << 8 | quint32(blue) << 16;
}

// One colour scheme: the colour of its button and the look it gives every date picker.
struct ColorScheme
{
    quint32 buttonColor;
    quint8 style;
    quint8 red2, red1, green2, green1, blue2, blue1;
    quint32 dateFont, daysFont, selectedDaysFont, titleFont, weekDaysFont;
};

// Scheme 0 (blue), 1 (orange), 2 (yellow), 3 (green) or 4 (brown); index must be 0..4.
const ColorScheme& Scheme(int index);

// Puts the scheme's style, six gradient components and five font colours into the
// record; the first weekday and the scheme index stay as they are.
void ApplyScheme(Globals::CalendarSettingsRecord& record, int index);

// The scheme a stored Prototype names. An absent (empty) value is scheme 0, and so is a
// value that is not a number, which a damaged settings file may hold. A number outside
// 0..4 names no scheme.
std::optional<int> SchemeFromPrototype(const QString& prototype);

// The seven day names of the week-start list, Sunday first, each beginning with a capital:
// the built-in English names, or the locale's long names when native is on.
QStringList DayNames(bool native, const QLocale& locale = QLocale());

// The user-interface languages and their places in the language list.
constexpr int BulgarianLanguage = 2;
constexpr int EnglishLanguage = 1033;
// The list entry for a language: 0 Bulgarian, 1 English, -1 for any other identifier.
int LanguageIndex(int languageId);
// The language an entry stands for; -1 (no entry chosen) keeps the current one.
int LanguageAt(int index, int currentLanguageId);

} // namespace OptionsDialog
