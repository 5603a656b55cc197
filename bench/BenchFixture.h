// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CiclaraTable.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace Bench {

// Fills a table file in one transaction with the rows the function binds; the fixture is
// not what is measured.
inline bool Fill(const QString& path, const QString& insert, int rows,
                 const std::function<void(QSqlQuery&, int)>& bind)
{
    const QString conn = Db::OpenConnection(path);
    if (conn.isEmpty())
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::database(conn);
        ok = db.transaction();
        QSqlQuery q(db);
        ok = ok && q.prepare(insert);
        for (int i = 0; ok && i < rows; ++i) {
            bind(q, i);
            ok = q.exec();
            if (!ok)
                std::fprintf(stderr, "row %d: %s\n", i, qPrintable(q.lastError().text()));
        }
        q = QSqlQuery();
        ok = ok && db.commit();
    }
    Db::CloseConnection(conn);
    return ok;
}

// Runs the step n times and prints the median and the slowest run in milliseconds.
inline double Measure(const char* what, int n, const std::function<void()>& step)
{
    std::vector<double> ms;
    ms.reserve(n);
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("%-46s median %8.3f ms  max %8.3f ms  (%d runs)\n", what, median, ms.back(), n);
    return median;
}

} // namespace Bench
