// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class MainWindowHost;
class QWidget;

namespace Export {

// Creates the progress dialog and connects the two export commands.
void Install(MainWindowHost& host);

// Asks where to save: the parent, the proposed path and the file filter; an empty answer
// cancels. The default is a save dialog named "ExportSaveDialog".
using FileChooser =
    std::function<QString(QWidget* parent, const QString& proposed, const QString& filter)>;
// Opens a written file; false when no application can open it. The default is the
// desktop's default application.
using FileOpener = std::function<bool(const QUrl& file)>;

// Replace the defaults (an empty function restores them); each returns the previous one.
FileChooser SetFileChooser(FileChooser chooser);
FileOpener SetFileOpener(FileOpener opener);

} // namespace Export
