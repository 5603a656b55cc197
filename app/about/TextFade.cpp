// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFade.h"

#include "FadeMath.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

// The timer is created with the default delay but stays stopped until setActive(true); the fill
// colour is the palette's Base colour at construction.
TTextFader::TTextFader(QWidget* parent)
    : QWidget(parent), m_lines{QStringLiteral("TTextFader for Ciclara")},
      m_color(palette().color(QPalette::Base))
{
    resize(200, 16);
    m_timer = new QTimer(this);
    m_timer->setInterval(m_fadeDelay);
    connect(m_timer, &QTimer::timeout, this, &TTextFader::Step);
}

// Starting passes the current delay again, so a delay set earlier applies to this run.
void TTextFader::setActive(bool active)
{
    m_active = active;
    if (active) {
        m_timer->start(m_fadeDelay);
    } else {
        m_timer->stop();
        update();
    }
}

bool TTextFader::timerRunning() const
{
    return m_timer->isActive();
}

void TTextFader::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    update();
}

void TTextFader::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    update();
}

void TTextFader::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TTextFader::setBackground(const QPixmap& picture)
{
    m_background = picture;
    update();
}

void TTextFader::setBackgroundMode(BackgroundMode mode)
{
    m_mode = mode;
    update();
}

void TTextFader::setLines(const QStringList& lines)
{
    m_lines = lines;
    update();
}

void TTextFader::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void TTextFader::setFadeDelay(int ms)
{
    m_fadeDelay = ms;
    m_timer->setInterval(ms);
}

void TTextFader::setScrollOffset(int offset)
{
    m_offset = offset;
    update();
}

// A font set in points reports a pixel size of -1, so the size is then read from the resolved
// font.
int TTextFader::LineHeight() const
{
    const int pixels = font().pixelSize();
    return pixels > 0 ? pixels : QFontInfo(font()).pixelSize();
}

void TTextFader::Step()
{
    m_offset = Fade::NextOffset(m_offset, LineHeight(), int(m_lines.size()));
    update();
}

QImage TTextFader::baseImage() const
{
    // Premultiplied pixels let a transparent fader blend its text over what lies behind
    // it with the same per-channel arithmetic.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    // With transparency the picture is skipped and the image starts fully transparent, so the
    // blend below mixes the text into see-through pixels.
    image.fill(m_transparent ? QColor(Qt::transparent) : m_color);
    if (m_transparent || m_background.isNull() || m_mode == bmNone)
        return image;
    QPainter p(&image);
    const int w = m_background.width();
    const int h = m_background.height();
    switch (m_mode) {
    case bmTiled:
        // The bounds are inclusive so a partial tile covers the right and bottom edges; a widget
        // 100 wide with a picture 32 wide draws columns 0 to 3.
        for (int col = 0; col <= width() / w; ++col)
            for (int row = 0; row <= height() / h; ++row)
                p.drawPixmap(col * w, row * h, m_background);
        break;
    case bmStretched:
        p.drawPixmap(rect(), m_background);
        break;
    case bmCentered:
        // A picture larger than the widget gets a negative origin and is cropped evenly on both
        // sides.
        p.drawPixmap((width() - w) / 2, (height() - h) / 2, m_background);
        break;
    case bmNone:
        break;
    }
    return image;
}

void TTextFader::drawText(QPainter& painter)
{
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int flags = int(m_alignment) | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : 0);
    const QString text = m_lines.join(QLatin1Char('\n'));
    const int textWidth = width() - 10;
    // The text's full height is measured first so the drawing rectangle, moved up by the offset,
    // holds every line; text above the widget is clipped.
    const QRect measured = painter.boundingRect(QRect(10, 0, textWidth, 0), flags, text);
    painter.drawText(QRect(10, -m_offset, textWidth, measured.height()), flags, text);
}

void TTextFader::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    // The base and a copy with the text drawn on it are blended row by row: weight 0 shows only
    // the base, 100 only the text layer, and values between mix them.
    QImage base = baseImage();
    QImage withText = base.copy();
    {
        QPainter p(&withText);
        drawText(p);
    }
    const int h = height();
    const int w = width();
    // The truncating arithmetic would let an opaque background turn a little see-through.
    const bool opaque = !m_transparent;
    for (int y = 0; y < h; ++y) {
        const int weight = Fade::RowWeight(y, h);
        auto* out = reinterpret_cast<QRgb*>(base.scanLine(y));
        const auto* text = reinterpret_cast<const QRgb*>(withText.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb b = out[x];
            const QRgb t = text[x];
            out[x] = qRgba(Fade::BlendChannel(qRed(b), qRed(t), weight),
                           Fade::BlendChannel(qGreen(b), qGreen(t), weight),
                           Fade::BlendChannel(qBlue(b), qBlue(t), weight),
                           opaque ? 255 : Fade::BlendChannel(qAlpha(b), qAlpha(t), weight));
        }
    }
    QPainter p(this);
    p.drawImage(0, 0, base);
}
