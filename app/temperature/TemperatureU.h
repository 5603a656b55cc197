// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScreenForm.h"

class CiclaraTable;
class QPushButton;
class QTableView;
class TemperatureGridModel;
class TThermometer;

// The temperature view: the active user's readings by date, the selected one on a
// display-only thermometer, and deleting one reading or all of them. Its table is the one
// through which readings are added.
class TTemperatureForm : public TScreenForm
{
    Q_OBJECT
public:
    explicit TTemperatureForm(QWidget* parent = nullptr);
    ~TTemperatureForm() override;

    static QPixmap BackgroundTile();

    CiclaraTable* TemperatureTable() const { return m_table; }
    // Reopens the table on the active user's Temperatures.dat and selects the latest
    // reading.
    void Reload();
    // Thermometer scale and column title follow the active scale.
    void UpdateTemperatureType();
    void DeleteCurrentBtnClick();
    void DeleteAllBtnClick();
    void TemperatureDataSourceDataChange();

    TThermometer* Thermometer1 = nullptr;
    QTableView* DBTemperatureGrid = nullptr;
    QPushButton* DeleteCurrentBtn = nullptr;
    QPushButton* DeleteAllBtn = nullptr;
    TemperatureGridModel* Model = nullptr;

signals:
    // The show step ran: the screen wants to be the current one.
    void shown();

protected:
    void placeControls() override;
    void FormShow() override;

private:
    void selectCurrentRow();

    CiclaraTable* m_table = nullptr;
};
