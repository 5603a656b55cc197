// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiCalendar.h"

#include "Clock.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace MiCalendar;

namespace {

// Every opaque pixel of exactly this colour counts as transparent, both in strips handed to
// setGlyph and in the strip ScheduleMarkStrip paints.
const QRgb TransparentRgb = qRgb(0, 204, 0);

} // namespace

QImage TransparentGreen(const QImage& picture)
{
    // Converting to ARGB32 gives one 32-bit QRgb per pixel, so each scan line can be read as a
    // QRgb array whatever the source format was.
    QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Only fully opaque pixels of the key colour are cleared. A green pixel that already
            // carries some alpha, such as an antialiased edge, keeps its colour.
            if ((line[x] & 0x00FFFFFF) == (TransparentRgb & 0x00FFFFFF) && qAlpha(line[x]) == 255)
                line[x] = 0;
        }
    }
    return img;
}

namespace {

void drawDrop(QPainter& p, const QPointF& centre, qreal radius)
{
    // A round bottom with a point above it.
    QPainterPath path;
    const QPointF tip(centre.x(), centre.y() - radius * 2.0);
    path.moveTo(tip);
    path.cubicTo(QPointF(centre.x() + radius * 0.35, centre.y() - radius * 1.2),
                 QPointF(centre.x() + radius, centre.y() - radius * 0.6),
                 QPointF(centre.x() + radius, centre.y()));
    // The arc starts at three o'clock and sweeps 180 degrees clockwise, through six o'clock to
    // nine. That closes the round bottom below the two curved sides.
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -180);
    path.cubicTo(QPointF(centre.x() - radius, centre.y() - radius * 0.6),
                 QPointF(centre.x() - radius * 0.35, centre.y() - radius * 1.2), tip);
    p.setPen(QPen(QColor(90, 0, 10), 1.0));
    p.setBrush(QColor(210, 16, 40));
    p.drawPath(path);
    // A highlight so the drop reads as one at a glance.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 160));
    p.drawEllipse(QPointF(centre.x() - radius * 0.4, centre.y() - radius * 0.2), radius * 0.25,
                  radius * 0.3);
}

void drawNote(QPainter& p, const QRectF& cell)
{
    // In a 16 x 16 cell the page runs from x 3 to 13 and y 1.5 to 14.5. The four ruled lines fall
    // at y 4.5, 7, 9.5 and 12.
    const QRectF page = cell.adjusted(3, 1.5, -3, -1.5);
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    p.setBrush(QColor(255, 255, 235));
    p.drawRect(page);
    p.setPen(QPen(QColor(30, 60, 160), 1.0));
    for (int i = 0; i < 4; ++i) {
        const qreal y = page.top() + 3 + i * 2.5;
        p.drawLine(QPointF(page.left() + 2, y), QPointF(page.right() - 2, y));
    }
}

void drawPill(QPainter& p, const QRectF& cell)
{
    // save and restore keep the translation, the rotation and the clip from leaking into the
    // drawings that follow on the same painter.
    p.save();
    p.translate(cell.center());
    // A turn of minus 45 degrees is counter-clockwise on screen. The capsule's axis then runs from
    // lower left to upper right.
    p.rotate(-45);
    const QRectF capsule(-7, -3.5, 14, 7);
    QPainterPath whole;
    whole.addRoundedRect(capsule, 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(whole);
    // The clip covers only the half with negative x, which now sits lower left. The second fill
    // colours that half and leaves the other white.
    p.setClipRect(QRectF(-7, -3.5, 7, 7));
    p.setBrush(QColor(230, 120, 0));
    p.drawPath(whole);
    // Clipping is switched off first so the outline goes round the whole capsule.
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 30, 0), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(whole);
    p.restore();
}

} // namespace

QImage ScheduleMarkStrip(qreal dpr)
{
    // A zero or negative ratio would give an empty image, so it falls back to 1.
    if (dpr <= 0)
        dpr = 1.0;
    // The image holds 80 x 16 logical pixels times the ratio. Setting the device pixel ratio lets
    // the painter below keep working in logical coordinates.
    QImage strip(QSize(80, 16) * dpr, QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(dpr);
    strip.fill(Qt::transparent);
    {
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing);
        // The three drops share one baseline, with radii 2.5, 3.5 and 4.8 for the small, medium
        // and large marks in the first three 16-pixel slots.
        drawDrop(p, QPointF(8, 11), 2.5);
        drawDrop(p, QPointF(16 + 8, 10.5), 3.5);
        drawDrop(p, QPointF(32 + 8, 10), 4.8);
        drawNote(p, QRectF(48, 0, 16, 16));
        drawPill(p, QRectF(64, 0, 16, 16));
    }
    // The untouched pixels carry the transparent green, as any strip handed in does.
    QImage out = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Only pixels still fully transparent get the key colour. Antialiased edges keep their
            // partial alpha, so TransparentGreen leaves them as they are.
            if (qAlpha(line[x]) == 0)
                line[x] = TransparentRgb;
        }
    }
    return out;
}

QPixmap ScheduleMarkPicture(int index, qreal dpr)
{
    // side is in device pixels. At ratio 2 the strip is 160 x 32, and index 3 (the note) copies
    // the square at x 96, 32 wide.
    const QImage strip = TransparentGreen(ScheduleMarkStrip(dpr));
    const int side = strip.height();
    QImage one = strip.copy(index * side, 0, side, side);
    // With the ratio restored, the pixmap shows as 16 x 16 logical pixels whatever the screen's
    // scale.
    one.setDevicePixelRatio(strip.devicePixelRatio());
    return QPixmap::fromImage(one);
}

// The date starts at today. UpdateCalendar then lays out the month and selects today's cell.
TMiCalendar::TMiCalendar(QWidget* parent) : QWidget(parent), m_date(Clock::Today())
{
    // Strong focus lets the grid receive the arrow keys handled in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // The header font starts as a copy of this bold font until setFixedFont replaces it.
    m_fixedFont = f;
    resize(444, 263);
    UpdateCalendar();
}

void TMiCalendar::setCalendarDate(const QDate& date)
{
    // An invalid date is ignored and no signal is raised. A valid one leaves m_useCurrentDate as
    // it was.
    if (!date.isValid())
        return;
    m_date = date;
    UpdateCalendar();
    emit changed();
}

void TMiCalendar::rebuildDate(int year, int month, int day, bool dayOnly)
{
    m_date = QDate(year, month, day);
    // Any explicit day, month or year choice stops the grid from following today's date.
    m_useCurrentDate = false;
    m_dayOnly = dayOnly;
    UpdateCalendar();
    emit changed();
}

void TMiCalendar::setDay(int day)
{
    // A day outside the current month, or the day already shown, changes nothing and raises no
    // signal.
    if (day < 1 || day > DaysInMonth(Year(), Month()) || day == Day())
        return;
    rebuildDate(Year(), Month(), day, true);
}

void TMiCalendar::setMonth(int month)
{
    // A day beyond the new month's length leaves the date as it is.
    if (month < 1 || month > 12 || month == Month() || Day() > DaysInMonth(Year(), month))
        return;
    rebuildDate(Year(), month, Day(), false);
}

void TMiCalendar::setYear(int year)
{
    // The same rule guards leap days. 29 February 2024 followed by setYear(2023) is refused.
    if (year < 1 || year == Year() || Day() > DaysInMonth(year, Month()))
        return;
    rebuildDate(year, Month(), Day(), false);
}

void TMiCalendar::setStartOfWeek(int weekday)
{
    // Weekday 0 is Sunday, as in EnglishDayName. The new layout is repainted, but changed is not
    // raised.
    if (weekday < 0 || weekday > 6 || weekday == m_startOfWeek)
        return;
    m_startOfWeek = weekday;
    UpdateCalendar();
}

void TMiCalendar::setUseCurrentDate(bool on)
{
    m_useCurrentDate = on;
    if (on)
        setCalendarDate(Clock::Today());
}

void TMiCalendar::setNativeLanguage(bool on)
{
    m_nativeLanguage = on;
    update();
}

void TMiCalendar::setGlyph(const QImage& strip)
{
    // A null strip clears the pictures. Otherwise the key colour becomes transparent and the
    // strip's device pixel ratio is carried over.
    m_glyph = strip.isNull() ? QImage() : TransparentGreen(strip);
    if (!strip.isNull())
        m_glyph.setDevicePixelRatio(strip.devicePixelRatio());
    update();
}

void TMiCalendar::setNumGlyphs(int n)
{
    // Zero or negative counts are ignored, which keeps PictureSize from dividing by zero.
    if (n <= 0)
        return;
    m_numGlyphs = n;
    update();
}

void TMiCalendar::setFixedFont(const QFont& font)
{
    m_fixedFont = font;
    update();
}

void TMiCalendar::setFixedTextColor(const QColor& c)
{
    m_fixedTextColor = c;
    update();
}

void TMiCalendar::setColor(const QColor& c)
{
    m_color = c;
    update();
}

void TMiCalendar::setFixedColor(const QColor& c)
{
    m_fixedColor = c;
    update();
}

QSize TMiCalendar::PictureSize() const
{
    if (m_glyph.isNull())
        return QSize();
    // The logical width is split evenly. A 160 x 32 strip at ratio 2 with 5 glyphs gives 16 x 16
    // pictures.
    const QSize logical = (QSizeF(m_glyph.size()) / m_glyph.devicePixelRatio()).toSize();
    return QSize(logical.width() / m_numGlyphs, logical.height());
}

void TMiCalendar::UpdateCalendar()
{
    // While m_updating is set, selectCell also works on a read-only grid, so a date set from code
    // still moves the selection.
    m_updating = true;
    const int previous = m_monthOffset;
    m_monthOffset = MiCalendar::MonthOffset(m_date, m_startOfWeek);
    const QPoint cell = CellOfDay(m_date.day(), m_monthOffset);
    const QPoint before = m_selected;
    selectCell(cell.x(), cell.y());
    if (m_dayOnly) {
        m_dayOnly = false;
        // If the day changed but the first day's column did not, only the old and new selected
        // cells are repainted. Any layout change repaints the whole grid.
        if (previous != m_monthOffset)
            update();
        else {
            update(CellRect(before.x(), before.y()));
            update(CellRect(m_selected.x(), m_selected.y()));
        }
    } else {
        update();
    }
    m_updating = false;
}

bool TMiCalendar::selectCell(int column, int row)
{
    // Header cells (row 0) and padding cells with no day are never selected.
    if (CellText(column, row).isEmpty() || row < 1 || (m_readOnly && !m_updating))
        return false;
    m_selected = QPoint(column, row);
    return true;
}

QString TMiCalendar::CellText(int column, int row) const
{
    if (row == 0 && column >= 0 && column < Columns) {
        const int w = WeekdayOfColumn(column, m_startOfWeek);
        if (m_nativeLanguage)
            return QLocale::system().dayName(w == 0 ? 7 : w, QLocale::ShortFormat);
        return EnglishDayName(w);
    }
    const int d = DayAtCell(column, row, m_monthOffset, DaysInMonth(Year(), Month()));
    return d ? QString::number(d) : QString();
}

QRect TMiCalendar::CellRect(int column, int row) const
{
    return MiCalendar::CellRect(column, row, width(), height(), m_gridLineWidth);
}

void TMiCalendar::SetMonthMarks(const MonthMarks& marks)
{
    m_marks = marks;
    update();
}

void TMiCalendar::SetSelectedDayMarks(const TDayMarks& marks)
{
    // The marks are indexed from 0, so day 1 uses slot 0. Only the selected cell is repainted.
    m_marks[size_t(Day() - 1)] = marks;
    update(CellRect(m_selected.x(), m_selected.y()));
}

TDayMarks TMiCalendar::GetSelectedDayMarks() const
{
    return m_marks[size_t(Day() - 1)];
}

TDayMarks TMiCalendar::DayMarks(int day) const
{
    // Days outside 1 to 31 give empty marks instead of reading past the month's array.
    return day >= 1 && day <= 31 ? m_marks[size_t(day - 1)] : TDayMarks{};
}

void TMiCalendar::drawPicture(QPainter& p, int index, const QRect& target) const
{
    const qreal dpr = m_glyph.devicePixelRatio();
    const QSize pic = PictureSize();
    // The source rectangle is in the strip's device pixels. At ratio 2 with 16-pixel pictures,
    // index 4 reads x 128, 32 wide and 32 high.
    const QRectF source(index * pic.width() * dpr, 0, pic.width() * dpr, pic.height() * dpr);
    p.drawImage(QRectF(target), m_glyph, source);
}

void TMiCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The dark fill shows only in the gaps between cells, so it draws the grid lines.
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const int days = DaysInMonth(Year(), Month());
    const QSize pic = PictureSize();
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QRect cell = CellRect(column, row);
            const QString text = CellText(column, row);
            if (row == 0) {
                p.fillRect(cell, m_fixedColor);
                p.setFont(m_fixedFont);
                p.setPen(m_fixedTextColor);
                p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
                continue;
            }
            const bool selected = QPoint(column, row) == m_selected;
            p.fillRect(cell, selected ? palette().color(QPalette::Highlight) : m_color);
            if (text.isEmpty())
                continue;
            p.save();
            // The clip keeps the day number and the pictures inside their cell when the cell is
            // small.
            p.setClipRect(cell);
            p.setFont(font());
            p.setPen(selected ? palette().color(QPalette::HighlightedText)
                              : palette().color(QPalette::WindowText));
            const QFontMetrics fm(font());
            const QSize size(fm.horizontalAdvance(text), fm.height());
            p.drawText(QRect(DayTextOrigin(cell, size), size), Qt::AlignLeft | Qt::AlignTop, text);
            const int day = DayAtCell(column, row, m_monthOffset, days);
            if (!m_glyph.isNull() && day > 0) {
                const TDayMarks& m = m_marks[size_t(day - 1)];
                // Bleeding levels 1 to 3 pick the small, medium or large drop, pictures 0 to 2.
                // Other values draw no drop.
                if (m.bleeding >= 1 && m.bleeding <= 3)
                    drawPicture(p, m.bleeding - 1, BleedingPictureRect(cell, pic));
                if (m.hasNote)
                    drawPicture(p, NotePicture, NotePictureRect(cell, pic));
                if (m.pill)
                    drawPicture(p, PillPicture, PillPictureRect(cell, pic));
            }
            p.restore();
        }
    }
    // A dotted rectangle just inside the selected cell shows that the grid has keyboard focus.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        p.drawRect(CellRect(m_selected.x(), m_selected.y()).adjusted(1, 1, -2, -2));
    }
}

void TMiCalendar::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, and any click on a read-only grid, go to the default handler.
    if (event->button() != Qt::LeftButton || m_readOnly)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // The search starts below the header row. A click on a padding cell or a grid line selects
    // nothing.
    for (int row = 1; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            if (!CellRect(column, row).contains(event->position().toPoint()))
                continue;
            const int d = DayAtCell(column, row, m_monthOffset, DaysInMonth(Year(), Month()));
            if (d > 0)
                setDay(d);
            return;
        }
    }
}

void TMiCalendar::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -7;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    default:
        // Keys other than the four arrows go to the default handler. On a read-only grid the
        // arrows are consumed without moving.
        return QWidget::keyPressEvent(event);
    }
    // Moves stay inside the month's cells, as a click does.
    if (m_readOnly)
        return;
    const int target = Day() + step;
    // The move must stay within the current month. Right on the 31st of a 31-day month does
    // nothing and does not move to the next month.
    if (target >= 1 && target <= DaysInMonth(Year(), Month()))
        setDay(target);
}
