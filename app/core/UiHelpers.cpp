// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiHelpers.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace Ui {

namespace {
// A QPointer clears itself when the window is destroyed, so MainWindow returns null and both
// heights read 0 after that.
struct MainWindowInfo
{
    QPointer<QWidget> window;
    std::function<int()> toolbarHeight;
    std::function<int()> statusBarHeight;
};

MainWindowInfo& info()
{
    static MainWindowInfo i;
    return i;
}
} // namespace

void SetMainWindow(QWidget* window, std::function<int()> toolbarHeight,
                   std::function<int()> statusBarHeight)
{
    info().window = window;
    info().toolbarHeight = std::move(toolbarHeight);
    info().statusBarHeight = std::move(statusBarHeight);
}

QWidget* MainWindow()
{
    return info().window.data();
}

int MainToolbarHeight()
{
    // The height is taken only while the window lives and a callback is set; otherwise 0.
    return (info().window && info().toolbarHeight) ? info().toolbarHeight() : 0;
}

int MainStatusBarHeight()
{
    return (info().window && info().statusBarHeight) ? info().statusBarHeight() : 0;
}

QPoint CentredPosition(const QPoint& clientOriginOnScreen, int windowTop, int windowWidth,
                       int clientHeight, int toolbarHeight, const QSize& formSize)
{
    // Integer division truncates toward zero, as the layout rules ask.
    const int left = clientOriginOnScreen.x() + windowWidth / 2 - formSize.width() / 2;
    // Example: client height 600, window top 100, toolbar 30, form height 201: 300 + 100 + 30 -
    // 100 = 330.
    const int top = clientHeight / 2 + windowTop + toolbarHeight - formSize.height() / 2;
    return QPoint(left, top);
}

void CentreOverMainWindow(QWidget* form)
{
    QWidget* w = MainWindow();
    if (!w || !form)
        return;
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    // The window top comes from the frame geometry, which includes the title bar, while the width
    // is the frame's too.
    form->move(CentredPosition(origin, w->frameGeometry().top(), w->frameGeometry().width(),
                               w->height(), MainToolbarHeight(), form->frameGeometry().size()));
}

void TileFormBackground(QPainter& painter, const QSize& clientSize, const QPixmap& tile)
{
    const int tw = tile.width();
    const int th = tile.height();
    if (tw == 0 || th == 0)
        return;
    // The <= bounds draw one column and one row more than fit whole, so a part tile covers the
    // edge: width 100 with tile 32 gives columns 0..3, the last one reaching 128.
    for (int col = 0; col <= clientSize.width() / tw; ++col) {
        for (int row = 0; row <= clientSize.height() / th; ++row)
            painter.drawPixmap(tw * col, th * row, tile);
    }
}

float ScaleFactor(int dotsPerInch)
{
    // Example: 96 dpi gives 0, 120 dpi gives 0.25, 144 dpi gives 0.5.
    return float((dotsPerInch * 100.0 / 96.0 - 100.0) / 100.0);
}

int ScaleDelta(int x, float s)
{
    // Round half to even on the product computed in the float's precision.
    const double v = double(float(x) * s);
    // nearbyint rounds in the default mode, to nearest with halves to even: 10 * 0.25 = 2.5 gives
    // 2, 6 * 0.25 = 1.5 gives 2.
    return int(std::nearbyint(v));
}

HintParts SplitHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, hint};
    // Only the first bar splits: "a|b|c" gives tooltip "a" and status "b|c"; "|text" gives an
    // empty tooltip.
    return {hint.left(bar), hint.mid(bar + 1)};
}

void SetHint(QWidget* widget, const QString& hint)
{
    const HintParts parts = SplitHint(hint);
    widget->setToolTip(parts.toolTip);
    widget->setStatusTip(parts.statusTip);
}

void SetHint(QAction* action, const QString& hint)
{
    const HintParts parts = SplitHint(hint);
    action->setToolTip(parts.toolTip);
    action->setStatusTip(parts.statusTip);
    // The whole unsplit hint is kept on the action as a property, so it can be read back in one
    // piece.
    action->setProperty("hint", hint);
}

} // namespace Ui
