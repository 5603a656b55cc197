// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportRun.h"

#include "CiclaraTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Export {

QString Suffix(Target target)
{
    return target == Target::Workbook ? QStringLiteral("xlsx") : QStringLiteral("odt");
}

QString ProposedPath(Target target, const QString& user)
{
    // When the platform gives no documents folder, or that folder does not exist, the proposed
    // file goes into the home folder instead.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // A user name may hold characters a file name cannot.
    QString name = QCoreApplication::translate("TExportDialogForm", "%1 cycle history").arg(user);
    // Only '/' is replaced, so a user named "a/b" gives "a_b cycle history" and the path cannot
    // point into a subfolder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return folder + QLatin1Char('/') + name + QLatin1Char('.') + Suffix(target);
}

bool ExportHistory(Target target, const QString& userDir, int scale, const QString& path,
                   const Progress& progress, QString* error)
{
    History history;
    // The file names are appended directly, so userDir must already end with '/'; a failed read
    // returns before any progress is reported.
    if (!ReadHistory(userDir + Schema::Cycle().fileName, userDir + Schema::Temperatures().fileName,
                     userDir + Schema::Pills().fileName, &history, error))
        return false;
    // Reading counts as the first 10 percent; both writers carry the gauge on from 10.
    if (progress)
        progress(10);
    if (target == Target::Workbook)
        return WriteWorkbook(BuildSheet(history, scale), path, progress, error);
    return WriteDocument(BuildDocument(history, scale), path, progress, error);
}

} // namespace Export
