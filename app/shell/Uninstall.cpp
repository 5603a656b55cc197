// SPDX-License-Identifier: GPL-3.0-or-later
#include "Uninstall.h"

#include "Dockset.h"
#include "Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace Uninstall {

namespace {

// Installed programs live in the bin folder of the prefix; Run builds the program and uninstaller
// paths from it, and these are the paths that the Exec lines of desktop entries are matched
// against.
const QString BinFolder = QStringLiteral("bin");
// Our own folders: emptied ones are removed; the shared ones (share/icons, ...) stay.
const QStringList OwnFolders{QStringLiteral("lib/ciclara"), QStringLiteral("share/ciclara")};

// Returns the text after "key=" on the first line that starts with it. It gives empty when the
// file cannot be opened or has no such line. For example, "Exec=/opt/app/bin/prog" with key "Exec"
// gives "/opt/app/bin/prog". Sections of the file are not told apart.
QString entryValue(const QString& path, const QString& key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return QString();
}

// Both paths are cleaned first, so "/opt/app/./share" counts as inside "/opt/app". The added slash
// keeps "/opt/application" from matching "/opt/app". An empty folder matches nothing.
bool isInside(const QString& path, const QString& folder)
{
    const QString f = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    return !f.isEmpty() && (p == f || p.startsWith(f + QLatin1Char('/')));
}

// A relative path that stays inside the prefix.
bool isSafeRelative(const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return false;
    // Every slash-separated part must be a plain name. "share/../../etc" fails on "..", "a//b"
    // fails on its empty part and "./a" fails on ".". A trailing slash also leaves an empty part,
    // so it fails too.
    const QStringList parts = relative.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString& part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

void removeFile(const QString& path, Report& r)
{
    const QFileInfo info(path);
    // A dangling symbolic link does not exist by this test but is still removed, hence the second
    // check. A path that is absent in both ways is skipped without a report entry, so a repeated
    // run is quiet about it.
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isDir() && !info.isSymLink()) {
        r.failed << path; // a folder where a file was installed: not ours to remove
        return;
    }
    if (QFile::remove(path))
        r.removed << path;
    else
        r.failed << path;
}

void removeEmptyFolder(const QString& folder, Report& r)
{
    const QString path = QDir::cleanPath(folder);
    QDir dir(path);
    // The emptiness test counts hidden and system entries, so a folder that holds only a dot-file
    // stays. A folder that is missing or not empty is neither removed nor reported.
    if (dir.exists() &&
        dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
        QDir().rmdir(path))
        r.removed << path;
}

// The empty folders below and including folder, deepest first.
void removeEmptyTree(const QString& folder, Report& r)
{
    // Symbolic links to folders are not followed, so the walk stays inside the tree. Children are
    // handled before their parent, so a parent emptied by them goes in the same pass.
    const QStringList subs =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& sub : subs)
        removeEmptyTree(folder + QLatin1Char('/') + sub, r);
    removeEmptyFolder(folder, r);
}

// An entry of the first run is removed only when it belongs to this installation: it starts
// one of its programs or opens one of its files.
void removeEntryOf(const QString& path, const QString& prefix, const QStringList& programs,
                   Report& r)
{
    if (!QFileInfo::exists(path))
        return;
    const QString exec = entryValue(path, QStringLiteral("Exec"));
    const QString url = entryValue(path, QStringLiteral("URL"));
    // The entry is ours when its Exec line equals the argument the first run writes for any of the
    // given programs, or when its URL is a local file inside the prefix. Anything else is listed
    // as kept and left in place.
    bool ours = false;
    for (const QString& program : programs)
        ours = ours || (!exec.isEmpty() && exec == FirstRun::ExecArgument(program));
    if (!url.isEmpty()) {
        const QUrl target(url);
        ours = ours || (target.isLocalFile() && isInside(target.toLocalFile(), prefix));
    }
    if (ours)
        removeFile(path, r);
    else
        r.kept << path;
}

} // namespace

QString ManifestName()
{
    return QStringLiteral("share/ciclara/installed-files");
}

QString PrefixOf(const QString& programDir)
{
    return QDir::cleanPath(programDir + QStringLiteral("/.."));
}

bool IsInstallation(const QString& prefix)
{
    return QFileInfo(prefix + QLatin1Char('/') + ManifestName()).isFile();
}

Report Run(const QString& prefix, const FirstRun::Locations& where)
{
    Report r;
    // The data root is recorded so that listed files under it are kept and the caller can say
    // where the diaries stay.
    r.dataRoot = Globals::ProgramDir();
    const QString root = QDir::cleanPath(prefix);
    const QString program = root + QLatin1Char('/') + BinFolder + QStringLiteral("/Ciclara");
    const QString uninstaller =
        root + QLatin1Char('/') + BinFolder + QStringLiteral("/CiclaraUninstall");

    // The registration first, while the installer library is still there.
    r.conduitRemoved = ConduitUninstall("") == 1;

    // An empty folder name in where skips that kind of entry altogether.
    if (!where.desktopDir.isEmpty())
        removeEntryOf(where.desktopDir + QStringLiteral("/Ciclara.desktop"), root, {program}, r);
    if (!where.applicationsDir.isEmpty()) {
        // Both language groups are tried, since the first run may have written either one. Each
        // menu folder and its group are removed only once they are empty.
        for (bool bulgarian : {true, false}) {
            const QString group =
                where.applicationsDir + QLatin1Char('/') + FirstRun::GroupName(bulgarian);
            const QString menu = group + QStringLiteral("/Ciclara/");
            for (const char* name : {"Ciclara.desktop", "Ciclara Help.desktop",
                                     "Ciclara Manual.desktop", "Uninstall Ciclara.desktop"})
                removeEntryOf(menu + QLatin1String(name), root, {program, uninstaller}, r);
            removeEmptyFolder(menu, r);
            removeEmptyFolder(group, r);
        }
    }

    QFile manifest(root + QLatin1Char('/') + ManifestName());
    // Without the list, no installed file is removed; only the entries handled above may be gone,
    // and the list's own path is reported as failed.
    if (!manifest.open(QIODevice::ReadOnly)) {
        r.failed << manifest.fileName();
        return r;
    }
    QStringList files;
    for (const QByteArray& line : manifest.readAll().split('\n')) {
        const QString relative = QString::fromUtf8(line).trimmed();
        if (relative.isEmpty())
            continue;
        // A line naming an absolute path or climbing out of the prefix is reported as failed and
        // never removed.
        if (!isSafeRelative(relative)) {
            r.failed << relative;
            continue;
        }
        files << root + QLatin1Char('/') + relative;
    }
    manifest.close();
    // The list itself goes last, so an interrupted run can be repeated.
    const QString list = manifest.fileName();
    // Any listed copy of the list is dropped here so that it is removed exactly once, after all
    // the other files.
    files.removeAll(list);
    files << list;
    for (const QString& file : std::as_const(files)) {
        if (isInside(file, r.dataRoot))
            r.kept << file;
        else
            removeFile(file, r);
    }
    // Only the program's own folders are swept for empty folders; bin and the shared folders stay
    // even when they have been emptied.
    for (const QString& own : OwnFolders)
        removeEmptyTree(root + QLatin1Char('/') + own, r);
    return r;
}

} // namespace Uninstall
