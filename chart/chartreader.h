#pragma once

// The chart as assistive technology reads it. The chart is painted by its window,
// not a control of its own, so the window keeps this small object beside it: its
// name is the person shown, its description the selected day with each shown
// cycle's value and phase (DayReading). The main window hands it the words after
// every move; it tells the accessibility bridge only when they change.
//
// While the chart has the focus, each new selected day is also a child of the
// chart named by those words, made afresh for every move and given the focus: a
// screen reader speaks a focus that moves to a new object, so each move is heard
// as the day and its values, and nothing else. A description change alone is not
// enough, for the toolkit's bridge sends it without the new text.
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

    // The selected day as the chart's one child, or none before the first move.
    QObject* SelectedDay() const { return Day; }

    // Words said once to a screen reader, such as the end of a print job: the
    // chart's child for a moment, in the day's place, told as soon as the window
    // has the focus.
    void Announce(const QString& words);

private:
    void MoveFocusToNewChild(const QString& words);
    void TellAnnouncement();

    QWidget* Owner = nullptr;
    QObject* Day = nullptr;
    QString Announcement;
    QString PersonName;
    QString DayDescription;
    QRect Area;
};

// Installed once, before the main window is first shown.
void InstallChartAccessibility();
