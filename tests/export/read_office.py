#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a written workbook (openpyxl) or document (odfpy) and prints what an office
program would show as JSON, so tests check the files with readers of their own.

    read_office.py xlsx FILE      every cell of the first sheet with its style, the merged
                                  ranges and the column widths
    read_office.py odt FILE       the titles and tables of the document, cell by cell,
                                  with the column widths and the title fonts
"""
import datetime
import json
import re
import sys


def colour(c):
    if c is None or c.type != "rgb" or c.rgb is None:
        return ""
    return str(c.rgb)


def read_xlsx(path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None and not cell.has_style:
                continue
            value = cell.value
            kind = "empty"
            if isinstance(value, datetime.datetime):
                kind, value = "date", value.date().isoformat()
            elif isinstance(value, datetime.time):
                kind, value = "time", value.strftime("%H:%M:%S")
            elif isinstance(value, bool):
                kind = "bool"
            elif isinstance(value, (int, float)):
                kind = "number"
            elif isinstance(value, str):
                kind = "text"
            b = cell.border
            cells[cell.coordinate] = {
                "kind": kind,
                "value": value,
                "format": cell.number_format,
                "font": {
                    "name": cell.font.name,
                    "size": cell.font.sz,
                    "bold": bool(cell.font.b),
                    "colour": colour(cell.font.color),
                },
                "fill": colour(cell.fill.fgColor) if cell.fill.fill_type == "solid" else "",
                "border": {
                    side: {
                        "style": getattr(b, side).style or "",
                        "colour": colour(getattr(b, side).color),
                    }
                    for side in ("left", "right", "top", "bottom")
                },
                "align": {
                    "horizontal": cell.alignment.horizontal or "",
                    "vertical": cell.alignment.vertical or "",
                    "wrap": bool(cell.alignment.wrap_text),
                },
            }
    widths = {}
    for key, dim in sheet.column_dimensions.items():
        if dim.width is not None and dim.customWidth:
            for col in range(dim.min, dim.max + 1):
                widths[openpyxl.utils.get_column_letter(col)] = dim.width
    return {
        "cells": cells,
        "merges": sorted(str(r) for r in sheet.merged_cells.ranges),
        "widths": widths,
        "rows": sheet.max_row,
        "fitToPage": bool(sheet.sheet_properties.pageSetUpPr
                          and sheet.sheet_properties.pageSetUpPr.fitToPage),
        # Both default to 1 in the file format when the attribute is left out.
        "pagesWide": 1 if sheet.page_setup.fitToWidth is None else int(sheet.page_setup.fitToWidth),
        "pagesTall": 1 if sheet.page_setup.fitToHeight is None else int(sheet.page_setup.fitToHeight),
    }


ODF_SPACE = re.compile("[ \t\r\n]+")


def odf_text(element):
    """The text of an element as ODF defines it: white space inside text collapses to one
    blank; text:s, text:tab and text:line-break stand for blanks, a tab and a break."""
    from odf.element import Node

    out = []
    for child in element.childNodes:
        if child.nodeType == Node.TEXT_NODE:
            out.append(ODF_SPACE.sub(" ", child.data))
        elif child.nodeType == Node.ELEMENT_NODE:
            name = child.qname[1]
            if name == "line-break":
                out.append("\n")
            elif name == "tab":
                out.append("\t")
            elif name == "s":
                out.append(" " * int(child.getAttribute("c") or 1))
            else:
                out.append(odf_text(child))
    return "".join(out)


def qn(node):
    """The qualified name of an element; None for text between elements."""
    return getattr(node, "qname", None) or (None, None)


def read_odt(path):
    from odf import office, opendocument, table
    from odf.namespaces import TABLENS, TEXTNS

    doc = opendocument.load(path)
    styles = {}
    for container in (doc.automaticstyles, doc.styles):
        for s in container.childNodes:
            if qn(s)[1] == "style":
                styles[s.getAttribute("name")] = s

    def props(style_name, kind):
        s = styles.get(style_name)
        found = {}
        while s is not None:
            for p in s.childNodes:
                if qn(p)[1] == kind:
                    for (ns, attr), v in p.attributes.items():
                        found.setdefault(attr, v)
            parent = s.getAttribute("parentstylename")
            s = styles.get(parent) if parent else None
        return found

    titles = []
    tables = []
    body = doc.getElementsByType(office.Text)[0]
    for node in body.childNodes:
        if qn(node) in ((TEXTNS, "p"), (TEXTNS, "h")):
            t = odf_text(node)
            if t.strip():
                span = [c for c in node.childNodes if qn(c) == (TEXTNS, "span")]
                font = props(span[0].getAttribute("stylename"), "text-properties") if span else {}
                para = props(node.getAttribute("stylename"), "paragraph-properties")
                titles.append({
                    "text": t,
                    "bold": font.get("font-weight") == "bold",
                    "size": font.get("font-size", ""),
                    "align": para.get("text-align", ""),
                })
        elif qn(node) == (TABLENS, "table"):
            rows = []
            for row in node.getElementsByType(table.TableRow):
                cells = []
                for cell in row.childNodes:
                    if qn(cell) != (TABLENS, "table-cell"):
                        continue
                    paras = [odf_text(p) for p in cell.childNodes if qn(p)[1] in ("p", "h")]
                    cells.append("\n".join(paras))
                rows.append(cells)
            widths = []
            for col in node.getElementsByType(table.TableColumn):
                w = props(col.getAttribute("stylename"), "table-column-properties")
                repeat = int(col.getAttribute("numbercolumnsrepeated") or 1)
                widths += [w.get("column-width", "")] * repeat
            tprops = props(node.getAttribute("stylename"), "table-properties")
            tables.append({
                "rows": rows,
                "widths": widths,
                "width": tprops.get("width", ""),
                "align": tprops.get("align", ""),
            })
    return {"titles": titles, "tables": tables}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    result = read_xlsx(path) if kind == "xlsx" else read_odt(path)
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
