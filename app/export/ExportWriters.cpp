// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportWriters.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <xlsxwriter.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <sys/stat.h>

namespace Export {

// Walks the Qt pattern one character at a time: d, y, h, m, s and non-letters pass through, M and
// H are lowered, A or a becomes AM/PM, t is dropped and any other letter is escaped with a
// backslash.
QString SpreadsheetFormat(const QString& qtFormat)
{
    QString out;
    for (int i = 0; i < qtFormat.size(); ++i) {
        const QChar c = qtFormat.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text stays literal.
            int end = qtFormat.indexOf(QLatin1Char('\''), i + 1);
            // An unclosed quote runs to the end of the pattern, so "'at h" gives "at h" in double
            // quotes.
            if (end < 0)
                end = qtFormat.size();
            const QString literal = qtFormat.mid(i + 1, end - i - 1);
            // An empty pair of quotes adds nothing to the output.
            if (!literal.isEmpty())
                out += QLatin1Char('"') + literal + QLatin1Char('"');
            // The loop's ++i then steps past the closing quote.
            i = end;
        } else if (c == QLatin1Char('M')) {
            out += QLatin1Char('m');
        } else if (c == QLatin1Char('H')) {
            out += QLatin1Char('h');
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // "AP" and "ap" each become one AM/PM marker, and a lone A or a does as well.
            if (i + 1 < qtFormat.size() &&
                (qtFormat.at(i + 1) == QLatin1Char('P') || qtFormat.at(i + 1) == QLatin1Char('p')))
                ++i;
            out += QStringLiteral("AM/PM");
        } else if (c == QLatin1Char('t')) {
            // The time zone has no counterpart.
        } else if (QStringLiteral("dyhms").contains(c) || !c.isLetter()) {
            out += c;
        } else {
            // A letter without a counterpart is escaped so that the spreadsheet shows it literally
            // instead of reading it as a code.
            out += QLatin1Char('\\') + QString(c);
        }
    }
    // Trimming removes the space that a dropped t leaves behind, so "HH:mm t" gives "hh:mm".
    return out.trimmed();
}

namespace {

lxw_color_t rgb(const QColor& c)
{
    // Packs the colour as 0xRRGGBB and drops alpha; red 255, green 128 and blue 0 give 0xFF8000.
    return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

// What distinguishes the formats of the table cells.
struct CellStyle
{
    bool header = false;
    bool wrap = false;
    bool topAligned = false;
    bool vCentre = false;
    Cell::Kind kind = Cell::Empty;
    uint8_t left = 0, right = 0, top = 0, bottom = 0;
    auto key() const
    {
        return std::make_tuple(header, wrap, topAligned, vCentre, int(kind), left, right, top,
                               bottom);
    }
    // std::map in WorkbookWriter needs this ordering; comparing the whole tuples means two cells
    // whose fields all match share one format.
    bool operator<(const CellStyle& o) const { return key() < o.key(); }
};

// Creates the workbook's formats on demand and hands out the same lxw_format for equal styles, so
// a long table adds only a handful of formats instead of one per cell.
class WorkbookWriter
{
public:
    // The locale's short date and time formats are converted once per workbook and kept as UTF-8
    // bytes for the number formats of date and time cells.
    explicit WorkbookWriter(lxw_workbook* book)
        : m_book(book),
          m_dateFormat(
              SpreadsheetFormat(QLocale::system().dateFormat(QLocale::ShortFormat)).toUtf8()),
          m_timeFormat(
              SpreadsheetFormat(QLocale::system().timeFormat(QLocale::ShortFormat)).toUtf8())
    {
    }

    // Looks the style up first; only a combination not seen before adds a format to m_book, and
    // the map then returns it for every later cell of that style.
    lxw_format* format(const CellStyle& s)
    {
        auto found = m_formats.find(s);
        if (found != m_formats.end())
            return found->second;
        lxw_format* f = workbook_add_format(m_book);
        // Every cell is centred horizontally; the later calls set only the vertical alignment.
        format_set_align(f, LXW_ALIGN_CENTER);
        if (s.vCentre)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (s.topAligned)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (s.wrap)
            format_set_text_wrap(f);
        // Frames of every width use the frame colour; header cells are also filled with it and get
        // white text.
        const lxw_color_t frame = rgb(ExportFrameColour);
        format_set_left(f, s.left);
        format_set_right(f, s.right);
        format_set_top(f, s.top);
        format_set_bottom(f, s.bottom);
        format_set_left_color(f, frame);
        format_set_right_color(f, frame);
        format_set_top_color(f, frame);
        format_set_bottom_color(f, frame);
        // The solid pattern makes the background colour show.
        format_set_pattern(f, LXW_PATTERN_SOLID);
        if (s.header) {
            format_set_font_color(f, LXW_COLOR_WHITE);
            format_set_bg_color(f, frame);
        } else {
            format_set_bg_color(f, rgb(ExportDataColour));
        }
        // Only date and time cells get a number format; text and numbers keep the default.
        if (s.kind == Cell::Date)
            format_set_num_format(f, m_dateFormat.constData());
        else if (s.kind == Cell::Time)
            format_set_num_format(f, m_timeFormat.constData());
        m_formats.emplace(s, f);
        return f;
    }

    // There are at most two title formats, one wrapped and one not, each made on first use; the
    // reference writes the new format back into the matching member.
    lxw_format* titleFormat(bool wrap)
    {
        lxw_format*& f = wrap ? m_titleWrapped : m_title;
        if (!f) {
            f = workbook_add_format(m_book);
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            if (wrap)
                format_set_text_wrap(f);
            format_set_font_name(f, "Arial");
            format_set_bold(f);
            format_set_font_size(f, 16);
        }
        return f;
    }

    lxw_workbook* m_book;

private:
    QByteArray m_dateFormat;
    QByteArray m_timeFormat;
    std::map<CellStyle, lxw_format*> m_formats;
    lxw_format* m_title = nullptr;
    lxw_format* m_titleWrapped = nullptr;
};

lxw_error writeCell(lxw_worksheet* sheet, int row, int col, const Cell& cell, lxw_format* f)
{
    // Writes the cell by its kind; an Empty cell still gets a blank cell so that its frame and
    // fill are drawn.
    switch (cell.kind) {
    case Cell::Text:
        return worksheet_write_string(sheet, row, col, cell.text.toUtf8().constData(), f);
    case Cell::Number:
        return worksheet_write_number(sheet, row, col, cell.number, f);
    case Cell::Date: {
        // A date becomes a datetime at midnight.
        lxw_datetime dt{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
        return worksheet_write_datetime(sheet, row, col, &dt, f);
    }
    case Cell::Time: {
        // A time has no date part, and milliseconds become the fraction of the seconds:
        // 12:30:05.250 gives 5.25 seconds.
        lxw_datetime dt{0,
                        0,
                        0,
                        cell.time.hour(),
                        cell.time.minute(),
                        cell.time.second() + cell.time.msec() / 1000.0};
        return worksheet_write_datetime(sheet, row, col, &dt, f);
    }
    case Cell::Empty:
        break;
    }
    return worksheet_write_blank(sheet, row, col, f);
}

// Rows between two reports of progress: often enough for the gauge to move through a long
// table, seldom enough to cost nothing.
constexpr int ProgressRows = 1024;

// Writes the merged title first, then the header row at s.headerRow and each data row below it,
// building a CellStyle for every cell and taking its format from w; the first failing call ends
// the section with that error.
lxw_error writeSection(WorkbookWriter& w, lxw_worksheet* sheet, const SheetSection& s,
                       const std::function<void(int rows)>& rowsDone)
{
    lxw_error e =
        worksheet_merge_range(sheet, s.titleFirstRow, s.firstColumn, s.titleLastRow, s.lastColumn,
                              s.title.toUtf8().constData(), w.titleFormat(s.titleWrap));
    if (e != LXW_NO_ERROR)
        return e;
    const bool schedule = s.kind == SectionKind::Schedule;
    const int last = s.lastRow();
    for (int row = s.headerRow; row <= last; ++row) {
        const bool header = row == s.headerRow;
        // Data rows 1024, 2048 and so on each report 1024 rows, and the header row never reports;
        // the caller settles the exact count afterwards.
        if (!header && (row - s.headerRow) % ProgressRows == 0)
            rowsDone(ProgressRows);
        for (int col = s.firstColumn; col <= s.lastColumn; ++col) {
            CellStyle st;
            st.header = header;
            // In a schedule the last column holds notes, which wrap and sit at the top while the
            // other columns are centred vertically; in other sections only the header wraps.
            const bool notes = schedule && col == s.lastColumn;
            if (schedule) {
                st.vCentre = !notes;
                st.topAligned = notes;
                st.wrap = notes;
            } else {
                st.wrap = header;
                st.vCentre = header;
            }
            // Header cells: a medium frame above and below, at the table's ends also left
            // and right; data cells a thin frame. The thick outline goes round the whole
            // table.
            constexpr uint8_t none = LXW_BORDER_NONE, thin = LXW_BORDER_THIN,
                              medium = LXW_BORDER_MEDIUM, thick = LXW_BORDER_THICK;
            // A header cell in a middle column gets a thick top, a medium bottom (thick in the
            // last row) and no side frames; a data cell in the first column gets a thick left and
            // thin top, bottom and right.
            const uint8_t inner = header ? medium : thin;
            st.top = header ? thick : inner;
            st.bottom = row == last ? thick : inner;
            st.left = col == s.firstColumn ? thick : header ? none : inner;
            st.right = col == s.lastColumn ? thick : header ? none : inner;
            // value() gives a default Cell when the headers or a row are shorter than the columns,
            // instead of reading past the end.
            Cell cell = header ? Cell::OfText(s.headers.value(col - s.firstColumn))
                               : s.rows.at(row - s.headerRow - 1).value(col - s.firstColumn);
            st.kind = cell.kind;
            e = writeCell(sheet, row, col, cell, w.format(st));
            if (e != LXW_NO_ERROR)
                return e;
        }
    }
    return LXW_NO_ERROR;
}

// A temporary file beside the target, so that the move into place is a rename within one
// file system.
bool temporaryBeside(const QString& path, QString* tempPath, QString* error)
{
    // The XXXXXX is replaced by a unique suffix, and the leading dot hides the file from ordinary
    // listings.
    QTemporaryFile temp(QFileInfo(path).absolutePath() + QStringLiteral("/.ciclara-XXXXXX"));
    // The file must outlive this object, because the workbook library reopens it by name and the
    // caller later renames or removes it.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        *error = temp.errorString();
        return false;
    }
    // A temporary file is private to its owner; the finished workbook gets the
    // permissions of any new file of hers, as the document does.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(temp.handle(), 0666 & ~mask);
    *tempPath = temp.fileName();
    return true;
}

int cellCount(const QList<SheetSection>& sections)
{
    // Each section counts its rows plus one header row; the result is at least 1 because the
    // progress divides by it.
    int n = 0;
    for (const SheetSection& s : sections)
        n += int(s.rows.size()) + 1;
    return qMax(n, 1);
}

} // namespace

// Writes every section into one worksheet of a workbook at a temporary path, closes the workbook
// and renames the file onto path; the gauge moves from 10 to 90 by the share of rows written.
bool WriteWorkbook(const QList<SheetSection>& sections, const QString& path,
                   const Progress& progress, QString* error)
{
    QString tempPath;
    if (!temporaryBeside(path, &tempPath, error))
        return false;
    const QByteArray tempName = QFile::encodeName(tempPath);
    lxw_workbook* book = workbook_new(tempName.constData());
    if (!book) {
        // From here on the temporary file exists, so each failure removes it.
        QFile::remove(tempPath);
        *error = QStringLiteral("the workbook could not be created");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    WorkbookWriter w(book);
    // The widths apply to columns 1 to 4; an error here is kept, which skips all sections, but the
    // workbook is still closed.
    lxw_error e = worksheet_set_column(sheet, 1, 4, ColumnWidth, nullptr);
    // Printed, the notes stay on the page of their day instead of on pages of their own.
    worksheet_fit_to_pages(sheet, 1, 0);
    const int total = cellCount(sections);
    int done = 0;
    int reported = 0;
    auto report = [&](int rows) {
        done += rows;
        // With total 2000 and done 1024 this gives 10 + 80 * 1024 / 2000 = 50 in integer
        // arithmetic; the same percent is never reported twice in a row.
        const int percent = 10 + 80 * qMin(done, total) / total;
        if (progress && percent != reported)
            progress(percent);
        reported = percent;
    };
    for (const SheetSection& s : sections) {
        const int before = done;
        if (e == LXW_NO_ERROR)
            e = writeSection(w, sheet, s, report);
        // Whatever writeSection reported is undone and replaced by the section's full count, so
        // rows past the last multiple of 1024 count too and a skipped or failed section still
        // moves the gauge.
        done = before;
        report(int(s.rows.size()) + 1);
    }
    // workbook_close runs on success and failure alike; it writes the file and releases the book,
    // and its error counts only when nothing failed before.
    const lxw_error closed = workbook_close(book);
    if (e == LXW_NO_ERROR)
        e = closed;
    if (e != LXW_NO_ERROR) {
        QFile::remove(tempPath);
        *error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    // The temporary file lies in path's folder, so the rename replaces path in one step; errno is
    // read before QFile::remove can change it.
    if (std::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QString::fromLocal8Bit(strerror(errno));
        QFile::remove(tempPath);
        return false;
    }
    return true;
}

namespace {

// A bold character format of the given size, used for titles (16) and header cells (10).
QTextCharFormat font(int points)
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setFontPointSize(points);
    f.setFontFamilies({QStringLiteral("MS Sans Serif")});
    return f;
}

// Line breaks stay line breaks within the cell's one paragraph.
QString cellText(QString text)
{
    // "\r\n" is replaced first, so one Windows line end gives one separator and not two.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    // Reads little-endian: bytes 0x34 then 0x12 give 0x1234; the uchar casts keep bytes above 0x7F
    // from sign-extending.
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}
quint32 le32(const QByteArray& b, qsizetype at)
{
    return quint32(le16(b, at)) | quint32(le16(b, at + 2)) << 16;
}
void put16(QByteArray& b, qsizetype at, quint16 v)
{
    // Writes the value back in the same little-endian order; b must already hold bytes at and at +
    // 1.
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}
void put32(QByteArray& b, qsizetype at, quint32 v)
{
    put16(b, at, quint16(v & 0xffff));
    put16(b, at + 2, quint16(v >> 16));
}

// Negative window bits select raw deflate data without a zlib header; size is the uncompressed
// size from the directory entry, and anything other than a finished stream of exactly that size
// gives an empty array.
QByteArray inflateRaw(const QByteArray& data, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return result == Z_STREAM_END && z.total_out == uLong(size) ? out : QByteArray();
}

// deflateBound sizes the buffer for the worst case, so one Z_FINISH call can finish the stream;
// the buffer is then cut to the bytes produced.
QByteArray deflateRaw(const QByteArray& data)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : QByteArray();
}

// Qt's ODF writer puts a tab in front of every line break inside a paragraph (so that a
// justified line does not stretch), which would add a tab to every broken line of a
// note. This rewrites the package with content.xml freed of exactly those tabs; every
// other entry is copied as it was.
bool dropTabsBeforeLineBreaks(QByteArray* package)
{
    // Walks the central directory and rebuilds the package as local headers with their data, then
    // the directory, then the end record; any inconsistency returns false before *package is
    // touched.
    const QByteArray& zip = *package;
    constexpr quint32 localSig = 0x04034b50, centralSig = 0x02014b50, endSig = 0x06054b50;
    // The end record is searched from the back, and at least its 22 fixed bytes must follow.
    const qsizetype endAt = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (endAt < 0 || endAt + 22 > zip.size() || le32(zip, endAt) != endSig)
        return false;
    // The entry count sits at offset 10 of the end record and the directory's offset at 16.
    const int entries = le16(zip, endAt + 10);
    qsizetype central = le32(zip, endAt + 16);
    static const QRegularExpression tabBeforeBreak(
        QStringLiteral("<text:tab/>\\s*(<text:line-break/>)"));

    QByteArray locals, directory;
    for (int i = 0; i < entries; ++i) {
        // Each directory entry is 46 fixed bytes followed by its name, extra field and comment.
        if (central + 46 > zip.size() || le32(zip, central) != centralSig)
            return false;
        const int nameLength = le16(zip, central + 28);
        const int extraLength = le16(zip, central + 30);
        const int commentLength = le16(zip, central + 32);
        const qsizetype local = le32(zip, central + 42);
        if (local + 30 > zip.size() || le32(zip, local) != localSig)
            return false;
        // The local header carries its own name and extra lengths, which may differ from the
        // directory's, so the data start is computed from the local header.
        const qsizetype dataAt = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        const qsizetype packed = le32(zip, central + 20);
        if (dataAt + packed > zip.size())
            return false;
        QByteArray header = zip.mid(local, dataAt - local);
        QByteArray entry = zip.mid(central, 46 + nameLength + extraLength + commentLength);
        QByteArray data = zip.mid(dataAt, packed);
        // Only content.xml is rewritten; every other entry keeps its header and data bytes, and
        // only its offset changes.
        if (zip.mid(central + 46, nameLength) == "content.xml") {
            const int method = le16(zip, central + 10);
            const QByteArray plain =
                method == 0 ? data : inflateRaw(data, qsizetype(le32(zip, central + 24)));
            // Only stored (0) and deflated (8) entries are handled; an empty result also covers a
            // failed inflation.
            if (plain.isEmpty() || (method != 0 && method != 8))
                return false;
            // The replacement keeps the line break and drops the tab with any whitespace before
            // it.
            const QByteArray fixed =
                QString::fromUtf8(plain).replace(tabBeforeBreak, QStringLiteral("\\1")).toUtf8();
            data = method == 0 ? fixed : deflateRaw(fixed);
            if (data.isEmpty())
                return false;
            const quint32 crc = quint32(
                crc32(0, reinterpret_cast<const Bytef*>(fixed.constData()), uInt(fixed.size())));
            // Sizes and checksum live in both headers; a data descriptor is not used then.
            for (QByteArray* h : {&header, &entry}) {
                // The checksum sits at offset 14 of the local header and 16 of the directory
                // entry, followed by the compressed and then the uncompressed size.
                const qsizetype base = h == &header ? 14 : 16;
                put32(*h, base, crc);
                put32(*h, base + 4, quint32(data.size()));
                put32(*h, base + 8, quint32(fixed.size()));
            }
            // Clears bit 3 of the general flags, at offset 6 in the local header and 8 in the
            // directory entry.
            put16(header, 6, le16(header, 6) & ~0x8);
            put16(entry, 8, le16(entry, 8) & ~0x8);
        }
        // Offsets are recomputed because the new content.xml may be shorter; each local header now
        // starts at the current end of locals.
        put32(entry, 42, quint32(locals.size()));
        locals += header + data;
        directory += entry;
        central += entry.size();
    }
    // Only the directory's size (offset 12) and its offset (16) change in the end record.
    QByteArray end = zip.mid(endAt, 22);
    put32(end, 12, quint32(directory.size()));
    put32(end, 16, quint32(locals.size()));
    *package = locals + directory + end;
    return true;
}

} // namespace

// Builds a QTextDocument with a centred title and a fixed-width table for each DocTable, writes it
// as ODF into memory, removes the tabs before line breaks and saves the result through QSaveFile.
bool WriteDocument(const QList<DocTable>& tables, const QString& path, const Progress& progress,
                   QString* error)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    int total = 0;
    for (const DocTable& t : tables)
        total += int(t.rows.size()) + 1;
    total = qMax(total, 1);
    int done = 0;
    int reported = 0;
    // Building the document takes the gauge to 60, writing it to 90.
    auto report = [&](int percent) {
        if (progress && percent != reported)
            progress(percent);
        reported = percent;
    };
    for (int i = 0; i < tables.size(); ++i) {
        const DocTable& t = tables.at(i);
        // Tables after the first get an extra empty paragraph before their title.
        if (i > 0)
            cursor.insertBlock(centred, QTextCharFormat());
        cursor.insertBlock(centred, QTextCharFormat());
        cursor.insertText(t.title, font(16));
        cursor.insertBlock(centred, QTextCharFormat());

        const int columns = int(t.headers.size());
        QTextTableFormat format;
        format.setAlignment(Qt::AlignHCenter);
        format.setHeaderRowCount(1);
        format.setBorder(1);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setColumnWidthConstraints(
            QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, DocColumnWidth)));
        // Without a width of its own an office program stretches the table over the page.
        format.setWidth(QTextLength(QTextLength::FixedLength, columns * DocColumnWidth));
        // The table has one row more than the data, for the headers.
        QTextTable* table = cursor.insertTable(int(t.rows.size()) + 1, columns, format);
        for (int c = 0; c < columns; ++c) {
            QTextCursor cell = table->cellAt(0, c).firstCursorPosition();
            cell.setBlockFormat(centred);
            cell.insertText(t.headers.at(c), font(10));
        }
        for (int r = 0; r < t.rows.size(); ++r) {
            const QStringList& row = t.rows.at(r);
            for (int c = 0; c < columns; ++c) {
                QTextCursor cell = table->cellAt(r + 1, c).firstCursorPosition();
                cell.setBlockFormat(centred);
                // value() gives an empty string for a row shorter than the headers.
                cell.insertText(cellText(row.value(c)));
            }
            // Every 1024 data rows the gauge moves within 10 to 60; with total 4000, row 2048 of
            // the first table gives 10 + 50 * 2048 / 4000 = 35.
            if ((r + 1) % ProgressRows == 0)
                report(10 + 50 * (done + r + 1) / total);
        }
        // Moving past the table makes the next title start below it rather than inside its last
        // cell.
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        done += int(t.rows.size()) + 1;
        report(10 + 50 * done / total);
    }

    // The writer closes its device, so it writes into memory first.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "ODF");
    if (!writer.write(&doc)) {
        *error = QStringLiteral("the document could not be written");
        return false;
    }
    report(85);
    // data() still holds the bytes after the writer has closed the buffer.
    QByteArray package = buffer.data();
    if (!dropTabsBeforeLineBreaks(&package)) {
        *error = QStringLiteral("the document could not be written");
        return false;
    }
    // QSaveFile writes to a temporary file and replaces path only on commit; returning without a
    // commit discards the data, so path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(package) != package.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Written bytes may still sit in the buffer; a full disk shows only when they leave it.
    if (!file.flush() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    report(90);
    return true;
}

} // namespace Export
