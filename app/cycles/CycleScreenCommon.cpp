// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleScreenCommon.h"

#include "UiHelpers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpressionValidator>
#include <QtMath>

namespace CycleScreens {

namespace {

// Looks up text under the "CycleScreens" context, so the strings of these free functions share one
// translation context even though no QObject class holds them.
QString tr(const char* text)
{
    return QCoreApplication::translate("CycleScreens", text);
}

// Palette shared by every picture below: DeepRose for titles and outlines, Ink for body text, Leaf
// for the stem, the add badge and the fertile days.
const QColor Rose(0xD9, 0x57, 0x7B);
const QColor DeepRose(0xA8, 0x2D, 0x5A);
const QColor Lilac(0x9B, 0x7B, 0xC8);
const QColor PaleLilac(0xE4, 0xD9, 0xF2);
const QColor Leaf(0x5A, 0xAE, 0x61);
const QColor Ink(0x4A, 0x2A, 0x45);

// Every picture starts from a fully transparent image, so any part not painted stays see-through
// wherever the picture is shown.
QImage blank(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Pixel size rather than point size keeps text the same number of pixels whatever the screen's
// density, to match the fixed pixel layout of the pictures.
QFont pixelFont(int pixels, bool bold)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The card every state picture sits on: a rounded, nearly opaque white panel with a rose
// rim, so that it reads well over the tiled background.
void card(QPainter& p, const QSize& size)
{
    // The rectangle is inset by 1.5 so that the 2-pixel rim, which straddles its edge, stays
    // inside the image: its outer edge lands at 0.5 instead of being clipped.
    const QRectF r(1.5, 1.5, size.width() - 3.0, size.height() - 3.0);
    p.setPen(QPen(Rose, 2));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(r, 12, 12);
}

// Title and body text in a box, the title bold and rose, the body in ink; both wrapped.
// The body's font shrinks (down to 9 pixels) until the text fits the box, so a longer
// translation still shows whole.
void caption(QPainter& p, const QRect& box, const QString& title, int titlePx, const QString& body,
             int bodyPx)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    p.setFont(pixelFont(titlePx, true));
    // The title is measured before it is drawn, so the body can start 4 pixels below the wrapped
    // title however many lines the title takes.
    const QRect titleRect = p.boundingRect(box, flags, title);
    p.setPen(DeepRose);
    p.drawText(box, flags, title);
    // With no body only the title is drawn, and the painter is left with the bold title font and
    // the rose pen.
    if (body.isEmpty())
        return;
    QRect rest = box;
    rest.setTop(titleRect.bottom() + 4);
    // Each size from bodyPx down is tried: with bodyPx 12 it checks 12, 11, 10 and 9 and stops at
    // the first that fits; if none fits, the font stays at 9 and the text is drawn anyway,
    // possibly running past the box's bottom.
    for (int px = bodyPx; px >= 9; --px) {
        p.setFont(pixelFont(px, false));
        if (p.boundingRect(rest, flags, body).height() <= rest.height())
            break;
    }
    p.setPen(Ink);
    p.drawText(rest, flags, body);
}

// A five-petalled flower centred at c.
void flower(QPainter& p, const QPointF& c, double radius, const QColor& petal)
{
    // save and restore leave the caller's pen and brush as they were.
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Petals start at the top (-90 degrees) and step 72 degrees, so five petals close the
        // circle evenly.
        const double a = qDegreesToRadians(-90.0 + i * 72.0);
        // Petal centres sit at 0.55 of the radius and each petal has a radius of 0.5, so the
        // petals overlap near the centre; the heart drawn afterwards covers their inner ends.
        const QPointF pc(c.x() + std::cos(a) * radius * 0.55, c.y() + std::sin(a) * radius * 0.55);
        QRadialGradient g(pc, radius * 0.55);
        g.setColorAt(0, petal.lighter(135));
        g.setColorAt(1, petal);
        p.setBrush(g);
        p.drawEllipse(pc, radius * 0.5, radius * 0.5);
    }
    QRadialGradient heart(c, radius * 0.3);
    heart.setColorAt(0, QColor(0xFF, 0xF3, 0xA0));
    heart.setColorAt(1, QColor(0xF0, 0xB8, 0x30));
    p.setBrush(heart);
    p.drawEllipse(c, radius * 0.28, radius * 0.28);
    p.restore();
}

// A calendar leaf: white page with a rose band and rings, a few day marks.
void calendarLeaf(QPainter& p, const QRectF& r)
{
    p.save();
    p.setPen(QPen(DeepRose, 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 3, 3);
    // The coloured band takes the top 28 percent of the page.
    const QRectF band(r.left(), r.top(), r.width(), r.height() * 0.28);
    QPainterPath top;
    top.addRoundedRect(band, 3, 3);
    // fillPath fills without drawing an outline, so the band has no rim of its own and sits over
    // the page's top edge.
    p.fillPath(top, Rose);
    p.setPen(QPen(Ink, 1.2));
    // The two binding rings, at 30 and 70 percent of the width, run from 2 pixels above the page
    // to 3 pixels below its top edge.
    p.drawLine(QPointF(r.left() + r.width() * 0.3, r.top() - 2),
               QPointF(r.left() + r.width() * 0.3, r.top() + 3));
    p.drawLine(QPointF(r.left() + r.width() * 0.7, r.top() - 2),
               QPointF(r.left() + r.width() * 0.7, r.top() + 3));
    p.setPen(Qt::NoPen);
    const double cellW = r.width() / 4.0;
    // Dividing by 3.2 instead of 3 leaves a margin: row centres fall 0.6, 1.6 and 2.6 cells below
    // the band, so 0.6 of a cell stays free under the last row.
    const double cellH = (r.height() - band.height()) / 3.2;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QPointF c(r.left() + cellW * (col + 0.5), band.bottom() + cellH * (row + 0.6));
            p.setBrush(row == 0 && col < 2 ? Rose : PaleLilac.darker(108));
            // The dot radius follows the cell width: a 22-pixel leaf has cells 5.5 wide and dots
            // of about 1 pixel radius.
            p.drawEllipse(c, cellW * 0.18, cellW * 0.18);
        }
    }
    p.restore();
}

// A round badge with a cross (delete) or a plus (add).
void badge(QPainter& p, const QPointF& c, double radius, const QColor& colour, bool plus)
{
    p.save();
    // The gradient's centre is shifted up and left by a third of the radius to give a highlight,
    // and its radius of 1.3 times the badge's reaches past the rim.
    QRadialGradient g(c - QPointF(radius / 3, radius / 3), radius * 1.3);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    // Stroke width and arm length scale with the radius: at radius 7.5 the arms reach 3.375 pixels
    // from the centre with a stroke about 2.85 pixels wide.
    p.setPen(QPen(Qt::white, radius * 0.38, Qt::SolidLine, Qt::RoundCap));
    const double k = radius * 0.45;
    if (plus) {
        p.drawLine(QPointF(c.x() - k, c.y()), QPointF(c.x() + k, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - k), QPointF(c.x(), c.y() + k));
    } else {
        p.drawLine(QPointF(c.x() - k, c.y() - k), QPointF(c.x() + k, c.y() + k));
        p.drawLine(QPointF(c.x() - k, c.y() + k), QPointF(c.x() + k, c.y() - k));
    }
    p.restore();
}

// A broad arrow pointing up inside a 32 x 32 square (mirrored for down).
void arrow(QPainter& p, bool up)
{
    p.save();
    // Translating by 32 and then flipping y maps each y to 32 - y, so the tip at (16, 2) lands at
    // (16, 30) and the arrow points down within the same square.
    if (!up) {
        p.translate(0, 32);
        p.scale(1, -1);
    }
    QPainterPath path;
    path.moveTo(16, 2);
    path.lineTo(30, 17);
    path.lineTo(21, 17);
    path.lineTo(21, 30);
    path.lineTo(11, 30);
    path.lineTo(11, 17);
    path.lineTo(2, 17);
    path.closeSubpath();
    // The gradient runs left to right, so the vertical flip does not change the shading.
    QLinearGradient g(0, 0, 32, 0);
    g.setColorAt(0, Rose.lighter(140));
    g.setColorAt(0.5, Rose);
    g.setColorAt(1, DeepRose);
    p.setPen(QPen(DeepRose.darker(120), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

} // namespace

void SetHint(QWidget* widget, const QString& hint)
{
    // Delegates to the shared UI helper, so every cycle screen sets its hints the same way.
    Ui::SetHint(widget, hint);
}

bool AcceptsLengthKey(const QKeyEvent& event)
{
    // Keys that type no text, such as the cursor keys, and Backspace are accepted, so the user can
    // still move and edit.
    const QString text = event.text();
    if (text.isEmpty() || event.key() == Qt::Key_Backspace)
        return true;
    // Shortcuts (Ctrl+C, Ctrl+V ...) type control characters; they stay the edit's own.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return true;
    // Every typed character must be a digit or a control character: "7" passes, "7a" and "-" are
    // refused, and a carriage return is skipped as an editing key.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue; // Backspace, Return, Escape, Tab, Delete: editing keys
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void MakeDigitsOnly(QLineEdit* edit)
{
    // Built once and shared by every edit; the validator checks the whole text against it, and the
    // star allows an empty field, so the user can clear the field before typing a new number.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    // Parented to the edit, the validator is deleted together with it.
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
}

std::optional<int> ReadLength(const QLineEdit* edit)
{
    bool ok = false;
    // toInt fails on empty text, on non-digits and on numbers beyond the int range; each such
    // case, and zero or less, gives no value: "" and "0" give nullopt, while "28" gives 28.
    const int value = edit->text().toInt(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

QString MissingCycleLengthText()
{
    return tr("Please enter the cycle length as a number of days from 1 to 65535.");
}

QPixmap BackgroundTile()
{
    // A tile 45 by 44 pixels, filled opaque so the tiled background has no see-through gaps.
    QImage img(45, 44, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xF8, 0xF0, 0xF6));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A faint four-petalled flower in the middle and a dot shared by the four corners, so
    // the tiles join without a seam.
    const QColor mark(0xEE, 0xDD, 0xEB);
    p.setBrush(mark);
    // The centre is at half the tile size, so the four petals, 3.2 pixels out at 45, 135, 225 and
    // 315 degrees, lie symmetrically in the tile.
    const QPointF c(22.5, 22);
    for (int i = 0; i < 4; ++i) {
        const double a = qDegreesToRadians(45.0 + i * 90.0);
        p.drawEllipse(QPointF(c.x() + std::cos(a) * 3.2, c.y() + std::sin(a) * 3.2), 2.6, 2.6);
    }
    p.setBrush(QColor(0xF3, 0xE2, 0xEF));
    p.drawEllipse(c, 1.6, 1.6);
    p.setBrush(mark);
    // The tile's edges cut each corner dot to a quarter; where four tiles meet, the four quarters
    // form one whole dot.
    for (const QPointF corner : {QPointF(0, 0), QPointF(45, 0), QPointF(0, 44), QPointF(45, 44)})
        p.drawEllipse(corner, 1.8, 1.8);
    p.end();
    return QPixmap::fromImage(img);
}

QImage LampPicture()
{
    // Drawn back to front: the glow first, then the stem and leaves, then the bloom over the
    // stem's top, then the sparkles.
    QImage img = blank(140, 150);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow of the lamp behind the bloom.
    QRadialGradient glow(QPointF(70, 48), 56);
    glow.setColorAt(0, QColor(255, 236, 160, 200));
    glow.setColorAt(0.6, QColor(255, 214, 170, 70));
    glow.setColorAt(1, QColor(255, 214, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(70, 48), 56, 56);

    // Stem and two leaves.
    QPainterPath stem;
    stem.moveTo(70, 70);
    // The stem starts at y 70, inside the bloom that reaches down to y 74, so the bloom hides its
    // upper end.
    stem.cubicTo(66, 95, 76, 115, 70, 140);
    p.setPen(QPen(Leaf.darker(115), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    p.setPen(QPen(Leaf.darker(130), 1));
    QLinearGradient lg(40, 100, 70, 120);
    lg.setColorAt(0, Leaf.lighter(130));
    lg.setColorAt(1, Leaf);
    p.setBrush(lg);
    QPainterPath leftLeaf;
    leftLeaf.moveTo(70, 122);
    leftLeaf.cubicTo(52, 122, 38, 110, 34, 96);
    leftLeaf.cubicTo(50, 98, 64, 106, 70, 122);
    p.drawPath(leftLeaf);
    QPainterPath rightLeaf;
    rightLeaf.moveTo(71, 108);
    rightLeaf.cubicTo(86, 106, 100, 96, 104, 82);
    rightLeaf.cubicTo(90, 84, 76, 92, 71, 108);
    p.drawPath(rightLeaf);

    // A tulip bloom of three petals.
    QLinearGradient pg(50, 20, 90, 80);
    pg.setColorAt(0, Rose.lighter(145));
    pg.setColorAt(1, DeepRose);
    p.setPen(QPen(DeepRose.darker(125), 1));
    p.setBrush(pg);
    QPainterPath back;
    // The back petal's outline dips to y 30 between two tips at y 22, which gives the tulip its
    // notched top; the narrower front petal is drawn over its middle.
    back.moveTo(70, 74);
    back.cubicTo(50, 72, 44, 46, 52, 22);
    back.cubicTo(60, 34, 66, 36, 70, 30);
    back.cubicTo(74, 36, 80, 34, 88, 22);
    back.cubicTo(96, 46, 90, 72, 70, 74);
    p.drawPath(back);
    QLinearGradient fg(60, 30, 80, 80);
    fg.setColorAt(0, Rose.lighter(160));
    fg.setColorAt(1, Rose);
    p.setBrush(fg);
    QPainterPath front;
    front.moveTo(70, 74);
    front.cubicTo(58, 70, 56, 50, 70, 34);
    front.cubicTo(84, 50, 82, 70, 70, 74);
    p.drawPath(front);

    // A few sparkles of light.
    p.setPen(QPen(QColor(255, 200, 80), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Each sparkle is a plus sign 8 pixels across with round caps.
    for (const QPointF s : {QPointF(30, 30), QPointF(112, 40), QPointF(104, 12)}) {
        p.drawLine(s + QPointF(-4, 0), s + QPointF(4, 0));
        p.drawLine(s + QPointF(0, -4), s + QPointF(0, 4));
    }
    p.end();
    return img;
}

QImage UndisplayedPicture()
{
    // The size matches the 289 by 153 geometry that the cycle view gives the label holding this
    // picture.
    QImage img = blank(289, 153);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    card(p, img.size());
    // A day ruler that breaks off, with a warning sign.
    p.setPen(QPen(Ink, 1));
    QLinearGradient rg(20, 0, 40, 0);
    rg.setColorAt(0, QColor(0xDD, 0xDD, 0xDD));
    rg.setColorAt(1, QColor(0xA8, 0xA8, 0xA8));
    p.setBrush(rg);
    QPainterPath ruler;
    // The ruler's lower end zigzags between y 95 and y 102, so it reads as broken off.
    ruler.moveTo(22, 22);
    ruler.lineTo(42, 22);
    ruler.lineTo(42, 96);
    ruler.lineTo(37, 101);
    ruler.lineTo(32, 95);
    ruler.lineTo(27, 102);
    ruler.lineTo(22, 97);
    ruler.closeSubpath();
    p.drawPath(ruler);
    // Ticks every 7 pixels from y 28 to y 91, ten in all, stay above the break.
    for (int y = 28; y < 94; y += 7)
        p.drawLine(QPointF(24, y), QPointF(40, y));
    p.setBrush(QColor(0xF6, 0xC0, 0x3A));
    p.setPen(QPen(QColor(0xA0, 0x6A, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath sign;
    // The sign is a triangle with its apex at (58, 84); the exclamation stroke and dot below sit
    // on its vertical centre line.
    sign.moveTo(58, 84);
    sign.lineTo(78, 120);
    sign.lineTo(38, 120);
    sign.closeSubpath();
    p.drawPath(sign);
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(58, 96), QPointF(58, 108));
    p.drawPoint(QPointF(58, 114));

    // The caption box starts at x 92, right of the sign, and wraps within 182 pixels; the body's
    // font shrinks if a translation is longer.
    caption(p, QRect(92, 20, 182, 118), tr("This cycle cannot be displayed"), 16,
            tr("Only cycles of 15 to 39 days can be drawn. This one is still listed in the "
               "table."),
            12);
    p.end();
    return img;
}

QImage NoNamePicture()
{
    QImage img = blank(241, 74);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    card(p, img.size());
    // With radius 24 around (31, 37) the petals reach about 25 pixels out, which keeps the flower
    // inside the card and left of the text box at x 60.
    flower(p, QPointF(31, 37), 24, Rose);
    caption(p, QRect(60, 8, 174, 60), tr("Welcome to Ciclara!"), 14,
            tr("Add yourself as a user in the Main menu, then add your first cycle."), 11);
    p.end();
    return img;
}

QImage NoDataEnteredPicture()
{
    QImage img = blank(216, 126);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    card(p, img.size());
    calendarLeaf(p, QRectF(14, 16, 40, 40));
    badge(p, QPointF(50, 52), 10, Leaf, true);
    // The body is empty, so caption draws only the title; the instruction is drawn separately
    // below so it can use the card's full width under the calendar leaf.
    caption(p, QRect(70, 16, 136, 44), tr("No cycles entered yet"), 15, QString(), 11);
    // caption leaves the bold title font and the rose pen set, so the font and pen are set again
    // for the instruction.
    p.setFont(pixelFont(12, false));
    p.setPen(Ink);
    p.drawText(QRect(14, 68, 190, 50), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               tr("Press \"Add Cycle\" on the toolbar and enter the first day of your last "
                  "period."));
    p.end();
    return img;
}

QImage PredictionPicture()
{
    // A square picture; the ring of beads is centred at (107, 107) with a radius of 82.
    QImage img = blank(214, 214);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(107, 107);
    // A soft disc behind a ring of 28 days: the period in rose, the fertile window in
    // green, the next start marked by a larger bead.
    QRadialGradient disc(c, 104);
    disc.setColorAt(0, QColor(255, 255, 255, 235));
    disc.setColorAt(0.8, QColor(0xF2, 0xE8, 0xF8, 220));
    disc.setColorAt(1, QColor(0xE4, 0xD9, 0xF2, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, 104, 104);
    for (int day = 0; day < 28; ++day) {
        // Day 0 sits at the top, and the days run clockwise, 360/28 (about 12.86) degrees apart.
        const double a = qDegreesToRadians(-90.0 + day * 360.0 / 28.0);
        const QPointF b(c.x() + std::cos(a) * 82, c.y() + std::sin(a) * 82);
        QColor colour = PaleLilac.darker(112);
        // Days 0 to 4 are rose, days 13 to 18 green, and every other day stays pale lilac.
        if (day < 5)
            colour = Rose;
        else if (day >= 13 && day < 19)
            colour = Leaf;
        // Day 0, the next start, gets a larger bead with a white rim.
        const double r = day == 0 ? 9.5 : 6.5;
        QRadialGradient bead(b - QPointF(2, 2), r * 1.4);
        bead.setColorAt(0, colour.lighter(150));
        bead.setColorAt(1, colour);
        p.setPen(day == 0 ? QPen(Qt::white, 2) : QPen(colour.darker(125), 1));
        p.setBrush(bead);
        p.drawEllipse(b, r, r);
    }
    // An arrow running round inside the ring, towards the next start.
    p.setPen(QPen(Lilac, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(c.x() - 62, c.y() - 62, 124, 124);
    // Angles are in sixteenths of a degree; starting at 80 degrees, the negative span of 330 runs
    // clockwise almost all the way round, leaving a gap near the top.
    p.drawArc(arc, 80 * 16, -330 * 16);
    const double end = qDegreesToRadians(-(80.0 - 330.0));
    const QPointF tip(c.x() + std::cos(end) * 62, c.y() - std::sin(end) * 62);
    QPainterPath head;
    head.moveTo(tip + QPointF(8, -4));
    head.lineTo(tip + QPointF(-2, 7));
    head.lineTo(tip + QPointF(-6, -7));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Lilac);
    p.drawPath(head);
    // The calendar leaf with the flower in the centre.
    calendarLeaf(p, QRectF(c.x() - 30, c.y() - 30, 60, 58));
    // The flower is offset down and to the right of the centre, so it overlaps the leaf's lower
    // right corner.
    flower(p, c + QPointF(22, 20), 22, Rose);
    p.end();
    return img;
}

QPixmap ButtonPixmap(ButtonPicture which)
{
    // Every button picture is 32 by 32, the icon size the cycle view sets on its buttons.
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case ButtonPicture::DeleteCycle:
        calendarLeaf(p, QRectF(3, 4, 22, 22));
        // The badge covers the leaf's lower right corner, the same place the add badge takes.
        badge(p, QPointF(23, 23), 7.5, QColor(0xD0, 0x30, 0x30), false);
        break;
    case ButtonPicture::DeleteAll:
        // Three leaves, each 4 pixels further left and down than the one before, are drawn back to
        // front, so the lowest one ends up on top.
        calendarLeaf(p, QRectF(9, 2, 18, 18));
        calendarLeaf(p, QRectF(5, 6, 18, 18));
        calendarLeaf(p, QRectF(1, 10, 18, 18));
        badge(p, QPointF(23, 23), 7.5, QColor(0xD0, 0x30, 0x30), false);
        break;
    case ButtonPicture::ArrowUp:
        arrow(p, true);
        break;
    case ButtonPicture::ArrowDown:
        arrow(p, false);
        break;
    // The braces give the gradient its own scope, which C++ requires for a declaration with an
    // initializer inside a case.
    case ButtonPicture::Predict: {
        // A crystal ball on a small stand.
        QRadialGradient ball(QPointF(12, 10), 16);
        ball.setColorAt(0, Qt::white);
        ball.setColorAt(0.4, PaleLilac);
        ball.setColorAt(1, Lilac);
        p.setPen(QPen(Lilac.darker(140), 1));
        p.setBrush(ball);
        p.drawEllipse(QPointF(16, 14), 11, 11);
        p.setBrush(DeepRose);
        p.drawRoundedRect(QRectF(7, 25, 18, 5), 2, 2);
        p.setPen(QPen(QColor(255, 200, 60), 1.5, Qt::SolidLine, Qt::RoundCap));
        // A small gold plus at the upper right of the ball, as a glint.
        p.drawLine(QPointF(19, 8), QPointF(19, 14));
        p.drawLine(QPointF(16, 11), QPointF(22, 11));
        break;
    }
    case ButtonPicture::AddCycle:
        calendarLeaf(p, QRectF(3, 4, 22, 22));
        badge(p, QPointF(23, 23), 7.5, Leaf, true);
        break;
    }
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace CycleScreens
