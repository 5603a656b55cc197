// SPDX-License-Identifier: GPL-3.0-or-later
// The temperature view inside the main window: the listing in both scales, the thermometer
// following the current reading, the scale commands and the two deletes.
#include "CiclaraMainU.h"
#include "CiclaraTable.h"
#include "Clock.h"
#include "HotSincingTexts.h"
#include "MainWindowBuilder.h"
#include "TemperatureFixture.h"
#include "TemperatureGridModel.h"
#include "TemperatureLogic.h"
#include "TemperatureU.h"
#include "Thermometer.h"
#include "UserAccounts.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Temperature;

namespace {
const QString Readings = QStringLiteral("2026-03-01 97.9, 2026-03-02 100.4, 2026-03-03 98.6");
}

class TestTemperatureView : public QObject
{
    Q_OBJECT
    TemperatureFixture m_fx;
    std::unique_ptr<TCiclaraMainForm> m_main;
    TTemperatureForm* m_view = nullptr;

    void openView(int scale)
    {
        m_main = MainWindowBuilder::Build();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QTRY_VERIFY(m_main->FirstShowDone());
        switchTo(scale);
        m_view = m_main->findChild<TTemperatureForm*>();
        QVERIFY(m_view);
        m_main->command(QStringLiteral("TempViewAction"))->trigger();
        QTRY_VERIFY(m_view->isVisible());
    }
    void switchTo(int scale)
    {
        m_main
            ->command(scale == Fahrenheit ? QStringLiteral("Farenheit1")
                                          : QStringLiteral("Centengrade1"))
            ->trigger();
    }
    // The temperature column as painted, row by row.
    QStringList listed() const
    {
        QStringList texts;
        for (int row = 0; row < m_view->Model->rowCount(); ++row)
            texts << m_view->Model->index(row, 1).data().toString();
        return texts;
    }
    int currentRow() const { return m_view->DBTemperatureGrid->currentIndex().row(); }
    QString title() const { return m_view->Model->headerData(1, Qt::Horizontal).toString(); }

private slots:
    void init()
    {
        QVERIFY(m_fx.setUp());
        Clock::SetToday(QDate(2026, 3, 10));
    }
    void cleanup()
    {
        m_main.reset();
        m_view = nullptr;
        UserAccounts::SetHooks({});
        m_fx.tearDown();
    }

    // Opening selects the latest reading; the listing and the thermometer are in the active
    // scale; a scale switch changes title, listing and thermometer at once and leaves the
    // readings' file as it was.
    void listingInBothScales_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<float>("thermometer");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Celsius") << 0 << QStringList{"36.6", "38.0", "37.0"} << 37.0f
                                 << Res::Text("TemperatureCaptionC");
        QTest::newRow("Fahrenheit") << 1 << QStringList{"97.9", "100.4", "98.6"} << 98.6f
                                    << Res::Text("TemperatureCaptionF");
    }
    void listingInBothScales()
    {
        QFETCH(int, scale);
        QFETCH(QStringList, texts);
        QFETCH(float, thermometer);
        QFETCH(QString, caption);
        QVERIFY(m_fx.fill(Readings));
        openView(scale);
        QCOMPARE(listed(), texts);
        QCOMPARE(currentRow(), 2);
        QCOMPARE(m_view->Thermometer1->TemperatureType(), scale);
        QCOMPARE(m_view->Thermometer1->Temperature(), thermometer);
        QCOMPARE(title(), caption);
        QCOMPARE(m_view->Model->index(0, 0).data().toString(),
                 QLocale().toString(QDate(2026, 3, 1), QLocale::ShortFormat));

        // Another row becomes current: the thermometer follows.
        m_view->DBTemperatureGrid->setCurrentIndex(m_view->Model->index(1, 0));
        QCOMPARE(m_view->Thermometer1->Temperature(), scale == Fahrenheit ? 100.4f : 38.0f);

        const QByteArray before = TemperatureFixture::fileBytes(m_fx.temperaturesPath());
        const int other = scale == Fahrenheit ? Celsius : Fahrenheit;
        switchTo(other);
        QCOMPARE(title(),
                 Res::Text(other == Fahrenheit ? "TemperatureCaptionF" : "TemperatureCaptionC"));
        QCOMPARE(m_view->Thermometer1->Temperature(), other == Fahrenheit ? 100.4f : 38.0f);
        const QStringList otherTexts = other == Fahrenheit ? QStringList{"97.9", "100.4", "98.6"}
                                                           : QStringList{"36.6", "38.0", "37.0"};
        QCOMPARE(listed(), otherTexts);
        switchTo(scale);
        QCOMPARE(listed(), texts);
        QCOMPARE(TemperatureFixture::fileBytes(m_fx.temperaturesPath()), before);
        QCOMPARE(UserStore::ReadSystemRecord(QStringLiteral("Maria")).temperatureType, scale);
    }

    // A reading outside the scale (a damaged file) is listed as it is and leaves the
    // thermometer on the last reading it could show.
    void damagedReadingListedAsItIs()
    {
        QVERIFY(m_fx.fill(QStringLiteral("2026-03-01 97.9, 2026-03-02 0")));
        openView(Fahrenheit);
        QCOMPARE(listed(), (QStringList{"97.9", "00.0"}));
        QCOMPARE(currentRow(), 1);
        QCOMPARE(m_view->Thermometer1->Temperature(), 97.9f);
    }

    // Each delete asks first; No keeps everything, Yes deletes. The thermometer moves to
    // the neighbour after a delete and keeps its value once the table is empty.
    void deletes()
    {
        QVERIFY(m_fx.fill(Readings));
        openView(Celsius);
        const QByteArray before = TemperatureFixture::fileBytes(m_fx.temperaturesPath());
        m_fx.messages->queue(Msg::mrNo);
        QTest::mouseClick(m_view->DeleteCurrentBtn, Qt::LeftButton);
        QCOMPARE(m_fx.messages->shown().size(), 1);
        QCOMPARE(m_fx.messages->lastText(), Res::Text("DeleteCurrTempConfirm"));
        QCOMPARE(m_fx.messages->shown().last().kind, int(Msg::Confirmation));
        m_fx.messages->queue(Msg::mrNo);
        QTest::mouseClick(m_view->DeleteAllBtn, Qt::LeftButton);
        QCOMPARE(m_fx.messages->lastText(), Res::Text("DeleteAllTempConfirm"));
        QCOMPARE(listed(), (QStringList{"36.6", "38.0", "37.0"}));
        QCOMPARE(TemperatureFixture::fileBytes(m_fx.temperaturesPath()), before);

        m_view->DBTemperatureGrid->setCurrentIndex(m_view->Model->index(1, 0));
        m_fx.messages->queue(Msg::mrYes);
        QTest::mouseClick(m_view->DeleteCurrentBtn, Qt::LeftButton);
        QCOMPARE(listed(), (QStringList{"36.6", "37.0"}));
        QCOMPARE(currentRow(), 1);
        QCOMPARE(m_view->Thermometer1->Temperature(), 37.0f);
        m_fx.table->refresh();
        QCOMPARE(m_fx.dump(), QStringLiteral("2026-03-01 97.9, 2026-03-03 98.6"));

        m_fx.messages->queue(Msg::mrYes);
        QTest::mouseClick(m_view->DeleteAllBtn, Qt::LeftButton);
        QVERIFY(listed().isEmpty());
        QCOMPARE(m_view->Thermometer1->Temperature(), 37.0f);
        QVERIFY(QFileInfo::exists(m_fx.temperaturesPath()));
        m_fx.table->refresh();
        QCOMPARE(m_fx.dump(), QString());

        // On an empty table the buttons do nothing and ask nothing.
        m_fx.messages->clear();
        QTest::mouseClick(m_view->DeleteCurrentBtn, Qt::LeftButton);
        QTest::mouseClick(m_view->DeleteAllBtn, Qt::LeftButton);
        QVERIFY(m_fx.messages->shown().isEmpty());
    }
};

QTEST_MAIN(TestTemperatureView)
#include "tst_temperatureview.moc"
