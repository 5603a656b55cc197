// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The safety copy of a user's files that a synchronisation makes in her "Backup" folder
// before it replaces anything, and puts back when the synchronisation did not finish.
// Every function works on closed tables only: a copy of an open SQLite file drops its locks.
namespace UserBackup {

// The log of the last synchronisation in the user's folder.
constexpr const char* SyncLogName = "SincRpt.log";

// Copies the user's files (not her sub-folders, her log or rollback journals) into her
// "Backup" folder. The copy is made
// in a folder of another name and renamed to "Backup" in one step once it is complete, so
// a killed copy never leaves a partial backup to be restored later. False when the name is
// no user folder or a file could not be copied; then no "Backup" folder is left.
bool MakeBackup(const QString& userName);

// An unfinished synchronisation left the user's files in her "Backup" folder: copy them
// back over her folder and delete the backup. Only for a name that is a user folder; the
// backup is kept when a file could not be copied back, so the next start tries again.
// Returns whether a backup was restored.
bool RecoverBackup(const QString& userName);

// Deletes the user's "Backup" folder after a finished synchronisation. The folder is
// renamed first, so a delete cut short never leaves a backup of older data behind.
bool DeleteBackup(const QString& userName);

} // namespace UserBackup
