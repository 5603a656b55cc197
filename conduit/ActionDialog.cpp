// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

// Q_INIT_RESOURCE cannot be expanded inside a namespace, so the call sits in this global function,
// which execActionDialog calls before loading the translation from the resource.
static void initConduitResources()
{
    Q_INIT_RESOURCE(conduit_translations);
}

namespace Conduit {

namespace {

// The number of the help page that showHelp opens, used as the page's file name inside the help
// folder.
constexpr int HelpContext = 131471;

// Selects what picture() draws between the two devices; the order matches the three labels in
// m_pictures and the loop in drawPictures.
enum class Picture
{
    ToHandheld,
    ToDesktop,
    Nothing
};

// A desktop screen on the left, a handheld on the right and what travels between them,
// drawn on a transparent ground so the button-face colour shows through in every theme.
QPixmap picture(Picture kind, const QPalette& palette)
{
    // The picture is 64 by 30 pixels. The monitor takes x 2 to 22 and the handheld x 48 to 61,
    // which leaves x 25 to 45 for the arrow or the cross.
    QPixmap pixmap(64, 30);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette.color(QPalette::WindowText);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(palette.color(QPalette::Base));
    p.drawRect(QRectF(2, 4, 20, 15)); // monitor
    p.drawLine(QPointF(12, 19), QPointF(12, 24));
    p.drawLine(QPointF(6, 25), QPointF(18, 25));
    p.drawRoundedRect(QRectF(48, 2, 13, 25), 2, 2); // handheld
    p.drawRect(QRectF(50, 5, 9, 11));
    QPainterPath arrow;
    // Both arrows run along y 15 and have a head of two strokes 5 pixels back. The head is at x 44
    // next to the handheld or at x 26 next to the monitor.
    if (kind == Picture::ToHandheld) {
        arrow.moveTo(25, 15);
        arrow.lineTo(44, 15);
        arrow.moveTo(39, 10);
        arrow.lineTo(44, 15);
        arrow.lineTo(39, 20);
    } else if (kind == Picture::ToDesktop) {
        arrow.moveTo(45, 15);
        arrow.lineTo(26, 15);
        arrow.moveTo(31, 10);
        arrow.lineTo(26, 15);
        arrow.lineTo(31, 20);
    } else {
        arrow.moveTo(29, 9);
        arrow.lineTo(41, 21);
        arrow.moveTo(41, 9);
        arrow.lineTo(29, 21);
    }
    // The brush is cleared so the open path is only stroked; with the Base brush still set, the
    // arrow head's triangle would be filled.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kind == Picture::Nothing ? QColor(Qt::red) : ink, 2.5));
    p.drawPath(arrow);
    return pixmap;
}

// The label stays empty until drawPictures gives it a pixmap; the object name lets it be found by
// name.
QLabel* pictureLabel(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    return label;
}

// The desktop program's language choice (2 = Bulgarian) decides the dialog's language.
bool bulgarianChosen()
{
    // The file is looked up in the user's generic configuration folder. Without that file the
    // dialog stays untranslated.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Veltrana/Ciclara.ini");
    if (!QFile::exists(file))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(QStringLiteral("Program/Language")).toString() == QStringLiteral("2");
}

} // namespace

ActionDialog::ActionDialog(Layout layout, CfgConduitInfo& record, const QString& helpFolder,
                           QWidget* parent)
    : QDialog(parent), m_record(record), m_helpFolder(helpFolder)
{
    setObjectName(QStringLiteral("ChangeHotSyncAction"));
    setWindowTitle(tr("Ciclara"));

    auto* actions = new QGroupBox(tr("Ciclara"));
    actions->setObjectName(QStringLiteral("ActionGroup"));
    m_desktopOverwrites = new QRadioButton(tr("&Desktop overwrites handheld"));
    m_desktopOverwrites->setObjectName(QStringLiteral("DesktopOverwritesRadio"));
    m_handheldOverwrites = new QRadioButton(tr("&Handheld overwrites Desktop"));
    m_handheldOverwrites->setObjectName(QStringLiteral("HandheldOverwritesRadio"));
    m_doNothing = new QRadioButton(tr("Do &nothing"));
    m_doNothing->setObjectName(QStringLiteral("DoNothingRadio"));
    // The group is parented to the dialog so it lives as long as the dialog, and exclusivity lets
    // at most one action be checked at a time.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_desktopOverwrites);
    group->addButton(m_handheldOverwrites);
    group->addButton(m_doNothing);
    auto* grid = new QGridLayout(actions);
    m_pictures[0] = pictureLabel(QStringLiteral("ToHandheldPicture"));
    m_pictures[1] = pictureLabel(QStringLiteral("ToDesktopPicture"));
    m_pictures[2] = pictureLabel(QStringLiteral("NothingPicture"));
    // The pictures are drawn with the dialog's palette at construction; changeEvent redraws them
    // when that palette changes.
    drawPictures();
    grid->addWidget(m_pictures[0], 0, 0);
    grid->addWidget(m_desktopOverwrites, 0, 1);
    grid->addWidget(m_pictures[1], 1, 0);
    grid->addWidget(m_handheldOverwrites, 1, 1);
    grid->addWidget(m_pictures[2], 2, 0);
    grid->addWidget(m_doNothing, 2, 1);

    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* help = new QPushButton(tr("&Help"));
    help->setObjectName(QStringLiteral("HelpBtn"));
    m_setAsDefault = new QCheckBox(tr("Set &as default"));
    m_setAsDefault->setObjectName(QStringLiteral("SetAsDefaultCheck"));
    // OK is the default button, so Enter accepts. The Help button and the help-contents key both
    // reach showHelp.
    connect(ok, &QPushButton::clicked, this, &ActionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ActionDialog::reject);
    connect(help, &QPushButton::clicked, this, &ActionDialog::showHelp);
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, &ActionDialog::showHelp);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addSpacing(12);
    buttons->addWidget(m_setAsDefault);
    buttons->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(actions, 1);
    bottom->addLayout(buttons);
    // Passing this installs the layout on the dialog. The user settings box, when shown, is added
    // above the action group and the buttons.
    auto* main = new QVBoxLayout(this);

    // Preselection by the next action; the synchronise action has no option of its own.
    const int next = record.syncTemporary;
    // For example, a syncTemporary of eSlow leaves every radio unchecked, and accept then writes
    // eDoNothing unless the user picks one.
    if (next == eHHtoPC)
        m_handheldOverwrites->setChecked(true);
    else if (next == ePCtoHH)
        m_desktopOverwrites->setChecked(true);
    else if (next != eFast && next != eSlow)
        m_doNothing->setChecked(true);

    // The current settings box needs both the WithUserSettings layout and a nonzero dwCreatorId.
    if (layout == Layout::WithUserSettings && record.dwCreatorId != 0) {
        // szUser need not end in a zero byte, so its length is bounded by the field's size before
        // it is decoded as UTF-8.
        const QString user =
            QString::fromUtf8(record.szUser, int(qstrnlen(record.szUser, sizeof record.szUser)));
        auto* settings = new QGroupBox(tr("%1's Current Settings:").arg(user));
        settings->setObjectName(QStringLiteral("UserSettingsGroup"));
        auto* form = new QGridLayout(settings);
        auto* defaultText = new QLabel(actionText(record.syncPermanent));
        defaultText->setObjectName(QStringLiteral("DefaultActionLabel"));
        auto* nextText = new QLabel(actionText(next));
        nextText->setObjectName(QStringLiteral("NextActionLabel"));
        form->addWidget(new QLabel(tr("Default HotSync Action:")), 0, 0);
        form->addWidget(defaultText, 0, 1);
        form->addWidget(new QLabel(tr("Next HotSync Action:")), 1, 0);
        form->addWidget(nextText, 1, 1);
        form->setColumnStretch(1, 1);
        main->addWidget(settings);
    }
    main->addLayout(bottom);
}

// eFast and eSlow share one text. Any value that is none of the four listed actions shows as doing
// nothing.
QString ActionDialog::actionText(int action)
{
    switch (action) {
    case eFast:
    case eSlow:
        return tr("Synchronize the files.");
    case ePCtoHH:
        return tr("Desktop overwrites Palm organizer.");
    case eHHtoPC:
        return tr("Palm organizer overwrites Desktop.");
    default:
        return tr("Do Nothing.");
    }
}

void ActionDialog::drawPictures()
{
    // Index i pairs kinds[i] with m_pictures[i], matching the constructor's rows: to handheld, to
    // desktop, nothing.
    const Picture kinds[] = {Picture::ToHandheld, Picture::ToDesktop, Picture::Nothing};
    for (int i = 0; i < 3; ++i)
        m_pictures[i]->setPixmap(picture(kinds[i], palette()));
}

// The pictures follow the colours of the theme when they change.
void ActionDialog::changeEvent(QEvent* event)
{
    // The null check skips a palette change that arrives before the constructor has created the
    // labels; the base class still receives every event.
    if (event->type() == QEvent::PaletteChange && m_pictures[0])
        drawPictures();
    QDialog::changeEvent(event);
}

void ActionDialog::accept()
{
    // With no radio checked, as after an eFast or eSlow preselection, the result is eDoNothing.
    m_record.syncNew = m_desktopOverwrites->isChecked()    ? ePCtoHH
                       : m_handheldOverwrites->isChecked() ? eHHtoPC
                                                           : eDoNothing;
    // The record is written only here, before QDialog::accept closes the dialog; reject leaves it
    // untouched.
    m_record.syncPref = m_setAsDefault->isChecked() ? ePermanentPreference : eTemporaryPreference;
    QDialog::accept();
}

void ActionDialog::showHelp()
{
    // The folder is joined without a separator, so it must end in '/'.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(m_helpFolder + QStringLiteral("hotsync.hlp/%1.html").arg(HelpContext)));
}

int execActionDialog(ActionDialog::Layout layout, CfgConduitInfo& record, const QString& helpFolder)
{
    // own destroys an application that this call made when the function returns, after the dialog
    // and the translator are gone.
    std::unique_ptr<QApplication> own;
    // These are static because QApplication keeps referring to argc and argv for as long as it
    // exists.
    static int argc = 1;
    static char name[] = "CiclaraC";
    static char* argv[] = {name, nullptr};
    // A console-only QCoreApplication cannot host widgets, so the call returns -1 instead of
    // showing the dialog.
    if (!QCoreApplication::instance())
        own = std::make_unique<QApplication>(argc, argv);
    else if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return -1;
    initConduitResources();

    QTranslator translator;
    // Short-circuiting installs the translator only when the language is chosen and the file has
    // loaded; translated then records whether it must be removed.
    const bool translated = bulgarianChosen() &&
                            translator.load(QStringLiteral(":/conduit/i18n/conduit_bg.qm")) &&
                            QCoreApplication::installTranslator(&translator);
    int result = 0;
    {
        // The dialog is parented to the active window, if there is one, and is destroyed at the
        // end of this block, before the translator is removed.
        ActionDialog dialog(layout, record, helpFolder, QApplication::activeWindow());
        result = dialog.exec();
    }
    // The translator is removed before the local object is destroyed, so the application is never
    // left holding a pointer to a destroyed translator.
    if (translated)
        QCoreApplication::removeTranslator(&translator);
    return result;
}

} // namespace Conduit
