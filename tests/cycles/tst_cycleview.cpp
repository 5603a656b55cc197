// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraView.h"
#include "CycleMath.h"
#include "CycleScreensFixture.h"
#include "CyclesViewU.h"
#include "HotSincingTexts.h"
#include "MessageBox.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using Fx = CycleScreensFixture;

namespace {
// Rows in the fixture's text form: start date, the MenzLen value and the cycle length, oldest
// first. The tests below read the middle row back as MenzLen 4 and length 30, and the newest row,
// 2002-02-28, is the one the screen opens on.
const QString ThreeCycles = QStringLiteral("2002-01-01 5 28, 2002-01-29 4 30, 2002-02-28 5 28");
}

class TestCycleView : public QObject
{
    Q_OBJECT
    CycleScreensFixture m_fx;
    // Made in open() for each test and reset in cleanup() before the fixture is torn down, so the
    // form goes before the table it was built on.
    std::unique_ptr<TCycleViewForm> m_form;

    // As the main window's cycle view command does: connect, then show.
    void open(const QString& rows)
    {
        // QVERIFY inside this helper returns from open() only, not from the calling test.
        QVERIFY(m_fx.fill(rows));
        m_form = std::make_unique<TCycleViewForm>(m_fx.table.get());
        m_form->ConnectChangeNotification();
        m_form->show();
        // Waits until the window system has exposed the form, so the geometry and click checks
        // that follow work on laid-out widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    int selectedRow() const
    {
        // A result of -1 means no row or more than one row is selected. The tests compare this
        // value with recNo(), so exactly one selected row must track the current record.
        const QModelIndexList rows = m_form->DBGrid1->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    // Which of the four states the screen shows.
    QString state() const
    {
        // Each of the four widgets is checked on its own, so more than one can show at once, as in
        // "noname+nodata"; an empty string means none is shown. isHidden() is used rather than
        // isVisible(), so the answer does not depend on whether the form itself is shown.
        QStringList shown;
        if (!m_form->CiclaraView1->isHidden())
            shown << QStringLiteral("view");
        if (!m_form->UndisplayedImage->isHidden())
            shown << QStringLiteral("undisplayed");
        if (!m_form->NoNameImage->isHidden())
            shown << QStringLiteral("noname");
        if (!m_form->NoDataEnteredImage->isHidden())
            shown << QStringLiteral("nodata");
        return shown.join(QLatin1Char('+'));
    }

    // The grid's rows as "date length", read from the model.
    QString gridRows() const
    {
        // Reads display text, so column 0 is the date as the grid formats it; tableRows() formats
        // the stored date with the same system short format, so the two strings can be compared
        // directly.
        const QAbstractItemModel* model = m_form->DBGrid1->model();
        QStringList rows;
        for (int i = 0; i < model->rowCount(); ++i)
            rows << model->index(i, 0).data().toString() + QLatin1Char(' ') +
                        model->index(i, 1).data().toString();
        return rows.join(QStringLiteral(", "));
    }
    // The same rows as the table holds them.
    QString tableRows() const
    {
        QStringList rows;
        // Builds the same "date length" text from the stored fields. For example, the middle
        // ThreeCycles row reads as the short form of 2002-01-29, then a space and 30.
        for (int i = 0; i < m_fx.table->recordCount(); ++i) {
            const QVariantMap r = m_fx.table->recordAt(i);
            rows << QLocale::system().toString(r.value(QStringLiteral("Date")).toDate(),
                                               QLocale::ShortFormat) +
                        QLatin1Char(' ') + r.value(QStringLiteral("CycleLength")).toString();
        }
        return rows.join(QStringLiteral(", "));
    }

private slots:
    // Each test starts from a fresh fixture; a failing setUp() stops the test before its body
    // runs.
    void init() { QVERIFY(m_fx.setUp()); }
    void cleanup()
    {
        // The form goes first so that it is destroyed before the fixture's table is torn down.
        m_form.reset();
        m_fx.tearDown();
    }

    void opensOnTheNewestCycle()
    {
        open(ThreeCycles);
        QCOMPARE(m_form->objectName(), QStringLiteral("CycleViewForm"));
        QCOMPARE(m_form->property("helpContext").toInt(), 3003);
        // recNo 2 is the third row, 2002-02-28: opening lands on the newest cycle, and the grid
        // selects that same row.
        QCOMPARE(m_fx.table->recNo(), 2);
        QCOMPARE(state(), QStringLiteral("view"));
        QCOMPARE(m_form->CiclaraView1->StartDate(), Fx::date("2002-02-28"));
        QCOMPARE(m_form->CiclaraView1->CycleLen(), 28);
        QCOMPARE(selectedRow(), 2);
        // The grid lists every cycle with its start in the short date format.
        const QAbstractItemModel* model = m_form->DBGrid1->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(1, 0).data().toString(),
                 QLocale::system().toString(Fx::date("2002-01-29"), QLocale::ShortFormat));
        QCOMPARE(model->index(1, 1).data().toInt(), 30);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(),
                 Res::Text("DBGrid1Column0Caption"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(),
                 Res::Text("DBGrid1Column1Caption"));
        // Column 0 is checked for an exact width of 88; column 1 only for a lower bound.
        QCOMPARE(m_form->DBGrid1->columnWidth(0), 88);
        QVERIFY(m_form->DBGrid1->columnWidth(1) >= 90);
        QCOMPARE(m_form->CiclaraView1->PeriodCaption(), Res::Text("CVPeriodCaption"));
        QCOMPARE(m_form->CiclaraView1->OvulationCaption(), Res::Text("CVOvulationCaption"));
    }

    void movingStopsAtTheEnds()
    {
        open(ThreeCycles);
        // Next on the newest record changes nothing: recNo stays 2, with no wrap-around to the
        // oldest.
        QTest::mouseClick(m_form->SBArrowNext, Qt::LeftButton);
        QCOMPARE(m_fx.table->recNo(), 2);
        QCOMPARE(m_form->CiclaraView1->StartDate(), Fx::date("2002-02-28"));
        QTest::mouseClick(m_form->SBArrowPrev, Qt::LeftButton);
        QCOMPARE(m_form->CiclaraView1->StartDate(), Fx::date("2002-01-29"));
        QCOMPARE(m_form->CiclaraView1->MenzLen(), 4);
        QCOMPARE(selectedRow(), 1);
        // Two more Prev clicks: the first reaches row 0, and the second is a no-op at the start.
        QTest::mouseClick(m_form->SBArrowPrev, Qt::LeftButton);
        QTest::mouseClick(m_form->SBArrowPrev, Qt::LeftButton);
        QCOMPARE(m_fx.table->recNo(), 0);
        QCOMPARE(m_form->CiclaraView1->StartDate(), Fx::date("2002-01-01"));
        QCOMPARE(selectedRow(), 0);
        // Moving never writes: the table still dumps exactly as it was filled.
        QCOMPARE(m_fx.dump(), ThreeCycles);
    }

    // After a store, a delete or a move the grid lists what the table holds and marks the
    // current record; a move changes no row, and a change of records keeps the rows
    // before it (no reset of the whole grid).
    void gridFollowsStoreDeleteAndMove()
    {
        open(ThreeCycles);
        QAbstractItemModel* model = m_form->DBGrid1->model();
        // The spies start after open(), so they count only what the moves and changes below emit.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        // A persistent index on the oldest row survives only if the model reports inserts and
        // removals instead of resetting; it is checked at the end.
        const QPersistentModelIndex oldest = model->index(0, 0);

        QTest::mouseClick(m_form->SBArrowPrev, Qt::LeftButton);
        QCOMPARE(selectedRow(), 1);
        // A move only changes the selection, so the model emits none of these four signals.
        QCOMPARE(changed.count() + inserted.count() + removed.count() + resets.count(), 0);

        // A new newest cycle; its neighbour's length is repaired with it.
        QVERIFY(Cycles::StoreNewCycle(*m_fx.table, Fx::date("2002-04-01"), 5, 28, Msg::Warning)
                    .stored());
        // Worked numbers: the previous newest cycle, 2002-02-28, gets length 32, the days from 28
        // Feb to 1 Apr 2002 (1 + 31). The grid shows this in row 2, and the new record becomes
        // current and selected as the fourth row.
        QCOMPARE(gridRows(), tableRows());
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(m_fx.table->dateValue(QStringLiteral("Date")), Fx::date("2002-04-01"));
        QCOMPARE(selectedRow(), m_fx.table->recNo());
        QCOMPARE(model->index(2, 1).data().toInt(), 32);
        // Exactly one rowsInserted for the new row, rather than a reset.
        QCOMPARE(inserted.count(), 1);

        // Deleting a middle cycle.
        m_fx.table->moveTo(1);
        // Moving the table alone moves the grid's selection too.
        QCOMPARE(selectedRow(), 1);
        // Removes 2002-01-29; the grid drops one row, and its selection follows whichever record
        // becomes current.
        QVERIFY(Cycles::DeleteCurrentCycle(*m_fx.table));
        QCOMPARE(gridRows(), tableRows());
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(selectedRow(), m_fx.table->recNo());
        QCOMPARE(removed.count(), 1);

        // Moving to the oldest after the changes.
        QTest::mouseClick(m_form->SBArrowPrev, Qt::LeftButton);
        QTest::mouseClick(m_form->SBArrowPrev, Qt::LeftButton);
        QCOMPARE(m_fx.table->recNo(), 0);
        QCOMPARE(selectedRow(), 0);
        QCOMPARE(gridRows(), tableRows());
        QCOMPARE(resets.count(), 0);
        // The persistent index still points at row 0, which held the oldest cycle throughout.
        // Neither the insert at the end nor the removal from the middle invalidated it.
        QVERIFY(oldest.isValid());
        QCOMPARE(oldest.row(), 0);
    }

    void choosingAGridRowMovesTheTable()
    {
        open(ThreeCycles);
        // Clicks the centre of the length cell in row 0; the table's current record and the drawn
        // cycle follow the grid's selection.
        const QRect cell = m_form->DBGrid1->visualRect(m_form->DBGrid1->model()->index(0, 1));
        QTest::mouseClick(m_form->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(m_fx.table->recNo(), 0);
        QCOMPARE(m_form->CiclaraView1->StartDate(), Fx::date("2002-01-01"));
        QCOMPARE(selectedRow(), 0);
    }

    void undrawableCycle()
    {
        // The older row has cycle length 45 and the newer one 28. The screen draws the 28-day
        // cycle but shows the undisplayed state for the 45-day one, while still selecting its row.
        open(QStringLiteral("2002-01-01 5 45, 2002-02-15 5 28"));
        QCOMPARE(state(), QStringLiteral("view"));
        QTest::mouseClick(m_form->SBArrowPrev, Qt::LeftButton);
        QCOMPARE(state(), QStringLiteral("undisplayed"));
        QCOMPARE(selectedRow(), 0);
        QTest::mouseClick(m_form->SBArrowNext, Qt::LeftButton);
        QCOMPARE(state(), QStringLiteral("view"));
        QCOMPARE(m_form->CiclaraView1->StartDate(), Fx::date("2002-02-15"));
    }

    // A table that is not open shows no cycle, not even the one drawn before.
    void closedTableShowsNoCycle()
    {
        open(QStringLiteral("2002-01-01 5 28, 2002-01-29 5 28"));
        QCOMPARE(state(), QStringLiteral("view"));
        m_fx.table->close();
        // UpdateCycleView() is called directly after the close; with the table closed, all four
        // state widgets end up hidden, so state() returns an empty string.
        m_form->UpdateCycleView();
        QCOMPARE(state(), QString());
    }

    void deletingTheLastCycle_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("state");
        // The expected state depends on the user: a named user sees only nodata, while the default
        // user sees noname and nodata together.
        QTest::newRow("named user") << "Maria"
                                    << "nodata";
        QTest::newRow("default user") << "Noname"
                                      << "noname+nodata";
    }
    void deletingTheLastCycle()
    {
        QFETCH(QString, user);
        QFETCH(QString, state);
        // init() has already set up the fixture for the default user; it is torn down and set up
        // again for this row's user.
        m_fx.tearDown();
        QVERIFY(m_fx.setUp(user));
        open(QStringLiteral("2002-01-01 5 28"));
        // The queued Yes answers the delete confirmation.
        m_fx.messages->queue(Msg::mrYes);
        QTest::mouseClick(m_form->DeleteCycle, Qt::LeftButton);
        QCOMPARE(m_fx.table->recordCount(), 0);
        QCOMPARE(this->state(), state);
        const int top = m_form->NoDataEnteredImage->y();
        const int h = m_form->NoDataEnteredImage->height();
        // For the default user, the no-data image is placed so its bottom edge lies 30 pixels
        // below the Next arrow's bottom (QRect::bottom() is inclusive, hence the + 1). Otherwise
        // the image is centred vertically in the form.
        if (user == QLatin1String("Noname"))
            QCOMPARE(top, m_form->SBArrowNext->geometry().bottom() + 1 - h + 30);
        else
            QCOMPARE(top, m_form->height() / 2 - h / 2);
        QCOMPARE(m_form->DBGrid1->model()->rowCount(), 0);
        // The screen opens the same way on an empty table.
        m_form->hide();
        // Reconnecting and showing again must give the same state, which covers opening the screen
        // on an empty table.
        m_form->ConnectChangeNotification();
        m_form->show();
        QCOMPARE(this->state(), state);
    }

    // Both deletes ask first; No keeps everything, Yes goes through the cycle arithmetic.
    void deletesAsk_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("current");
        // Every row starts on the middle cycle (recNo 1). A queued Cancel leaves the data as No
        // does. Yes on the current delete removes 2002-01-29 and stretches the oldest cycle to 58
        // days, 2002-01-01 to 2002-02-28 (30 + 28), leaving recNo 1 on 2002-02-28. Yes on
        // delete-all empties the table, so nothing is current (-1) and nodata shows.
        QTest::newRow("current, No")
            << "DeleteCycle"
            << "DeleteCurrCycleConfirm" << int(Msg::mrNo) << ThreeCycles << "view" << 1;
        QTest::newRow("current, Yes")
            << "DeleteCycle"
            << "DeleteCurrCycleConfirm" << int(Msg::mrYes) << "2002-01-01 5 58, 2002-02-28 5 28"
            << "view" << 1;
        QTest::newRow("current, Cancel")
            << "DeleteCycle"
            << "DeleteCurrCycleConfirm" << int(Msg::mrCancel) << ThreeCycles << "view" << 1;
        QTest::newRow("all, No") << "DeleteAllCycles"
                                 << "DeleteAllCycleConfirm" << int(Msg::mrNo) << ThreeCycles
                                 << "view" << 1;
        QTest::newRow("all, Yes") << "DeleteAllCycles"
                                  << "DeleteAllCycleConfirm" << int(Msg::mrYes) << ""
                                  << "nodata" << -1;
    }
    void deletesAsk()
    {
        QFETCH(QString, button);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(QString, after);
        QFETCH(QString, state);
        QFETCH(int, current);
        open(ThreeCycles);
        QTest::mouseClick(m_form->SBArrowPrev, Qt::LeftButton); // onto the middle cycle
        m_fx.messages->queue(answer);
        // The button is found by the object name in the data row, so both delete buttons share
        // this body.
        QTest::mouseClick(m_form->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(m_fx.messages->shown().size(), 1);
        // The expected question is looked up by its resource key, converted through toLatin1()
        // from the ASCII key in the data row.
        QCOMPARE(m_fx.messages->shown().first().text, Res::Text(question.toLatin1().constData()));
        QCOMPARE(m_fx.messages->shown().first().kind, int(Msg::Confirmation));
        QCOMPARE(m_fx.messages->shown().first().buttons, Msg::mbYes | Msg::mbNo);
        QCOMPARE(m_fx.dump(), after);
        QCOMPARE(this->state(), state);
        QCOMPARE(m_fx.table->recNo(), current);
        QCOMPARE(selectedRow(), current);
        // With no current record there is no start date to compare.
        if (current >= 0)
            QCOMPARE(m_form->CiclaraView1->StartDate(), m_fx.currentDate());
        // The form stays connected after the dialog, whatever the answer.
        QVERIFY(m_form->isConnected());
    }

    void deletesOnAnEmptyTableAskNothing()
    {
        // An empty row string fills nothing, so the table starts empty.
        open(QString());
        QTest::mouseClick(m_form->DeleteCycle, Qt::LeftButton);
        QTest::mouseClick(m_form->DeleteAllCycles, Qt::LeftButton);
        // On an empty table, neither delete asks a question.
        QVERIFY(m_fx.messages->shown().isEmpty());
        QCOMPARE(state(), QStringLiteral("nodata"));
    }

    void hidingDisconnects()
    {
        open(ThreeCycles);
        m_form->hide();
        // Hiding drops the change notification: moving the table to the first record no longer
        // redraws the cycle view, which keeps the newest start.
        QVERIFY(!m_form->isConnected());
        m_fx.table->first();
        QCOMPARE(m_form->CiclaraView1->StartDate(), Fx::date("2002-02-28"));
        // The grid follows the table all the same.
        QCOMPARE(selectedRow(), 0);
    }

    void buttonsKeepTheirPlaceToTheCentre()
    {
        open(ThreeCycles);
        // At 850 by 521, the delete buttons and arrows all have their centres at about x 424 (336
        // + 177 / 2, 391 + 66 / 2), close to half the width. The grid ends at 827 (628 + 199), 23
        // pixels short of the right edge.
        m_form->resize(850, 521);
        QCOMPARE(m_form->DeleteCycle->geometry(), QRect(336, 108, 177, 49));
        QCOMPARE(m_form->SBArrowPrev->geometry(), QRect(391, 194, 66, 58));
        QCOMPARE(m_form->SBArrowNext->geometry(), QRect(391, 279, 66, 58));
        QCOMPARE(m_form->DeleteAllCycles->geometry(), QRect(336, 365, 177, 49));
        QCOMPARE(m_form->DBGrid1->geometry(), QRect(628, 54, 199, 414));
        QCOMPARE(m_form->CiclaraView1->geometry(), QRect(40, 50, 241, 321));
    }
};

QTEST_MAIN(TestCycleView)
#include "tst_cycleview.moc"
