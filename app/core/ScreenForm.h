// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

// What every embedded screen shares: a tiled background, its controls placed again on
// every resize, and a show step and a hide step that run when the program shows or hides
// the screen (not when the desktop restores a minimised window).
class TScreenForm : public QWidget
{
    Q_OBJECT
public:
    explicit TScreenForm(QWidget* parent = nullptr);

    void setBackgroundTile(const QPixmap& tile);
    const QPixmap& backgroundTile() const { return m_tile; }

protected:
    // Places the controls for the current size.
    virtual void placeControls() {}
    virtual void FormShow() {}
    virtual void FormHide() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPixmap m_tile;
};
