// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportWriters.h"

#include <QString>

namespace Export {

enum class Target
{
    Workbook, // .xlsx
    Document  // .odt
};

// "xlsx" or "odt".
QString Suffix(Target target);
// The file offered in the save dialog: the user's documents folder and a name made of
// the user and the kind, "Noname cycle history.xlsx".
QString ProposedPath(Target target, const QString& user);

// Reads the three tables of the user folder (with its trailing '/') and writes them to
// path in the given temperature scale. A failure leaves path as it was and gives false
// with the reason.
bool ExportHistory(Target target, const QString& userDir, int scale, const QString& path,
                   const Progress& progress, QString* error);

} // namespace Export
