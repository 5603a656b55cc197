// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraView.h"

#include "Clock.h"
#include "CycleMath.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "UiHelpers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {

// Delay before the tooltip of a newly hovered part shows.
constexpr int HoverTipDelayMs = 100;

// Copies a picture from its top rows into the target. When the target is taller than the
// picture (a very tall control), the picture is stretched instead; every row of the
// stock pictures is alike, so both look the same.
void drawStrip(QPainter& p, const QRect& target, const QImage& image)
{
    if (image.isNull() || target.isEmpty())
        return;
    // The source is cut to the target's height; when the target is taller the source keeps its own
    // height and drawImage stretches it.
    const int rows = qMin(target.height(), image.height());
    p.drawImage(target, image, QRect(0, 0, image.width(), rows));
}

// Draws a line from x1 up to, but not including, x2 at height y.
void drawTick(QPainter& p, const CycleView::Tick& t)
{
    // drawLine includes both ends, hence x2 - 1: x1 10 and x2 15 colour pixels 10..14; an empty or
    // reversed tick draws nothing.
    if (t.x2 > t.x1)
        p.drawLine(t.x1, t.y, t.x2 - 1, t.y);
}

} // namespace

TCiclaraView::TCiclaraView(QWidget* parent)
    : QWidget(parent), m_startDate(Globals::FromDaySerial(0)),
      m_periodCaption(tr("Period %s days")), m_ovulationCaption(tr("Ovulation"))
{
    setFocusPolicy(Qt::NoFocus);
    // Mouse tracking brings moves without a pressed button, which the hover tips need.
    setMouseTracking(true);
    m_tipTimer = new QTimer(this);
    m_tipTimer->setSingleShot(true);
    m_tipTimer->setInterval(HoverTipDelayMs);
    connect(m_tipTimer, &QTimer::timeout, this, &TCiclaraView::showPendingTip);
    // The derived dates are set here so that the first paint has values.
    recompute();
}

TCiclaraView::~TCiclaraView() = default;

bool TCiclaraView::ShowCycle(int periodLength, int cycleLength, const QDate& start)
{
    // A length the view cannot show raises OnDataUndisplayed and leaves the shown cycle as it was.
    if (!CycleView::CanShowCycle(cycleLength)) {
        emit OnDataUndisplayed();
        return false;
    }
    // Repaints are held back so only the last changed() repaints; the cycle length is set before
    // the period because setMenzLen bounds the period by m_cycleLen.
    m_repaintOn = false;
    setStartDate(start);
    setCycleLen(cycleLength);
    setMenzLen(periodLength);
    m_repaintOn = true;
    changed();
    return true;
}

void TCiclaraView::setPicture(Picture index, const QImage& image)
{
    m_pictures[index] = image;
    if (index == CycleView::TodayArrow) {
        // A copy of the arrow is kept in which every pure white pixel, whatever its alpha, becomes
        // fully transparent; it is that copy that is painted.
        m_arrowMasked = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < m_arrowMasked.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_arrowMasked.scanLine(y));
            for (int x = 0; x < m_arrowMasked.width(); ++x) {
                if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                    line[x] = 0;
            }
        }
    }
    changed();
}

void TCiclaraView::setStartDate(const QDate& date)
{
    m_startDate = date;
    changed();
}

void TCiclaraView::setMenzLen(int days)
{
    // The period is bounded by the cycle length held at the time of the call; a later setCycleLen
    // does not bound it again.
    m_menzLen = CycleView::EffectiveMenzLen(days, m_cycleLen);
    changed();
}

void TCiclaraView::setCycleLen(int days)
{
    m_cycleLen = days;
    changed();
}

void TCiclaraView::setNativeLanguage(bool on)
{
    m_nativeLanguage = on;
    changed();
}

QStringList TCiclaraView::ColumnTexts() const
{
    namespace V = CycleView;
    QStringList texts(V::TextItemCount);
    const QDate start = m_startDate;
    texts[V::StartDateText] = FormatViewDate(start);
    texts[V::PeriodCaptionText] = Res::Format(m_periodCaption, {m_menzLen});
    texts[V::PeriodEndText] = FormatViewDate(Cycles::LastPeriodDay(start, m_menzLen));
    texts[V::OvulationStartText] = FormatViewDate(Cycles::OvulationFirstDay(start, m_cycleLen));
    texts[V::OvulationCaptionText] = m_ovulationCaption;
    texts[V::OvulationEndText] = FormatViewDate(Cycles::OvulationLastDay(start, m_cycleLen));
    // The column shows the day before m_endDate as the cycle's last day.
    texts[V::CycleEndText] = FormatViewDate(m_endDate.addDays(-1));
    return texts;
}

QString TCiclaraView::FormatViewDate(const QDate& date) const
{
    return CycleView::FormatViewDate(date, m_usePreformatedDate);
}

QString TCiclaraView::MonthName(int month) const
{
    return CycleView::LongMonthName(month, m_nativeLanguage);
}

QString TCiclaraView::Hint() const
{
    // The tooltip follows the hovered part (mouseMoveEvent sets it), so this hint changes with the
    // mouse.
    return toolTip() + QLatin1Char('|') + statusTip();
}

void TCiclaraView::setHint(const QString& hint)
{
    Ui::SetHint(this, hint);
}

void TCiclaraView::recompute()
{
    // The derived values follow the start date and the cycle length; every changed() calls this.
    m_ovulationStartDay = Cycles::OvulationStartDay(m_cycleLen);
    m_endDate = Cycles::EndDate(m_startDate, m_cycleLen);
    m_startMonthDays = CycleView::StartMonthDays(m_startDate, m_cycleLen);
}

void TCiclaraView::changed()
{
    recompute();
    // The cached image is dropped on every change, even while repaints are held back, so the next
    // paint redraws it.
    m_cacheValid = false;
    if (m_repaintOn)
        update();
}

int TCiclaraView::halfTextHeight() const
{
    return QFontMetrics(font()).height() / 2;
}

CycleView::Layout TCiclaraView::layout() const
{
    CycleView::LayoutInput in;
    in.control = size();
    for (int i = 0; i < CycleView::PictureCount; ++i)
        in.pictures[i] = m_pictures[i].size();
    in.dayHeight = DayHeight();
    in.menzLen = m_menzLen;
    in.cycleLen = m_cycleLen;
    in.startMonthDays = m_startMonthDays;
    in.halfTextHeight = halfTextHeight();
    // Today's place as a day count from the start; -1 when there is no valid start.
    in.todayOffset = m_startDate.isValid() ? m_startDate.daysTo(Clock::Today()) : -1;
    return CycleView::ComputeLayout(in);
}

void TCiclaraView::paintCycle(QPainter& p) const
{
    namespace V = CycleView;
    const V::Layout l = layout();

    p.save();
    // Antialiasing off and a pen of width 0 keep each tick one sharp pixel wide.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 0, Qt::SolidLine));

    drawStrip(p, l.targets[V::StepBmp], m_pictures[V::StepBmp]);
    drawStrip(p, l.targets[V::SlideBar1], m_pictures[V::SlideBar1]);
    drawStrip(p, l.targets[V::SlideBar2], m_pictures[V::SlideBar2]);
    drawStrip(p, l.targets[V::BleedingBmp], m_pictures[V::BleedingBmp]);
    drawStrip(p, l.targets[V::OvulationBmp], m_pictures[V::OvulationBmp]);

    for (const V::Tick& t : l.ticks)
        drawTick(p, t);
    drawTick(p, l.monthBoundary);

    p.setBrush(Qt::NoBrush);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    // drawText takes a baseline, so adding the ascent puts the top of the text at the layout's y.
    auto text = [&](int x, int top, const QString& s) { p.drawText(x, top + fm.ascent(), s); };

    const QString startMonth = MonthName(m_startDate.month());
    const QString endMonth = MonthName(m_endDate.month());
    // Each month name is centred on monthCentreX by taking half its width off.
    text(l.monthCentreX - fm.horizontalAdvance(startMonth) / 2, l.startMonthY, startMonth);
    text(l.monthCentreX - fm.horizontalAdvance(endMonth) / 2, l.endMonthY, endMonth);

    const QStringList column = ColumnTexts();
    for (int item = 0; item < V::TextItemCount; ++item)
        text(l.textX, l.textY[item], column.at(item));

    if (l.showArrow)
        p.drawImage(l.arrowPos, m_arrowMasked);
    p.restore();
}

void TCiclaraView::paintEvent(QPaintEvent*)
{
    // The drawing is kept in an image and redone only after a change (or a new day).
    const qreal dpr = devicePixelRatioF();
    // The cache is sized in device pixels: a 200 x 100 view at ratio 1.5 gives a 300 x 150 image.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // A change of date redraws too, since the arrow's place and showArrow depend on today.
    if (!m_cacheValid || m_cache.size() != pixels || m_cacheToday != Clock::Today()) {
        m_cache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_cache.setDevicePixelRatio(dpr);
        // The transparent fill lets the parent's background show where nothing is drawn.
        m_cache.fill(Qt::transparent);
        QPainter cp(&m_cache);
        paintCycle(cp);
        m_cacheValid = true;
        m_cacheToday = Clock::Today();
    }
    QPainter p(this);
    p.drawImage(0, 0, m_cache);
}

void TCiclaraView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    // HintAt gives the index of the part under the mouse, or a negative number over no part.
    const int part = CycleView::HintAt(layout(), pos);
    if (part >= 0) {
        const QString tip = m_hints[part];
        // Moving within the same part does nothing, so the shown tooltip stays without flicker.
        if (tip != toolTip()) {
            // A new part: drop the showing tooltip and show this one shortly.
            QToolTip::hideText();
            setToolTip(tip);
            m_tipPos = event->globalPosition().toPoint();
            m_tipTimer->start();
        }
    } else {
        m_tipTimer->stop();
        // Over no part the pending tip is stopped and the tooltip cleared, so Hint yields only the
        // bar and the status text.
        setToolTip(QString());
        QToolTip::hideText();
    }
}

void TCiclaraView::showPendingTip()
{
    // The timer may fire after the mouse has left, so the tip shows only while the view is still
    // under it.
    if (!toolTip().isEmpty() && underMouse())
        QToolTip::showText(m_tipPos, toolTip(), this);
}

void TCiclaraView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The font sets the text heights used by the layout, and the palette the text colour, so both
    // redraw the cache.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        changed();
}
