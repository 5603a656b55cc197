// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's icon, the logo's cycle mark on a soft rounded tile, as PNG files
// in the hicolor sizes: <folder>/<n>x<n>/apps/<name>.png.
//   ciclara_icon <folder> <name> <size>...
#include "LogoU.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

// Draws one icon of `size` pixels: a tile inset by 3% of the side on each edge, filled with a
// diagonal gradient from its top-left to its bottom-right corner and outlined with a translucent
// pen at least one pixel wide, then the cycle mark at the centre, passed 0.34 of the side. For 64
// the tile starts at 1.92, is 60.16 wide, has corner radius 12.8 and a 1-pixel pen.
QImage renderIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined pixels; filling it with transparent keeps the corners
    // outside the rounded tile clear.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient sky(tile.topLeft(), tile.bottomRight());
    sky.setColorAt(0, QColor(0xFD, 0xEE, 0xF3));
    sky.setColorAt(1, QColor(0xE6, 0xDD, 0xF5));
    p.setPen(QPen(QColor(0x9C, 0x4D, 0x7E, 110), qMax<qreal>(1, s / 64)));
    p.setBrush(sky);
    p.drawRoundedRect(tile, s * 0.2, s * 0.2);
    TLogoForm::PaintCycleMark(p, QPointF(s / 2, s / 2), s * 0.34);
    // Painting must end before the image is returned and saved.
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // A folder, a name and at least one size are needed; the first argument is the program itself.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: ciclara_icon <folder> <name> <size>...\n");
        return 2;
    }
    for (int i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        // A bad size stops the run at once; icons for earlier sizes stay written.
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "ciclara_icon: bad size %s\n", qPrintable(args.at(i)));
            return 2;
        }
        // For folder "icons" and size 48 this gives "icons/48x48/apps".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size);
        const QString file = folder + QLatin1Char('/') + args.at(2) + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !renderIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "ciclara_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
