// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Where the program's own files lie: the language module, the help, the font and the
// uninstaller. In a build folder (or any copy kept in one folder) they lie beside the
// program; an installation into a prefix keeps the program in <prefix>/bin and its data
// files in <prefix>/share/ciclara.
namespace ProgramFiles {

// The folders looked in, in order, for a program in programFolder: the folder itself, then
// ../share/ciclara beside it.
QStringList SearchFolders(const QString& programFolder);

// The path of a file or folder named relative to those folders, in the first one that holds
// it; beside the program when none does.
QString Find(const QString& relative, const QString& programFolder);

// Both for the running program.
QStringList SearchFolders();
QString Find(const QString& relative);

} // namespace ProgramFiles
