// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LinkHeader.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What the link window does for each link message, without the window: it selects the
// synchronising user and secures her files, hands her tables to the conduit through the
// shared block, or replaces them with what the conduit put there, and writes SincRpt.log.
//
// The block belongs to another process and is untrusted. A received payload replaces a
// table only when every record in it is valid, and the emptying and refilling is one
// transaction: a refused payload answers 0 and leaves the table as it was. A run in which
// any payload was refused ends by putting the user's backup back, so the desktop never
// keeps half of a synchronisation.
class LinkHandlers
{
public:
    // block: the 50,000 bytes of the shared block (may be null: every transfer then fails).
    explicit LinkHandlers(unsigned char* block);

    // Answers one link message; unknown messages answer 0.
    qint32 handle(quint32 message);

    qint32 setUserName();
    qint32 getSupportedVersions();
    qint32 getTemperatures();
    qint32 setTemperatures();
    qint32 getCycles();
    qint32 setCycles();
    qint32 getPills();
    qint32 setPills();
    qint32 getNoteRecords();
    qint32 setNoteRecords();
    qint32 getNoteArray();
    qint32 setNoteArray();
    // Ends the synchronisation: deletes the backup, or puts it back when a received
    // payload was refused in this run.
    void close();

    // The user selected by the last user-name message, empty when none.
    QString user() const { return m_user; }
    // Whether a received payload was refused since the user was selected.
    bool failed() const { return m_failed; }

    // The log file: the selected user's SincRpt.log, or the data root's without a user.
    QString logFile() const;
    // Appends one line: the date and time, " - " and the text.
    void AppendSyncLog(const QString& text) const;

    // The user name a HotSync name selects: an empty name is "Palm3c"; a name that cannot
    // be a user folder selects nobody (empty).
    static QString UserForHotSyncName(const QString& hotSyncName);

private:
    QString tablePath(const QString& fileName) const;
    qint32 refuse(const QString& why);

    unsigned char* m_block;
    QString m_user;
    // The user whose backup this run made; her backup is never made twice in one run.
    QString m_backupUser;
    bool m_failed = false;
    // Note records received by LM_SETNOTERECORDS, paired in order with the note texts.
    QList<Link::LinkNoteRecord> m_noteRecords;
};

// The packed date of a day, or nothing for a day outside 1904..2031 or an invalid date.
std::optional<quint16> EncodePackedDate(const QDate& date);
// The day of a packed date, or an invalid date for a value that names no day.
QDate DecodePackedDate(quint16 value);
// The text of a note as the handheld keeps it (line feeds only) and back (CR LF).
QString NoteForDesktop(const QString& handheldText);
QString NoteForHandheld(const QString& desktopText);
