// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen and dialog the window opens, seen by a Bulgarian user: each caption of a
// button, box or label fits its control, so she reads no cut-off word, and no text that has
// a Bulgarian translation reaches her in English.
#include "CiclaraMainU.h"
#include "Globals.h"
#include "MainWindowBuilder.h"
#include "ModalDriver.h"
#include "Startup.h"
#include "TestHome.h"
#include "UserAccounts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// The room a control leaves for its caption beside its picture and frame.
int captionRoom(const QAbstractButton* b)
{
    int room = b->contentsRect().width();
    // A picture beside the caption takes its width; one above it (a tall button) does not.
    const bool stacked = b->height() >= b->iconSize().height() + b->fontMetrics().height() + 4;
    if (!b->icon().isNull() && !stacked)
        room -= b->iconSize().width() + 4;
    if (qobject_cast<const QToolButton*>(b))
        room -= 2; // a toolbar button's caption may use its whole width
    else if (qobject_cast<const QPushButton*>(b))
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

// The English texts of the translation sources whose Bulgarian differs, without their
// accelerator marks and edge blanks.
QSet<QString> translatedSources()
{
    QSet<QString> sources;
    const QDir dir(QStringLiteral(CICLARA_TS_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*_bg.ts")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (!xml.readNext() || !xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source"))
                source = plain(xml.readElementText()).trimmed();
            else if (xml.name() == QLatin1String("translation") &&
                     plain(xml.readElementText()).trimmed() != source && !source.isEmpty())
                sources.insert(source);
        }
    }
    return sources;
}

// Every visible text under the widget that is still its English source.
QStringList untranslated(const QWidget* top, const QSet<QString>& english)
{
    QStringList found;
    auto check = [&](const QObject* o, const QString& text) {
        if (english.contains(plain(text).trimmed()))
            found << o->objectName() + QStringLiteral(": ") + text;
    };
    check(top, top->windowTitle());
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            check(b, b->text());
        else if (auto* l = qobject_cast<const QLabel*>(w))
            check(l, l->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            check(g, g->title());
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                check(c, c->itemText(i));
        else if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model())
            for (int i = 0; i < v->model()->columnCount(); ++i)
                check(v, v->model()->headerData(i, Qt::Horizontal).toString());
    }
    return found;
}

// Both checks over one screen or dialog.
QStringList problems(const QWidget* top, const QSet<QString>& english)
{
    QStringList all;
    for (const QString& c : cutCaptions(top))
        all << QStringLiteral("cut: ") + c;
    for (const QString& u : untranslated(top, english))
        all << QStringLiteral("English: ") + u;
    return all;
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
        QVERIFY(Startup::LoadQtTranslation(2));
    }
    void cleanup()
    {
        QCoreApplication::removeTranslator(&m_module);
        Startup::LoadQtTranslation(1033);
        Globals::SetLanguageId(1033);
        UserAccounts::SetHooks({});
        m_messages.reset();
        m_home.reset();
    }

    void everyCaptionFitsAndIsTranslated()
    {
        const QSet<QString> english = translatedSources();
        QVERIFY(english.contains(QStringLiteral("Delete current temperature")));
        std::unique_ptr<TCiclaraMainForm> main = MainWindowBuilder::Build();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QTRY_VERIFY(main->FirstShowDone());
        main->OpenUrl = [](const QUrl&) { return true; }; // help pages and the home page
        // The translation is in place: the cycle view's caption is no longer English.
        QVERIFY(main->command(QStringLiteral("CycleViewAction"))->text() !=
                QStringLiteral("Cycle view"));

        QStringList cut;
        for (const QString& p : problems(main.get(), english))
            cut << QStringLiteral("main window / ") + p;
        for (const QMenu* menu : main->findChildren<QMenu*>())
            for (const QAction* a : menu->actions())
                if (english.contains(plain(a->text()).trimmed()))
                    cut << QStringLiteral("English: menu ") + menu->objectName() +
                               QStringLiteral(" / ") + a->text();
        for (QAction* action : main->findChildren<QAction*>()) {
            if (!action->isEnabled() || action->menu() || action->objectName().isEmpty() ||
                action->objectName() == QLatin1String("Exit1"))
                continue;
            const QString name = action->objectName();
            bool modal = false;
            WhenModal<QDialog>([&](QDialog* dialog) {
                modal = true;
                for (const QString& c : problems(dialog, english))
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
                    for (const QString& c : problems(screen, english))
                        cut << name + QStringLiteral(" / ") + c;
            }
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != main.get() && w->isVisible() && !qobject_cast<QDialog*>(w)) {
                    for (const QString& c : problems(w, english))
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
