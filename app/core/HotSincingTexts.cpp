// SPDX-License-Identifier: GPL-3.0-or-later
#include "HotSincingTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Res {

// Pairs a lookup name with its English text; QT_TRANSLATE_NOOP marks the text for extraction under
// the context "THotSincingForm" and leaves it a plain string here, so Text must translate with
// that same context.
#define T(name, text)                                                                              \
    {                                                                                              \
        name, QT_TRANSLATE_NOOP("THotSincingForm", text)                                           \
    }

// Returns the one table of every form text, the only source Text searches.
const QList<Entry>& Entries()
{
    // Built once, on the first call, as a function-local static; later calls return the same list.
    static const QList<Entry> entries = {
        T("TemperatureInC", "Temperature in C\u00b0:"),
        T("TemperatureInF", "Temperature in F\u00b0:"),
        T("CyclechartCaption", "Cycle chart"),
        T("AverageLabel", "Average cycle Length = %s days"),
        T("DBGrid1Column0Caption", "Start date"),
        T("DBGrid1Column1Caption", "Cycle length"),
        T("NoActiveUser", "The last active user %s has been deleted anomalously.\n"
                          "Ciclara will recreate it again."),
        T("SettingsWriteError", "The settings file %s cannot be written.\n"
                                "Ciclara goes on, but the active user and other settings "
                                "will not be remembered."),
        T("DamagedTableError", "The table %s is damaged and cannot be read."),
        T("CycleExistsError", "Cycle with the same Start date already exists."),
        T("TempExistsError", "Temperature with the same date already exists."),
        T("MissingExcelWordError", "Check if %s is installed."),
        T("UserNameError", "Enter your name first!"),
        T("RetypePasswordError", "Wrong password! Please retype it again."),
        T("WrongPasswordError", "Wrong password. Try again."),
        T("ExistingUserError", "The %s already exists.\nPlease choose another name."),
        T("ChangeUserError", "Error occured while trying to change user."),
        T("DeleteActiveUserError", "You cannot delete active user."),
        T("DeleteConfirm", "Are you sure you want to delete %s?"),
        T("DeleteCurrCycleConfirm", "Are you sure you want to delete current cycle?"),
        T("ClearCurrDayConfirm", "Are you sure you want to clear current day?"),
        T("ClearWholeMonthConfirm", "Are you sure you want to clear whole month?"),
        T("DeleteAllCycleConfirm", "Are you realy sure you want to delete All cycles?"),
        T("DeleteCurrTempConfirm", "Are you sure you want to delete current temperature?"),
        T("DeleteAllTempConfirm", "Are you sure you want to delete all temperatures?"),
        T("AddDateConfirm", "Do you want to add date %s as new cycle?"),
        T("NameDelimiterError", "A User name cannot contain any of the following charecters:\n"
                                "\\ / : * ? \" < > | "),
        T("LogoLoading", "Loading users database..."),
        T("LogoRunning", "Running Ciclara..."),
        T("CVPeriodCaption", "Period %s days"),
        T("CVOvulationCaption", "Ovulation"),
        T("PredictedDaysCaption", "Predicted days"),
        T("TemperatureCaptionC", "Temperature C\u00b0"),
        T("TemperatureCaptionF", "Temperature \u00b0F"),
        T("TemperaturechartCaption", "Temperature chart"),
        T("ExportCycleHistory", "Cycle History"),
        T("ExportStartDate", "Start Date"),
        T("ExportPeriodLength", "Period Length"),
        T("ExportCycleLength", "Cycle Length"),
        T("ExportTmpCaption", "Temperature History"),
        T("ExportScheduleHistoryCaption", "Schedule History"),
        T("ExportSchDate", "Date"),
        T("ExportSchBleeding", "Bleeding"),
        T("ExportSchPilltime", "Pill time"),
        T("ExportSchNote", "Note"),
        T("ExportHeavy", "Heavy"),
        T("ExportNormal", "Normal"),
        T("ExportSlightly", "Slightly"),
        T("CiclaraWarning", "Ciclara Error"),
        T("CiclaraError", "Ciclara Error"),
        T("CiclaraInformation", "Ciclara Information"),
        T("CiclaraConfirmation", "Ciclara Confirmation"),
        T("EditWindowCaption", "Edit user"),
        T("EditPassCaption", "New password"),
        T("EditRePassCaption", "Retype new password"),
        T("NewWindowCaption", "Add new User"),
        T("NewPassCaption", "Password"),
        T("NewRePassCaption", "Retype password"),
        T("AddNewUserPeriodErrorLabel",
          "The period length must be half or less than cycle length."),
        T("Weight", "weight"),
        T("Height", "height"),
        T("WCaption", "Calcualate your ideal height on the base of your weight!"),
        T("HCaption", "Calcualate your ideal weight on the base of your height!"),
        T("WResultText", "Your ideal weight, given a height of %f %s, shoud be %.1f %s."),
        T("HResultText", "Your ideal height, given a weight of %.1f %s, shoud be %.2f %s."),
        T("ErrorHeightMore", "Height must be more than %.2f %s"),
        T("ErrorHeightLess", "Heigth must be less then %.2f %s"),
        T("ErrorWeightMore", "Weigth must be more then %.2f %s"),
        T("ErrorWeightLess", "Weigth must be less then %.2f %s"),
    };
    return entries;
}

#undef T

// Looks a text up by its name and returns it translated for the current language.
QString Text(const char* name)
{
    // Linear search in table order: the first entry whose name matches wins.
    for (const Entry& e : Entries()) {
        if (qstrcmp(e.name, name) == 0)
            return QCoreApplication::translate("THotSincingForm", e.text);
    }
    // An unknown name gives an empty string, which then formats to an empty result.
    return QString();
}

// Fills printf-like placeholders from args in order, one argument per placeholder.
QString Format(const QString& pattern, const QVariantList& args)
{
    // Matches %s, %d and %f, with an optional one-digit precision such as %.1f; the precision is
    // captured for any conversion but used only by f.
    static const QRegularExpression placeholder(QStringLiteral("%(\\.(\\d))?([sdf])"));
    QString out;
    qsizetype last = 0;
    int argIndex = 0;
    auto it = placeholder.globalMatch(pattern);
    while (it.hasNext()) {
        const auto m = it.next();
        // Copies the literal text between the previous placeholder and this one unchanged.
        out += pattern.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        // With more placeholders than arguments, each surplus placeholder is copied through
        // verbatim, e.g. "%s days" with no args stays "%s days".
        if (argIndex >= args.size()) {
            out += m.captured();
            continue;
        }
        const QVariant& arg = args.at(argIndex++);
        // Group 3 is always exactly one of s, d or f, so taking its first character is enough.
        const QChar conv = m.captured(3).at(0);
        if (conv == QLatin1Char('s')) {
            out += arg.toString();
        } else if (conv == QLatin1Char('d')) {
            // d goes through toLongLong, so a double argument such as 28.0 prints as "28".
            out += QString::number(arg.toLongLong());
        } else {
            // f without a precision uses two decimals: "%f" with 1.5 gives "1.50", "%.1f" with
            // 57.26 gives "57.3".
            const int prec = m.captured(2).isEmpty() ? 2 : m.captured(2).toInt();
            out += QString::number(arg.toDouble(), 'f', prec);
        }
    }
    // Appends the text after the last placeholder; arguments left over once every placeholder is
    // filled are ignored.
    out += pattern.mid(last);
    return out;
}

// Translates first and formats afterwards, so a translated pattern supplies its own placeholders.
QString Text(const char* name, const QVariantList& args)
{
    // Example: Text("AverageLabel", {28}) yields "Average cycle Length = 28 days", because %s
    // takes the argument's toString().
    return Format(Text(name), args);
}

} // namespace Res
