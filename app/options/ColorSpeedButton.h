// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QToolButton>

// A flat group button that shows a colour: it paints as an ordinary button and then fills
// a rectangle of its client area with Color, from 2 pixels inside its left and top edges
// (3 while the button is down) to 3 pixels inside its right and bottom edges.
class TColorSpeedButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    explicit TColorSpeedButton(QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

    // The filled rectangle for a button of that size, up or down.
    static QRect ColorRect(const QSize& size, bool down);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::black;
};
