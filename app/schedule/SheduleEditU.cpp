// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheduleEditU.h"

#include "CiclaraTable.h"
#include "Clock.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MessageBox.h"
#include "MiCalendar.h"
#include "UiHelpers.h"
#include "UserStore.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// Pixel sizes are used, not point sizes, so the text keeps the height that the fixed geometry in
// placeControls expects.
QFont pixelFont(int pixels, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The 45×44 background tile is a pale fill with a dot in its centre and a dot on each corner. Only
// a quarter of each corner dot falls inside the image.
QPixmap scheduleTile()
{
    QImage img(45, 44, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xEE, 0xF7, 0xF9));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDD, 0xEE, 0xF2));
    p.drawEllipse(QPointF(22.5, 22), 3, 3);
    for (const QPointF corner : {QPointF(0, 0), QPointF(45, 0), QPointF(0, 44), QPointF(45, 44)})
        p.drawEllipse(corner, 2, 2);
    p.end();
    return QPixmap::fromImage(img);
}

// Each picture label is a fixed 16×16, drawn at the parent's device pixel ratio so the pictures
// stay sharp on high-density screens.
QLabel* pictureLabel(QWidget* parent, const char* name, int picture)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(ScheduleMarkPicture(picture, parent->devicePixelRatioF()));
    l->setFixedSize(16, 16);
    return l;
}

} // namespace

// Every child widget is created before placeControls runs, so it can lay all of them out. The
// signal connections made here are the only path from the editors to the diary.
TSheduleEditForm::TSheduleEditForm(QWidget* parent) : TScreenForm(parent)
{
    setObjectName(QStringLiteral("SheduleEditForm"));
    setWindowTitle(tr("Shedule edit"));
    setProperty("helpContext", 5002);
    Ui::SetHint(this, tr("|Use this window to  add cycle notes and schedule pill intake."));
    setBackgroundTile(scheduleTile());
    resize(737, 452);

    PrevSB = new QToolButton(this);
    PrevSB->setObjectName(QStringLiteral("PrevSB"));
    PrevSB->setArrowType(Qt::LeftArrow);
    PrevSB->setAutoRaise(true);
    Ui::SetHint(PrevSB, tr("|Move to previous month"));
    NextSB = new QToolButton(this);
    NextSB->setObjectName(QStringLiteral("NextSB"));
    NextSB->setArrowType(Qt::RightArrow);
    NextSB->setAutoRaise(true);
    Ui::SetHint(NextSB, tr("|Move to next month"));
    DateLabel = new QLabel(this);
    DateLabel->setObjectName(QStringLiteral("DateLabel"));
    DateLabel->setAlignment(Qt::AlignCenter);
    DateLabel->setFont(pixelFont(19, true));
    DateLabel->setStyleSheet(QStringLiteral("color: black"));

    MiCalendar1 = new TMiCalendar(this);
    MiCalendar1->setObjectName(QStringLiteral("MiCalendar1"));
    MiCalendar1->setUseCurrentDate(false);
    MiCalendar1->setColor(QColor(54, 179, 201));
    MiCalendar1->setFixedColor(QColor(46, 149, 167));
    MiCalendar1->setFont(pixelFont(12, true));
    MiCalendar1->setFixedFont(pixelFont(11, false));
    MiCalendar1->setFixedTextColor(Qt::white);
    // The strip holds five pictures, one for each Picture value from SmallDrop to PillPicture.
    MiCalendar1->setNumGlyphs(5);
    MiCalendar1->setGlyph(ScheduleMarkStrip(devicePixelRatioF()));
    Ui::SetHint(MiCalendar1, tr("|Schedule calendar"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Ui::SetHint(Panel1, tr("|Check respective box for intesity of bleeding"));
    Label2 = new QLabel(tr("Bleeding"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(8, 6);
    // Each row fills one check box member and its picture member through pointers to them. The
    // rows are in the order heavy, normal, slight, so the tags come out as 0, 1 and 2.
    const struct
    {
        QCheckBox** box;
        QLabel** bmp;
        const char* name;
        const char* bmpName;
        QString text;
        int picture;
        int top;
    } boxes[] = {
        {&HeavyCB, &HeavyBmp, "HeavyCB", "HeavyBmp", tr("Heavy"), MiCalendar::LargeDrop, 30},
        {&NormalCB, &NormalBmp, "NormalCB", "NormalBmp", tr("Normal"), MiCalendar::MediumDrop, 68},
        {&SlightCB, &SlightBmp, "SlightCB", "SlightBmp", tr("Slight"), MiCalendar::SmallDrop, 106},
    };
    int tag = 0;
    for (const auto& b : boxes) {
        *b.box = new QCheckBox(b.text, Panel1);
        (*b.box)->setObjectName(QLatin1String(b.name));
        (*b.box)->setProperty("tag", tag);
        (*b.box)->setProperty("helpContext", 5002);
        (*b.box)->setGeometry(16, b.top, 80, 20);
        *b.bmp = pictureLabel(Panel1, b.bmpName, b.picture);
        (*b.bmp)->setProperty("tag", tag++);
        (*b.bmp)->move(100, b.top + 2);
        (*b.bmp)->installEventFilter(this);
        // The box pointer is copied for the capture, because the lambda outlives the loop variable
        // b.
        QCheckBox* box = *b.box;
        connect(box, &QCheckBox::clicked, this, [this, box] { BleedingCBClick(box); });
    }
    // Longer captions (Bulgarian) widen the boxes; the pictures follow them and the panel
    // grows, so no caption is cut or covered.
    int boxWidth = 80;
    // The widest caption decides one width for all three boxes, with 80 as the smallest.
    for (QCheckBox* box : {HeavyCB, NormalCB, SlightCB})
        boxWidth = std::max(boxWidth, box->sizeHint().width());
    for (const auto& b : boxes) {
        (*b.box)->resize(boxWidth, 20);
        (*b.bmp)->move(std::max(100, 16 + boxWidth + 4), b.top + 2);
    }
    // For example, captions needing 120 px give 16 + 120 + 4 + 16 + 8 = 164. With 80 px, the sum
    // is 124, so the design width 129 is kept.
    m_panelWidth = std::max(129, 16 + boxWidth + 4 + 16 + 8);

    const QString pillHint = tr("|Check box to enter pill for selected date and time");
    PillCB = new QCheckBox(this);
    PillCB->setObjectName(QStringLiteral("PillCB"));
    PillCB->setProperty("helpContext", 5002);
    Ui::SetHint(PillCB, pillHint);
    connect(PillCB, &QCheckBox::clicked, this, &TSheduleEditForm::PillCBClick);
    Label1 = new QLabel(tr("Pill"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Ui::SetHint(Label1, pillHint);
    // Label1 and PillBmp are filtered so that a click on the caption or on the picture toggles
    // PillCB, as eventFilter does.
    Label1->installEventFilter(this);
    PillBmp = pictureLabel(this, "PillBmp", MiCalendar::PillPicture);
    Ui::SetHint(PillBmp, pillHint);
    PillBmp->installEventFilter(this);
    TimePicker = new QTimeEdit(this);
    TimePicker->setObjectName(QStringLiteral("TimePicker"));
    TimePicker->setDisplayFormat(QStringLiteral("HH:mm"));
    TimePicker->setFont(pixelFont(12, true));
    // Midnight serves as "no time chosen": PillCBClick replaces it with the current time when the
    // pill is checked.
    TimePicker->setTime(QTime(0, 0));
    // The time editor is shown only while PillCB is checked; MiCalendar1Change and PillCBClick
    // keep the two in step.
    TimePicker->hide();
    Ui::SetHint(TimePicker, tr("|Pill time"));
    connect(TimePicker, &QTimeEdit::timeChanged, this, &TSheduleEditForm::TimePickerChange);

    ClearDayBtn = new QPushButton(tr("  Clear day   "), this);
    ClearDayBtn->setObjectName(QStringLiteral("ClearDayBtn"));
    Ui::SetHint(ClearDayBtn, tr("|Clears selected date square"));
    ClearMonthBtn = new QPushButton(tr("Clear month"), this);
    ClearMonthBtn->setObjectName(QStringLiteral("ClearMonthBtn"));
    Ui::SetHint(ClearMonthBtn, tr("|Clears all date squares for selected month"));

    NoteMemoBmp = pictureLabel(this, "NoteMemoBmp", MiCalendar::NotePicture);
    NoteLabel = new QLabel(tr("Note :"), this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteMemo = new QPlainTextEdit(this);
    NoteMemo->setObjectName(QStringLiteral("NoteMemo"));
    Ui::SetHint(NoteMemo, tr("|Enter note for selected date"));
    NoteLabel->setBuddy(NoteMemo);
    connect(NoteMemo, &QPlainTextEdit::textChanged, this, &TSheduleEditForm::NoteMemoChange);

    connect(PrevSB, &QToolButton::clicked, this, &TSheduleEditForm::PrevSBClick);
    connect(NextSB, &QToolButton::clicked, this, &TSheduleEditForm::NextSBClick);
    connect(ClearDayBtn, &QPushButton::clicked, this, &TSheduleEditForm::ClearDayBtnClick);
    connect(ClearMonthBtn, &QPushButton::clicked, this, &TSheduleEditForm::ClearMonthBtnClick);
    connect(MiCalendar1, &TMiCalendar::changed, this, &TSheduleEditForm::MiCalendar1Change);
    placeControls();
}

// All positions are fixed design pixels. This runs again on each FormShow, so widths measured from
// captions follow the current language.
void TSheduleEditForm::placeControls()
{
    PrevSB->setGeometry(88, 23, 29, 26);
    DateLabel->setGeometry(120, 24, 254, 24);
    NextSB->setGeometry(377, 23, 29, 26);
    MiCalendar1->setGeometry(41, 54, 424, 263);
    Panel1->setGeometry(537, 56, m_panelWidth, 137);
    PillCB->setGeometry(561, 226, 18, 18);
    // The caption's width moves the pill picture. For example, a 40 px caption puts it at 582 + 40
    // + 2 = 624 instead of 612.
    const int labelWidth = std::max(28, Label1->sizeHint().width());
    Label1->setGeometry(582, 226, labelWidth, 16);
    PillBmp->move(std::max(612, 582 + labelWidth + 2), 223);
    TimePicker->setGeometry(545, 248, 105, 21);
    ClearDayBtn->setGeometry(537, 312, 129, 48);
    ClearMonthBtn->setGeometry(537, 376, 129, 48);
    NoteMemo->setGeometry(40, 352, 425, 71);
    // Language 2 puts the note picture and label directly above the memo, whatever its top; other
    // languages use fixed positions.
    if (Globals::LanguageId() == 2) {
        NoteMemoBmp->move(41, NoteMemo->y() - 16);
        NoteLabel->setGeometry(66, NoteMemo->y() - 14, 120, 14);
    } else {
        NoteMemoBmp->move(41, 330);
        NoteLabel->setGeometry(66, 332, 120, 16);
    }
}

QString TSheduleEditForm::pillsPath() const
{
    // The path follows the user who is current at the moment of the call. A month already loaded
    // keeps its own path inside m_diary.
    return Globals::CurrentUserDir() + Schema::Pills().fileName;
}

void TSheduleEditForm::renewDateLabel()
{
    DateLabel->setText(
        MiCalendar::MonthCaption(MiCalendar1->CalendarDate(), Globals::LanguageId()));
}

void TSheduleEditForm::FormShow()
{
    // The layout is redone on every show, so caption widths measured after a change of language
    // are used.
    placeControls();
    MiCalendar1->setFocus(Qt::OtherFocusReason);
    MiCalendar1->setStartOfWeek(Globals::CalendarSettings().StartOfWeek);
    m_loading = false;
    // Writes a pending change of the day selected before, in the month it belongs to.
    MiCalendar1->setCalendarDate(Clock::Today());
    renewDateLabel();
    // The screen always opens on today's month, read afresh from the file.
    LoadMonth(false, MiCalendar1->CalendarDate());
}

void TSheduleEditForm::LoadMonth(bool clear, const QDate& date)
{
    // m_loading stays true while the month is read and the editors are refilled. Their change
    // signals are then not taken as user edits.
    m_loading = true;
    const QString path = pillsPath();
    // When the user's Pills file is missing, her folder and the missing tables are created before
    // the diary reads it.
    if (!QFileInfo(path).isFile()) {
        QDir().mkpath(Globals::CurrentUserDir());
        UserStore::CreateMissingTables();
    }
    if (!m_diary.loadMonth(path, date, clear)) {
        ShowMessageBox(tr("The diary could not be read: %1").arg(m_diary.errorString()), Msg::Error,
                       0, 0, Msg::OkSet);
        // A month that failed to clear is shown as it still stands.
        if (clear)
            m_diary.loadMonth(path, date, false);
    }
    // The calendar gets the marks even after a failure, in which case every day is empty.
    MiCalendar1->SetMonthMarks(m_diary.marks());
    // The editors are refilled for the selected date from the month just read.
    MiCalendar1Change();
    m_loading = false;
}

// m_dirty is cleared before the write, so a failed write is reported once and is not tried again
// at the next change of day.
void TSheduleEditForm::StorePendingDay()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    DiaryDay day;
    day.date = m_selectedDate;
    day.pillTime = TimePicker->time();
    day.pill = PillCB->isChecked();
    // The three boxes become one code; for example, only Normal checked gives 2.
    day.bleeding = BleedingCode(HeavyCB->isChecked(), NormalCB->isChecked(), SlightCB->isChecked());
    day.note = NoteMemo->toPlainText();
    if (!m_diary.writeDay(day))
        ShowMessageBox(
            tr("The entry of %1 could not be stored: %2")
                .arg(QLocale().toString(day.date, QLocale::ShortFormat), m_diary.errorString()),
            Msg::Error, 0, 0, Msg::OkSet);
}

void TSheduleEditForm::MiCalendar1Change()
{
    // The change of the previously selected day is stored before m_selectedDate moves to the new
    // one.
    if (m_dirty) {
        StorePendingDay();
        // Clearing the memo fires NoteMemoChange. Raising m_loading around it stops that from
        // marking the new day dirty, and the earlier value is restored because LoadMonth may have
        // set it.
        const bool was = m_loading;
        m_loading = true;
        NoteMemo->clear();
        m_loading = was;
    }
    m_selectedDate = MiCalendar1->CalendarDate();
    const bool was = m_loading;
    m_loading = true;
    // Marks of a date outside the loaded month are not this day's.
    const bool inMonth = m_selectedDate.year() == m_diary.firstDay().year() &&
                         m_selectedDate.month() == m_diary.firstDay().month();
    // Outside the loaded month, the editors show an empty day rather than the calendar's marks for
    // that cell.
    const TDayMarks m = inMonth ? MiCalendar1->GetSelectedDayMarks() : TDayMarks{};
    HeavyCB->setChecked(m.bleeding == 3);
    NormalCB->setChecked(m.bleeding == 2);
    SlightCB->setChecked(m.bleeding == 1);
    const bool known = inMonth && m_diary.hasRecord(m_selectedDate);
    const DiaryDay record = known ? m_diary.record(m_selectedDate) : DiaryDay{};
    // A checked pill shows the stored time only when the record exists; otherwise the time editor
    // keeps its current value.
    if (m.pill) {
        PillCB->setChecked(true);
        if (known)
            TimePicker->setTime(record.pillTime);
    } else {
        TimePicker->setTime(QTime(0, 0));
        PillCB->setChecked(false);
    }
    TimePicker->setVisible(PillCB->isChecked());
    // The note text comes from the record, and only when the marks say the day has a note.
    NoteMemo->setPlainText(m.hasNote && known ? record.note : QString());
    m_loading = was;
    // m_dirty is cleared last, after every programmatic change of the editors above.
    m_dirty = false;
}

// This gives the marks the editors would store, so the calendar can show an edit before it is
// written.
TDayMarks TSheduleEditForm::DayMarksFromEditors() const
{
    TDayMarks m;
    m.bleeding =
        quint8(BleedingCode(HeavyCB->isChecked(), NormalCB->isChecked(), SlightCB->isChecked()));
    m.hasNote = !NoteMemo->toPlainText().isEmpty();
    m.pill = PillCB->isChecked();
    m.pillTime = QDateTime(m_selectedDate, TimePicker->time());
    return m;
}

void TSheduleEditForm::updateMarks()
{
    // While loading, the marks come from the diary, and the half-filled editors must not overwrite
    // them.
    if (!m_loading)
        MiCalendar1->SetSelectedDayMarks(DayMarksFromEditors());
}

void TSheduleEditForm::BleedingCBClick(QCheckBox* box)
{
    // Checking one box unchecks the other two. Unchecking the checked box leaves none checked,
    // which means no bleeding.
    if (box->isChecked()) {
        for (QCheckBox* other : {HeavyCB, NormalCB, SlightCB}) {
            if (other != box)
                other->setChecked(false);
        }
    }
    updateMarks();
    m_dirty = true;
}

void TSheduleEditForm::PillCBClick()
{
    // For example, checking the pill at 14:37 with the time still at 00:00 sets 14:37. A time the
    // user set before is kept.
    if (PillCB->isChecked() && TimePicker->time() == QTime(0, 0)) {
        const QTime now = QTime::currentTime();
        TimePicker->setTime(QTime(now.hour(), now.minute()));
    }
    TimePicker->setVisible(PillCB->isChecked());
    updateMarks();
    m_dirty = true;
}

void TSheduleEditForm::NoteMemoChange()
{
    // The emptiness of the memo is tracked across calls. The marks are redrawn only when the memo
    // turns empty or non-empty, not on every keystroke.
    const bool shown = !NoteMemo->toPlainText().isEmpty();
    const bool turned = shown != m_noteShown;
    m_noteShown = shown;
    // m_noteShown is updated even while loading, so the first user edit compares against the text
    // that was loaded.
    if (m_loading)
        return;
    if (turned)
        updateMarks();
    m_dirty = true;
}

void TSheduleEditForm::TimePickerChange()
{
    // Any time the user sets is kept, midnight as well.
    if (!m_loading)
        m_dirty = true;
}

bool TSheduleEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only the three drop pictures map to a box; any other watched object gives nullptr.
        QCheckBox* box = watched == HeavyBmp    ? HeavyCB
                         : watched == NormalBmp ? NormalCB
                         : watched == SlightBmp ? SlightCB
                                                : nullptr;
        if (box) {
            // toggle does not emit clicked, so the click handler is called directly. Returning
            // true consumes the release.
            box->toggle();
            BleedingCBClick(box);
            return true;
        }
        if (watched == Label1 || watched == PillBmp) {
            PillCB->toggle();
            PillCBClick();
            return true;
        }
    }
    return TScreenForm::eventFilter(watched, event);
}

void TSheduleEditForm::moveMonth(int months)
{
    // The day is kept within the new month, as AddMonthsKeepingDay does, and then the new month is
    // read.
    MiCalendar1->setCalendarDate(
        MiCalendar::AddMonthsKeepingDay(MiCalendar1->CalendarDate(), months));
    renewDateLabel();
    LoadMonth(false, MiCalendar1->CalendarDate());
}

void TSheduleEditForm::PrevSBClick()
{
    moveMonth(-1);
}

void TSheduleEditForm::NextSBClick()
{
    moveMonth(1);
}

void TSheduleEditForm::ClearDayBtnClick()
{
    // Nothing changes unless the user answers Yes.
    if (ShowMessageBox(Res::Text("ClearCurrDayConfirm"), Msg::Confirmation, 0, 0,
                       Msg::mbYes | Msg::mbNo) != Msg::mrYes)
        return;
    HeavyCB->setChecked(false);
    NormalCB->setChecked(false);
    SlightCB->setChecked(false);
    TimePicker->setTime(QTime(0, 0));
    PillCB->setChecked(false);
    TimePicker->hide();
    NoteMemo->clear();
    // The cleared editors are drawn at once. The day is written empty at the next change of day or
    // store, not deleted.
    MiCalendar1->SetSelectedDayMarks(DayMarksFromEditors());
    m_dirty = true;
}

void TSheduleEditForm::ClearMonthBtnClick()
{
    if (ShowMessageBox(Res::Text("ClearWholeMonthConfirm"), Msg::Confirmation, 0, 0,
                       Msg::mbYes | Msg::mbNo) != Msg::mrYes)
        return;
    // The pending change is dropped first. Otherwise MiCalendar1Change, run by LoadMonth, would
    // write it back into the month just cleared.
    m_dirty = false;
    LoadMonth(true, MiCalendar1->CalendarDate());
}

void TSheduleEditForm::ReloadMonth()
{
    // A pending change is dropped, and the editors are refilled from the month read from the path
    // of the now active user.
    m_dirty = false;
    renewDateLabel();
    LoadMonth(false, MiCalendar1->CalendarDate());
}
