// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraMainU.h"

#include "CiclaraTable.h"
#include "Globals.h"
#include "HotSincingU.h"
#include "LocalEndpoint.h"
#include "MessageBox.h"
#include "Startup.h"
#include "UiHelpers.h"
#include "UserStore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

// This property holds a widget's or action's help page. When it is missing or 0, that object has
// no page of its own.
const char* const HelpContextProperty = "helpContext";
// Set on dialogs whose hints the main window shows in its status bar.
const char* const ForwardsStatusTipsProperty = "forwardsStatusTips";
// The main window's own page: the help contents.
constexpr int ContentsHelpContext = 1001;
// Glyphs are drawn in a 32-unit square; makeGlyph renders that square at scales 1 and 2.
constexpr int GlyphSize = 32;
// Interval between attempts to take over the endpoint while another window still holds it.
constexpr int ListenRetryMs = 500;

const QColor CaptionColour(0, 0, 166);

// One glyph for each toolbar button. CycleView is also the window icon.
enum class Glyph
{
    CycleView,
    AddCycle,
    CycleChart,
    TempView,
    AddTemp,
    TempChart,
    Prediction,
    Schedule
};

// A cycle drawn as a ring: the period in red, the ovulation window in green, today as a
// dot on the ring.
void drawCycleRing(QPainter& p, const QRectF& r)
{
    // The stroke is 16% of the box. The ring is inset by half a stroke, so the whole stroke stays
    // inside r.
    const qreal w = r.width() * 0.16;
    const QRectF ring = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(236, 196, 210), w, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(206, 32, 72), w, Qt::SolidLine, Qt::FlatCap));
    // Qt angles are in sixteenths of a degree, counter-clockwise from 3 o'clock. The red arc
    // starts at 12 o'clock and runs 64° toward 9 o'clock.
    p.drawArc(ring, 90 * 16, 64 * 16);
    p.setPen(QPen(QColor(46, 158, 84), w, Qt::SolidLine, Qt::FlatCap));
    // The green arc starts 82° below 3 o'clock and runs 78° counter-clockwise, ending 4° below 3
    // o'clock.
    p.drawArc(ring, -90 * 16 + 8 * 16, 78 * 16);
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(QColor(40, 70, 170));
    // cos 210° ≈ −0.866 and sin 210° = −0.5, with y pointing down. The dot therefore sits at 210°
    // on the ring, to the lower left.
    const QPointF today(ring.center().x() - ring.width() / 2 * 0.866,
                        ring.center().y() + ring.height() / 2 * 0.5);
    p.drawEllipse(today, w * 0.75, w * 0.75);
}

// A thermometer: glass tube and bulb with a red column.
void drawThermometer(QPainter& p, const QRectF& r)
{
    const qreal tubeW = r.width() * 0.28;
    const qreal cx = r.center().x();
    // The bulb is a little narrower than the tube's width times two, so the bulb bulges on both
    // sides of the tube.
    const qreal bulbR = tubeW * 0.95;
    const QPointF bulb(cx, r.bottom() - bulbR);
    QPainterPath glass;
    glass.addRoundedRect(QRectF(cx - tubeW / 2, r.top(), tubeW, r.height() - bulbR), tubeW / 2,
                         tubeW / 2);
    glass.addEllipse(bulb, bulbR, bulbR);
    p.setPen(QPen(QColor(90, 100, 120), 1.2));
    p.setBrush(QColor(244, 248, 252));
    // simplified merges the tube and the bulb into one outline, so no seam is stroked where they
    // overlap.
    p.drawPath(glass.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 38, 46));
    const qreal inner = tubeW * 0.42;
    p.drawRoundedRect(QRectF(cx - inner / 2, r.top() + r.height() * 0.32, inner, r.height() * 0.5),
                      inner / 2, inner / 2);
    p.drawEllipse(bulb, bulbR * 0.68, bulbR * 0.68);
    p.setPen(QPen(QColor(90, 100, 120), 1.0));
    // Four scale ticks to the right of the tube, spaced 13% of the height apart from 14% down.
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + r.height() * (0.14 + 0.13 * i);
        p.drawLine(QPointF(cx + tubeW / 2 + 1.5, y), QPointF(cx + tubeW / 2 + 4.5, y));
    }
}

// A small green "add" badge in the lower right corner.
void drawAddBadge(QPainter& p, qreal size)
{
    // The badge is 46% of the glyph, placed in the lower right corner half a unit in from the
    // edges.
    const qreal d = size * 0.46;
    const QRectF badge(size - d - 0.5, size - d - 0.5, d, d);
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(QColor(40, 150, 70));
    p.drawEllipse(badge);
    p.setPen(QPen(Qt::white, size * 0.075, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = badge.center();
    const qreal a = d * 0.26;
    p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - a), QPointF(c.x(), c.y() + a));
}

void drawAxes(QPainter& p, qreal s)
{
    p.setPen(QPen(QColor(70, 76, 90), 1.4, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(s * 0.12, s * 0.1), QPointF(s * 0.12, s * 0.88));
    p.drawLine(QPointF(s * 0.12, s * 0.88), QPointF(s * 0.92, s * 0.88));
}

// A page of a wall calendar with its binding rings and a grid of days.
void drawCalendarPage(QPainter& p, qreal s, const QColor& header)
{
    // The page leaves room above it for the binding rings, which run from 6% to 22% of the height.
    const QRectF page(s * 0.08, s * 0.14, s * 0.84, s * 0.78);
    p.setPen(QPen(QColor(90, 100, 120), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(header);
    p.drawRect(QRectF(page.left() + 0.6, page.top() + 0.6, page.width() - 1.2, s * 0.18));
    p.setPen(QPen(QColor(70, 76, 90), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.3, s * 0.06), QPointF(s * 0.3, s * 0.22));
    p.drawLine(QPointF(s * 0.7, s * 0.06), QPointF(s * 0.7, s * 0.22));
}

// Every coordinate is a fraction of s, so the same drawing fits any glyph size.
void paintGlyph(QPainter& p, Glyph g, qreal s)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (g) {
    case Glyph::CycleView:
        drawCycleRing(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
        break;
    case Glyph::AddCycle:
        drawCycleRing(p, QRectF(s * 0.02, s * 0.02, s * 0.74, s * 0.74));
        drawAddBadge(p, s);
        break;
    case Glyph::CycleChart: {
        drawAxes(p, s);
        const qreal heights[] = {0.52, 0.66, 0.44, 0.6};
        p.setPen(QPen(QColor(150, 20, 56), 1.0));
        p.setBrush(QColor(222, 70, 108));
        for (int i = 0; i < 4; ++i) {
            const qreal h = s * heights[i];
            p.drawRect(QRectF(s * (0.2 + 0.18 * i), s * 0.86 - h, s * 0.13, h));
        }
        p.setPen(QPen(QColor(40, 150, 70), 1.4, Qt::DashLine));
        p.drawLine(QPointF(s * 0.14, s * 0.3), QPointF(s * 0.94, s * 0.3));
        break;
    }
    case Glyph::TempView:
        drawThermometer(p, QRectF(s * 0.22, s * 0.04, s * 0.56, s * 0.92));
        break;
    case Glyph::AddTemp:
        drawThermometer(p, QRectF(s * 0.04, s * 0.02, s * 0.5, s * 0.82));
        drawAddBadge(p, s);
        break;
    case Glyph::TempChart: {
        drawAxes(p, s);
        const QPointF pts[] = {{0.2, 0.66}, {0.34, 0.7},  {0.48, 0.62},
                               {0.6, 0.4},  {0.72, 0.34}, {0.86, 0.28}};
        QPolygonF line;
        for (const QPointF& pt : pts)
            line << QPointF(pt.x() * s, pt.y() * s);
        p.setPen(QPen(QColor(30, 90, 200), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(QColor(214, 38, 46));
        for (const QPointF& pt : line)
            p.drawEllipse(pt, s * 0.05, s * 0.05);
        break;
    }
    case Glyph::Prediction: {
        drawCalendarPage(p, s, QColor(120, 90, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(206, 32, 72));
        p.drawEllipse(QRectF(s * 0.2, s * 0.44, s * 0.16, s * 0.16));
        p.setPen(QPen(QColor(40, 150, 70), s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(s * 0.4, s * 0.7), QPointF(s * 0.76, s * 0.7));
        p.drawLine(QPointF(s * 0.64, s * 0.58), QPointF(s * 0.77, s * 0.7));
        p.drawLine(QPointF(s * 0.64, s * 0.82), QPointF(s * 0.77, s * 0.7));
        break;
    }
    case Glyph::Schedule: {
        drawCalendarPage(p, s, QColor(214, 38, 46));
        const QColor marks[] = {QColor(206, 32, 72), QColor(200, 200, 208),
                                QColor(40, 150, 70), QColor(200, 200, 208),
                                QColor(30, 90, 200), QColor(200, 200, 208)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 9; ++i) {
            // With i from 0 to 8, (i * 5) % 6 gives 0, 5, 4, 3, 2, 1, 0, 5, 4. The grid alternates
            // coloured and grey cells: red, grey, blue, grey, green, grey, red, grey, blue.
            p.setBrush(marks[(i * 5) % 6]);
            // The nine cells form a 3×3 grid: columns 23% apart from 17%, rows 16% apart from 42%.
            p.drawRect(QRectF(s * (0.17 + 0.23 * (i % 3)), s * (0.42 + 0.16 * (i / 3)), s * 0.16,
                              s * 0.11));
        }
        break;
    }
    }
}

QIcon makeGlyph(Glyph g)
{
    QIcon icon;
    // Two pixmaps, with device pixel ratios 1 and 2, hold the same 32-unit drawing. The icon can
    // then pick the one that matches the screen.
    for (int scale : {1, 2}) {
        QPixmap pm(GlyphSize * scale, GlyphSize * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.scale(scale, scale);
        paintGlyph(p, g, GlyphSize);
        p.end();
        pm.setDevicePixelRatio(scale);
        icon.addPixmap(pm);
    }
    return icon;
}

// The toolbar panel: a light gradient framed by an edge on all four sides.
class MainToolBar : public QToolBar
{
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Light edges on the top and left and mid-tone edges on the bottom and right make the
        // panel look raised.
        QPainter p(this);
        const QRect r = rect();
        const QColor base = palette().color(QPalette::Window);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, base.lighter(108));
        fill.setColorAt(1, base.darker(104));
        p.fillRect(r, fill);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
};

// The area under the menu bar. Where no screen covers it, a soft gradient shows.
class ClientPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor(252, 250, 252));
        fill.setColorAt(1, QColor(236, 226, 236));
        p.fillRect(rect(), fill);
    }
};

int ownHelpContext(const QObject* o)
{
    // Only the object's own property is read, and a null object gives 0. HelpContextFor walks the
    // parents.
    return o ? o->property(HelpContextProperty).toInt() : 0;
}

} // namespace

// The flags give a title bar with minimize and close buttons but no maximize button.
TCiclaraMainForm::TCiclaraMainForm(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CiclaraMainForm"));
    setProperty(HelpContextProperty, ContentsHelpContext);
    setWindowTitle(QStringLiteral("Ciclara"));
    setWindowIcon(makeGlyph(Glyph::CycleView));
    resize(DesignWidth, DesignHeight);
    // The design size is also the minimum, so the fixed layout of the screens never gets squeezed.
    setMinimumSize(DesignWidth, DesignHeight);
    CurrentScreenName = objectName();
    HelpTarget = this;

    MainTable = new CiclaraTable(Schema::Cycle(), this);
    MainTable->setObjectName(QStringLiteral("MainTable"));

    // By default every user is accepted without a question, and links open through the desktop.
    // setPasswordQuestion and OpenUrl replace these defaults.
    AskPassword = [](const QString&) { return true; };
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    m_client = new ClientPanel(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_client);

    createCommands();
    createToolBar();

    // The status bar is a child of the client panel, not the main window's own status bar.
    // FormResize places it at the bottom of the panel.
    StatusBar1 = new QStatusBar(m_client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Its height is at least 20 px, or the text height plus 8 when that is more.
    StatusBar1->setFixedHeight(qMax(20, fontMetrics().height() + 8));
    StatusBar1->showMessage(tr("Info :"));
    // Its own panel with an edge above, apart from the screens.
    StatusBar1->setAutoFillBackground(true);
    StatusBar1->setStyleSheet(QStringLiteral("QStatusBar#StatusBar1 { border-top: 1px solid "
                                             "palette(mid); background: palette(window); }"));

    // Resizing the client panel reaches eventFilter, which runs FormResize.
    m_client->installEventFilter(this);
    // The filter on the whole application also receives dialogs' status tips and the toolbar
    // buttons' tooltips.
    qApp->installEventFilter(this); // F1 anywhere in the program asks for help

    Globals::SetCaptionHandler([this](const QString& caption) { setWindowTitle(caption); });
    Ui::SetMainWindow(
        this, [this] { return ToolbarHeight(); }, [this] { return StatusBarHeight(); });

    m_endpoint = new LocalEndpoint(Endpoints::MainForm(), this);
    // Every message that arrives at the endpoint goes to HandleMessage.
    m_endpoint->setHandler([this](quint32 message) { return HandleMessage(message); });
    startListening();
    // The toolbar and status bar are placed now, before the first resize event arrives.
    FormResize();
}

TCiclaraMainForm::~TCiclaraMainForm()
{
    // Globals is stopped from calling into this window once it is gone.
    Globals::SetCaptionHandler(nullptr);
    MainTable->close();
}

// The timer is created on the first failure and reused later. It stops after the first successful
// listen.
void TCiclaraMainForm::startListening()
{
    if (m_endpoint->listen())
        return;
    // The endpoint is still held by a window that is closing (a restart after a change of
    // language): take it over as soon as it is free.
    if (!m_listenRetry) {
        m_listenRetry = new QTimer(this);
        m_listenRetry->setInterval(ListenRetryMs);
        connect(m_listenRetry, &QTimer::timeout, this, [this] {
            if (m_endpoint->listen())
                m_listenRetry->stop();
        });
    }
    m_listenRetry->start();
}

void TCiclaraMainForm::createCommands()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    // The help context is set on the menu and on its bar item, so F1 finds it both with the menu
    // open and with its title highlighted.
    auto addMenu = [this](const char* name, const QString& title, int help) {
        QMenu* menu = MainMenu1->addMenu(title);
        menu->setObjectName(QLatin1String(name));
        menu->setProperty(HelpContextProperty, help);
        menu->menuAction()->setProperty(HelpContextProperty, help);
        return menu;
    };
    using Slot = void (TCiclaraMainForm::*)();
    // A command with a slot is connected directly. One without a slot goes through m_handlers by
    // object name, so setCommandHandler can supply the handler later. Commands are disabled unless
    // enabled is passed.
    auto addCommand = [this](QMenu* menu, const char* name, const QString& text, int help,
                             const QString& hint, Slot slot, bool enabled = false) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        if (help)
            action->setProperty(HelpContextProperty, help);
        Ui::SetHint(action, hint);
        action->setEnabled(enabled);
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        else
            connectHandler(action);
        menu->addAction(action);
        return action;
    };

    QMenu* main = addMenu("Main1", tr("&Main"), 2003);
    ChangeUserAction = addCommand(main, "ChangeUser", tr("&Change active User"), 6004,
                                  tr("|Displays Change active User dialog"), nullptr);
    AdministrateUsersAction =
        addCommand(main, "AdministrateUsers1", tr("&Administrate Users"), 6002,
                   tr("|Displays Administrate Users dialog - add, delete, edit user information "
                      "and password."),
                   nullptr);
    ExitAction = addCommand(main, "Exit1", tr("E&xit"), 0, tr("|Exits Ciclara"),
                            &TCiclaraMainForm::Exit1Click, true);

    QMenu* cycle = addMenu("Cycle1", tr("&Cycle"), 2004);
    CycleViewAction = addCommand(cycle, "CycleViewAction", tr("Cycle view"), 3003,
                                 tr("|Displays Cycle View screen"), nullptr);
    AddCycleAction = addCommand(cycle, "AddCycleAction", tr("Add cycle"), 3001,
                                tr("|Displays Add new cycle window"), nullptr);
    CycleChartAction = addCommand(cycle, "CycleChartAction", tr("Cycle chart"), 3004,
                                  tr("|Displays Cycle Chart screen"), nullptr);

    QMenu* temperature = addMenu("Temperature1", tr("&Temperature"), 2005);
    TempViewAction = addCommand(temperature, "TempViewAction", tr("Temperature view"), 4003,
                                tr("|Displays Temperature View screen"), nullptr);
    AddTempAction = addCommand(temperature, "AddTempAction", tr("Add temperature"), 4001,
                               tr("|Displays Add Temperature window"), nullptr);
    TempChartAction = addCommand(temperature, "TempChartAction", tr("Temperature chart"), 3004,
                                 tr("|Displays Temperature Chart screen"), nullptr);

    QMenu* tools = addMenu("Tools1", tr("&Tools"), 2006);
    PredictionAction = addCommand(tools, "PredictionAction", tr("Prediction"), 5001,
                                  tr("|Displays Prediction screen"), nullptr);
    SchedulerAction = addCommand(tools, "SchedulerAction", tr("&Schedule"), 5002,
                                 tr("|Displays Schedule edit screen"), nullptr);
    OptionsAction =
        addCommand(tools, "Options", tr("&Options"), 5004, tr("|Displays Options screen"), nullptr);
    CalculatorAction = addCommand(tools, "Calculateidealweightheight1",
                                  tr("Calculate ideal weight/height"), 0, QString(), nullptr);
    tools->addSeparator();
    ExportToExcelAction = addCommand(tools, "MenuExportToExcelMenu", tr("Export to &Excel"), 5005,
                                     tr("|Exports data to Microsoft Excel"), nullptr);
    ExportToWordAction = addCommand(tools, "ExportToWordMenu", tr("Export to &Word"), 5005,
                                    tr("|Exports data to Microsoft Word"), nullptr);

    QMenu* help = addMenu("Help1", tr("&Help"), 2007);
    HelpAction =
        addCommand(help, "CiclaraHelp1", tr("Ciclara &Help"), 2007, tr("|Displays Help topics"),
                   &TCiclaraMainForm::CiclaraHelp1Click, true);
    HomePageAction =
        addCommand(help, "CiclaraHomepage1", tr("Ciclara H&ome page"), 0,
                   tr("|Navigates to home page"), &TCiclaraMainForm::CiclaraHomepage1Click, true);
    help->addSeparator();
    AboutAction = addCommand(help, "About1", tr("&About"), 0,
                             tr("|Displays information about the program"), nullptr);
}

void TCiclaraMainForm::createToolBar()
{
    ToolBar1 = new MainToolBar(m_client);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(DesignToolbarHeight);
    ToolBar1->setContentsMargins(2, 0, 2, 0);
    ToolBar1->setIconSize(QSize(GlyphSize, GlyphSize));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    struct Button
    {
        const char* name;
        const char* caption;
        QAction* action;
        Glyph glyph;
    };
    // Each row ties a toolbar button to a command and its glyph. QT_TR_NOOP only marks the
    // caption; tr translates it in the loop.
    const Button buttons[] = {
        {"SBCycleView", QT_TR_NOOP("Cycle View"), CycleViewAction, Glyph::CycleView},
        {"SBAddNewCycle", QT_TR_NOOP("Add Cycle"), AddCycleAction, Glyph::AddCycle},
        {"SBCycleChart", QT_TR_NOOP("Cycle Chart"), CycleChartAction, Glyph::CycleChart},
        {"SBTempView", QT_TR_NOOP("Temp View"), TempViewAction, Glyph::TempView},
        {"SBAddNewTemperature", QT_TR_NOOP("Add Temp"), AddTempAction, Glyph::AddTemp},
        {"SBTemperatureChart", QT_TR_NOOP("Temp Chart"), TempChartAction, Glyph::TempChart},
        {"SBPrediction", QT_TR_NOOP("Prediction"), PredictionAction, Glyph::Prediction},
        {"SBSheduleEdit", QT_TR_NOOP("Schedule"), SchedulerAction, Glyph::Schedule},
    };
    // The captions use the small toolbar font of the design, so they fit the buttons.
    QFont captionFont = font();
    // 7.5 pt is a fixed point size, so the captions fit the fixed button size at any window font.
    captionFont.setPointSizeF(7.5);
    for (const Button& b : buttons) {
        // The menu shows the action's caption, the button its own.
        b.action->setIconText(tr(b.caption));
        b.action->setIcon(makeGlyph(b.glyph));
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(b.name));
        button->setDefaultAction(b.action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setIconSize(QSize(GlyphSize, GlyphSize));
        button->setFixedSize(DesignButtonWidth, DesignButtonHeight);
        button->setFont(captionFont);
        QPalette pal = button->palette();
        // The caption colour is set for both active and inactive windows, so it does not change
        // when the window loses focus.
        pal.setColor(QPalette::Active, QPalette::ButtonText, CaptionColour);
        pal.setColor(QPalette::Inactive, QPalette::ButtonText, CaptionColour);
        button->setPalette(pal);
        // Hints that start with the bar have no tooltip part: no bubble for the button.
        button->installEventFilter(this);
        ToolBar1->addWidget(button);
    }
}

bool TCiclaraMainForm::event(QEvent* event)
{
    // A status tip from this window's own widgets replaces the bar's text. An empty tip clears it.
    if (event->type() == QEvent::StatusTip) {
        // The long part of the hint under the mouse, or nothing when there is none.
        StatusBar1->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TCiclaraMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // This filter watches the whole application as well as the client panel, so each case first
    // checks what it is looking at.
    switch (event->type()) {
    case QEvent::StatusTip:
        // A dialog's hints go to the main window's status bar, as the screens' do.
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && w->isWindow() && w != this && w->property(ForwardsStatusTipsProperty).toBool())
            StatusBar1->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        break;
    case QEvent::Resize:
        if (watched == m_client)
            FormResize();
        break;
    case QEvent::ToolTip:
        // A toolbar button whose command hint starts with '|' has no tooltip part. Returning true
        // swallows the tooltip event.
        if (auto* button = qobject_cast<QToolButton*>(watched);
            button && button->parent() == ToolBar1 && button->defaultAction()) {
            const QString hint = button->defaultAction()->property("hint").toString();
            if (hint.startsWith(QLatin1Char('|')))
                return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only plain F1 on a widget is handled; F1 with a modifier passes on.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier ||
            !watched->isWidgetType())
            break;
        int context = 0;
        // In an open menu, the highlighted item's page comes first, then the menu's own.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            context = ownHelpContext(menu->activeAction());
            if (!context)
                context = ownHelpContext(menu);
        }
        if (!context)
            context = HelpContextFor(QApplication::focusWidget());
        if (context)
            AppHelp(context);
        // F1 is consumed even when no page is found, so no widget gets it.
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

int TCiclaraMainForm::ToolbarHeight() const
{
    return ToolBar1->height();
}

int TCiclaraMainForm::StatusBarHeight() const
{
    return StatusBar1->height();
}

// The area between toolbar and status bar. For example, a client of 800×560 with a 60 px toolbar
// and a 22 px status bar gives QRect(0, 60, 800, 478).
QRect TCiclaraMainForm::ScreenRect() const
{
    const int top = ToolbarHeight();
    return QRect(0, top, m_client->width(), m_client->height() - StatusBarHeight() - top);
}

void TCiclaraMainForm::FormResize()
{
    const int width = m_client->width();
    ToolBar1->setGeometry(0, 0, width, ToolbarHeight());
    StatusBar1->setGeometry(0, m_client->height() - StatusBarHeight(), width, StatusBarHeight());
    const QRect area = ScreenRect();
    // Screens that have been destroyed are skipped, because their QPointer is null.
    for (const QPointer<QWidget>& screen : std::as_const(m_screens)) {
        if (screen)
            screen->setGeometry(area);
    }
}

// A null screen or one already embedded is ignored. A new screen stays hidden until ShowScreen.
void TCiclaraMainForm::EmbedScreen(QWidget* screen)
{
    if (!screen || m_screens.contains(screen))
        return;
    screen->hide();
    screen->setParent(m_client);
    screen->setGeometry(ScreenRect());
    m_screens << screen;
}

void TCiclaraMainForm::ShowScreen(QWidget* screen, QWidget* helpTarget)
{
    if (!screen)
        return;
    // The name and the help target are kept for AppHelp, which compares them when F1 is pressed on
    // the screen.
    CurrentScreenName = screen->objectName();
    HelpTarget = helpTarget;
    screen->setGeometry(ScreenRect());
    screen->show();
    screen->raise();
}

QList<QWidget*> TCiclaraMainForm::Screens() const
{
    QList<QWidget*> list;
    for (const QPointer<QWidget>& screen : m_screens) {
        if (screen)
            list << screen.data();
    }
    return list;
}

void TCiclaraMainForm::ScaleToResolution(int dotsPerInch)
{
    // At 96 dpi, or at an unknown resolution, nothing is scaled.
    if (dotsPerInch == 96 || dotsPerInch <= 0)
        return;
    const float s = Ui::ScaleFactor(dotsPerInch);
    const int toolbar = ToolbarHeight();
    // The toolbar grows by the amount Ui::ScaleDelta gives for its height.
    ToolBar1->setFixedHeight(toolbar + Ui::ScaleDelta(toolbar, s));
    const auto buttons =
        ToolBar1->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolButton* button : buttons) {
        if (!button->defaultAction() || button->objectName().isEmpty())
            continue; // the toolbar's own extension button
        // A button's minimum size equals the fixed size set earlier, so it is the button's current
        // size.
        const QSize size = button->minimumSize();
        button->setFixedSize(size.width() + Ui::ScaleDelta(size.width(), s),
                             size.height() + Ui::ScaleDelta(size.height(), s));
    }
    const int w = width();
    const int h = height();
    // The window grows by the same factor, and FormResize then lays out the toolbar, status bar
    // and screens again.
    resize(w + Ui::ScaleDelta(w, s), h + Ui::ScaleDelta(h, s));
    FormResize();
}

void TCiclaraMainForm::registerCalendarApplier(std::function<void()> applier)
{
    // An empty applier is ignored, so every stored applier can be called without a check.
    if (applier)
        m_calendarAppliers << std::move(applier);
}

void TCiclaraMainForm::ApplyCalendarSettingsToScreens()
{
    // Copied: an applier may register another one.
    const auto appliers = m_calendarAppliers;
    for (const auto& apply : appliers)
        apply();
}

void TCiclaraMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Everything below runs only on the first show, not when the window is shown again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    ApplyCalendarSettingsToScreens();
    ScaleToResolution(logicalDpiY());
    // The window is centred on the usable area of its screen, which excludes the taskbar.
    if (const QScreen* s = screen()) {
        const QRect available = s->availableGeometry();
        move(available.center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    CurrentScreenName = objectName();
    HelpTarget = this;
    // The active user is chosen once the window is up, so a question about her password
    // appears over it.
    QTimer::singleShot(0, this, &TCiclaraMainForm::FormShowChooseUser);
}

void TCiclaraMainForm::FormShowChooseUser()
{
    // Choosing a user is given the password question, which can be the default that accepts
    // everyone.
    if (Startup::ChooseActiveUser(AskPassword) == Startup::UserChoice::Terminate) {
        // Cancel ends the program; her data is not opened.
        m_firstShowDone = true;
        // The quit is queued, so the current event ends before the loop stops.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    setWindowTitle(QStringLiteral("Ciclara - ") + Globals::ActiveUser());
    OpenActiveUser();
    // m_firstShowDone is set on both paths, after the user's data is opened on this one.
    m_firstShowDone = true;
}

void TCiclaraMainForm::openMainTable()
{
    if (!MainTable->open())
        ShowMessageBox(tr("The cycle table %1 cannot be opened:\n%2")
                           .arg(MainTable->fileName(), MainTable->errorString()),
                       Msg::Error, 0, 0, Msg::OkSet);
}

void TCiclaraMainForm::checkUserTables(const QString& user)
{
    // The cycle table is checked as MainTable opens; each of the others is opened once here
    // so that a damaged or foreign one is reported by name before a screen shows it.
    for (const TableDef* def : Schema::All()) {
        // The cycle table is skipped here because openMainTable opens it.
        if (def->fileName == Schema::Cycle().fileName)
            continue;
        CiclaraTable probe(*def);
        probe.setFileName(UserStore::UserFile(user, def->fileName));
        // A failure is reported for each table by its own name and path, and the loop goes on.
        if (!probe.open())
            ShowMessageBox(
                tr("The table %1 cannot be opened:\n%2").arg(probe.fileName(), probe.errorString()),
                Msg::Error, 0, 0, Msg::OkSet);
    }
}

void TCiclaraMainForm::OpenActiveUser()
{
    // MainTable is closed before its file name changes to the new user's.
    MainTable->close();
    QString user = Globals::ActiveUser();
    // Only a user without a folder falls back to the default user. A table of hers that
    // cannot be opened is reported and she stays active: switching users would hide her
    // diary and record another name for the next start.
    if (!QFileInfo(UserStore::UserFolder(user)).isDir())
        user = QStringLiteral("Noname");

    Globals::SetActiveUser(user);
    // The user's folder path ends with '/', so pillsPath can append a file name directly. For
    // example, user Noname gives ProgramDir + "Noname/".
    Globals::SetCurrentUserDir(Globals::ProgramDir() + user + QLatin1Char('/'));
    // A missing folder, such as the default user's on a first start, is set up before the tables
    // are created in it.
    if (!QFileInfo::exists(UserStore::UserFolder(user)))
        Startup::EnsureUser(user);
    UserStore::CreateMissingTables();
    checkUserTables(user);
    MainTable->setFileName(UserStore::UserFile(user, Schema::Cycle().fileName));
    openMainTable();
    // Her newest cycle is the one to show, as when the cycle view first opens.
    if (MainTable->isOpen() && !MainTable->isEmpty())
        MainTable->last();
    // Copied: a hook may register another one.
    const auto opened = m_userOpened;
    for (const auto& hook : opened)
        hook();
}

void TCiclaraMainForm::closeEvent(QCloseEvent* event)
{
    // The before-user-change hooks store pending edits, such as the schedule's selected day,
    // before the window goes.
    runBeforeUserChange();
    const QRect bounds = frameGeometry();
    // The window's frame bounds are written on every close.
    Globals::WriteFormBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    event->accept();
    emit closed();
}

void TCiclaraMainForm::SetResourcesForm(THotSincingForm* form)
{
    m_resourcesForm = form;
}

qint32 TCiclaraMainForm::HandleMessage(quint32 message)
{
    // Every message is answered with 0, known or not.
    switch (message) {
    case ShowResourcesMessage:
        // Shown modally, but opened after the answer: the endpoint handles one message at
        // a time and must not wait for the form to close.
        if (m_resourcesForm && !m_resourcesForm->isVisible()) {
            QTimer::singleShot(0, this, [this] {
                if (m_resourcesForm && !m_resourcesForm->isVisible())
                    m_resourcesForm->ShowResources();
            });
        }
        return 0;
    case CloseResourcesMessage:
        if (m_resourcesForm)
            m_resourcesForm->close();
        return 0;
    case Endpoints::BringToFront:
        // A minimized window is restored, but it is raised and activated only when it is visible.
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        if (isVisible()) {
            raise();
            activateWindow();
        }
        return 0;
    case Endpoints::CloseRequest:
        // The close is queued, so the endpoint's answer goes out before the window closes.
        QTimer::singleShot(0, this, &QWidget::close);
        return 0;
    default:
        return 0;
    }
}

int TCiclaraMainForm::HelpContextFor(QWidget* widget)
{
    // The nearest context up the parent chain wins. For example, a check box with none of its own
    // inside a screen set to 5002 gives 5002.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (const int context = ownHelpContext(w))
            return context;
    }
    return 0;
}

bool TCiclaraMainForm::AppHelp(int context)
{
    // In the nested call, the focus test is skipped and the help target's page is shown.
    if (m_helpReentry) {
        m_helpReentry = false;
        showHelpPage(context);
        return true;
    }
    // F1 on a control of the current screen shows the help target's page instead of the
    // screen's own.
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* form = focus ? focus->parentWidget() : nullptr;
    // F1 on a direct child of the current screen asking for the screen's own page instead shows
    // HelpTarget's page, through one nested call. false tells the caller the asked page was not
    // shown.
    if (form && form->objectName() == CurrentScreenName && ownHelpContext(form) == context) {
        if (HelpTarget) {
            m_helpReentry = true;
            AppHelp(ownHelpContext(HelpTarget));
        }
        return false;
    }
    showHelpPage(context);
    return true;
}

void TCiclaraMainForm::showHelpPage(int context)
{
    if (!OpenUrl)
        return;
    // Context 0 shows the contents page.
    const int page = context ? context : ContentsHelpContext;
    OpenUrl(QUrl::fromLocalFile(Startup::HelpPagePath(Globals::LanguageId(), page)));
}

QString TCiclaraMainForm::HomePageAddress(int languageId)
{
    // Only two language ids have an address. Any other gives an empty string, and
    // CiclaraHomepage1Click then does nothing.
    switch (languageId) {
    case 2:
        return QStringLiteral("https://www.veltrana.com/bg/ciclara/");
    case 1033:
        return QStringLiteral("https://www.veltrana.com/ciclara/");
    default:
        return QString();
    }
}

void TCiclaraMainForm::Exit1Click()
{
    close();
}

void TCiclaraMainForm::CiclaraHelp1Click()
{
    AppHelp(ContentsHelpContext);
}

void TCiclaraMainForm::CiclaraHomepage1Click()
{
    const QString address = HomePageAddress(Globals::LanguageId());
    if (!address.isEmpty() && OpenUrl)
        OpenUrl(QUrl(address));
}

void TCiclaraMainForm::connectHandler(QAction* action)
{
    // The handler is looked up when the command is triggered, so a handler set or replaced later
    // applies. A missing or empty one does nothing.
    connect(action, &QAction::triggered, this, [this, action] {
        const auto it = m_handlers.constFind(action->objectName());
        if (it != m_handlers.constEnd() && *it)
            (*it)();
    });
}

QAction* TCiclaraMainForm::command(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // Only direct children are searched; both addCommand paths create actions with this window as
    // parent.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void TCiclaraMainForm::setCommandHandler(const QString& name, std::function<void()> handler)
{
    QAction* action = command(name);
    if (!action)
        return;
    // The command is enabled exactly when the handler is non-empty, so passing an empty function
    // disables it. An unknown name does nothing.
    action->setEnabled(bool(handler));
    m_handlers.insert(name, std::move(handler));
}

QAction* TCiclaraMainForm::addCommand(const QString& menuName, const QString& name,
                                      const QString& text, int helpContext, const QString& hint,
                                      const QString& after)
{
    auto* menu = MainMenu1->findChild<QMenu*>(menuName);
    // An unknown menu, an empty name or a name already in use gives nullptr, and no command is
    // added.
    if (!menu || name.isEmpty() || command(name))
        return nullptr;
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (helpContext)
        action->setProperty(HelpContextProperty, helpContext);
    Ui::SetHint(action, hint);
    action->setEnabled(false);
    connectHandler(action);
    const QList<QAction*> actions = menu->actions();
    const auto at = std::find_if(actions.begin(), actions.end(),
                                 [&after](QAction* a) { return a->objectName() == after; });
    // The new command goes directly after the one named after. For example, after naming the
    // second of three items inserts it before the third. It is appended when after is empty, not
    // found or the last item.
    if (after.isEmpty() || at == actions.end() || at + 1 == actions.end())
        menu->addAction(action);
    else
        menu->insertAction(*(at + 1), action);
    return action;
}

void TCiclaraMainForm::forwardStatusTips(QWidget* dialog)
{
    // eventFilter reads this property to send the dialog's status tips to the main status bar.
    if (dialog)
        dialog->setProperty(ForwardsStatusTipsProperty, true);
}

void TCiclaraMainForm::registerUserTables(std::function<void()> close, std::function<void()> reopen)
{
    // Either function may be empty; only non-empty ones are kept.
    if (close)
        m_tableClosers << std::move(close);
    if (reopen)
        m_tableReopeners << std::move(reopen);
}

void TCiclaraMainForm::registerBeforeUserChange(std::function<void()> hook)
{
    if (hook)
        m_beforeUserChange << std::move(hook);
}

void TCiclaraMainForm::registerUserOpened(std::function<void()> hook)
{
    if (hook)
        m_userOpened << std::move(hook);
}

void TCiclaraMainForm::setPasswordQuestion(std::function<bool(const QString& user)> ask)
{
    AskPassword = std::move(ask);
}

void TCiclaraMainForm::runBeforeUserChange()
{
    // Hooks run in the order they were registered.
    for (const auto& hook : std::as_const(m_beforeUserChange))
        hook();
}

void TCiclaraMainForm::closeActiveUserTables()
{
    // The screens' closers run first, then the main table closes.
    for (const auto& close : std::as_const(m_tableClosers))
        close();
    MainTable->close();
}

void TCiclaraMainForm::reopenActiveUserTables()
{
    // OpenActiveUser reads the active user afresh and runs the user-opened hooks.
    OpenActiveUser();
    // The reopeners run after OpenActiveUser, so they see the new user's folder and tables.
    for (const auto& reopen : std::as_const(m_tableReopeners))
        reopen();
}

void TCiclaraMainForm::atCreationStep(CreationStep step, std::function<void()> create)
{
    const int i = int(step);
    // An empty function or a step outside the range is ignored.
    if (create && i >= 0 && i < int(CreationStep::Count))
        m_creation[i] << std::move(create);
}

void TCiclaraMainForm::CreateForms(const std::function<void(CreationStep)>& beforeStep)
{
    for (int i = 0; i < int(CreationStep::Count); ++i) {
        // beforeStep is called for every step, even one that has nothing registered.
        if (beforeStep)
            beforeStep(CreationStep(i));
        // Taken out first: each form is made once, even if this runs again.
        const auto steps = std::exchange(m_creation[i], {});
        for (const auto& create : steps)
            create();
    }
}
