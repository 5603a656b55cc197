// SPDX-License-Identifier: GPL-3.0-or-later
// The uninstaller of an installed copy: CiclaraUninstall [--yes]. It asks first, removes
// the installation and says what it removed and where the diaries stay. With --yes it asks
// nothing and writes its report to the standard output only.
#include "FirstRun.h"
#include "Globals.h"
#include "ProgramFiles.h"
#include "Uninstall.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

namespace {

void print(const QString& line)
{
    // Every report line goes to standard output in both modes. qPrintable converts the text with
    // the local 8-bit encoding.
    std::fprintf(stdout, "%s\n", qPrintable(line));
}

} // namespace

int main(int argc, char** argv)
{
    // Only an exact "--yes" as the first argument turns quiet mode on. Any other first argument
    // starts the asking mode.
    const bool quiet = argc > 1 && qstrcmp(argv[1], "--yes") == 0;
    // When no platform is chosen and there is no display, quiet mode picks the offscreen platform
    // so that constructing QApplication does not fail. A platform set by the caller is left alone.
    if (quiet && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // These names decide where the settings are read from, so they must be set before ReadSetting.
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrana"));
    QCoreApplication::setApplicationName(QStringLiteral("Ciclara"));

    // In the language the program was last used in; the module is read before it goes.
    QTranslator module;
    // Only a stored language of "2" loads the module. The translator is a local of main, so every
    // translate call below finds it. When the file is missing or fails to load, the texts stay
    // English.
    if (Globals::ReadSetting(QStringLiteral("Program"), QStringLiteral("Language")).trimmed() ==
            QLatin1String("2") &&
        module.load(ProgramFiles::Find(QStringLiteral("Ciclara.bgr"))))
        QCoreApplication::installTranslator(&module);

    const QString title = QCoreApplication::translate("Uninstall", "Uninstall Ciclara");
    // The prefix is the parent of the executable's folder; for example, /opt/app/bin gives
    // /opt/app.
    const QString prefix = Uninstall::PrefixOf(QCoreApplication::applicationDirPath());
    const QString data = QDir::toNativeSeparators(Globals::ProgramDir());
    // Without the list of installed files, nothing is removed and the exit code is 1, in quiet
    // mode as well.
    if (!Uninstall::IsInstallation(prefix)) {
        const QString message =
            QCoreApplication::translate(
                "Uninstall",
                "This copy of Ciclara was not installed into a prefix (%1 is missing in "
                "%2). Nothing was removed.")
                .arg(Uninstall::ManifestName(), QDir::toNativeSeparators(prefix));
        print(message);
        if (!quiet)
            QMessageBox::warning(nullptr, title, message);
        return 1;
    }
    // Any answer but Yes, including closing the box, ends with code 1 before anything is removed.
    if (!quiet &&
        QMessageBox::question(nullptr, title,
                              QCoreApplication::translate(
                                  "Uninstall",
                                  "Remove Ciclara from %1?\n\nYour diaries in %2 stay where they "
                                  "are.")
                                  .arg(QDir::toNativeSeparators(prefix), data)) != QMessageBox::Yes)
        return 1;

    // DefaultLocations supplies the desktop and applications folders whose entries Run checks
    // before it removes them.
    const Uninstall::Report r = Uninstall::Run(prefix, FirstRun::DefaultLocations());
    for (const QString& path : r.removed)
        print(QCoreApplication::translate("Uninstall", "Removed %1")
                  .arg(QDir::toNativeSeparators(path)));
    for (const QString& path : r.kept)
        print(QCoreApplication::translate("Uninstall",
                                          "Kept %1 (it belongs to another copy of Ciclara)")
                  .arg(QDir::toNativeSeparators(path)));
    for (const QString& path : r.failed)
        print(QCoreApplication::translate("Uninstall", "Could not remove %1")
                  .arg(QDir::toNativeSeparators(path)));
    // The count covers removed folders as well as files, since both end up in removed.
    QString summary = QCoreApplication::translate(
                          "Uninstall", "Ciclara was removed from %1: %2 files and folders.")
                          .arg(QDir::toNativeSeparators(prefix))
                          .arg(r.removed.size());
    summary += QLatin1Char('\n') +
               (r.conduitRemoved
                    ? QCoreApplication::translate("Uninstall",
                                                  "Its conduit was removed from the HotSync host.")
                    : QCoreApplication::translate("Uninstall",
                                                  "No conduit registration was found to remove."));
    // Kept entries are named in the output but do not turn the summary into a warning.
    if (!r.failed.isEmpty())
        summary += QLatin1Char('\n') +
                   QCoreApplication::translate("Uninstall",
                                               "%1 files could not be removed; they are listed "
                                               "in the output.")
                       .arg(r.failed.size());
    summary += QLatin1String("\n\n") +
               QCoreApplication::translate("Uninstall", "Your diaries stay in %1.").arg(data);
    print(summary);
    if (!quiet) {
        if (r.failed.isEmpty())
            QMessageBox::information(nullptr, title, summary);
        else
            QMessageBox::warning(nullptr, title, summary);
    }
    // The exit code is 0 only when nothing failed, so a script using --yes can test it.
    return r.failed.isEmpty() ? 0 : 1;
}
