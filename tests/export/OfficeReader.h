// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads written workbooks and documents back with the unzip program and an XML parser,
// knowing nothing of the library that wrote them.
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

// unzip -p writes the entry's bytes to standard output; any failure yields an empty array, so the
// fields read from that entry stay empty.
inline QByteArray ZipEntry(const QString& zip, const QString& entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

struct SheetCell
{
    QString value; // the text, or the number as written
    bool isText = false;
    // The cell's s attribute, an index into Sheet::xfs; 0 when the attribute is absent.
    int style = 0;
};

struct Sheet
{
    QMap<QString, SheetCell> cells;   // by reference, "B6"
    QStringList merges;               // "B1:D2"
    QStringList fills;                // per cell format index: fill colour "FF00CCFF" or ""
    QList<int> borderLeft, borderTop; // per cell format index: index into borderStyles
    QList<QStringList> borderStyles;  // left, right, top, bottom style names
    QList<bool> bold;
    QList<QString> fontColour, fontName, fontSize;
    QString cols; // the <cols> element's attributes, "min-max:width;..."

    // Follows the chain from the cell's style to that xf's fillId to the fills entry; an unknown
    // reference reads as style 0, and an index past the end gives an empty string.
    QString fillOf(const QString& ref) const { return fills.value(xf(ref).fill); }
    // The fill, border and font ids of one cellXfs entry, each an index into the sheet's matching
    // list.
    struct Xf
    {
        int fill = 0, border = 0, font = 0;
    };
    QList<Xf> xfs;
    Xf xf(const QString& ref) const { return xfs.value(cells.value(ref).style); }
};

// Reads the shared strings first, because text cells in sheet1.xml hold only an index into them,
// then the first worksheet, then styles.xml; other worksheets are not read.
inline Sheet ReadSheet(const QString& path)
{
    Sheet sheet;
    QStringList shared;
    {
        QXmlStreamReader x(ZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        // An si element can hold several t runs, and their texts are joined into one string.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
    }
    {
        QXmlStreamReader x(ZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        QString ref, type;
        int style = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("c")) {
                // Reference, type and style are kept from the c element because the v child that
                // follows needs them.
                ref = x.attributes().value(QLatin1String("r")).toString();
                type = x.attributes().value(QLatin1String("t")).toString();
                style = x.attributes().value(QLatin1String("s")).toInt();
                // The cell is stored even without a v child, so an empty but styled cell still has
                // its style.
                sheet.cells[ref] = {QString(), false, style};
            } else if (x.name() == QLatin1String("v")) {
                const QString v = x.readElementText();
                SheetCell& c = sheet.cells[ref];
                c.isText = type == QLatin1String("s");
                // With t="s" the value is an index: v "3" becomes the fourth shared string, and an
                // index out of range gives an empty string.
                c.value = c.isText ? shared.value(v.toInt()) : v;
            } else if (x.name() == QLatin1String("mergeCell")) {
                sheet.merges << x.attributes().value(QLatin1String("ref")).toString();
            } else if (x.name() == QLatin1String("col")) {
                const auto a = x.attributes();
                // Each col adds min, max and width, so two col elements give a string such as
                // "1-1:12.5;2-4:20;".
                sheet.cols += a.value(QLatin1String("min")).toString() + QLatin1Char('-') +
                              a.value(QLatin1String("max")).toString() + QLatin1Char(':') +
                              a.value(QLatin1String("width")).toString() + QLatin1Char(';');
            }
        }
    }
    {
        QXmlStreamReader x(ZipEntry(path, QStringLiteral("xl/styles.xml")));
        QString section;
        QStringList border;
        while (!x.atEnd()) {
            x.readNext();
            // A border's collected sides are stored at its end tag, so this check runs before the
            // start-element filter below skips end tags.
            if (x.isEndElement() && x.name() == QLatin1String("border"))
                sheet.borderStyles << border;
            if (!x.isStartElement())
                continue;
            const auto a = x.attributes();
            const auto n = x.name();
            // The section is the last of these containers started and is never reset; cellStyleXfs
            // is tracked so that its xf entries, which share the name, are not taken for cellXfs.
            if (n == QLatin1String("fonts") || n == QLatin1String("fills") ||
                n == QLatin1String("borders") || n == QLatin1String("cellXfs") ||
                n == QLatin1String("cellStyleXfs"))
                section = n.toString();
            else if (n == QLatin1String("font") && section == QLatin1String("fonts")) {
                // A font appends one default entry to each of the four font lists; its b, color,
                // name and sz children then set the last entry.
                sheet.bold << false;
                sheet.fontColour << QString();
                sheet.fontName << QString();
                sheet.fontSize << QString();
            } else if (section == QLatin1String("fonts") && n == QLatin1String("b"))
                sheet.bold.last() = true;
            else if (section == QLatin1String("fonts") && n == QLatin1String("color"))
                sheet.fontColour.last() = a.value(QLatin1String("rgb")).toString();
            else if (section == QLatin1String("fonts") && n == QLatin1String("name"))
                sheet.fontName.last() = a.value(QLatin1String("val")).toString();
            else if (section == QLatin1String("fonts") && n == QLatin1String("sz"))
                sheet.fontSize.last() = a.value(QLatin1String("val")).toString();
            else if (n == QLatin1String("fill"))
                sheet.fills << QString();
            else if (n == QLatin1String("fgColor") && section == QLatin1String("fills"))
                sheet.fills.last() = a.value(QLatin1String("rgb")).toString();
            else if (n == QLatin1String("border"))
                border = QStringList(4);
            else if (section == QLatin1String("borders")) {
                // Only left, right, top and bottom are stored, at positions 0 to 3 of the
                // four-entry list started by the border element; other children such as diagonal
                // are skipped.
                const int side = QStringList{QStringLiteral("left"), QStringLiteral("right"),
                                             QStringLiteral("top"), QStringLiteral("bottom")}
                                     .indexOf(n.toString());
                if (side >= 0)
                    border[side] = a.value(QLatin1String("style")).toString();
            } else if (n == QLatin1String("xf") && section == QLatin1String("cellXfs"))
                sheet.xfs << Sheet::Xf{a.value(QLatin1String("fillId")).toInt(),
                                       a.value(QLatin1String("borderId")).toInt(),
                                       a.value(QLatin1String("fontId")).toInt()};
        }
    }
    return sheet;
}

// The parts of content.xml that the tests compare, gathered in one pass.
struct Document
{
    QStringList titles;               // the text of paragraphs outside tables
    QList<QList<QStringList>> tables; // rows of cell texts
    QStringList columnStyles;         // every table:table-column's style name
    QByteArray styles;                // content.xml's automatic styles, raw
};

// A paragraph's text with its spaces, tabs and line breaks as the writer encoded them.
inline QString ParagraphText(QXmlStreamReader& x)
{
    // The element's own name is kept so reading stops at its end tag; characters are collected at
    // any depth, so text inside nested spans is included.
    QString text;
    const QString end = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        // A text:s element stands for text:c spaces, at least one: c="3" adds three spaces and a
        // missing c adds one; tab and line-break become a tab and a newline.
        if (x.isCharacters())
            text += x.text();
        else if (x.isStartElement() && x.name() == QLatin1String("s"))
            text += QString(qMax(1, x.attributes().value(QLatin1String("text:c")).toInt()),
                            QLatin1Char(' '));
        else if (x.isStartElement() && x.name() == QLatin1String("tab"))
            text += QLatin1Char('\t');
        else if (x.isStartElement() && x.name() == QLatin1String("line-break"))
            text += QLatin1Char('\n');
        else if (x.isEndElement() && x.name() == end)
            break;
    }
    return text;
}

inline Document ReadDocument(const QString& path)
{
    Document doc;
    const QByteArray content = ZipEntry(path, QStringLiteral("content.xml"));
    // Everything before office:body, the prologue holding the automatic styles, is kept raw for
    // tests that look for style definitions.
    const int body = content.indexOf("<office:body");
    doc.styles = content.left(body);
    QXmlStreamReader x(content);
    // A count rather than a flag, so paragraphs stay cell content until the outermost table has
    // closed.
    int depth = 0; // table nesting
    QStringList cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto n = x.qualifiedName();
            if (n == QLatin1String("table:table")) {
                ++depth;
                // Rows are appended to the most recently started table, and cells to its last row.
                doc.tables.append(QList<QStringList>());
            } else if (n == QLatin1String("table:table-column")) {
                doc.columnStyles
                    << x.attributes().value(QLatin1String("table:style-name")).toString();
            } else if (n == QLatin1String("table:table-row")) {
                doc.tables.last().append(QStringList());
            } else if (n == QLatin1String("table:table-cell")) {
                // Each paragraph inside the cell adds one entry; at the cell's end they are joined
                // with newlines, so paragraphs "a" and "b" read "a\nb" and a cell without any
                // reads "".
                cell.clear();
            } else if (n == QLatin1String("text:p") || n == QLatin1String("text:h")) {
                const QString t = ParagraphText(x);
                // Paragraphs inside tables are kept even when empty, preserving blank lines in
                // cells, while empty ones outside tables are dropped from titles.
                if (depth > 0)
                    cell << t;
                else if (!t.isEmpty())
                    doc.titles << t;
            }
        } else if (x.isEndElement()) {
            const auto n = x.qualifiedName();
            if (n == QLatin1String("table:table"))
                --depth;
            else if (n == QLatin1String("table:table-cell"))
                doc.tables.last().last() << cell.join(QLatin1Char('\n'));
        }
    }
    return doc;
}
