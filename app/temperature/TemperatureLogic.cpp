// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemperatureLogic.h"

#include "CiclaraTable.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MessageBox.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

namespace Temperature {

float MinimumOf(int scale)
{
    return scale == Fahrenheit ? MinFahrenheit : MinCelsius;
}

float MaximumOf(int scale)
{
    return scale == Fahrenheit ? MaxFahrenheit : MaxCelsius;
}

bool InRange(double value, int scale)
{
    // The bounds as single values: 107.6 typed is the same reading as the maximum.
    return float(value) >= MinimumOf(scale) && float(value) <= MaximumOf(scale);
}

double Clamp(double value, int scale)
{
    // NaN fails every comparison, so the negated test sends it to the minimum as well.
    if (!(value > MinimumOf(scale)))
        return MinimumOf(scale);
    // The single-precision maximum 107.6f widens to 107.599998… as a double; rounding gives back
    // 107.6.
    if (value >= MaximumOf(scale))
        return RoundToTenth(MaximumOf(scale));
    return value;
}

float CelsiusToFahrenheit(float c)
{
    // Example: 37 °C gives 37 × 1.8 + 32 = 98.6 °F.
    return float(static_cast<long double>(c) * 1.8L + 32.0L);
}

float FahrenheitToCelsius(float f)
{
    // The constant is 5/9. Example: 98.6 °F gives (98.6 − 32) × 5/9, about 37.0 °C.
    return float((static_cast<long double>(f) - 32.0L) * 0.5555555555555555556L);
}

double RoundToTenth(double x)
{
    if (!std::isfinite(x))
        return x;
    // d.dddddddddddddde±XX: the first 15 significant digits and the exponent.
    const QByteArray text = QByteArray::number(std::fabs(x), 'e', 14);
    const int ePos = text.indexOf('e');
    const int exponent = text.mid(ePos + 1).toInt();
    QByteArray digits = text.left(ePos);
    digits.remove(1, 1);
    // Digits before the decimal point plus the one after it.
    const int keep = exponent + 2;
    // A negative keep means |x| is below 0.01, e.g. 0.004 has exponent −3 and keep −1, so it
    // rounds to zero. With keep 0, e.g. 0.05, n starts at 0 and the digit 5 lifts it to 1, giving
    // 0.1.
    if (keep < 0)
        return 0.0;
    // With an exponent of 13 or more, there is no digit after the first decimal to drop, so x is
    // returned as it is.
    if (keep >= digits.size())
        return x;
    qint64 n = keep > 0 ? digits.left(keep).toLongLong() : 0;
    if (digits.at(keep) >= '5')
        ++n;
    // Returning literal 0.0 avoids −0.0 for small negatives such as −0.04.
    if (n == 0)
        return 0.0;
    const double r = double(n) / 10.0;
    return x < 0 ? -r : r;
}

double DisplayTemperature(double stored, int scale)
{
    if (scale == Fahrenheit)
        return stored;
    // The stored value passes through float before conversion; rounding then removes the noise,
    // e.g. 98.6 gives 37.0.
    return RoundToTenth(FahrenheitToCelsius(float(stored)));
}

double DisplayTemperature(double stored)
{
    return DisplayTemperature(stored, Globals::TemperatureScale());
}

double StoredTemperature(float value, int scale)
{
    // Fahrenheit is rounded too, because the float 98.6f is 98.59999… as a double.
    if (scale == Fahrenheit)
        return RoundToTenth(value);
    return RoundToTenth(CelsiusToFahrenheit(value));
}

double StoredTemperature(float value)
{
    return StoredTemperature(value, Globals::TemperatureScale());
}

QString FormatTenth(double value)
{
    // QString::number always uses "."; e.g. 5.25 becomes "5.3" and then "05.3", and −5.3 becomes
    // "−05.3".
    QString text = QString::number(RoundToTenth(value), 'f', 1);
    const bool negative = text.startsWith(QLatin1Char('-'));
    const int integerDigits = text.indexOf(QLatin1Char('.')) - (negative ? 1 : 0);
    if (integerDigits < 2)
        text.insert(negative ? 1 : 0, QLatin1Char('0'));
    return text;
}

QString ShortestText(double value)
{
    return QString::number(value, 'g', 15);
}

bool ParseNumber(const QString& text, double* value)
{
    // The scan rejects signs, exponents, spaces and commas before conversion. A lone "." fails
    // because it has no digit, and "1.2.3" fails because it has two dots.
    int dots = 0;
    int digits = 0;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('.'))
            ++dots;
        else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            ++digits;
        else
            return false;
    }
    if (digits == 0 || dots > 1)
        return false;
    bool ok = false;
    // The C locale reads "." as the decimal separator whatever the user's locale.
    const double v = QLocale::c().toDouble(text, &ok);
    if (ok && value)
        *value = v;
    return ok;
}

float ProposedTemperature(const CiclaraTable& table)
{
    float sum = 0.0f;
    int count = 0;
    if (table.isOpen()) {
        // A reading connection of its own walks the file without moving the screen's
        // current record.
        QString error;
        const QString connection = Db::OpenConnection(table.fileName(), &error);
        if (!connection.isEmpty()) {
            {
                // The inner block destroys the query before CloseConnection runs, so the
                // connection is no longer in use when it is closed.
                QSqlQuery q(QSqlDatabase::database(connection, false));
                q.setForwardOnly(true);
                if (q.exec(QStringLiteral("SELECT \"Temperature\" FROM \"%1\"")
                               .arg(table.tableDef().tableName))) {
                    while (q.next()) {
                        if (q.value(0).isNull())
                            continue;
                        const double t = q.value(0).toDouble();
                        // Stored readings are in Fahrenheit, so the range check uses the
                        // Fahrenheit bounds whatever the active scale.
                        if (!InRange(t, Fahrenheit))
                            continue;
                        sum += float(t);
                        ++count;
                    }
                }
            }
            Db::CloseConnection(connection);
        }
    }
    if (count == 0)
        return DefaultProposal;
    // Example: readings 98.0 and 99.0 give a sum of 197.0 over a count of 2, a proposal of 98.5.
    const float mean = sum / float(count);
    return mean == 0.0f ? DefaultProposal : mean;
}

StoreResult StoreNewTemperature(CiclaraTable& table, const QDate& date, float value)
{
    const QString dateField = QStringLiteral("Date");
    auto exists = [&] {
        ShowMessageBox(Res::Text("TempExistsError"), Msg::Information, 0, 0, Msg::OkSet);
        return StoreResult::DateExists;
    };
    auto failed = [&](const QString& reason) {
        ShowMessageBox(QCoreApplication::translate("Temperature",
                                                   "The temperature reading could not be "
                                                   "stored: %1")
                           .arg(reason),
                       Msg::Error, 0, 0, Msg::OkSet);
        return StoreResult::Failed;
    };
    if (!table.isOpen())
        return failed(QCoreApplication::translate("Temperature", "the table is not open."));
    // The check runs before inserting, so an existing day never gets a second record.
    if (table.locate(date))
        return exists();
    table.insert();
    table.setValue(dateField, date);
    table.setValue(QStringLiteral("Temperature"), StoredTemperature(value));
    if (!table.post()) {
        const QString reason = table.errorString();
        // The pending insert is discarded before refreshing, so the refresh and the second lookup
        // see only stored records.
        table.cancel();
        // Another program may have stored that day meanwhile.
        table.refresh();
        if (table.locate(date))
            return exists();
        return failed(reason);
    }
    // Positions the table on the new day so that it becomes the current record.
    table.locate(date);
    return StoreResult::Stored;
}

bool WriteScale(const QString& systemPath, int scale, QString* error)
{
    CiclaraTable system(Schema::System());
    system.setFileName(systemPath);
    // A missing file is not created; it fails with an empty error string, which becomes "the file
    // is missing."
    bool ok = system.exists() && system.open();
    if (ok) {
        // The first record holds the setting; an empty file gets one inserted.
        if (system.first())
            system.edit();
        else
            system.insert();
        system.setValue(QStringLiteral("TemperatureType"), scale);
        ok = system.post();
        if (!ok)
            system.cancel();
    }
    if (!ok && error)
        *error = system.errorString().isEmpty()
                     ? QCoreApplication::translate("Temperature", "the file is missing.")
                     : system.errorString();
    // Closed on every path, whether or not the write succeeded.
    system.close();
    return ok;
}

} // namespace Temperature
