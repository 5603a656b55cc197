// SPDX-License-Identifier: GPL-3.0-or-later
// The main window together with the user dialogs: the password question at start, the
// change-user command and a rename of the active user.
#include "AddNewCycleU.h"
#include "ChangeUserU.h"
#include "CiclaraMainU.h"
#include "CiclaraTable.h"
#include "CiclaraView.h"
#include "CycleMath.h"
#include "CyclesViewU.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "MainWindowBuilder.h"
#include "NewUserU.h"
#include "PredictionU.h"
#include "TestHome.h"
#include "UserAccounts.h"
#include "UserStore.h"
#include "UsersU.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Each test function gets a fresh TestHome and MessageAnswerer from init(). The main window is
// built only when form() is first called, so a test can add users and write the ActiveUser setting
// before the window reads them.
class TestMainUsers : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Created in init() before any window exists; tests count what it recorded through shown() and
    // read the latest entry through lastText().
    std::unique_ptr<MessageAnswerer> m_messages;
    // Reset first in cleanup(), so the window and its dialogs are gone before the hooks, the
    // message answerer and the home are torn down.
    std::unique_ptr<TCiclaraMainForm> m_form;
    // Non-owning pointers to children of m_form, looked up once in form(); they are only
    // meaningful while m_form holds the window that owns them.
    TNewUserForm* m_newUser = nullptr;
    TChangeUserForm* m_changeUser = nullptr;

    // Builds the window on the first call and caches both dialogs by type; findChild returns the
    // first child of that type, or null if there is none.
    TCiclaraMainForm* form()
    {
        if (!m_form) {
            m_form = MainWindowBuilder::Build();
            m_newUser = m_form->findChild<TNewUserForm*>();
            m_changeUser = m_form->findChild<TChangeUserForm*>();
        }
        return m_form.get();
    }

    // Writes the account directly with a throwaway table, passing the password twice so the retype
    // always matches and giving the account full rights; a failed QVERIFY records the failure but
    // returns only from this helper.
    void addUser(const QString& name, const QString& password, bool save)
    {
        CiclaraTable table;
        UserAccounts::UserInput input{name, password, password, save, true};
        QVERIFY(UserAccounts::AddUser(input, table).ok);
    }

    // Runs the steps on the change-user dialog once it is open.
    void whenChangeUserOpens(std::function<void(TChangeUserForm*)> steps)
    {
        // Polls every 20 ms and must be armed before the call that opens the dialog, because the
        // tests check their results as soon as that call returns.
        auto* timer = new QTimer(this);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, this, [this, timer, steps] {
            // m_changeUser is still null when the timer is armed before form() has built the
            // window, as in startAsksTheUnsavedPasswordUntilItIsRight, so the null test keeps the
            // poll waiting.
            if (m_changeUser && m_changeUser->isVisible()) {
                // Stopped before the steps run so they run once; deleteLater is used because the
                // timer is still inside its own timeout signal.
                timer->stop();
                timer->deleteLater();
                steps(m_changeUser);
            }
        });
        timer->start();
    }

    void typePassword(TChangeUserForm* dlg, const QString& password)
    {
        // Cleared first so a second attempt, such as "secret" after "wrong", is not typed after
        // the text of the first.
        auto* edit = dlg->findChild<QLineEdit*>("PasswordMaskEdit");
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, password);
        QTest::mouseClick(dlg->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    }

private slots:
    // Both objects are rebuilt for every test function, so no user folder, setting or recorded
    // message carries over from one test to the next.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
    }
    // The window goes first while the hooks, the answerer and the home still exist; the hooks are
    // then set empty so the next test starts without them.
    void cleanup()
    {
        m_form.reset();
        UserAccounts::SetHooks({});
        m_messages.reset();
        m_home.reset();
    }

    void userCommandsAreEnabledWithTheDialogs()
    {
        QVERIFY(form()->ChangeUserAction->isEnabled());
        QVERIFY(form()->AdministrateUsersAction->isEnabled());
    }

    // Anna's password is not saved, so the first show must ask for it. The wrong attempt has to
    // leave the dialog open and raise exactly one message, the wrong-password error, before the
    // right attempt opens her Cycle.dat.
    void startAsksTheUnsavedPasswordUntilItIsRight()
    {
        addUser("Anna", "secret", false);
        Globals::WriteSetting("Users", "ActiveUser", "Anna");
        whenChangeUserOpens([this](TChangeUserForm* dlg) {
            typePassword(dlg, "wrong");
            QVERIFY(dlg->isVisible()); // refused: the dialog stays
            typePassword(dlg, "secret");
        });
        form()->show();
        // QTRY_VERIFY_WITH_TIMEOUT keeps processing events for up to 5000 ms, and the polling
        // timer fires during that time.
        QTRY_VERIFY_WITH_TIMEOUT(form()->FirstShowDone(), 5000);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->lastText(), Res::Text("WrongPasswordError"));
        QVERIFY(form()->MainTable->isOpen());
        QCOMPARE(form()->MainTable->fileName(), UserStore::UserFile("Anna", "Cycle.dat"));
        QCOMPARE(form()->windowTitle(), QStringLiteral("Ciclara - Anna"));
    }

    void savedPasswordIsNotAsked()
    {
        addUser("Eva", "pw", true);
        Globals::WriteSetting("Users", "ActiveUser", "Eva");
        form()->show();
        QTRY_VERIFY_WITH_TIMEOUT(form()->FirstShowDone(), 5000);
        // m_changeUser was set by the form() call on the show line, so it is not null here.
        QVERIFY(!m_changeUser->isVisible());
        QVERIFY(form()->MainTable->isOpen());
    }

    // Both accounts have empty passwords. Rejecting the dialog must keep Eva as the active user
    // and keep her Cycle.dat open.
    void cancelledChangeUserKeepsHerDataOpen()
    {
        addUser("Eva", "", true);
        addUser("Lea", "", true);
        Globals::WriteSetting("Users", "ActiveUser", "Eva");
        form()->show();
        QTRY_VERIFY_WITH_TIMEOUT(form()->FirstShowDone(), 5000);
        whenChangeUserOpens([](TChangeUserForm* dlg) { dlg->reject(); });
        form()->command(QStringLiteral("ChangeUser"))->trigger();
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));
        QVERIFY(form()->MainTable->isOpen());
        QCOMPARE(form()->MainTable->fileName(), UserStore::UserFile("Eva", "Cycle.dat"));
    }

    void changeUserReopensOnTheChosenUser()
    {
        addUser("Eva", "", true);
        addUser("Lea", "", true);
        {
            // The block scope closes this table before the window opens the same file. The two
            // cycles start 28 days apart, on 1 and 29 January 2002.
            CiclaraTable cycles(Schema::Cycle());
            cycles.setFileName(UserStore::UserFile("Lea", "Cycle.dat"));
            QVERIFY(cycles.open());
            for (const QDate& d : {QDate(2002, 1, 1), QDate(2002, 1, 29)})
                QVERIFY(Cycles::StoreNewCycle(cycles, d, 5, 28, Msg::Warning).stored());
        }
        Globals::WriteSetting("Users", "ActiveUser", "Eva");
        form()->show();
        QTRY_VERIFY_WITH_TIMEOUT(form()->FirstShowDone(), 5000);
        whenChangeUserOpens([this](TChangeUserForm* dlg) {
            auto* combo = dlg->findChild<QComboBox*>("UsersComboBox");
            QVERIFY(combo);
            // findText returns -1 when no item matches, and setCurrentIndex(-1) would leave no
            // user selected.
            combo->setCurrentIndex(combo->findText("Lea"));
            typePassword(dlg, "");
        });
        form()->command(QStringLiteral("ChangeUser"))->trigger();
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Lea"));
        // Checks both the active user held in memory and the value read back through
        // ReadActiveUser.
        QCOMPARE(Globals::ReadActiveUser(), QStringLiteral("Lea"));
        QCOMPARE(form()->MainTable->fileName(), UserStore::UserFile("Lea", "Cycle.dat"));
        QVERIFY(form()->MainTable->isOpen());
        QCOMPARE(form()->windowTitle(), QStringLiteral("Ciclara - Lea"));
        // Her newest cycle is current and drawn.
        QCOMPARE(form()->MainTable->dateValue("Date"), QDate(2002, 1, 29));
        // The view's start date must be the newer of the two seeded cycles, not the first one.
        QCOMPARE(form()->findChild<TCycleViewForm*>()->CiclaraView1->StartDate(),
                 QDate(2002, 1, 29));
        QVERIFY(form()->findChild<TCycleViewForm*>()->CiclaraView1->isVisible());
    }

    void renamingTheActiveUserMovesHerOpenTable()
    {
        addUser("Anna", "", true);
        Globals::WriteSetting("Users", "ActiveUser", "Anna");
        form()->show();
        QTRY_VERIFY_WITH_TIMEOUT(form()->FirstShowDone(), 5000);
        QVERIFY(form()->MainTable->isOpen());

        // Drives the edit dialog without showing it: PrepareEdit loads Anna, the name box is
        // overwritten and OKBtnClick is called directly.
        m_newUser->PrepareEdit("Anna");
        m_newUser->findChild<QLineEdit*>("NameEdit")->setText("Annette");
        m_newUser->OKBtnClick();
        QVERIFY(m_messages->shown().isEmpty());
        // The old folder must be gone, and the open table must now point at the renamed folder
        // with no message shown.
        QVERIFY(!QFileInfo::exists(Globals::ProgramDir() + "Anna"));
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Annette"));
        QVERIFY(form()->MainTable->isOpen());
        QCOMPARE(form()->MainTable->fileName(), UserStore::UserFile("Annette", "Cycle.dat"));
        QCOMPARE(form()->windowTitle(), QStringLiteral("Ciclara - Annette"));
    }
};

// QTEST_MAIN creates a full QApplication, which the windows and dialogs in these tests need.
QTEST_MAIN(TestMainUsers)
#include "tst_mainusers.moc"
