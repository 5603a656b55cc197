// SPDX-License-Identifier: GPL-3.0-or-later
// The help beside the built program: a page in English and in Bulgarian for every help
// context the program uses (in its sources and in the window the start sequence builds),
// links between pages that all resolve, and the lookup that finds pages beside the program
// or in an installed data folder.
#include "CiclaraMainU.h"
#include "ProgramFiles.h"
#include "Startup.h"
#include "TestHome.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The help, app and program folders come from compile-time macros, so the test reads the files of
// the tree it was built from.
const QString HelpDir = QStringLiteral(CICLARA_HELP_DIR);
const QString AppDir = QStringLiteral(CICLARA_APP_DIR);
const QString ProgramDir = QStringLiteral(CICLARA_PROGRAM_DIR);
// English comes first; pagesMatchAcrossLanguages uses the list at index 0 as the reference for
// both folders.
const QStringList Languages{QStringLiteral("en"), QStringLiteral("bg")};

// The contexts every screen, dialog and menu is known to carry, including those of
// screens that may be built on other branches.
QSet<int> requiredContexts()
{
    // 22 contexts: the six listed plus the ranges 2003 to 2007, 3001 to 3004, 4001 to 4003 and
    // 6001 to 6004; 5003 is not among them.
    QSet<int> c{1001, 5001, 5002, 5004, 5005, 5006};
    for (int i = 2003; i <= 2007; ++i)
        c << i;
    for (int i = 3001; i <= 3004; ++i)
        c << i;
    for (int i = 4001; i <= 4003; ++i)
        c << i;
    for (int i = 6001; i <= 6004; ++i)
        c << i;
    return c;
}

// An unreadable file yields an empty string, so a missing page fails the text checks rather than
// stopping the test.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// String literals and comments removed, so that numbers inside texts do not count.
QString codeOnly(const QString& source)
{
    // Matches a line comment, a block comment (non-greedy, and across lines because of the dot
    // option) or a double-quoted string with its escapes.
    static const QRegularExpression noise(
        QStringLiteral("//[^\\n]*|/\\*.*?\\*/|\"(?:[^\"\\\\\\n]|\\\\.)*\""),
        QRegularExpression::DotMatchesEverythingOption);
    QString s = source;
    // Each removed piece becomes one space so tokens on either side stay apart; e.g.
    // addCommand("F1 1001", 2004); keeps only 2004 as a candidate.
    return s.replace(noise, QStringLiteral(" "));
}

// The help contexts written into the sources of app/: every helpContext property set to a
// number, and the numbers given to the main window's menus and commands.
QSet<int> contextsInSources()
{
    // The property and constant patterns run on raw text, because the "helpContext" name they
    // match is itself a string literal that codeOnly would erase.
    static const QRegularExpression property(QStringLiteral(
        "setProperty\\(\\s*(?:\"helpContext\"|HelpContextProperty)\\s*,\\s*(\\d+)\\s*\\)"));
    static const QRegularExpression constant(
        QStringLiteral("\\b\\w*HelpContext\\w*\\s*=\\s*(\\d+)\\s*;"));
    // Captures everything from the call's parenthesis to the last closing parenthesis before the
    // semicolon, so all its arguments are searched.
    static const QRegularExpression call(
        QStringLiteral("\\b(?:addMenu|addCommand)\\s*\\(([^;]*)\\)\\s*;"));
    // Four-digit numbers 1000 to 9999 not joined to a letter, digit, underscore or dot, so 12345,
    // x1234 or 1.2345 do not count.
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])([1-9]\\d{3})(?![\\w.])"));
    QSet<int> found;
    QDirIterator it(AppDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = readText(it.next());
        for (const QRegularExpression* re : {&property, &constant}) {
            for (auto m = re->globalMatch(text); m.hasNext();)
                found << m.next().captured(1).toInt();
        }
        const QString code = codeOnly(text);
        // Menu and command calls are searched on the stripped code so numbers inside their texts
        // are ignored.
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const QString args = m.next().captured(1);
            for (auto n = number.globalMatch(args); n.hasNext();)
                found << n.next().captured(1).toInt();
        }
    }
    // A property or constant set to 0 would otherwise demand a page named 0.html.
    found.remove(0);
    return found;
}

// The help contexts carried by every window, control, menu and command of the program the
// real start sequence builds.
QSet<int> contextsInRunningProgram()
{
    // Collects from inside the program's own event loop: a zero-interval timer checks on every
    // pass until a main window that has finished its first show is among the top-level widgets.
    QSet<int> found;
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, &found] {
        TCiclaraMainForm* main = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* m = qobject_cast<TCiclaraMainForm*>(w); m && m->FirstShowDone())
                main = m;
        }
        if (!main)
            return;
        // Stopped on the first match so the collection runs once; the timer has no parent and is
        // freed with deleteLater.
        poll->stop();
        poll->deleteLater();
        QList<QObject*> objects;
        for (QWidget* w : QApplication::allWidgets()) {
            objects << w;
            for (QAction* a : w->actions())
                objects << a;
        }
        // Actions owned by the window but not added to any widget are reached through
        // findChildren.
        for (QAction* a : main->findChildren<QAction*>())
            objects << a;
        for (QObject* o : std::as_const(objects)) {
            // A missing property converts to 0 and is skipped.
            if (const int c = o->property("helpContext").toInt())
                found << c;
        }
        // The window is closed once collected, and Startup::Run is expected to return with found
        // filled; if the window never appears, found stays empty and the caller's check on 4003
        // and 6002 fails.
        main->close();
    });
    poll->start();
    Startup::Run(*qApp);
    return found;
}

// e.g. ("bg", 5002) gives "<help>/bg/5002.html".
QString pagePath(const QString& language, int context)
{
    return HelpDir + QLatin1Char('/') + language + QLatin1Char('/') + QString::number(context) +
           QStringLiteral(".html");
}

QStringList helpFiles()
{
    QStringList files;
    QDirIterator it(HelpDir, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Sorted so broken links are reported in a stable order.
    files.sort();
    return files;
}

QString visibleText(const QString& html)
{
    // Drops the head and header blocks, from the first opening tag to the last closing one, so
    // titles and navigation do not count towards the language checks.
    static const QRegularExpression head(QStringLiteral("<head>.*</head>|<header>.*</header>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString s = html;
    s.remove(head);
    // Tags become spaces so words on either side of a tag are not joined into one.
    s.replace(tag, QStringLiteral(" "));
    return s;
}

bool writeFile(const QString& path)
{
    // Creates the missing parent folders first; returns true only if the file opened and a
    // non-empty write went through.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("<html></html>") > 0;
}

} // namespace

class TestHelpPages : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_messages;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_home.reset();
    }

    void sourcesNameTheKnownContexts()
    {
        // The scan must see the contexts the sources are known to set; a scan that finds
        // nothing would let every later check pass.
        const QSet<int> inSources = contextsInSources();
        for (int c : {1001, 2003, 2007, 3002, 4002, 5002, 6003, 6004})
            QVERIFY2(inSources.contains(c), qPrintable(QString::number(c)));
    }

    void everyContextHasAPageInBothLanguages()
    {
        // The running program must yield both 4003 and 6002, proving the collection worked before
        // the union is checked.
        const QSet<int> running = contextsInRunningProgram();
        QVERIFY2(running.contains(4003) && running.contains(6002), "no contexts were collected");
        // The union of the fixed list, the source scan and the running program; each context needs
        // an en and a bg page, reported as "bg/4003" and so on.
        const QSet<int> contexts = requiredContexts() | contextsInSources() | running;
        QStringList missing;
        for (int c : contexts) {
            for (const QString& language : Languages) {
                if (!QFileInfo(pagePath(language, c)).isFile())
                    missing << language + QLatin1Char('/') + QString::number(c);
            }
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // Both languages have the same pages, each marked with its language, titled, and the
    // Bulgarian ones written in Bulgarian rather than copied from English.
    void pagesMatchAcrossLanguages()
    {
        QStringList names[2];
        for (int i = 0; i < 2; ++i)
            names[i] = QDir(HelpDir + QLatin1Char('/') + Languages[i])
                           .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        QVERIFY(!names[0].isEmpty());
        // The file lists of both folders, sorted by name, must be identical and not empty.
        QCOMPARE(names[1], names[0]);

        // A title and an h1 that contain at least one non-space character.
        static const QRegularExpression title(QStringLiteral("<title>\\s*\\S[^<]*</title>"));
        static const QRegularExpression heading(QStringLiteral("<h1>\\s*\\S[^<]*</h1>"));
        // The Unicode Cyrillic block.
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        static const QRegularExpression latinWord(QStringLiteral("\\b[A-Za-z]{4,}\\b"));
        QStringList problems;
        for (const QString& name : std::as_const(names[0])) {
            for (const QString& language : Languages) {
                const QString html =
                    readText(HelpDir + QLatin1Char('/') + language + QLatin1Char('/') + name);
                const QString where = language + QLatin1Char('/') + name;
                if (!html.contains(QStringLiteral("<html lang=\"") + language + QLatin1Char('"')))
                    problems << where + QStringLiteral(": language not marked");
                // The character set declaration is matched as this exact string.
                if (!html.contains(QStringLiteral("<meta charset=\"utf-8\">")))
                    problems << where + QStringLiteral(": no character set");
                if (!html.contains(title) || !html.contains(heading))
                    problems << where + QStringLiteral(": no title or heading");
                const QString text = visibleText(html);
                const qsizetype cyr = text.count(cyrillic);
                if (language == QLatin1String("bg")) {
                    // A few Latin words stay (Ciclara, Excel, file names); most text is
                    // Cyrillic.
                    const qsizetype latin = text.count(latinWord);
                    // A Bulgarian page needs at least 200 Cyrillic letters and no more than one
                    // Latin word of four or more letters per 40 of them; e.g. 1000 Cyrillic
                    // letters allow 25 such words, and 26 fail since 26*40 = 1040.
                    if (cyr < 200 || latin * 40 > cyr)
                        problems << where + QStringLiteral(": not written in Bulgarian");
                } else if (cyr > 0) {
                    // An English page with even one Cyrillic letter is reported.
                    problems << where + QStringLiteral(": Cyrillic text in English");
                }
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every link and stylesheet reference of every page leads to a file of the help, and a
    // link to a part of a page to an element with that id.
    void everyLinkResolves()
    {
        // Every quoted href or src value, relative links and stylesheets alike.
        static const QRegularExpression reference(
            QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""));
        // The canonical root, so targets reached through .. or symbolic links compare against the
        // real folder.
        const QString root = QDir(HelpDir).canonicalPath();
        QStringList broken;
        int links = 0;
        for (const QString& file : helpFiles()) {
            const QString html = readText(file);
            const QDir dir = QFileInfo(file).absoluteDir();
            for (auto m = reference.globalMatch(html); m.hasNext();) {
                const QString link = m.next().captured(1);
                const QString where =
                    QDir(HelpDir).relativeFilePath(file) + QStringLiteral(": ") + link;
                // External https links and mail addresses are neither followed nor counted.
                if (link.startsWith(QLatin1String("https://")) ||
                    link.startsWith(QLatin1String("mailto:")))
                    continue;
                ++links;
                // Empty references and any other scheme with a colon, such as http: or file:,
                // count as broken.
                if (link.isEmpty() || link.contains(QLatin1Char(':'))) {
                    broken << where;
                    continue;
                }
                const qsizetype hash = link.indexOf(QLatin1Char('#'));
                // "page.html#part" splits into the file and the part; "#part" alone points into
                // the page itself.
                const QString target = hash < 0 ? link : link.left(hash);
                const QString fragment = hash < 0 ? QString() : link.mid(hash + 1);
                const QString path =
                    target.isEmpty() ? file : QFileInfo(dir.filePath(target)).canonicalFilePath();
                // A target outside the help folder, e.g. reached through "../", is broken even if
                // the file exists.
                if (path.isEmpty() || !path.startsWith(root + QLatin1Char('/'))) {
                    broken << where;
                    continue;
                }
                if (!fragment.isEmpty() &&
                    !readText(path).contains(QStringLiteral("id=\"") + fragment + QLatin1Char('"')))
                    broken << where + QStringLiteral(" (no such part)");
            }
        }
        // Guards against a pattern that finds nothing and so lets every page pass.
        QVERIFY(links > 0);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
    }

    // The printable manual of each language holds every page of that language.
    void manualHoldsEveryPage()
    {
        for (const QString& language : Languages) {
            const QString manual =
                readText(HelpDir + QLatin1Char('/') + language + QStringLiteral("/manual.html"));
            QVERIFY2(!manual.isEmpty(), qPrintable(language));
            const QStringList pages = QDir(HelpDir + QLatin1Char('/') + language)
                                          .entryList({QStringLiteral("[0-9]*.html")}, QDir::Files);
            QVERIFY(!pages.isEmpty());
            for (const QString& page : pages) {
                // "4003.html" becomes the section id "p4003", from the text before the first dot.
                const QString id = QStringLiteral("<section id=\"p") +
                                   page.section(QLatin1Char('.'), 0, 0) + QLatin1Char('"');
                QVERIFY2(manual.contains(id), qPrintable(language + QLatin1Char('/') + page));
            }
        }
    }

    void filesAreFoundBesideOrInTheDataFolder_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("expected");
        QTest::newRow("beside the program") << true << false << "bin/Ciclara.bgr";
        QTest::newRow("installed data folder") << false << true << "share/ciclara/Ciclara.bgr";
        QTest::newRow("beside wins") << true << true << "bin/Ciclara.bgr";
        // With the file in neither place, the path beside the program is still returned.
        QTest::newRow("nowhere") << false << false << "bin/Ciclara.bgr";
    }
    void filesAreFoundBesideOrInTheDataFolder()
    {
        QFETCH(bool, beside);
        QFETCH(bool, shared);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        // Ends with a slash so the expected paths of the rows append directly.
        const QString p = prefix.path() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(p + QStringLiteral("bin")));
        if (beside)
            QVERIFY(writeFile(p + QStringLiteral("bin/Ciclara.bgr")));
        if (shared)
            QVERIFY(writeFile(p + QStringLiteral("share/ciclara/Ciclara.bgr")));
        // Find is given the bin folder; the data-folder candidate is share/ciclara under its
        // parent.
        QCOMPARE(ProgramFiles::Find(QStringLiteral("Ciclara.bgr"), p + QStringLiteral("bin")),
                 p + expected);
    }

    void helpPageFollowsTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        // The rows pass 1033 for English and 2 for Bulgarian; a context without a page falls back
        // to the 1001 page of the same language.
        QTest::newRow("English") << 1033 << 4003 << "help/en/4003.html";
        QTest::newRow("Bulgarian") << 2 << 4003 << "help/bg/4003.html";
        QTest::newRow("contents") << 2 << 1001 << "help/bg/1001.html";
        QTest::newRow("context without a page") << 2 << 9999 << "help/bg/1001.html";
    }
    // From the build folder, where F1 opens the pages copied beside the program.
    void helpPageFollowsTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(int, context);
        QFETCH(QString, page);
        // The path lies under the program folder as help/<language>/<context>.html, and the file
        // must exist there in the build tree.
        const QString path = Startup::HelpPagePath(language, context, ProgramDir);
        QCOMPARE(path, ProgramDir + QLatin1Char('/') + page);
        QVERIFY(QFileInfo(path).isFile());
    }

    void helpPageOfAnInstalledProgram()
    {
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        const QString p = prefix.path();
        QVERIFY(QDir().mkpath(p + QStringLiteral("/bin")));
        // Only the bg 1001 and 5002 pages exist, in the installed data folder; nothing is beside
        // the program in bin.
        QVERIFY(writeFile(p + QStringLiteral("/share/ciclara/help/bg/1001.html")));
        QVERIFY(writeFile(p + QStringLiteral("/share/ciclara/help/bg/5002.html")));
        QCOMPARE(Startup::HelpPagePath(2, 5002, p + QStringLiteral("/bin")),
                 p + QStringLiteral("/share/ciclara/help/bg/5002.html"));
        // A context with no installed page falls back to the 1001 page in the data folder.
        QCOMPARE(Startup::HelpPagePath(2, 4003, p + QStringLiteral("/bin")),
                 p + QStringLiteral("/share/ciclara/help/bg/1001.html"));
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
