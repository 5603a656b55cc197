// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MiCalendarLogic.h"

#include <QDate>
#include <QImage>
#include <QWidget>

// The schedule's month grid: a header of weekday names and six week rows, the selected
// day, and each day's marks drawn as pictures in its quarters.
class TMiCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TMiCalendar(QWidget* parent = nullptr);

    QDate CalendarDate() const { return m_date; }
    // Always raises changed, even for the same date.
    void setCalendarDate(const QDate& date);
    int Day() const { return m_date.day(); }
    int Month() const { return m_date.month(); }
    int Year() const { return m_date.year(); }
    void setDay(int day);
    void setMonth(int month);
    void setYear(int year);
    int StartOfWeek() const { return m_startOfWeek; }
    void setStartOfWeek(int weekday);
    bool UseCurrentDate() const { return m_useCurrentDate; }
    void setUseCurrentDate(bool on);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool NativeLanguage() const { return m_nativeLanguage; }
    void setNativeLanguage(bool on);
    // A strip of NumGlyphs equal pictures; RGB(0, 204, 0) pixels are transparent.
    QImage Glyph() const { return m_glyph; }
    void setGlyph(const QImage& strip);
    int NumGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int n);
    QFont FixedFont() const { return m_fixedFont; }
    void setFixedFont(const QFont& font);
    void setFixedTextColor(const QColor& c);
    QColor Color() const { return m_color; }
    void setColor(const QColor& c);
    QColor FixedColor() const { return m_fixedColor; }
    void setFixedColor(const QColor& c);
    int GridLineWidth() const { return m_gridLineWidth; }

    int MonthOffset() const { return m_monthOffset; }
    // The selected cell (column, row).
    QPoint SelectedCell() const { return m_selected; }
    QString CellText(int column, int row) const;
    QRect CellRect(int column, int row) const;
    // The size of one picture of the strip, in logical pixels.
    QSize PictureSize() const;

    void SetMonthMarks(const MonthMarks& marks);
    void SetSelectedDayMarks(const TDayMarks& marks);
    TDayMarks GetSelectedDayMarks() const;
    TDayMarks DayMarks(int day) const;

    QSize sizeHint() const override { return QSize(444, 263); }

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateCalendar();
    bool selectCell(int column, int row);
    void rebuildDate(int year, int month, int day, bool dayOnly);
    void drawPicture(QPainter& p, int index, const QRect& target) const;

    QDate m_date;
    int m_startOfWeek = 0;
    bool m_useCurrentDate = true;
    bool m_readOnly = false;
    bool m_nativeLanguage = false;
    QImage m_glyph;
    int m_numGlyphs = 5;
    QFont m_fixedFont;
    QColor m_fixedTextColor = Qt::black;
    QColor m_color = Qt::white;
    QColor m_fixedColor = QColor(0xC0, 0xC0, 0xC0);
    int m_gridLineWidth = 1;
    int m_monthOffset = 1;
    QPoint m_selected{0, 1};
    MonthMarks m_marks{};
    bool m_updating = false;
    bool m_dayOnly = false;
};

// Makes the RGB(0, 204, 0) pixels of a picture transparent.
QImage TransparentGreen(const QImage& picture);
// The schedule's 80 x 16 strip: small, medium and large drop, note, pill, drawn for the
// given device pixel ratio on the transparent green.
QImage ScheduleMarkStrip(qreal devicePixelRatio = 1.0);
// One picture of the strip as a 16 x 16 pixmap for the screen's labels.
QPixmap ScheduleMarkPicture(int index, qreal devicePixelRatio = 1.0);
