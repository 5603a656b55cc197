// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleGridModel.h"

#include "CiclaraTable.h"

#include <QLocale>

// Sets the default titles before any view can ask for them, follows the table's change
// notification only when a table was given, and reads the rows at once; with no table or a closed
// one the model simply starts empty.
CycleGridModel::CycleGridModel(CiclaraTable* table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table)
{
    m_titles[DateColumn] = tr("Start date");
    m_titles[CycleLengthColumn] = tr("Cycle length");
    if (m_table)
        connect(m_table, &CiclaraTable::dataChanged, this, &CycleGridModel::followTable);
    reload();
}

int CycleGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CycleGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CycleGridModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end get an empty variant, so a view still holding an index across a removal
    // reads nothing.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Only the date column is formatted as text; any other column returns the length as an int
        // and leaves its display to the view.
        if (index.column() == DateColumn)
            return QLocale::system().toString(row.date, QLocale::ShortFormat);
        return row.cycleLength;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant CycleGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside 0..1 fall through to the base class, so only the two
    // stored titles are served here.
    if (orientation != Qt::Horizontal || section < 0 || section > 1)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_titles[section];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags CycleGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void CycleGridModel::setTitles(const QString& dateTitle, const QString& lengthTitle)
{
    // Equal titles return early so that no header change is reported and no header is repainted.
    if (m_titles[DateColumn] == dateTitle && m_titles[CycleLengthColumn] == lengthTitle)
        return;
    m_titles[DateColumn] = dateTitle;
    m_titles[CycleLengthColumn] = lengthTitle;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

void CycleGridModel::followTable()
{
    // A move raises the notification too; the rows stay as they are then.
    if (m_read && m_table && m_table->contentVersion() == m_readVersion)
        return;
    reload();
}

void CycleGridModel::reload()
{
    QList<Row> rows;
    // A missing or closed table yields an empty list, which applyRows turns into the removal of
    // every row.
    if (m_table && m_table->isOpen()) {
        const QList<QVariantMap> records = m_table->allRecords();
        rows.reserve(records.size());
        for (const QVariantMap& r : records)
            rows.append({r.value(QStringLiteral("Date")).toDate(),
                         r.value(QStringLiteral("CycleLength")).toInt()});
    }
    m_read = true;
    // The version read here is what followTable later compares against to skip a reload.
    m_readVersion = m_table ? m_table->contentVersion() : 0;
    applyRows(rows);
}

void CycleGridModel::applyRows(const QList<Row>& rows)
{
    // The rows before and after the changed stretch stay; a store touches its own row and
    // a neighbour, a delete removes one and repairs another.
    const int oldCount = int(m_rows.size());
    const int newCount = int(rows.size());
    int head = 0;
    while (head < oldCount && head < newCount && m_rows.at(head) == rows.at(head))
        ++head;
    // Identical lists end the call with no signal at all.
    if (head == oldCount && head == newCount)
        return;
    int tail = 0;
    // Tail is bounded by the counts less head so the two matched ends never overlap. Example: old
    // A,B,C and new A,C give head 1 and tail 1, hence oldMiddle 1, newMiddle 0, and row 1 is
    // removed.
    while (tail < oldCount - head && tail < newCount - head &&
           m_rows.at(oldCount - 1 - tail) == rows.at(newCount - 1 - tail))
        ++tail;
    const int oldMiddle = oldCount - head - tail;
    const int newMiddle = newCount - head - tail;
    const int common = qMin(oldMiddle, newMiddle);
    // The overlapping part of the changed stretch is overwritten in place and reported as one
    // dataChanged range.
    for (int i = 0; i < common; ++i)
        m_rows[head + i] = rows.at(head + i);
    if (common > 0)
        emit dataChanged(index(head, 0), index(head + common - 1, columnCount() - 1));
    if (newMiddle > oldMiddle) {
        // Extra new rows go in right after the overwritten ones, between the begin and end calls
        // as the model contract requires.
        beginInsertRows(QModelIndex(), head + common, head + newMiddle - 1);
        for (int i = common; i < newMiddle; ++i)
            m_rows.insert(head + i, rows.at(head + i));
        endInsertRows();
    } else if (oldMiddle > newMiddle) {
        // Surplus old rows after the overwritten ones are dropped as one block.
        beginRemoveRows(QModelIndex(), head + common, head + oldMiddle - 1);
        m_rows.remove(head + common, oldMiddle - newMiddle);
        endRemoveRows();
    }
}
