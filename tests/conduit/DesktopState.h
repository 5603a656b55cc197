// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the stand-in desktop program holds, kept in a file between its runs: the user it was
// told about and its four kinds of records as they travel through the link. The test writes
// the desktop's data before a HotSync and reads what it holds afterwards.
#include "LinkHeader.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <vector>

struct DesktopState
{
    QByteArray userName;
    std::vector<Link::LinkTemperatureRecord> temperatures;
    std::vector<Link::LinkCycleRecord> cycles;
    std::vector<Link::LinkPillRecord> pills;
    std::vector<Link::LinkNoteRecord> notes;
    QByteArray texts;

    template <typename R> static QByteArray bytes(const std::vector<R>& v)
    {
        return QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size() * sizeof(R)));
    }
    template <typename R> static std::vector<R> records(const QByteArray& b)
    {
        std::vector<R> v(size_t(b.size()) / sizeof(R));
        if (!v.empty())
            std::memcpy(v.data(), b.constData(), v.size() * sizeof(R));
        return v;
    }

    bool save(const QString& path) const
    {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QDataStream out(&f);
        out << userName << bytes(temperatures) << bytes(cycles) << bytes(pills) << bytes(notes)
            << texts;
        return f.commit();
    }
    bool load(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QDataStream in(&f);
        QByteArray t, c, p, n;
        in >> userName >> t >> c >> p >> n >> texts;
        temperatures = records<Link::LinkTemperatureRecord>(t);
        cycles = records<Link::LinkCycleRecord>(c);
        pills = records<Link::LinkPillRecord>(p);
        notes = records<Link::LinkNoteRecord>(n);
        return in.status() == QDataStream::Ok;
    }
};
