// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

// The small window that shows the progress of an export while the main window is
// disabled: a picture of the target, a gauge and a request to wait.
class TExportDialogForm : public QDialog
{
    Q_OBJECT
public:
    explicit TExportDialogForm(QWidget* parent = nullptr);

    // Runs work under the dialog, with the spreadsheet's or the document's picture. work
    // moves the gauge through the setter it is given. Afterwards, also when work throws,
    // the dialog is hidden.
    using Work = std::function<void(const std::function<void(int percent)>& gauge)>;
    void RunExcelExport(const Work& work);
    void RunWordExport(const Work& work);

    // The pictures of the two targets.
    static QPixmap ExcelPicture();
    static QPixmap WordPicture();

    QLabel* ExcelImage = nullptr;
    QLabel* WordImage = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void run(bool workbook, const Work& work);
    void placeAndReset();
};
