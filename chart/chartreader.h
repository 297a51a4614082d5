#pragma once

// The chart as assistive technology reads it. The chart is painted by its window,
// not a control of its own, so the window keeps this small object beside it: its
// name is the person shown, its description the selected day with each shown
// cycle's value and phase (DayReading). The main window hands it the words after
// every move; it tells the accessibility bridge only when they change.
//
// InstallChartAccessibility makes the bridge see the main window as a window
// whose children are its controls and this chart, which has the keyboard focus
// whenever the window has it.

#include <QObject>
#include <QRect>
#include <QString>

class ChartReader final : public QObject {
    Q_OBJECT

public:
    explicit ChartReader(QWidget& window);

    void SetReading(const QString& name, const QString& description);
    const QString& Name() const { return PersonName; }
    const QString& Description() const { return DayDescription; }

    // The chart's rectangle in the window's coordinates.
    void SetArea(const QRect& area) { Area = area; }
    QRect AreaOnScreen() const;

    QWidget& Window() const { return *Owner; }

    // Tells the bridge the chart has the focus, as when its window gets it.
    void TellFocus();

private:
    QWidget* Owner = nullptr;
    QString PersonName;
    QString DayDescription;
    QRect Area;
};

// Installed once, before the main window is first shown.
void InstallChartAccessibility();
