// SPDX-License-Identifier: GPL-3.0-or-later
// The Bulgarian captions are longer than the English ones: on every screen and dialog the
// window opens, each caption of a button, box or one-line label must fit its control, so
// no Bulgarian user reads a cut-off word.
#include "CiclaraMainU.h"
#include "Globals.h"
#include "MainWindowBuilder.h"
#include "ModalDriver.h"
#include "TestHome.h"
#include "UserAccounts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTranslator>

namespace {

// The room a control leaves for its caption beside its picture and frame.
int captionRoom(const QAbstractButton* b)
{
    int room = b->contentsRect().width();
    // A picture beside the caption takes its width; one above it (a tall button) does not.
    const bool stacked = b->height() >= b->iconSize().height() + b->fontMetrics().height() + 4;
    if (!b->icon().isNull() && !stacked)
        room -= b->iconSize().width() + 4;
    if (qobject_cast<const QPushButton*>(b))
        room -= 6; // the button's own frame and padding
    else
        room -= 20; // the box or the radio mark in front of the caption
    return room;
}

QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// Every visible caption under the widget that does not fit, as "object: text".
QStringList cutCaptions(const QWidget* top)
{
    QStringList cut;
    for (const QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty() || b->text().contains(QLatin1Char('\n')))
            continue;
        const int needed = b->fontMetrics().horizontalAdvance(plain(b->text()).trimmed());
        if (needed > captionRoom(b))
            cut << b->objectName() + QStringLiteral(": ") + b->text();
    }
    for (const QLabel* l : top->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(l->text()))
            continue;
        const QRect room = l->contentsRect();
        const bool fits = l->wordWrap()
                              ? l->heightForWidth(l->width()) <= l->height()
                              : l->fontMetrics().size(0, plain(l->text())).width() <= room.width();
        if (!fits)
            cut << l->objectName() + QStringLiteral(": ") + l->text();
    }
    return cut;
}

} // namespace

class TestBulgarianFit : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_messages;
    QTranslator m_module;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        QVERIFY2(m_module.load(QStringLiteral(CICLARA_BGR)), CICLARA_BGR);
        QCoreApplication::installTranslator(&m_module);
        Globals::SetLanguageId(2);
    }
    void cleanup()
    {
        QCoreApplication::removeTranslator(&m_module);
        Globals::SetLanguageId(1033);
        UserAccounts::SetHooks({});
        m_messages.reset();
        m_home.reset();
    }

    void everyCaptionFits()
    {
        std::unique_ptr<TCiclaraMainForm> main = MainWindowBuilder::Build();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QTRY_VERIFY(main->FirstShowDone());
        main->OpenUrl = [](const QUrl&) { return true; }; // help pages and the home page
        // The translation is in place: the cycle view's caption is no longer English.
        QVERIFY(main->command(QStringLiteral("CycleViewAction"))->text() !=
                QStringLiteral("Cycle view"));

        QStringList cut;
        for (QAction* action : main->findChildren<QAction*>()) {
            if (!action->isEnabled() || action->menu() || action->objectName().isEmpty() ||
                action->objectName() == QLatin1String("Exit1"))
                continue;
            const QString name = action->objectName();
            bool modal = false;
            WhenModal<QDialog>([&](QDialog* dialog) {
                modal = true;
                for (const QString& c : cutCaptions(dialog))
                    cut << name + QStringLiteral(" / ") + dialog->objectName() +
                               QStringLiteral(" / ") + c;
                dialog->reject();
            });
            main->CurrentScreenName.clear();
            action->trigger();
            QCoreApplication::processEvents();
            if (!modal && !main->CurrentScreenName.isEmpty()) {
                if (QWidget* screen =
                        main->ClientArea()->findChild<QWidget*>(main->CurrentScreenName))
                    for (const QString& c : cutCaptions(screen))
                        cut << name + QStringLiteral(" / ") + c;
            }
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != main.get() && w->isVisible() && !qobject_cast<QDialog*>(w)) {
                    for (const QString& c : cutCaptions(w))
                        cut << name + QStringLiteral(" / ") + w->objectName() +
                                   QStringLiteral(" / ") + c;
                    w->close();
                }
            }
        }
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestBulgarianFit)
#include "tst_bulgarianfit.moc"
