// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FirstRun.h"

#include <QString>
#include <QStringList>

// Removes an installation made with `cmake --install`: the files its list of installed
// files names, the launcher and menu entries its first run wrote, and the conduit's
// registration with the HotSync host. A user's diary is never touched.
namespace Uninstall {

// The list of installed files, relative to the prefix, kept in the installation.
QString ManifestName();

// The prefix of an installed program in programDir (its bin folder).
QString PrefixOf(const QString& programDir);

// Whether prefix holds an installation: its list of installed files is there.
bool IsInstallation(const QString& prefix);

struct Report
{
    QStringList removed; // files and folders removed, full paths
    QStringList failed;  // those that could not be removed
    QStringList kept;    // entries left because another copy of the program wrote them
    bool conduitRemoved = false;
    QString dataRoot; // where the diaries stay
};

// Removes everything of the installation in prefix. `where` names the user's desktop and
// applications folders (its program paths are ignored). Only the files of the list are
// removed, never a folder with anything else in it, and nothing inside the data root.
Report Run(const QString& prefix, const FirstRun::Locations& where);

} // namespace Uninstall
