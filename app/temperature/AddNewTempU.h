// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>
#include <QPixmap>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TNiceCalendar;
class TThermometer;

// The add-temperature dialog: a day on the date picker and a reading on the thermometer,
// in the edit field or with the spin buttons, always in the active scale. The field and
// the thermometer keep each other in step. Created once and reused; it stores nothing.
class TAddNewTempForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAddNewTempForm(QWidget* parent = nullptr);

    // date: the proposed day; temperature: the proposal in degrees Fahrenheit. On OK both
    // hold the chosen day and reading (in the active scale) and Msg::mrOk is returned;
    // otherwise they are unchanged.
    int AddNewTemperature(QDate& date, float& temperature);
    // What AddNewTemperature does before it shows the dialog.
    void Prepare(const QDate& date, float fahrenheit);

    void TempEditChange();
    void TempEditExit();
    void SpinDown();
    void SpinUp();
    void Thermometer1TemperatureChange(float temperature);
    // Closes with OK only when the field holds a number and the chosen day has no
    // reading yet (as DayHasReading tells, when set).
    void OKBtnClick();

    std::function<bool(const QDate&)> DayHasReading;

    TThermometer* Thermometer1 = nullptr;
    TNiceCalendar* TemperatureCalendar = nullptr;
    QLineEdit* TempEdit = nullptr;
    QWidget* SpinButton1 = nullptr;
    QToolButton* SpinUpBtn = nullptr;
    QToolButton* SpinDownBtn = nullptr;
    QLabel* TempLabel = nullptr;
    QLabel* ExplanationLabel = nullptr;
    QLabel* PointerImage = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int scale() const;
    double fieldValue() const;

    QPixmap m_tile;
    float m_chosen = 0.0f;
};
