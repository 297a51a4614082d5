#include "chart/mainwindow.h"

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "chart/chartexport.h"
#include "chart/chartreader.h"
#include "chart/dayreading.h"
#include "chart/iconicdisplay.h"
#include "chart/legendwindow.h"
#include "chart/mainwindowactions.h"
#include "chart/toolbutton.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/paintdevicecontext.h"
#include "platform/help/winhelp.h"
#include "platform/qtconversions.h"
#include "platform/systemclock.h"
#include "platform/window/messagefilter.h"
#include "platform/window/ownedwindow.h"
#include "platform/window/scrollbar.h"
#include "platform/window/systemmenu.h"
#include "platform/window/systemmetrics.h"
#include "platform/window/windowmessage.h"
#include "resources/resourceimages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>

namespace {

DayNumber Today()
{
    const LocalDate date = GetLocalDate();
    return DayNumberOf(static_cast<std::uint16_t>(date.Year), static_cast<std::uint16_t>(date.Month),
                       static_cast<std::uint16_t>(date.Day));
}

// The keys that move the chart. End asks for nothing, but is the chart's key all
// the same.
struct KeyMove {
    int Key;
    ChartMove Move;
};
constexpr std::array<KeyMove, 8> KeyMoves{{
    {Qt::Key_Left, ChartMove::DayBack},
    {Qt::Key_Right, ChartMove::DayOn},
    {Qt::Key_Up, ChartMove::ViewBack},
    {Qt::Key_Down, ChartMove::ViewOn},
    {Qt::Key_PageUp, ChartMove::YearBack},
    {Qt::Key_PageDown, ChartMove::YearOn},
    {Qt::Key_Home, ChartMove::Today},
    {Qt::Key_End, ChartMove::None},
}};

// The key of a tool button's letter, as the toolkit numbers it: by its upper-case
// character.
int ButtonKeyOf(char letter)
{
    return QChar::fromLatin1(letter).toUpper().unicode();
}

// The turn of one notch of a mouse wheel, in the toolkit's eighths of a degree.
constexpr int WheelNotch = 120;

// The size of the control-menu button at the right of the tool bar row.
constexpr int ControlBoxSize = 24;
// The room it keeps from the window's edge and from the tool buttons.
constexpr int ControlBoxGap = 4;

} // namespace

MainWindow::MainWindow(const std::string& title, ChartSettings& settings, MainWindowActions& actions)
    : Title(title)
    , Settings(settings)
    , Actions(actions)
{
    setWindowTitle(QString::fromStdString(title));
    setObjectName(QStringLiteral("Ondulor"));

    // A sixth of the screen from the top left corner, four sixths wide and high.
    const int sw = GetSystemMetrics(SM_CXSCREEN);
    const int sh = GetSystemMetrics(SM_CYSCREEN);
    setGeometry(sw / 6, sh / 6, (sw / 6) * 4, (sh / 6) * 4);

    settings.BackgroundBrush = CreateSolidBrush(settings.DisplayColours[DisplayColour::Background]);

    for (int i = 0; i < ToolButtonCount; ++i) {
        const ToolBarEntry& entry = ToolBar[static_cast<std::size_t>(i)];
        ToolButtons[static_cast<std::size_t>(i)] = new ToolButton(
            this, entry.ControlId, i,
            [this](int controlId, bool pressed, DeviceContext& dc, const Rect& rect) {
                DrawToolButton(controlId, pressed, dc, rect);
            },
            [this](int index) { ToolButtonHelp(index); });
        connect(ToolButtons[static_cast<std::size_t>(i)], &QAbstractButton::clicked, this,
                [this, id = entry.ControlId] { ToolButtonCommand(id); });
        ButtonKeys[static_cast<std::size_t>(i)] = ButtonKeyOf(ToolBarKeyLetter(entry.Text));
    }

    // Five buttons of 52 fit across the smallest window, and 104 pixels of it
    // stand below the caption.
    const int minTrackWidth = 2 * GetSystemMetrics(SM_CXFRAME) + ToolButtonCount * ToolButtonWidth;
    const int minTrackHeight = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) + 104;
    SetMinimumTrackSize(*this, minTrackWidth, minTrackHeight);

    Chart.LastDay = LastChartDay;
    Chart.SelectedDay = Today();
    Chart.FirstDay = Chart.SelectedDay - settings.DaysInView / 4;

    Scroller = new ScrollBar(this);
    Scroller->setAccessibleName(QStringLiteral("Days"));
    InstallChartAccessibility();
    ChartWords = new ChartReader(*this);
    connect(Scroller, &ScrollBar::Scroll, this, [this](unsigned code, int position) {
        MoveChart(ChartMoveOfScrollCode(code), position);
    });
    ControlBox = new ControlMenuButton(*this, [this](unsigned command) { SystemCommand(command); });
    InstallChartExportKeys(*this, Settings);

    setFocusPolicy(Qt::StrongFocus);
    // The window and its button share one icon, which draws each size when it is
    // first shown, so a size both show is drawn once.
    const QIcon programIcon = ResourceIcon("ICON1");
    setWindowIcon(programIcon);
    ControlBox->setIcon(programIcon);
    SetUp();
}

void MainWindow::SetUp()
{
    ChartSettings& settings = Settings;
    Filter = std::make_unique<MessageFilter>(*this, HelpRequest);

    // The first start's help comes after the window is on the screen, in front of it.
    if (settings.PersonCount == 0)
        QMetaObject::invokeMethod(this, [this] { ShowHelp(HELP_CONTEXT, FirstStartHelpContext); }, Qt::QueuedConnection);

    Scroller->SetScrollRange(0, ScrollRangeMaximum);
    for (int i = 0; i < ToolButtonCount; ++i)
        ToolButtons[static_cast<std::size_t>(i)]->setGeometry(i * ToolButtonWidth, 0, ToolButtonWidth, ToolButtonHeight);

    ShowSelectedPerson(Repaint::No);
    UpdateCurveStyles(settings);

    ControlBox->AppendSeparator();
    AppendChartExportItems(*ControlBox, Settings);
    ControlBox->AppendItem("&About Ondulor...", AboutCommand);

    DayCheckTimer.setInterval(IconTimerPeriod);
    connect(&DayCheckTimer, &QTimer::timeout, this, &MainWindow::DayCheck);

    // The stored state is taken once the window has been shown.
    if (settings.WindowState == WindowMaximized)
        QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection);
    else if (settings.WindowState == WindowMinimized)
        QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    ChartSettings& settings = Settings;
    settings.ShuttingDown = true;
    if (settings.HelpUsed)
        WinHelp(this, settings.HelpFilePath, HELP_QUIT, 0);
    Filter.reset();
    DayCheckTimer.stop();
    settings.TimerId = 0;
    // The legend is a child and ends with the window; it keeps DisplayLegend in
    // the file because ShuttingDown is set.
}

Rect MainWindow::ClientRect() const
{
    const int barHeight = Scroller != nullptr ? Scroller->sizeHint().height() : 0;
    return Rect{0, 0, width(), std::max(0, height() - barHeight)};
}

void MainWindow::ShowSelectedPerson(Repaint repaint)
{
    ChartSettings& settings = Settings;
    const bool anyone = settings.PersonCount > 0;
    if (anyone) {
        const PersonRecord& person = settings.Persons[static_cast<std::size_t>(settings.SelectedPerson)];
        Name = person.Name;
        Chart.BirthDate = ChartableBirthDate(person.BirthDate);
    } else {
        Chart.BirthDate = NoBirthDate;
    }

    std::string caption = Title;
    if (anyone)
        caption += ": " + Name;
    setWindowTitle(QString::fromStdString(caption));

    if (anyone) {
        Chart.SelectedDay = std::max(Chart.SelectedDay, Chart.BirthDate);
        Chart.FirstDay = std::max(Chart.SelectedDay - settings.DaysInView / 4, Chart.BirthDate);
        Scroller->SetScrollPos(Chart.ScrollPosition());
        TellInterpretation();
    } else if (Actions.InterpretationOpen()) {
        Actions.CloseInterpretation();
    }

    UpdateChartReading();
    if (repaint == Repaint::Yes) {
        update();
        if (isMinimized())
            UpdateIcon();
    }
}

void MainWindow::ShowHelp(unsigned command, std::uint32_t data)
{
    ChartSettings& settings = Settings;
    // The main window's own topic is the help file's contents.
    if (command == HELP_CONTEXT && data == static_cast<std::uint32_t>(MainHelpContext)) {
        command = HELP_CONTENTS;
        data = 0;
    }
    WinHelp(this, settings.HelpFilePath, command, data);
    settings.HelpUsed = true;
}

void MainWindow::TellInterpretation()
{
    if (Actions.InterpretationOpen())
        Actions.ShowInterpretation(*this, Chart.SelectedDay);
}

void MainWindow::GoToDay(DayNumber d)
{
    Chart.GoToDay(d, Settings.DaysInView);
    UpdateChartReading();
    TellInterpretation();
}

void MainWindow::UpdateChartReading()
{
    const ChartSettings& settings = Settings;
    ChartWords->SetArea(ToQRect(LastLayout.ChartRect));
    if (settings.PersonCount == 0) {
        ChartWords->SetReading(QStringLiteral("Chart"), QString());
        return;
    }
    const std::string reading =
        DayReading(Chart.SelectedDay, Chart.BirthDate, settings.CycleCount, settings.WaveTable, ", ");
    ChartWords->SetReading(QString::fromStdString(Name), QString::fromStdString(reading));
}

bool MainWindow::ShowDayTip(const QPoint& position, const QPoint& globalPosition)
{
    const ChartSettings& settings = Settings;
    if (settings.PersonCount == 0 || isMinimized())
        return false;
    const Rect client = ClientRect();
    const int x = position.x();
    const int y = position.y();
    if (!(y < client.bottom - LastLayout.MonthRowHeight) || !(y > LastLayout.ChartRect.top))
        return false;
    const std::optional<DayNumber> d = Chart.DayAt(x, LastLayout.DayWidthEighths);
    if (!d || *d < Chart.BirthDate)
        return false;
    // The tip stays while the pointer is over the same column.
    const Rect column = DayColumnRect(LastLayout, *d - Chart.FirstDay);
    const std::string reading = DayReading(*d, Chart.BirthDate, settings.CycleCount, settings.WaveTable, "\n");
    QToolTip::showText(globalPosition, QString::fromStdString(reading), this, ToQRect(column));
    return true;
}

void MainWindow::ShowDay(DayNumber d)
{
    GoToDay(d);
    InvalidateChart();
    Scroller->SetScrollPos(Chart.ScrollPosition());
}

void MainWindow::InvalidateChart()
{
    if (LastLayout.ChartRect.Width() > 0 && LastLayout.ChartRect.Height() > 0)
        update(ToQRect(LastLayout.ChartRect));
    else
        update();
}

void MainWindow::MoveChart(ChartMove move, int thumbPosition)
{
    const ChartSettings& settings = Settings;
    if (settings.PersonCount == 0)
        return;
    // A drag is the thumb held down; the wheel over the bar also tracks the
    // thumb, a step at a time, and is no drag.
    if (move != ChartMove::Thumb || !Scroller->isSliderDown())
        Chart.Drag.reset();
    else if (!Chart.Drag)
        Chart.Drag = ChartPosition::ThumbDrag{Chart.SelectedDay, Scroller->GetScrollPos()};
    const std::optional<DayNumber> target =
        Chart.MoveTarget(move, thumbPosition, Scroller->GetScrollPos(), Today(), settings.DaysInView);
    if (target) {
        GoToDay(*target);
        InvalidateChart();
    }
    Scroller->SetScrollPos(Chart.ScrollPosition(),
                           move == ChartMove::Thumb ? ScrollBar::Redraw::No : ScrollBar::Redraw::Yes);
}

void MainWindow::SelectDayAt(int x, int y, Click click)
{
    if (Settings.PersonCount == 0)
        return; // a blank window has no days
    const Rect client = ClientRect();
    if (!(y < client.bottom - LastLayout.MonthRowHeight) || !(y > LastLayout.ChartRect.top))
        return;
    const std::optional<DayNumber> d = Chart.DayAt(x, LastLayout.DayWidthEighths);
    if (!d)
        return; // before the first paint no column has a width yet
    if (*d != Chart.SelectedDay) {
        Chart.SelectedDay = *d;
        InvalidateChart();
        UpdateChartReading();
        TellInterpretation();
    }
    if (click == Click::Double)
        Actions.ShowInterpretation(*this, Chart.SelectedDay);
}

void MainWindow::ToolButtonCommand(int controlId)
{
    ChartSettings& settings = Settings;
    switch (controlId) {
    case PeopleButtonId:
        settings.HelpContext = PeopleHelpContext;
        Actions.RunPeopleDialog(*this);
        settings.HelpContext = MainHelpContext;
        break;
    case ViewButtonId:
        settings.HelpContext = ViewHelpContext;
        Actions.RunViewDialog(*this);
        settings.HelpContext = MainHelpContext;
        break;
    case PrintButtonId:
        settings.HelpContext = PrintHelpContext;
        if (settings.PersonCount > 0 && Actions.RunPrintDialog(*this) == 1) {
            settings.HelpContext = PrintingHelpContext;
            Actions.PrintSelectedPerson(*this);
        }
        settings.HelpContext = MainHelpContext;
        break;
    case InterpretButtonId:
        Actions.ShowInterpretation(*this, Chart.SelectedDay);
        KeepKeysWhileWindowOpens(*this);
        break;
    case HelpButtonId:
        ShowHelp(HELP_CONTEXT, static_cast<std::uint32_t>(settings.HelpContext));
        break;
    default:
        break;
    }
}

void MainWindow::ToolButtonHelp(int index)
{
    const int context = ToolBar[static_cast<std::size_t>(index)].HelpContext;
    if (context == HelpOnHelpContext)
        ShowHelp(HELP_HELPONHELP, 0);
    else
        ShowHelp(HELP_CONTEXT, static_cast<std::uint32_t>(context));
}

void MainWindow::SystemCommand(unsigned command)
{
    if ((command & 0xFFF0) == AboutCommand) {
        Actions.RunAboutDialog(*this);
        return;
    }
    if (RunChartExportCommand(*this, Settings, command))
        return;
    DefaultSystemCommand(*this, command);
}

void MainWindow::DrawToolButton(int controlId, bool pressed, DeviceContext& dc, const Rect& rect)
{
    const auto entry = std::find_if(ToolBar.begin(), ToolBar.end(),
                                    [controlId](const ToolBarEntry& e) { return e.ControlId == controlId; });
    if (entry == ToolBar.end())
        return;
    const auto index = static_cast<std::size_t>(entry - ToolBar.begin());
    // Each bitmap is loaded when it is first drawn and kept while the window lives,
    // drawn for the screen's whole number of device pixels per pixel; it is loaded
    // again should the window move to a screen of another ratio.
    const int scale = std::max(1, qRound(devicePixelRatioF()));
    Bitmap& bitmap = pressed ? ButtonDownBitmaps[index] : ButtonUpBitmaps[index];
    if (bitmap.IsNull() || bitmap.Image().devicePixelRatio() != scale)
        bitmap = Bitmap(ResourceBitmap(std::string(entry->BitmapBase) + (pressed ? "DOWN" : "UP"), scale));
    if (bitmap.IsNull())
        return; // a bitmap that cannot be had is not drawn
    dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), bitmap, 0, 0);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == WindowMessageEvent::EventType()) {
        const auto& message = static_cast<const WindowMessageEvent&>(*event);
        WindowMessage(message.Message());
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!ShowDayTip(help->pos(), help->globalPos())) {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void MainWindow::WindowMessage(unsigned message)
{
    // The one message the window takes: a request for help from a window that
    // cannot call the help viewer itself (the abort dialog, the message filter).
    // F1 on an item of the open control menu asks for that item's topic.
    if (message == HelpRequest) {
        const std::int32_t context =
            ChartExportHelpContext(ControlBox->ActiveCommand()).value_or(Settings.HelpContext);
        ShowHelp(HELP_CONTEXT, static_cast<std::uint32_t>(context));
    }
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    const ChartSettings& settings = Settings;
    PaintDeviceContext dc(*this);
    // The erase before every paint, with the window class's background.
    dc.FillRect(FromQRect(event->rect()),
                settings.BackgroundBrush);
    if (settings.PersonCount == 0)
        return;
    if (isMinimized())
        return; // a minimized window shows its icon, which UpdateIcon paints
    LastLayout = PaintChart(dc, ClientRect(), Chart, settings);
    // The shown cycles or the chart's size may have changed with the paint.
    UpdateChartReading();

    const bool legendWanted = LegendShown == nullptr && settings.DisplayLegend;
    const bool legendToPlace = LegendShown != nullptr && settings.LegendNeedsPlacing;
    if ((legendWanted || legendToPlace) && !LegendUpdatePending) {
        // Windows are made and moved after the paint, not inside it.
        LegendUpdatePending = true;
        QMetaObject::invokeMethod(this, &MainWindow::UpdateLegend, Qt::QueuedConnection);
    }
}

void MainWindow::UpdateLegend()
{
    LegendUpdatePending = false;
    ChartSettings& settings = Settings;
    if (settings.PersonCount == 0 || isMinimized())
        return;
    if (LegendShown == nullptr && settings.DisplayLegend) {
        auto* legend = new LegendWindow(*this, Settings); // owned by the main window
        LegendShown = legend;
        legend->PlaceLegend();
        legend->ShowOverChart();
        activateWindow();
        setFocus();
    } else if (LegendShown != nullptr && settings.LegendNeedsPlacing) {
        LegendShown->PlaceLegend();
        LegendShown->ShowOverChart();
    }
}

LegendWindow* MainWindow::Legend() const
{
    return LegendShown.data();
}

void MainWindow::ForgetLegend(const LegendWindow& legend)
{
    if (LegendShown == &legend)
        LegendShown = nullptr;
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectDayAt(event->position().toPoint().x(), event->position().toPoint().y(), Click::Single);
    else if (event->button() == Qt::RightButton)
        ShowHelp(HELP_CONTEXT, static_cast<std::uint32_t>(Settings.HelpContext));
}

void MainWindow::wheelEvent(QWheelEvent* event)
{
    // Each notch is a click on an arrow of the scroll bar: a wheel turned away
    // from the user, or pushed left, goes back a day. Fine-grained wheels add up
    // their parts of a notch.
    const QPoint delta = event->angleDelta();
    WheelRemainder += delta.y() != 0 ? delta.y() : delta.x();
    while (WheelRemainder >= WheelNotch) {
        WheelRemainder -= WheelNotch;
        MoveChart(ChartMove::DayBack);
    }
    while (WheelRemainder <= -WheelNotch) {
        WheelRemainder += WheelNotch;
        MoveChart(ChartMove::DayOn);
    }
    event->accept();
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectDayAt(event->position().toPoint().x(), event->position().toPoint().y(), Click::Double);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const auto move = std::find_if(KeyMoves.begin(), KeyMoves.end(), [key](const KeyMove& m) { return m.Key == key; });
    if (move != KeyMoves.end()) {
        MoveChart(move->Move);
        return;
    }
    if (key == Qt::Key_F1) {
        ShowHelp(HELP_CONTEXT, static_cast<std::uint32_t>(Settings.HelpContext));
        return;
    }
    if ((event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    bool pressed = false;
    for (int i = 0; i < ToolButtonCount; ++i) {
        if (ButtonKeys[static_cast<std::size_t>(i)] == key) {
            ToolButtons[static_cast<std::size_t>(i)]->click();
            pressed = true;
        }
    }
    if (!pressed)
        QWidget::keyPressEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int barHeight = Scroller->sizeHint().height();
    Scroller->setGeometry(0, height() - barHeight, width(), barHeight);
    // The control-menu button stands at the right end of the tool bar row; in a
    // window too narrow for it beside the buttons it goes under the row's end,
    // so that it is always inside the window.
    const int boxX = std::max(0, width() - ControlBoxSize - ControlBoxGap);
    if (boxX >= ToolButtonCount * ToolButtonWidth + ControlBoxGap)
        ControlBox->setGeometry(boxX, (ToolButtonHeight - ControlBoxSize) / 2, ControlBoxSize, ControlBoxSize);
    else
        ControlBox->setGeometry(boxX, ToolButtonHeight + ControlBoxGap, ControlBoxSize, ControlBoxSize);
    // The legend goes back to its corner at the next paint after any change of size.
    if (LegendShown != nullptr)
        Settings.LegendNeedsPlacing = true;
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        WindowStateChanged();
}

void MainWindow::Announce(const QString& words)
{
    ChartWords->Announce(words);
}

void MainWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The keys move through the chart, so the chart is what has the focus for a
    // screen reader; it is told after the toolkit has reported the window's focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Not while a menu is open over the window: the reader is in the menu.
            if (hasFocus() && QApplication::activePopupWidget() == nullptr)
                ChartWords->TellFocus();
        },
        Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing the window ends the program, and the toolkit's quitting closes the
    // legend before the window is destroyed: that close is the program's, not the
    // user's choice to hide the legend.
    if (event->isAccepted())
        Settings.ShuttingDown = true;
}

void MainWindow::WindowStateChanged()
{
    ChartSettings& settings = Settings;
    const Qt::WindowStates states = windowState();
    std::uint16_t state = WindowNormal;
    if (states & Qt::WindowMinimized)
        state = WindowMinimized;
    else if (states & Qt::WindowMaximized)
        state = WindowMaximized;
    else if (states & Qt::WindowFullScreen)
        state = settings.WindowState; // a kind of size the settings do not know

    // The icon follows the state even when the settings already knew it. The
    // button keeps the program's icon with the sizes it has drawn, so a restored
    // window gets those back rather than a new icon to draw.
    if (state == WindowMinimized)
        UpdateIcon();
    else
        setWindowIcon(ControlBox->icon());

    // The day check runs whenever the window is minimized, also when it started
    // so and the settings knew the state already.
    if (state == WindowMinimized) {
        if (!DayCheckTimer.isActive()) {
            DayOfIcon = static_cast<std::uint16_t>(GetLocalDate().Day);
            DayCheckTimer.start();
            settings.TimerId = IconTimerId;
        }
    } else if (DayCheckTimer.isActive()) {
        DayCheckTimer.stop();
        settings.TimerId = 0;
    }
    if (state != settings.WindowState) {
        settings.WindowState = state;
        SaveSettings(GroupWindowState, settings);
    }
    if (LegendShown != nullptr) {
        settings.LegendNeedsPlacing = true;
        // The legend goes with its window at once and comes back at the window's
        // first paint after a restore, once the window manager shows the window
        // again: shown before that, it would be minimized with it.
        if (state == WindowMinimized)
            LegendShown->hide();
    }
    if (state != WindowMinimized)
        update();
}

void MainWindow::DayCheck()
{
    const auto day = static_cast<std::uint16_t>(GetLocalDate().Day);
    if (!IconDayChanged(DayOfIcon, day))
        return;
    DayOfIcon = day;
    update();
    UpdateIcon();
}

QImage MainWindow::IconImage(int size) const
{
    const ChartSettings& settings = Settings;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(size / 32.0);
    const COLORREF colour = settings.DisplayColours[DisplayColour::Background];
    image.fill(ToQColor(colour));
    if (settings.PersonCount > 0) {
        PaintDeviceContext dc(image);
        PaintIcon(dc, Rect{0, 0, 32, 32}, Today(), Chart.BirthDate, settings);
    }
    return image;
}

void MainWindow::UpdateIcon()
{
    // The desktop does not let a minimized window paint; its icon shows the picture.
    // The large picture is the small one drawn at twice the scale; as an icon it
    // is a plain 64 × 64 picture, so the task bar can pick either size.
    QImage large = IconImage(64);
    large.setDevicePixelRatio(1.0);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(IconImage(32)));
    icon.addPixmap(QPixmap::fromImage(large));
    setWindowIcon(icon);
}
