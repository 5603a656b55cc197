// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScreenForm.h"

#include <QList>

class CiclaraTable;
class QGridLayout;
class QLabel;

// How regular her cycles are: counts, average, median, spread, shortest and longest of the
// cycle lengths and periods, over all cycles and the recent ones, and the next three starts
// with the range they are likely to fall in.
class TStatisticsForm : public TScreenForm
{
    Q_OBJECT
public:
    explicit TStatisticsForm(CiclaraTable* cycles, QWidget* parent = nullptr);

    // Reads the cycles again and fills every figure.
    void Refresh();

    // The text of a figure cell by row and column of the figures table (row 0 is the
    // first figure row, column 0 the first figure column), and of an expected-start row.
    QString FigureText(int row, int column) const;
    QString PredictedText(int k) const;
    QString RangeText(int k) const;
    QLabel* NoteLabel = nullptr;
    QLabel* TitleLabel = nullptr;

protected:
    void placeControls() override;
    void FormShow() override;

private:
    QLabel* cell(QGridLayout* grid, int row, int column, const QString& text, bool header);

    CiclaraTable* m_cycles;
    bool m_refreshing = false;
    QWidget* m_figuresBox = nullptr;
    QWidget* m_startsBox = nullptr;
    QList<QList<QLabel*>> m_figures;
    QList<QLabel*> m_predicted;
    QList<QLabel*> m_ranges;
};
