// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraMessageU.h"

#include "HotSincingTexts.h"
#include "ProgramFiles.h"
#include "UiHelpers.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

#include <cstdlib>

// Registers whichever of the three font files ProgramFiles::Find locates, then maps the program
// font family and the old dialog font family to DejaVu Sans.
void RegisterProgramFonts()
{
    const char* const files[] = {"Quorvfn.fon", "Quorvfn.ttf", "Quorvfn.otf"};
    for (const char* file : files) {
        const QString path = ProgramFiles::Find(QLatin1String(file));
        if (QFileInfo::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
    // Substitutes are used only when the family itself is not installed.
    const QString fallback = QStringLiteral("DejaVu Sans");
    QFont::insertSubstitution(QStringLiteral("Quorventale F"), fallback);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), fallback);
}

QFont ProgramTextFont()
{
    // Uses a pixel size rather than a point size, so Prepare can take it directly as the line
    // height when sizing the box.
    QFont font(QStringLiteral("Quorventale F"));
    font.setPixelSize(11);
    return font;
}

// The width depends only on whether the OK flag is set. Up to three lines fit the scaled base
// height, and each further line adds one font height: 5 lines in an 11-pixel font add 22 pixels.
// abs accepts a height given as a negative value.
QSize MessageBoxSize(Msg::Buttons buttons, int lineCount, int fontPixelHeight, float scale)
{
    using namespace MessageBoxLayout;
    const int width = (buttons & Msg::mbOK) ? WidthWithOk : WidthWithYesNo;
    const int h0 = BaseHeight + Ui::ScaleDelta(BaseHeight, scale);
    const int height = lineCount < 4 ? h0 : h0 + (lineCount - 3) * std::abs(fontPixelHeight);
    return QSize(width, height);
}

// Splits on all three line-break conventions and counts each empty paragraph as one line.
// QTextLayout word-wraps the other paragraphs at the given width, and the lines it creates are
// counted, so a short line, a blank line and another short line give 3.
int WrappedLineCount(const QString& text, const QFont& font, int width)
{
    // Static so the pattern is compiled only once.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList paragraphs = text.split(lineBreak);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    int lines = 0;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            ++lines;
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return lines;
}

namespace {

// Any kind other than Error, Information and Confirmation gets the warning caption, matching the
// picture KindPicture draws for it.
QString captionOf(int kind)
{
    switch (kind) {
    case Msg::Error:
        return Res::Text("CiclaraError");
    case Msg::Information:
        return Res::Text("CiclaraInformation");
    case Msg::Confirmation:
        return Res::Text("CiclaraConfirmation");
    default:
        return Res::Text("CiclaraWarning");
    }
}

// A round badge with a soft shadow and a light top-left sheen.
void paintBadge(QPainter& p, const QRectF& r, const QColor& light, const QColor& dark)
{
    // The shadow is the same ellipse offset down and to the right in translucent black; the radial
    // gradient's centre sits above and left of the middle to give the sheen.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(r.translated(1.5, 2.5));
    QRadialGradient fill(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, r.width() * 0.75);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setBrush(fill);
    p.setPen(QPen(dark.darker(130), 1.2));
    p.drawEllipse(r);
}

// The glyph is turned into a path so it can be centred on its actual bounding box rather than on
// font metrics; its size is 62 percent of the badge height.
void paintGlyph(QPainter& p, const QRectF& r, const QString& glyph, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(r.height() * 0.62));
    QPainterPath path;
    path.addText(0, 0, font, glyph);
    const QRectF b = path.boundingRect();
    path.translate(r.center() - b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

} // namespace

QPixmap TCiclaraMessageForm::KindPicture(int kind)
{
    using namespace MessageBoxLayout;
    // The pixmap is made in device pixels with the ratio set on it, so the drawing below uses
    // logical coordinates; without an application object the ratio is 1.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(PictureWidth, PictureHeight) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(4.5, 7.5, 48, 48);

    switch (kind) {
    case Msg::Error: {
        paintBadge(p, badge, QColor(0xF2, 0x6B, 0x66), QColor(0xC0, 0x22, 0x22));
        QPen cross(Qt::white, 6.5, Qt::SolidLine, Qt::RoundCap);
        p.setPen(cross);
        const QPointF c = badge.center();
        const qreal d = 10.5;
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
        break;
    }
    case Msg::Information:
        paintBadge(p, badge, QColor(0x6A, 0xB7, 0xF5), QColor(0x15, 0x65, 0xC0));
        paintGlyph(p, badge, QStringLiteral("i"), Qt::white);
        break;
    case Msg::Confirmation:
        paintBadge(p, badge, QColor(0x5F, 0xC8, 0xB8), QColor(0x00, 0x79, 0x6B));
        paintGlyph(p, badge, QStringLiteral("?"), Qt::white);
        break;
    // Warning and every unknown kind take this branch.
    default: {
        // A warning triangle with rounded corners.
        QPainterPath triangle;
        const QPointF top(29.5, 8), left(4.5, 53), right(54.5, 53);
        triangle.moveTo(top);
        triangle.lineTo(right);
        triangle.lineTo(left);
        triangle.closeSubpath();
        QPainterPathStroker rounder;
        rounder.setWidth(6);
        rounder.setJoinStyle(Qt::RoundJoin);
        // Uniting the triangle with a round-joined 6-pixel stroke of its outline rounds the
        // corners and grows the shape by 3 pixels; simplified merges the overlap into a single
        // outline.
        const QPainterPath shape = triangle.united(rounder.createStroke(triangle)).simplified();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawPath(shape.translated(1.5, 2.5));
        // A vertical gradient running from the triangle's top to just below its base.
        QLinearGradient fill(0, 8, 0, 56);
        fill.setColorAt(0, QColor(0xFF, 0xE0, 0x70));
        fill.setColorAt(1, QColor(0xF5, 0xA6, 0x00));
        p.setBrush(fill);
        p.setPen(QPen(QColor(0xB8, 0x76, 0x00), 1.2));
        p.drawPath(shape);
        // The exclamation mark: a tapering bar and a dot.
        const QColor ink(0x3A, 0x2A, 0x00);
        QPainterPath bar;
        bar.moveTo(26.2, 21);
        bar.lineTo(32.8, 21);
        bar.lineTo(31.2, 40);
        bar.lineTo(27.8, 40);
        bar.closeSubpath();
        p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ink);
        p.drawPath(bar);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(29.5, 46), 3.3, 3.3);
        break;
    }
    }
    return pixmap;
}

// A fixed-size modal dialog with a title bar, system menu and close button.
TCiclaraMessageForm::TCiclaraMessageForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    using namespace MessageBoxLayout;
    setObjectName(QStringLiteral("CiclaraMessageForm"));
    setModal(true);

    // Prepare indexes this list with the kind itself, so the pictures are appended in kind order
    // starting at Msg::Warning.
    for (int kind = Msg::Warning; kind <= Msg::Confirmation; ++kind)
        m_images << KindPicture(kind);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("MessageImage"));
    m_image->setFixedSize(PictureWidth, PictureHeight);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("MessageLabel"));
    m_label->setTextFormat(Qt::PlainText); // message texts hold user names: never markup
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setFont(ProgramTextFont());

    // Kept for the layout's sake; the line count comes from the same wrapping as the label.
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setReadOnly(true);
    m_memo->setFont(ProgramTextFont());
    m_memo->setVisible(false);

    // Each button ends the dialog with its own result code, which exec then returns to Execute.
    auto makeButton = [this](const char* name, const QString& caption, int result) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(ButtonWidth, ButtonHeight);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        return button;
    };
    m_ok = makeButton("OkBtn", tr("OK"), Msg::mrOk);
    m_yes = makeButton("YesBtn", tr("&Yes"), Msg::mrYes);
    m_no = makeButton("NoBtn", tr("&No"), Msg::mrNo);
    // Both can be default because Prepare shows either OK alone or Yes and No together.
    m_ok->setDefault(true);
    m_yes->setDefault(true);

    // A placeholder size; Prepare sets the real size for each message.
    setFixedSize(WidthWithOk, BaseHeight);
}

void TCiclaraMessageForm::Prepare(const QString& text, int kind, Msg::Buttons buttons)
{
    using namespace MessageBoxLayout;
    // A bare LF is left alone, so after this step the label, the memo and the line counter all see
    // the same breaks.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r"));
    QString shown = text;
    shown.replace(lineBreak, QStringLiteral("\n"));

    // The width is chosen first because the label's wrapping width depends on it.
    const bool okAlone = buttons & Msg::mbOK;
    const int width = okAlone ? WidthWithOk : WidthWithYesNo;
    m_label->setText(shown);
    m_memo->setPlainText(shown);
    m_lineCount = WrappedLineCount(shown, m_label->font(), LabelWidth(width));

    m_image->clear();
    // Out-of-range kinds fall back to Warning, keeping the list index and the caption in step.
    const int k = (kind >= Msg::Warning && kind <= Msg::Confirmation) ? kind : int(Msg::Warning);
    setWindowTitle(captionOf(k));
    m_image->setPixmap(m_images.at(k));

    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a DPI of 96 is assumed.
    const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
    // ProgramTextFont sets a pixel size, so that value is used; a font set in points falls back to
    // its ascent.
    const int fontHeight = m_label->font().pixelSize() > 0 ? m_label->font().pixelSize()
                                                           : QFontMetrics(m_label->font()).ascent();
    setFixedSize(MessageBoxSize(buttons, m_lineCount, fontHeight, Ui::ScaleFactor(dpi)));

    m_ok->setVisible(okAlone);
    m_yes->setVisible(!okAlone);
    m_no->setVisible(!okAlone);
    (okAlone ? m_ok : m_yes)->setFocus();
    // Called directly as well, because setFixedSize sends no resize event when the size does not
    // change, and resizeEvent alone would then keep the old layout.
    layoutControls();
}

int TCiclaraMessageForm::Execute(const QString& text, int kind, Msg::Buttons buttons)
{
    // The form is prepared before centring because Prepare fixes its size.
    Prepare(text, kind, buttons);
    if (Ui::MainWindow()) {
        Ui::CentreOverMainWindow(this);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // exec blocks until a button, Esc or the close button calls done, and returns that code.
    return exec();
}

void TCiclaraMessageForm::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc is taken over; every other key, Enter included, goes to QDialog. Accepting
    // the event keeps QDialog from turning Esc into reject and mrCancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc answers No; a statement has no cancel button, so Esc does nothing there.
        if (m_no->isVisible())
            done(Msg::mrNo);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCiclaraMessageForm::reject()
{
    // Only the title bar's close button gets here (Esc is handled above).
    done(Msg::mrCancel);
}

void TCiclaraMessageForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

// The buttons sit ButtonBottomMargin above the bottom edge. The text area runs from Margin down to
// Margin above the buttons, and the picture is centred against it, never higher than Margin. All
// three buttons are placed whether visible or not: OK is centred alone, and Yes and No are centred
// as a pair with ButtonGap between them.
void TCiclaraMessageForm::layoutControls()
{
    using namespace MessageBoxLayout;
    const int w = width();
    const int h = height();
    const int buttonTop = h - ButtonBottomMargin - ButtonHeight;
    const int textBottom = buttonTop - Margin;
    const QRect text(LabelLeft, Margin, LabelWidth(w), qMax(0, textBottom - Margin));
    m_label->setGeometry(text);
    m_memo->setGeometry(text);
    const int pictureTop = Margin + qMax(0, (text.height() - PictureHeight) / 2);
    m_image->move(Margin, pictureTop);

    m_ok->move((w - ButtonWidth) / 2, buttonTop);
    const int pairLeft = (w - 2 * ButtonWidth - ButtonGap) / 2;
    m_yes->move(pairLeft, buttonTop);
    m_no->move(pairLeft + ButtonWidth + ButtonGap, buttonTop);
}

TCiclaraMessageForm* InstallMessageBoxHandler(QWidget* parent)
{
    auto* box = new TCiclaraMessageForm(parent);
    // A box without a parent has no owner to delete it, so it is deleted when the application
    // quits.
    if (!parent && qApp)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, [box] { delete box; });
    // The QPointer turns null once the box is deleted, so the handler never touches a deleted
    // form.
    QPointer<TCiclaraMessageForm> shared(box);
    Msg::SetHandler([shared](const QString& text, int kind, Msg::Buttons buttons) {
        // A message raised while the shared box is still showing, for instance from code running
        // inside its modal loop, gets a temporary form on the stack with the same parent.
        if (shared && !shared->isVisible())
            return shared->Execute(text, kind, buttons);
        // The shared box is busy with another message (or gone): use one of its own.
        TCiclaraMessageForm own(shared ? shared->parentWidget() : nullptr);
        return own.Execute(text, kind, buttons);
    });
    return box;
}
