// SPDX-License-Identifier: GPL-3.0-or-later
// The fader's row weights, channel blending and restart of the text.
#include "FadeMath.h"

#include <QTest>

class TestFadeMath : public QObject
{
    Q_OBJECT
private slots:
    void rowWeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("weight");
        // Each expected weight is a whole number; the trailing comments give the unrounded value,
        // which rounds to nearest with ties to even, so 2.5 gives 2. Over the first 80 rows the
        // unrounded value is (row + 1) × 1.25, so row 39 gives 50 and row 79 gives 100.
        QTest::newRow("top row") << 250 << 0 << 1;    // 1.25
        QTest::newRow("second row") << 250 << 1 << 2; // 2.5 to even
        QTest::newRow("third row") << 250 << 2 << 4;  // 3.75
        QTest::newRow("half way in") << 250 << 39 << 50;
        QTest::newRow("last row of the band") << 250 << 79 << 100;
        QTest::newRow("middle") << 250 << 125 << 100;
        // Near the bottom the unrounded value is (height − row) × 1.25: row 170 of 250 gives 80 ×
        // 1.25 = 100, row 171 gives 98.75 and row 249 gives 1.25.
        QTest::newRow("row height - 80") << 250 << 170 << 100;
        QTest::newRow("first fading row") << 250 << 171 << 99; // 98.75
        QTest::newRow("bottom row") << 250 << 249 << 1;
        // With a height of 100 the top band still reaches 100 at row 79, but the rows after it
        // fall only from 99 to 75 rather than following the tall case's bottom ramp.
        QTest::newRow("short: band in") << 100 << 79 << 100;
        QTest::newRow("short: fading from 80") << 100 << 80 << 99;
        QTest::newRow("short: bottom") << 100 << 99 << 75;
    }
    void rowWeight()
    {
        QFETCH(int, height);
        QFETCH(int, row);
        QFETCH(int, weight);
        QCOMPARE(Fade::RowWeight(row, height), weight);
    }

    void blend_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("result");
        QTest::newRow("none of the text") << 255 << 0 << 0 << 255;
        QTest::newRow("all of the text") << 255 << 0 << 100 << 0;
        // Each part is divided by 100 and truncated on its own: 255 × 99 / 100 = 252.45 gives 252
        // and 101 × 1 / 100 = 1.01 gives 1, so the sum is 253.
        QTest::newRow("each part truncated") << 255 << 101 << 1 << 253; // 252 + 1
        // 200 × 50 / 100 + 100 × 50 / 100 = 100 + 50 = 150.
        QTest::newRow("half") << 200 << 100 << 50 << 150;
    }
    void blend()
    {
        QFETCH(int, base);
        QFETCH(int, text);
        QFETCH(int, weight);
        QFETCH(int, result);
        QCOMPARE(Fade::BlendChannel(base, text, weight), result);
    }

    void restart_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("next");
        QTest::newRow("moves one pixel") << 3 << 15 << 40 << 4;
        QTest::newRow("line 40 still shown") << 599 << 15 << 40 << 600;
        QTest::newRow("614 goes on") << 613 << 15 << 40 << 614;
        QTest::newRow("615 starts again") << 614 << 15 << 40 << 0;
        // A negative line height restarts at the same offset as its positive value.
        QTest::newRow("negative font height") << 614 << -15 << 40 << 0;
    }
    void restart()
    {
        QFETCH(int, offset);
        QFETCH(int, lineHeight);
        QFETCH(int, lines);
        QFETCH(int, next);
        QCOMPARE(Fade::NextOffset(offset, lineHeight, lines), next);
    }
};

// No application object is created, since only free functions are tested.
QTEST_APPLESS_MAIN(TestFadeMath)
#include "tst_fademath.moc"
