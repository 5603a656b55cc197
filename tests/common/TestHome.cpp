// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestHome.h"

#include "Clock.h"

#include "Globals.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

namespace {
// Kept in the same order as the folders built in the constructor: index 0 gets the data root with
// a trailing '/', and index 3 gets the runtime folder.
const char* const vars[] = {"CICLARA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                            "HOME"};
}

TestHome::TestHome()
{
    // The old values are saved first so that the destructor can put every variable back as it was
    // before the test.
    for (int i = 0; i < 5; ++i)
        m_saved[i] = qgetenv(vars[i]);
    const QString base = m_dir.path();
    const QString dirs[] = {base + QStringLiteral("/data"), base + QStringLiteral("/config"),
                            base + QStringLiteral("/share"), base + QStringLiteral("/run"),
                            base + QStringLiteral("/home")};
    for (int i = 0; i < 5; ++i) {
        QDir().mkpath(dirs[i]);
        qputenv(vars[i], QFile::encodeName(dirs[i] + (i == 0 ? QStringLiteral("/") : QString())));
    }
    // The folder is made owner-only because the XDG base directory rules require a private runtime
    // folder, and Qt checks this.
    QFile::setPermissions(dirs[3], QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Globals::ResetState();
    Clock::SetToday(QDate());
}

TestHome::~TestHome()
{
    for (int i = 0; i < 5; ++i)
        qputenv(vars[i], m_saved[i]);
    Globals::ResetState();
    Clock::SetToday(QDate());
}

FullDisk::FullDisk()
{
    // A write past the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 0. The hard limit stays, so the destructor may raise the soft
    // limit again without privilege.
    m_saved = limit.rlim_cur;
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    // The limits are read again so that the hard limit is written back unchanged.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_saved;
    setrlimit(RLIMIT_FSIZE, &limit);
}

QString TestHome::dataRoot() const
{
    return m_dir.path() + QStringLiteral("/data/");
}

QString TestHome::settingsFile() const
{
    return Globals::SettingsFilePath();
}

MessageAnswerer::MessageAnswerer()
{
    m_previous = Msg::SetAnswerer([this](const QString& text, int kind, Msg::Buttons buttons) {
        m_shown << Shown{text, kind, buttons};
        // Queued answers go out in order. With an empty queue, the answer is mrOk when OK is among
        // the buttons, otherwise mrNo.
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return (buttons & Msg::mbOK) ? int(Msg::mrOk) : int(Msg::mrNo);
    });
}

MessageAnswerer::~MessageAnswerer()
{
    // Each answerer puts back the handler that was current at its creation, so nested answerers
    // must end in reverse order.
    Msg::SetAnswerer(m_previous);
}
