// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Globals.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TColorSpeedButton;
class TNiceCalendar;

// The options dialog: the colour scheme, first weekday and native names of every date
// picker, the active user's temperature scale and, when the Bulgarian module is installed,
// the user-interface language. A preview picker shows the look at once. It works on a
// copy of the calendar settings and stores only on OK; a change of language closes the
// main window so the program starts again in the new language. Created once and reused.
class TOptionsForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 585; // the least width; long captions widen it
    static constexpr int DesignHeight = 318;

    explicit TOptionsForm(QWidget* parent = nullptr);
    ~TOptionsForm() override;

    // The language module whose presence offers the language list; the one beside the
    // program unless replaced.
    QString LanguageModulePath;
    // Runs the main window's Celsius (0) or Fahrenheit (1) command, which stores the
    // active user's scale and refreshes the temperature displays.
    std::function<void(int scale)> RunScaleCommand;
    // Closes the main window; the program then ends and starts again.
    std::function<void()> CloseMainWindow;

    // Prepares every showing from the settings in force.
    void FormShow();
    // A scheme button: the scheme's look and the listed first weekday go into the copy and
    // the preview.
    void ColorSpeedButton1Click(int scheme);
    void DayNamesListBoxClick();
    void NativeLanguageCBClick();
    void Label6Click();
    // Stores everything, closes with OK and restarts the program when the language changed.
    void OKBtnClick();

    // The dialog's copy of the calendar settings.
    const Globals::CalendarSettingsRecord& SettingsCopy() const { return m_settings; }

    QLabel* Label2 = nullptr;
    QList<TColorSpeedButton*> ColorSpeedButtons; // ColorSpeedButton1 ... ColorSpeedButton5
    QButtonGroup* SchemeGroup = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* DayNamesListBox = nullptr;
    QLabel* Label5 = nullptr;
    QCheckBox* CelsiusCB = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* FahrenheitCB = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* LanguageCB = nullptr;
    TNiceCalendar* PatternCal = nullptr;
    QCheckBox* NativeLanguageCB = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeControls();
    void fillDayNames(bool native, int selected);
    void selectScale(bool fahrenheit);

    Globals::CalendarSettingsRecord m_settings;
    int m_shownLanguage = 0;
    bool m_languageOffered = false;
    QPixmap m_tile;
    QFrame* m_scaleFrame = nullptr;
};
