// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MiCalendarLogic.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

// One day of the diary as the editors hold it.
struct DiaryDay
{
    QDate date;
    QTime pillTime = QTime(0, 0);
    bool pill = false;
    int bleeding = 0;
    QString note;
};

// The bleeding code of the three boxes: heavy wins over normal, normal over slight.
int BleedingCode(bool heavy, bool normal, bool slight);
TDayMarks MarksOfDay(const DiaryDay& day);

// One month of a user's Pills.dat: its records by day and their marks. A month stays
// tied to the file it was read from, so a day written later lands in that user's diary
// even when the active user has changed since.
class ScheduleDiary
{
public:
    // Reads the month of date from the file (with clear, first deletes the month in one
    // transaction). A missing file is created empty. False, with the reason, when the
    // file cannot be made or the month cannot be deleted or read; the month is then empty.
    bool loadMonth(const QString& pillsPath, const QDate& date, bool clear);

    QString path() const { return m_path; }
    QDate firstDay() const { return m_first; }
    const MonthMarks& marks() const { return m_marks; }
    bool hasRecord(const QDate& day) const { return m_days.contains(day); }
    DiaryDay record(const QDate& day) const { return m_days.value(day); }

    // Writes the day as one record of the month's file (edits it or inserts it) in one
    // transaction. A day outside the loaded month is refused.
    bool writeDay(const DiaryDay& day);

    QString errorString() const { return m_error; }

private:
    bool fail(const QString& message);

    QString m_path;
    QDate m_first;
    MonthMarks m_marks{};
    QHash<QDate, DiaryDay> m_days;
    QString m_error;
};
