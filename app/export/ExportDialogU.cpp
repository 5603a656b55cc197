// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportDialogU.h"

#include "UiHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

namespace {

// A green sheet with a grid of cells and a header row.
QPixmap drawSheet()
{
    // The 56 by 56 size matches the ExcelImage label's geometry.
    QPixmap pm(56, 56);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(16, 90, 48), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 4, 48, 48), 4, 4);
    p.fillRect(QRectF(5, 5, 46, 10), QColor(33, 115, 70));
    p.setPen(QPen(QColor(33, 115, 70), 1));
    // Vertical lines at x = 20 and 36 split the sheet into three columns; horizontal ones at y =
    // 24, 33, 42 and 51 make the rows.
    for (int x = 20; x < 52; x += 16)
        p.drawLine(x, 15, x, 51);
    for (int y = 24; y < 52; y += 9)
        p.drawLine(5, y, 51, y);
    return pm;
}

// A blue page with a folded corner and lines of text.
QPixmap drawPage()
{
    QPixmap pm(57, 54);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    page.moveTo(10, 3);
    page.lineTo(38, 3);
    page.lineTo(48, 13);
    page.lineTo(48, 51);
    page.lineTo(10, 51);
    page.closeSubpath();
    p.setPen(QPen(QColor(24, 72, 150), 2));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(38, 3, 38, 13);
    p.drawLine(38, 13, 48, 13);
    p.setPen(QPen(QColor(43, 87, 154), 3));
    // Five text lines at y = 20 to 44; the last one ends at 32 so it looks like the end of a
    // paragraph.
    for (int y = 20; y <= 44; y += 6)
        p.drawLine(15, y, y == 44 ? 32 : 43, y);
    return pm;
}

QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->move(x, y);
    // Resizes the label to fit its text in the bold font.
    label->adjustSize();
    return label;
}

} // namespace

TExportDialogForm::TExportDialogForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ExportDialogForm"));
    setWindowTitle(tr("Export"));
    setProperty("helpContext", 5005);
    setFixedSize(331, 118);

    ExcelImage = new QLabel(this);
    ExcelImage->setObjectName(QStringLiteral("ExcelImage"));
    ExcelImage->setGeometry(16, 15, 56, 56);
    ExcelImage->setPixmap(ExcelPicture());
    ExcelImage->hide();
    WordImage = new QLabel(this);
    WordImage->setObjectName(QStringLiteral("WordImage"));
    WordImage->setGeometry(16, 16, 57, 54);
    WordImage->setPixmap(WordPicture());
    WordImage->hide();

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(40, 88, 249, 17);
    Gauge1->setOrientation(Qt::Horizontal);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);

    Label1 = boldLabel(this, "Label1", tr("Exporting data may take a while."), 96, 24);
    Label2 = boldLabel(this, "Label2", tr("Please wait!"), 96, 41);
}

QPixmap TExportDialogForm::ExcelPicture()
{
    // Drawn on the first call only; later calls return the same pixmap.
    static const QPixmap pm = drawSheet();
    return pm;
}

QPixmap TExportDialogForm::WordPicture()
{
    static const QPixmap pm = drawPage();
    return pm;
}

void TExportDialogForm::RunExcelExport(const Work& work)
{
    run(true, work);
}

void TExportDialogForm::RunWordExport(const Work& work)
{
    run(false, work);
}

void TExportDialogForm::run(bool workbook, const Work& work)
{
    // Exactly one of the two pictures is visible, chosen by the target.
    ExcelImage->setVisible(workbook);
    WordImage->setVisible(!workbook);
    // Hides the dialog however the work ends; it closes only once the gauge is full.
    struct Hide
    {
        TExportDialogForm* form;
        ~Hide()
        {
            form->close();
            form->hide();
        }
    } hide{this};
    show();
    raise();
    // Painted before the work holds the event loop.
    repaint();
    // Lets show and paint events run while user input is held back, so no clicks reach the program
    // before the work starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // An empty work only shows and hides the dialog.
    if (work)
        work([this](int percent) {
            // Repeated values are skipped to avoid repainting; out-of-range values are clamped to
            // 0 to 100.
            if (percent == Gauge1->value())
                return;
            Gauge1->setValue(qBound(0, percent, 100));
            // Painted at once because the event loop does not run while work holds it.
            Gauge1->repaint();
        });
}

void TExportDialogForm::placeAndReset()
{
    // Called on each show and each activation, so the dialog is centred and the gauge starts at 0;
    // an activation during the work also sets the gauge back to 0 until the next update.
    Ui::CentreOverMainWindow(this);
    Gauge1->setValue(0);
}

void TExportDialogForm::showEvent(QShowEvent* event)
{
    placeAndReset();
    QDialog::showEvent(event);
}

void TExportDialogForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        placeAndReset();
    QDialog::changeEvent(event);
}

void TExportDialogForm::closeEvent(QCloseEvent* event)
{
    // Closing is allowed only when the gauge is at its maximum.
    if (Gauge1->value() == Gauge1->maximum())
        event->accept();
    else
        event->ignore();
}

// Escape would close a dialog that has no buttons; the export cannot be cancelled.
void TExportDialogForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}
