// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddNewTempU.h"

#include "CalendarSettingsApply.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MessageBox.h"
#include "NiceCalendar.h"
#include "TemperatureLogic.h"
#include "TemperatureU.h"
#include "Thermometer.h"
#include "UiHelpers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using namespace Temperature;

namespace {

// Bold, 13 pixels high. When the family is not installed, Qt substitutes another font.
QFont boldFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

// Draws a 100 by 20 arrow on a transparent ground. It is a 3-pixel line from x 8 to x 96 with a
// filled triangle tip at x 0, so it points left, from the explanation towards the thermometer.
QImage pointerPicture()
{
    QImage image(QSize(100, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 166), 3));
    p.drawLine(QPointF(8, 10), QPointF(96, 10));
    p.setBrush(QColor(0, 0, 166));
    p.drawPolygon(QPolygonF({QPointF(0, 10), QPointF(12, 3), QPointF(12, 17)}));
    return image;
}

} // namespace

TAddNewTempForm::TAddNewTempForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddNewTempForm"));
    setWindowTitle(tr("Add new temperature"));
    // Help context 4001 is set on the dialog here and again on every child once all exist, so help
    // asked for from any control opens the same page.
    setProperty("helpContext", 4001);
    Ui::SetHint(this, tr("|Use this window to add new temperature reading"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The size is fixed because every child is placed with absolute coordinates.
    setFixedSize(414, 418);
    // The tile is painted under the children in paintEvent.
    m_tile = TTemperatureForm::BackgroundTile();

    Thermometer1 = new TThermometer(this);
    Thermometer1->move(24, 3);
    Ui::SetHint(Thermometer1, tr("|Select temperature by clicking on the thermometer"));
    // 36.5 is only a starting value; Prepare and showEvent replace both the thermometer and the
    // field before the dialog is seen.
    Thermometer1->SetTemperature(36.5f);

    TemperatureCalendar = new TNiceCalendar(this);
    TemperatureCalendar->setObjectName(QStringLiteral("TemperatureCalendar"));
    // The calendar shows the date given to Prepare, not today.
    TemperatureCalendar->SetUseCurrentDate(false);
    ApplyCalendarSettings(*TemperatureCalendar);
    TemperatureCalendar->SetCaption(tr("Temperature date : "));
    Ui::SetHint(TemperatureCalendar, tr("|Choose a date for the temperature readings"));
    TemperatureCalendar->setGeometry(112, 27, 265, 175);

    const QString editHint =
        tr("|Enter the temperature reading either directly or by spin buttons");
    TempEdit = new QLineEdit(QStringLiteral("36.5"), this);
    TempEdit->setObjectName(QStringLiteral("TempEdit"));
    TempEdit->setMaxLength(5);
    TempEdit->setGeometry(328, 298, 41, 21);
    Ui::SetHint(TempEdit, editHint);
    // eventFilter filters the keys typed into the field and normalises the text when the field
    // loses focus.
    TempEdit->installEventFilter(this);

    // A plain widget holds two half-height tool buttons that act as a spin control. Auto-repeat
    // keeps stepping while a button is held. NoFocus keeps the focus in the field, so a click does
    // not trigger the focus-out normalisation.
    SpinButton1 = new QWidget(this);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SpinButton1->setGeometry(370, 298, 20, 20);
    Ui::SetHint(SpinButton1, editHint);
    SpinUpBtn = new QToolButton(SpinButton1);
    SpinUpBtn->setArrowType(Qt::UpArrow);
    SpinUpBtn->setGeometry(0, 0, 20, 10);
    SpinUpBtn->setFocusPolicy(Qt::NoFocus);
    SpinUpBtn->setAutoRepeat(true);
    SpinDownBtn = new QToolButton(SpinButton1);
    SpinDownBtn->setArrowType(Qt::DownArrow);
    SpinDownBtn->setGeometry(0, 10, 20, 10);
    SpinDownBtn->setFocusPolicy(Qt::NoFocus);
    SpinDownBtn->setAutoRepeat(true);

    TempLabel = new QLabel(Res::Text("TemperatureInC"), this);
    TempLabel->setObjectName(QStringLiteral("TempLabel"));
    TempLabel->setFont(boldFont());
    TempLabel->move(216, 303);
    TempLabel->setBuddy(TempEdit);

    ExplanationLabel =
        new QLabel(tr("You can choose temperature by clicking on Thermometer."), this);
    ExplanationLabel->setObjectName(QStringLiteral("ExplanationLabel"));
    ExplanationLabel->setFont(boldFont());
    ExplanationLabel->setWordWrap(true);
    ExplanationLabel->setGeometry(216, 256, 169, 28);
    // A wider font or a longer translation wraps into more lines: the label grows upwards
    // so that no line is cut off and the caption of the field stays free.
    const int explanationHeight = qMax(28, ExplanationLabel->heightForWidth(169));
    ExplanationLabel->setGeometry(216, qMin(256, 298 - 4 - explanationHeight), 169,
                                  explanationHeight);

    PointerImage = new QLabel(this);
    PointerImage->setObjectName(QStringLiteral("PointerImage"));
    PointerImage->setPixmap(QPixmap::fromImage(pointerPicture()));
    PointerImage->setGeometry(104, 256, 100, 20);

    OKBtn = new QPushButton(tr("    OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(176, 368, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel "), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(256, 368, 75, 25);

    for (QWidget* w : findChildren<QWidget*>())
        w->setProperty("helpContext", 4001);
    TempLabel->adjustSize();

    // The field and the thermometer update each other. The loop ends because
    // Thermometer1TemperatureChange writes the text only when it differs.
    connect(TempEdit, &QLineEdit::textChanged, this, [this] { TempEditChange(); });
    connect(Thermometer1, &TThermometer::OnTemperatureChange, this,
            [this](float t) { Thermometer1TemperatureChange(t); });
    connect(SpinUpBtn, &QToolButton::clicked, this, [this] { SpinUp(); });
    connect(SpinDownBtn, &QToolButton::clicked, this, [this] { SpinDown(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Any scale other than Fahrenheit is treated as Celsius.
int TAddNewTempForm::scale() const
{
    return Globals::TemperatureScale() == Fahrenheit ? Fahrenheit : Celsius;
}

// The temperature passed in is read as Fahrenheit. For Celsius it is converted and rounded to a
// tenth by formatting and parsing it again; for example, 97.7 becomes 36.5.
void TAddNewTempForm::Prepare(const QDate& date, float fahrenheit)
{
    TemperatureCalendar->SetCalendarDate(date);
    Thermometer1->SetTemperatureType(scale());
    if (scale() == Fahrenheit) {
        Thermometer1->SetTemperature(fahrenheit);
    } else {
        double celsius = 0;
        ParseNumber(FormatTenth(FahrenheitToCelsius(fahrenheit)), &celsius);
        Thermometer1->SetTemperature(float(celsius));
    }
}

// Both parameters fill the dialog first. Only OK overwrites them, with the calendar's date and the
// chosen reading; Cancel leaves them as passed.
int TAddNewTempForm::AddNewTemperature(QDate& date, float& temperature)
{
    Prepare(date, temperature);
    if (exec() != QDialog::Accepted)
        return Msg::mrCancel;
    date = TemperatureCalendar->CalendarDate();
    temperature = m_chosen;
    return Msg::mrOk;
}

void TAddNewTempForm::showEvent(QShowEvent* event)
{
    // The scale is read on every show, so the caption and the thermometer follow the current
    // setting each time the dialog opens.
    Thermometer1->SetTemperatureType(scale());
    TempLabel->setText(Res::Text(scale() == Fahrenheit ? "TemperatureInF" : "TemperatureInC"));
    TempLabel->adjustSize();
    // A caption wider than the room before the field ends just left of it.
    TempLabel->move(qMin(216, TempEdit->x() - 4 - TempLabel->width()), 303);
    // The field is filled from the thermometer, so both show the same value when the dialog opens.
    TempEdit->setText(ShortestText(Thermometer1->Temperature()));
    TempEdit->setFocus(Qt::OtherFocusReason);
    TempEdit->deselect();
    QDialog::showEvent(event);
}

void TAddNewTempForm::TempEditChange()
{
    const QString text = TempEdit->text();
    // A single character or a text ending in a point, such as "3" or "36.", is an unfinished entry
    // and leaves the thermometer alone. Text that does not parse drops the thermometer to the
    // scale's minimum.
    if (text.size() < 2 || text.endsWith(QLatin1Char('.')))
        return;
    double value = 0;
    if (ParseNumber(text, &value))
        Thermometer1->SetTemperature(float(value));
    else
        Thermometer1->SetTemperature(MinimumOf(scale()));
}

void TAddNewTempForm::Thermometer1TemperatureChange(float temperature)
{
    // The thermometer's value is rounded to a tenth. Leaving an equal text untouched avoids
    // another textChanged, which would feed back into TempEditChange.
    const QString text = ShortestText(RoundToTenth(temperature));
    if (TempEdit->text() != text)
        TempEdit->setText(text);
}

// Text that does not parse, including an empty field, reads as the scale's minimum, so spinning
// from an empty field starts at the bottom.
double TAddNewTempForm::fieldValue() const
{
    double value = 0;
    if (!ParseNumber(TempEdit->text(), &value))
        return MinimumOf(scale());
    return value;
}

void TAddNewTempForm::TempEditExit()
{
    // On leaving the field, the value is clamped to the scale, written with one decimal and padded
    // with leading zeros to five characters, and the thermometer follows.
    const double value = Clamp(fieldValue(), scale());
    TempEdit->setText(FormatTenth(value).rightJustified(5, QLatin1Char('0')));
    Thermometer1->SetTemperature(float(value));
}

void TAddNewTempForm::SpinDown()
{
    // Each step is 0.1 from the field's value. A step past the scale's limit is refused and the
    // text stays; the comparison is made in float, like the limits.
    const double value = fieldValue() - 0.1;
    if (float(value) >= MinimumOf(scale()))
        TempEdit->setText(ShortestText(RoundToTenth(value)));
}

void TAddNewTempForm::SpinUp()
{
    const double value = fieldValue() + 0.1;
    if (float(value) <= MaximumOf(scale()))
        TempEdit->setText(ShortestText(RoundToTenth(value)));
}

void TAddNewTempForm::OKBtnClick()
{
    double typed = 0;
    // A text that is not a number keeps the dialog open and shows an example reading in the
    // current scale.
    if (!ParseNumber(TempEdit->text(), &typed)) {
        ShowMessageBox(tr("Please enter the temperature reading as a number, for example %1.")
                           .arg(ShortestText(scale() == Fahrenheit ? 97.9 : 36.6)),
                       Msg::Warning, 0, 0, Msg::OkSet);
        TempEdit->setFocus(Qt::OtherFocusReason);
        TempEdit->selectAll();
        return;
    }
    // A day keeps one reading: the dialog stays open, so that what was typed is not lost
    // and another day can be chosen.
    if (DayHasReading && DayHasReading(TemperatureCalendar->CalendarDate())) {
        ShowMessageBox(Res::Text("TempExistsError"), Msg::Information, 0, 0, Msg::OkSet);
        TempEdit->setFocus(Qt::OtherFocusReason);
        TempEdit->selectAll();
        return;
    }
    // The reading is rounded to a tenth and clamped. A typed value at or beyond either limit is
    // then set to exactly that limit.
    m_chosen = float(Clamp(RoundToTenth(typed), scale()));
    if (typed <= MinimumOf(scale()))
        m_chosen = MinimumOf(scale());
    if (typed >= MaximumOf(scale()))
        m_chosen = MaximumOf(scale());
    accept();
}

bool TAddNewTempForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TempEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Up and Down spin, as the buttons beside the field do.
            if (key->key() == Qt::Key_Up && key->modifiers() == Qt::NoModifier) {
                SpinUp();
                return true;
            }
            if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
                SpinDown();
                return true;
            }
            const QString text = key->text();
            // Printable characters other than digits and the point are swallowed. Editing keys,
            // Ctrl or Alt combinations and pasted text are not filtered here.
            if (!text.isEmpty() && text.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const QChar ch = text.at(0);
                const bool allowed =
                    (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('.');
                if (!allowed)
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // After normalising, the focus-out event still goes on to QDialog and the field.
            TempEditExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAddNewTempForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is tiled over the whole dialog, and the children paint on top of it.
    Ui::TileFormBackground(painter, size(), m_tile);
}
