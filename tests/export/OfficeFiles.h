// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads written workbooks and documents back through read_office.py, which uses Debian's
// openpyxl and odfpy: readers that know nothing of the libraries that wrote the files.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// {"cells": {"B6": {...}}, "merges": [...], "widths": {...}} or {"titles", "tables"}; an
// empty object with "error" when the reader failed.
inline QJsonObject ReadOffice(const QString& kind, const QString& path)
{
    QProcess p;
    p.start(QStringLiteral(CICLARA_READER_PYTHON),
            {QStringLiteral(CICLARA_READ_OFFICE), kind, path});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {{QStringLiteral("error"), QString::fromUtf8(p.readAllStandardError())}};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &error);
    if (error.error != QJsonParseError::NoError)
        return {{QStringLiteral("error"), error.errorString()}};
    return doc.object();
}

inline QJsonObject ReadWorkbook(const QString& path)
{
    return ReadOffice(QStringLiteral("xlsx"), path);
}
inline QJsonObject ReadDocument(const QString& path)
{
    return ReadOffice(QStringLiteral("odt"), path);
}

inline QStringList Strings(const QJsonValue& array)
{
    QStringList out;
    for (const QJsonValue& v : array.toArray())
        out << v.toString();
    return out;
}

// The document's table t as rows of cell texts.
inline QList<QStringList> DocRows(const QJsonObject& doc, int t)
{
    QList<QStringList> rows;
    for (const QJsonValue& row : doc.value(QStringLiteral("tables"))
                                     .toArray()
                                     .at(t)
                                     .toObject()
                                     .value(QStringLiteral("rows"))
                                     .toArray())
        rows << Strings(row);
    return rows;
}
