// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// A clinical thermometer whose red column rises to the current temperature, in Celsius
// or Fahrenheit. Pressing or dragging on it sets the temperature; a disabled one only
// shows it. It holds the reading in degrees Fahrenheit rounded to a tenth and raises
// OnTemperatureChange on every accepted assignment.
class TThermometer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float Temperature READ Temperature WRITE SetTemperature)
    Q_PROPERTY(int TemperatureType READ TemperatureType WRITE SetTemperatureType)
public:
    enum TTemperatureType
    {
        ttCentigrade = 0,
        ttFarenheit = 1
    };
    enum PictureIndex
    {
        CRedScaleBmp = 0,
        CBlueScaleBmp = 1,
        FRedScaleBmp = 2,
        FBlueScaleBmp = 3,
        CentigradeBmp = 4,
        FarenheitBmp = 5
    };

    explicit TThermometer(QWidget* parent = nullptr);

    // The six pictures; assigning copies the picture.
    QImage Picture(int index) const;
    void SetPicture(int index, const QImage& picture);
    // Draws the stock pictures at the given device pixel ratio.
    void UseStockPictures(qreal dpr);

    // In the active scale, rounded to a tenth.
    float Temperature() const;
    // Values outside 35 .. 42 °C or 95 .. 107.6 °F are ignored without an event.
    void SetTemperature(float value);
    int TemperatureType() const { return m_type; }
    void SetTemperatureType(int type);
    // The row where the column begins now.
    int ColumnTop() const;

signals:
    void OnTemperatureChange(float temperature);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void DrawScale(QPainter& painter);
    void pressAt(int y);

    QImage m_pictures[6];
    float m_fahrenheit = 95.0f;
    int m_type = ttCentigrade;
};
