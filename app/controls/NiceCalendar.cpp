// SPDX-License-Identifier: GPL-3.0-or-later
#include "NiceCalendar.h"

#include "Clock.h"

#include <QIcon>
#include <QKeyEvent>
#include <QList>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

using NiceCal::Rgb;

namespace {

enum CellMode
{
    CellPlain,
    CellHovered,
    CellSelected
};

// Used both as the constructor's initial size and as sizeHint; with the fixed size policy, layouts
// keep the picker at this size unless someone calls resize.
constexpr QSize DesignSize(265, 175);

QColor toColor(const Rgb& c)
{
    // The Rgb components are ints, and QColor reads them as 0 to 255 channel values.
    return QColor(c.r, c.g, c.b);
}

// Outline along the rectangle's own border pixels, filled with the painter's brush, as
// the classic Rectangle call draws it.
void drawCellRect(QPainter& painter, const QRect& rect)
{
    // Skips empty rectangles. The one-pixel shrink is needed because a stroked QPainter rectangle
    // covers its size plus the pen width; without it, a 10 x 10 cell would get an 11 x 11 outline
    // spilling into its neighbours.
    if (rect.width() > 0 && rect.height() > 0)
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// A left-pointing filled triangle 7 pixels wide and 13 high with its tip at column tipX.
void drawLeftTriangle(QImage& image, int tipX, const QColor& color)
{
    // Row y starts at tipX + |6 - y|. Row 6 runs from tipX to tipX + 6 (seven pixels, the tip
    // row), while rows 0 and 12 colour only tipX + 6. This gives the 7 x 13 arrow.
    for (int y = 0; y < 13; ++y) {
        for (int x = tipX + qAbs(6 - y); x <= tipX + 6; ++x)
            image.setPixelColor(x, y, color);
    }
}

// Backgrounds drawn lately, newest first. Pickers of one look and size share one image;
// the few looks of a session fit in a handful of entries.
struct CachedBackground
{
    // All five key fields must match for a hit; image holds the value returned to callers.
    TFillStyle style;
    int steps;
    QSize size;
    Rgb start;
    Rgb end;
    QImage image;
};
// Upper bound on cached entries; past it, the entry at the back is dropped.
constexpr int BackgroundCacheSize = 8;
// Counts renders done on cache misses only, so tests can check that pickers of one look share a
// drawing.
int g_backgroundRenders = 0;

QList<CachedBackground>& backgroundCache()
{
    // A function-local static, built on first call and shared by every picker in the process.
    static QList<CachedBackground> cache;
    return cache;
}

} // namespace

// A linear search over at most eight entries. A hit is moved to the front, so the back always
// holds the entry used longest ago. Example: a hit at index 5 moves to 0; a later miss prepends
// the new image and drops index 8.
QImage NiceCalendarBackground(TFillStyle style, int steps, const QSize& size, const Rgb& start,
                              const Rgb& end)
{
    QList<CachedBackground>& cache = backgroundCache();
    for (int i = 0; i < cache.size(); ++i) {
        const CachedBackground& c = cache.at(i);
        if (c.style == style && c.steps == steps && c.size == size && c.start == start &&
            c.end == end) {
            if (i > 0)
                cache.move(i, 0);
            return cache.first().image;
        }
    }
    // Reached only on a miss. QImage is implicitly shared, so the cache entry and the returned
    // image share pixels until one of them is written.
    QImage image = RenderNiceCalendarBackground(style, steps, size, start, end);
    ++g_backgroundRenders;
    cache.prepend({style, steps, size, start, end, image});
    while (cache.size() > BackgroundCacheSize)
        cache.removeLast();
    return image;
}

int NiceCalendarBackgroundRenders()
{
    return g_backgroundRenders;
}

QPixmap DefaultNiceCalendarGlyph(int index)
{
    // Glyphs 0 and 3 are the double year arrows; glyphs 2 and 3 point to the next period.
    const bool years =
        index == TNiceCalendar::PrevYearGlyphIndex || index == TNiceCalendar::NextYearGlyphIndex;
    const bool next =
        index == TNiceCalendar::NextMonthGlyphIndex || index == TNiceCalendar::NextYearGlyphIndex;
    // Years get two triangles, at columns 0 to 6 and 8 to 14, with a gap at column 7. Months get
    // one triangle at columns 1 to 7, with a one-pixel margin on each side. The transparent fill
    // leaves only the arrows opaque.
    QImage image(years ? 15 : 9, 13, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QColor color(Qt::black);
    if (years) {
        drawLeftTriangle(image, 0, color);
        drawLeftTriangle(image, 8, color);
    } else {
        drawLeftTriangle(image, 1, color);
    }
    // A horizontal mirror turns the left-pointing arrows into right-pointing ones, and the
    // symmetric margins keep them centred.
    if (next)
        image = image.mirrored(true, false);
    return QPixmap::fromImage(image);
}

QImage RenderNiceCalendarBackground(TFillStyle style, int steps, const QSize& size,
                                    const Rgb& start, const Rgb& end)
{
    // An empty size yields a null image. BackgroundImage then asks again at each call, and
    // paintEvent draws nothing.
    if (size.isEmpty())
        return {};
    // The opaque start-colour fill shows wherever no band covers a pixel.
    QImage image(size, QImage::Format_RGB32);
    image.fill(toColor(start));
    QPainter p(&image);
    // With no pen, ellipses and rectangles are filled without outlines, so bands meet edge to
    // edge.
    p.setPen(Qt::NoPen);
    const QVector<NiceCal::GradientBand> bands =
        NiceCal::GradientBands(style, steps, size, start, end);
    for (const NiceCal::GradientBand& band : bands) {
        if (band.rect.isEmpty())
            continue;
        if (band.ellipse) {
            // Smooth edges: each ellipse lies on the one before, which differs by at most
            // a step, so the blending hides the staircase without seams.
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setBrush(toColor(band.color));
            p.drawEllipse(QRectF(band.rect));
        } else {
            p.fillRect(band.rect, toColor(band.color));
        }
    }
    // Antialiasing is turned back off so the edge lines below fall on exact single pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = size.width();
    const int h = size.height();
    // White left and top edges and black bottom and right edges give a raised frame. The white
    // lines own column 0 and row 0, corners included.
    p.setPen(Qt::white);
    p.drawLine(0, h - 1, 0, 0);
    p.drawLine(0, 0, w - 1, 0);
    p.setPen(Qt::black);
    p.drawLine(1, h - 1, w - 2, h - 1);
    p.drawLine(w - 1, h - 1, w - 1, 2);
    return image;
}

TNiceCalendar::TNiceCalendar(QWidget* parent)
    : QWidget(parent), m_date(Clock::Today()), m_caption(tr("Date : "))
{
    setMouseTracking(true);
    // Declared opaque because paintEvent first covers the widget with the opaque RGB32 background,
    // so Qt need not clear it beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached with Tab and driven with the keys, for users who do not use a mouse.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Each font and colour slot starts from the widget's font and window-text colour until a
    // setter replaces it.
    for (int i = 0; i < 5; ++i) {
        m_fonts[i] = font();
        m_fontColors[i] = palette().color(QPalette::WindowText);
    }

    // The names, hints and slots are listed in GlyphIndex order. That way button i, its tooltip,
    // its click handler and DefaultNiceCalendarGlyph(i) all agree.
    const char* const names[4] = {"PrevYearSB", "PrevMonthSB", "NextMonthSB", "NextYearSB"};
    const QString hints[4] = {tr("Previous year"), tr("Previous month"), tr("Next month"),
                              tr("Next year")};
    void (TNiceCalendar::*const clicks[4])() = {
        &TNiceCalendar::PrevYearSBClick, &TNiceCalendar::PrevMonthSBClick,
        &TNiceCalendar::NextMonthSBClick, &TNiceCalendar::NextYearSBClick};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(names[i]));
        button->setAutoRaise(true);
        // Clicking an arrow does not pull the focus away, so the keyboard keeps driving the
        // calendar.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(hints[i]);
        button->setStatusTip(hints[i]);
        connect(button, &QToolButton::clicked, this, clicks[i]);
        m_buttons[i] = button;
        // Must follow the m_buttons[i] assignment, because SetGlyph sets the icon on that button.
        SetGlyph(i, DefaultNiceCalendarGlyph(i));
    }

    resize(DesignSize);
    // The buttons are placed at once rather than waiting for a resize event, and UpdateCalendar
    // derives the month offset and selected cell for today's date.
    placeButtons();
    UpdateCalendar();
}

TNiceCalendar::~TNiceCalendar() = default;

QSize TNiceCalendar::sizeHint() const
{
    return DesignSize;
}

// --- date --------------------------------------------------------------------------

void TNiceCalendar::changeDate(const QDate& date)
{
    // Only days the tables can store are offered.
    if (!NiceCal::InStorableRange(date) || date == m_date)
        return;
    // The only place OnChange is emitted. Out-of-range and unchanged dates return early, so the
    // signal fires only on a real change.
    m_date = date;
    UpdateCalendar();
    emit OnChange();
}

void TNiceCalendar::SetCalendarDate(const QDate& date)
{
    changeDate(date);
}

void TNiceCalendar::SetDay(int day)
{
    // The day is checked against the current month's length; for example, 31 in April is ignored.
    if (day < 1 || day > m_date.daysInMonth() || day == Day())
        return;
    // Any explicit date choice stops the picker from following today.
    m_useCurrentDate = false;
    changeDate(QDate(Year(), Month(), day));
}

void TNiceCalendar::SetMonth(int month)
{
    if (month < 1 || month > 12 || month == Month())
        return;
    // A day the new month lacks would make no date: keep the month's last day instead.
    m_useCurrentDate = false;
    // The step is the difference between months; for example, going from month 1 to month 3 steps
    // by +2.
    changeDate(NiceCal::StepMonth(m_date, month - Month()));
}

void TNiceCalendar::SetYear(int year)
{
    // The 1 to 9999 check comes first; changeDate then also applies NiceCal::InStorableRange.
    if (year < 1 || year > 9999 || year == Year())
        return;
    // 29 February in a common year becomes 28 February.
    m_useCurrentDate = false;
    changeDate(NiceCal::StepYear(m_date, year - Year()));
}

void TNiceCalendar::SetUseCurrentDate(bool on)
{
    // Turning the flag on jumps to today without emitting OnChange; turning it off keeps the
    // current date.
    m_useCurrentDate = on;
    if (on) {
        m_date = Clock::Today();
        UpdateCalendar();
    }
}

void TNiceCalendar::SetStartOfWeek(int weekday)
{
    if (weekday < 0 || weekday > 6 || weekday == m_startOfWeek)
        return;
    m_startOfWeek = weekday;
    UpdateCalendar();
}

void TNiceCalendar::UpdateCalendar()
{
    // Both values depend on the date and on the first weekday, so every setter of either must come
    // through here. update() only schedules the repaint.
    m_monthOffset = NiceCal::MonthOffset(m_date, m_startOfWeek);
    m_selectedCell = NiceCal::SelectedCell(m_date, m_startOfWeek);
    update();
}

// --- navigation buttons ------------------------------------------------------------

void TNiceCalendar::PrevYearSBClick()
{
    // The year buttons go through SetYear and its 1 to 9999 check, while the month buttons call
    // changeDate directly.
    SetYear(Year() - 1);
}

void TNiceCalendar::PrevMonthSBClick()
{
    m_useCurrentDate = false;
    changeDate(NiceCal::StepMonth(m_date, -1));
}

void TNiceCalendar::NextMonthSBClick()
{
    m_useCurrentDate = false;
    changeDate(NiceCal::StepMonth(m_date, 1));
}

void TNiceCalendar::NextYearSBClick()
{
    SetYear(Year() + 1);
}

// --- background --------------------------------------------------------------------

void TNiceCalendar::SetStyle(TFillStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    rebuildBackground();
}

void TNiceCalendar::SetSteps(int steps)
{
    // Fewer than two steps is rejected, and so is the current value.
    if (steps == m_steps || steps < 2)
        return;
    m_steps = steps;
    rebuildBackground();
}

void TNiceCalendar::setStartComponent(int Rgb::*component, quint8 value)
{
    // The start component is clamped to the end one before comparing. For example, with end red
    // 100, SetRed1(180) stores 100, and a second SetRed1(180) does nothing.
    const int v = qMin(int(value), m_end.*component);
    if (v == m_start.*component)
        return;
    m_start.*component = v;
    rebuildBackground();
}

void TNiceCalendar::setEndComponent(int Rgb::*component, quint8 value)
{
    // End components are not checked against the start, so lowering an end can leave a start above
    // it.
    if (int(value) == m_end.*component)
        return;
    m_end.*component = value;
    rebuildBackground();
}

void TNiceCalendar::SetRed1(quint8 value)
{
    setStartComponent(&Rgb::r, value);
}

void TNiceCalendar::SetGreen1(quint8 value)
{
    setStartComponent(&Rgb::g, value);
}

void TNiceCalendar::SetBlue1(quint8 value)
{
    setStartComponent(&Rgb::b, value);
}

void TNiceCalendar::SetRed2(quint8 value)
{
    setEndComponent(&Rgb::r, value);
}

void TNiceCalendar::SetGreen2(quint8 value)
{
    setEndComponent(&Rgb::g, value);
}

void TNiceCalendar::SetBlue2(quint8 value)
{
    setEndComponent(&Rgb::b, value);
}

void TNiceCalendar::SetColors(quint8 red2, quint8 red1, quint8 blue1, quint8 blue2, quint8 green1,
                              quint8 green2)
{
    // Note the argument order (red2, red1, blue1, blue2, green1, green2); callers must pass the
    // values in that order.
    m_start = {red1, green1, blue1};
    m_end = {red2, green2, blue2};
    rebuildBackground();
}

QImage TNiceCalendar::BackgroundImage() const
{
    // Lazily fetched from the shared cache; mutable lets this const accessor fill it. A size
    // mismatch after a resize also triggers a refetch, so resizing needs no explicit rebuild.
    if (m_background.isNull() || m_background.size() != size())
        m_background = NiceCalendarBackground(m_style, m_steps, size(), m_start, m_end);
    return m_background;
}

void TNiceCalendar::rebuildBackground()
{
    // Drawn at the next paint, once for all the changes made until then.
    m_background = QImage();
    // UpdateCalendar also schedules the repaint that will fetch the new image.
    UpdateCalendar();
}

// --- fonts, colours, texts, pictures -------------------------------------------------

QFont TNiceCalendar::CalendarFont(int index) const
{
    // An index outside 0 to 4 reads as a default font; the setters ignore such indexes.
    return index >= 0 && index < 5 ? m_fonts[index] : QFont();
}

void TNiceCalendar::SetCalendarFont(int index, const QFont& font)
{
    if (index < 0 || index >= 5)
        return;
    m_fonts[index] = font;
    update();
}

QColor TNiceCalendar::CalendarFontColor(int index) const
{
    return index >= 0 && index < 5 ? m_fontColors[index] : QColor();
}

void TNiceCalendar::SetCalendarFontColor(int index, const QColor& color)
{
    if (index < 0 || index >= 5)
        return;
    m_fontColors[index] = color;
    update();
}

void TNiceCalendar::SetSelectedColor(const QColor& color)
{
    m_selectedColor = color;
    update();
}

void TNiceCalendar::SetShowDateAtBottom(bool on)
{
    m_showDateAtBottom = on;
    update();
}

void TNiceCalendar::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void TNiceCalendar::SetNativeLanguage(bool on)
{
    m_nativeLanguage = on;
    update();
}

QPixmap TNiceCalendar::Glyph(int index) const
{
    return index >= 0 && index < 4 ? m_glyphs[index] : QPixmap();
}

void TNiceCalendar::SetGlyph(int index, const QPixmap& glyph)
{
    if (index < 0 || index >= 4)
        return;
    m_glyphs[index] = glyph;
    // The icon size follows the pixmap, so a 15 x 13 year arrow is shown unscaled.
    m_buttons[index]->setIcon(QIcon(glyph));
    m_buttons[index]->setIconSize(glyph.size());
}

// --- widget events -----------------------------------------------------------------

void TNiceCalendar::placeButtons()
{
    // Geometry is recomputed from the current size at each call and is never stored.
    const NiceCal::Geometry g = CalendarGeometry();
    m_buttons[PrevYearGlyphIndex]->setGeometry(g.prevYearButton);
    m_buttons[PrevMonthGlyphIndex]->setGeometry(g.prevMonthButton);
    m_buttons[NextMonthGlyphIndex]->setGeometry(g.nextMonthButton);
    m_buttons[NextYearGlyphIndex]->setGeometry(g.nextYearButton);
}

void TNiceCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
    update();
}

void TNiceCalendar::setHovered(const QPoint& cell)
{
    // Repaints only when the hovered cell changes, not on every mouse move.
    if (cell == m_hoveredCell)
        return;
    m_hoveredCell = cell;
    update();
}

void TNiceCalendar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint cell = NiceCal::CellAt(CalendarGeometry(), event->position().toPoint());
    // Row 0 is the weekday header, and cells outside the month give a day of 0 or less; both count
    // as no hover.
    const bool hasDay = cell.y() >= 1 && NiceCal::CellDay(m_monthOffset, m_date.daysInMonth(),
                                                          cell.x(), cell.y()) > 0;
    setHovered(hasDay ? cell : QPoint(-1, -1));
}

void TNiceCalendar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(QPoint(-1, -1));
}

void TNiceCalendar::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int day = NiceCal::DayAt(CalendarGeometry(), pos, m_date, m_startOfWeek);
    // Clicks on an empty cell or on the already selected cell go to the base class; any other day
    // cell selects its day.
    if (day == 0 || NiceCal::CellAt(CalendarGeometry(), pos) == m_selectedCell) {
        QWidget::mousePressEvent(event);
        return;
    }
    SetDay(day);
}

void TNiceCalendar::keyPressEvent(QKeyEvent* event)
{
    // NiceCal::KeyTarget returns an invalid date for keys it does not handle; the Ctrl state is
    // passed along with the key.
    const QDate target =
        NiceCal::KeyTarget(m_date, event->key(), event->modifiers().testFlag(Qt::ControlModifier));
    if (!target.isValid()) {
        QWidget::keyPressEvent(event); // Tab, Return and Escape belong to the dialog
        return;
    }
    // Accepting the event keeps the parent dialog from also acting on the key.
    event->accept();
    m_useCurrentDate = false;
    changeDate(target);
}

void TNiceCalendar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints to draw or erase the dotted focus frame.
    update();
}

void TNiceCalendar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TNiceCalendar::paintCell(QPainter& p, int column, int row, int mode)
{
    const NiceCal::Geometry g = CalendarGeometry();
    // Row 0 uses the header text rectangle; rows 1 to 6 use the day cells.
    const QRect rect = row == 0 ? g.headerTextRect(column) : g.cellRect(column, row);
    if (mode == CellHovered) {
        QPen pen(Qt::black);
        pen.setDashPattern({1, 1});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        drawCellRect(p, rect);
    } else if (mode == CellSelected) {
        p.setPen(QPen(Qt::black));
        p.setBrush(m_selectedColor);
        drawCellRect(p, rect);
    }

    const QString text = NiceCal::CellText(m_date, m_startOfWeek, m_nativeLanguage, column, row);
    if (text.isEmpty())
        return;
    // Header cells use the weekday font, the selected cell the selected-days font, and all other
    // cells the days font.
    const int fontIndex = row == 0               ? WeekdaysFontIndex
                          : mode == CellSelected ? SelectedDaysFontIndex
                                                 : DaysFontIndex;
    p.setFont(m_fonts[fontIndex]);
    p.setPen(m_fontColors[fontIndex]);
    const QFontMetrics fm(m_fonts[fontIndex]);
    // Centres by the geometry's cell size, not the rectangle's. For example, with a cell width of
    // 30 and text 12 wide, x = left + 15 - 6 = left + 9.
    const int x = rect.left() + g.cellWidth / 2 - fm.horizontalAdvance(text) / 2;
    const int y = rect.top() + g.cellHeight / 2 - fm.height() / 2;
    // The clip is saved and restored so text wider than its cell stays inside it and later drawing
    // is not clipped.
    p.save();
    p.setClipRect(rect);
    p.drawText(x, y + fm.ascent(), text);
    p.restore();
}

void TNiceCalendar::paintEvent(QPaintEvent*)
{
    const QImage background = BackgroundImage();
    const NiceCal::Geometry g = CalendarGeometry();
    QPainter p(this);
    p.drawImage(0, 0, background);

    p.setBrush(Qt::NoBrush);
    p.setFont(m_fonts[TitleFontIndex]);
    p.setPen(m_fontColors[TitleFontIndex]);
    p.drawText(g.titleRect, Qt::AlignCenter, NiceCal::TitleText(m_date, m_nativeLanguage));

    p.setPen(QPen(Qt::black));
    drawCellRect(p, g.headerFrame());

    // Every cell is painted plain first, header included. The hovered and selected cells are then
    // painted again on top with their frame and font.
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column)
            paintCell(p, column, row, CellPlain);
    }

    if (m_showDateAtBottom) {
        // The caption is joined with the date in the current locale's short format.
        const QString text = m_caption + QLocale().toString(m_date, QLocale::ShortFormat);
        const QFontMetrics fm(m_fonts[DateFontIndex]);
        const QRect& strip = g.bottomStrip;
        p.setFont(m_fonts[DateFontIndex]);
        p.setPen(m_fontColors[DateFontIndex]);
        p.drawText(strip.left() + strip.width() / 2 - fm.horizontalAdvance(text) / 2,
                   strip.top() + strip.height() / 2 - fm.height() / 2 + fm.ascent(), text);
    }

    const bool hoveredHasDay =
        m_hoveredCell.y() >= 1 && NiceCal::CellDay(m_monthOffset, m_date.daysInMonth(),
                                                   m_hoveredCell.x(), m_hoveredCell.y()) > 0;
    // The hover frame is skipped on the selected cell, which is always drawn last.
    if (hoveredHasDay && m_hoveredCell != m_selectedCell)
        paintCell(p, m_hoveredCell.x(), m_hoveredCell.y(), CellHovered);
    paintCell(p, m_selectedCell.x(), m_selectedCell.y(), CellSelected);

    if (hasFocus()) {
        QPen pen(Qt::black);
        pen.setDashPattern({1, 1});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The dotted focus frame sits inside the white and black edge lines.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void ApplyDialogDesign(TNiceCalendar& calendar)
{
    // Each setter below only clears the background, so the new look is rendered once, at the next
    // paint.
    calendar.resize(DesignSize);
    calendar.SetSteps(255);
    calendar.SetStyle(fsEllipse);
    // Blue-green rim lightening towards white at the centre.
    calendar.SetColors(/*red2*/ 255, /*red1*/ 0, /*blue1*/ 200, /*blue2*/ 255, /*green1*/ 150,
                       /*green2*/ 255);
    calendar.SetStartOfWeek(1);
    // Only clears the follow-today flag; the current date stays as it is.
    calendar.SetUseCurrentDate(false);
    calendar.SetSelectedColor(Qt::yellow);

    auto designFont = [](int pixels) {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setBold(true);
        f.setPixelSize(pixels);
        return f;
    };
    calendar.SetCalendarDaysFont(designFont(11));
    calendar.SetCalendarFontColor(TNiceCalendar::DaysFontIndex, Qt::black);
    calendar.SetCalendarWeekdaysFont(designFont(11));
    calendar.SetCalendarFontColor(TNiceCalendar::WeekdaysFontIndex, Qt::white);
    calendar.SetCalendarTitleFont(designFont(13));
    calendar.SetCalendarFontColor(TNiceCalendar::TitleFontIndex, Qt::black);
    calendar.SetCalendarDateFont(designFont(13));
    calendar.SetCalendarFontColor(TNiceCalendar::DateFontIndex, QColor(0, 255, 255));
    // The selected-days colour is not set, so it keeps the window-text colour given at
    // construction.
    calendar.SetCalendarSelectedDaysFont(designFont(11));
}
