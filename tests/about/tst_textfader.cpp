// SPDX-License-Identifier: GPL-3.0-or-later
// The text fader as painted, its timer, and the About box that runs it.
#include "AboutU.h"
#include "LogoU.h"
#include "TextFade.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// A fader whose text layer is solid black, so that each row of the grabbed picture shows
// the row's weight.
class SolidFader : public TTextFader
{
public:
    // When false, drawText paints nothing, so only the background reaches the grabbed picture.
    bool solid = true;

protected:
    void drawText(QPainter& painter) override
    {
        if (solid)
            painter.fillRect(rect(), Qt::black);
    }
};

} // namespace

class TestTextFader : public QObject
{
    Q_OBJECT
private slots:
    void rowsFadeInAndOut_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("channel");
        // white * (100 - w) div 100
        QTest::newRow("top row, w 1") << 250 << 0 << 252;
        QTest::newRow("row 1, w 2") << 250 << 1 << 249;
        // For example row 40 has weight 51, so 255 × 49 div 100 = 124.95 truncates to 124; the
        // short control's bottom row has weight 75, giving 255 × 25 div 100 = 63.
        QTest::newRow("row 40, w 51") << 250 << 40 << 124;
        QTest::newRow("row 79, w 100") << 250 << 79 << 0;
        QTest::newRow("middle") << 250 << 125 << 0;
        QTest::newRow("row 171, w 99") << 250 << 171 << 2;
        QTest::newRow("bottom row, w 1") << 250 << 249 << 252;
        QTest::newRow("short: row 80, w 99") << 100 << 80 << 2;
        QTest::newRow("short: bottom, w 75") << 100 << 99 << 63;
    }
    void rowsFadeInAndOut()
    {
        QFETCH(int, height);
        QFETCH(int, row);
        QFETCH(int, channel);
        SolidFader fader;
        fader.setColor(Qt::white);
        fader.resize(60, height);
        // grab renders the control into a pixmap without it being shown.
        const QImage picture = fader.grab().toImage();
        // Three columns across the width check that a row's weight does not vary along the row.
        for (int x : {0, 30, 59}) {
            const QRgb pixel = picture.pixel(x, row);
            QCOMPARE(qRed(pixel), channel);
            QCOMPARE(qGreen(pixel), channel);
            QCOMPARE(qBlue(pixel), channel);
        }
    }

    // Centred, a picture larger than the control shows its middle, cut on every side.
    void centredPictureIsCropped()
    {
        // A 300 × 300 red picture with a green square from (100, 100) to (199, 199) and one blue
        // pixel on the square's left edge at (100, 150).
        QPixmap picture(300, 300);
        picture.fill(Qt::red);
        {
            QPainter p(&picture);
            p.fillRect(QRect(100, 100, 100, 100), Qt::green);
            p.fillRect(QRect(100, 150, 1, 1), Qt::blue);
        }
        SolidFader fader;
        fader.solid = false;
        fader.setBackground(picture);
        fader.setBackgroundMode(TTextFader::bmCentered);
        fader.resize(100, 300); // the picture at (-100, 0)
        const QImage shown = fader.grab().toImage();
        // Centring 300 pixels in 100 shifts the picture by (100 − 300) / 2 = −100, so control
        // column 0 shows picture column 100, the blue pixel, and column 99 shows 199, still green;
        // (50, 210) is picture (150, 210), red below the square.
        QCOMPARE(shown.pixelColor(0, 150), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(99, 150), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(99, 100), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(50, 210), QColor(Qt::red));

        // With no background mode the colour set by setColor fills the control.
        fader.setBackgroundMode(TTextFader::bmNone);
        fader.setColor(Qt::yellow);
        QCOMPARE(fader.grab().toImage().pixelColor(50, 100), QColor(Qt::yellow));
    }

    void tiledPictureRepeats()
    {
        QPixmap picture(30, 30);
        picture.fill(Qt::red);
        {
            QPainter p(&picture);
            p.fillRect(QRect(0, 0, 1, 1), Qt::blue);
        }
        SolidFader fader;
        fader.solid = false;
        fader.setBackground(picture);
        fader.setBackgroundMode(TTextFader::bmTiled);
        fader.resize(100, 300);
        const QImage shown = fader.grab().toImage();
        // Tiles repeat every 30 pixels, so each point on multiples of 30 shows a tile's blue
        // corner, while (1, 90) is one pixel into the red.
        for (QPoint at : {QPoint(0, 90), QPoint(30, 120), QPoint(90, 180)})
            QCOMPARE(shown.pixelColor(at), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(1, 90), QColor(Qt::red));
    }

    // 615 div 15 is 41, past the 40 lines: the text starts again.
    void textStartsAgain()
    {
        TTextFader fader;
        QFont f = fader.font();
        // A 15-pixel font gives the line height of 15 used in the restart rule.
        f.setPixelSize(15);
        fader.setFont(f);
        fader.setLines(QStringList(40, QStringLiteral("line")));
        fader.setScrollOffset(613);
        // Each Step moves the text one pixel, as NextOffset does.
        fader.Step();
        QCOMPARE(fader.ScrollOffset(), 614);
        fader.Step();
        QCOMPARE(fader.ScrollOffset(), 0);
    }

    // The timer drives the scrolling while the event loop runs freely; stopping it
    // leaves the text where it is.
    void activeStartsAndStopsTheTimer()
    {
        TTextFader fader;
        // A delay of 1 lets the timer tick several times while QTRY_VERIFY polls.
        fader.setFadeDelay(1);
        fader.setLines(QStringList(100, QStringLiteral("line")));
        fader.resize(200, 200);
        fader.show();
        QVERIFY(!fader.timerRunning());
        fader.setActive(true);
        QVERIFY(fader.timerRunning());
        // QTRY_VERIFY keeps processing events until the condition holds or its timeout passes.
        QTRY_VERIFY(fader.ScrollOffset() >= 3);
        fader.setActive(false);
        QVERIFY(!fader.timerRunning());
        const int stopped = fader.ScrollOffset();
        // Twenty milliseconds of event processing would bring further ticks if the timer still
        // ran.
        QTest::qWait(20);
        QCOMPARE(fader.ScrollOffset(), stopped);
    }

    void aboutBoxRunsTheFaderUntilClosed_data()
    {
        QTest::addColumn<bool>("byOk");
        QTest::newRow("OK") << true;
        QTest::newRow("closed") << false;
    }
    void aboutBoxRunsTheFaderUntilClosed()
    {
        QFETCH(bool, byOk);
        TAboutForm box;
        const QPixmap logo = TLogoForm::LogoPicture();
        // The fader sits 2 pixels in from the corner at the logo's size, the box is 10 pixels
        // wider than the logo, and the OK button lies below the bevel and inside the box.
        QCOMPARE(box.TextFader1->geometry(), QRect(QPoint(2, 2), logo.size()));
        QCOMPARE(box.width(), logo.width() + 10);
        QVERIFY(box.OkBtn->geometry().top() > box.Bevel1->geometry().bottom());
        QVERIFY(box.rect().contains(box.OkBtn->geometry()));
        // Before the box is shown its fader is already running, at offset 3.
        QCOMPARE(box.TextFader1->ScrollOffset(), 3);
        QVERIFY(box.TextFader1->timerRunning());
        const QStringList lines = box.TextFader1->Lines();
        // The first 15 lines are blank, so the text begins after them; the 16th holds text.
        QVERIFY(lines.mid(0, 15).join(QString()).isEmpty());
        QVERIFY(!lines.at(15).isEmpty());
        QVERIFY(
            lines.join(QLatin1Char(' ')).contains(QStringLiteral("GNU General Public License")));
        QVERIFY(lines.join(QLatin1Char(' ')).contains(QStringLiteral("Copyright")));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Whether closed by the OK button or directly, the fader's timer stops and it is no longer
        // active.
        if (byOk)
            QTest::mouseClick(box.OkBtn, Qt::LeftButton);
        else
            box.close();
        QVERIFY(!box.TextFader1->timerRunning());
        QVERIFY(!box.TextFader1->Active());
    }
};

// Widgets need an application object, which QTEST_MAIN creates.
QTEST_MAIN(TestTextFader)
#include "tst_textfader.moc"
