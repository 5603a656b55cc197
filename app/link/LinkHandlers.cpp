// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkHandlers.h"

#include "CiclaraTable.h"
#include "Globals.h"
#include "ShareBlock.h"
#include "UserBackup.h"
#include "UserStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

#include <functional>
#include <vector>

using ShareBlock::Payload;

namespace {

// The desktop user taken when the handheld sends an empty name; see UserForHotSyncName.
const QString DefaultHotSyncUser = QStringLiteral("Palm3c");

// One connection on a table file for the length of one handler.
class TableFile
{
public:
    // A missing file is never created here. The connection stays empty and the reason names the
    // path, so select and changeAll return false and error() explains why. An empty path, as
    // tablePath gives with no user selected, takes the same route.
    explicit TableFile(const QString& path)
    {
        if (!path.isEmpty() && QFile::exists(path))
            m_connection = Db::OpenConnection(path, &m_error);
        else
            m_error = QStringLiteral("missing table ") + path;
    }
    // Closes only a connection that was opened, so each handler's table is released when the
    // handler returns.
    ~TableFile()
    {
        if (!m_connection.isEmpty())
            Db::CloseConnection(m_connection);
    }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    bool isOpen() const { return !m_connection.isEmpty(); }
    // The false argument fetches the named connection without opening it again.
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }
    QString error() const { return m_error; }

    // Rows of a query, each as its list of column values.
    bool select(const QString& sql, QList<QVariantList>* rows)
    {
        if (!isOpen())
            return false;
        QSqlQuery q(db());
        // Each row is read once, so a forward-only query suffices. Rows are appended to whatever
        // `rows` already holds.
        q.setForwardOnly(true);
        if (!q.exec(sql))
            return fail(q.lastError().text());
        while (q.next()) {
            QVariantList row;
            // Every column in SELECT order, so callers read values by position: row.at(0) is the
            // first selected column.
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            rows->append(row);
        }
        return true;
    }

    // Runs the change in one transaction: all of it is kept, or none.
    bool changeAll(const std::function<bool(QSqlDatabase&, QString*)>& change)
    {
        if (!isOpen())
            return false;
        QSqlDatabase d = db();
        // A failed begin changes nothing; only the reason is kept for error().
        if (!d.transaction())
            return fail(d.lastError().text());
        QString why;
        // The change gives its reason through `why`. Rolling back also undoes statements it
        // already ran, e.g. the DELETE done before a failed INSERT, so the table stays as it was.
        if (!change(d, &why)) {
            d.rollback();
            return fail(why);
        }
        // A failed commit is rolled back too, with the commit error kept as the reason.
        if (!d.commit()) {
            why = d.lastError().text();
            d.rollback();
            return fail(why);
        }
        return true;
    }

private:
    // Stores the reason and returns false, so callers can end with `return fail(...)`.
    bool fail(const QString& why)
    {
        m_error = why;
        return false;
    }

    QString m_connection;
    QString m_error;
};

// Runs a prepared statement once per bound row; false and the reason at the first failure.
bool execEach(QSqlDatabase& db, const QString& sql, const QList<QVariantList>& rows, QString* why)
{
    // One prepared query is reused for every row, with values bound by position. An empty `rows`
    // runs nothing and returns true.
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        *why = q.lastError().text();
        return false;
    }
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row.at(i));
        if (!q.exec()) {
            *why = q.lastError().text();
            return false;
        }
    }
    return true;
}

// A statement without parameters, run exactly once through execEach with a single empty row.
bool execOne(QSqlDatabase& db, const QString& sql, QString* why)
{
    return execEach(db, sql, {QVariantList()}, why);
}

// Dates are written and read in the storage form Db uses for date fields, so they compare with
// dates written by the rest of the program.
QString dateText(const QDate& date)
{
    return Db::ToStorage(FieldType::Date, date).toString();
}

QDate dateFrom(const QVariant& stored)
{
    return Db::FromStorage(FieldType::Date, stored).toDate();
}

// Handheld texts are UTF-8 when this program wrote them; bytes that are not UTF-8 come
// from elsewhere and are read as Latin-1 rather than lost.
QString textFromHandheld(const QByteArray& bytes)
{
    // Stateless decoding of the whole buffer. If any sequence is not valid UTF-8, the whole text
    // is read again as Latin-1; e.g. a lone byte 0xE9 is invalid UTF-8 and becomes é.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

template <typename Record>
std::vector<Record> fetchRecords(const unsigned char* block, Payload kind, bool* ok)
{
    // Sized to the payload's capacity so fetch can write up to the maximum. Then cut to the count
    // fetch reports, or to empty when there is no block or fetch fails.
    std::vector<Record> records(std::size_t(ShareBlock::capacity(kind)));
    int32_t count = 0;
    *ok = block && ShareBlock::fetch(block, kind, records.data(), &count);
    records.resize(*ok ? std::size_t(count) : 0);
    return records;
}

} // namespace

std::optional<quint16> EncodePackedDate(const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    // An invalid date gives no value, which every get handler turns into a refusal of the whole
    // message.
    return Link::encodePackedDate(date.year(), date.month(), date.day());
}

QDate DecodePackedDate(quint16 value)
{
    const auto day = Link::decodePackedDate(value);
    // A value the link library cannot unpack gives an invalid QDate, which dateText then writes in
    // Db's storage form.
    return day ? QDate(day->year, day->month, day->day) : QDate();
}

// Every line break becomes CR LF, whether it is a lone CR, a lone LF or a CR LF pair. For example,
// "a\rb\nc\r\nd" becomes "a\r\nb\r\nc\r\nd": the CR after c skips the LF that follows it.
QString NoteForDesktop(const QString& handheldText)
{
    QString out;
    out.reserve(handheldText.size() + 8);
    for (int i = 0; i < handheldText.size(); ++i) {
        const QChar c = handheldText.at(i);
        if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\r\n");
            if (i + 1 < handheldText.size() && handheldText.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

// Dropping every CR turns desktop CR LF breaks into plain LF, the reverse of NoteForDesktop.
QString NoteForHandheld(const QString& desktopText)
{
    QString out = desktopText;
    out.remove(QLatin1Char('\r'));
    // A zero byte ends a text in the note array; one inside a note would shift every
    // later note onto the wrong day.
    out.remove(QChar(0));
    return out;
}

// Every data handler reads or writes this block. With a null block the get handlers refuse, and
// the set handlers fail through fetchRecords.
LinkHandlers::LinkHandlers(unsigned char* block) : m_block(block) {}

// Each known message maps to one handler, and LM_CLOSE and unknown messages answer 0. Data
// handlers answer 1 on success and 0 when they refuse.
qint32 LinkHandlers::handle(quint32 message)
{
    switch (int(message)) {
    case Link::LM_SETUSERNAME:
        return setUserName();
    case Link::LM_GETSUPPORTEDVERSIONS:
        return getSupportedVersions();
    case Link::LM_GETTEMPERATURES:
        return getTemperatures();
    case Link::LM_SETTEMPERATURES:
        return setTemperatures();
    case Link::LM_GETCYCLES:
        return getCycles();
    case Link::LM_SETCYCLES:
        return setCycles();
    case Link::LM_GETPILLS:
        return getPills();
    case Link::LM_SETPILLS:
        return setPills();
    case Link::LM_GETNOTERECORDS:
        return getNoteRecords();
    case Link::LM_SETNOTERECORDS:
        return setNoteRecords();
    case Link::LM_GETNOTEARRAY:
        return getNoteArray();
    case Link::LM_SETNOTEARRAY:
        return setNoteArray();
    case Link::LM_CLOSE:
        close();
        return 0;
    default:
        return 0;
    }
}

// An empty name maps to the default user, and a name UserStore accepts is used unchanged. Any
// other name gives an empty string, which setUserName refuses.
QString LinkHandlers::UserForHotSyncName(const QString& hotSyncName)
{
    if (hotSyncName.isEmpty())
        return DefaultHotSyncUser;
    return UserStore::IsValidUserName(hotSyncName) ? hotSyncName : QString();
}

QString LinkHandlers::logFile() const
{
    const QString name = QString::fromLatin1(UserBackup::SyncLogName);
    // Until a user is selected the log is kept in the program folder; afterwards it is kept in her
    // own folder.
    return m_user.isEmpty() ? Globals::ProgramDir() + name : UserStore::UserFile(m_user, name);
}

void LinkHandlers::AppendSyncLog(const QString& text) const
{
    // Without a user the log is written only when EnsureDataRoot succeeds. A log file that cannot
    // be opened is skipped without error.
    if (!m_user.isEmpty() || Globals::EnsureDataRoot()) {
        QFile log(logFile());
        if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            const QDateTime now = QDateTime::currentDateTime();
            const QLocale locale = QLocale::system();
            // Each entry is the local short date, the long time, " - ", the text and a newline,
            // written as UTF-8.
            log.write((locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                       locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral(" - ") +
                       text + QLatin1Char('\n'))
                          .toUtf8());
        }
    }
}

QString LinkHandlers::tablePath(const QString& fileName) const
{
    // Empty when no user is selected, which TableFile reports as a missing table.
    return m_user.isEmpty() ? QString() : UserStore::UserFile(m_user, fileName);
}

// Logs the reason and answers 0, but sets no failure flag. Handlers whose refusal must undo the
// synchronisation set m_failed themselves.
qint32 LinkHandlers::refuse(const QString& why)
{
    AppendSyncLog(QStringLiteral("Refused: ") + why);
    return 0;
}

qint32 LinkHandlers::setUserName()
{
    // Zero-filled, so QByteArray(buffer) below stops at the first zero byte.
    char buffer[101] = {};
    int32_t length = int32_t(sizeof buffer);
    if (!m_block || !ShareBlock::fetchUserName(m_block, buffer, &length)) {
        // Nobody is selected: the data messages that follow answer 0 and touch nothing.
        m_user.clear();
        return refuse(QStringLiteral("Error : Empty Username"));
    }
    const QString hotSyncName = textFromHandheld(QByteArray(buffer));
    const QString name = UserForHotSyncName(hotSyncName);

    // A second user name in one run: the same user keeps the backup made at the first,
    // which holds her files as they were before anything was replaced.
    if (!m_backupUser.isEmpty() && m_backupUser == name) {
        // No recovery and no new backup: the changes received since the first name are kept, and
        // close() still decides on the original backup.
        m_user = name;
        Globals::SetActiveUser(name);
        AppendSyncLog(name + QStringLiteral(" user data is ready"));
        return 1;
    }
    // Another user's synchronisation did not finish: her files go back as they were.
    if (!m_backupUser.isEmpty()) {
        UserBackup::RecoverBackup(m_backupUser);
        m_backupUser.clear();
    }
    // A new selection starts from nothing. There is no user until every step below succeeds, no
    // failure carried over, and no note records left from an earlier user.
    m_user.clear();
    m_failed = false;
    m_noteRecords.clear();
    if (name.isEmpty())
        return refuse(QStringLiteral("the user name \"") + hotSyncName +
                      QStringLiteral("\" cannot be a desktop user"));

    qint32 answer = 0;
    // An existing user answers 1. A folder taken as it is, or a user created here, answers 0,
    // though she is selected all the same if the later steps succeed.
    if (UserStore::ListUsers().contains(name)) {
        answer = 1;
    } else if (QFileInfo::exists(UserStore::UserFolder(name))) {
        // A folder of that name that holds no diary yet is taken as it is: its missing
        // tables are made below, without a question nobody is there to answer.
    } else if (!UserStore::CreateDefaultUser(name)) {
        return refuse(QStringLiteral("Cannot create user ") + name);
    }
    Globals::SetActiveUser(name);

    // An earlier synchronisation of hers did not finish: undo it first.
    UserBackup::RecoverBackup(name);
    const QString folder = UserStore::UserFolder(name);
    // Set before CreateMissingTables, which is called without a name and so works on the current
    // user folder.
    Globals::SetCurrentUserDir(folder + QLatin1Char('/'));
    if (!UserStore::CreateMissingTables())
        return refuse(QStringLiteral("Cannot create the tables of ") + name);
    // Without a safety copy nothing may be replaced, so the user stays unselected.
    if (!UserBackup::MakeBackup(name))
        return refuse(QStringLiteral("Cannot create ") + folder + QStringLiteral("/Backup"));
    // Set only after the backup exists. m_backupUser tells close() and a later setUserName whose
    // backup to keep, restore or delete.
    m_backupUser = name;
    m_user = name;

    // Each selected synchronisation starts a fresh log in the user's folder, with the ready line
    // as its first entry.
    QFile::remove(logFile());
    AppendSyncLog(name + QStringLiteral(" user data is ready"));
    // A stored temperatureType of 1 selects Fahrenheit for getTemperatures; any other value falls
    // back to Celsius (0).
    Globals::SetTemperatureScale(UserStore::ReadSystemRecord(name).temperatureType == 1 ? 1 : 0);
    return answer;
}

qint32 LinkHandlers::getSupportedVersions()
{
    AppendSyncLog(QStringLiteral("Supported versions agreed"));
    // Exactly one version is offered; the answer is 1 only when the block takes it.
    const int16_t versions[] = {Link::SupportedVersion};
    const int32_t count = 1;
    return m_block && ShareBlock::store(m_block, Payload::Versions, versions, &count) ? 1 : 0;
}

qint32 LinkHandlers::getTemperatures()
{
    AppendSyncLog(QStringLiteral("Palm SetShareTemperatureTypeData"));
    if (m_user.isEmpty() || !m_block)
        return refuse(QStringLiteral("no user selected"));
    TableFile table(tablePath(Schema::Temperatures().fileName));
    QList<QVariantList> rows;
    if (!table.select(
            QStringLiteral("SELECT Date, Temperature FROM Temperatures ORDER BY Date DESC"), &rows))
        return refuse(table.error());
    AppendSyncLog(QStringLiteral("Before prepare Palm SetShareTemperatureTypeData nItemsCount = %1")
                      .arg(rows.size()));
    // Checked before anything is encoded, so an oversized table is refused without writing to the
    // block.
    if (rows.size() > Link::MaxTemperatureRecords)
        return refuse(QStringLiteral("%1 temperatures do not fit the block").arg(rows.size()));
    // The table holds Fahrenheit values; the handheld gets codes in the scale the user reads in.
    const auto scale = Globals::TemperatureScale() == 1 ? Link::TemperatureScale::Fahrenheit
                                                        : Link::TemperatureScale::Celsius;
    std::vector<Link::LinkTemperatureRecord> records;
    records.reserve(std::size_t(rows.size()));
    for (const QVariantList& row : rows) {
        const QDate date = dateFrom(row.at(0));
        const auto packed = EncodePackedDate(date);
        // The stored value times ten, rounded, e.g. 97.8 gives 978. A date or value Link cannot
        // encode refuses the whole message before the block is written.
        const auto code = Link::encodeTemperatureCode(qRound(row.at(1).toDouble() * 10), scale);
        if (!packed || !code)
            return refuse(QStringLiteral("the temperature of %1 cannot be sent")
                              .arg(date.toString(Qt::ISODate)));
        records.push_back({*packed, *code});
    }
    const int32_t count = int32_t(records.size());
    if (!ShareBlock::store(m_block, Payload::Temperatures, records.data(), &count))
        return refuse(QStringLiteral("the temperatures could not be stored in the block"));
    AppendSyncLog(
        QStringLiteral("After Palm SetShareTemperatureTypeData nItemsCount = %1").arg(count));
    return 1;
}

qint32 LinkHandlers::setTemperatures()
{
    AppendSyncLog(QStringLiteral("Palm GetShareTemperatureTypeData"));
    if (m_user.isEmpty())
        return refuse(QStringLiteral("no user selected"));
    bool ok = false;
    const auto records =
        fetchRecords<Link::LinkTemperatureRecord>(m_block, Payload::Temperatures, &ok);
    // From here on every refusal sets m_failed, so close() restores the backup instead of keeping
    // a half-received diary.
    if (!ok) {
        m_failed = true;
        return refuse(QStringLiteral("Error : temperature count do not exists"));
    }
    AppendSyncLog(
        QStringLiteral("After GetShareTemperatureTypeData nItemsCount = %1").arg(records.size()));
    QList<QVariantList> rows;
    for (const auto& r : records) {
        const auto decoded = Link::decodeTemperatureCode(r.temperature);
        if (!decoded) {
            m_failed = true;
            return refuse(QStringLiteral("a temperature code cannot be read"));
        }
        // Tenths back to stored degrees, e.g. 978 becomes 97.8.
        rows.append({dateText(DecodePackedDate(r.date)), decoded->fahrenheitTenths / 10.0});
    }
    // The handheld's scale becomes the user's scale.
    const int scale =
        !records.empty() && records.front().temperature > Link::TemperatureCodeCelsiusLimit ? 1 : 0;
    TableFile table(tablePath(Schema::Temperatures().fileName));
    // Old readings are deleted and the received ones inserted in one transaction, so a failed
    // insert leaves the old readings in place.
    if (!table.changeAll([&](QSqlDatabase& db, QString* why) {
            return execOne(db, QStringLiteral("DELETE FROM Temperatures"), why) &&
                   execEach(db,
                            QStringLiteral("INSERT INTO Temperatures (Date, Temperature) "
                                           "VALUES (?, ?)"),
                            rows, why);
        })) {
        m_failed = true;
        return refuse(QStringLiteral("temperatures not stored: ") + table.error());
    }
    TableFile system(tablePath(Schema::System().fileName));
    // The scale goes into the System table in a separate transaction after the readings. If it
    // fails, the readings are already replaced and m_failed makes close() restore the backup.
    if (!system.changeAll([&](QSqlDatabase& db, QString* why) {
            return execEach(db, QStringLiteral("UPDATE System SET TemperatureType = ?"), {{scale}},
                            why);
        })) {
        m_failed = true;
        return refuse(QStringLiteral("temperature scale not stored: ") + system.error());
    }
    // Taken over only after both tables are written.
    Globals::SetTemperatureScale(scale);
    return 1;
}

qint32 LinkHandlers::getCycles()
{
    AppendSyncLog(QStringLiteral("Palm SetShareCycleTypeData"));
    if (m_user.isEmpty() || !m_block)
        return refuse(QStringLiteral("no user selected"));
    TableFile table(tablePath(Schema::Cycle().fileName));
    QList<QVariantList> rows;
    // Newest first, like the temperatures. MenzLength goes into the record's 16-bit field and
    // CycleLength into its 32-bit one.
    if (!table.select(
            QStringLiteral("SELECT Date, MenzLength, CycleLength FROM Cycle ORDER BY Date DESC"),
            &rows))
        return refuse(table.error());
    AppendSyncLog(QStringLiteral("Before prepare Palm SetShareCycleTypeData nItemsCount = %1")
                      .arg(rows.size()));
    if (rows.size() > Link::MaxCycleRecords)
        return refuse(QStringLiteral("%1 cycles do not fit the block").arg(rows.size()));
    std::vector<Link::LinkCycleRecord> records;
    records.reserve(std::size_t(rows.size()));
    for (const QVariantList& row : rows) {
        const QDate date = dateFrom(row.at(0));
        const auto packed = EncodePackedDate(date);
        if (!packed)
            return refuse(
                QStringLiteral("the cycle of %1 cannot be sent").arg(date.toString(Qt::ISODate)));
        // The lengths are narrowed to the record's field types as they are.
        records.push_back({*packed, int16_t(row.at(1).toInt()), int32_t(row.at(2).toInt())});
    }
    const int32_t count = int32_t(records.size());
    if (!ShareBlock::store(m_block, Payload::Cycles, records.data(), &count))
        return refuse(QStringLiteral("Error : Cycles count do not exists"));
    AppendSyncLog(QStringLiteral("After Palm SetShareCycleTypeData nItemsCount = %1").arg(count));
    return 1;
}

qint32 LinkHandlers::setCycles()
{
    AppendSyncLog(QStringLiteral("Palm GetShareCycleTypeData"));
    if (m_user.isEmpty())
        return refuse(QStringLiteral("no user selected"));
    bool ok = false;
    const auto records = fetchRecords<Link::LinkCycleRecord>(m_block, Payload::Cycles, &ok);
    if (!ok) {
        m_failed = true;
        return refuse(QStringLiteral("Error : received cycles count"));
    }
    AppendSyncLog(
        QStringLiteral("After Palm GetShareCycleTypeData nItemsCount = %1").arg(records.size()));
    QList<QVariantList> rows;
    // The received lengths are stored as they come, each record with its decoded date.
    for (const auto& r : records)
        rows.append({dateText(DecodePackedDate(r.date)), int(r.periodLength), int(r.cycleLength)});
    TableFile table(tablePath(Schema::Cycle().fileName));
    if (!table.changeAll([&](QSqlDatabase& db, QString* why) {
            // Delete and insert share one transaction, so a failed insert keeps the old cycles.
            return execOne(db, QStringLiteral("DELETE FROM Cycle"), why) &&
                   execEach(db,
                            QStringLiteral("INSERT INTO Cycle (Date, MenzLength, CycleLength) "
                                           "VALUES (?, ?, ?)"),
                            rows, why);
        })) {
        m_failed = true;
        return refuse(QStringLiteral("cycles not stored: ") + table.error());
    }
    return 1;
}

qint32 LinkHandlers::getPills()
{
    AppendSyncLog(QStringLiteral("Palm SetSharePillTypeData"));
    if (m_user.isEmpty() || !m_block)
        return refuse(QStringLiteral("no user selected"));
    AppendSyncLog(QStringLiteral("Before prepare Palm SetSharePillTypeData nItemsCount = 0"));
    TableFile table(tablePath(Schema::Pills().fileName));
    QList<QVariantList> rows;
    // Only days marked as pill days are sent, oldest first. Each record carries the date, the hour
    // and the minute.
    if (!table.select(
            QStringLiteral("SELECT Date, PillTime FROM Pills WHERE Pill = 1 ORDER BY Date"), &rows))
        return refuse(table.error());
    if (rows.size() > Link::MaxPillRecords)
        return refuse(QStringLiteral("%1 pill days do not fit the block").arg(rows.size()));
    std::vector<Link::LinkPillRecord> records;
    records.reserve(std::size_t(rows.size()));
    for (const QVariantList& row : rows) {
        const QDate date = dateFrom(row.at(0));
        const auto packed = EncodePackedDate(date);
        if (!packed)
            return refuse(
                QStringLiteral("the pill of %1 cannot be sent").arg(date.toString(Qt::ISODate)));
        const QTime time = Db::FromStorage(FieldType::Time, row.at(1)).toTime();
        // A missing or unreadable time is sent as 00:00.
        records.push_back({*packed, uint8_t(time.isValid() ? time.hour() : 0),
                           uint8_t(time.isValid() ? time.minute() : 0)});
    }
    const int32_t count = int32_t(records.size());
    if (!ShareBlock::store(m_block, Payload::Pills, records.data(), &count))
        return refuse(QStringLiteral("the pills could not be stored in the block"));
    AppendSyncLog(
        QStringLiteral("After prepare Palm SetSharePillTypeData nItemsCount = %1").arg(count));
    return 1;
}

qint32 LinkHandlers::setPills()
{
    AppendSyncLog(QStringLiteral("Palm GetSharePillTypeData"));
    if (m_user.isEmpty())
        return refuse(QStringLiteral("no user selected"));
    bool ok = false;
    const auto records = fetchRecords<Link::LinkPillRecord>(m_block, Payload::Pills, &ok);
    if (!ok) {
        m_failed = true;
        return refuse(QStringLiteral("Error : received pills count"));
    }
    AppendSyncLog(
        QStringLiteral("After Palm GetSharePillTypeData nItemsCount = %1").arg(records.size()));
    QList<QVariantList> rows;
    for (const auto& r : records)
        rows.append({dateText(DecodePackedDate(r.date)),
                     Db::ToStorage(FieldType::Time, QTime(r.hour, r.minute, 0))});
    // Every diary day goes: the note messages that follow bring bleeding and notes back.
    TableFile table(tablePath(Schema::Pills().fileName));
    // After the DELETE, the ON CONFLICT clause only applies when the handheld sends one date
    // twice. The later record's time then wins, and the day stays a single row.
    if (!table.changeAll([&](QSqlDatabase& db, QString* why) {
            return execOne(db, QStringLiteral("DELETE FROM Pills"), why) &&
                   execEach(db,
                            QStringLiteral("INSERT INTO Pills (Date, PillTime, Pill) "
                                           "VALUES (?, ?, 1) ON CONFLICT(Date) DO UPDATE SET "
                                           "PillTime = excluded.PillTime, Pill = 1"),
                            rows, why);
        })) {
        m_failed = true;
        return refuse(QStringLiteral("pills not stored: ") + table.error());
    }
    return 1;
}

namespace {
// The diary days the handheld keeps as note records: those with bleeding or a note.
const QString NoteDaysQuery =
    QStringLiteral("SELECT Date, Bleeding, Note FROM Pills WHERE (Bleeding IS NOT NULL AND "
                   "Bleeding <> 0) OR (Note IS NOT NULL AND Note <> '') ORDER BY Date");
} // namespace

qint32 LinkHandlers::getNoteRecords()
{
    AppendSyncLog(QStringLiteral("Palm SetShareNoteRecordTypeData"));
    if (m_user.isEmpty() || !m_block)
        return refuse(QStringLiteral("no user selected"));
    // The note records and the note array are both built from NoteDaysQuery in date order, so the
    // n-th text in the array belongs to the n-th record.
    TableFile table(tablePath(Schema::Pills().fileName));
    QList<QVariantList> rows;
    if (!table.select(NoteDaysQuery, &rows))
        return refuse(table.error());
    AppendSyncLog(QStringLiteral("Before prepare Palm SetShareNoteRecordTypeData "
                                 "g_NoteRecordItemsCount = %1")
                      .arg(rows.size()));
    if (rows.size() > Link::MaxNoteRecords)
        return refuse(QStringLiteral("%1 note days do not fit the block").arg(rows.size()));
    std::vector<Link::LinkNoteRecord> records;
    records.reserve(std::size_t(rows.size()));
    for (const QVariantList& row : rows) {
        const QDate date = dateFrom(row.at(0));
        const auto packed = EncodePackedDate(date);
        if (!packed)
            return refuse(
                QStringLiteral("the diary day %1 cannot be sent").arg(date.toString(Qt::ISODate)));
        // Desktop bleeding is translated to the handheld's code; a value without one is sent as 0.
        // The record's third field is always sent as 0.
        const auto code = Link::handheldBleedingCode(row.at(1).toInt());
        records.push_back({*packed, uint8_t(code ? *code : 0), 0});
    }
    const int32_t count = int32_t(records.size());
    if (!ShareBlock::store(m_block, Payload::NoteRecords, records.data(), &count))
        return refuse(QStringLiteral("the note records could not be stored in the block"));
    AppendSyncLog(QStringLiteral("After prepare Palm SetShareNoteRecordTypeData "
                                 "g_NoteRecordItemsCount = %1")
                      .arg(count));
    return 1;
}

qint32 LinkHandlers::setNoteRecords()
{
    AppendSyncLog(QStringLiteral("Palm GetShareNoteRecordTypeData"));
    // Cleared before any check, so after a refusal setNoteArray finds no records and its texts
    // cannot match stale days.
    m_noteRecords.clear();
    if (m_user.isEmpty())
        return refuse(QStringLiteral("no user selected"));
    bool ok = false;
    const auto records = fetchRecords<Link::LinkNoteRecord>(m_block, Payload::NoteRecords, &ok);
    if (!ok) {
        m_failed = true;
        return refuse(QStringLiteral("Error : received NoteRecords count"));
    }
    AppendSyncLog(QStringLiteral("After Palm GetShareNoteRecordTypeData g_NoteRecordItemsCount=%1")
                      .arg(records.size()));
    QList<QVariantList> days;
    QList<QVariantList> bleeding;
    for (const auto& r : records) {
        const QString day = dateText(DecodePackedDate(r.date));
        // Every received day gets a row, even one whose bleeding code is not translated.
        days.append({day});
        // A code without a desktop counterpart leaves the day's bleeding as it is.
        if (const auto code = Link::desktopBleedingCode(r.bleeding))
            bleeding.append({*code, day});
    }
    TableFile table(tablePath(Schema::Pills().fileName));
    if (!table.changeAll([&](QSqlDatabase& db, QString* why) {
            // INSERT OR IGNORE makes sure each day has a row without overwriting an existing one.
            // Then bleeding is set only for days whose code translated; both steps share one
            // transaction.
            return execEach(db, QStringLiteral("INSERT OR IGNORE INTO Pills (Date) VALUES (?)"),
                            days, why) &&
                   execEach(db, QStringLiteral("UPDATE Pills SET Bleeding = ? WHERE Date = ?"),
                            bleeding, why);
        })) {
        m_failed = true;
        return refuse(QStringLiteral("note records not stored: ") + table.error());
    }
    // Kept for setNoteArray, which pairs each text with these records by position.
    m_noteRecords = QList<Link::LinkNoteRecord>(records.begin(), records.end());
    return 1;
}

qint32 LinkHandlers::getNoteArray()
{
    AppendSyncLog(QStringLiteral("Palm SetShareNoteArrayData"));
    if (m_user.isEmpty() || !m_block)
        return refuse(QStringLiteral("no user selected"));
    TableFile table(tablePath(Schema::Pills().fileName));
    AppendSyncLog(QStringLiteral("Befor Palm SetShareNoteArrayData get memory"));
    QList<QVariantList> rows;
    if (!table.select(NoteDaysQuery, &rows))
        return refuse(table.error());
    QByteArray bytes;
    int withReturns = 0;
    for (const QVariantList& row : rows) {
        QString note = row.at(2).toString();
        // Counts the note's UTF-8 bytes with any CRs still in, plus one terminator, for the log
        // only. It differs from the array size by the number of CRs that NoteForHandheld removes.
        withReturns += int(note.remove(QChar(0)).toUtf8().size()) + 1;
        bytes += NoteForHandheld(note).toUtf8();
        // A terminator follows every note, empty ones included, so the array holds one text per
        // record; e.g. the notes "a" and "" give the bytes 'a', 0, 0.
        bytes += '\0';
    }
    AppendSyncLog(
        QStringLiteral("After Palm SetShareNoteArrayData strlen nItemsCount=%1").arg(withReturns));
    AppendSyncLog(
        QStringLiteral("Befor Palm SetShareNoteArrayData nItemsCount=%1").arg(bytes.size()));
    if (bytes.size() > Link::MaxNoteArrayBytes)
        return refuse(QStringLiteral("%1 bytes of notes do not fit the block").arg(bytes.size()));
    const int32_t count = int32_t(bytes.size());
    if (!ShareBlock::store(m_block, Payload::NoteArray, bytes.constData(), &count))
        return refuse(QStringLiteral("the notes could not be stored in the block"));
    AppendSyncLog(QStringLiteral("after Palm SetShareNoteArrayData nItemsCount=%1").arg(count));
    return 1;
}

qint32 LinkHandlers::setNoteArray()
{
    AppendSyncLog(QStringLiteral("Palm GetShareNoteArrayData"));
    if (m_user.isEmpty())
        return refuse(QStringLiteral("no user selected"));
    AppendSyncLog(QStringLiteral("Befor Palm GetShareNoteArrayData nItemsCount=0"));
    bool ok = false;
    // ok is false when there is no block or the fetch fails; the bytes are cut to the received
    // count.
    const auto bytes = fetchRecords<char>(m_block, Payload::NoteArray, &ok);
    if (!ok) {
        m_failed = true;
        return refuse(QStringLiteral("the note texts could not be read from the block"));
    }
    AppendSyncLog(
        QStringLiteral("after Palm GetShareNoteArrayData nItemsCount=%1").arg(bytes.size()));
    // One text per note record, in the same order; a count that differs would pair the
    // texts with the wrong days.
    QList<QByteArray> texts = QByteArray(bytes.data(), qsizetype(bytes.size())).split('\0');
    // Splitting 'a', 0, 0 gives "a", "" and "". Dropping the last piece, which follows the final
    // terminator, leaves two texts for two records.
    if (!texts.isEmpty())
        texts.removeLast(); // after the last terminator
    if (texts.size() != m_noteRecords.size()) {
        m_failed = true;
        return refuse(QStringLiteral("%1 note texts for %2 note records")
                          .arg(texts.size())
                          .arg(m_noteRecords.size()));
    }
    QList<QVariantList> notes;
    for (int i = 0; i < texts.size(); ++i) {
        // An empty text leaves that day's stored note unchanged rather than clearing it.
        if (texts.at(i).isEmpty())
            continue;
        notes.append({dateText(DecodePackedDate(m_noteRecords.at(i).date)),
                      NoteForDesktop(textFromHandheld(texts.at(i)))});
    }
    TableFile table(tablePath(Schema::Pills().fileName));
    // A day missing from the table is added with only its note. An existing day keeps its other
    // fields and gets the received note.
    if (!table.changeAll([&](QSqlDatabase& db, QString* why) {
            return execEach(db,
                            QStringLiteral("INSERT INTO Pills (Date, Note) VALUES (?, ?) "
                                           "ON CONFLICT(Date) DO UPDATE SET Note = excluded.Note"),
                            notes, why);
        })) {
        m_failed = true;
        return refuse(QStringLiteral("notes not stored: ") + table.error());
    }
    return 1;
}

// The final message of a synchronisation. With no failure the backup is deleted and the received
// data stays; after any failure the backup is restored. m_backupUser is cleared either way, so a
// later setUserName does not recover it again.
void LinkHandlers::close()
{
    if (!m_backupUser.isEmpty()) {
        if (m_failed) {
            // Part of what the handheld sent was refused: the desktop keeps all of her data
            // as it was rather than a mix of both sides.
            if (UserBackup::RecoverBackup(m_backupUser))
                AppendSyncLog(QStringLiteral("Refused data: the user data was restored from "
                                             "the backup"));
            else
                AppendSyncLog(QStringLiteral("Refused data: the backup could not be restored "
                                             "and is kept for the next start"));
        } else {
            UserBackup::DeleteBackup(m_backupUser);
        }
        m_backupUser.clear();
    }
    // Written whether or not a user was selected, so every run ends its log with this line.
    AppendSyncLog(QStringLiteral("Hotsync finished."));
}
