// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportContent.h"

#include <functional>

namespace Export {

// Told the share of the work done, 0 .. 100.
using Progress = std::function<void(int percent)>;

// Each writer writes a temporary file beside path and moves it into place only when it is
// whole: a failure leaves path as it was and gives false with the reason.
bool WriteWorkbook(const QList<SheetSection>& sections, const QString& path,
                   const Progress& progress, QString* error);
bool WriteDocument(const QList<DocTable>& tables, const QString& path, const Progress& progress,
                   QString* error);

// The spreadsheet's number format for a date or time format of Qt ("dd.MM.yy" gives
// "dd.mm.yy", "h:mm AP" gives "h:mm AM/PM").
QString SpreadsheetFormat(const QString& qtFormat);

} // namespace Export
