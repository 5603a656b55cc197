// SPDX-License-Identifier: GPL-3.0-or-later
#include "Thermometer.h"

#include "TemperatureLogic.h"
#include "ThermometerGeometry.h"
#include "ThermometerPictures.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Temperature;

// A widget that paints a thermometer from six pictures and lets a press or a drag set its reading.
// The reading is always held in m_fahrenheit, whichever scale is active. Temperature converts it
// to the active scale and rounds it. SetTemperature takes values in the active scale. paintEvent
// draws that scale's background, then DrawScale paints the tube: the empty picture above ColumnTop
// and the full one from there down to ColumnBottom. Mouse rows go through
// ThermometerGeometry::ValueAt into SetTemperature, so a drag is checked like any other
// assignment.
TThermometer::TThermometer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Thermometer1"));
    setFixedSize(ThermometerGeometry::Width, ThermometerGeometry::Height);
    // Without a parent the stock pictures are drawn at ratio 1.
    UseStockPictures(parent ? parent->devicePixelRatioF() : 1.0);
}

QImage TThermometer::Picture(int index) const
{
    // An index outside 0..5 gives a null image rather than reading past the array.
    return index >= 0 && index < 6 ? m_pictures[index] : QImage();
}

void TThermometer::SetPicture(int index, const QImage& picture)
{
    if (index < 0 || index >= 6)
        return;
    // A deep copy, so later changes to the caller's image do not reach the widget.
    m_pictures[index] = picture.copy();
    update();
}

void TThermometer::UseStockPictures(qreal dpr)
{
    const QImage red = ThermometerPictures::Tube(true, dpr);
    const QImage blue = ThermometerPictures::Tube(false, dpr);
    // Both scales share the same two tube pictures; only the backgrounds differ.
    SetPicture(CRedScaleBmp, red);
    SetPicture(CBlueScaleBmp, blue);
    SetPicture(FRedScaleBmp, red);
    SetPicture(FBlueScaleBmp, blue);
    SetPicture(CentigradeBmp, ThermometerPictures::Background(Celsius, dpr));
    SetPicture(FarenheitBmp, ThermometerPictures::Background(Fahrenheit, dpr));
}

float TThermometer::Temperature() const
{
    // For Celsius the value is converted first and rounded afterwards, so the result is the
    // nearest tenth of the active scale.
    return float(m_type == ttFarenheit ? RoundToTenth(m_fahrenheit)
                                       : RoundToTenth(FahrenheitToCelsius(m_fahrenheit)));
}

void TThermometer::SetTemperature(float value)
{
    if (!InRange(value, m_type))
        return;
    m_fahrenheit = float(StoredTemperature(value, m_type));
    update();
    // The signal carries the value read back in the active scale, not the raw argument.
    emit OnTemperatureChange(Temperature());
}

void TThermometer::SetTemperatureType(int type)
{
    // Any value other than ttFarenheit becomes ttCentigrade, e.g. 7 gives 0.
    type = type == ttFarenheit ? ttFarenheit : ttCentigrade;
    if (type == m_type)
        return;
    m_type = type;
    update();
    // The stored Fahrenheit stays the same, but the reported value changes scale, so the signal is
    // raised.
    emit OnTemperatureChange(Temperature());
}

int TThermometer::ColumnTop() const
{
    return ThermometerGeometry::Level(Temperature(), m_type);
}

void TThermometer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0),
                      m_pictures[m_type == ttFarenheit ? FarenheitBmp : CentigradeBmp]);
    DrawScale(painter);
}

void TThermometer::DrawScale(QPainter& painter)
{
    using namespace ThermometerGeometry;
    // Without the red Celsius picture no tube is drawn and only the background shows.
    if (m_pictures[CRedScaleBmp].isNull())
        return;
    const bool f = m_type == ttFarenheit;
    const QImage& empty = m_pictures[f ? FBlueScaleBmp : CBlueScaleBmp];
    const QImage& full = m_pictures[f ? FRedScaleBmp : CRedScaleBmp];
    const int level = ColumnTop();
    // Source rectangles are in the pictures' own pixels.
    const qreal ed = empty.devicePixelRatio();
    const qreal fd = full.devicePixelRatio();
    // The tube is drawn at the empty picture's logical width, e.g. 12 device pixels at ratio 2
    // gives 6.
    const int w = qRound(empty.width() / ed);
    painter.drawImage(QRectF(TubeLeft, 0, w, level), empty,
                      QRectF(0, 0, empty.width(), level * ed));
    // The tube picture ends above the bulb; its last row continues the column down to it.
    const int fullHeight = qRound(full.height() / fd);
    // With the stock tube, which is 367 rows high, drawnTo is 367.
    const int drawnTo = qMin(ColumnBottom, fullHeight);
    if (level < drawnTo)
        painter.drawImage(QRectF(TubeLeft, level, w, drawnTo - level), full,
                          QRectF(0, level * fd, full.width(), (drawnTo - level) * fd));
    const int restFrom = qMax(level, drawnTo);
    // Stretches the full picture's last device row over the gap, e.g. level 200 with the stock
    // tubes stretches it over rows 367..400.
    if (restFrom < ColumnBottom && fullHeight > 0)
        painter.drawImage(QRectF(TubeLeft, restFrom, w, ColumnBottom - restFrom), full,
                          QRectF(0, full.height() - 1, full.width(), 1));
}

void TThermometer::pressAt(int y)
{
    // ValueAt gives the scale's end values for rows beyond the top or bottom level, so a drag past
    // either end pins the reading there.
    SetTemperature(float(ThermometerGeometry::ValueAt(y, m_type)));
}

void TThermometer::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (isEnabled())
        pressAt(qRound(event->position().y()));
}

void TThermometer::mouseMoveEvent(QMouseEvent* event)
{
    // Moves count only while the left button is held down.
    if (isEnabled() && (event->buttons() & Qt::LeftButton))
        pressAt(qRound(event->position().y()));
    QWidget::mouseMoveEvent(event);
}
