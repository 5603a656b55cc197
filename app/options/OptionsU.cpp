// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsU.h"

#include "CalendarSettingsApply.h"
#include "ColorSpeedButton.h"
#include "Globals.h"
#include "NiceCalendar.h"
#include "OptionsLogic.h"
#include "UiHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// The fixed date of the preview.
const QDate PreviewDate(2001, 12, 26);

QFont labelFont()
{
    // placeControls measures the bold captions with this same font, so a change here changes the
    // column widths too.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

// A pale tile with a small diamond in the middle and quarter dots in the corners, so the
// tiles join without a seam.
QPixmap backgroundTile()
{
    // The 36-pixel tile is filled opaque, so tiling it covers the whole form; each corner dot is
    // cut to a quarter, and four tiles meeting form a whole dot.
    QImage img(36, 36, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xF4, 0xF1, 0xFA));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE6, 0xE0, 0xF2));
    const QPointF diamond[] = {{18, 12}, {24, 18}, {18, 24}, {12, 18}};
    p.drawPolygon(diamond, 4);
    for (const QPointF corner : {QPointF(0, 0), QPointF(36, 0), QPointF(0, 36), QPointF(36, 36)})
        p.drawEllipse(corner, 3, 3);
    p.end();
    return QPixmap::fromImage(img);
}

// The geometry may be empty and set later, as it is for the scale frame, whose width depends on
// its captions.
QFrame* framedGroup(QWidget* parent, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
}

} // namespace

TOptionsForm::TOptionsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(tr("Options"));
    setProperty("helpContext", 5004);
    Ui::SetHint(this, tr("|Use this window to change calendar appearance and temperature scale"));
    // A fixed frame with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    m_tile = backgroundTile();
    // FormShow checks this path on every showing, so the language list appears only while this
    // file lies beside the executable.
    LanguageModulePath = QCoreApplication::applicationDirPath() + QStringLiteral("/Ciclara.bgr");

    Label2 = new QLabel(tr("Celendar color scheme"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(labelFont());
    // The frame is 270 wide and holds the five buttons: at x = 9 + i * 52, 46 wide, the last one
    // spans 217 to 263.
    QFrame* schemes = framedGroup(this, QRect(16, 32, 270, 48));
    SchemeGroup = new QButtonGroup(this);
    SchemeGroup->setExclusive(true);
    const QString hints[OptionsDialog::SchemeCount] = {tr("|Blue scheme "), tr("|Orange scheme "),
                                                       tr("|Yellow scheme "), tr("|Green scheme "),
                                                       tr("|Brown scheme ")};
    for (int i = 0; i < OptionsDialog::SchemeCount; ++i) {
        auto* button = new TColorSpeedButton(schemes);
        button->setObjectName(QStringLiteral("ColorSpeedButton%1").arg(i + 1));
        // The group id equals the scheme index, which idClicked passes to ColorSpeedButton1Click
        // unchanged.
        button->setProperty("tag", i);
        button->SetColor(ColorFromStored(OptionsDialog::Scheme(i).buttonColor));
        Ui::SetHint(button, hints[i]);
        button->setGeometry(9 + i * 52, 6, 46, 36);
        SchemeGroup->addButton(button, i);
        ColorSpeedButtons << button;
    }
    // This is only the default; FormShow checks the button of the stored scheme.
    ColorSpeedButtons.first()->setChecked(true);

    Label1 = new QLabel(tr("Week starts on"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(labelFont());
    DayNamesListBox = new QListWidget(this);
    DayNamesListBox->setObjectName(QStringLiteral("DayNamesListBox"));
    DayNamesListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ui::SetHint(DayNamesListBox, tr("|Select day for start of calendar week"));
    Label1->setBuddy(DayNamesListBox);

    Label5 = new QLabel(tr("Temperature scale"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(labelFont());
    // Made with an empty rectangle, because placeControls sizes it from the measured captions.
    m_scaleFrame = framedGroup(this, QRect());
    QFrame* scales = m_scaleFrame;
    CelsiusCB = new QCheckBox(scales);
    CelsiusCB->setObjectName(QStringLiteral("CelsiusCB"));
    CelsiusCB->setGeometry(8, 9, 20, 20);
    Ui::SetHint(CelsiusCB, tr("|Check box to view temperature in degrees Celsius"));
    Label3 = new QLabel(tr("Celsius"), scales);
    Label3->setObjectName(QStringLiteral("Label3"));
    FahrenheitCB = new QCheckBox(scales);
    FahrenheitCB->setObjectName(QStringLiteral("FahrenheitCB"));
    FahrenheitCB->setGeometry(8, 33, 20, 20);
    Ui::SetHint(FahrenheitCB, tr("|Check box to view temperature in degrees Fahrenheit"));
    Label4 = new QLabel(tr("Fahrenheit"), scales);
    Label4->setObjectName(QStringLiteral("Label4"));

    Label7 = new QLabel(tr("Language"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFont(labelFont());
    LanguageCB = new QComboBox(this);
    LanguageCB->setObjectName(QStringLiteral("LanguageCB"));
    LanguageCB->addItems({tr("Bulgarian"), tr("English")});
    // No entry is chosen until a showing selects the language in force.
    LanguageCB->setCurrentIndex(-1);
    Label7->setBuddy(LanguageCB);

    PatternCal = new TNiceCalendar(this);
    PatternCal->setObjectName(QStringLiteral("PatternCal"));
    ApplyDialogDesign(*PatternCal);
    PatternCal->SetCaption(tr("Start date : "));
    // The preview always shows this date, so the schemes can be compared on the same month.
    PatternCal->SetCalendarDate(PreviewDate);
    Ui::SetHint(PatternCal, tr("|Calendar preview"));

    NativeLanguageCB = new QCheckBox(this);
    NativeLanguageCB->setObjectName(QStringLiteral("NativeLanguageCB"));
    Label6 = new QLabel(tr("Week days and month names in native language"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKBtn = new QPushButton(tr("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    // A left click on one of these captions acts on its check box, through eventFilter.
    for (QLabel* label : {Label3, Label4, Label6})
        label->installEventFilter(this);
    // It must run after every caption and the language items are set, because it measures them.
    placeControls();

    QWidget* order[] = {ColorSpeedButtons[0],
                        ColorSpeedButtons[1],
                        ColorSpeedButtons[2],
                        ColorSpeedButtons[3],
                        ColorSpeedButtons[4],
                        DayNamesListBox,
                        CelsiusCB,
                        FahrenheitCB,
                        LanguageCB,
                        PatternCal,
                        NativeLanguageCB,
                        OKBtn,
                        CancelBtn};
    // Each control is chained to the one before it, so Tab follows the list from the first scheme
    // button to Cancel.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // idClicked gives the button id, which is its scheme index.
    connect(SchemeGroup, &QButtonGroup::idClicked, this, &TOptionsForm::ColorSpeedButton1Click);
    connect(DayNamesListBox, &QListWidget::currentRowChanged, this,
            &TOptionsForm::DayNamesListBoxClick);
    connect(NativeLanguageCB, &QCheckBox::clicked, this, &TOptionsForm::NativeLanguageCBClick);
    // The two scale boxes act as a pair of radio buttons, from the mouse and the keyboard
    // alike: the box clicked ends up ticked and the other cleared.
    connect(CelsiusCB, &QCheckBox::clicked, this, [this] { selectScale(false); });
    connect(FahrenheitCB, &QCheckBox::clicked, this, [this] { selectScale(true); });
    connect(OKBtn, &QPushButton::clicked, this, &TOptionsForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::placeControls()
{
    // The columns grow with their captions, so no translation is cut off.
    const QFontMetrics bold(labelFont());
    const QFontMetrics plain(font());
    auto boldWidth = [&bold](const QLabel* label) {
        return bold.horizontalAdvance(label->text()) + 4;
    };
    // The list is at least 150 wide, or wider for a longer translated caption; with 150 the scale
    // column starts at 178.
    const int listWidth = std::max(150, boldWidth(Label1));
    Label1->setGeometry(16, 92, listWidth, 18);
    DayNamesListBox->setGeometry(16, 112, listWidth, 134);

    const int scaleLeft = 16 + listWidth + 12;
    const int captions =
        std::max(plain.horizontalAdvance(Label3->text()), plain.horizontalAdvance(Label4->text())) +
        6;
    // The scale column is at least 108 wide and fits the longest of its captions, the check-box
    // captions plus 30 pixels of box, and the language list.
    const int scaleWidth = std::max(
        {108, boldWidth(Label5), boldWidth(Label7), 30 + captions, LanguageCB->sizeHint().width()});
    Label5->setGeometry(scaleLeft, 92, scaleWidth, 18);
    m_scaleFrame->setGeometry(scaleLeft, 112, scaleWidth, 62);
    Label3->setGeometry(30, 9, captions, 20);
    Label4->setGeometry(30, 33, captions, 20);
    Label7->setGeometry(scaleLeft, 186, scaleWidth, 18);
    LanguageCB->setGeometry(scaleLeft, 206, scaleWidth, 24);

    const int schemesRight = 16 + std::max(270, boldWidth(Label2));
    Label2->setGeometry(16, 12, schemesRight - 16, 18);
    // With every minimum in force, 178 + 108 + 18 and 16 + 270 + 18 both come to 304, so the
    // preview starts at 304.
    const int previewLeft = std::max({304, scaleLeft + scaleWidth + 18, schemesRight + 18});
    PatternCal->move(previewLeft, 16);
    NativeLanguageCB->setGeometry(previewLeft, 204, 20, 20);
    Label6->setGeometry(previewLeft + 22, 204, PatternCal->width() - 22, 36);

    // The form is at least DesignWidth wide; OK and Cancel stay aligned to its right edge, 10
    // pixels apart.
    const int width = std::max(int(DesignWidth), previewLeft + PatternCal->width() + 16);
    CancelBtn->setGeometry(width - 16 - 80, 270, 80, 30);
    OKBtn->setGeometry(width - 16 - 80 - 10 - 80, 270, 80, 30);
    setFixedSize(width, DesignHeight);
}

void TOptionsForm::selectScale(bool fahrenheit)
{
    // setChecked does not emit clicked, so this does not call itself again through the two
    // connections.
    CelsiusCB->setChecked(!fahrenheit);
    FahrenheitCB->setChecked(fahrenheit);
}

void TOptionsForm::fillDayNames(bool native, int selected)
{
    // Without the blocker, clearing and refilling would emit currentRowChanged and push a row into
    // the preview as a click would.
    const QSignalBlocker blocker(DayNamesListBox);
    DayNamesListBox->clear();
    DayNamesListBox->addItems(OptionsDialog::DayNames(native));
    // A weekday outside 0..6 leaves no row selected, and the stored value is then kept on OK.
    DayNamesListBox->setCurrentRow(selected >= 0 && selected < 7 ? selected : -1);
}

void TOptionsForm::FormShow()
{
    // Checked on every showing, so the language list follows whether the module file is present
    // now.
    m_languageOffered = QFileInfo(LanguageModulePath).isFile();
    Label7->setVisible(m_languageOffered);
    LanguageCB->setVisible(m_languageOffered);

    // Edits go into this copy and reach Globals only through OKBtnClick, so Cancel leaves the
    // settings as they were.
    m_settings = Globals::CalendarSettings();
    m_shownLanguage = Globals::LanguageId();
    // An unknown language id leaves the list as it stands, with no entry chosen on the first
    // showing.
    const int language = OptionsDialog::LanguageIndex(m_shownLanguage);
    if (language >= 0)
        LanguageCB->setCurrentIndex(language);

    const std::optional<int> scheme = OptionsDialog::SchemeFromPrototype(
        Globals::ReadSetting(QStringLiteral("CalProparties"), QStringLiteral("Prototype")));
    // A number outside the schemes changes nothing: the previously checked button and the copy's
    // Scheme stay.
    if (scheme) {
        // setChecked does not emit idClicked, so the preview is not re-schemed at this point.
        ColorSpeedButtons.at(*scheme)->setChecked(true);
        m_settings.Scheme = quint8(*scheme);
    }

    NativeLanguageCB->setChecked(Globals::NativeLanguage());
    Ui::CentreOverMainWindow(this);
    // Scale 1 is Fahrenheit, and any other value shows Celsius.
    selectScale(Globals::TemperatureScale() == 1);
    fillDayNames(Globals::NativeLanguage(), m_settings.StartOfWeek);

    PatternCal->SetCalendarDate(PreviewDate);
    ApplyCalendarSettings(*PatternCal);
}

void TOptionsForm::ColorSpeedButton1Click(int scheme)
{
    if (scheme < 0 || scheme >= OptionsDialog::SchemeCount)
        return;
    // ApplyScheme leaves StartOfWeek alone, so the list's row is copied in here, letting the
    // preview keep the weekday chosen since the dialog opened.
    OptionsDialog::ApplyScheme(m_settings, scheme);
    // A list without a selection (a first weekday the list does not know) keeps the copy's.
    if (DayNamesListBox->currentRow() >= 0)
        m_settings.StartOfWeek = quint8(DayNamesListBox->currentRow());
    m_settings.Scheme = quint8(scheme);
    ApplyCalendarLook(*PatternCal, m_settings);
    PatternCal->update();
}

void TOptionsForm::DayNamesListBoxClick()
{
    // Only the preview changes here; the copy takes the row on OK or on the next scheme click.
    if (DayNamesListBox->currentRow() >= 0)
        PatternCal->SetStartOfWeek(DayNamesListBox->currentRow());
}

void TOptionsForm::NativeLanguageCBClick()
{
    const bool native = NativeLanguageCB->isChecked();
    PatternCal->SetNativeLanguage(native);
    // The refill keeps the selected row and swaps only the names between English and the locale's.
    fillDayNames(native, DayNamesListBox->currentRow());
}

void TOptionsForm::Label6Click()
{
    // click() toggles the box and emits clicked, so NativeLanguageCBClick updates the preview and
    // the list.
    NativeLanguageCB->click();
}

void TOptionsForm::OKBtnClick()
{
    // Stored as a decimal number, which SchemeFromPrototype reads back on the next showing.
    Globals::WriteSetting(QStringLiteral("CalProparties"), QStringLiteral("Prototype"),
                          QString::number(m_settings.Scheme));
    Globals::SetNativeLanguage(NativeLanguageCB->isChecked());
    // With no row selected the copy keeps the first weekday it already had.
    if (DayNamesListBox->currentRow() >= 0)
        m_settings.StartOfWeek = quint8(DayNamesListBox->currentRow());
    Globals::CalendarSettings() = m_settings;
    // Celsius is 0 and Fahrenheit 1; selectScale keeps exactly one box ticked, so the two cannot
    // disagree.
    const int scale = CelsiusCB->isChecked() ? 0 : 1;
    Globals::SetTemperatureScale(scale);
    Globals::SyncCalendarSettings(Globals::SyncDirection::Save);
    // The callback may be unset, in which case the scale is only stored.
    if (RunScaleCommand)
        RunScaleCommand(scale);
    // accept() only ends the dialog's loop; the rest of this method still runs before exec
    // returns, so the restart flag is set by the time the caller reads it.
    accept();

    // Without the module the list is hidden and the language stays.
    if (!m_languageOffered)
        return;
    Globals::SetLanguageId(
        OptionsDialog::LanguageAt(LanguageCB->currentIndex(), Globals::LanguageId()));
    // An unchanged language writes nothing and asks for no restart.
    if (Globals::LanguageId() == m_shownLanguage)
        return;
    Globals::WriteSetting(QStringLiteral("Program"), QStringLiteral("Language"),
                          QString::number(Globals::LanguageId()));
    Globals::WriteSetting(QStringLiteral("Program"), QStringLiteral("LangChanged"),
                          QStringLiteral("yes"));
    Globals::SetRestartRequested(true);
    if (CloseMainWindow)
        CloseMainWindow();
}

bool TOptionsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts, so a press that is dragged off a caption and released
    // elsewhere does not toggle.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label6)
            Label6Click();
        else if (watched == Label3)
            CelsiusCB->click();
        else if (watched == Label4)
            FahrenheitCB->click();
    }
    // The event is never consumed here, so the label still gets it.
    return QDialog::eventFilter(watched, event);
}

void TOptionsForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the tiled background is painted; the child controls draw over it.
    Ui::TileFormBackground(painter, size(), m_tile);
}

void TOptionsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimised;
    // reloading only on showings the program asks for keeps unsaved edits.
    if (!event->spontaneous())
        FormShow();
}
