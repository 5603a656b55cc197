// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleMath.h"

#include "CiclaraTable.h"
#include "HotSincingTexts.h"
#include "MessageBox.h"

#include <QCoreApplication>

namespace Cycles {

namespace {

const QString DateField = QStringLiteral("Date");
const QString MenzField = QStringLiteral("MenzLength");
const QString LengthField = QStringLiteral("CycleLength");

// Free functions have no QObject translation context, so texts are looked up under "Cycles".
QString tr(const char* text)
{
    return QCoreApplication::translate("Cycles", text);
}

void showError(const QString& text)
{
    ShowMessageBox(text, Msg::Error, 0, 0, Msg::OkSet);
}

// Drops a half-done change: the edit buffer, the open transaction, and returns to the
// record that was current before.
void undo(CiclaraTable& table, CiclaraTable::Bookmark before)
{
    table.cancel();
    table.rollback();
    // A zero bookmark means no record was current before, so the cursor stays where the rollback
    // leaves it.
    if (before != 0)
        table.gotoBookmark(before);
}

// Writes a new CycleLength into the current record.
bool writeLength(CiclaraTable& table, qint64 length)
{
    // Returns the result of post; callers read errorString right after a failure, before undo can
    // change it.
    table.edit();
    table.setValue(LengthField, length);
    return table.post();
}

} // namespace

bool IsPeriodDay(const QDate& start, int period, const QDate& day)
{
    // K is the day's offset from the start, negative before it. With a period of 5 from the 1st,
    // the 5th gives k 4 and counts, the 6th gives k 5 and does not.
    const qint64 k = start.daysTo(day);
    return k >= 0 && k < period;
}

bool IsOvulationDay(const QDate& start, int cycleLength, const QDate& day)
{
    // For a 28-day cycle OvulationStartDay is 13, so offsets 13 through 18 from the start are
    // ovulation days.
    const qint64 k = start.daysTo(day) - OvulationStartDay(cycleLength);
    return k >= 0 && k < OvulationWindowDays;
}

bool PeriodFits(qint64 period, qint64 cycle)
{
    // Taking qint64 keeps 2 * period from overflowing for any int length.
    return 2 * period <= cycle;
}

bool ValidLengths(qint64 period, qint64 cycle)
{
    return period >= 0 && period <= MaxPeriodLength && cycle >= 1 && cycle <= MaxCycleLength;
}

int AverageCycleLength(CiclaraTable& table)
{
    if (!table.isOpen())
        return DefaultCycleLength;
    // Reading the records by index leaves the current record where it is; the displays
    // are suspended anyway so that they redraw once, after the walk.
    table.disableControls();
    qint64 sum = 0;
    const int count = table.recordCount();
    // The sum is 64-bit so that many lengths of up to 65535 cannot overflow; a missing value adds
    // 0.
    for (int i = 0; i < count; ++i)
        sum += table.recordAt(i).value(LengthField).toInt();
    table.enableControls();
    // Truncating mean: lengths 28, 29, 30 and 30 sum to 117, and 117 / 4 gives 29.
    return count > 0 ? int(sum / count) : DefaultCycleLength;
}

StoreResult StoreNewCycle(CiclaraTable& table, const QDate& start, int period, int cycleLength,
                          int existsMessageKind)
{
    // The inputs are copied into the result first, so every early return still reports them; a
    // closed table leaves the status at NotOpen.
    StoreResult result;
    result.date = start;
    result.period = period;
    result.cycleLength = cycleLength;
    if (!table.isOpen())
        return result;
    if (!ValidLengths(period, cycleLength)) {
        result.status = StoreResult::InvalidLengths;
        return result;
    }

    const CiclaraTable::Bookmark before = table.bookmark();
    table.disableControls();
    // Every failure after the transaction opens goes through here: rollback, cursor back to
    // before, displays resumed, message shown, status set.
    auto give_up = [&](StoreResult::Status status, const QString& message) {
        undo(table, before);
        table.enableControls();
        showError(message);
        result.status = status;
        return result;
    };

    // The cursor is put back to the record that was current, and since no transaction is open yet
    // there is nothing to roll back.
    if (table.locate(start)) {
        if (before != 0)
            table.gotoBookmark(before);
        table.enableControls();
        ShowMessageBox(Res::Text("CycleExistsError"), existsMessageKind, 0, 0, Msg::OkSet);
        result.status = StoreResult::Exists;
        return result;
    }

    // With no transaction opened there is nothing to undo, so only the displays are resumed.
    if (!table.transaction()) {
        table.enableControls();
        showError(tr("The cycle could not be stored:\n%1").arg(table.errorString()));
        result.status = StoreResult::Failed;
        return result;
    }

    table.insert();
    table.setValue(DateField, start);
    table.setValue(MenzField, period);
    table.setValue(LengthField, cycleLength);
    if (!table.post()) {
        // A stored start date was found above; this is a disk, lock or date the table
        // refused, and the user is told what failed.
        const QString reason = table.errorString();
        undo(table, before);
        table.enableControls();
        showError(tr("The cycle could not be stored:\n%1").arg(reason));
        result.status = StoreResult::Refused;
        return result;
    }
    // Kept so the cursor can come back to the new record after visiting each neighbour.
    const CiclaraTable::Bookmark added = table.bookmark();
    const QString tooFar =
        tr("The cycle cannot be stored: it would lie more than %1 days from its neighbour.")
            .arg(MaxCycleLength);

    // A later cycle fixes the new cycle's length to the measured distance.
    int length = cycleLength;
    // A later record means the new cycle is not the newest. Example: new start 1 March, next start
    // 29 March gives distance 28, which replaces the given length.
    if (table.next()) {
        const qint64 distance = start.daysTo(table.dateValue(DateField));
        // A distance beyond 65535 cannot be held in CycleLength, so the whole insert is rolled
        // back.
        if (distance > MaxCycleLength)
            return give_up(StoreResult::TooFar, tooFar);
        table.gotoBookmark(added);
        if (!writeLength(table, distance)) {
            const QString reason = table.errorString();
            return give_up(StoreResult::Failed,
                           tr("The cycle could not be stored:\n%1").arg(reason));
        }
        length = int(distance);
    }

    // The earlier cycle now ends where the new one starts.
    table.gotoBookmark(added);
    // The earlier neighbour is rewritten to reach the new start. Example: a neighbour starting 1
    // February and a new start of 1 March 2023 give it length 28.
    if (table.prior()) {
        const qint64 distance = table.dateValue(DateField).daysTo(start);
        if (distance > MaxCycleLength)
            return give_up(StoreResult::TooFar, tooFar);
        if (!writeLength(table, distance)) {
            const QString reason = table.errorString();
            return give_up(StoreResult::Failed,
                           tr("The cycle could not be stored:\n%1").arg(reason));
        }
        // The cursor returns to the new record so that it is current after the commit.
        table.gotoBookmark(added);
    }

    if (!table.commit()) {
        const QString reason = table.errorString();
        return give_up(StoreResult::Failed, tr("The cycle could not be stored:\n%1").arg(reason));
    }
    table.enableControls();
    result.status = StoreResult::Stored;
    // This is the measured distance when a later cycle exists, otherwise the length that was
    // given.
    result.cycleLength = length;
    return result;
}

bool DeleteCurrentCycle(CiclaraTable& table)
{
    // A negative recNo means no record is current, so there is nothing to delete.
    if (!table.isOpen() || table.isEmpty() || table.recNo() < 0)
        return false;
    const CiclaraTable::Bookmark before = table.bookmark();
    table.disableControls();
    auto give_up = [&](const QString& message) {
        undo(table, before);
        table.enableControls();
        showError(message);
        return false;
    };
    if (!table.transaction()) {
        table.enableControls();
        showError(tr("The cycle could not be deleted:\n%1").arg(table.errorString()));
        return false;
    }
    if (!table.deleteRecord()) {
        const QString reason = table.errorString();
        return give_up(tr("The cycle could not be deleted:\n%1").arg(reason));
    }

    // The record that followed (or the new newest) is current; the one before it now
    // reaches to its start.
    if (!table.isEmpty()) {
        // Example: with starts 1 Jan, 29 Jan and 26 Feb, deleting 29 Jan leaves 26 Feb current,
        // and 1 Jan gets length 56. When the newest was deleted, the one before it gets its
        // existing distance written again.
        const CiclaraTable::Bookmark following = table.bookmark();
        const QDate followingStart = table.dateValue(DateField);
        // With no earlier record, the deleted cycle was the oldest and no length needs repair.
        if (table.prior()) {
            const qint64 distance = table.dateValue(DateField).daysTo(followingStart);
            if (distance > MaxCycleLength)
                return give_up(tr("The cycle cannot be deleted: the cycle before it would "
                                  "become longer than %1 days.")
                                   .arg(MaxCycleLength));
            if (!writeLength(table, distance)) {
                const QString reason = table.errorString();
                return give_up(tr("The cycle could not be deleted:\n%1").arg(reason));
            }
            table.gotoBookmark(following);
        }
    }

    if (!table.commit()) {
        const QString reason = table.errorString();
        return give_up(tr("The cycle could not be deleted:\n%1").arg(reason));
    }
    table.enableControls();
    return true;
}

bool DeleteAllCycles(CiclaraTable& table)
{
    if (!table.isOpen() || table.isEmpty())
        return false;
    const CiclaraTable::Bookmark before = table.bookmark();
    table.disableControls();
    // The chain stops at the first failing step, so errorString holds that step's reason.
    if (!table.transaction() || !table.emptyTable() || !table.commit()) {
        const QString reason = table.errorString();
        undo(table, before);
        table.enableControls();
        showError(tr("The cycles could not be deleted:\n%1").arg(reason));
        return false;
    }
    // The deletion is already committed here, so a false result means only that the reopen failed.
    table.close();
    const bool reopened = table.open();
    // The reason is read right after open, before resuming the displays.
    const QString reason = table.errorString();
    table.enableControls();
    if (!reopened)
        showError(tr("The cycle table could not be opened again:\n%1").arg(reason));
    return reopened;
}

} // namespace Cycles
