// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "CiclaraMainU.h"
#include "CiclaraMessageU.h"
#include "CiclaraTable.h"
#include "Dockset.h"
#include "FileOps.h"
#include "FirstRun.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "HotSincingU.h"
#include "LanguageChoiceU.h"
#include "LocalEndpoint.h"
#include "LogoU.h"
#include "MainWindowBuilder.h"
#include "MessageBox.h"
#include "ProgramFiles.h"
#include "UserBackup.h"
#include "UserStore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QThread>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace Startup {

namespace {

const QString None = QStringLiteral("None");
const QString DefaultUser = QStringLiteral("Noname");

// Longest wait for a running main window to close before link mode goes on.
constexpr int MainWindowCloseWaitMs = 10000;

QTranslator*& languageModule()
{
    static QTranslator* module = nullptr;
    return module;
}

QTranslator*& qtModule()
{
    static QTranslator* module = nullptr;
    return module;
}

void releaseLanguageModule()
{
    for (QTranslator** module : {&languageModule(), &qtModule()}) {
        if (*module) {
            QCoreApplication::removeTranslator(*module);
            delete *module;
            *module = nullptr;
        }
    }
}

// Longest wait for a running main window to make its vanished socket again.
constexpr int MainWindowAnswerWaitMs = 3 * LocalEndpoint::WatchIntervalMs;

QString instanceLockPath()
{
    return LocalEndpoint::runtimeFolder() + QStringLiteral("/instance.lock");
}

// A main window runs when its endpoint answers or, should its socket file be gone, while
// its process holds the instance lock.
bool mainWindowRuns()
{
    return LocalEndpoint::exists(Endpoints::MainForm()) || InstanceLockHeld();
}

bool waitUntilMainWindowAnswers(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!LocalEndpoint::exists(Endpoints::MainForm())) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

bool waitUntilMainWindowGone(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (mainWindowRuns()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// For measuring the start: the program ends once the main window has been painted.
void quitAtFirstPaint(QWidget& window)
{
    struct FirstPaint : QObject
    {
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
                deleteLater();
            }
            return false;
        }
    };
    window.installEventFilter(new FirstPaint(&window));
}

Launcher& restartLauncher()
{
    static Launcher launcher;
    return launcher;
}

bool askLanguageWithDialog()
{
    return TLanguageChoiceForm::AskLanguage() == 2;
}

int runLinkMode(QApplication& app)
{
    // The link window works on the user's tables: a running main window must be gone
    // first. If it does not close in time, two processes would share the files, so the
    // link is not offered at all.
    if (mainWindowRuns()) {
        waitUntilMainWindowAnswers(MainWindowAnswerWaitMs);
        LocalEndpoint::send(Endpoints::MainForm(), Endpoints::BringToFront);
        LocalEndpoint::send(Endpoints::MainForm(), Endpoints::CloseRequest);
        if (!waitUntilMainWindowGone(MainWindowCloseWaitMs))
            return 0;
    }

    const std::unique_ptr<QWidget> link =
        MainWindowBuilder::BuildLinkWindow([&app] { app.quit(); });
    if (!link)
        return 0; // another link window holds the endpoint
    app.setQuitOnLastWindowClosed(false);
    return app.exec();
}

} // namespace

QString FirstParameter(const QStringList& arguments)
{
    return arguments.size() > 1 ? arguments.at(1) : QString();
}

Mode ParseMode(const QString& firstParameter)
{
    if (firstParameter.compare(QLatin1String("/CREATEICON"), Qt::CaseInsensitive) == 0)
        return Mode::CreateIcon;
    if (firstParameter.compare(QLatin1String("\\SYNC"), Qt::CaseInsensitive) == 0)
        return Mode::Sync;
    return Mode::Normal;
}

InstanceAction DecideInstance(bool mainWindowRunning, bool linkWindowRunning,
                              const QString& langChanged)
{
    if (mainWindowRunning && langChanged != QLatin1String("yes"))
        return InstanceAction::BringRunningToFront;
    if (linkWindowRunning)
        return InstanceAction::EndSilently;
    return InstanceAction::Proceed;
}

InstanceAction CheckSingleInstance(const QString& langChanged)
{
    const bool mainRunning = mainWindowRuns();
    // The link window is looked for only when its answer can matter.
    const bool linkRunning = (!mainRunning || langChanged == QLatin1String("yes")) &&
                             LocalEndpoint::exists(Endpoints::LinkForm());
    const InstanceAction action = DecideInstance(mainRunning, linkRunning, langChanged);
    if (action == InstanceAction::BringRunningToFront) {
        waitUntilMainWindowAnswers(MainWindowAnswerWaitMs);
        LocalEndpoint::send(Endpoints::MainForm(), Endpoints::BringToFront);
    }
    return action;
}

bool InstanceLockHeld()
{
    QLockFile probe(instanceLockPath());
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

void ResetLangChanged(const QString& langChanged)
{
    if (langChanged == QLatin1String("yes"))
        Globals::WriteSetting(QStringLiteral("Program"), QStringLiteral("LangChanged"),
                              QStringLiteral("no"));
}

std::unique_ptr<QLockFile> ClaimInstance(const QString& langChanged)
{
    auto lock = std::make_unique<QLockFile>(instanceLockPath());
    // Only a dead owner makes the lock stale, however long a program has been running.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    // A restart after a change of language runs beside the closing window, which still
    // holds the claim; the window test already let exactly this start through.
    if (langChanged == QLatin1String("yes"))
        return lock;
    if (LocalEndpoint::exists(Endpoints::MainForm()))
        LocalEndpoint::send(Endpoints::MainForm(), Endpoints::BringToFront);
    return nullptr;
}

bool RecoverBackup(const QString& userName)
{
    return UserBackup::RecoverBackup(userName);
}

void RegisterProgramPath(const QString& programPath)
{
    const QString stored =
        Globals::ReadSetting(QStringLiteral("Program"), QStringLiteral("Default"));
    const QFileInfo info(stored);
    if (!stored.isEmpty() && info.isFile() && info.isExecutable())
        return;
    Globals::WriteSetting(QStringLiteral("Program"), QStringLiteral("Default"), programPath);
}

void RecoverAllBackups()
{
    const QStringList folders =
        QDir(Globals::ProgramDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : folders)
        RecoverBackup(name);
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString BulgarianModulePath()
{
    return ProgramFiles::Find(QStringLiteral("Ciclara.bgr"));
}

bool BulgarianModuleExists()
{
    return QFileInfo(BulgarianModulePath()).isFile();
}

LanguageDecision DecideLanguage(const QString& storedLanguage, bool bulgarianModuleExists,
                                const std::function<bool()>& askBulgarian)
{
    LanguageDecision d;
    bool ok = false;
    const int stored = storedLanguage.trimmed().toInt(&ok);
    if (ok) {
        // A stored choice that is not a number counts as no choice and is asked again.
        d.languageId = stored;
        return d;
    }
    if (bulgarianModuleExists) {
        d.asked = true;
        d.store = true;
        if (askBulgarian && askBulgarian()) {
            d.languageId = 2;
            d.nativeLanguage = true;
        } else {
            d.languageId = 1033;
        }
        return d;
    }
    d.languageId = 1033;
    return d;
}

void ChooseLanguage(const std::function<bool()>& askBulgarian)
{
    const QString stored =
        Globals::ReadSetting(QStringLiteral("Program"), QStringLiteral("Language"));
    // The question itself is asked in Bulgarian.
    auto ask = [&askBulgarian] {
        LoadLanguageModule(2);
        return askBulgarian ? askBulgarian() : false;
    };
    const LanguageDecision d = DecideLanguage(stored, BulgarianModuleExists(), ask);
    Globals::SetLanguageId(d.languageId);
    if (d.nativeLanguage)
        Globals::SetNativeLanguage(true);
    if (d.store)
        Globals::WriteSetting(QStringLiteral("Program"), QStringLiteral("Language"),
                              QString::number(d.languageId));
    Globals::SetHelpFile(d.languageId == 2 ? QStringLiteral("Ciclara_bul.hlp")
                                           : QStringLiteral("Ciclara.hlp"));
    LoadLanguageModule(d.languageId);
}

bool LoadLanguageModule(int languageId)
{
    releaseLanguageModule();
    if (languageId != 2)
        return false;
    auto module = std::make_unique<QTranslator>();
    if (!module->load(BulgarianModulePath()))
        return false;
    QCoreApplication::installTranslator(module.get());
    languageModule() = module.release();
    LoadQtTranslation(languageId);
    return true;
}

bool LoadQtTranslation(int languageId)
{
    if (QTranslator* old = qtModule()) {
        QCoreApplication::removeTranslator(old);
        delete old;
        qtModule() = nullptr;
    }
    if (languageId != 2)
        return false;
    // Qt's own dialogs (the file dialog of the export, the standard buttons) speak the
    // user's language too, from the translations that come with Qt.
    auto module = std::make_unique<QTranslator>();
    if (!module->load(QStringLiteral("qtbase_bg"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(module.get());
    qtModule() = module.release();
    return true;
}

QString HelpPagePath(int languageId, int context, const QString& programFolder)
{
    const QString folder =
        QStringLiteral("help/") + (languageId == 2 ? QStringLiteral("bg/") : QStringLiteral("en/"));
    auto find = [&](int c) {
        return ProgramFiles::Find(folder + QString::number(c) + QStringLiteral(".html"),
                                  programFolder);
    };
    const QString page = find(context);
    if (QFileInfo::exists(page))
        return page;
    // A context without a page of its own opens the contents rather than a missing file.
    const QString contents = find(HelpContentsContext);
    return QFileInfo::exists(contents) ? contents : page;
}

QString HelpPagePath(int languageId, int context)
{
    return HelpPagePath(languageId, context, ProgramFolder());
}

bool EnsureUser(const QString& name)
{
    const QString folder = UserStore::UserFolder(name);
    if (folder.isEmpty())
        return false;
    if (!QFileInfo::exists(folder))
        return UserStore::CreateDefaultUser(name);
    // The folder is there but tables vanished: keep what is left, add what is missing.
    Globals::SetCurrentUserDir(folder + QLatin1Char('/'));
    CiclaraTable table;
    if (!UserStore::CreateMissingTables(&table))
        return false;
    if (!table.open())
        return false;
    bool ok = true;
    if (table.isEmpty()) {
        ok = UserStore::InsertDefaultSystemRecord(table);
        Globals::SetTemperatureScale(0);
    }
    table.close();
    return ok;
}

UserChoice ChooseActiveUser(const std::function<bool(const QString& user)>& askPassword)
{
    QString user = Globals::ReadActiveUser();
    // A stored name that cannot be a user folder (damaged settings) is treated as no user:
    // it must never lead outside the data root.
    if (user != None && !UserStore::IsValidUserName(user))
        user = None;

    if (user == None) {
        user = DefaultUser;
        EnsureUser(user);
        Globals::SetActiveUser(user);
    } else if (UserStore::ReadSystemRecord(user).exists) {
        Globals::SetActiveUser(user);
    } else {
        ShowMessageBox(Res::Text("NoActiveUser", {user}), Msg::Error, 0, 0, Msg::OkSet);
        EnsureUser(user);
        Globals::SetActiveUser(user);
    }

    // Her missing tables first: the password question offers only users with a cycle table.
    Globals::SetCurrentUserDir(UserStore::UserFolder(user) + QLatin1Char('/'));
    UserStore::CreateMissingTables();
    // Whichever user is opened, a password she did not save is asked; a System.dat that
    // cannot be read tells nothing of her password, so the question is asked as well.
    const UserStore::SystemRecord r = UserStore::ReadSystemRecord(user);
    Globals::SetTemperatureScale(r.temperatureType);
    if (r.exists && (!r.readable || !r.savedPassword) && askPassword && !askPassword(user))
        return UserChoice::Terminate;

    // The password dialog may have switched to another user.
    const QString active = Globals::ActiveUser().isEmpty() ? user : Globals::ActiveUser();
    Globals::SetCurrentUserDir(Globals::ProgramDir() + active + QLatin1Char('/'));
    UserStore::CreateMissingTables();
    return UserChoice::Proceed;
}

void SetRestartLauncher(Launcher launcher)
{
    restartLauncher() = std::move(launcher);
}

bool RestartIfRequested()
{
    if (!Globals::RestartRequested())
        return false;
    const QString program = QCoreApplication::applicationFilePath();
    if (const Launcher& launch = restartLauncher())
        return launch(program, {}, ProgramFolder());
    return QProcess::startDetached(program, {}, ProgramFolder());
}

void PrepareEnvironment(int argc, char** argv)
{
    if (argc < 2 || ParseMode(QString::fromLocal8Bit(argv[1])) != Mode::Sync)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int Run(QApplication& app)
{
    Globals::SetRestartRequested(false);
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrana"));
    QCoreApplication::setApplicationName(QStringLiteral("Ciclara"));
    Globals::SetHelpFile(QStringLiteral("Ciclara.hlp"));
    Globals::EnsureDataRoot();
    RegisterProgramFonts();

    const Mode mode = ParseMode(FirstParameter(QCoreApplication::arguments()));
    if (mode == Mode::CreateIcon)
        FirstRun::Install(FirstRun::DefaultLocations(), BulgarianModuleExists());
    if (mode == Mode::Sync)
        return runLinkMode(app);

    const QString langChanged =
        Globals::ReadSetting(QStringLiteral("Program"), QStringLiteral("LangChanged"));
    if (CheckSingleInstance(langChanged) != InstanceAction::Proceed)
        return 0;
    const std::unique_ptr<QLockFile> instance = ClaimInstance(langChanged);
    if (!instance)
        return 0;
    ResetLangChanged(langChanged);
    RegisterProgramPath(QCoreApplication::applicationFilePath());

    Globals::SyncCalendarSettings(Globals::SyncDirection::Load);
    RecoverAllBackups();
    ChooseLanguage(askLanguageWithDialog);

    if (mode == Mode::CreateIcon && DisplayUsesPalette())
        TLanguageChoiceForm::ShowColourDepthWarning();

    auto logo = std::make_unique<TLogoForm>();
    logo->show();
    logo->repaint();
    QCoreApplication::processEvents();

    // The long-lived windows, in their fixed order.
    MainWindowBuilder::Options build;
    build.status = [&logo](const QString& text) { logo->SetStatus(text); };
    build.afterFirstDialogs = [] { ConduitInstall(); };
    std::unique_ptr<TCiclaraMainForm> main = MainWindowBuilder::Build(build);
    logo.reset();

    app.setQuitOnLastWindowClosed(false);
    QObject::connect(main.get(), &TCiclaraMainForm::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (qEnvironmentVariableIntValue("CICLARA_QUIT_ON_FIRST_PAINT") == 1)
        quitAtFirstPaint(*main);
    main->show();
    const int result = app.exec();
    main.reset();

    RestartIfRequested();
    return result;
}

} // namespace Startup
