// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CiclaraTable.h"
#include "UserStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>

// Direct access to a user's table files, for tests that check what another process wrote.
namespace UserTables {

// Runs the statements on one of the user's tables in one transaction; a failing one fails
// the calling test.
inline void Exec(const QString& user, const QString& table, const QStringList& statements)
{
    const QString conn = Db::OpenConnection(UserStore::UserFile(user, table + ".dat"));
    QVERIFY(!conn.isEmpty());
    {
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        QVERIFY(db.transaction());
        for (const QString& s : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text() + " in " + s));
        }
        QVERIFY(db.commit());
    }
    Db::CloseConnection(conn);
}

// Every row of the table in a file, ordered by its first column, as "field|field|..."
// with "null" for a missing value.
inline QStringList RowsOf(const QString& path, const QString& table)
{
    QStringList rows;
    const QString conn = Db::OpenConnection(path);
    if (conn.isEmpty())
        return {QStringLiteral("<cannot open>")};
    {
        QSqlQuery q(QSqlDatabase::database(conn, false));
        if (!q.exec("SELECT * FROM " + table + " ORDER BY 1"))
            rows << QStringLiteral("<cannot read: ") + q.lastError().text() + QLatin1Char('>');
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
            rows << fields.join('|');
        }
    }
    Db::CloseConnection(conn);
    return rows;
}

// The same for one of the user's tables.
inline QStringList Rows(const QString& user, const QString& table)
{
    return RowsOf(UserStore::UserFile(user, table + ".dat"), table);
}

} // namespace UserTables
