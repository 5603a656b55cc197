// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserBackup.h"

#include "CiclaraTable.h"
#include "FileOps.h"
#include "UserStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace UserBackup {

namespace {

QString pidSuffix()
{
    return QString::number(QCoreApplication::applicationPid());
}

// Moves a folder out of the way in one rename and removes it; a rename that fails falls
// back to deleting in place.
bool retire(const QString& folder, const QString& retiredName)
{
    const QString retired = QFileInfo(folder).absolutePath() + QLatin1Char('/') + retiredName;
    if (!QDir().rename(folder, retired))
        return FileOps::DeleteTreeQuietly(folder);
    FileOps::DeleteTreeQuietly(retired);
    return true;
}

} // namespace

bool MakeBackup(const QString& userName)
{
    const QString folder = UserStore::UserFolder(userName);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || FileOps::BackupFolderExists(userName))
        return false;
    // A copy cut short by a killed run is never used; it only takes room.
    const QStringList stale = QDir(folder).entryList({QStringLiteral("Backup.pending-*")},
                                                     QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& s : stale)
        FileOps::DeleteTreeQuietly(folder + QLatin1Char('/') + s);
    const QString pending = folder + QStringLiteral("/Backup.pending-") + pidSuffix();
    if (!QDir().mkpath(pending))
        return false;
    // Everything but the log, which tells what happened to this run and so is never put
    // back, and the rollback journals, which belong to the files as they are now.
    bool copied = true;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& file : files) {
        if (file.compare(QLatin1String(SyncLogName), Qt::CaseInsensitive) == 0 ||
            file.endsWith(QLatin1String("-journal")) || file.endsWith(QLatin1String("-wal")) ||
            file.endsWith(QLatin1String("-shm")))
            continue;
        copied = copied && FileOps::CopyFilesQuietly(folder + QLatin1Char('/') + file, pending);
    }
    if (!copied || !QDir().rename(pending, folder + QStringLiteral("/Backup"))) {
        FileOps::DeleteTreeQuietly(pending);
        return false;
    }
    return true;
}

bool RecoverBackup(const QString& userName)
{
    if (!UserStore::IsValidUserName(userName) || !FileOps::BackupFolderExists(userName))
        return false;
    const QString backup = FileOps::BackupFolder(userName);
    const QString folder = UserStore::UserFolder(userName);
    // The rollback journals of the interrupted synchronisation belong to the files being
    // replaced; left behind, SQLite would play them back into the restored copies.
    for (const TableDef* def : Schema::All()) {
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const QString stale = folder + QLatin1Char('/') + def->fileName + QLatin1String(suffix);
            if (QFileInfo::exists(stale) && !QFile::remove(stale))
                return false; // keep the backup; the next start tries again
        }
    }
    if (!FileOps::CopyFilesQuietly(backup + QStringLiteral("/*"), folder))
        return false; // keep the only complete copy for the next start
    // Renamed first, in one step, so that a delete cut short never leaves an old backup
    // to be copied over newer data at a later start.
    return retire(backup, QStringLiteral("Backup.restored-") + pidSuffix());
}

bool DeleteBackup(const QString& userName)
{
    const QString backup = FileOps::BackupFolder(userName);
    if (backup.isEmpty())
        return true;
    return retire(backup, QStringLiteral("Backup.finished-") + pidSuffix());
}

} // namespace UserBackup
