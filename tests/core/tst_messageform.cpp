// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraMessageU.h"
#include "HotSincingTexts.h"
#include "ModalDriver.h"
#include "TestHome.h"
#include "UiHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the action on the next modal message box that opens (not the one given as busy).
void OnNextBox(std::function<void(TCiclaraMessageForm*)> action,
               TCiclaraMessageForm* busy = nullptr)
{
    // Forwards to WhenModal for the message form type. Passing the outer box as busy lets a
    // handler armed inside another handler skip the box that is still open and wait for the next
    // one.
    WhenModal<TCiclaraMessageForm>(std::move(action), busy);
}

// Keys go where the user's keys go: to the focused control of the box.
QWidget* keyTarget(QWidget* box)
{
    // When nothing in the box has focus, the box itself receives the key, so Esc and Return still
    // reach it.
    return box->focusWidget() ? box->focusWidget() : box;
}

// Looks a button up by its object name, such as OkBtn, YesBtn or NoBtn, among all descendants of
// the box.
QPushButton* button(QWidget* box, const char* name)
{
    return box->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestMessageForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Box returned by InstallMessageBoxHandler in init; cleanup deletes it.
    TCiclaraMessageForm* m_box = nullptr;

private slots:
    // Fonts are registered once for all tests; the font check and the line-count rows measure with
    // the registered font.
    void initTestCase() { RegisterProgramFonts(); }
    void init()
    {
        m_home = std::make_unique<TestHome>();
        // Each test starts with a fresh test home and a freshly installed message handler.
        m_box = InstallMessageBoxHandler();
    }
    void cleanup()
    {
        // Undoes init in reverse order: the handler is cleared before the box is deleted, and the
        // home goes last.
        Msg::SetHandler(nullptr);
        delete m_box;
        m_home.reset();
    }

    // The rows trace the size rule at 96 dpi. The box is 250 wide with OK and 310 with Yes and No,
    // and 120 high for up to three lines. Each further line adds one font height, so four lines
    // give 120 + 11 = 131 and six give 120 + 3 × 11 = 153.
    void messageBoxSize_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("one-line error") << Msg::OkSet << 1 << 11 << 96 << QSize(250, 120);
        QTest::newRow("three lines still base") << Msg::OkSet << 3 << 11 << 96 << QSize(250, 120);
        QTest::newRow("four lines") << Msg::OkSet << 4 << 11 << 96 << QSize(250, 131);
        QTest::newRow("six lines") << Msg::OkSet << 6 << 11 << 96 << QSize(250, 153);
        QTest::newRow("confirmation") << Msg::QuestionSet << 1 << 11 << 96 << QSize(310, 120);
        QTest::newRow("yes and no only")
            << (Msg::mbYes | Msg::mbNo) << 2 << 11 << 96 << QSize(310, 120);
        // OK decides the width even when Cancel is also set, so this row keeps 250.
        QTest::newRow("OK among others")
            << (Msg::mbOK | Msg::mbCancel) << 1 << 11 << 96 << QSize(250, 120);
        // A negative font height gives the same 153 that 11 would, so only its magnitude counts.
        QTest::newRow("negative font height")
            << Msg::QuestionSet << 6 << -11 << 96 << QSize(310, 153);
        // At 120 dpi the base height scales by 1.25 to 150 while the width stays 250. The six-line
        // row then adds the same 3 × 11 = 33 for 183, so the extra lines are not scaled.
        QTest::newRow("120 dpi") << Msg::OkSet << 1 << 11 << 120 << QSize(250, 150);
        QTest::newRow("120 dpi six lines") << Msg::QuestionSet << 6 << 11 << 120 << QSize(310, 183);
        // Zero lines fall back to the base size, just like one line.
        QTest::newRow("empty text") << Msg::OkSet << 0 << 11 << 96 << QSize(250, 120);
    }

    void messageBoxSize()
    {
        QFETCH(int, buttons);
        QFETCH(int, lines);
        QFETCH(int, fontHeight);
        QFETCH(int, dpi);
        QFETCH(QSize, expected);
        // ScaleFactor turns the row's dpi into the factor that MessageBoxSize takes.
        QCOMPARE(MessageBoxSize(buttons, lines, fontHeight, Ui::ScaleFactor(dpi)), expected);
    }

    void wrappedLineCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");
        // An empty string still counts as one line, so an empty box keeps the base height.
        QTest::newRow("empty") << QString() << 165 << 1;
        QTest::newRow("short") << QStringLiteral("Short.") << 165 << 1;
        QTest::newRow("LF") << QStringLiteral("one\ntwo") << 165 << 2;
        // CR LF counts as one break and a lone CR as another, which gives three lines here.
        QTest::newRow("CR and CR LF") << QStringLiteral("one\r\ntwo\rthree") << 165 << 3;
        QTest::newRow("empty line") << QStringLiteral("one\n\ntwo") << 165 << 3;
        // A break at the end opens a further, empty line, so the count is 2.
        QTest::newRow("trailing break") << QStringLiteral("one\n") << 165 << 2;
    }

    void wrappedLineCount()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, expected);
        QCOMPARE(WrappedLineCount(text, ProgramTextFont(), width), expected);
    }

    void wrappedLineCountMatchesTheLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        // Every row must wrap or break to more than one line at its width; the test checks this
        // before comparing heights.
        QTest::newRow("resources text") << Res::Text("NameDelimiterError") << 165;
        QTest::newRow("long question") << Res::Text("DeleteAllTempConfirm") << 225;
        QTest::newRow("two paragraphs")
            << Res::Text("NoActiveUser", {QStringLiteral("Stanislava Petrova")}) << 165;
        // A single unbreakable word wider than 165 pixels checks that the count agrees with how
        // the label handles overlong words.
        QTest::newRow("word longer than the line")
            << QStringLiteral("Cannot create /home/someone/a-very-long-folder-name-without-breaks"
                              " now")
            << 165;
    }

    void wrappedLineCountMatchesTheLabel()
    {
        // The count decides the box's height, so it has to agree with what the label shows.
        QFETCH(QString, text);
        QFETCH(int, width);
        QLabel label;
        label.setFont(ProgramTextFont());
        label.setTextFormat(Qt::PlainText);
        label.setWordWrap(true);
        label.setText(text);
        const int lines = WrappedLineCount(text, ProgramTextFont(), width);
        // Guards the rows: a one-line text would pass the height comparison without testing
        // wrapping at all.
        QVERIFY(lines > 1);
        // The label's height for this width must equal the counted lines times the font's line
        // spacing. A mismatch would cut off text or leave a gap in the box.
        QCOMPARE(label.heightForWidth(width),
                 lines * QFontMetrics(ProgramTextFont()).lineSpacing());
    }

    void programFontIsMapped()
    {
        const QFont font = ProgramTextFont();
        // The requested family and the 11-pixel size stay as set, while QFontInfo shows what the
        // font system resolved them to.
        QCOMPARE(font.family(), QStringLiteral("Quorventale F"));
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        // This family name resolves to the same registered face.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(),
                 QStringLiteral("DejaVu Sans"));
    }

    // Each row gives the box kind, the button set, how the box is answered, the expected return
    // code, the title and the size. Esc on a question gives the same code as No, and Enter gives
    // the code of Yes. Closing from the title bar gives its own code, for questions and statements
    // alike.
    void realBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        const QString confirm = QStringLiteral("Ciclara Confirmation");
        QTest::newRow("Yes") << int(Msg::Confirmation) << Msg::QuestionSet << "yes" << 6 << confirm
                             << QSize(310, 120);
        QTest::newRow("No") << int(Msg::Confirmation) << Msg::QuestionSet << "no" << 7 << confirm
                            << QSize(310, 120);
        QTest::newRow("Esc") << int(Msg::Confirmation) << Msg::QuestionSet << "esc" << 7 << confirm
                             << QSize(310, 120);
        QTest::newRow("Enter takes Yes") << int(Msg::Confirmation) << Msg::QuestionSet << "enter"
                                         << 6 << confirm << QSize(310, 120);
        QTest::newRow("title bar close") << int(Msg::Confirmation) << Msg::QuestionSet << "close"
                                         << 2 << confirm << QSize(310, 120);
        // A warning shares the error title.
        QTest::newRow("warning question") << int(Msg::Warning) << Msg::QuestionSet << "yes" << 6
                                          << "Ciclara Error" << QSize(310, 120);
        QTest::newRow("OK") << int(Msg::Error) << Msg::OkSet << "ok" << 1 << "Ciclara Error"
                            << QSize(250, 120);
        QTest::newRow("warning OK")
            << int(Msg::Warning) << Msg::OkSet << "ok" << 1 << "Ciclara Error" << QSize(250, 120);
        // On an OK-only box Esc must leave the box open; the OK click that follows returns the OK
        // code.
        QTest::newRow("Esc does nothing on a statement")
            << int(Msg::Information) << Msg::OkSet << "esc-then-ok" << 1 << "Ciclara Information"
            << QSize(250, 120);
        QTest::newRow("statement closed") << int(Msg::Information) << Msg::OkSet << "close" << 2
                                          << "Ciclara Information" << QSize(250, 120);
    }

    void realBox()
    {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(QString, action);
        QFETCH(int, expected);
        QFETCH(QString, caption);
        QFETCH(QSize, size);

        QString shownCaption, shownText;
        QSize shownSize;
        bool ok = false, yes = false, no = false, stillOpenAfterEsc = false;
        QImage picture;
        // Everything is read inside the callback, because the box is answered there and
        // ShowMessageBox returns only after it closes.
        OnNextBox([&](TCiclaraMessageForm* box) {
            shownCaption = box->windowTitle();
            shownSize = box->size();
            shownText = box->findChild<QLabel*>(QStringLiteral("MessageLabel"))->text();
            // The picture is turned into an image so it can be compared pixel by pixel with
            // KindPicture for the same kind.
            picture = box->findChild<QLabel*>(QStringLiteral("MessageImage"))->pixmap().toImage();
            ok = button(box, "OkBtn")->isVisible();
            yes = button(box, "YesBtn")->isVisible();
            no = button(box, "NoBtn")->isVisible();
            if (action == QLatin1String("yes"))
                QTest::mouseClick(button(box, "YesBtn"), Qt::LeftButton);
            else if (action == QLatin1String("no"))
                QTest::mouseClick(button(box, "NoBtn"), Qt::LeftButton);
            else if (action == QLatin1String("ok"))
                QTest::mouseClick(button(box, "OkBtn"), Qt::LeftButton);
            else if (action == QLatin1String("esc"))
                QTest::keyClick(keyTarget(box), Qt::Key_Escape);
            else if (action == QLatin1String("enter"))
                QTest::keyClick(keyTarget(box), Qt::Key_Return);
            else if (action == QLatin1String("close"))
                box->close();
            else if (action == QLatin1String("esc-then-ok")) {
                QTest::keyClick(keyTarget(box), Qt::Key_Escape);
                // Read straight after Esc, before the OK click closes the box.
                stillOpenAfterEsc = box->isVisible();
                QTest::mouseClick(button(box, "OkBtn"), Qt::LeftButton);
            }
        });
        const QString text = QStringLiteral("Cycle with the same Start date already exists.");
        // ShowMessageBox blocks until the callback has answered the box, then returns the code of
        // that answer.
        QCOMPARE(ShowMessageBox(text, kind, 0, 0, buttons), expected);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownText, text);
        QCOMPARE(shownSize, size);
        // With OK in the set only OkBtn is visible; otherwise YesBtn and NoBtn are visible and
        // OkBtn is hidden.
        const bool okSet = buttons & Msg::mbOK;
        QCOMPARE(ok, okSet);
        QCOMPARE(yes, !okSet);
        QCOMPARE(no, !okSet);
        QCOMPARE(picture, TCiclaraMessageForm::KindPicture(kind).toImage());
        if (action == QLatin1String("esc-then-ok"))
            QVERIFY(stillOpenAfterEsc);
    }

    void kindPicturesDiffer()
    {
        QList<QImage> pictures;
        // Four kinds are checked, 0 to 3. Each picture is 59 × 64, transparent in the corner and
        // nearly opaque at (29, 32) near its middle, and differs from every kind before it.
        for (int kind = 0; kind < 4; ++kind) {
            const QImage picture = TCiclaraMessageForm::KindPicture(kind).toImage();
            QCOMPARE(picture.size(), QSize(59, 64));
            QCOMPARE(qAlpha(picture.pixel(0, 0)), 0); // transparent corner
            QVERIFY(qAlpha(picture.pixel(29, 32)) > 200);
            for (const QImage& other : pictures)
                QVERIFY(picture != other);
            pictures << picture;
        }
    }

    void textFitsTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("height");
        // Expected heights follow the size rule: six lines give 153 for either button set, and
        // twelve give 120 + 9 × 11 = 219.
        QTest::newRow("one line") << QStringLiteral("Enter your name first!") << Msg::OkSet << 120;
        QTest::newRow("six lines") << QStringLiteral("1\n2\n3\n4\n5\n6") << Msg::OkSet << 153;
        QTest::newRow("six lines question")
            << QStringLiteral("1\n2\n3\n4\n5\n6") << Msg::QuestionSet << 153;
        QTest::newRow("twelve lines") << QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12")
                                      << Msg::OkSet << 120 + 9 * 11;
        // -1 asks for the height to be computed from the box's own line count, since how this text
        // wraps depends on the font metrics.
        QTest::newRow("resources text") << Res::Text("NameDelimiterError") << Msg::OkSet << -1;
        QTest::newRow("empty") << QString() << Msg::OkSet << 120;
    }

    void textFitsTheBox()
    {
        QFETCH(QString, text);
        QFETCH(int, buttons);
        QFETCH(int, height);
        TCiclaraMessageForm box;
        // Prepare fills and sizes the box; the test checks the result without running it as a
        // modal dialog.
        box.Prepare(text, Msg::Error, buttons);
        if (height > 0)
            QCOMPARE(box.height(), height);
        else
            QCOMPARE(box.height(),
                     MessageBoxSize(buttons, box.LineCount(), 11, Ui::ScaleFactor(96)).height());
        auto* label = box.findChild<QLabel*>(QStringLiteral("MessageLabel"));
        auto* image = box.findChild<QLabel*>(QStringLiteral("MessageImage"));
        // Memo1 must carry the same text at the label's place while staying hidden.
        auto* memo = box.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(image->size(), QSize(59, 64));
        QCOMPARE(memo->geometry(), label->geometry());
        QCOMPARE(memo->toPlainText(), text);
        QVERIFY(!memo->isVisibleTo(&box));
        // All lines fit the label; picture and label stay clear of the buttons.
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        // Layout is measured against the button that stays visible: OK for sets with OK, and Yes
        // otherwise.
        QPushButton* visibleButton = button(&box, buttons & Msg::mbOK ? "OkBtn" : "YesBtn");
        QVERIFY(label->geometry().bottom() < visibleButton->geometry().top());
        QVERIFY(image->geometry().bottom() < visibleButton->geometry().top());
        // Geometry is relative to the box, so the label must end left of its right edge and the
        // button above its bottom edge.
        QVERIFY(label->geometry().right() < box.width());
        QVERIFY(visibleButton->geometry().bottom() < box.height());
    }

    void textIsNeverMarkup()
    {
        TCiclaraMessageForm box;
        // Angle brackets must reach the label as literal characters, not as bold markup.
        box.Prepare(QStringLiteral("The <b>Anna</b> already exists."), Msg::Error, Msg::OkSet);
        auto* label = box.findChild<QLabel*>(QStringLiteral("MessageLabel"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("The <b>Anna</b> already exists."));
    }

    void boxIsReusedAndCentredOverTheMainWindow()
    {
        QWidget main;
        // The position 100, 130 and the 755 × 540 client size feed the expected box position
        // below.
        main.setGeometry(100, 130, 755, 540);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The callbacks' values enter the expected position: 66 is added to the box's top, while
        // 20 does not appear in it.
        Ui::SetMainWindow(
            &main, [] { return 66; }, [] { return 20; });
        QList<TCiclaraMessageForm*> boxes;
        QList<QPoint> positions;
        // Without a window frame, the frame and client geometry would coincide, and the check
        // could not show which one is used.
        QVERIFY(main.frameGeometry() != main.geometry()); // frame and client are told apart
        // Two messages in a row must reuse one and the same box object; both are answered with OK.
        for (int i = 0; i < 2; ++i) {
            OnNextBox([&](TCiclaraMessageForm* box) {
                boxes << box;
                positions << box->pos();
                QTest::mouseClick(button(box, "OkBtn"), Qt::LeftButton);
            });
            QCOMPARE(ShowMessageBox(QStringLiteral("Saved."), Msg::Information, 0, 0, Msg::OkSet),
                     1);
        }
        // The main window is released before the comparisons, so a failing check does not leave it
        // registered.
        Ui::SetMainWindow(nullptr, nullptr, nullptr);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0], boxes[1]);
        QCOMPARE(boxes[0]->objectName(), QStringLiteral("CiclaraMessageForm"));
        // 250 x 120 over the 755 x 540 client area of the window
        const QRect frame = main.frameGeometry();
        // Only the first position is checked. Half of 250 × 120 is 125 × 60, and half the
        // 540-pixel client height is 270. The x value takes the client left of 100 plus half the
        // frame width. The y value takes the frame top plus 270 and the first callback's 66.
        QCOMPARE(positions[0], QPoint(100 + frame.width() / 2 - 125, 270 + frame.top() + 66 - 60));
    }

    void messageWhileTheBoxIsOpenGetsItsOwnBox()
    {
        int inner = 0;
        QString outerTextAfterInner;
        OnNextBox([&](TCiclaraMessageForm* outer) {
            // Armed inside the outer callback with outer as busy, so it waits for the inner box
            // instead of firing on the outer one.
            OnNextBox(
                [](TCiclaraMessageForm* box) {
                    QTest::mouseClick(button(box, "OkBtn"), Qt::LeftButton);
                },
                outer);
            inner = ShowMessageBox(QStringLiteral("Inner"), Msg::Information, 0, 0, Msg::OkSet);
            // The outer label still holds its own text after the inner message, so the inner
            // message got a new box rather than reusing the open one.
            outerTextAfterInner = outer->findChild<QLabel*>(QStringLiteral("MessageLabel"))->text();
            // Answering No lets the outer ShowMessageBox return the No code checked below.
            QTest::mouseClick(button(outer, "NoBtn"), Qt::LeftButton);
        });
        // The outer call returns only after the inner box has been shown and closed inside its
        // callback.
        QCOMPARE(
            ShowMessageBox(QStringLiteral("Outer?"), Msg::Confirmation, 0, 0, Msg::QuestionSet), 7);
        QCOMPARE(inner, 1);
        QCOMPARE(outerTextAfterInner, QStringLiteral("Outer?"));
    }
};

QTEST_MAIN(TestMessageForm)
#include "tst_messageform.moc"
