// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CiclaraTable.h"
#include "Globals.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QDir>
#include <QFile>

#include <memory>

// A fresh home with one default user "Maria" (all four tables), her Temperatures.dat open,
// the message answerer, and helpers to fill and read the table as "yyyy-MM-dd 97.9, ...".
class TemperatureFixture
{
public:
    // Made fresh by each setUp and dropped by tearDown, so no test sees another test's users,
    // files or shown messages.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<MessageAnswerer> messages;
    std::unique_ptr<CiclaraTable> table;

    // The home comes first so that the user's folders and files are made inside it. The active
    // user and the user folder, with its trailing slash, are set before the table opens. Returns
    // false if "Maria" cannot be made, with home and messages already in place.
    bool setUp()
    {
        home = std::make_unique<TestHome>();
        messages = std::make_unique<MessageAnswerer>();
        if (!UserStore::CreateDefaultUser(QStringLiteral("Maria")))
            return false;
        Globals::SetActiveUser(QStringLiteral("Maria"));
        Globals::SetCurrentUserDir(UserStore::UserFolder(QStringLiteral("Maria")) +
                                   QLatin1Char('/'));
        table = std::make_unique<CiclaraTable>(Schema::Temperatures());
        table->setFileName(temperaturesPath());
        return table->open();
    }
    void tearDown()
    {
        // Runs in the reverse order of setUp, so the table goes before the home that holds its
        // file.
        table.reset();
        messages.reset();
        home.reset();
    }

    static QString temperaturesPath()
    {
        return UserStore::UserFile(QStringLiteral("Maria"), QStringLiteral("Temperatures.dat"));
    }
    static QString systemPath()
    {
        return UserStore::UserFile(QStringLiteral("Maria"), QStringLiteral("System.dat"));
    }
    // A file that cannot be opened yields an empty array, so a missing file compares equal to an
    // empty one.
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Rows are split on ", " and each row on a space, as "2026-03-09 97.7" gives an ISO date and a
    // double. Stops at the first post that fails, keeping the rows posted before it. On success
    // the table is left on its first record.
    bool fill(const QString& rows)
    {
        for (const QString& row : rows.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QStringList f = row.split(QLatin1Char(' '));
            table->insert();
            table->setValue(QStringLiteral("Date"), QDate::fromString(f.at(0), Qt::ISODate));
            table->setValue(QStringLiteral("Temperature"), f.at(1).toDouble());
            if (!table->post())
                return false;
        }
        table->first();
        return true;
    }
    // Reads each record by index, without moving the table. The temperature is printed by
    // arg(double) with its default format, so 98.0 is written as "98" and 97.9 as "97.9".
    QString dump() const
    {
        QStringList rows;
        for (int i = 0; i < table->recordCount(); ++i) {
            const QVariantMap r = table->recordAt(i);
            rows << QStringLiteral("%1 %2")
                        .arg(r.value(QStringLiteral("Date")).toDate().toString(Qt::ISODate))
                        .arg(r.value(QStringLiteral("Temperature")).toDouble());
        }
        return rows.join(QStringLiteral(", "));
    }
};
