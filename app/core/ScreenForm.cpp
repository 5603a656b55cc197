// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenForm.h"

#include "UiHelpers.h"

#include <QPainter>
#include <QShowEvent>

TScreenForm::TScreenForm(QWidget* parent) : QWidget(parent) {}

void TScreenForm::setBackgroundTile(const QPixmap& tile)
{
    m_tile = tile;
    update();
}

void TScreenForm::paintEvent(QPaintEvent*)
{
    // Without a tile nothing is painted.
    if (m_tile.isNull())
        return;
    QPainter painter(this);
    Ui::TileFormBackground(painter, size(), m_tile);
}

void TScreenForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // placeControls runs after the base handling, so it sees the new size.
    placeControls();
}

void TScreenForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only shows the program causes run FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TScreenForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The same rule as showEvent: only hides the program causes run FormHide.
    if (!event->spontaneous())
        FormHide();
}
