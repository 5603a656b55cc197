// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog on its own: what a scheme, the week-start list, the native names, the
// scale boxes and the language list do to the preview and to the stored settings.
#include "ColorSpeedButton.h"
#include "Globals.h"
#include "ModalDriver.h"
#include "NiceCalendar.h"
#include "OptionsLogic.h"
#include "OptionsU.h"
#include "TestHome.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

// Tests TOptionsForm on its own, with no main window. init loads the calendar settings with their
// defaults, puts English in force and creates a fresh dialog aimed at a module path in the test
// home. It also replaces the dialog's RunScaleCommand and CloseMainWindow hooks with recorders, so
// effects on the program show up in m_scaleCommands and m_closes. Each test drives the dialog
// through runDialog, which registers its actions before the modal exec. It then compares the
// preview, the dialog result and the INI file, which stored and settingsFile read afresh on every
// call. cleanup puts the default locale back to C because some tests switch it to Bulgarian.
QVariant stored(const QString& key)
{
    return QSettings(Globals::SettingsFilePath(), QSettings::IniFormat).value(key);
}

// Raw bytes of the settings file, empty if it cannot be opened; used to prove that a dialog left
// the file byte for byte as it was.
QByteArray settingsFile()
{
    QFile file(Globals::SettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clicks the centre of the row's rectangle in the viewport, so the selection goes through the same
// mouse handling as a user's click.
void clickItem(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// The pressed scheme button is the checked id of SchemeGroup; QButtonGroup gives -1 when none is
// checked.
int downScheme(const TOptionsForm& form)
{
    return form.SchemeGroup->checkedId();
}

QStringList listedNames(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

class TestOptionsForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_messages;
    // One dialog per test; showing it a second time within a test checks what a new showing starts
    // from.
    std::unique_ptr<TOptionsForm> m_form;
    // Argument of each scale command call: 0 for Celsius, 1 for Fahrenheit, as
    // scaleBoxesStayExclusive pairs them.
    QList<int> m_scaleCommands;
    int m_closes = 0;
    QString m_module;

    // Shows the dialog, lets the user act on it and returns the dialog's result.
    int runDialog(const std::function<void(TOptionsForm*)>& act)
    {
        // Registered before exec because exec blocks until the dialog ends; the act itself must
        // end the dialog through OK, Cancel, Escape, close or reject.
        WhenModal<TOptionsForm>([act](TOptionsForm* form) { act(form); });
        return m_form->exec();
    }

    // Presence of the module file is what decides whether the language list is shown.
    void installModule(bool present)
    {
        if (present) {
            QFile module(m_module);
            QVERIFY(module.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(m_module);
        }
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        // As at start: the settings are loaded, which creates them with their defaults.
        Globals::SyncCalendarSettings(Globals::SyncDirection::Load);
        Globals::SetLanguageId(OptionsDialog::EnglishLanguage);
        m_module = m_home->path() + QStringLiteral("/Ciclara.bgr");
        m_form = std::make_unique<TOptionsForm>();
        m_form->LanguageModulePath = m_module;
        m_scaleCommands.clear();
        m_closes = 0;
        // The hooks stand in for the main window, so their calls are only recorded.
        m_form->RunScaleCommand = [this](int scale) { m_scaleCommands << scale; };
        m_form->CloseMainWindow = [this] { ++m_closes; };
    }
    void cleanup()
    {
        m_form.reset();
        QLocale::setDefault(QLocale::c());
        m_messages.reset();
        m_home.reset();
    }

    void yellowSchemeIsPreviewedAndStoredOnOk()
    {
        int previewStyle = -1;
        QList<int> previewGradient;
        QColor previewDaysFont;
        QVariant styleWhenScaleRan;
        // Reading the INI inside the hook proves the settings were written before the scale
        // command ran.
        m_form->RunScaleCommand = [&](int scale) {
            m_scaleCommands << scale;
            styleWhenScaleRan = stored(QStringLiteral("CalProparties/Style"));
        };
        const int result = runDialog([&](TOptionsForm* f) {
            QTest::mouseClick(f->ColorSpeedButtons.at(2), Qt::LeftButton);
            TNiceCalendar* p = f->PatternCal;
            previewStyle = p->Style();
            previewGradient = {p->Red2(),   p->Red1(),  p->Green2(),
                               p->Green1(), p->Blue2(), p->Blue1()};
            previewDaysFont = p->CalendarFontColor(TNiceCalendar::DaysFontIndex);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));

        // The preview takes the scheme at once, before OK.
        QCOMPARE(previewStyle, int(fsSquare));
        QCOMPARE(previewGradient, (QList<int>{255, 255, 255, 200, 255, 0}));
        QCOMPARE(previewDaysFont, QColor(64, 0, 64));

        const QStringList names = {"Style", "Red2", "Red1", "Green2", "Green1", "Blue2", "Blue1"};
        // Style 2 is the stored number of the fsSquare previewed above, and the gradient values
        // match the preview's in the same order.
        const QList<int> expected = {2, 255, 255, 255, 200, 255, 0};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(stored(QStringLiteral("CalProparties/") + names[i]).toInt(), expected[i]);
        QCOMPARE(stored(QStringLiteral("CalProparties/CalendarDaysFont")).toUInt(),
                 OptionsDialog::Rgb(64, 0, 64));
        QCOMPARE(stored(QStringLiteral("CalProparties/CalendarSelectedDaysFont")).toUInt(),
                 OptionsDialog::Rgb(193, 63, 0));
        // Prototype keeps the pressed scheme's index as text, and the in-memory Scheme matches it.
        QCOMPARE(stored(QStringLiteral("CalProparties/Prototype")).toString(), QStringLiteral("2"));
        QCOMPARE(Globals::CalendarSettings().Style, quint8(2));
        QCOMPARE(Globals::CalendarSettings().Scheme, quint8(2));

        // The scale command runs once, after the settings were stored.
        QCOMPARE(m_scaleCommands, QList<int>{0});
        QCOMPARE(styleWhenScaleRan.toInt(), 2);
        QCOMPARE(m_closes, 0);
        // The language was not changed, so neither a close nor a restart follows OK.
        QVERIFY(!Globals::RestartRequested());
    }

    // The scheme keeps the weekday chosen in the list, in the preview and in the copy.
    void schemeTakesOverTheSelectedWeekDay()
    {
        // Row 3 sets the preview's week start to 3; pressing scheme 1 afterwards must not reset it
        // in the preview, in SettingsCopy or in the file.
        int afterList = -1;
        int afterScheme = -1;
        int copied = -1;
        runDialog([&](TOptionsForm* f) {
            clickItem(f->DayNamesListBox, 3);
            afterList = f->PatternCal->StartOfWeek();
            QTest::mouseClick(f->ColorSpeedButtons.at(1), Qt::LeftButton);
            afterScheme = f->PatternCal->StartOfWeek();
            copied = f->SettingsCopy().StartOfWeek;
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        QCOMPARE(afterList, 3);
        QCOMPARE(afterScheme, 3);
        QCOMPARE(copied, 3);
        QCOMPARE(stored(QStringLiteral("CalProparties/StartOfWeek")).toInt(), 3);
        QCOMPARE(stored(QStringLiteral("CalProparties/Style")).toInt(), 0);
    }

    void leavingWithoutOkStoresNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("Escape key") << "escape";
        QTest::newRow("window closed") << "close";
    }
    void leavingWithoutOkStoresNothing()
    {
        QFETCH(QString, how);
        installModule(true);
        // The snapshot is taken after this write, so the comparison below covers only what the
        // dialog does.
        Globals::WriteSetting(QStringLiteral("CalProparties"), QStringLiteral("Prototype"),
                              QStringLiteral("0"));
        const QByteArray before = settingsFile();
        const Globals::CalendarSettingsRecord settings = Globals::CalendarSettings();

        const int result = runDialog([how](TOptionsForm* f) {
            // Every option is changed before leaving, so any one of them leaking into the settings
            // or globals would show.
            QTest::mouseClick(f->ColorSpeedButtons.at(2), Qt::LeftButton);
            QTest::mouseClick(f->ColorSpeedButtons.at(4), Qt::LeftButton);
            clickItem(f->DayNamesListBox, 5);
            QTest::mouseClick(f->NativeLanguageCB, Qt::LeftButton);
            QTest::mouseClick(f->FahrenheitCB, Qt::LeftButton);
            f->LanguageCB->setCurrentIndex(0);
            if (how == QLatin1String("cancel"))
                QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(f, Qt::Key_Escape);
            else
                f->close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(settingsFile(), before);
        QVERIFY(Globals::CalendarSettings() == settings);
        QVERIFY(!Globals::NativeLanguage());
        QCOMPARE(Globals::TemperatureScale(), 0);
        QCOMPARE(Globals::LanguageId(), OptionsDialog::EnglishLanguage);
        QVERIFY(m_scaleCommands.isEmpty());
        QCOMPARE(m_closes, 0);
        QVERIFY(!Globals::RestartRequested());

        // The next showing starts again from the settings in force.
        int style = -1;
        int row = -1;
        int scheme = -1;
        bool celsius = false;
        bool native = true;
        // A second showing of the same dialog object must again reflect the defaults in force:
        // ellipse style, row 1 as the week start, scheme 0, Celsius and English names.
        runDialog([&](TOptionsForm* f) {
            style = f->PatternCal->Style();
            row = f->DayNamesListBox->currentRow();
            scheme = downScheme(*f);
            celsius = f->CelsiusCB->isChecked() && !f->FahrenheitCB->isChecked();
            // Native names count as shown if either the preview or the box has them.
            native = f->PatternCal->NativeLanguage() || f->NativeLanguageCB->isChecked();
            f->reject();
        });
        QCOMPARE(style, int(fsEllipse));
        QCOMPARE(row, 1);
        QCOMPARE(scheme, 0);
        QVERIFY(celsius);
        QVERIFY(!native);
    }

    void showingStartsFromTheSettingsInForce()
    {
        // A Bulgarian locale gives the native day names checked below.
        QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        Globals::CalendarSettingsRecord r = Globals::DefaultCalendarSettings();
        // The settings are put in force directly, with scheme 3 and a week start of 6, to see the
        // dialog read them when shown.
        OptionsDialog::ApplyScheme(r, 3);
        r.StartOfWeek = 6;
        Globals::CalendarSettings() = r;
        Globals::SetNativeLanguage(true);
        Globals::SetTemperatureScale(1);
        Globals::WriteSetting(QStringLiteral("CalProparties"), QStringLiteral("Prototype"),
                              QStringLiteral("3"));

        QDate date;
        QString caption;
        int style = -1, start = -1, row = -1, scheme = -1;
        bool native = false, fahrenheit = false, nativeBox = false;
        QString firstName;
        runDialog([&](TOptionsForm* f) {
            date = f->PatternCal->CalendarDate();
            caption = f->PatternCal->Caption();
            style = f->PatternCal->Style();
            start = f->PatternCal->StartOfWeek();
            native = f->PatternCal->NativeLanguage();
            row = f->DayNamesListBox->currentRow();
            firstName = f->DayNamesListBox->item(0)->text();
            scheme = downScheme(*f);
            fahrenheit = f->FahrenheitCB->isChecked() && !f->CelsiusCB->isChecked();
            nativeBox = f->NativeLanguageCB->isChecked();
            f->reject();
        });
        // The preview shows a fixed date and caption rather than today's.
        QCOMPARE(date, QDate(2001, 12, 26));
        QCOMPARE(caption, QStringLiteral("Start date : "));
        QCOMPARE(style, int(fsDoubleHorizontal));
        QCOMPARE(start, 6);
        QVERIFY(native);
        // The selected row follows the week start: 6 selects row 6.
        QCOMPARE(row, 6);
        QCOMPARE(firstName, QStringLiteral("Неделя"));
        QCOMPARE(scheme, 3);
        QVERIFY(fahrenheit);
        QVERIFY(nativeBox);
    }

    void nativeSwitchKeepsTheSelectedDay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("box clicked") << "box";
        QTest::newRow("label clicked") << "label";
        QTest::newRow("space on the box") << "space";
    }
    void nativeSwitchKeepsTheSelectedDay()
    {
        QFETCH(QString, how);
        QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        QStringList english, native, back;
        int rowNative = -1, rowBack = -1;
        bool previewNative = false, previewBack = true;
        runDialog([&](TOptionsForm* f) {
            // Box click, label click and Space on the box must all toggle the same setting.
            auto toggle = [f, how] {
                if (how == QLatin1String("box")) {
                    QTest::mouseClick(f->NativeLanguageCB, Qt::LeftButton);
                } else if (how == QLatin1String("label")) {
                    QTest::mouseClick(f->Label6, Qt::LeftButton);
                } else {
                    f->NativeLanguageCB->setFocus();
                    QTest::keyClick(f->NativeLanguageCB, Qt::Key_Space);
                }
            };
            english = listedNames(f->DayNamesListBox);
            // Row 4 is selected before switching, and each switch refills the list but must keep
            // that row.
            clickItem(f->DayNamesListBox, 4);
            toggle();
            native = listedNames(f->DayNamesListBox);
            rowNative = f->DayNamesListBox->currentRow();
            previewNative = f->PatternCal->NativeLanguage();
            toggle();
            back = listedNames(f->DayNamesListBox);
            rowBack = f->DayNamesListBox->currentRow();
            previewBack = f->PatternCal->NativeLanguage();
            f->reject();
        });
        QCOMPARE(english, OptionsDialog::DayNames(false));
        QCOMPARE(english.first(), QStringLiteral("Sunday"));
        QCOMPARE(native.first(), QStringLiteral("Неделя"));
        QCOMPARE(native.at(4), QStringLiteral("Четвъртък"));
        QCOMPARE(rowNative, 4);
        QVERIFY(previewNative);
        QCOMPARE(back, english);
        QCOMPARE(rowBack, 4);
        QVERIFY(!previewBack);
    }

    void nativeNamesAreStoredOnOk()
    {
        runDialog([](TOptionsForm* f) {
            QTest::mouseClick(f->Label6, Qt::LeftButton);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        QVERIFY(Globals::NativeLanguage());
        QCOMPARE(stored(QStringLiteral("CalProparties/NativeLanguage")).toInt(), 1);
    }

    // The last confirmed scheme is brown (4); then Prototype is changed behind the dialog.
    void prototypeChoosesTheSchemeButton_data()
    {
        QTest::addColumn<QVariant>("prototype"); // a null value: none stored
        QTest::addColumn<int>("down");
        QTest::addColumn<QString>("storedOnOk");
        QTest::newRow("none stored") << QVariant() << 0 << "0";
        QTest::newRow("green") << QVariant(QStringLiteral("3")) << 3 << "3";
        QTest::newRow("orange") << QVariant(QStringLiteral("1")) << 1 << "1";
        // A Prototype that is not a whole number, such as "abc" or "2x", counts as none and
        // presses button 0.
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0 << "0";
        QTest::newRow("a number with letters") << QVariant(QStringLiteral("2x")) << 0 << "0";
        // Outside 0..4: no button is pressed and the scheme index stays.
        QTest::newRow("too high") << QVariant(QStringLiteral("7")) << 4 << "4";
        QTest::newRow("negative") << QVariant(QStringLiteral("-1")) << 4 << "4";
    }
    void prototypeChoosesTheSchemeButton()
    {
        QFETCH(QVariant, prototype);
        QFETCH(int, down);
        QFETCH(QString, storedOnOk);
        runDialog([](TOptionsForm* f) {
            QTest::mouseClick(f->ColorSpeedButtons.at(4), Qt::LeftButton);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        QCOMPARE(stored(QStringLiteral("CalProparties/Prototype")).toString(), QStringLiteral("4"));
        {
            // The braces end the QSettings scope; its destructor writes the file before the dialog
            // is shown again.
            QSettings ini(Globals::SettingsFilePath(), QSettings::IniFormat);
            if (prototype.isNull())
                ini.remove(QStringLiteral("CalProparties/Prototype"));
            else
                ini.setValue(QStringLiteral("CalProparties/Prototype"), prototype.toString());
        }
        int shownDown = -1;
        const int result = runDialog([&shownDown](TOptionsForm* f) {
            shownDown = downScheme(*f);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(shownDown, down);
        // On OK the stored Prototype is the pressed button; with none pressed, the last index 4 is
        // kept.
        QCOMPARE(stored(QStringLiteral("CalProparties/Prototype")).toString(), storedOnOk);
        // Showing a scheme does not change the look: that takes a click on its button.
        QCOMPARE(stored(QStringLiteral("CalProparties/Style")).toInt(), 2);
    }

    void scaleBoxesStayExclusive_data()
    {
        QTest::addColumn<int>("scale");   // in force when the dialog opens
        QTest::addColumn<QString>("act"); // box and means
        QTest::addColumn<bool>("celsius");
        QTest::newRow("space on the ticked Celsius") << 0 << "C space" << true;
        QTest::newRow("space on Fahrenheit") << 0 << "F space" << false;
        QTest::newRow("space on the ticked Fahrenheit") << 1 << "F space" << false;
        QTest::newRow("space on Celsius") << 1 << "C space" << true;
        QTest::newRow("click on the ticked Celsius") << 0 << "C click" << true;
        QTest::newRow("click on Fahrenheit") << 0 << "F click" << false;
        QTest::newRow("click on the label Fahrenheit") << 0 << "F label" << false;
        QTest::newRow("click on the label Celsius") << 1 << "C label" << true;
    }
    void scaleBoxesStayExclusive()
    {
        QFETCH(int, scale);
        QFETCH(QString, act);
        QFETCH(bool, celsius);
        Globals::SetTemperatureScale(scale);
        // Set opposite to the expected values, so the checks fail if the act never runs.
        bool c = !celsius, f = celsius;
        runDialog([&](TOptionsForm* form) {
            const bool onCelsius = act.startsWith(QLatin1Char('C'));
            QCheckBox* box = onCelsius ? form->CelsiusCB : form->FahrenheitCB;
            // The act names the box by its first letter and the means by its ending. For example,
            // "F label" clicks Label4, the Fahrenheit label.
            if (act.endsWith(QLatin1String("space"))) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            } else if (act.endsWith(QLatin1String("click"))) {
                QTest::mouseClick(box, Qt::LeftButton);
            } else {
                QTest::mouseClick(onCelsius ? form->Label3 : form->Label4, Qt::LeftButton);
            }
            c = form->CelsiusCB->isChecked();
            f = form->FahrenheitCB->isChecked();
            QTest::mouseClick(form->OKBtn, Qt::LeftButton);
        });
        QCOMPARE(c, celsius);
        QCOMPARE(f, !celsius);
        QCOMPARE(Globals::TemperatureScale(), celsius ? 0 : 1);
        // The scale command runs once on OK with the scale in force, even when nothing changed: a
        // Space on the ticked Celsius still gives {0}.
        QCOMPARE(m_scaleCommands, QList<int>{celsius ? 0 : 1});
    }

    void languageListFollowsTheModule_data()
    {
        QTest::addColumn<bool>("module");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("listed"); // entry shown; -1 none
        // Entry 0 is Bulgarian (id 2) and entry 1 is English (1033); 1026 has no entry, so the
        // list shows -1.
        QTest::newRow("no module, English") << false << 1033 << 1;
        QTest::newRow("no module, Bulgarian") << false << 2 << 0;
        QTest::newRow("module, English") << true << 1033 << 1;
        QTest::newRow("module, Bulgarian") << true << 2 << 0;
        QTest::newRow("module, another language") << true << 1026 << -1;
    }
    void languageListFollowsTheModule()
    {
        QFETCH(bool, module);
        QFETCH(int, language);
        QFETCH(int, listed);
        installModule(module);
        Globals::SetLanguageId(language);
        // Set opposite to the expected values, and shownEntry to -2, so an act that never ran
        // cannot pass.
        bool labelShown = !module, listShown = !module;
        int shownEntry = -2;
        runDialog([&](TOptionsForm* f) {
            labelShown = f->Label7->isVisible();
            listShown = f->LanguageCB->isVisible();
            shownEntry = f->LanguageCB->currentIndex();
            // Whatever the list holds, without the module the language stays.
            if (!module)
                f->LanguageCB->setCurrentIndex(listed == 0 ? 1 : 0);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        QCOMPARE(labelShown, module);
        QCOMPARE(listShown, module);
        QCOMPARE(shownEntry, listed);
        // In every row the language stays: with the module the entry shown is confirmed unchanged,
        // and without it the choice is ignored. No Program keys are written.
        QCOMPARE(Globals::LanguageId(), language);
        QVERIFY(!Globals::RestartRequested());
        QCOMPARE(m_closes, 0);
        QVERIFY(stored(QStringLiteral("Program/Language")).isNull());
        QVERIFY(stored(QStringLiteral("Program/LangChanged")).isNull());
    }

    void onlyAChangedLanguageRestarts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("chosen"); // entry chosen in the list
        QTest::addColumn<int>("result"); // language afterwards
        QTest::newRow("English kept") << 1033 << 1 << 1033;
        QTest::newRow("Bulgarian kept") << 2 << 0 << 2;
        QTest::newRow("to Bulgarian") << 1033 << 0 << 2;
        QTest::newRow("to English") << 2 << 1 << 1033;
    }
    void onlyAChangedLanguageRestarts()
    {
        QFETCH(int, language);
        QFETCH(int, chosen);
        QFETCH(int, result);
        installModule(true);
        Globals::SetLanguageId(language);
        bool acceptedBeforeClose = false;
        // Records whether the dialog had already been accepted and hidden when the main window was
        // asked to close.
        m_form->CloseMainWindow = [this, &acceptedBeforeClose] {
            ++m_closes;
            acceptedBeforeClose = m_form->result() == QDialog::Accepted && !m_form->isVisible();
        };
        runDialog([chosen](TOptionsForm* f) {
            f->LanguageCB->setCurrentIndex(chosen);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
        const bool changed = result != language;
        QCOMPARE(Globals::LanguageId(), result);
        QCOMPARE(Globals::RestartRequested(), changed);
        QCOMPARE(m_closes, changed ? 1 : 0);
        QCOMPARE(acceptedBeforeClose, changed);
        // The scale command runs exactly once, whether or not a restart follows.
        QCOMPARE(m_scaleCommands.size(), 1);
        if (changed) {
            // The new language id is stored as decimal text, with LangChanged "yes" next to it.
            QCOMPARE(stored(QStringLiteral("Program/Language")).toString(),
                     QString::number(result));
            QCOMPARE(stored(QStringLiteral("Program/LangChanged")).toString(),
                     QStringLiteral("yes"));
        } else {
            QVERIFY(stored(QStringLiteral("Program/Language")).isNull());
            QVERIFY(stored(QStringLiteral("Program/LangChanged")).isNull());
        }
    }

    // The colour fills the button from 2 pixels inside (3 while down) to 3 pixels inside
    // its right and bottom edges.
    void colourButtonFillsItsInnerRectangle_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("inset");
        QTest::newRow("up") << false << 2;
        QTest::newRow("down") << true << 3;
    }
    void colourButtonFillsItsInnerRectangle()
    {
        QFETCH(bool, down);
        QFETCH(int, inset);
        TColorSpeedButton button;
        button.resize(46, 36);
        button.SetColor(QColor(255, 204, 51));
        // The checked state is what draws the button down.
        button.setChecked(down);
        const QImage image = button.grab().toImage();
        const QRgb colour = qRgb(255, 204, 51);
        const int w = button.width(), h = button.height();
        // For "up" on the 46 by 36 button, pixels (2,2), (42,32) and (23,18) carry the colour,
        // while (1,1), (2,1), (43,18) and (23,33) do not.
        QCOMPARE(image.pixel(inset, inset), colour);
        QCOMPARE(image.pixel(w - 4, h - 4), colour);
        QCOMPARE(image.pixel(w / 2, h / 2), colour);
        QVERIFY(image.pixel(inset - 1, inset - 1) != colour);
        QVERIFY(image.pixel(inset, inset - 1) != colour);
        QVERIFY(image.pixel(w - 3, h / 2) != colour);
        QVERIFY(image.pixel(w / 2, h - 3) != colour);
    }
};

QTEST_MAIN(TestOptionsForm)
#include "tst_optionsform.moc"
