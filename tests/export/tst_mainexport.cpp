// SPDX-License-Identifier: GPL-3.0-or-later
// The two export commands in the main window as the program builds it: the save dialog,
// the progress dialog over a disabled window, the written file opened afterwards, and
// what the user is told when something goes wrong.
#include "CiclaraMainU.h"
#include "CiclaraTable.h"
#include "Clock.h"
#include "ExportDialogU.h"
#include "ExportInstall.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MainWindowBuilder.h"
#include "ModalDriver.h"
#include "OfficeFiles.h"
#include "SheduleEditU.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTest>

namespace {

// Last call seen by the injected save-file chooser: what the program proposed, the filter and
// parent it passed, and how many times it has been asked so far.
struct Chosen
{
    QString proposed;
    QString filter;
    QWidget* parent = nullptr;
    // init resets it to 0 and each call adds one to the previous value, so a single export leaves
    // 1.
    int asked = 0;
};

} // namespace

class TestMainExport : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Collects the messages the program shows instead of displaying them; the tests read shown()
    // and lastText() and clear it between two exports.
    std::unique_ptr<MessageAnswerer> m_messages;
    std::unique_ptr<TCiclaraMainForm> m_form;
    TExportDialogForm* m_dialog = nullptr;
    Chosen m_chosen;
    // An empty answer stands for a cancelled dialog.
    QString m_answer; // what the injected save dialog answers
    // Every URL handed to the injected file opener, in order; a successful export adds exactly
    // one.
    QList<QUrl> m_opened;
    // What the injected opener returns; false plays a machine with no application for the file, as
    // in missingApplicationIsTold.
    bool m_canOpen = true;
    // While the gauge moved: was the main window enabled, was the dialog shown.
    QList<bool> m_enabledDuringWork, m_shownDuringWork;

    // Builds a path inside the per-test home folder, e.g. file("kept.xlsx") gives
    // "<home>/kept.xlsx".
    QString file(const QString& name) const { return m_home->path() + QLatin1Char('/') + name; }

    // Creates the user Maria, makes her active and builds the main window as the program does,
    // then stores one posted cycle. The export dialog must already exist as a child of the window,
    // because its gauge is wired here before any export runs.
    void openMaria()
    {
        QVERIFY(UserStore::CreateDefaultUser(QStringLiteral("Maria")));
        Globals::SetActiveUser(QStringLiteral("Maria"));
        m_form = MainWindowBuilder::Build();
        m_dialog = m_form->findChild<TExportDialogForm*>();
        QVERIFY(m_dialog);
        // On each gauge step, records whether the main window was enabled and the dialog visible
        // at that moment, so chosenFileIsWrittenAndOpened can require a disabled window and a
        // shown dialog on every step.
        connect(m_dialog->Gauge1, &QProgressBar::valueChanged, this, [this] {
            m_enabledDuringWork << m_form->isEnabled();
            m_shownDuringWork << m_dialog->isVisible();
        });
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // The cycle table is touched only after the first show has finished, which is polled
        // because it completes after the window is exposed.
        QTRY_VERIFY(m_form->FirstShowDone());
        // One cycle in her table, so the export has something of each source.
        CiclaraTable* cycles = m_form->cycleTable();
        QVERIFY(cycles->isOpen());
        cycles->insert();
        cycles->setValue("Date", QDate(2001, 5, 20));
        cycles->setValue("MenzLength", 5);
        cycles->setValue("CycleLength", 28);
        // Posting must succeed, otherwise the workbook check on cell B6 would find no cycle.
        QVERIFY(cycles->post());
    }

    // Maps the test parameter to the command name of the spreadsheet or the document export.
    QString command(bool workbook) const
    {
        return workbook ? QStringLiteral("MenuExportToExcelMenu")
                        : QStringLiteral("ExportToWordMenu");
    }

private slots:
    // Each test starts from a fresh home, today fixed to 15 June 2001 and both export hooks
    // replaced by lambdas that record their arguments instead of showing a dialog or launching an
    // application.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        // The schedule screen's selected date is compared with this day, and the exported rows
        // show it.
        Clock::SetToday(QDate(2001, 6, 15));
        m_chosen = {};
        m_answer.clear();
        m_opened.clear();
        m_canOpen = true;
        m_enabledDuringWork.clear();
        m_shownDuringWork.clear();
        Export::SetFileChooser(
            [this](QWidget* parent, const QString& proposed, const QString& filter) {
                // Keeps the proposed name, filter and parent and increments the call count, then
                // hands back m_answer as the chosen path.
                m_chosen = {proposed, filter, parent, m_chosen.asked + 1};
                return m_answer;
            });
        Export::SetFileOpener([this](const QUrl& url) {
            m_opened << url;
            return m_canOpen;
        });
    }
    // Tears down in reverse of init: the window first, then the hooks are cleared with empty
    // functions, the clock is unset, and the message collector and home folder go last.
    void cleanup()
    {
        m_form.reset();
        Export::SetFileChooser({});
        Export::SetFileOpener({});
        Clock::SetToday(QDate());
        m_messages.reset();
        m_home.reset();
    }

    void chosenFileIsWrittenAndOpened_data()
    {
        QTest::addColumn<bool>("workbook");
        QTest::newRow("spreadsheet") << true;
        QTest::newRow("document") << false;
    }
    // The unsaved day on the schedule screen is in the file; the gauge ran under a
    // disabled window, which is enabled again afterwards.
    void chosenFileIsWrittenAndOpened()
    {
        // Runs once with the spreadsheet command and once with the document command.
        QFETCH(bool, workbook);
        openMaria();
        auto* schedule = m_form->findChild<TSheduleEditForm*>();
        QVERIFY(schedule);
        m_form->command(QStringLiteral("SchedulerAction"))->trigger();
        QCOMPARE(schedule->SelectedDate(), QDate(2001, 6, 15));
        // Ticking the heavy box leaves an unsaved change on today's entry; the export is expected
        // to include it without a save.
        schedule->HeavyCB->click();
        QVERIFY(schedule->Dirty());

        const QString suffix = workbook ? QStringLiteral(".xlsx") : QStringLiteral(".odt");
        m_answer = file(QStringLiteral("her history") + suffix);
        QAction* action = m_form->command(command(workbook));
        // The command must exist and be enabled once a user with data is open.
        QVERIFY(action && action->isEnabled());
        action->trigger();

        QCOMPARE(m_chosen.asked, 1);
        // The chooser is parented to the main window and proposes "<user> cycle history" with the
        // format's suffix; only the file name is checked, not the folder.
        QCOMPARE(m_chosen.parent, static_cast<QWidget*>(m_form.get()));
        QCOMPARE(QFileInfo(m_chosen.proposed).fileName(),
                 QStringLiteral("Maria cycle history") + suffix);
        QVERIFY(m_chosen.filter.contains(QLatin1Char('*') + suffix));
        // A successful export shows no message and opens exactly the chosen file, once.
        QCOMPARE(m_messages->shown().size(), 0);
        QCOMPARE(m_opened, (QList<QUrl>{QUrl::fromLocalFile(m_answer)}));
        QVERIFY(m_form->isEnabled());
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->Gauge1->value(), 100);
        // A non-empty list proves the gauge moved at least once; containing no true means the
        // window was disabled on every step.
        QVERIFY(!m_enabledDuringWork.isEmpty());
        QVERIFY(!m_enabledDuringWork.contains(true));
        QVERIFY(!m_shownDuringWork.contains(false));
        // isVisibleTo is used because the dialog is hidden by now; it still tells which of the two
        // images was set for this format.
        QCOMPARE(m_dialog->ExcelImage->isVisibleTo(m_dialog), workbook);
        QCOMPARE(m_dialog->WordImage->isVisibleTo(m_dialog), !workbook);

        // The document writes the day in the system's short date format, while the workbook cells
        // hold ISO dates such as "2001-05-20".
        const QString day = QLocale::system().toString(QDate(2001, 6, 15), QLocale::ShortFormat);
        if (workbook) {
            const QJsonObject book = ReadWorkbook(m_answer);
            const QJsonObject cells = book.value(QStringLiteral("cells")).toObject();
            // Row 6 holds the single cycle stored by openMaria.
            QCOMPARE(cells.value(QStringLiteral("B6")).toObject().value(QStringLiteral("value")),
                     QJsonValue(QStringLiteral("2001-05-20")));
            // One cycle in row 6; the temperature table has only its header (row 15), so
            // the schedule's header is row 24 and the stored day row 25.
            QCOMPARE(cells.value(QStringLiteral("B25")).toObject().value(QStringLiteral("value")),
                     QJsonValue(QStringLiteral("2001-06-15")));
            // The heavy mark set on the schedule screen appears beside the stored day.
            QCOMPARE(cells.value(QStringLiteral("C25")).toObject().value(QStringLiteral("value")),
                     QJsonValue(Res::Text("ExportHeavy")));
        } else {
            const QJsonObject doc = ReadDocument(m_answer);
            // The second row read from the document holds the day, the heavy mark and two empty
            // columns.
            QCOMPARE(DocRows(doc, 2).value(1),
                     (QStringList{day, Res::Text("ExportHeavy"), "", ""}));
        }
    }

    void nothingHappensWhenTheSaveDialogIsCancelled()
    {
        openMaria();
        // An empty answer cancels: the chooser is still asked once, but no file is opened, nothing
        // is told, the gauge never moves and the window stays enabled.
        m_answer.clear();
        m_form->command(command(true))->trigger();
        QCOMPARE(m_chosen.asked, 1);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(m_messages->shown().isEmpty());
        QVERIFY(m_enabledDuringWork.isEmpty());
        QVERIFY(m_form->isEnabled());
    }

    // The real save dialog offers her documents folder and her file name.
    void saveDialogIsPresetToHerDocuments()
    {
        openMaria();
        // Clearing the chooser hook leaves the program's own save dialog, which WhenModal answers
        // once it appears.
        Export::SetFileChooser({});
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents folder is created so the dialog has an existing folder to show.
        QVERIFY(QDir().mkpath(documents));
        QString folder, name;
        const QString target = file(QStringLiteral("chosen.odt"));
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("ExportSaveDialog"));
            folder = dialog->directory().absolutePath();
            // If the line edit is not found, name stays empty and the file name check fails.
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name = edit->text();
            // The chosen path lies in the test home, outside the documents folder, so the written
            // file is looked for there.
            dialog->selectFile(target);
            static_cast<QDialog*>(dialog)->accept();
        });
        m_form->command(command(false))->trigger();
        QCOMPARE(folder, QDir(documents).absolutePath());
        QCOMPARE(name, QStringLiteral("Maria cycle history.odt"));
        QVERIFY(QFileInfo::exists(target));
        // The opener hook stays injected, so it records the accepted path.
        QCOMPARE(m_opened, (QList<QUrl>{QUrl::fromLocalFile(target)}));
    }

    // Four rows: each format with a folder that does not exist and with a full disk.
    void writeFailureIsToldAndLeavesNoFile_data()
    {
        QTest::addColumn<bool>("workbook");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("spreadsheet, missing folder") << true << false;
        QTest::newRow("document, missing folder") << false << false;
        QTest::newRow("spreadsheet, full disk") << true << true;
        QTest::newRow("document, full disk") << false << true;
    }
    void writeFailureIsToldAndLeavesNoFile()
    {
        QFETCH(bool, workbook);
        QFETCH(bool, fullDisk);
        openMaria();
        const QString suffix = workbook ? QStringLiteral(".xlsx") : QStringLiteral(".odt");
        // The missing-folder case names a file in a subfolder never created; the full-disk case
        // targets a file that already holds 7 bytes, which must survive.
        m_answer = fullDisk ? file(QStringLiteral("kept") + suffix)
                            : file(QStringLiteral("no such folder/h") + suffix);
        if (fullDisk) {
            QFile earlier(m_answer);
            QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        }
        {
            // The FullDisk object lives only for the export inside this block, so the retry at the
            // end writes normally.
            std::unique_ptr<FullDisk> full(fullDisk ? new FullDisk : nullptr);
            m_form->command(command(workbook))->trigger();
        }
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().at(0).kind, int(Msg::Error));
        // Exactly one error, and its text names the target with native separators.
        QVERIFY2(m_messages->lastText().contains(QDir::toNativeSeparators(m_answer)),
                 qPrintable(m_messages->lastText()));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(m_form->isEnabled());
        QVERIFY(!m_dialog->isVisible());
        // The gauge must not have reached 100 when writing failed.
        QVERIFY(m_dialog->Gauge1->value() < 100);
        if (fullDisk) {
            QFile kept(m_answer);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("earlier"));
        } else {
            // A failed write into a missing folder must not create that folder.
            QVERIFY(!QFileInfo::exists(QFileInfo(m_answer).absolutePath()));
        }
        // No file with "ciclara" in its name, hidden ones included, may be left in the home folder
        // after the failure.
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden).filter("ciclara"),
                 QStringList());
        // The next export works again.
        m_messages->clear();
        m_answer = file(QStringLiteral("next") + suffix);
        m_form->command(command(workbook))->trigger();
        QVERIFY(m_messages->shown().isEmpty());
        QVERIFY(QFileInfo::exists(m_answer));
    }

    void missingApplicationIsTold_data()
    {
        QTest::addColumn<bool>("workbook");
        QTest::newRow("spreadsheet") << true;
        QTest::newRow("document") << false;
    }
    // Nothing opens the file: she is told, and the file stays where she saved it.
    void missingApplicationIsTold()
    {
        QFETCH(bool, workbook);
        openMaria();
        // Makes the opener report failure; it is still called once with the written file.
        m_canOpen = false;
        m_answer = file(workbook ? QStringLiteral("h.xlsx") : QStringLiteral("h.odt"));
        m_form->command(command(workbook))->trigger();
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().at(0).kind, int(Msg::Error));
        // The error offers only the OK button set.
        QCOMPARE(m_messages->shown().at(0).buttons, Msg::OkSet);
        const QString text = m_messages->lastText();
        // The text must start with "Check if ", name the kind of application for the format and
        // contain the path as m_answer holds it.
        QVERIFY2(text.startsWith(QStringLiteral("Check if ")) &&
                     text.contains(workbook ? QStringLiteral("spreadsheet")
                                            : QStringLiteral("word processor")) &&
                     text.contains(m_answer),
                 qPrintable(text));
        QVERIFY(QFileInfo::exists(m_answer));
        QVERIFY(m_form->isEnabled());
    }
};

QTEST_MAIN(TestMainExport)
#include "tst_mainexport.moc"
