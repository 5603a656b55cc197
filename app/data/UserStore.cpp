// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserStore.h"

#include "CiclaraTable.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace UserStore {

QString ForbiddenNameCharacters()
{
    return QStringLiteral("\\/:*?\"<>|");
}

bool HasForbiddenCharacter(const QString& name)
{
    const QString forbidden = ForbiddenNameCharacters();
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return true;
    }
    return false;
}

// The name must be non-blank after trimming, but it is checked and used untrimmed, so " Ann"
// passes while "a/b", "..", "Data" or a name holding a line break are refused.
bool IsValidUserName(const QString& name)
{
    if (name.trimmed().isEmpty() || HasForbiddenCharacter(name))
        return false;
    if (name == QLatin1String(".") || name == QLatin1String("..") || name == QLatin1String("Data"))
        return false;
    // Control characters (a line break, a NUL) never belong in a folder name.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// No separator is added between ProgramDir() and the name. An empty result marks an invalid name,
// which callers treat as failure.
QString UserFolder(const QString& name)
{
    return IsValidUserName(name) ? Globals::ProgramDir() + name : QString();
}

QString UserFile(const QString& name, const QString& fileName)
{
    const QString folder = UserFolder(name);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;
}

// Works on the given table or a local one, retargeting it at each schema file in the current
// user's folder and creating only files that are missing. A failure is logged and the loop goes
// on, so the result is false if any file failed. Because Schema::All() ends with System, a passed
// table is left pointing at System.dat.
bool CreateMissingTables(CiclaraTable* table)
{
    CiclaraTable own;
    CiclaraTable* t = table ? table : &own;
    const QString dir = Globals::CurrentUserDir();
    bool ok = true;
    for (const TableDef* def : Schema::All()) {
        t->close();
        t->setTableDef(*def);
        t->setFileName(dir + def->fileName);
        if (t->exists())
            continue;
        if (!t->create()) {
            qWarning("Cannot create %s: %s", qPrintable(t->fileName()),
                     qPrintable(t->errorString()));
            ok = false;
        }
    }
    return ok;
}

bool CreateDefaultUser(const QString& name)
{
    const QString folder = UserFolder(name);
    if (folder.isEmpty() || QFileInfo::exists(folder)) {
        ShowMessageBox(Res::Text("ExistingUserError", {name}), Msg::Information, 0, 0, Msg::OkSet);
        return false;
    }
    // mkdir fails on a folder that appeared meanwhile, so only a folder made here is ever
    // removed again below.
    if (!Globals::EnsureDataRoot() || !QDir(Globals::ProgramDir()).mkdir(name)) {
        if (QFileInfo::exists(folder))
            ShowMessageBox(Res::Text("ExistingUserError", {name}), Msg::Information, 0, 0,
                           Msg::OkSet);
        return false;
    }
    // Set before the tables are made, because CreateMissingTables builds its paths from
    // CurrentUserDir(). The trailing slash is needed since file names are appended directly.
    Globals::SetCurrentUserDir(folder + QLatin1Char('/'));
    bool ok;
    {
        CiclaraTable table;
        // After CreateMissingTables the table points at System.dat, so this open and the insert
        // below act on the System table.
        ok = CreateMissingTables(&table) && table.open();
        if (ok)
            ok = InsertDefaultSystemRecord(table);
        table.close();
    }
    // Runs whether or not creation succeeded.
    Globals::SetTemperatureScale(0);
    // A user made only half is no user: take the folder away again.
    if (!ok)
        QDir(folder).removeRecursively();
    return ok;
}

// Returns a default record unless the file exists (exists) and opens (readable). Only the first
// record is read, and the table is closed again either way.
SystemRecord ReadSystemRecord(const QString& name, CiclaraTable* table)
{
    CiclaraTable own;
    CiclaraTable& t = table ? *table : own;
    SystemRecord r;
    t.close();
    t.setTableDef(Schema::System());
    const QString path = UserFile(name, Schema::System().fileName);
    t.setFileName(path);
    if (path.isEmpty() || !t.exists())
        return r;
    r.exists = true;
    if (!t.open())
        return r;
    r.readable = true;
    if (t.first()) {
        r.password = t.stringValue(QStringLiteral("Password"));
        r.savedPassword = t.boolValue(QStringLiteral("SavedPassword"));
        r.fullRights = t.boolValue(QStringLiteral("FullRights"));
        r.temperatureType = t.intValue(QStringLiteral("TemperatureType"));
    }
    t.close();
    return r;
}

bool InsertDefaultSystemRecord(CiclaraTable& table)
{
    table.insert();
    table.setValue(QStringLiteral("Version"), GetProductVersion() + QStringLiteral(".1.1.0"));
    table.setValue(QStringLiteral("Password"), QString());
    table.setValue(QStringLiteral("SavedPassword"), true);
    table.setValue(QStringLiteral("FullRights"), true);
    table.setValue(QStringLiteral("TemperatureType"), 0);
    if (!table.post()) {
        // post() keeps the buffer on failure, so it is dropped here to leave the table in Browse.
        table.cancel();
        return false;
    }
    return true;
}

// Counts as a user only a folder with a valid name that holds a Cycle.dat file. Hidden folders are
// included, and the order is whatever the file system lists.
void ListUsers(QStringList& list)
{
    list.clear();
    const QDir root(Globals::ProgramDir());
    const QStringList entries =
        root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QString& name : entries) {
        if (!IsValidUserName(name))
            continue;
        if (QFileInfo(root.filePath(name + QStringLiteral("/Cycle.dat"))).isFile())
            list << name;
    }
}

QStringList ListUsers()
{
    QStringList list;
    ListUsers(list);
    return list;
}

// The argument is ignored.
QString GetProductVersion(const QString&)
{
    QString version = QStringLiteral(CICLARA_PRODUCT_VERSION);
    if (version.isEmpty())
        return QStringLiteral("3.02");
    // Drops the second character, so "3.02" becomes "302"; the fallback above is returned as it
    // is.
    if (version.size() > 1)
        version.remove(1, 1);
    return version;
}

// An invalid name gives false, and a folder that is already gone counts as deleted.
bool DeleteUserData(const QString& name)
{
    const QString folder = UserFolder(name);
    if (folder.isEmpty())
        return false;
    QDir dir(folder);
    if (!dir.exists())
        return true;
    // The whole folder goes, Backup included: it is a full copy of her diary and password.
    return dir.removeRecursively();
}

namespace {

// Always maps columns through the Pills fields, converting each stored value with Db::FromStorage.
QList<QVariantMap> readRows(QSqlQuery& q)
{
    QList<QVariantMap> rows;
    const TableDef& def = Schema::Pills();
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap row;
        for (const FieldDef& f : def.fields)
            row.insert(f.name, Db::FromStorage(f.type, r.value(f.name)));
        rows << row;
    }
    return rows;
}

// Matches the stored Date text, so BETWEEN compares strings that sort in date order.
QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

namespace {

// Runs one statement on its own connection to a user's Pills.dat. A change runs in one
// transaction; a read hands back its rows through *rows.
bool runOnPills(const QString& pillsPath, const QString& sql, const QVariantList& binds,
                QList<QVariantMap>* rows)
{
    // Only an existing file is opened.
    if (!QFileInfo(pillsPath).isFile())
        return false;
    const QString conn = Db::OpenConnection(pillsPath);
    if (conn.isEmpty())
        return false;
    bool ok;
    {
        // The handle and the query live in this block, so neither is still alive when
        // CloseConnection runs.
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        // A null rows pointer means the statement changes data and is wrapped in a transaction.
        const bool change = rows == nullptr;
        ok = !change || db.transaction();
        if (ok) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant& b : binds)
                q.addBindValue(b);
            ok = q.exec();
            if (ok && rows)
                *rows = readRows(q);
            // Releases the statement before the commit and before the connection is closed.
            q = QSqlQuery();
            if (change)
                ok = ok ? db.commit() : (db.rollback(), false);
        }
    }
    Db::CloseConnection(conn);
    return ok;
}

} // namespace

// Both dates are inclusive. A failure returns an empty list, the same as a month with no rows.
QList<QVariantMap> SelectMonth(const QString& pillsPath, const QDate& first, const QDate& second)
{
    QList<QVariantMap> rows;
    runOnPills(pillsPath,
               QStringLiteral("SELECT * FROM Pills WHERE Date BETWEEN ? AND ? ORDER BY Date"),
               {dateText(first), dateText(second)}, &rows);
    return rows;
}

bool DeleteMonth(const QString& pillsPath, const QDate& first, const QDate& second)
{
    return runOnPills(pillsPath, QStringLiteral("DELETE FROM Pills WHERE Date BETWEEN ? AND ?"),
                      {dateText(first), dateText(second)}, nullptr);
}

QList<QVariantMap> SelectPillDays(const QString& pillsPath)
{
    QList<QVariantMap> rows;
    // Boolean fields are stored as 0 or 1, so this selects the days marked with a pill.
    runOnPills(pillsPath, QStringLiteral("SELECT * FROM Pills WHERE Pill = 1 ORDER BY Date"), {},
               &rows);
    return rows;
}

} // namespace UserStore
