// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Drives a modal dialog the way a user would: once a visible modal window of type T (other
// than skip) is the active modal widget, the action runs on it. Checks on every pass of
// the event loop, so it waits on the condition, not on a time.
template <typename T = QWidget>
void WhenModal(std::function<void(T*)> action, QWidget* skip = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    QPointer<QWidget> skipped = skip;
    QObject::connect(timer, &QTimer::timeout, [timer, action, skipped] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || (skipped && modal == skipped.data()))
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}
