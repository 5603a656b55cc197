// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeightHeightU.h"

#include "MessageBox.h"
#include "UiHelpers.h"
#include "WeightHeightLogic.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// Wide enough for the longest unit name in either language.
const QRect InputListRect(182, 180, 104, 21);
// The result's unit list stands 40 pixels below the input's; setMode swaps which list gets which
// rectangle.
const QRect ResultListRect(182, 220, 104, 21);

// Only the first character is raised; an empty word comes back unchanged.
QString capitalised(const QString& word)
{
    return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
}

QString twoDecimals(double v)
{
    return QString::number(v, 'f', 2);
}

// A soft diagonal weave in rose and cream.
QPixmap weaveTile()
{
    // The lines run past the tile's edges so that the diagonals meet across the joins when the
    // 32-pixel tile repeats.
    QPixmap tile(32, 32);
    tile.fill(QColor(0xFB, 0xF1, 0xF3));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xF1, 0xD6, 0xDD), 2));
    p.drawLine(0, 32, 32, 0);
    p.drawLine(-16, 16, 16, -16);
    p.drawLine(16, 48, 48, 16);
    return tile;
}

// A bathroom scale seen from the front.
QPixmap scalePicture()
{
    QPixmap pic(121, 177);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8A, 0x3B, 0x55), 2));
    p.setBrush(QColor(0xE9, 0xB7, 0xC5));
    p.drawRoundedRect(QRectF(6, 60, 109, 110), 14, 14);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(60.5, 100), 30, 30);
    // Twelve marks, one every 30 degrees, around the dial's centre; save and restore undo the
    // translation and rotation after each mark.
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(60.5, 100);
        p.rotate(i * 30);
        p.drawLine(QPointF(0, -27), QPointF(0, -22));
        p.restore();
    }
    p.setPen(QPen(QColor(0xC0, 0x20, 0x40), 2));
    p.drawLine(QPointF(60.5, 100), QPointF(76, 80));
    return pic;
}

// A measuring rod marked in tens.
QPixmap rodPicture()
{
    QPixmap pic(71, 303);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setPen(QPen(QColor(0x8A, 0x3B, 0x55), 1));
    p.setBrush(QColor(0xFF, 0xF6, 0xD9));
    p.drawRect(20, 2, 30, 298);
    // A mark every 10 pixels; every fifth, starting with the first at y = 10, is longer (to x 42
    // instead of 30).
    for (int y = 10, n = 0; y < 300; y += 10, ++n)
        p.drawLine(20, y, n % 5 == 0 ? 42 : 30, y);
    return pic;
}

} // namespace

// The constructor places every control at fixed coordinates and finishes in the ideal-weight
// arrangement through setMode.
TWeightHeightForm::TWeightHeightForm(QWidget* parent) : TScreenForm(parent)
{
    setObjectName(QStringLiteral("WeightHeightForm"));
    setWindowTitle(tr("Ideal weight / height"));
    setProperty("helpContext", 5006);
    Ui::SetHint(this, tr("|Use this window to calculate your ideal height or weight"));
    resize(744, 438);
    setBackgroundTile(weaveTile());

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);
    Bevel1->setGeometry(24, 28, 313, 373);

    IdealWeightBtn = new QToolButton(this);
    IdealWeightBtn->setObjectName(QStringLiteral("IdealWeightBtn"));
    IdealWeightBtn->setText(tr("Calculate ideal weight"));
    IdealWeightBtn->setGeometry(32, 48, 145, 41);
    Ui::SetHint(IdealWeightBtn, tr("|Shows dialog to fill data for calculation of ideal weight "));
    IdealHeightBtn = new QToolButton(this);
    IdealHeightBtn->setObjectName(QStringLiteral("IdealHeightBtn"));
    IdealHeightBtn->setText(tr("Calculate ideal height"));
    IdealHeightBtn->setGeometry(184, 48, 145, 41);
    Ui::SetHint(IdealHeightBtn, tr("|Shows dialog to fill data for calculation of ideal height "));
    // The group's ids are the modes, so idClicked hands the clicked button's mode straight to
    // setMode; exclusivity keeps one button checked.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(IdealWeightBtn, WeightFromHeight);
    group->addButton(IdealHeightBtn, HeightFromWeight);
    for (QToolButton* b : {IdealWeightBtn, IdealHeightBtn}) {
        b->setCheckable(true);
        b->setAutoRaise(false);
    }
    IdealWeightBtn->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &TWeightHeightForm::setMode);

    WHCaptionLabel = new QLabel(this);
    WHCaptionLabel->setObjectName(QStringLiteral("WHCaptionLabel"));
    QFont captionFont = WHCaptionLabel->font();
    captionFont.setPointSize(13);
    WHCaptionLabel->setFont(captionFont);
    WHCaptionLabel->setWordWrap(true);
    WHCaptionLabel->setGeometry(54, 119, 238, 48);

    SourceLabel = new QLabel(this);
    SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
    SourceLabel->setGeometry(56, 184, 74, 16);
    SourceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    // Six characters at most, which with the filter below allows values such as 123.45.
    Edit->setMaxLength(6);
    Edit->setGeometry(134, 180, 41, 21);
    Ui::SetHint(Edit, tr("|Enter your height/weight"));
    // Typed keys are filtered in eventFilter; pasted text must look the same.
    Edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), Edit));
    // Key presses reach eventFilter before the edit, which can then swallow them.
    Edit->installEventFilter(this);
    connect(Edit, &QLineEdit::returnPressed, this, &TWeightHeightForm::CalcBtnClick);
    SourceLabel->setBuddy(Edit);

    HeightMeasure = new QComboBox(this);
    HeightMeasure->setObjectName(QStringLiteral("HeightMeasure"));
    // The item index is the unit index that CalcBtnClick passes to the calculation, so the order
    // of heightUnitText must match the factor table.
    for (int i = 0; i < WeightHeight::UnitCount; ++i)
        HeightMeasure->addItem(heightUnitText(i));
    Ui::SetHint(HeightMeasure, tr("|List of the possible height measures"));
    DestinationLabel = new QLabel(this);
    DestinationLabel->setObjectName(QStringLiteral("DestinationLabel"));
    DestinationLabel->setGeometry(56, 224, 122, 16);
    DestinationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WeightMeasure = new QComboBox(this);
    WeightMeasure->setObjectName(QStringLiteral("WeightMeasure"));
    for (int i = 0; i < WeightHeight::UnitCount; ++i)
        WeightMeasure->addItem(weightUnitText(i));
    Ui::SetHint(WeightMeasure, tr("|List of the possible weight measures"));

    ResultLabel = new QLabel(this);
    ResultLabel->setObjectName(QStringLiteral("ResultLabel"));
    QFont bold = ResultLabel->font();
    bold.setBold(true);
    ResultLabel->setFont(bold);
    ResultLabel->setWordWrap(true);
    ResultLabel->setGeometry(64, 276, 233, 64);
    // Hidden until a calculation succeeds; a mode change or a new showing hides it again.
    ResultLabel->hide();

    // The button and Return in the input both run CalcBtnClick.
    CalcBtn = new QPushButton(tr("Calculate"), this);
    CalcBtn->setObjectName(QStringLiteral("CalcBtn"));
    CalcBtn->setDefault(true);
    CalcBtn->setGeometry(140, 348, 81, 25);
    connect(CalcBtn, &QPushButton::clicked, this, &TWeightHeightForm::CalcBtnClick);

    // Both pictures are painted in code at the sizes of their labels.
    WeightImage = new QLabel(this);
    WeightImage->setObjectName(QStringLiteral("WeightImage"));
    WeightImage->setPixmap(scalePicture());
    WeightImage->setGeometry(416, 104, 121, 177);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(rodPicture());
    Image2->setGeometry(600, 80, 71, 303);

    m_mode = HeightFromWeight; // so that the next call arranges the ideal-weight mode
    setMode(WeightFromHeight);
}

// Index 5 and any index past the list fall to points.
QString TWeightHeightForm::heightUnitText(int unit) const
{
    switch (unit) {
    case 0:
        return tr("feet");
    case 1:
        return tr("metres");
    case 2:
        return tr("hands");
    case 3:
        return tr("inches");
    case 4:
        return tr("pica");
    default:
        return tr("points");
    }
}

// Same order as the weight factors; index 5 and beyond give ounces.
QString TWeightHeightForm::weightUnitText(int unit) const
{
    switch (unit) {
    case 0:
        return tr("pounds");
    case 1:
        return tr("kilograms");
    case 2:
        return tr("newtons");
    case 3:
        return tr("troy ounces");
    case 4:
        return tr("stones");
    default:
        return tr("ounces (oz)");
    }
}

// The early return means a click on the already checked button keeps the result; a real change
// hides it, swaps the unit lists' places and rewrites every caption, while the typed text stays.
void TWeightHeightForm::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    ResultLabel->hide();
    // The list of the input's units stands beside the input.
    const bool weightFromHeight = mode == WeightFromHeight;
    // InputListRect stands beside the input, so in the ideal-weight mode the height list takes it.
    HeightMeasure->setGeometry(weightFromHeight ? InputListRect : ResultListRect);
    WeightMeasure->setGeometry(weightFromHeight ? ResultListRect : InputListRect);
    const QString height = capitalised(tr("height"));
    const QString weight = capitalised(tr("weight"));
    WHCaptionLabel->setText(weightFromHeight
                                ? tr("Calculate your ideal weight on the base of your height!")
                                : tr("Calculate your ideal height on the base of your weight!"));
    // In the ideal-weight mode this gives "Height :" beside the input and "Weight :" beside the
    // result list.
    SourceLabel->setText((weightFromHeight ? height : weight) + tr(" :"));
    DestinationLabel->setText((weightFromHeight ? weight : height) + tr(" :"));
    (weightFromHeight ? IdealWeightBtn : IdealHeightBtn)->setChecked(true);
}

void TWeightHeightForm::FormShow()
{
    // Every showing starts in the ideal-weight arrangement.
    setMode(WeightFromHeight);
    // Needed because setMode does nothing when the mode is already ideal weight, which would leave
    // an old result shown.
    ResultLabel->hide();
}

// Both lists go back to their first units, feet and pounds.
void TWeightHeightForm::PrepareOpening()
{
    HeightMeasure->setCurrentIndex(0);
    WeightMeasure->setCurrentIndex(0);
}

bool TWeightHeightForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the input are filtered; everything else goes to the base class.
    if (watched == Edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Keys that type no character (Backspace, arrows, Enter, Tab) keep their work.
        if (typed.isEmpty() || key->key() == Qt::Key_Backspace || !typed.at(0).isPrint())
            return false;
        // Shortcuts such as Ctrl+V pass through; pasted text is checked by the validator instead.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // Returning true swallows the key: text of more than one character, or a character
        // AcceptsCharacter refuses, such as a letter or a second full stop.
        return typed.size() != 1 || !WeightHeight::AcceptsCharacter(Edit->text(), typed.at(0));
    }
    return TScreenForm::eventFilter(watched, event);
}

void TWeightHeightForm::CalcBtnClick()
{
    const QString text = Edit->text();
    // An empty input is ignored silently, while text that fails to parse, such as a lone full
    // stop, gets an error message.
    if (text.isEmpty())
        return;
    double x = 0;
    if (!WeightHeight::ParseInput(text, &x)) {
        ShowMessageBox(tr("\"%1\" is not a number. Enter digits, with a full stop before "
                          "the decimals, for example 1.70.")
                           .arg(text),
                       Msg::Error, 0, 0, Msg::OkSet);
        // Focus returns to the input so the value can be corrected at once.
        Edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both lists are read whatever the mode, since each calculation needs the unit of the input
    // and of the result.
    const int heightUnit = HeightMeasure->currentIndex();
    const int weightUnit = WeightMeasure->currentIndex();
    const QString heightUnitName = heightUnitText(heightUnit);
    const QString weightUnitName = weightUnitText(weightUnit);
    using WeightHeight::Outcome;
    // The mode decides which function runs; the argument order follows each function's signature,
    // input unit first.
    const WeightHeight::Answer answer = m_mode == WeightFromHeight
                                            ? WeightHeight::IdealWeight(x, heightUnit, weightUnit)
                                            : WeightHeight::IdealHeight(x, weightUnit, heightUnit);
    // Each refusal names the bound from the answer; the outcome decides the text and whether the
    // bound is in the height or the weight unit.
    QString refusal;
    switch (answer.outcome) {
    case Outcome::HeightTooSmall:
        refusal = tr("Height must be more than %1 %2");
        break;
    case Outcome::HeightTooLarge:
        refusal = tr("Height must be less than %1 %2");
        break;
    case Outcome::WeightTooSmall:
        refusal = tr("Weight must be more than %1 %2");
        break;
    case Outcome::WeightTooLarge:
        refusal = tr("Weight must be less than %1 %2");
        break;
    case Outcome::Ok:
        break;
    }
    if (!refusal.isEmpty()) {
        const bool height =
            answer.outcome == Outcome::HeightTooSmall || answer.outcome == Outcome::HeightTooLarge;
        // Worked example: 7 feet in the ideal-weight mode is refused with the bound 6.72, shown as
        // "Height must be less than 6.72 feet".
        ShowMessageBox(
            refusal.arg(twoDecimals(answer.value), height ? heightUnitName : weightUnitName),
            Msg::Error, 0, 0, Msg::OkSet);
        Edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Weights are shown with one decimal and heights with two, for both the typed value and the
    // answer.
    if (m_mode == WeightFromHeight)
        ResultLabel->setText(tr("Your ideal weight, given a height of %1 %2, should be %3 %4.")
                                 .arg(twoDecimals(x), heightUnitName,
                                      QString::number(answer.value, 'f', 1), weightUnitName));
    else
        ResultLabel->setText(tr("Your ideal height, given a weight of %1 %2, should be %3 %4.")
                                 .arg(QString::number(x, 'f', 1), weightUnitName,
                                      twoDecimals(answer.value), heightUnitName));
    ResultLabel->show();
}
