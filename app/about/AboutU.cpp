// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutU.h"

#include "LogoU.h"
#include "TextFade.h"
#include "UiHelpers.h"

#include <QFrame>
#include <QPushButton>

namespace {

// The OK button's fixed size in pixels; the layout below places the button and sizes the box from
// these.
constexpr int OkBtnHeight = 25;
constexpr int OkBtnWidth = 75;
// The gap of the design between the OK button's bottom edge and the box's bottom edge.
constexpr int DesignGapBelowOk = 8;
// Empty lines first, so that the text enters from below.
constexpr int LeadingEmptyLines = 15;

} // namespace

// The translated text is split at each line feed, so each line becomes one entry of the fader and
// each blank line an empty entry; a translation must keep the line feeds to keep the lines short.
QStringList TAboutForm::Notices()
{
    return tr("Ciclara\n"
              "Cycle and temperature diary\n"
              "\n"
              "Copyright \u00a9 2026 the Ciclara developers.\n"
              "\n"
              "This program is free software:\n"
              "you can redistribute it and/or modify\n"
              "it under the terms of the\n"
              "GNU General Public License\n"
              "as published by the Free Software Foundation,\n"
              "either version 3 of the License,\n"
              "or (at your option) any later version.\n"
              "\n"
              "This program is distributed in the hope\n"
              "that it will be useful,\n"
              "but WITHOUT ANY WARRANTY;\n"
              "without even the implied warranty of\n"
              "MERCHANTABILITY or FITNESS\n"
              "FOR A PARTICULAR PURPOSE.\n"
              "See the GNU General Public License\n"
              "for more details.\n"
              "\n"
              "You should have received a copy\n"
              "of the GNU General Public License\n"
              "along with this program. If not, see\n"
              "https://www.gnu.org/licenses/.")
        .split(QLatin1Char('\n'));
}

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About"));
    setModal(true);
    QFont boxFont = font();
    boxFont.setPixelSize(14);
    setFont(boxFont);

    // The logo's size drives the frame, the fader and the box's width, so a different picture
    // resizes all three.
    const QPixmap logo = TLogoForm::LogoPicture();
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);
    // The frame is 4 pixels wider and higher than the logo, so the fader placed at (2, 2) with the
    // logo's size sits inside its border; lower keeps the frame behind the fader.
    Bevel1->setGeometry(0, 0, logo.width() + 4, logo.height() + 4);
    Bevel1->lower();

    TextFader1 = new TTextFader(this);
    TextFader1->setObjectName(QStringLiteral("TextFader1"));
    TextFader1->setAlignment(Qt::AlignLeft);
    TextFader1->setBackground(logo);
    TextFader1->setBackgroundMode(TTextFader::bmCentered);
    // Ten milliseconds a tick, and each tick moves the text up one pixel.
    TextFader1->setFadeDelay(10);
    QFont faderFont = TextFader1->font();
    faderFont.setPixelSize(15);
    faderFont.setBold(true);
    TextFader1->setFont(faderFont);
    QPalette faderPalette = TextFader1->palette();
    faderPalette.setColor(QPalette::WindowText, Qt::black);
    TextFader1->setPalette(faderPalette);
    QStringList lines;
    for (int i = 0; i < LeadingEmptyLines; ++i)
        lines << QString();
    TextFader1->setLines(lines + Notices());
    TextFader1->setScrollOffset(3);
    TextFader1->setGeometry(2, 2, logo.width(), logo.height());

    OkBtn = new QPushButton(tr("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The button stands below the frame, with one and a half times the design's gap
    // under it.
    const int width = logo.width() + 10;
    // Worked through for a logo 100 pixels high: the frame's bottom row is 103, so okTop is 103 +
    // 1 + 8 = 112, gap is 12 and the box is 112 + 25 + 12 = 149 pixels high.
    const int gap = DesignGapBelowOk * 3 / 2;
    const int okTop = Bevel1->geometry().bottom() + 1 + DesignGapBelowOk;
    const int height = okTop + OkBtnHeight + gap;
    setFixedSize(width, height);
    // Centred: for a logo 300 pixels wide the box is 310 wide and the button starts at (310 - 75)
    // / 2 = 117.
    OkBtn->setGeometry((width - OkBtnWidth) / 2, okTop, OkBtnWidth, OkBtnHeight);
    setMaximumSize(568, 413);

    // The timer starts only once the lines, font and geometry are final, so the first steps count
    // lines in the final line height.
    TextFader1->setActive(true);
}

// Every way of closing the box (OK, Escape, the close button) passes through done, so the timer
// stops before the dialog ends.
void TAboutForm::done(int result)
{
    TextFader1->setActive(false);
    QDialog::done(result);
}
