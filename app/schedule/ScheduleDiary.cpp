// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScheduleDiary.h"

#include "CiclaraTable.h"
#include "UserStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Heavy wins over normal and normal over slight. For example, heavy false, normal true and slight
// true gives 2, and no box checked gives 0.
int BleedingCode(bool heavy, bool normal, bool slight)
{
    return heavy ? 3 : normal ? 2 : slight ? 1 : 0;
}

TDayMarks MarksOfDay(const DiaryDay& day)
{
    TDayMarks m;
    // A bleeding value outside 0..3 is drawn as no bleeding instead of being cut into a quint8.
    // For example, 7 read from a record becomes 0.
    m.bleeding = quint8(day.bleeding >= 0 && day.bleeding <= 3 ? day.bleeding : 0);
    m.hasNote = !day.note.isEmpty();
    m.pill = day.pill;
    // An invalid pill time falls back to midnight, so pillTime always carries the record's own
    // date.
    m.pillTime = QDateTime(day.date, day.pillTime.isValid() ? day.pillTime : QTime(0, 0));
    return m;
}

bool ScheduleDiary::fail(const QString& message)
{
    m_error = message;
    return false;
}

bool ScheduleDiary::loadMonth(const QString& pillsPath, const QDate& date, bool clear)
{
    // The whole state is reset before any file work. A failure below therefore leaves an empty
    // month tied to the new path and month.
    m_path = pillsPath;
    m_first = QDate(date.year(), date.month(), 1);
    m_marks = MonthMarks{};
    m_days.clear();
    m_error.clear();

    // The table is created first when the file is missing, so the delete and select below run
    // against a file that exists.
    if (!QFileInfo(pillsPath).isFile()) {
        CiclaraTable table(Schema::Pills());
        table.setFileName(pillsPath);
        if (!QDir().mkpath(QFileInfo(pillsPath).absolutePath()) || !table.create())
            return fail(table.errorString());
    }
    // The last day of the month: for 10 February 2024, m_first is 1 February and last is 29
    // February 2024.
    const QDate last = m_first.addMonths(1).addDays(-1);
    if (clear && !UserStore::DeleteMonth(pillsPath, m_first, last))
        return fail(
            QCoreApplication::translate("TSheduleEditForm", "The month could not be cleared in %1.")
                .arg(QDir::toNativeSeparators(pillsPath)));

    const QList<QVariantMap> rows = UserStore::SelectMonth(pillsPath, m_first, last);
    for (const QVariantMap& row : rows) {
        DiaryDay day;
        day.date = row.value(QStringLiteral("Date")).toDate();
        // Rows outside the month are skipped. This keeps the index day() - 1 below within 0..30.
        if (day.date < m_first || day.date > last)
            continue;
        const QTime t = row.value(QStringLiteral("PillTime")).toTime();
        day.pillTime = t.isValid() ? t : QTime(0, 0);
        day.pill = row.value(QStringLiteral("Pill")).toBool();
        day.bleeding = row.value(QStringLiteral("Bleeding")).toInt();
        day.note = row.value(QStringLiteral("Note")).toString();
        m_days.insert(day.date, day);
        // A second row for the same date replaces the first, both in the hash and in the marks.
        m_marks[size_t(day.date.day() - 1)] = MarksOfDay(day);
    }
    return true;
}

bool ScheduleDiary::writeDay(const DiaryDay& day)
{
    m_error.clear();
    // Only a valid day of the loaded month is accepted, which also keeps day() - 1 inside the
    // marks array.
    if (m_path.isEmpty() || !day.date.isValid() || day.date.year() != m_first.year() ||
        day.date.month() != m_first.month())
        return fail(
            QCoreApplication::translate("TSheduleEditForm", "The day %1 is not in the month shown.")
                .arg(day.date.toString(Qt::ISODate)));
    CiclaraTable table(Schema::Pills());
    table.setFileName(m_path);
    if (!table.exists() || !table.open() || !table.transaction())
        return fail(table.errorString());
    // The record is found by date, so an existing day is edited and never gets a second record.
    if (table.locate(day.date))
        table.edit();
    else
        table.insert();
    table.setValue(QStringLiteral("Date"), day.date);
    table.setValue(QStringLiteral("PillTime"), day.pillTime.isValid() ? day.pillTime : QTime(0, 0));
    table.setValue(QStringLiteral("Pill"), day.pill);
    table.setValue(QStringLiteral("Bleeding"), day.bleeding);
    table.setValue(QStringLiteral("Note"), day.note);
    if (!table.post()) {
        // The reason is taken before cancel and rollback run, and the transaction is undone so
        // nothing of the failed record stays in the file.
        const QString reason = table.errorString();
        table.cancel();
        table.rollback();
        return fail(reason);
    }
    if (!table.commit())
        return fail(table.errorString());
    // The cache and the marks change only after a successful commit, so they never show a write
    // the file does not hold.
    m_days.insert(day.date, day);
    m_marks[size_t(day.date.day() - 1)] = MarksOfDay(day);
    return true;
}
