// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemperatureLogic.h"
#include "Thermometer.h"

#include <QSignalSpy>
#include <QTest>

using namespace Temperature;

namespace {

QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Paper(255, 255, 255);

} // namespace

// The control on plain one-colour pictures, so that every drawn pixel tells which picture
// it came from.
class TestThermometer : public QObject
{
    Q_OBJECT
    std::unique_ptr<TThermometer> m_t;

    void usePlainPictures()
    {
        for (int i : {TThermometer::CRedScaleBmp, TThermometer::FRedScaleBmp})
            m_t->SetPicture(i, solid(6, 367, Red));
        for (int i : {TThermometer::CBlueScaleBmp, TThermometer::FBlueScaleBmp})
            m_t->SetPicture(i, solid(6, 367, Blue));
        m_t->SetPicture(TThermometer::CentigradeBmp, solid(44, 412, Paper));
        m_t->SetPicture(TThermometer::FarenheitBmp, solid(44, 412, Paper));
    }
    // The first red row of the tube in a grabbed image, or -1.
    int columnTopIn(const QImage& shot, int x) const
    {
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixelColor(x, y) == Red)
                return y;
        return -1;
    }

private slots:
    void init()
    {
        m_t = std::make_unique<TThermometer>();
        usePlainPictures();
    }
    void cleanup() { m_t.reset(); }

    // A press at y = 200 and an assigned reading, each checked in a grabbed image: the
    // tube is blue down to the column top and red from there to the bulb.
    void columnTopInGrabbedImage_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("pressY");
        QTest::addColumn<float>("assigned");
        QTest::addColumn<float>("reading");
        QTest::addColumn<int>("top");
        QTest::newRow("C press at 200") << 0 << 200 << 0.0f << 37.9f << 203;
        QTest::newRow("F press at 200") << 1 << 200 << 0.0f << 100.0f << 199;
        QTest::newRow("C 36.5") << 0 << -1 << 36.5f << 36.5f << 261;
        QTest::newRow("F 97.7") << 1 << -1 << 97.7f << 97.7f << 256;
        QTest::newRow("C 42 highest") << 0 << -1 << 42.0f << 42.0f << 32;
        QTest::newRow("F 107.6 highest") << 1 << -1 << 107.6f << 107.6f << 10;
        QTest::newRow("C press above the top") << 0 << 5 << 0.0f << 42.0f << 32;
        QTest::newRow("F press on the bulb") << 1 << 390 << 0.0f << 95.0f << 323;
    }
    void columnTopInGrabbedImage()
    {
        QFETCH(int, scale);
        QFETCH(int, pressY);
        QFETCH(float, assigned);
        QFETCH(float, reading);
        QFETCH(int, top);
        m_t->SetTemperatureType(scale);
        QSignalSpy changes(m_t.get(), &TThermometer::OnTemperatureChange);
        if (pressY >= 0)
            QTest::mouseClick(m_t.get(), Qt::LeftButton, {}, QPoint(30, pressY));
        else
            m_t->SetTemperature(assigned);
        QCOMPARE(m_t->Temperature(), reading);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toFloat(), reading);

        const QImage shot = m_t->grab().toImage();
        QCOMPARE(shot.size(), QSize(45, 413));
        for (int x = 19; x < 25; ++x) {
            QCOMPARE(columnTopIn(shot, x), top);
            QCOMPARE(shot.pixelColor(x, top - 1), Blue);
            QCOMPARE(shot.pixelColor(x, 399), Red);
        }
        // Left and right of the tube only the background shows.
        QCOMPARE(shot.pixelColor(18, top), Paper);
        QCOMPARE(shot.pixelColor(25, top), Paper);
    }

    // Dragging with the left button along the shown control moves the column, as the
    // window system delivers it; a disabled control ignores presses and drags but still
    // follows assignments.
    void dragAndDisabled()
    {
        QWidget window;
        window.resize(100, 450);
        m_t->setParent(&window);
        m_t->move(10, 5);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changes(m_t.get(), &TThermometer::OnTemperatureChange);
        QTest::mousePress(m_t.get(), Qt::LeftButton, {}, QPoint(20, 300));
        QCOMPARE(changes.size(), 1);
        QTest::mouseMove(m_t.get(), QPoint(20, 250));
        QTest::mouseMove(m_t.get(), QPoint(20, 200));
        QCOMPARE(m_t->Temperature(), 37.9f);
        QTest::mouseRelease(m_t.get(), Qt::LeftButton, {}, QPoint(20, 200));
        QCOMPARE(changes.size(), 3);
        // Moving without a button changes nothing.
        QTest::mouseMove(m_t.get(), QPoint(20, 100));
        QCOMPARE(m_t->Temperature(), 37.9f);

        m_t->setEnabled(false);
        changes.clear();
        QTest::mousePress(m_t.get(), Qt::LeftButton, {}, QPoint(20, 100));
        QTest::mouseMove(m_t.get(), QPoint(20, 50));
        QTest::mouseRelease(m_t.get(), Qt::LeftButton, {}, QPoint(20, 50));
        QCOMPARE(m_t->Temperature(), 37.9f);
        QVERIFY(changes.isEmpty());
        m_t->SetTemperature(38.4f);
        QCOMPARE(m_t->Temperature(), 38.4f);
        QCOMPARE(changes.size(), 1);
        m_t->setParent(nullptr);
    }

    // Outside the scale nothing changes: no reading, no event, no other column.
    void valuesOutsideAreIgnored_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<float>("value");
        QTest::newRow("C 34.9") << 0 << 34.9f;
        QTest::newRow("C 42.1") << 0 << 42.1f;
        QTest::newRow("F 107.7") << 1 << 107.7f;
        QTest::newRow("F 94.9") << 1 << 94.9f;
        QTest::newRow("F 36.6 typed as Celsius") << 1 << 36.6f;
        QTest::newRow("C not a number") << 0 << std::numeric_limits<float>::quiet_NaN();
    }
    void valuesOutsideAreIgnored()
    {
        QFETCH(int, scale);
        QFETCH(float, value);
        m_t->SetTemperatureType(scale);
        m_t->SetTemperature(scale == 1 ? 98.6f : 37.0f);
        const QImage before = m_t->grab().toImage();
        const float reading = m_t->Temperature();
        QSignalSpy changes(m_t.get(), &TThermometer::OnTemperatureChange);
        m_t->SetTemperature(value);
        QVERIFY(changes.isEmpty());
        QCOMPARE(m_t->Temperature(), reading);
        QCOMPARE(m_t->grab().toImage(), before);
    }

    // The reading stays; the event tells it in the new scale. The same scale again does
    // nothing; an accepted assignment raises the event even with the same value.
    void scaleSwitch()
    {
        m_t->SetTemperature(36.5f);
        QSignalSpy changes(m_t.get(), &TThermometer::OnTemperatureChange);
        m_t->SetTemperatureType(TThermometer::ttFarenheit);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toFloat(), 97.7f);
        QCOMPARE(columnTopIn(m_t->grab().toImage(), 21), 256);
        m_t->SetTemperatureType(TThermometer::ttFarenheit);
        QCOMPARE(changes.size(), 1);
        m_t->SetTemperatureType(TThermometer::ttCentigrade);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).at(0).toFloat(), 36.5f);
        QCOMPARE(columnTopIn(m_t->grab().toImage(), 21), 261);
        m_t->SetTemperature(36.5f);
        QCOMPARE(changes.size(), 3);
    }

    // Without a full-tube picture only the background is painted.
    void withoutColumnPictureOnlyBackground()
    {
        m_t->SetPicture(TThermometer::CRedScaleBmp, QImage());
        m_t->SetTemperature(38.0f);
        const QImage shot = m_t->grab().toImage();
        for (int y : {0, 100, 203, 322, 399})
            QCOMPARE(shot.pixelColor(21, y), Paper);
    }

    // The stock pictures: a red column and a pale tube meeting at the level line, at 1x
    // and 2x scaling.
    void stockPictures_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void stockPictures()
    {
        QFETCH(qreal, dpr);
        m_t->UseStockPictures(dpr);
        QCOMPARE(m_t->Picture(TThermometer::CRedScaleBmp).deviceIndependentSize(), QSizeF(6, 367));
        QCOMPARE(m_t->Picture(TThermometer::CentigradeBmp).deviceIndependentSize(),
                 QSizeF(44, 412));
        for (int scale : {0, 1}) {
            m_t->SetTemperatureType(scale);
            m_t->SetTemperature(scale == 1 ? 100.0f : 37.9f);
            QImage shot(QSize(45, 413) * dpr, QImage::Format_RGB32);
            shot.setDevicePixelRatio(dpr);
            shot.fill(Qt::white);
            m_t->render(&shot);
            const int top = scale == 1 ? 199 : 203;
            const QColor column = shot.pixelColor(int(21 * dpr), int(top * dpr));
            const QColor above = shot.pixelColor(int(21 * dpr), int((top - 1) * dpr));
            QVERIFY2(column.red() > 120 && column.green() < 80 && column.blue() < 80,
                     qPrintable(column.name()));
            QVERIFY2(above.blue() > 200 && above.red() < 245, qPrintable(above.name()));
        }
    }
};

QTEST_MAIN(TestThermometer)
#include "tst_thermometer.moc"
