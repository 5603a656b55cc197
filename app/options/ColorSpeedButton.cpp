// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorSpeedButton.h"

#include <QPainter>

TColorSpeedButton::TColorSpeedButton(QWidget* parent) : QToolButton(parent)
{
    // Checkable so the exclusive group can hold one scheme pressed; auto-raise leaves it flat
    // until the pointer is over it.
    setAutoRaise(true);
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
}

void TColorSpeedButton::SetColor(const QColor& color)
{
    // An equal colour returns without scheduling a repaint.
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QRect TColorSpeedButton::ColorRect(const QSize& size, bool down)
{
    // For a 46 by 36 button this gives (2,2) to (42,32) up and (3,3) to (42,32) down.
    const int inset = down ? 3 : 2;
    // The right and bottom bounds are the first pixels left unfilled.
    return QRect(QPoint(inset, inset), QPoint(size.width() - 4, size.height() - 4));
}

void TColorSpeedButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    // A checked button counts as down, so the selected scheme's swatch stays shifted.
    painter.fillRect(ColorRect(size(), isDown() || isChecked()), m_color);
}
