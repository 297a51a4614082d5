#pragma once

// The program's one top-level window: the tool bar of five picture buttons, the
// biorhythm chart of the selected person below it and a horizontal scroll bar
// under the chart. It holds the chart's place in time and moves it for the scroll
// bar, the keys and the mouse, opens the other windows and dialogs from its
// buttons through the actions it is built with, owns its legend, is the one
// caller of the help viewer, keeps WindowState and, while minimized, shows
// today's phases in its icon.
//
// It holds no chart arithmetic: ChartPosition moves the days, PaintChart paints
// and measures, PaintIcon draws the icon; the window turns events into those
// calls. Its own system menu opens from a small button at the right of the tool
// bar row, because the desktop's window menu cannot be extended.

#include "app/helpcontexts.h"
#include "chart/chartpaint.h"
#include "chart/chartposition.h"
#include "platform/gdi/bitmap.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class ChartReader;
class ControlMenuButton;
class LegendWindow;
class MainWindowActions;
struct ChartSettings;
class MessageFilter;
class ScrollBar;
class ToolButton;

// The private message that asks the main window for the help of HelpContext.
inline constexpr unsigned HelpRequest = 0x7000;

// The About item of the system menu.
inline constexpr unsigned AboutCommand = 16;

// The minimized window's day check: the id TimerId records while it runs, and
// its period.
inline constexpr unsigned IconTimerId = 1;
inline constexpr int IconTimerPeriod = 20000; // milliseconds

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    // The settings and the actions outlive the window.
    MainWindow(const std::string& title, ChartSettings& settings, MainWindowActions& actions);
    ~MainWindow() override;

    enum class Repaint { No, Yes };
    enum class Click { Single, Double };

    // Takes over the selected person of the names database, or the empty database.
    void ShowSelectedPerson(Repaint repaint);
    // The program's one call of the help viewer.
    void ShowHelp(unsigned command, std::uint32_t data);

    // Moves the selection to d by the rules of ChartPosition, and tells the
    // interpretation window; the caller repaints.
    void GoToDay(DayNumber d);
    // GoToDay, then the chart and the scroll bar follow (as the View dialog's OK needs).
    void ShowDay(DayNumber d);
    // Shows the selected day in the interpretation window when it is open.
    void TellInterpretation();
    // One move of the keys, the wheel or the horizontal scroll bar; thumbPosition
    // is the thumb's new place for ChartMove::Thumb.
    void MoveChart(ChartMove move, int thumbPosition = 0);
    // Selects the day under (x, y) of the client area.
    void SelectDayAt(int x, int y, Click click);
    // A press of the button with this control id.
    void ToolButtonCommand(int controlId);
    // A command of the system menu.
    void SystemCommand(unsigned command);

    const ChartPosition& Position() const { return Chart; }
    const ChartLayout& Layout() const { return LastLayout; }
    const std::string& PersonName() const { return Name; }
    // Tells a screen reader words that nothing on the screen shows.
    void Announce(const QString& words);
    int LabelBandHeight() const { return LastLayout.LabelBandHeight; }
    // The client area: the window above its scroll bar.
    Rect ClientRect() const;
    ScrollBar& HorizontalScrollBar() const { return *Scroller; }
    ToolButton& Button(int index) const { return *ToolButtons[static_cast<std::size_t>(index)]; }
    // The legend while it is open; none when it is closed or not yet made.
    LegendWindow* Legend() const;
    // The legend tells its window that it has closed.
    void ForgetLegend(const LegendWindow& legend);

    // The minimized window's picture, size × size pixels, drawn on a 32 × 32 grid.
    QImage IconImage(int size) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetUp();
    void WindowMessage(unsigned message);
    void WindowStateChanged();
    void DayCheck();
    void UpdateIcon();
    void UpdateLegend();
    void InvalidateChart();
    void DrawToolButton(int controlId, bool pressed, DeviceContext& dc, const Rect& rect);
    void ToolButtonHelp(int index);
    void UpdateChartReading();
    bool ShowDayTip(const QPoint& position, const QPoint& globalPosition);

    std::string Title;
    ChartSettings& Settings;
    MainWindowActions& Actions;
    ChartPosition Chart;
    std::uint16_t DayOfIcon = 0;
    ChartLayout LastLayout;
    std::string Name;
    std::array<ToolButton*, 5> ToolButtons{};   // children of the window
    std::array<Bitmap, 5> ButtonUpBitmaps{};    // null until first needed
    std::array<Bitmap, 5> ButtonDownBitmaps{};  // null until first needed
    std::array<int, 5> ButtonKeys{};
    ScrollBar* Scroller = nullptr;              // a child of the window
    ControlMenuButton* ControlBox = nullptr;    // a child of the window
    ChartReader* ChartWords = nullptr;          // a child object of the window
    std::unique_ptr<MessageFilter> Filter;
    // A child of the window; the pointer also empties itself should the legend be
    // destroyed without closing.
    QPointer<LegendWindow> LegendShown;
    bool LegendUpdatePending = false;
    QTimer DayCheckTimer; // runs while the window is minimized
    int WheelRemainder = 0; // the part of a wheel notch not yet turned into a day
};
