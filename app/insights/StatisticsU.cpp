// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatisticsU.h"

#include "CiclaraTable.h"
#include "CycleMath.h"
#include "CycleStatistics.h"
#include "DiaryRecords.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

using namespace Insights;

namespace {

// The figures table has six rows (Counted to Longest) and four columns: cycle length over all and
// recent cycles, then period over all and recent cycles. These counts size both the labels built
// in the constructor and the loops in Refresh.
constexpr int FigureRows = 6;
constexpr int FigureColumns = 4;
// How many future starts are shown. It is also the count asked of NextStarts, which may return
// fewer.
constexpr int NextCycles = 3;

// A 40 by 40 pale tile with two small dots at opposite corners, repeated as the screen's
// background.
QPixmap statisticsTile()
{
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xF6, 0xF1, 0xF8));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEA, 0xDF, 0xF0));
    p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
    p.drawEllipse(QPointF(30, 30), 2.5, 2.5);
    p.end();
    return QPixmap::fromImage(img);
}

// Fixed-point text with the given number of decimals, e.g. days(27.5, 1) gives "27.5" and
// days(28.0, 0) gives "28".
QString days(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The six figures of a summary, as the table lists them; a dash where there is nothing to
// count.
QStringList figures(const Summary& s)
{
    // With nothing counted, only the count is a number and every other figure is a dash, so no
    // average or median of an empty set is shown.
    if (s.count == 0)
        return {QStringLiteral("0"), QStringLiteral("–"), QStringLiteral("–"),
                QStringLiteral("–"), QStringLiteral("–"), QStringLiteral("–")};
    // A median can fall halfway between two whole days. 28.5 differs from its truncation 28, so it
    // keeps one decimal; 28.0 equals 28 and is shown as "28".
    const bool half = s.median != double(qint64(s.median));
    return {QString::number(s.count),     days(s.mean, 1),
            days(s.median, half ? 1 : 0), days(s.deviation, 1),
            QString::number(s.shortest),  QString::number(s.longest)};
}

// A child widget that fills itself white, so the label grids stand out from the tiled background.
QWidget* whiteBox(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, Qt::white);
    box->setPalette(pal);
    return box;
}

} // namespace

TStatisticsForm::TStatisticsForm(CiclaraTable* cycles, QWidget* parent)
    : TScreenForm(parent), m_cycles(cycles)
{
    setObjectName(QStringLiteral("StatisticsForm"));
    // The same number the Statistics command is registered with in Install.
    setProperty("helpContext", 5007);
    setBackgroundTile(statisticsTile());

    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont title = TitleLabel->font();
    title.setPointSize(13);
    title.setBold(true);
    TitleLabel->setFont(title);

    m_figuresBox = whiteBox(this);
    auto* grid = new QGridLayout(m_figuresBox);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    // The length header sits over figure grid columns 1 and 2, the period header over 3 and 4,
    // matching the all/recent pairs below them.
    auto* lengthHeader = cell(grid, 0, 1, tr("Cycle length (days)"), true);
    grid->addWidget(lengthHeader, 0, 1, 1, 2);
    auto* periodHeader = cell(grid, 0, 3, tr("Period (days)"), true);
    grid->addWidget(periodHeader, 0, 3, 1, 2);
    const QString recent = tr("last %1").arg(RecentCycles);
    const QStringList columns = {tr("all"), recent, tr("all"), recent};
    for (int c = 0; c < FigureColumns; ++c)
        cell(grid, 1, c + 1, columns[c], true);
    const QStringList rows = {tr("Counted"),  tr("Average"), tr("Median"), tr("Standard deviation"),
                              tr("Shortest"), tr("Longest")};
    // Figure row r sits at grid row r+2 (below the two header rows) and figure column c at grid
    // column c+1 (column 0 holds the row titles). m_figures[r][c] keeps the figure indexing that
    // Refresh and FigureText use.
    for (int r = 0; r < FigureRows; ++r) {
        cell(grid, r + 2, 0, rows[r], true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QList<QLabel*> line;
        for (int c = 0; c < FigureColumns; ++c)
            line << cell(grid, r + 2, c + 1, QString(), false);
        m_figures << line;
    }

    m_startsBox = whiteBox(this);
    auto* starts = new QGridLayout(m_startsBox);
    starts->setContentsMargins(10, 8, 10, 8);
    starts->setHorizontalSpacing(14);
    starts->setVerticalSpacing(4);
    cell(starts, 0, 1, tr("Predicted start"), true);
    cell(starts, 0, 2, tr("Likely range"), true);
    const QStringList which = {tr("Next cycle"), tr("The one after"), tr("The third")};
    // Row k+1 of the starts grid holds the k-th predicted start in column 1 and its range in
    // column 2.
    for (int k = 0; k < NextCycles; ++k) {
        cell(starts, k + 1, 0, which[k], true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_predicted << cell(starts, k + 1, 1, QString(), false);
        m_ranges << cell(starts, k + 1, 2, QString(), false);
    }

    NoteLabel = new QLabel(this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    NoteLabel->setText(
        tr("Cycle lengths count the days from one start to the next, so the newest cycle has "
           "none yet. The predicted start uses the program's average cycle length; the likely "
           "range is the average of the last %1 cycles, widened by their standard deviation. "
           "These figures describe your records: they are not a method of contraception.")
            .arg(RecentCycles));

    // Table changes refresh the screen only while it is visible; a hidden screen is brought up to
    // date by FormShow when it appears.
    if (m_cycles)
        connect(m_cycles, &CiclaraTable::dataChanged, this, [this] {
            if (isVisible())
                Refresh();
        });
    placeControls();
}

// Labels are parented to the grid's widget, so they go with their box. Every cell is centred and
// header cells are bold.
QLabel* TStatisticsForm::cell(QGridLayout* grid, int row, int column, const QString& text,
                              bool header)
{
    auto* label = new QLabel(text, grid->parentWidget());
    label->setAlignment(Qt::AlignCenter);
    if (header) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    grid->addWidget(label, row, column);
    return label;
}

void TStatisticsForm::placeControls()
{
    // The content is at most 680 pixels wide and keeps a 20-pixel left margin. Each box is placed
    // below the previous one's bottom edge, so a taller figures box pushes everything under it
    // down.
    const int width = qMin(680, this->width() - 40);
    TitleLabel->setGeometry(20, 14, width, 26);
    m_figuresBox->setGeometry(20, 48, width, m_figuresBox->sizeHint().height());
    const int startsTop = m_figuresBox->geometry().bottom() + 14;
    m_startsBox->setGeometry(20, startsTop, width, m_startsBox->sizeHint().height());
    const int noteTop = m_startsBox->geometry().bottom() + 12;
    // heightForWidth gives the height the word-wrapped note needs at exactly this width.
    NoteLabel->setGeometry(20, noteTop, width, NoteLabel->heightForWidth(width));
}

void TStatisticsForm::FormShow()
{
    Refresh();
}

void TStatisticsForm::Refresh()
{
    // Reading the average raises the table's change notification, which lands here again.
    if (m_refreshing)
        return;
    // Set before the first table read and cleared at the end. Without the final reset every later
    // Refresh would return at once.
    m_refreshing = true;
    // A missing or closed table gives an empty list: every summary then shows its dashes and no
    // start is predicted.
    const QList<CycleEntry> cycles =
        m_cycles && m_cycles->isOpen() ? ReadCycles(*m_cycles) : QList<CycleEntry>();
    const CycleStatistics st = ComputeStatistics(cycles);
    TitleLabel->setText(tr("Statistics of your cycles. Cycles recorded: %1").arg(st.cycles));
    // Same order as the column headings: length all, length recent, period all, period recent.
    const Summary* summaries[] = {&st.lengthAll, &st.lengthRecent, &st.periodAll, &st.periodRecent};
    for (int c = 0; c < FigureColumns; ++c) {
        const QStringList texts = figures(*summaries[c]);
        for (int r = 0; r < FigureRows; ++r)
            m_figures[r][c]->setText(texts[r]);
    }
    const int average = m_cycles && m_cycles->isOpen() ? Cycles::AverageCycleLength(*m_cycles) : 0;
    const QList<ExpectedStart> next = NextStarts(cycles, average, NextCycles);
    for (int k = 0; k < NextCycles; ++k) {
        // value(k) gives a default ExpectedStart with invalid dates when fewer starts came back,
        // which shows as dashes.
        const ExpectedStart e = next.value(k);
        m_predicted[k]->setText(e.predicted.isValid() ? LongDate(e.predicted)
                                                      : QStringLiteral("–"));
        // A range whose two ends are the same day shows one date. A predicted start without a
        // range means the recent cycles gave none, which the text explains.
        if (e.earliest.isValid())
            m_ranges[k]->setText(
                e.earliest == e.latest
                    ? LongDate(e.earliest)
                    : tr("%1 to %2").arg(LongDate(e.earliest), LongDate(e.latest)));
        else
            m_ranges[k]->setText(e.predicted.isValid() ? tr("needs two completed cycles")
                                                       : QStringLiteral("–"));
    }
    // Laid out again because new texts can change the boxes' heights.
    placeControls();
    m_refreshing = false;
}

QString TStatisticsForm::FigureText(int row, int column) const
{
    // value() yields an empty row or a null pointer for indices outside the table, so out-of-range
    // requests give an empty string.
    return m_figures.value(row).value(column) ? m_figures[row][column]->text() : QString();
}

QString TStatisticsForm::PredictedText(int k) const
{
    return k >= 0 && k < m_predicted.size() ? m_predicted[k]->text() : QString();
}

QString TStatisticsForm::RangeText(int k) const
{
    return k >= 0 && k < m_ranges.size() ? m_ranges[k]->text() : QString();
}
