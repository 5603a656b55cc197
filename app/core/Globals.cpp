// SPDX-License-Identifier: GPL-3.0-or-later
#include "Globals.h"

#include "HotSincingTexts.h"
#include "MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Globals {

namespace {

// All program-wide values live in this one function-local static; ResetState replaces it
// wholesale, except for the caption handler.
struct State
{
    QString currentUserDir;
    QString activeUser;
    int languageId = 1033;
    bool nativeLanguage = false;
    int temperatureScale = 0;
    bool restartRequested = false;
    QString helpFile = QStringLiteral("Ciclara.hlp");
    CalendarSettingsRecord calendar;
    std::function<void(const QString&)> captionHandler;
    // Limits the settings write error to one message per state.
    bool settingsFailureReported = false;
};

State& state()
{
    static State s;
    return s;
}

const QString CalKey = QStringLiteral("CalProparties");

// The thirteen integer values of the calendar key, in their stored order.
struct CalValue
{
    const char* name;
    bool wide; // 32-bit colour rather than an 8-bit field
    // Exactly one of the two member pointers is set per entry, as chosen by wide. writeCalendar
    // and SyncCalendarSettings both walk this table, so a change here changes both the stored
    // names and their order.
    quint32 CalendarSettingsRecord::*wideField;
    quint8 CalendarSettingsRecord::*byteField;
};

// Scheme is not in the table, so it is never written or read; SyncCalendarSettings keeps it by
// hand when it falls back to defaults.
const CalValue calValues[] = {
    {"StartOfWeek", false, nullptr, &CalendarSettingsRecord::StartOfWeek},
    {"Style", false, nullptr, &CalendarSettingsRecord::Style},
    {"Red2", false, nullptr, &CalendarSettingsRecord::Red2},
    {"Red1", false, nullptr, &CalendarSettingsRecord::Red1},
    {"Green2", false, nullptr, &CalendarSettingsRecord::Green2},
    {"Green1", false, nullptr, &CalendarSettingsRecord::Green1},
    {"Blue2", false, nullptr, &CalendarSettingsRecord::Blue2},
    {"Blue1", false, nullptr, &CalendarSettingsRecord::Blue1},
    {"CalendarDateFont", true, &CalendarSettingsRecord::CalendarDateFont, nullptr},
    {"CalendarDaysFont", true, &CalendarSettingsRecord::CalendarDaysFont, nullptr},
    {"CalendarSelectedDaysFont", true, &CalendarSettingsRecord::CalendarSelectedDaysFont, nullptr},
    {"CalendarTitleFont", true, &CalendarSettingsRecord::CalendarTitleFont, nullptr},
    {"CalendarWeekDaysFont", true, &CalendarSettingsRecord::CalendarWeekDaysFont, nullptr},
};

// Opens the settings file; "could be opened" means the file can be written.
std::unique_ptr<QSettings> openSettings()
{
    // Creates the file's folder first so that QSettings can write the file there.
    const QString path = SettingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

bool writable(QSettings& s)
{
    // Syncing first makes isWritable and status reflect the actual write rather than the state
    // before it.
    s.sync();
    return s.isWritable() && s.status() == QSettings::NoError;
}

QString key(const QString& sub, const QString& value)
{
    return sub + QLatin1Char('/') + value;
}

bool groupExists(QSettings& s, const QString& group)
{
    return s.childGroups().contains(group);
}

// A stored integer read as its low 32 bits; a missing or non-numeric value gives
// nothing, so the caller keeps its default.
std::optional<quint32> readInteger(QSettings& s, const QString& k)
{
    const QVariant v = s.value(k);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    // Read as trimmed text so stored numbers with spaces still parse; keeping the low 32 bits
    // turns -1 into 0xFFFFFFFF and 4294967297 into 1.
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<quint32>(n & 0xFFFFFFFFLL);
}

void writeCalendar(QSettings& s, const CalendarSettingsRecord& rec, bool native)
{
    // NativeLanguage is stored as 0 or 1 beside the table values, and byte fields are stored as
    // plain ints.
    s.setValue(key(CalKey, QStringLiteral("NativeLanguage")), native ? 1 : 0);
    for (const CalValue& cv : calValues) {
        const QString k = key(CalKey, QLatin1String(cv.name));
        if (cv.wide)
            s.setValue(k, rec.*cv.wideField);
        else
            s.setValue(k, int(rec.*cv.byteField));
    }
}

} // namespace

bool CalendarSettingsRecord::operator==(const CalendarSettingsRecord& o) const
{
    // Scheme takes part in the comparison even though it is not stored in the settings file.
    return StartOfWeek == o.StartOfWeek && Scheme == o.Scheme && Style == o.Style &&
           Red2 == o.Red2 && Red1 == o.Red1 && Green2 == o.Green2 && Green1 == o.Green1 &&
           Blue2 == o.Blue2 && Blue1 == o.Blue1 && CalendarDateFont == o.CalendarDateFont &&
           CalendarDaysFont == o.CalendarDaysFont &&
           CalendarSelectedDaysFont == o.CalendarSelectedDaysFont &&
           CalendarTitleFont == o.CalendarTitleFont &&
           CalendarWeekDaysFont == o.CalendarWeekDaysFont;
}

QString ProgramDir()
{
    // CICLARA_HOME overrides the per-user data location; the result always ends in a slash.
    QString root = qEnvironmentVariable("CICLARA_HOME");
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Veltrana/Ciclara");
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

bool EnsureDataRoot()
{
    const QString root = ProgramDir();
    if (QFileInfo(root).isDir())
        return true;
    // The folders above it may be shared; only the data root itself is made private.
    const QString parent = QFileInfo(root.chopped(1)).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    return QDir().mkdir(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString CurrentUserDir()
{
    // Until a user folder is set, the Data folder under ProgramDir is used.
    if (state().currentUserDir.isEmpty())
        return ProgramDir() + QStringLiteral("Data/");
    return state().currentUserDir;
}

void SetCurrentUserDir(const QString& dir)
{
    // Stored with a trailing slash so callers can append file names directly.
    state().currentUserDir = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString ActiveUser()
{
    return state().activeUser;
}
int LanguageId()
{
    return state().languageId;
}
void SetLanguageId(int id)
{
    state().languageId = id;
}
bool NativeLanguage()
{
    return state().nativeLanguage;
}
void SetNativeLanguage(bool on)
{
    state().nativeLanguage = on;
}
int TemperatureScale()
{
    return state().temperatureScale;
}
void SetTemperatureScale(int scale)
{
    state().temperatureScale = scale;
}
bool RestartRequested()
{
    return state().restartRequested;
}
void SetRestartRequested(bool on)
{
    state().restartRequested = on;
}
QString HelpFile()
{
    return state().helpFile;
}
void SetHelpFile(const QString& name)
{
    state().helpFile = name;
}
CalendarSettingsRecord& CalendarSettings()
{
    return state().calendar;
}
CalendarSettingsRecord DefaultCalendarSettings()
{
    return CalendarSettingsRecord();
}

void SetCaptionHandler(std::function<void(const QString&)> handler)
{
    state().captionHandler = std::move(handler);
}

void ResetState()
{
    // The handler is copied out and put back so that a reset keeps the caption hooked up.
    auto handler = state().captionHandler;
    state() = State();
    state().captionHandler = handler;
}

QString SettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Veltrana/Ciclara.ini");
}

QString ReadActiveUser()
{
    const QString none = QStringLiteral("None");
    auto s = openSettings();
    const QString k = QStringLiteral("Users/ActiveUser");
    // A missing key reads as None, which is then written so that the key exists afterwards; an
    // explicit None is written again too.
    const QString result = s->value(k, none).toString();
    if (result == none) {
        s->setValue(k, none);
        s->sync();
    }
    return result;
}

bool SetActiveUser(const QString& name)
{
    auto s = openSettings();
    // When the stored name already matches, only the status decides success.
    bool written = s->isWritable();
    if (written) {
        // The file is written only when the name changes.
        const QString k = QStringLiteral("Users/ActiveUser");
        // contains is checked as well because a missing key and an empty name both read as an
        // empty string.
        if (s->value(k).toString() != name || !s->contains(k)) {
            s->setValue(k, name);
            written = writable(*s);
        } else {
            written = s->status() == QSettings::NoError;
        }
    }
    // The screens follow the chosen user even when her name cannot be recorded: a
    // settings file that cannot be written must never open another user's diary.
    state().activeUser = name;
    // The error message appears once per state, however many calls fail.
    if (!written && !state().settingsFailureReported) {
        state().settingsFailureReported = true;
        ShowMessageBox(Res::Text("SettingsWriteError", {SettingsFilePath()}), Msg::Error, 0, 0,
                       Msg::OkSet);
    }
    // The caption is updated whether or not the write succeeded.
    if (state().captionHandler)
        state().captionHandler(QStringLiteral("Ciclara - ") + state().activeUser);
    return written;
}

QString ReadSetting(const QString& sub, const QString& value)
{
    auto s = openSettings();
    // A missing group returns an empty string without reading, and so does a missing key inside an
    // existing group.
    if (!groupExists(*s, sub))
        return QString();
    return s->value(key(sub, value)).toString();
}

void WriteSetting(const QString& sub, const QString& value, const QString& text)
{
    auto s = openSettings();
    if (!s->isWritable())
        return;
    const QString k = key(sub, value);
    // Unchanged values are skipped, and an unwritable file is left alone without any message.
    if (s->contains(k) && s->value(k).toString() == text)
        return; // unchanged: the file is not written again
    s->setValue(k, text);
    s->sync();
}

void SyncCalendarSettings(SyncDirection direction)
{
    auto s = openSettings();
    CalendarSettingsRecord& rec = state().calendar;
    // With no calendar group, the defaults are written and loaded whatever the direction, and a
    // Save request writes none of the current values; only Scheme survives from the record.
    if (!groupExists(*s, CalKey)) {
        const quint8 scheme = rec.Scheme;
        writeCalendar(*s, DefaultCalendarSettings(), state().nativeLanguage);
        rec = DefaultCalendarSettings();
        rec.Scheme = scheme;
        s->sync();
        return;
    }
    if (direction == SyncDirection::Save) {
        writeCalendar(*s, rec, state().nativeLanguage);
        s->sync();
        return;
    }
    const QString nativeKey = key(CalKey, QStringLiteral("NativeLanguage"));
    // A missing or non-numeric NativeLanguage reads as off and is written back as 0.
    if (auto native = readInteger(*s, nativeKey)) {
        state().nativeLanguage = *native != 0;
    } else {
        state().nativeLanguage = false;
        s->setValue(nativeKey, 0);
        s->sync();
    }
    const CalendarSettingsRecord defaults = DefaultCalendarSettings();
    // Each missing value falls back to its own default independently; byte fields keep the low 8
    // bits, so a stored 300 becomes 44.
    for (const CalValue& cv : calValues) {
        const auto v = readInteger(*s, key(CalKey, QLatin1String(cv.name)));
        if (cv.wide)
            rec.*cv.wideField = v ? *v : defaults.*cv.wideField;
        else
            rec.*cv.byteField = v ? quint8(*v & 0xFF) : defaults.*cv.byteField;
    }
}

void WriteFormBounds(int left, int top, int width, int height)
{
    auto s = openSettings();
    if (!s->isWritable())
        return;
    // Stored as text; nothing is written to an unwritable file.
    s->setValue(QStringLiteral("FormBounds/Left"), QString::number(left));
    s->setValue(QStringLiteral("FormBounds/Top"), QString::number(top));
    s->setValue(QStringLiteral("FormBounds/Width"), QString::number(width));
    s->setValue(QStringLiteral("FormBounds/Height"), QString::number(height));
    s->sync();
}

} // namespace Globals
