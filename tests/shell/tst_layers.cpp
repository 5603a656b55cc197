// SPDX-License-Identifier: GPL-3.0-or-later
// The folders of app/ form a ladder: no folder includes a header of a folder above it,
// and the include graph between folders has no cycle.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Lower numbers lie lower; the subsystems share one rung and may use each other, but
// only without a cycle.
int rung(const QString& folder)
{
    // Folders not in this table fall back to rung 2, between data/controls and shell. So a
    // subsystem that includes a shell header (2 below 3) is reported, while shell including a
    // subsystem header is allowed.
    static const QHash<QString, int> rungs = {
        {QStringLiteral("core"), 0},
        {QStringLiteral("data"), 1},
        {QStringLiteral("controls"), 1},
        {QStringLiteral("shell"), 3},
    };
    return rungs.value(folder, 2);
}

struct IncludeGraph
{
    QHash<QString, QString> headerFolder;     // header file name -> its folder
    QHash<QString, QSet<QString>> folderUses; // folder -> folders it includes from
    QStringList problems;
};

// Works in two passes. The first indexes every header under every top folder by its bare file
// name. The second can then resolve an include even when its header lies in a folder listed later.
// A file belongs to its top folder under appDir, however deep it sits.
IncludeGraph readGraph(const QString& appDir)
{
    IncludeGraph g;
    QList<QPair<QString, QString>> sources; // (folder, path)
    const QStringList folders = QDir(appDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders) {
        QDirIterator it(appDir + QLatin1Char('/') + folder,
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".h"))) {
                const QString name = QFileInfo(path).fileName();
                // Includes are matched by file name alone, so a name that appears in two folders
                // is ambiguous. It is reported, and the folder seen last wins the mapping.
                if (g.headerFolder.contains(name))
                    g.problems << name + QStringLiteral(" exists in two folders");
                g.headerFolder.insert(name, folder);
            }
            sources << qMakePair(folder, path);
        }
    }
    // Only quoted includes are read, so angle-bracket headers never become edges. MultilineOption
    // lets ^ match at the start of each line.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    for (const auto& [folder, path] : std::as_const(sources)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            g.problems << path + QStringLiteral(" cannot be read");
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            // Any path written in the include is dropped, e.g. "../data/X.h" becomes "X.h".
            const QString header = QFileInfo(m.next().captured(1)).fileName();
            const QString used = g.headerFolder.value(header);
            // Headers not found under appDir, and includes within one folder, add no edge.
            if (used.isEmpty() || used == folder)
                continue;
            g.folderUses[folder].insert(used);
            // Equal rungs pass here, e.g. data including controls; such sideways uses are left to
            // the cycle check.
            if (rung(used) > rung(folder))
                g.problems << QStringLiteral("%1 (%2) includes %3 from %4 above it")
                                  .arg(QFileInfo(path).fileName(), folder, header, used);
        }
    }
    return g;
}

// A cycle between folders, as "a -> b -> a", or empty.
QString findCycle(const QHash<QString, QSet<QString>>& uses)
{
    // Depth-first search. Meeting a folder still on the current path closes a cycle. Folders
    // marked done were fully explored without finding one and are skipped.
    QHash<QString, int> state; // 0 unseen, 1 on the path, 2 done
    QStringList path;
    std::function<QString(const QString&)> visit = [&](const QString& f) -> QString {
        state[f] = 1;
        path << f;
        for (const QString& next : uses.value(f)) {
            // The cycle is the path from next's place on it, plus next again. With path a, b, c
            // and c using a, this gives "a -> b -> c -> a".
            if (state.value(next) == 1)
                return (path.mid(path.indexOf(next)) << next).join(QStringLiteral(" -> "));
            if (state.value(next) == 0) {
                const QString found = visit(next);
                if (!found.isEmpty())
                    return found;
            }
        }
        path.removeLast();
        state[f] = 2;
        return QString();
    };
    // Every folder with outgoing uses is a start. QHash order is unspecified, so the reported
    // cycle may begin at any of its folders.
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        if (state.value(it.key()) == 0) {
            const QString found = visit(it.key());
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

} // namespace

class TestLayers : public QObject
{
    Q_OBJECT
private slots:
    void cycleFinderFindsACycle()
    {
        QHash<QString, QSet<QString>> uses;
        uses[QStringLiteral("a")] = {QStringLiteral("b")};
        uses[QStringLiteral("b")] = {QStringLiteral("c")};
        QVERIFY(findCycle(uses).isEmpty());
        uses[QStringLiteral("c")] = {QStringLiteral("a")};
        // Three edges give three arrows, whichever folder the cycle string starts from.
        QCOMPARE(findCycle(uses).count(QStringLiteral("->")), 3);
    }

    void noFolderIncludesOneAboveIt()
    {
        const IncludeGraph g = readGraph(QStringLiteral(CICLARA_APP_DIR));
        // The known header shows the scan reached the sources, so an empty graph cannot pass
        // unnoticed.
        QVERIFY(g.headerFolder.contains(QStringLiteral("MainWindowHost.h")));
        QVERIFY2(g.problems.isEmpty(), qPrintable(g.problems.join(QLatin1Char('\n'))));
        const QString cycle = findCycle(g.folderUses);
        QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
