// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemperatureU.h"

#include "CiclaraTable.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MessageBox.h"
#include "TemperatureGridModel.h"
#include "TemperatureLogic.h"
#include "Thermometer.h"
#include "UiHelpers.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

using namespace Temperature;

namespace {
constexpr int DesignWidth = 750;
constexpr int DesignHeight = 421;
// The grid's geometry at the design size of 750 × 421; placeControls shifts it by the form's
// difference from that size.
const QRect GridRect(463, 39, 231, 342);
} // namespace

QPixmap TTemperatureForm::BackgroundTile()
{
    QImage img(44, 44, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xF2, 0xF4, 0xFA));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A faint drop in the middle and a dot shared by the four corners: seamless tiles.
    p.setBrush(QColor(0xE2, 0xE6, 0xF3));
    p.drawEllipse(QPointF(22, 22), 3, 3);
    // Each corner holds a quarter dot, and four tiles meeting at a corner complete one dot.
    for (const QPointF c : {QPointF(0, 0), QPointF(44, 0), QPointF(0, 44), QPointF(44, 44)})
        p.drawEllipse(c, 1.6, 1.6);
    return QPixmap::fromImage(img);
}

TTemperatureForm::TTemperatureForm(QWidget* parent) : TScreenForm(parent)
{
    setObjectName(QStringLiteral("TemperatureForm"));
    setWindowTitle(QStringLiteral("TemperatureForm"));
    setProperty("helpContext", 4003);
    Ui::SetHint(this, tr("|Use this window to view temperature readings"));
    setBackgroundTile(BackgroundTile());
    // Parented to the form, so the form owns the table.
    m_table = new CiclaraTable(Schema::Temperatures(), this);
    m_table->setObjectName(QStringLiteral("TemperatureTable"));

    Thermometer1 = new TThermometer(this);
    Thermometer1->move(104, 4);
    Thermometer1->setEnabled(false);
    Ui::SetHint(Thermometer1, tr("|Displays selected temperature"));
    // Shows 36.0 until a reading is selected.
    Thermometer1->SetTemperature(36.0f);

    // The model and thermometer must exist before UpdateTemperatureType runs at the end of the
    // constructor, since it uses both.
    Model = new TemperatureGridModel(m_table, this);
    DBTemperatureGrid = new QTableView(this);
    DBTemperatureGrid->setObjectName(QStringLiteral("DBTemperatureGrid"));
    DBTemperatureGrid->setModel(Model);
    DBTemperatureGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBTemperatureGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBTemperatureGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBTemperatureGrid->setShowGrid(true);
    DBTemperatureGrid->verticalHeader()->hide();
    DBTemperatureGrid->verticalHeader()->setDefaultSectionSize(18);
    DBTemperatureGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QFont title = DBTemperatureGrid->horizontalHeader()->font();
    title.setBold(false);
    DBTemperatureGrid->horizontalHeader()->setFont(title);
    // The titles stay plain also while a row is selected.
    DBTemperatureGrid->horizontalHeader()->setHighlightSections(false);
    DBTemperatureGrid->setColumnWidth(0, 87);
    DBTemperatureGrid->setColumnWidth(1, 120);
    // The selection stays visible without focus.
    QPalette pal = DBTemperatureGrid->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    DBTemperatureGrid->setPalette(pal);
    Ui::SetHint(DBTemperatureGrid, tr("||Displays all temperature reords by date and value"));
    DBTemperatureGrid->setProperty("helpContext", 4003);

    DeleteCurrentBtn = new QPushButton(tr("Delete current temperature"), this);
    DeleteCurrentBtn->setObjectName(QStringLiteral("DeleteCurrentBtn"));
    Ui::SetHint(DeleteCurrentBtn, tr("|Deletes selected temperature reading"));
    DeleteCurrentBtn->setProperty("helpContext", 4002);
    DeleteAllBtn = new QPushButton(tr("Delete all temperatures     "), this);
    DeleteAllBtn->setObjectName(QStringLiteral("DeleteAllBtn"));
    Ui::SetHint(DeleteAllBtn, tr("|Deletes all temperature records"));
    DeleteAllBtn->setProperty("helpContext", 4002);

    // The grid is refreshed first, so selectCurrentRow then checks the table's position against an
    // up-to-date row count.
    connect(m_table, &CiclaraTable::dataChanged, this, [this] {
        Model->tableChanged();
        TemperatureDataSourceDataChange();
    });
    connect(DBTemperatureGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The selection moves the table's record. The recNo check stops a loop when
                // selectCurrentRow set the selection from the table.
                if (current.isValid() && current.row() != m_table->recNo())
                    m_table->moveTo(current.row());
            });
    connect(DeleteCurrentBtn, &QPushButton::clicked, this, [this] { DeleteCurrentBtnClick(); });
    connect(DeleteAllBtn, &QPushButton::clicked, this, [this] { DeleteAllBtnClick(); });
    UpdateTemperatureType();
    placeControls();
}

TTemperatureForm::~TTemperatureForm() = default;

void TTemperatureForm::placeControls()
{
    // The buttons keep their distances to the top and left edges, the grid its distances
    // to the right and bottom edges.
    DeleteCurrentBtn->setGeometry(216, 129, 201, 49);
    DeleteAllBtn->setGeometry(216, 242, 201, 49);
    // Example: an 850 × 521 form puts the grid at x 463 + 100 = 563 with height 342 + 100 = 442.
    // Smaller forms keep at least 60 pixels of height.
    DBTemperatureGrid->setGeometry(GridRect.left() + width() - DesignWidth, GridRect.top(),
                                   GridRect.width(),
                                   qMax(60, GridRect.height() + height() - DesignHeight));
}

void TTemperatureForm::UpdateTemperatureType()
{
    const bool f = Globals::TemperatureScale() == Fahrenheit;
    Thermometer1->SetTemperatureType(f ? Fahrenheit : Celsius);
    Model->setTemperatureTitle(Res::Text(f ? "TemperatureCaptionF" : "TemperatureCaptionC"));
}

void TTemperatureForm::FormShow()
{
    emit shown();
    Reload();
}

void TTemperatureForm::Reload()
{
    UpdateTemperatureType();
    // Closed before the file name changes, so the table follows the active user. A missing file
    // leaves it closed and the model with zero rows.
    m_table->close();
    m_table->setFileName(Globals::CurrentUserDir() + Schema::Temperatures().fileName);
    if (m_table->exists())
        m_table->open();
    Model->reload();
    // Moves to the last record, which TemperatureDataSourceDataChange then selects and shows.
    m_table->last();
    TemperatureDataSourceDataChange();
    DBTemperatureGrid->setFocus(Qt::OtherFocusReason);
}

void TTemperatureForm::selectCurrentRow()
{
    const int row = m_table->recNo();
    // A position the model does not cover selects nothing.
    if (row < 0 || row >= Model->rowCount())
        return;
    const QModelIndex index = Model->index(row, 0);
    // The index is set only when it differs, which avoids a repeated currentRowChanged and
    // needless scrolling.
    if (DBTemperatureGrid->currentIndex().row() != row) {
        DBTemperatureGrid->setCurrentIndex(index);
        DBTemperatureGrid->scrollTo(index);
    }
}

void TTemperatureForm::TemperatureDataSourceDataChange()
{
    if (!m_table->isOpen() || m_table->isEmpty() || m_table->recNo() < 0)
        return;
    selectCurrentRow();
    const QVariant stored = m_table->value(QStringLiteral("Temperature"));
    if (stored.isNull())
        return;
    double shown = 0;
    // A reading outside the scale (a damaged file) leaves the thermometer as it was.
    if (ParseNumber(FormatTenth(DisplayTemperature(stored.toDouble())), &shown))
        Thermometer1->SetTemperature(float(shown));
}

void TTemperatureForm::DeleteCurrentBtnClick()
{
    if (!m_table->isOpen() || m_table->isEmpty() || m_table->recNo() < 0)
        return;
    // Any answer but Yes deletes nothing.
    if (ShowMessageBox(Res::Text("DeleteCurrTempConfirm"), Msg::Confirmation, 0, 0,
                       Msg::mbYes | Msg::mbNo) != Msg::mrYes)
        return;
    if (!m_table->deleteRecord())
        ShowMessageBox(
            tr("The temperature reading could not be deleted: %1").arg(m_table->errorString()),
            Msg::Error, 0, 0, Msg::OkSet);
}

void TTemperatureForm::DeleteAllBtnClick()
{
    if (!m_table->isOpen() || m_table->isEmpty())
        return;
    if (ShowMessageBox(Res::Text("DeleteAllTempConfirm"), Msg::Confirmation, 0, 0,
                       Msg::mbYes | Msg::mbNo) != Msg::mrYes)
        return;
    // One transaction: a failure leaves every reading in place.
    bool ok = m_table->transaction();
    ok = ok && m_table->emptyTable();
    // Commits on success; on failure it rolls back and ok stays false, through the comma operator.
    ok = ok ? m_table->commit() : (m_table->rollback(), false);
    // The error text is read before close and open run.
    const QString reason = m_table->errorString();
    m_table->close();
    m_table->open();
    // Reopening and resetting the model shows the emptied file, or all the kept readings after a
    // rollback.
    Model->reload();
    m_table->last();
    if (!ok)
        ShowMessageBox(tr("The temperature readings could not be deleted: %1").arg(reason),
                       Msg::Error, 0, 0, Msg::OkSet);
}
