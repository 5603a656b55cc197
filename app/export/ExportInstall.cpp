// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportInstall.h"

#include "ExportDialogU.h"
#include "ExportRun.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MainWindowHost.h"
#include "MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace Export {

namespace {

QString chooseWithDialog(QWidget* parent, const QString& proposed, const QString& filter)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ExportSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    // The suffix comes from the proposed path, so a name typed without an extension still gets it.
    dialog.setDefaultSuffix(QFileInfo(proposed).suffix());
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool openWithDesktop(const QUrl& file)
{
    return QDesktopServices::openUrl(file);
}

FileChooser& chooser()
{
    // Starts as an empty function; runExport then falls back to the file dialog.
    static FileChooser c;
    return c;
}

FileOpener& opener()
{
    // Starts empty as well; runExport then falls back to the desktop's default program.
    static FileOpener o;
    return o;
}

// Disables the main window and shows the busy cursor for its lifetime; whatever happens
// in between, the window is enabled again.
class Busy
{
public:
    explicit Busy(QWidget* window) : m_window(window)
    {
        m_window->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Busy()
    {
        QApplication::restoreOverrideCursor();
        // The QPointer guards against a main window that was destroyed during the work.
        if (m_window)
            m_window->setEnabled(true);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QPointer<QWidget> m_window;
};

// Runs one export end to end: ask for a path, write under the progress dialog, then open the file
// or report why not.
void runExport(MainWindowHost& host, TExportDialogForm* dialog, Target target)
{
    // The schedule's unsaved day goes to Pills.dat before the diary is read.
    host.runBeforeUserChange();

    const bool workbook = target == Target::Workbook;
    const QString filter =
        workbook ? QCoreApplication::translate("TExportDialogForm", "Spreadsheets (*.xlsx)")
                 : QCoreApplication::translate("TExportDialogForm", "Documents (*.odt)");
    // A chooser installed with SetFileChooser wins over the file dialog.
    const FileChooser& choose = chooser() ? chooser() : FileChooser(chooseWithDialog);
    const QString path = choose(host.window(), ProposedPath(target, Globals::ActiveUser()), filter);
    // An empty path means the user cancelled; nothing is written and no message is shown.
    if (path.isEmpty())
        return;

    bool written = false;
    QString error;
    {
        Busy busy(host.window());
        // The dialog is a window of its own and stays usable while its parent is not.
        dialog->setEnabled(true);
        // Captures by reference, which is valid because RunExcelExport and RunWordExport call work
        // before returning.
        const TExportDialogForm::Work work = [&](const std::function<void(int)>& gauge) {
            written = ExportHistory(target, Globals::CurrentUserDir(), Globals::TemperatureScale(),
                                    path, gauge, &error);
            // The gauge is filled only on success.
            if (written)
                gauge(100);
        };
        if (workbook)
            dialog->RunExcelExport(work);
        else
            dialog->RunWordExport(work);
    }
    // Reached after Busy has ended, so the main window is enabled again before the message box
    // appears.
    if (!written) {
        ShowMessageBox(QCoreApplication::translate(
                           "TExportDialogForm",
                           "The history could not be written to %1:\n%2\nNo file was saved.")
                           .arg(QDir::toNativeSeparators(path), error),
                       Msg::Error, 0, 0, Msg::OkSet);
        return;
    }
    const FileOpener& open = opener() ? opener() : FileOpener(openWithDesktop);
    // A file that was written but cannot be opened is still reported, with the path where it was
    // saved.
    if (!open(QUrl::fromLocalFile(path))) {
        const QString program =
            workbook ? QCoreApplication::translate("TExportDialogForm", "a spreadsheet program")
                     : QCoreApplication::translate("TExportDialogForm", "a word processor");
        ShowMessageBox(
            Res::Text("MissingExcelWordError", {program}) + QLatin1Char('\n') +
                QCoreApplication::translate("TExportDialogForm", "The history was saved in %1.")
                    .arg(QDir::toNativeSeparators(path)),
            Msg::Error, 0, 0, Msg::OkSet);
    }
}

} // namespace

// Returns the previous chooser so it can be restored; an empty chooser brings back the file
// dialog.
FileChooser SetFileChooser(FileChooser c)
{
    return std::exchange(chooser(), std::move(c));
}

// Returns the previous opener so it can be restored; an empty opener brings back the desktop
// default.
FileOpener SetFileOpener(FileOpener o)
{
    return std::exchange(opener(), std::move(o));
}

void Install(MainWindowHost& host)
{
    // The dialog is created once, at its creation step, and is shared by both menu commands.
    host.atCreationStep(CreationStep::ExportDialog, [&host] {
        // The QPointer turns the handlers into no-ops once the dialog has been destroyed.
        QPointer<TExportDialogForm> dialog = new TExportDialogForm(host.window());
        host.setCommandHandler(QStringLiteral("MenuExportToExcelMenu"), [&host, dialog] {
            if (dialog)
                runExport(host, dialog, Target::Workbook);
        });
        host.setCommandHandler(QStringLiteral("ExportToWordMenu"), [&host, dialog] {
            if (dialog)
                runExport(host, dialog, Target::Document);
        });
    });
}

} // namespace Export
