// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraTable.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Names compare in any letter case and the first match wins; the pointer is into the definition's
// own field list and stays valid only as long as that definition lives.
const FieldDef* TableDef::field(const QString& name) const
{
    for (const FieldDef& f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

namespace Schema {

const TableDef& System()
{
    // Each definition is built once on first call; the references handed out stay valid for the
    // rest of the program.
    static const TableDef def{QStringLiteral("System.dat"),
                              QStringLiteral("System"),
                              {{QStringLiteral("Version"), FieldType::Text20},
                               {QStringLiteral("Password"), FieldType::Text20},
                               {QStringLiteral("SavedPassword"), FieldType::Boolean},
                               {QStringLiteral("FullRights"), FieldType::Boolean},
                               {QStringLiteral("TemperatureType"), FieldType::SmallInt}},
                              QStringLiteral("Version")};
    return def;
}

const TableDef& Cycle()
{
    static const TableDef def{QStringLiteral("Cycle.dat"),
                              QStringLiteral("Cycle"),
                              {{QStringLiteral("Date"), FieldType::Date, true},
                               {QStringLiteral("MenzLength"), FieldType::SmallInt},
                               {QStringLiteral("CycleLength"), FieldType::Word}},
                              QStringLiteral("Date")};
    return def;
}

const TableDef& Pills()
{
    static const TableDef def{QStringLiteral("Pills.dat"),
                              QStringLiteral("Pills"),
                              {{QStringLiteral("Date"), FieldType::Date, true},
                               {QStringLiteral("PillTime"), FieldType::Time},
                               {QStringLiteral("Pill"), FieldType::Boolean},
                               {QStringLiteral("Bleeding"), FieldType::SmallInt},
                               {QStringLiteral("Note"), FieldType::Memo}},
                              QStringLiteral("Date")};
    return def;
}

const TableDef& Temperatures()
{
    // Date is this table's key but is not required, so its rows may lack a date; post then allows
    // only one such row.
    static const TableDef def{QStringLiteral("Temperatures.dat"),
                              QStringLiteral("Temperatures"),
                              {{QStringLiteral("Date"), FieldType::Date},
                               {QStringLiteral("Temperature"), FieldType::Float}},
                              QStringLiteral("Date")};
    return def;
}

const QList<const TableDef*>& All()
{
    // Every table the program knows, in the order Cycle, Pills, Temperatures, System.
    static const QList<const TableDef*> all = {&Cycle(), &Pills(), &Temperatures(), &System()};
    return all;
}

} // namespace Schema

namespace {

QString quoted(const QString& ident)
{
    // Embedded double quotes are doubled, so a name like a"b becomes "a""b" and cannot end the
    // identifier early.
    return QLatin1Char('"') + QString(ident).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// Column definition with the checks that keep each field to its field type.
QString columnSql(const FieldDef& f, bool key)
{
    // Example: Cycle's Date field as key gives "Date" TEXT NOT NULL PRIMARY KEY CHECK ("Date" GLOB
    // ...). Because SQL treats a NULL check result as passing, a column that is not required
    // accepts NULL despite its check.
    const QString q = quoted(f.name);
    QString type;
    QString check;
    switch (f.type) {
    case FieldType::Date:
        type = QStringLiteral("TEXT");
        // The pattern checks only the layout of digits and dashes, not that the day exists.
        check = q + QStringLiteral(" GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'");
        break;
    case FieldType::Time:
        type = QStringLiteral("TEXT");
        check = q + QStringLiteral(" GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'");
        break;
    case FieldType::SmallInt:
        type = QStringLiteral("INTEGER");
        // The ranges are those of 16-bit signed and unsigned integers; since ToStorage passes
        // values as 64-bit integers, an out-of-range value reaches this check and is refused
        // rather than wrapped.
        check = q + QStringLiteral(" BETWEEN -32768 AND 32767");
        break;
    case FieldType::Word:
        type = QStringLiteral("INTEGER");
        check = q + QStringLiteral(" BETWEEN 0 AND 65535");
        break;
    case FieldType::Boolean:
        type = QStringLiteral("INTEGER");
        check = q + QStringLiteral(" IN (0, 1)");
        break;
    // Float and Memo columns get no check.
    case FieldType::Float:
        type = QStringLiteral("REAL");
        break;
    case FieldType::Memo:
        type = QStringLiteral("TEXT");
        break;
    case FieldType::Text20:
        type = QStringLiteral("TEXT");
        check = QStringLiteral("length(") + q + QStringLiteral(") <= 20");
        break;
    }
    QString sql = q + QLatin1Char(' ') + type;
    if (f.required)
        sql += QStringLiteral(" NOT NULL");
    if (key)
        sql += QStringLiteral(" PRIMARY KEY");
    if (!check.isEmpty())
        sql += QStringLiteral(" CHECK (") + check + QLatin1Char(')');
    return sql;
}

bool hasTable(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    // SQLite itself takes table names in any letter case.
    q.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    // A failed query counts as no table.
    return q.exec() && q.next();
}

// The described fields the table lacks; the names of its columns compare in any letter case
// as SQLite's do.
QStringList missingFields(const QSqlDatabase& db, const TableDef& def)
{
    QSqlQuery q(db);
    QStringList columns;
    if (q.exec(QStringLiteral("PRAGMA table_info(") + quoted(def.tableName) + QLatin1Char(')'))) {
        while (q.next())
            columns << q.value(1).toString();
    }
    QStringList missing;
    for (const FieldDef& f : def.fields) {
        if (!columns.contains(f.name, Qt::CaseInsensitive))
            missing << f.name;
    }
    return missing;
}

} // namespace

namespace Db {

QString OpenConnection(const QString& path, QString* error)
{
    // The counter gives each call its own connection name, so several tables can be open at once
    // without clashing.
    static QAtomicInt counter;
    const QString name = QStringLiteral("ciclara-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        // The handle is dropped before removeDatabase, which expects no copy of the connection to
        // be in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return QString();
    }
    QSqlQuery q(db);
    // Rollback journal, full sync and a busy timeout of 1500 ms, which is also set as a driver
    // option above; if any of them fails, the connection is taken down again and the empty name
    // tells the caller it failed.
    const bool ok = q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) &&
                    q.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
                    q.exec(QStringLiteral("PRAGMA busy_timeout=1500"));
    if (!ok) {
        if (error)
            *error = q.lastError().text();
        // Query, then connection, are released in this order so that nothing still refers to the
        // connection when it is removed.
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return QString();
    }
    return name;
}

void CloseConnection(const QString& connectionName)
{
    // An empty name, as returned by a failed OpenConnection, is ignored.
    if (connectionName.isEmpty())
        return;
    {
        // The inner block ends the life of this QSqlDatabase copy before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QVariant ToStorage(FieldType type, const QVariant& value)
{
    // Invalid and null values both become SQL NULL for every field type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Date: {
        const QDate d = value.toDate();
        // ISO text matches the Date column's GLOB check and sorts in date order; an invalid date
        // is stored as NULL.
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case FieldType::Time: {
        const QTime t = value.toTime();
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
    }
    case FieldType::SmallInt:
    case FieldType::Word:
        return QVariant(value.toLongLong());
    case FieldType::Boolean:
        // Booleans become 0 or 1, the only values the column check accepts.
        return QVariant(value.toBool() ? 1 : 0);
    case FieldType::Float:
        return QVariant(value.toDouble());
    case FieldType::Memo:
    case FieldType::Text20:
        return QVariant(value.toString());
    }
    return QVariant();
}

QVariant FromStorage(FieldType type, const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Date:
        // Text in any other form gives an invalid QDate rather than an error.
        return QDate::fromString(stored.toString(), QStringLiteral("yyyy-MM-dd"));
    case FieldType::Time:
        return QTime::fromString(stored.toString(), QStringLiteral("HH:mm:ss"));
    case FieldType::SmallInt:
    case FieldType::Word:
        return QVariant(stored.toInt());
    case FieldType::Boolean:
        return QVariant(stored.toInt() != 0);
    case FieldType::Float:
        return QVariant(stored.toDouble());
    case FieldType::Memo:
    case FieldType::Text20:
        return QVariant(stored.toString());
    }
    return QVariant();
}

} // namespace Db

CiclaraTable::CiclaraTable(QObject* parent) : QObject(parent) {}

CiclaraTable::CiclaraTable(const TableDef& def, QObject* parent) : QObject(parent), m_def(def) {}

CiclaraTable::~CiclaraTable()
{
    // Raising the counter before close keeps close from emitting dataChanged to receivers while
    // the table is being destroyed.
    m_disabled = 1; // no notification while going away
    close();
}

void CiclaraTable::setTableDef(const TableDef& def)
{
    // The connection and row list belong to the old definition, so the table is closed before it
    // is replaced.
    close();
    m_def = def;
}

void CiclaraTable::setFileName(const QString& path)
{
    // The same path again keeps an open table open.
    if (path == m_path)
        return;
    close();
    m_path = path;
}

QSqlDatabase CiclaraTable::db() const
{
    // false: only looks the connection up, never opens it.
    return QSqlDatabase::database(m_connection, false);
}

bool CiclaraTable::fail(const QString& message)
{
    // Records the message and returns false, so callers can end with return fail(...).
    m_error = message;
    return false;
}

// Errs towards existing, so create never overwrites a file: an open table, an unreadable file or a
// file that is not a database all count as existing; only a readable database without the table,
// or no file, gives false.
bool CiclaraTable::exists() const
{
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile())
        return false;
    if (isOpen())
        return true;
    QString error;
    const QString conn = Db::OpenConnection(m_path, &error);
    if (conn.isEmpty())
        return true; // a file that cannot be read is still there: never overwrite it
    bool found = true;
    {
        QSqlDatabase d = QSqlDatabase::database(conn, false);
        QSqlQuery q(d);
        // A file that is not a database keeps counting as existing.
        if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            found = hasTable(d, m_def.tableName);
    }
    Db::CloseConnection(conn);
    return found;
}

bool CiclaraTable::create()
{
    // Refuses without a definition and on anything exists reports, then builds the one table in a
    // connection of its own; the table is left closed, so open must follow.
    if (m_def.tableName.isEmpty())
        return fail(QStringLiteral("No table definition"));
    if (exists())
        return fail(QStringLiteral("Table already exists: ") + m_path);
    close();
    QString error;
    const QString conn = Db::OpenConnection(m_path, &error);
    if (conn.isEmpty())
        return fail(QStringLiteral("Cannot create ") + m_path + QStringLiteral(": ") + error);
    QStringList cols;
    for (const FieldDef& f : m_def.fields)
        cols << columnSql(f, f.name == m_def.keyField);
    bool ok;
    {
        QSqlDatabase d = QSqlDatabase::database(conn, false);
        QSqlQuery q(d);
        ok = q.exec(QStringLiteral("CREATE TABLE ") + quoted(m_def.tableName) +
                    QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(")"));
        if (!ok)
            m_error = q.lastError().text();
    }
    Db::CloseConnection(conn);
    return ok;
}

bool CiclaraTable::open()
{
    // Opening checks in turn: a file, a connection, the table, its described fields, an intact
    // database, the row list; each failure leaves the table closed with its reason in m_error.
    if (isOpen())
        return true;
    m_error.clear();
    if (!QFileInfo(m_path).isFile())
        return fail(QStringLiteral("Table does not exist: ") + m_path);
    QString error;
    m_connection = Db::OpenConnection(m_path, &error);
    if (m_connection.isEmpty())
        return fail(QStringLiteral("Cannot open ") + m_path + QStringLiteral(": ") + error);
    if (!hasTable(db(), m_def.tableName)) {
        Db::CloseConnection(m_connection);
        m_connection.clear();
        return fail(QStringLiteral("Table ") + m_def.tableName + QStringLiteral(" missing in ") +
                    m_path);
    }
    // A damaged table, or one without the fields it is read and written by, is not opened:
    // writing to it could lose what is left, and its rows would show as blanks.
    const QStringList missing = missingFields(db(), m_def);
    if (!missing.isEmpty()) {
        Db::CloseConnection(m_connection);
        m_connection.clear();
        return fail(QStringLiteral("Table ") + m_def.tableName + QStringLiteral(" in ") + m_path +
                    QStringLiteral(" lacks the field(s) ") + missing.join(QStringLiteral(", ")));
    }
    m_state = State::Browse;
    if (!quickCheck()) {
        const QString reason =
            QStringLiteral("Damaged table ") + m_path + QStringLiteral(": ") + m_error;
        m_state = State::Inactive;
        // The connection is closed directly rather than through close, so no dataChanged is sent
        // for a table that never opened.
        Db::CloseConnection(m_connection);
        m_connection.clear();
        return fail(reason);
    }
    if (!loadRowIds()) {
        const QString reason = m_error;
        close();
        return fail(reason);
    }
    m_bof = m_eof = false;
    // An empty table opens with no current record, position -1.
    setPos(m_rowIds.isEmpty() ? -1 : 0);
    notify();
    return true;
}

// Does nothing, and sends no notification, if the table is not open.
void CiclaraTable::close()
{
    if (!isOpen())
        return;
    Db::CloseConnection(m_connection);
    m_connection.clear();
    m_state = State::Inactive;
    m_rowIds.clear();
    // Bumping the content version tells anyone holding rows of the old content that they no longer
    // apply.
    ++m_contentVersion;
    m_current.clear();
    m_buffer.clear();
    m_pos = -1;
    notify();
}

bool CiclaraTable::quickCheck()
{
    if (!isOpen())
        return fail(QStringLiteral("Table is not open"));
    QSqlQuery q(db());
    // quick_check answers with the single line "ok" when it finds nothing; every other line is a
    // problem, and all of them are joined into the error.
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        return fail(q.lastError().text());
    QStringList problems;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    if (!problems.isEmpty())
        return fail(problems.join(QLatin1Char('\n')));
    return true;
}

bool CiclaraTable::loadRowIds()
{
    // The version is raised even if the query then fails; on failure the old row list is kept.
    ++m_contentVersion;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // Sorted by key, then by rowid, so rows with equal or NULL keys keep a stable order; an index
    // into m_rowIds is the record position used throughout.
    if (!q.exec(QStringLiteral("SELECT rowid FROM ") + quoted(m_def.tableName) +
                QStringLiteral(" ORDER BY ") + quoted(m_def.keyField) + QStringLiteral(", rowid")))
        return fail(q.lastError().text());
    m_rowIds.clear();
    while (q.next())
        m_rowIds << q.value(0).toLongLong();
    return true;
}

bool CiclaraTable::loadCurrent()
{
    m_current.clear();
    // A position outside the rows leaves an empty current record, so value returns invalid
    // variants.
    if (m_pos < 0 || m_pos >= m_rowIds.size())
        return false;
    m_current = recordAt(m_pos);
    return true;
}

// Reads the row fresh from the database by rowid and converts each described field; a bad index or
// failed query gives an empty map.
QVariantMap CiclaraTable::recordAt(int index) const
{
    QVariantMap rec;
    if (!isOpen() || index < 0 || index >= m_rowIds.size())
        return rec;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT * FROM ") + quoted(m_def.tableName) +
              QStringLiteral(" WHERE rowid = ?"));
    q.addBindValue(m_rowIds.at(index));
    if (!q.exec() || !q.next())
        return rec;
    const QSqlRecord r = q.record();
    for (const FieldDef& f : m_def.fields)
        rec.insert(f.name, Db::FromStorage(f.type, r.value(f.name)));
    return rec;
}

QList<QVariantMap> CiclaraTable::allRecords() const
{
    QList<QVariantMap> records;
    if (!isOpen())
        return records;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // The same ORDER BY as loadRowIds, so records come in the order positions count them.
    if (!q.exec(QStringLiteral("SELECT * FROM ") + quoted(m_def.tableName) +
                QStringLiteral(" ORDER BY ") + quoted(m_def.keyField) + QStringLiteral(", rowid")))
        return records;
    records.reserve(m_rowIds.size());
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap rec;
        for (const FieldDef& f : m_def.fields)
            rec.insert(f.name, Db::FromStorage(f.type, r.value(f.name)));
        records.append(rec);
    }
    return records;
}

// Sets position and current record only; callers send the notification themselves, after setting
// the bof and eof flags.
void CiclaraTable::setPos(int pos)
{
    m_pos = pos;
    loadCurrent();
}

void CiclaraTable::notify()
{
    // Suppressed while disableControls calls outnumber enableControls calls.
    if (m_disabled == 0)
        emit dataChanged();
}

bool CiclaraTable::first()
{
    if (!isOpen())
        return false;
    // first sets bof and last sets eof; the other flag is set only when the table is empty.
    m_bof = true;
    m_eof = m_rowIds.isEmpty();
    if (m_rowIds.isEmpty())
        return false;
    setPos(0);
    notify();
    return true;
}

bool CiclaraTable::last()
{
    if (!isOpen())
        return false;
    m_eof = true;
    m_bof = m_rowIds.isEmpty();
    if (m_rowIds.isEmpty())
        return false;
    setPos(int(m_rowIds.size()) - 1);
    notify();
    return true;
}

bool CiclaraTable::next()
{
    if (!isOpen())
        return false;
    // At the last row eof is set and nothing moves or notifies; for example with three rows at
    // position 2, next returns false.
    if (m_pos + 1 >= m_rowIds.size()) {
        m_eof = true;
        return false;
    }
    m_bof = m_eof = false;
    setPos(m_pos + 1);
    notify();
    return true;
}

bool CiclaraTable::prior()
{
    if (!isOpen())
        return false;
    if (m_pos <= 0) {
        m_bof = true;
        return false;
    }
    m_bof = m_eof = false;
    setPos(m_pos - 1);
    notify();
    return true;
}

bool CiclaraTable::moveTo(int index)
{
    if (!isOpen() || index < 0 || index >= m_rowIds.size())
        return false;
    m_bof = m_eof = false;
    // Moving to the current position sends no notification.
    if (index != m_pos) {
        setPos(index);
        notify();
    }
    return true;
}

bool CiclaraTable::locate(const QVariant& key)
{
    if (!isOpen())
        return false;
    const FieldDef* kf = m_def.field(m_def.keyField);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT rowid FROM ") + quoted(m_def.tableName) +
              QStringLiteral(" WHERE ") + quoted(m_def.keyField) + QStringLiteral(" = ?"));
    // The key is converted as it would be stored, so a QDate is compared as its ISO text; a null
    // key becomes NULL, which "=" never matches, so locate returns false.
    q.addBindValue(Db::ToStorage(kf->type, key));
    if (!q.exec() || !q.next())
        return false;
    // A row found in the database but not in the loaded row list is not moved to.
    const int index = int(m_rowIds.indexOf(q.value(0).toLongLong()));
    if (index < 0)
        return false;
    m_bof = m_eof = false;
    setPos(index);
    notify();
    return true;
}

QVariant CiclaraTable::value(const QString& field) const
{
    // While editing or inserting, reads come from the buffer, so values set but not yet posted are
    // seen; an unknown field gives an invalid QVariant, which the typed readers turn into zero,
    // false or empty.
    const QVariantMap& rec =
        (m_state == State::Edit || m_state == State::Insert) ? m_buffer : m_current;
    return rec.value(field);
}

QDate CiclaraTable::dateValue(const QString& field) const
{
    return value(field).toDate();
}
QTime CiclaraTable::timeValue(const QString& field) const
{
    return value(field).toTime();
}
int CiclaraTable::intValue(const QString& field) const
{
    return value(field).toInt();
}
bool CiclaraTable::boolValue(const QString& field) const
{
    return value(field).toBool();
}
double CiclaraTable::floatValue(const QString& field) const
{
    return value(field).toDouble();
}
QString CiclaraTable::stringValue(const QString& field) const
{
    return value(field).toString();
}

void CiclaraTable::insert()
{
    if (!isOpen())
        return;
    // The buffer starts with every described field as null; the position and current record stay
    // as they were until post.
    m_buffer.clear();
    for (const FieldDef& f : m_def.fields)
        m_buffer.insert(f.name, QVariant());
    m_editRowId = 0;
    m_state = State::Insert;
}

void CiclaraTable::edit()
{
    if (!isOpen() || m_pos < 0)
        return;
    // Editing starts from a copy of the current record; the rowid is kept so post updates that row
    // even if the order has changed since.
    m_buffer = m_current;
    m_editRowId = m_rowIds.at(m_pos);
    m_state = State::Edit;
}

void CiclaraTable::setValue(const QString& field, const QVariant& value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    const FieldDef* f = m_def.field(field);
    if (!f)
        return;
    // Stored under the definition's spelling, so setValue("date") and setValue("Date") fill the
    // same entry; unknown fields and calls outside editing are ignored.
    m_buffer.insert(f->name, value);
}

bool CiclaraTable::post()
{
    // Every field is converted and checked before anything is written; on any failure the state
    // and buffer stay as they were, so the caller can correct them or cancel.
    if (m_state != State::Edit && m_state != State::Insert)
        return fail(QStringLiteral("Table is not in edit or insert state"));
    QStringList names;
    QVariantList values;
    for (const FieldDef& f : m_def.fields) {
        const QVariant stored = Db::ToStorage(f.type, m_buffer.value(f.name));
        if (f.type == FieldType::Text20 && stored.toString().size() > 20)
            return fail(f.name + QStringLiteral(" is longer than 20 characters"));
        if (f.required && stored.isNull())
            return fail(QStringLiteral("Field '") + f.name + QStringLiteral("' must have a value"));
        names << quoted(f.name);
        values << stored;
    }
    // SQLite lets a text primary key hold any number of empty keys; a key is a key, so a
    // second record without one is refused like any other duplicate.
    const FieldDef* key = m_def.field(m_def.keyField);
    if (key && Db::ToStorage(key->type, m_buffer.value(key->name)).isNull()) {
        QSqlQuery probe(db());
        probe.prepare(QStringLiteral("SELECT 1 FROM ") + quoted(m_def.tableName) +
                      QStringLiteral(" WHERE ") + quoted(key->name) +
                      QStringLiteral(" IS NULL AND rowid <> ?"));
        // In Insert the row being posted has no rowid yet, so 0 stands in and any existing keyless
        // row counts as a duplicate.
        probe.addBindValue(m_state == State::Edit ? m_editRowId : qint64(0));
        if (probe.exec() && probe.next())
            return fail(QStringLiteral("A record without '") + key->name +
                        QStringLiteral("' exists already"));
    }
    QSqlQuery q(db());
    if (m_state == State::Insert) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO ") + quoted(m_def.tableName) + QStringLiteral(" (") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
    } else {
        QStringList sets;
        for (const QString& n : std::as_const(names))
            sets << n + QStringLiteral(" = ?");
        q.prepare(QStringLiteral("UPDATE ") + quoted(m_def.tableName) + QStringLiteral(" SET ") +
                  sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"));
    }
    for (const QVariant& v : std::as_const(values))
        q.addBindValue(v);
    if (m_state == State::Edit)
        q.addBindValue(m_editRowId);
    if (!q.exec())
        return fail(q.lastError().text());
    // After the write the row list is reloaded and the table moves to the posted row wherever its
    // key now sorts; a record whose key sorts first ends at position 0.
    const qint64 rowId = m_state == State::Insert ? q.lastInsertId().toLongLong() : m_editRowId;
    m_state = State::Browse;
    m_buffer.clear();
    loadRowIds();
    m_bof = m_eof = false;
    setPos(int(m_rowIds.indexOf(rowId)));
    notify();
    return true;
}

void CiclaraTable::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Notifies although nothing was written, so views stop showing the discarded buffer values.
    m_state = State::Browse;
    m_buffer.clear();
    notify();
}

bool CiclaraTable::deleteRecord()
{
    // A pending edit or insert is discarded before deleting.
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    if (!isOpen() || m_pos < 0)
        return false;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("DELETE FROM ") + quoted(m_def.tableName) +
              QStringLiteral(" WHERE rowid = ?"));
    q.addBindValue(m_rowIds.at(m_pos));
    if (!q.exec())
        return fail(q.lastError().text());
    const int pos = m_pos;
    loadRowIds();
    m_bof = m_eof = false;
    // The position stays at the same index, so the following record takes the deleted one's place;
    // deleting the last of five rows at position 4 leaves position 3.
    setPos(m_rowIds.isEmpty() ? -1 : qMin(pos, int(m_rowIds.size()) - 1));
    notify();
    return true;
}

bool CiclaraTable::emptyTable()
{
    // A closed table is emptied through a temporary connection of its own and stays closed; an
    // open table is reloaded, empty, with no current record.
    bool reopen = isOpen();
    QString conn = m_connection;
    bool ownConnection = false;
    if (!reopen) {
        conn = Db::OpenConnection(m_path, &m_error);
        if (conn.isEmpty())
            return false;
        ownConnection = true;
    }
    bool ok;
    {
        QSqlQuery q(QSqlDatabase::database(conn, false));
        ok = q.exec(QStringLiteral("DELETE FROM ") + quoted(m_def.tableName));
        if (!ok)
            m_error = q.lastError().text();
    }
    if (ownConnection)
        Db::CloseConnection(conn);
    if (reopen) {
        m_state = State::Browse;
        loadRowIds();
        setPos(-1);
        notify();
    }
    return ok;
}

CiclaraTable::Bookmark CiclaraTable::bookmark() const
{
    // The rowid of the current row, or 0 when there is none.
    return (isOpen() && m_pos >= 0) ? m_rowIds.at(m_pos) : 0;
}

bool CiclaraTable::gotoBookmark(Bookmark bm)
{
    // A bookmark whose row is no longer loaded returns false and leaves the position unchanged.
    const int index = int(m_rowIds.indexOf(bm));
    if (index < 0)
        return false;
    m_bof = m_eof = false;
    setPos(index);
    notify();
    return true;
}

bool CiclaraTable::transaction()
{
    return isOpen() ? db().transaction() : fail(QStringLiteral("Table is not open"));
}

bool CiclaraTable::commit()
{
    if (!isOpen())
        return fail(QStringLiteral("Table is not open"));
    QSqlDatabase d = db();
    if (!d.commit())
        return fail(d.lastError().text());
    return true;
}

bool CiclaraTable::rollback()
{
    if (!isOpen())
        return fail(QStringLiteral("Table is not open"));
    QSqlDatabase d = db();
    const bool ok = d.rollback();
    // The current rowid is read before reloading so the same row can be found again; if it is gone
    // the table moves to the first row. The rollback result is returned, but the reload happens in
    // either case.
    const qint64 rowId = bookmark();
    loadRowIds();
    const int index = int(m_rowIds.indexOf(rowId));
    setPos(index >= 0 ? index : (m_rowIds.isEmpty() ? -1 : 0));
    notify();
    return ok;
}

void CiclaraTable::refresh()
{
    if (!isOpen())
        return;
    // The current row is kept by rowid; if it is gone, the same index is used, clamped to the rows
    // left: position 7 with five rows left becomes 4.
    const qint64 rowId = bookmark();
    const int pos = m_pos;
    loadRowIds();
    int index = int(m_rowIds.indexOf(rowId));
    if (index < 0)
        index = m_rowIds.isEmpty() ? -1 : qMin(qMax(pos, 0), int(m_rowIds.size()) - 1);
    setPos(index);
    notify();
}

void CiclaraTable::disableControls()
{
    // Calls nest, so each disableControls needs its own enableControls.
    ++m_disabled;
}

void CiclaraTable::enableControls()
{
    // Extra enable calls are ignored; the call that brings the count back to zero sends one
    // dataChanged, whether or not anything changed meanwhile.
    if (m_disabled > 0 && --m_disabled == 0)
        emit dataChanged();
}
