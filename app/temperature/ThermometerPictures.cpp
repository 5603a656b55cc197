// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThermometerPictures.h"

#include "ThermometerGeometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ThermometerPictures {

namespace {

// Paints the thermometer's stock pictures with QPainter on white RGB32 images. Each image is sized
// in device pixels and tagged with the ratio, so the drawing code uses logical coordinates. Tube
// fills the whole tube with a horizontal gradient: red for the full column, pale blue for the
// empty one. Background draws the glass outline, the mercury bulb at ColumnBottom, ticks placed by
// ThermometerGeometry::Level, and the unit label.
QImage canvas(int w, int h, qreal dpr)
{
    // E.g. 6 × 367 at ratio 1.5 becomes 9 × 551 device pixels.
    QImage image(QSize(qRound(w * dpr), qRound(h * dpr)), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage Tube(bool full, qreal dpr)
{
    using namespace ThermometerGeometry;
    QImage image = canvas(TubeWidth, TubeHeight, dpr);
    QPainter p(&image);
    // The gradient runs across the width, so every row is the same, which lets DrawScale stretch
    // the last row down to the bulb.
    QLinearGradient shade(0, 0, TubeWidth, 0);
    if (full) {
        shade.setColorAt(0, QColor(150, 0, 0));
        shade.setColorAt(0.4, QColor(235, 30, 30));
        shade.setColorAt(1, QColor(170, 0, 0));
    } else {
        shade.setColorAt(0, QColor(190, 215, 240));
        shade.setColorAt(0.4, QColor(235, 245, 255));
        shade.setColorAt(1, QColor(195, 220, 240));
    }
    p.fillRect(QRectF(0, 0, TubeWidth, TubeHeight), shade);
    return image;
}

QImage Background(int scale, qreal dpr)
{
    using namespace ThermometerGeometry;
    QImage image = canvas(BackgroundWidth, BackgroundHeight, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor glass(120, 130, 150);
    // The glass body around the tube, closed at the top and opening into the bulb.
    QPainterPath body;
    // Reaches 3.5 past the tube on each side and down to 402.5, into the bulb whose top is 392;
    // simplified() merges both shapes into one outline.
    body.addRoundedRect(QRectF(TubeLeft - 3.5, 0.5, TubeWidth + 7, ColumnBottom + 2), 6, 6);
    // Centred on the tube's middle at x 22, spanning 12..32.
    const QRectF bulb(TubeLeft + TubeWidth / 2.0 - 10, ColumnBottom - 8, 20, 19.5);
    body.addEllipse(bulb);
    p.setPen(QPen(glass, 1));
    p.setBrush(QColor(245, 248, 252));
    p.drawPath(body.simplified());
    QRadialGradient mercury(bulb.center() - QPointF(3, 3), 10);
    mercury.setColorAt(0, QColor(255, 120, 120));
    mercury.setColorAt(1, QColor(170, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(mercury);
    p.drawEllipse(bulb.adjusted(2.5, 2.5, -2.5, -2.5));

    // Ticks on both sides of the tube: a long one per degree, a short one per half
    // degree; labels right of the tube.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int first = scale == 1 ? 95 : 35;
    const int last = scale == 1 ? 107 : 42;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(scale == 1 ? 8 : 9);
    p.setFont(font);
    // Counting in half degrees keeps the loop on integers: Celsius runs 70..84 (15 ticks),
    // Fahrenheit 190..214 (25 ticks).
    for (int half = first * 2; half <= last * 2; ++half) {
        const float degree = half / 2.0f;
        // E.g. 35 °C gives offset 0, so its tick lies on row 323.
        const int y = Level(degree, scale);
        const bool whole = half % 2 == 0;
        p.setPen(QColor(40, 40, 60));
        // Whole degrees start at x 9 and halves at 13; both end at 17, two left of the tube.
        p.drawLine(whole ? 9 : 13, y, TubeLeft - 2, y);
        p.drawLine(TubeLeft + TubeWidth + 1, y, TubeLeft + TubeWidth + (whole ? 5 : 3), y);
        if (whole) {
            p.setPen(QColor(0, 0, 120));
            // The box is 12 rows high and centred on y, so the label's middle sits on its tick.
            p.drawText(QRectF(TubeLeft + TubeWidth + 5, y - 6, 20, 12),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::number(half / 2));
        }
    }
    p.setPen(QColor(0, 0, 120));
    p.drawText(QRectF(0, ColumnBottom - 40, TubeLeft - 3, 12), Qt::AlignCenter,
               scale == 1 ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C"));
    return image;
}

} // namespace ThermometerPictures
