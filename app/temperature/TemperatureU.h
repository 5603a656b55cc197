// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScreenForm.h"

#include <memory>

class CiclaraTable;
class QLabel;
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
    // The cycle table the shift line reads the current reading's cycle from.
    void SetCycleTable(CiclaraTable* cycles);
    // The line under the grid: the temperature shift of the current reading's cycle.
    void UpdateShiftLine();

    TThermometer* Thermometer1 = nullptr;
    QTableView* DBTemperatureGrid = nullptr;
    QPushButton* DeleteCurrentBtn = nullptr;
    QPushButton* DeleteAllBtn = nullptr;
    QLabel* ShiftLabel = nullptr;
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
    CiclaraTable* m_cycles = nullptr;
    // The records the shift line was last evaluated on, read again only when they change.
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};
