// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemperatureGridModel.h"

#include "CiclaraTable.h"
#include "TemperatureLogic.h"

#include <QLocale>

TemperatureGridModel::TemperatureGridModel(CiclaraTable* table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table)
{
    // The row count is cached here and changes only through tableChanged or reload; a closed table
    // counts as zero rows.
    m_rows = m_table->isOpen() ? m_table->recordCount() : 0;
}

int TemperatureGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TemperatureGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QStringList TemperatureGridModel::rowTexts(int row) const
{
    // Each call reads the record from the table again, so nothing is cached per row; a null
    // reading gives an empty second text while the date still shows.
    const QVariantMap r = m_table->recordAt(row);
    const QVariant t = r.value(QStringLiteral("Temperature"));
    return {QLocale().toString(r.value(QStringLiteral("Date")).toDate(), QLocale::ShortFormat),
            t.isNull() ? QString()
                       : Temperature::FormatTenth(Temperature::DisplayTemperature(t.toDouble()))};
}

QVariant TemperatureGridModel::data(const QModelIndex& index, int role) const
{
    // Checking against the cached count keeps an index from a view that has not yet been reset
    // from reading past the table.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // QStringList::value returns an empty string for any column past the second.
    return rowTexts(index.row()).value(index.column());
}

QVariant TemperatureGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Date") : m_title;
}

void TemperatureGridModel::setTemperatureTitle(const QString& title)
{
    m_title = title;
    // Only the reading column depends on the scale, so only header section 1 and column 1 are
    // repainted.
    emit headerDataChanged(Qt::Horizontal, 1, 1);
    if (m_rows > 0)
        emit dataChanged(index(0, 1), index(m_rows - 1, 1));
}

void TemperatureGridModel::tableChanged()
{
    const int rows = m_table->isOpen() ? m_table->recordCount() : 0;
    // A changed count needs a reset because the view cannot be told which rows came or went; with
    // an equal count, repainting both columns is enough.
    if (rows != m_rows) {
        reload();
        return;
    }
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, 1));
}

void TemperatureGridModel::reload()
{
    beginResetModel();
    m_rows = m_table->isOpen() ? m_table->recordCount() : 0;
    endResetModel();
}
