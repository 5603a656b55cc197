// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QTimer;

// Text that scrolls slowly upwards over a background, fading in over the bottom 80 rows
// and out over the top 80. A timer moves it one pixel a step; nothing else waits on it.
class TTextFader : public QWidget
{
    Q_OBJECT
public:
    enum BackgroundMode
    {
        bmNone,
        bmTiled,
        bmStretched,
        bmCentered
    };

    explicit TTextFader(QWidget* parent = nullptr);

    bool Active() const { return m_active; }
    // Starts or stops the timer; stopping repaints once.
    void setActive(bool active);

    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    const QPixmap& Background() const { return m_background; }
    void setBackground(const QPixmap& picture);
    BackgroundMode backgroundMode() const { return m_mode; }
    void setBackgroundMode(BackgroundMode mode);
    const QStringList& Lines() const { return m_lines; }
    void setLines(const QStringList& lines);
    QColor Color() const { return m_color; }
    void setColor(const QColor& color);
    // The timer's interval in milliseconds.
    int FadeDelay() const { return m_fadeDelay; }
    void setFadeDelay(int ms);

    // How far the text has moved up, in pixels.
    int ScrollOffset() const { return m_offset; }
    void setScrollOffset(int offset);
    // One step of the scrolling: what each timer tick does.
    void Step();
    // The font's height in pixels, which the restart of the text counts lines in.
    int LineHeight() const;
    bool timerRunning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the text layer over the background copy.
    virtual void drawText(QPainter& painter);

private:
    QImage baseImage() const;

    QTimer* m_timer = nullptr;
    bool m_active = false;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    bool m_wordWrap = true;
    bool m_transparent = false;
    QPixmap m_background;
    BackgroundMode m_mode = bmTiled;
    QStringList m_lines;
    QColor m_color;
    int m_fadeDelay = 30;
    int m_offset = 0;
};
