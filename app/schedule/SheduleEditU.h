// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScheduleDiary.h"
#include "ScreenForm.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;
class QWidget;
class TMiCalendar;

// The schedule: a month of days with their bleeding, pill, pill time and note. Every
// change is kept without a Save button: the selected day is written when another day or
// month is chosen, when the screen is shown again, before the active user changes and
// when the window closes.
class TSheduleEditForm : public TScreenForm
{
    Q_OBJECT
public:
    explicit TSheduleEditForm(QWidget* parent = nullptr);

    void FormShow() override;
    void LoadMonth(bool clear, const QDate& date);
    void MiCalendar1Change();
    TDayMarks DayMarksFromEditors() const;
    // Writes the selected day when it holds a change, to the diary it was read from.
    void StorePendingDay();
    // Shows the active user's diary again after her data was (re)opened.
    void ReloadMonth();

    void PrevSBClick();
    void NextSBClick();
    void ClearDayBtnClick();
    void ClearMonthBtnClick();

    bool Dirty() const { return m_dirty; }
    QDate SelectedDate() const { return m_selectedDate; }
    const ScheduleDiary& Diary() const { return m_diary; }

    QToolButton* PrevSB = nullptr;
    QLabel* DateLabel = nullptr;
    QToolButton* NextSB = nullptr;
    TMiCalendar* MiCalendar1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* HeavyCB = nullptr;
    QCheckBox* NormalCB = nullptr;
    QCheckBox* SlightCB = nullptr;
    QLabel* HeavyBmp = nullptr;
    QLabel* NormalBmp = nullptr;
    QLabel* SlightBmp = nullptr;
    QCheckBox* PillCB = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* PillBmp = nullptr;
    QTimeEdit* TimePicker = nullptr;
    QPushButton* ClearDayBtn = nullptr;
    QPushButton* ClearMonthBtn = nullptr;
    QLabel* NoteMemoBmp = nullptr;
    QLabel* NoteLabel = nullptr;
    QPlainTextEdit* NoteMemo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeControls() override;

private:
    void BleedingCBClick(QCheckBox* box);
    void PillCBClick();
    void NoteMemoChange();
    void TimePickerChange();
    void updateMarks();
    void renewDateLabel();
    void moveMonth(int months);
    QString pillsPath() const;

    ScheduleDiary m_diary;
    QDate m_selectedDate;
    bool m_dirty = false;
    bool m_loading = false;
    bool m_noteShown = false;
    int m_panelWidth = 129;
};
