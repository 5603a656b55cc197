// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the start benchmark: a bare QMainWindow that quits at its first paint.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>

namespace {

class FirstPaintQuit : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(800, 600);
    FirstPaintQuit quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
