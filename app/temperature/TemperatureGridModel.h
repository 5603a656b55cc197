// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

class CiclaraTable;

// The temperature table as the view's grid shows it: the date in the system's short date
// format and the reading in the active scale as "00.0". Rows are read when they are
// painted, so a long diary opens at once.
class TemperatureGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TemperatureGridModel(CiclaraTable* table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setTemperatureTitle(const QString& title);
    // Follows the table: a new row count resets, anything else repaints.
    void tableChanged();
    void reload();
    // The two texts of a row, as painted.
    QStringList rowTexts(int row) const;

private:
    CiclaraTable* m_table;
    int m_rows = 0;
    QString m_title;
};
