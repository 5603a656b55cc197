// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsLogic.h"

namespace OptionsDialog {

namespace {

// Schemes 0, 1 and 3 take their selected-days font from this Globals value rather than from a
// fixed Rgb.
constexpr quint32 WindowText = Globals::SystemWindowTextColor;

// clang-format off
constexpr ColorScheme Schemes[SchemeCount] = {
    // button colour      style R2   R1   G2   G1   B2   B1   date font            days font         selected days font  title font           week-days font
    {Rgb(0, 153, 204),   3,    255, 0,   255, 150, 255, 200, Rgb(0, 255, 255),   Rgb(0, 0, 0),     WindowText,         Rgb(0, 0, 0),        Rgb(255, 255, 255)},
    {Rgb(255, 153, 102), 0,    255, 100, 150, 0,   100, 0,   Rgb(244, 254, 231), Rgb(255, 255, 255), WindowText,       Rgb(255, 255, 255),  Rgb(223, 255, 232)},
    {Rgb(255, 204, 51),  2,    255, 255, 255, 200, 255, 0,   Rgb(193, 63, 0),    Rgb(64, 0, 64),   Rgb(193, 63, 0),    Rgb(193, 63, 0),     Rgb(193, 63, 0)},
    {Rgb(0, 153, 0),     4,    0,   0,   250, 100, 0,   0,   Rgb(244, 254, 231), Rgb(255, 255, 255), WindowText,       Rgb(255, 255, 255),  Rgb(223, 255, 232)},
    {Rgb(204, 153, 0),   2,    255, 180, 196, 100, 0,   0,   Rgb(252, 253, 213), Rgb(255, 255, 255), Rgb(64, 0, 64),   Rgb(252, 253, 213),  Rgb(255, 255, 255)},
};
// clang-format on

const char* const EnglishDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};

} // namespace

const ColorScheme& Scheme(int index)
{
    // Q_ASSERT checks only in debug builds, so callers must keep the index within 0..SchemeCount-1
    // themselves.
    Q_ASSERT(index >= 0 && index < SchemeCount);
    return Schemes[index];
}

void ApplyScheme(Globals::CalendarSettingsRecord& record, int index)
{
    const ColorScheme& s = Scheme(index);
    // Only the look fields are copied; StartOfWeek and Scheme are left for the caller to set, as
    // ColorSpeedButton1Click does.
    record.Style = s.style;
    record.Red2 = s.red2;
    record.Red1 = s.red1;
    record.Green2 = s.green2;
    record.Green1 = s.green1;
    record.Blue2 = s.blue2;
    record.Blue1 = s.blue1;
    record.CalendarDateFont = s.dateFont;
    record.CalendarDaysFont = s.daysFont;
    record.CalendarSelectedDaysFont = s.selectedDaysFont;
    record.CalendarTitleFont = s.titleFont;
    record.CalendarWeekDaysFont = s.weekDaysFont;
}

std::optional<int> SchemeFromPrototype(const QString& prototype)
{
    // For example " 3 " gives 3, "" and "abc" give 0, while "7" and "-1" give nothing, so a caller
    // can keep its current scheme.
    const QString text = prototype.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        return 0;
    if (number < 0 || number >= SchemeCount)
        return std::nullopt;
    return number;
}

QStringList DayNames(bool native, const QLocale& locale)
{
    QStringList names;
    // Index 0 is Sunday, to match the list rows and StartOfWeek, which count from Sunday.
    for (int day = 0; day < 7; ++day) {
        // QLocale counts Monday 1 ... Sunday 7.
        QString name = native ? locale.dayName(day == 0 ? 7 : day, QLocale::LongFormat)
                              : QString::fromLatin1(EnglishDayNames[day]);
        // Only the first character is raised, since a locale may return lower-case names; an empty
        // name is left as it is.
        if (!name.isEmpty())
            name[0] = name.at(0).toUpper();
        names << name;
    }
    return names;
}

int LanguageIndex(int languageId)
{
    // LanguageIndex and LanguageAt are inverses for rows 0 and 1, so a language chosen on one
    // showing is selected again on the next.
    if (languageId == BulgarianLanguage)
        return 0;
    if (languageId == EnglishLanguage)
        return 1;
    return -1;
}

int LanguageAt(int index, int currentLanguageId)
{
    // For example LanguageAt(-1, 1033) keeps 1033, so a list with no entry chosen never changes
    // the language.
    if (index == 0)
        return BulgarianLanguage;
    if (index == 1)
        return EnglishLanguage;
    return currentLanguageId;
}

} // namespace OptionsDialog
