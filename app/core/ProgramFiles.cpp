// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFiles {

QStringList SearchFolders(const QString& programFolder)
{
    const QString beside = QDir::cleanPath(programFolder);
    // cleanPath folds the "..": a program in /usr/bin gives /usr/bin and then /usr/share/ciclara.
    return {beside, QDir::cleanPath(beside + QStringLiteral("/../share/ciclara"))};
}

QString Find(const QString& relative, const QString& programFolder)
{
    const QStringList folders = SearchFolders(programFolder);
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + relative;
        // The first folder that holds the path wins, so a file beside the program shadows the
        // installed one.
        if (QFileInfo::exists(path))
            return path;
    }
    // The path returned when no folder holds the file may not exist; it names the place beside the
    // program.
    return folders.constFirst() + QLatin1Char('/') + relative;
}

QStringList SearchFolders()
{
    // applicationDirPath needs the application object to exist already.
    return SearchFolders(QCoreApplication::applicationDirPath());
}

QString Find(const QString& relative)
{
    return Find(relative, QCoreApplication::applicationDirPath());
}

} // namespace ProgramFiles
