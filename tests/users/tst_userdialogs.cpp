// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChangeUserU.h"
#include "CiclaraTable.h"
#include "Globals.h"
#include "NewUserU.h"
#include "TestHome.h"
#include "UserAccounts.h"
#include "UserStore.h"
#include "UsersU.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

// Qt Test suite that drives the new-user, change-user and users-list dialogs as a person would,
// then checks the messages shown, where the focus lands, the dialog result and the account files
// written under the program folder. Before each test function runs, init builds a fresh TestHome
// and MessageAnswerer and resets the UserAccounts hooks; cleanup drops both objects afterwards.
// Helpers create accounts through UserAccounts::AddUser, read back the first record of a user's
// System.dat, and look up child widgets by object name. whenOpen polls until a dialog's modal loop
// is running and then runs an action inside it, so calls that block in exec can be tested from one
// thread.
class TestUserDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Records every message the code under test shows (text, kind, buttons) and hands back answers
    // queued with queue(), so no real message box waits for input.
    std::unique_ptr<MessageAnswerer> m_answers;

    // Paths are built by plain concatenation such as root() + "Eva" or root() + name +
    // "/System.dat", which only reaches a subfolder if ProgramDir ends with a separator.
    QString root() const { return Globals::ProgramDir(); }

    // Both password fields get the same value, so AddUser's retype check cannot refuse the
    // account. QVERIFY2 inside a void helper only returns from the helper: a failed AddUser marks
    // the test failed, but the calling test keeps running.
    void makeUser(const QString& name, const QString& password, bool saved, bool full)
    {
        CiclaraTable table;
        const UserAccounts::Outcome o =
            UserAccounts::AddUser({name, password, password, saved, full}, table);
        QVERIFY2(o.ok, qPrintable(o.text()));
    }
    // Opens the user's System.dat with the system schema and returns its first record. If the file
    // cannot be opened it returns an empty map, so later lookups give invalid variants: toString()
    // is empty and toBool() is false.
    QVariantMap account(const QString& name)
    {
        CiclaraTable t(Schema::System());
        t.setFileName(root() + name + QStringLiteral("/System.dat"));
        return t.open() ? t.recordAt(0) : QVariantMap();
    }
    // Finds a child by object name at any depth. A missing name only logs a warning and returns
    // null, so callers that use the pointer right away depend on the name existing.
    template <typename T> static T* child(QWidget* form, const char* name)
    {
        T* w = form->findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("No child %s", name);
        return w;
    }
    // Needed wherever a test relies on keyboard focus or key clicks reaching a widget, because
    // those go only to the active window. A failed wait returns from this helper only.
    static void showActive(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // Runs the action once the dialog is open in its modal loop; gives up after 5 s.
    static void whenOpen(QWidget* dialog, std::function<void()> action)
    {
        // Parenting the timer to the dialog ties the timer's lifetime to the dialog's. Polling
        // every 10 ms, giving up after 500 ticks works out to the 5 s limit.
        auto* timer = new QTimer(dialog);
        // The lambda captures by copy and is not mutable, so the counter sits behind a shared
        // pointer that every copy can still increment.
        auto tries = std::make_shared<int>(0);
        // Using the dialog as the context object drops the connection if the dialog is destroyed
        // first.
        QObject::connect(timer, &QTimer::timeout, dialog, [=] {
            // Checking that the dialog is also the active modal widget, not just visible, makes
            // the action run inside exec's loop, where a reject or an OK click ends that exec
            // call.
            if (dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                // Scheduling the timer for deletion before running the action makes this a
                // one-shot, even though the action itself may spin events.
                timer->deleteLater();
                action();
            } else if (++*tries > 500) {
                timer->deleteLater();
            }
        });
        timer->start(10);
    }
    // Keeps only the texts, in the order they were shown, so one QStringList compare checks both
    // how many messages appeared and their exact wording.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& s : m_answers->shown())
            texts << s.text;
        return texts;
    }

private slots:
    // Runs before every test function and before every data row, so each case starts with no users
    // and no recorded messages. The hooks are reset to a default-constructed set.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_answers = std::make_unique<MessageAnswerer>();
        UserAccounts::SetHooks(UserAccounts::Hooks());
    }
    // Releases the objects in the reverse order of their creation in init.
    void cleanup()
    {
        m_answers.reset();
        m_home.reset();
    }

    void newAndEditModes()
    {
        makeUser("Eva", "Secret", true, false);
        TNewUserForm form;
        QCOMPARE(form.objectName(), QStringLiteral("NewUserForm"));
        QCOMPARE(form.property("helpContext").toInt(), 6001);
        QCOMPARE(form.statusTip(), QStringLiteral("Use this window to enter new user information"));
        auto* pass = child<QLineEdit>(&form, "PasswordMaskEdit");
        auto* repass = child<QLineEdit>(&form, "RePasswordMaskEdit");
        auto* name = child<QLineEdit>(&form, "NameEdit");
        auto* save = child<QCheckBox>(&form, "SavePasswordCheckBox");
        auto* full = child<QCheckBox>(&form, "FullRightsCheckBox");
        QVERIFY(pass && repass && name && save && full);
        QVERIFY(child<QPushButton>(&form, "OKBtn")->isDefault());
        QCOMPARE(child<QPushButton>(&form, "CancelBtn")->text(), QStringLiteral("Cancel"));
        for (QLineEdit* e : {pass, repass}) {
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            // Typing 25 characters and checking for 20 shows that both password boxes accept at
            // most 20 characters.
            QTest::keyClicks(e, QString(25, QLatin1Char('x')));
            QCOMPARE(e->text().size(), 20);
        }

        // Eva was made with a saved password and without full rights, so the checkboxes must show
        // checked and unchecked.
        form.PrepareEdit("Eva");
        QCOMPARE(form.windowTitle(), QStringLiteral("Edit user"));
        QCOMPARE(child<QLabel>(&form, "PasswordLabel")->text(), QStringLiteral("New password"));
        QCOMPARE(child<QLabel>(&form, "RepasswordLabel")->text(),
                 QStringLiteral("Retype new password"));
        QCOMPARE(name->text(), QStringLiteral("Eva"));
        QCOMPARE(pass->text(), QStringLiteral("Secret"));
        QCOMPARE(repass->text(), QStringLiteral("Secret"));
        QVERIFY(save->isChecked());
        QVERIFY(!full->isChecked());

        // Even with a name passed in, PrepareNew leaves the name box empty and clears every field
        // and checkbox that editing filled.
        form.PrepareNew("Eva");
        QCOMPARE(form.windowTitle(), QStringLiteral("Add new User"));
        QCOMPARE(child<QLabel>(&form, "PasswordLabel")->text(), QStringLiteral("Password"));
        QCOMPARE(child<QLabel>(&form, "RepasswordLabel")->text(),
                 QStringLiteral("Retype password"));
        QVERIFY(name->text().isEmpty() && pass->text().isEmpty() && repass->text().isEmpty());
        QVERIFY(!save->isChecked() && !full->isChecked());
    }

    void forbiddenNameRefusedOnLeavingAndOnOk()
    {
        TNewUserForm form;
        form.PrepareNew("Ann");
        showActive(&form);
        auto* name = child<QLineEdit>(&form, "NameEdit");
        QTRY_COMPARE(QApplication::focusWidget(), name);
        // The name includes '|', one of the characters the form refuses in a user name.
        QTest::keyClicks(name, "Ev|a");
        // The check also runs when focus leaves the name box, not only on OK.
        QTest::keyClick(name, Qt::Key_Tab); // into the password box
        // QTRY waits, because the message can appear only after pending events are processed.
        QTRY_COMPARE(m_answers->shown().size(), 1);
        QVERIFY(m_answers->lastText().startsWith(
            "A User name cannot contain any of the following charecters:"));
        QCOMPARE(m_answers->shown().last().kind, int(Msg::Error));
        QTRY_COMPARE(QApplication::focusWidget(), name);

        QSignalSpy accepted(&form, &QDialog::accepted);
        // OK repeats the refusal word for word, so two messages are recorded, and the first and
        // last match.
        form.OKBtnClick();
        QCOMPARE(m_answers->shown().size(), 2);
        QCOMPARE(m_answers->lastText(), m_answers->shown().first().text);
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(form.isVisible());
        QCOMPARE(accepted.count(), 0);
        // An empty program folder proves the refused name created no files or folders.
        QCOMPARE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        // The refused name is selected: typing the name again replaces it.
        QTest::keyClicks(name, "Eva");
        QCOMPARE(name->text(), QStringLiteral("Eva"));

        // Leaving the box with a good name says nothing.
        child<QLineEdit>(&form, "PasswordMaskEdit")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(m_answers->shown().size(), 2);
    }

    void existingFolderRefusedThenNewUserMade()
    {
        QVERIFY(QDir().mkpath(root() + "Eva")); // no Cycle.dat: not listed, still taken
        TNewUserForm form;
        // Allowing full rights lets the FullRightsCheckBox setting be expected in the saved
        // account.
        form.SetFullRightsAllowed(true);
        form.PrepareNew("Ann");
        showActive(&form);
        auto* name = child<QLineEdit>(&form, "NameEdit");
        name->setText("Eva");
        child<QLineEdit>(&form, "PasswordMaskEdit")->setText("pw");
        child<QLineEdit>(&form, "RePasswordMaskEdit")->setText("pw");
        child<QCheckBox>(&form, "SavePasswordCheckBox")->setChecked(true);
        child<QCheckBox>(&form, "FullRightsCheckBox")->setChecked(true);
        QSignalSpy accepted(&form, &QDialog::accepted);
        QTest::mouseClick(child<QPushButton>(&form, "OKBtn"), Qt::LeftButton);
        // The folder alone is enough for the name to count as taken, and the name is put into the
        // text of the message.
        QCOMPARE(shownTexts(), QStringList{"The Eva already exists.\nPlease choose another name."});
        QCOMPARE(m_answers->shown().last().kind, int(Msg::Information));
        QTRY_COMPARE(QApplication::focusWidget(), name);
        QCOMPARE(accepted.count(), 0);
        // The refusal wrote nothing into the existing folder.
        QCOMPARE(QDir(root() + "Eva").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());

        name->setText("Eve");
        QTest::mouseClick(child<QPushButton>(&form, "OKBtn"), Qt::LeftButton);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Only Eve is listed: the bare Eva folder stays unlisted even though it blocked that name.
        QCOMPARE(UserStore::ListUsers(), QStringList{"Eve"});
        const QVariantMap eve = account("Eve");
        QCOMPARE(eve["Password"].toString(), QStringLiteral("pw"));
        QVERIFY(eve["SavedPassword"].toBool());
        QVERIFY(eve["FullRights"].toBool());
    }

    void rightsGateTheButtons_data()
    {
        QTest::addColumn<bool>("fullRights");
        QTest::newRow("full rights") << true;
        QTest::newRow("no rights") << false;
    }
    void rightsGateTheButtons()
    {
        QFETCH(bool, fullRights);
        // Only Ann's rights change between rows. Bob always has full rights, so any gating seen
        // here follows the active user, not the selected one.
        makeUser("Ann", "", true, fullRights);
        makeUser("Bob", "bob", false, true);
        QVERIFY(Globals::SetActiveUser("Ann"));
        TUsersForm users;
        users.show(); // showing refreshes the list
        auto* list = child<QListWidget>(&users, "UsersListBox");
        auto* edit = child<QPushButton>(&users, "EditBtn");
        QCOMPARE(users.ActiveUserHasFullRights(), fullRights);
        QCOMPARE(child<QPushButton>(&users, "NewBtn")->isVisible(), fullRights);
        QCOMPARE(child<QPushButton>(&users, "DeleteBtn")->isVisible(), fullRights);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Ann"));
        // Editing one's own entry stays possible in both rows.
        QVERIFY(edit->isEnabled());

        list->setCurrentRow(1); // Bob
        QCOMPARE(edit->isEnabled(), fullRights);
        // The spy counts finished from the one form that TUsersForm uses for editing, across every
        // edit attempt below.
        QSignalSpy opened(users.userForm(), &QDialog::finished);
        if (!fullRights) {
            users.EditBtnClick(); // refused without opening anything
            QCOMPARE(opened.count(), 0);
        }

        // Editing herself: the rights box is offered exactly with full rights.
        list->setCurrentRow(0);
        // Starting from the opposite of the expected value makes the final compare fail if the
        // action inside the modal loop never ran.
        bool boxShown = !fullRights;
        whenOpen(users.userForm(), [&] {
            boxShown = child<QCheckBox>(users.userForm(), "FullRightsCheckBox")->isVisible();
            users.userForm()->reject();
        });
        users.EditBtnClick();
        // Exactly one finished, from the reject inside the action, shows the earlier refused click
        // opened nothing.
        QCOMPARE(opened.count(), 1);
        QCOMPARE(boxShown, fullRights);
    }

    void activeUserCannotBeDeleted()
    {
        makeUser("Ann", "", true, true);
        makeUser("Bob", "", true, true);
        QVERIFY(Globals::SetActiveUser("Ann"));
        TUsersForm users;
        users.RefreshUserList();
        // With no row chosen, the active user is the current item after a refresh.
        users.DeleteBtnClick(); // Ann is selected
        QCOMPARE(shownTexts(), QStringList{"You cannot delete active user."});
        QCOMPARE(m_answers->shown().last().kind, int(Msg::Information));
        QVERIFY(UserStore::ListUsers().contains("Ann"));
        // The list still holds both users, so nothing was removed.
        QCOMPARE(child<QListWidget>(&users, "UsersListBox")->count(), 2);
    }

    void deleteAsksAndRemovesOnYes()
    {
        makeUser("Ann", "", true, true);
        makeUser("Bob", "", true, false);
        QVERIFY(Globals::SetActiveUser("Ann"));
        TUsersForm users;
        users.RefreshUserList();
        auto* list = child<QListWidget>(&users, "UsersListBox");
        list->setCurrentRow(1);

        // The queued No answers the next confirmation, and Bob must survive it.
        m_answers->queue(Msg::mrNo);
        users.DeleteBtnClick();
        QCOMPARE(shownTexts(), QStringList{"Are you sure you want to delete Bob?"});
        QCOMPARE(m_answers->shown().last().kind, int(Msg::Confirmation));
        QCOMPARE(m_answers->shown().last().buttons, Msg::mbYes | Msg::mbNo);
        QCOMPARE(list->count(), 2);

        m_answers->queue(Msg::mrYes);
        users.DeleteBtnClick();
        // Each delete attempt asks once, so two attempts leave two messages in total.
        QCOMPARE(m_answers->shown().size(), 2);
        QCOMPARE(UserStore::ListUsers(), QStringList{"Ann"});
        QCOMPARE(list->count(), 1);
        // After Bob's row goes away, the selection falls on the remaining row, Ann.
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Ann"));
        QVERIFY(!QFileInfo::exists(root() + "Bob"));
    }

    void savedPasswordFillsChangeUserAndOkSucceeds()
    {
        makeUser("Ann", "", false, true);
        makeUser("Eva", "Secret", true, false);
        QVERIFY(Globals::SetActiveUser("Ann"));
        TChangeUserForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Change User"));
        // The trailing space is part of the expected text and is compared exactly.
        QCOMPARE(child<QPushButton>(&form, "CancelBtn")->text(), QStringLiteral("Cancel "));
        auto* combo = child<QComboBox>(&form, "UsersComboBox");
        auto* pass = child<QLineEdit>(&form, "PasswordMaskEdit");
        QVERIFY(!combo->isEditable());
        // The limit of 20 matches the new-user password boxes checked in newAndEditModes.
        QCOMPARE(pass->maxLength(), 20);

        QString filled;
        // ShowForUser blocks in exec, so the check and the OK click run inside its loop. The
        // password must already be filled from Eva's saved record when the loop starts.
        whenOpen(&form, [&] {
            filled = pass->text();
            QTest::mouseClick(child<QPushButton>(&form, "OKBtn"), Qt::LeftButton);
        });
        QCOMPARE(form.ShowForUser("Eva"), int(QDialog::Accepted));
        QCOMPARE(filled, QStringLiteral("Secret"));
        QCOMPARE(m_answers->shown().size(), 0);
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));

        // The list keeps the order of the user list; another choice fills from her table:
        // Ann saved no password, and her empty password matches the empty box.
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The combo holds the same names in the same order as UserStore::ListUsers.
        QCOMPARE(items, UserStore::ListUsers());
        form.PrepareForUser("Eva");
        combo->setCurrentIndex(combo->findText("Ann"));
        // The change handler is called by hand after the programmatic index change, so the test
        // does not depend on a signal connection.
        form.UsersComboBoxChange();
        QVERIFY(pass->text().isEmpty());
        QVERIFY(!child<QCheckBox>(&form, "SavePasswordCheckBox")->isChecked());
        // Called outside any modal loop, OK still sets the result to Accepted and switches the
        // active user.
        form.OKBtnClick();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Ann"));
        QCOMPARE(m_answers->shown().size(), 0);
    }

    void wrongPasswordRefused()
    {
        makeUser("Ann", "", true, true);
        makeUser("Eva", "Secret", false, false);
        QVERIFY(Globals::SetActiveUser("Ann"));
        TChangeUserForm form;
        form.PrepareForUser("Eva");
        showActive(&form);
        auto* pass = child<QLineEdit>(&form, "PasswordMaskEdit");
        QVERIFY(pass->text().isEmpty()); // not saved: not filled in
        // "secret" differs from "Secret" only in case, so the password comparison is
        // case-sensitive.
        QTest::keyClicks(pass, "secret");
        // Moving focus away first means the later focus check proves that the form puts focus back
        // on the password box.
        child<QComboBox>(&form, "UsersComboBox")->setFocus();
        form.OKBtnClick();
        QCOMPARE(shownTexts(), QStringList{"Wrong password. Try again."});
        QCOMPARE(m_answers->shown().last().kind, int(Msg::Error));
        QTRY_COMPARE(QApplication::focusWidget(), pass);
        QVERIFY(form.isVisible());
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Ann"));

        // The wrong password is selected, so the right one typed next replaces it.
        QTest::keyClicks(pass, "Secret");
        QCOMPARE(pass->text(), QStringLiteral("Secret"));
        // The second OK succeeds and makes Eva the active user.
        form.OKBtnClick();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));
    }

    void retypedPasswordReplacesTheRefusedOne()
    {
        TNewUserForm form;
        form.PrepareNew("Ann");
        showActive(&form);
        child<QLineEdit>(&form, "NameEdit")->setText("Eva");
        child<QLineEdit>(&form, "PasswordMaskEdit")->setText("rose12");
        auto* repass = child<QLineEdit>(&form, "RePasswordMaskEdit");
        repass->setFocus();
        // "rose13" differs from "rose12" in one character, so the retype check must compare the
        // full strings.
        QTest::keyClicks(repass, "rose13");
        form.OKBtnClick();
        QCOMPARE(shownTexts(), QStringList{"Wrong password! Please retype it again."});
        QCOMPARE(m_answers->shown().last().kind, int(Msg::Warning));
        // After the warning, focus returns to the retype box rather than the first password box.
        QTRY_COMPARE(QApplication::focusWidget(), repass);
        // The typed text replaces the refused one, which shows that the refused text was left
        // selected.
        QTest::keyClicks(repass, "rose12");
        QCOMPARE(repass->text(), QStringLiteral("rose12"));
        form.OKBtnClick();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(account("Eva")["Password"].toString(), QStringLiteral("rose12"));
    }

    void okWritesSaveMyPasswordBack_data()
    {
        QTest::addColumn<bool>("savedBefore");
        QTest::newRow("switch the question off") << false;
        QTest::newRow("switch the question on") << true;
    }
    void okWritesSaveMyPasswordBack()
    {
        QFETCH(bool, savedBefore);
        makeUser("Eva", "pw", savedBefore, false);
        TChangeUserForm form;
        form.PrepareForUser("Eva");
        auto* pass = child<QLineEdit>(&form, "PasswordMaskEdit");
        auto* save = child<QCheckBox>(&form, "SavePasswordCheckBox");
        QCOMPARE(save->isChecked(), savedBefore);
        pass->setText("pw");
        // Flipping the checkbox in each row tests the write-back in both directions.
        save->setChecked(!savedBefore);
        form.OKBtnClick();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // OK stores the new choice, and the unchanged password shows that only the flag was
        // touched.
        QCOMPARE(account("Eva")["SavedPassword"].toBool(), !savedBefore);
        QCOMPARE(account("Eva")["Password"].toString(), QStringLiteral("pw"));
    }

    void usersDialogStartsInTheListEachTime()
    {
        makeUser("Ann", "", true, true);
        QVERIFY(Globals::SetActiveUser("Ann"));
        TUsersForm users;
        auto* list = child<QListWidget>(&users, "UsersListBox");
        auto* cancel = child<QPushButton>(&users, "CancelBtn");
        // Last time she left through Cancel, with the focus on it.
        whenOpen(&users, [&] {
            cancel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(cancel, Qt::Key_Return);
        });
        // Return on the focused Cancel button presses it, so this first run ends Rejected.
        QCOMPARE(users.exec(), int(QDialog::Rejected));

        // Shown again, the focus is in the list and Enter means OK.
        QWidget* focused = nullptr;
        // exec runs again on the same dialog object, so any focus left from the first run would
        // show up here.
        whenOpen(&users, [&] {
            focused = QApplication::focusWidget();
            QTest::keyClick(focused, Qt::Key_Return);
        });
        QCOMPARE(users.exec(), int(QDialog::Accepted));
        QCOMPARE(focused, list);
    }

    void editKeepsTheListPosition()
    {
        // The lowercase name checks that sorting ignores case: "ann" still comes before "Bob".
        makeUser("ann", "", true, true);
        makeUser("Bob", "", true, false);
        makeUser("Cid", "cid", false, false);
        QVERIFY(Globals::SetActiveUser("ann"));
        TUsersForm users;
        users.RefreshUserList();
        auto* list = child<QListWidget>(&users, "UsersListBox");
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        QCOMPARE(items, (QStringList{"ann", "Bob", "Cid"})); // sorted, case aside
        // Row 2 is Cid, the last entry, so a reset selection would show up as a different row.
        list->setCurrentRow(2);
        whenOpen(users.userForm(), [&] {
            child<QLineEdit>(users.userForm(), "PasswordMaskEdit")->setText("new");
            child<QLineEdit>(users.userForm(), "RePasswordMaskEdit")->setText("new");
            // The edit form is filled and accepted inside its own modal loop, which EditBtnClick
            // starts.
            users.userForm()->OKBtnClick();
        });
        users.EditBtnClick();
        QCOMPARE(users.userForm()->result(), int(QDialog::Accepted));
        // After the edit, the selection is still on Cid.
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(account("Cid")["Password"].toString(), QStringLiteral("new"));
    }

    void dialogsAreTidy_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("new user") << "NewUserForm";
        QTest::newRow("change user") << "ChangeUserForm";
        QTest::newRow("users") << "UsersForm";
    }
    void dialogsAreTidy()
    {
        QFETCH(QString, which);
        makeUser("Ann", "", true, true);
        // A name with a space gives the change-user dialog a longer text to fit.
        makeUser("Eva Maria", "pw", true, false);
        QVERIFY(Globals::SetActiveUser("Ann"));
        // One owning pointer holds any of the three dialog types, so the geometry checks below run
        // the same way for each row.
        std::unique_ptr<QDialog> dialog;
        if (which == "NewUserForm") {
            auto* f = new TNewUserForm;
            f->SetFullRightsAllowed(true);
            f->PrepareNew("Ann");
            dialog.reset(f);
        } else if (which == "ChangeUserForm") {
            auto* f = new TChangeUserForm;
            f->PrepareForUser("Eva Maria");
            dialog.reset(f);
        } else {
            dialog.reset(new TUsersForm);
        }
        dialog->show();
        // Being exposed is enough here, because only geometry is checked, not focus.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->objectName(), which);

        // Every visible control lies inside the window, shows its whole text and
        // overlaps no other control.
        const QRect inside = dialog->rect();
        QList<QWidget*> controls;
        // Only direct children are checked, so widgets nested inside containers are not compared
        // with each other.
        for (QWidget* w : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            controls << w;
            QVERIFY2(inside.contains(w->geometry()), qPrintable(w->objectName()));
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
            if (auto* label = qobject_cast<QLabel*>(w))
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(w->objectName()));
            // A button passes if it is as wide as its size hint, or as wide as its text plus 8 px.
            // For example, text 60 px wide needs a button at least 68 px wide.
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                QVERIFY2(button->width() >= button->sizeHint().width() ||
                             button->width() >=
                                 button->fontMetrics().horizontalAdvance(button->text()) + 8,
                         qPrintable(w->objectName()));
        }
        // Requiring at least five visible controls stops the checks from passing on a dialog that
        // shows almost nothing.
        QVERIFY(controls.size() >= 5);
        // Each pair of controls is compared once, with j always after i.
        for (int i = 0; i < controls.size(); ++i) {
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                         qPrintable(controls[i]->objectName() + " / " + controls[j]->objectName()));
        }

        // Screenshots are written only when CICLARA_SHOT_DIR is set, one PNG per dialog, named
        // after its object name.
        const QString shots = qEnvironmentVariable("CICLARA_SHOT_DIR");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(dialog->grab().save(shots + "/" + which + ".png"));
        }
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUserDialogs)
#include "tst_userdialogs.moc"
