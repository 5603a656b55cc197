// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program on a 40-year diary and on an empty one, each time until the first
// paint of its main window, beside a bare QMainWindow doing the same, and prints the median
// times, their ratio to the bare window and the peak memory of each.
//   bench_start [runs [another Ciclara program to compare, e.g. an earlier build]]
#include "CiclaraTable.h"
#include "Globals.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

struct Sample
{
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs a program to its end with the given environment; its time and peak resident size.
Sample runOnce(const QByteArray& program, const QProcessEnvironment& env)
{
    QList<QByteArray> entries;
    for (const QString& e : env.toStringList())
        entries << e.toLocal8Bit();
    std::vector<char*> envp;
    for (QByteArray& e : entries)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray path = program;
    char* argv[] = {path.data(), nullptr};

    Sample s;
    const double start = now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, envp.data()) != 0)
        return s;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return s;
    s.seconds = now() - start;
    s.peakKb = usage.ru_maxrss;
    s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return s;
}

// A user "Anna" made active in the current home, with the given number of cycles.
bool prepareDiary(int cycles)
{
    Globals::WriteSetting(QStringLiteral("Program"), QStringLiteral("Language"),
                          QStringLiteral("1033"));
    if (!UserStore::CreateDefaultUser(QStringLiteral("Anna")) ||
        !Globals::SetActiveUser(QStringLiteral("Anna")))
        return false;
    CiclaraTable table(Schema::Cycle());
    table.setFileName(UserStore::UserFile(QStringLiteral("Anna"), Schema::Cycle().fileName));
    if (!table.open() || !table.transaction())
        return false;
    QDate start(1986, 1, 5);
    for (int i = 0; i < cycles; ++i) {
        const int length = 27 + (i * 7) % 6; // 27 .. 32 days
        table.insert();
        table.setValue(QStringLiteral("Date"), start);
        table.setValue(QStringLiteral("MenzLength"), 4 + i % 3);
        table.setValue(QStringLiteral("CycleLength"), length);
        if (!table.post())
            return false;
        start = start.addDays(length);
    }
    return table.commit();
}

QProcessEnvironment benchEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CICLARA_QUIT_ON_FIRST_PAINT"), QStringLiteral("1"));
    return env;
}

struct Series
{
    const char* name;
    QByteArray program;
    QProcessEnvironment env;
    std::vector<double> times;
    long peakKb = 0;
    int failures = 0;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 25;
    const QByteArray dir = QCoreApplication::applicationDirPath().toLocal8Bit();

    TestHome longHome;
    if (!prepareDiary(493)) {
        fprintf(stderr, "could not make the 40-year diary\n");
        return 1;
    }
    const QProcessEnvironment longEnv = benchEnvironment();
    TestHome emptyHome;
    if (!prepareDiary(0)) {
        fprintf(stderr, "could not make the empty diary\n");
        return 1;
    }
    const QProcessEnvironment emptyEnv = benchEnvironment();

    std::vector<Series> series = {
        {"bare QMainWindow", dir + "/bench_bare_window", emptyEnv, {}, 0, 0},
        {"Ciclara, 40-year diary (493 cycles)", QByteArray(CICLARA_EXECUTABLE), longEnv, {}, 0, 0},
        {"Ciclara, empty diary", QByteArray(CICLARA_EXECUTABLE), emptyEnv, {}, 0, 0},
    };
    if (argc > 2) {
        series.push_back({"other program, 40-year diary", QByteArray(argv[2]), longEnv, {}, 0, 0});
        series.push_back({"other program, empty diary", QByteArray(argv[2]), emptyEnv, {}, 0, 0});
    }
    // Warm the caches once, then interleave the programs so that they share the machine's
    // moods alike.
    for (Series& s : series)
        runOnce(s.program, s.env);
    for (int i = 0; i < runs; ++i) {
        for (Series& s : series) {
            const Sample sample = runOnce(s.program, s.env);
            if (!sample.ok) {
                ++s.failures;
                continue;
            }
            s.times.push_back(sample.seconds);
            s.peakKb = std::max(s.peakKb, sample.peakKb);
        }
    }

    const double bare = median(series[0].times);
    printf("start to first paint and exit, median of %d runs (offscreen)\n", runs);
    for (const Series& s : series) {
        const double m = median(s.times);
        printf("  %-36s %7.1f ms  %5.2fx bare  peak RSS %6.1f MB (%+.1f MB)%s\n", s.name, m * 1000,
               bare > 0 ? m / bare : 0.0, double(s.peakKb) / 1024,
               double(s.peakKb - series[0].peakKb) / 1024,
               s.failures ? qPrintable(QStringLiteral("  %1 failed").arg(s.failures)) : "");
    }
    // The main window did open and close: it stores its bounds when it closes.
    for (const TestHome* home : {&longHome, &emptyHome}) {
        const QSettings ini(home->settingsFile(), QSettings::IniFormat);
        printf("  main window of %s stored its bounds at the end: %s\n",
               home == &longHome ? "the 40-year diary" : "the empty diary",
               ini.value(QStringLiteral("FormBounds/Width")).toString().isEmpty() ? "no" : "yes");
    }
    const double full = median(series[1].times);
    const double empty = median(series[2].times);
    if (empty > 0)
        printf("  40-year diary / empty diary: %.2fx\n", full / empty);
    return 0;
}
