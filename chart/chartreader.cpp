/*
 * Presents the painted chart to screen readers as an object with a name, a description and at most
 * one child. ChartReader keeps the words and sends the events; the accessible classes below hold
 * no state and answer each question from the reader or from the properties of its child.
 * ChartInterfaces ties the two together by class name, object name and parent, so these must be in
 * place before an event goes out.
 */
#include "chart/chartreader.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QWidget>

// The window is the parent: it owns the reader, and ChartWindowAccessible finds the reader only as
// a direct child of the window.
ChartReader::ChartReader(QWidget& window)
    : QObject(&window)
    , Owner(&window)
{
    setObjectName(QStringLiteral("Chart"));
}

void ChartReader::SetReading(const QString& name, const QString& description)
{
    // Compared before the assignments below overwrite the old words. Both strings are stored
    // before either event is sent, since a listener may ask for name and description while it
    // handles the first.
    const bool nameChanged = name != PersonName;
    const bool descriptionChanged = description != DayDescription;
    PersonName = name;
    DayDescription = description;
    if (nameChanged) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (descriptionChanged) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        // Without the keyboard focus no child is made, for its event would claim a focus the chart
        // does not have. An older child then keeps its old words until TellFocus removes it.
        if (Owner->hasFocus() && !DayDescription.isEmpty())
            MoveFocusToNewChild(DayDescription);
    }
}

void ChartReader::Announce(const QString& words)
{
    // Kept until the window has the focus; a second announcement before then replaces the first.
    Announcement = words;
    if (Owner->hasFocus())
        TellAnnouncement();
}

void ChartReader::TellAnnouncement()
{
    if (Announcement.isEmpty())
        return;
    MoveFocusToNewChild(Announcement);
    // Set after the move, because the mark belongs to the child just made. TellFocus reads it to
    // know that these words were an announcement and not a day.
    Day->setProperty("announced", true);
    Announcement.clear();
}

void ChartReader::MoveFocusToNewChild(const QString& words)
{
    // The child before goes first, so that the chart never has two.
    delete Day;
    // The reader must be the parent: ChartInterfaces checks it, and SelectedDayAccessible reaches
    // the reader through it.
    Day = new QObject(this);
    // This name is how ChartInterfaces tells the child from other plain QObjects. It and the words
    // are set before the event, which can make the bridge ask for the interface at once.
    Day->setObjectName(QStringLiteral("SelectedDay"));
    Day->setProperty("words", words);
    QAccessibleEvent event(Day, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

QRect ChartReader::AreaOnScreen() const
{
    // Only the corner needs mapping; the size is the same in window and screen coordinates.
    return QRect(Owner->mapToGlobal(Area.topLeft()), Area.size());
}

void ChartReader::TellFocus()
{
    // The chart itself has the focus again; its day is spoken with it. Words
    // announced since the last move are told again after it, for the focus may
    // come back after they were told and the reader then drops them.
    const bool again = Day != nullptr && Announcement.isEmpty() && Day->property("announced").toBool();
    // The words live only in the old child, so they are taken before it is deleted. For example,
    // an announcement told with the focus leaves Announcement empty and the child marked; the next
    // TellFocus puts the words back, TellAnnouncement makes a new child of them, and the mark is
    // then taken off, so a further TellFocus leaves the chart without a child.
    if (again)
        Announcement = Day->property("words").toString();
    // Removed and set to null before the event, so that a reader asking the chart for its focused
    // child gets none and stays on the chart itself.
    delete Day;
    Day = nullptr;
    QAccessibleEvent event(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
    TellAnnouncement();
    // Told again once only.
    if (again && Day != nullptr)
        Day->setProperty("announced", false);
}

namespace {

// The selected day, named by its words (the chart's description when it was
// made), or an announcement in its place; focused while the chart is.
class SelectedDayAccessible final : public QAccessibleObject {
public:
    explicit SelectedDayAccessible(QObject* day)
        : QAccessibleObject(day)
    {
    }

    // The cast holds because ChartInterfaces makes this class only for an object whose parent is a
    // ChartReader.
    ChartReader& Reader() const { return *static_cast<ChartReader*>(object()->parent()); }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&Reader()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // A plain part of the chart: a reader says its words without a kind of control.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QRect rect() const override { return Reader().AreaOnScreen(); }
    QWindow* window() const override { return Reader().Window().windowHandle(); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property("words").toString() : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QWidget& window = Reader().Window();
        s.focusable = true;
        // Both conditions count: the window has the focus, and this object is still the reader's
        // current child.
        s.focused = window.hasFocus() && Reader().SelectedDay() == object();
        s.invisible = !window.isVisible() || window.isMinimized();
        s.readOnly = true;
        return s;
    }
};

// The chart itself, between the window and the selected day. Its child comes and goes with
// ChartReader's Day, so the child is looked up afresh on each call.
class ChartAccessible final : public QAccessibleObject {
public:
    explicit ChartAccessible(ChartReader* reader)
        : QAccessibleObject(reader)
    {
    }

    ChartReader& Reader() const { return *static_cast<ChartReader*>(object()); }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&Reader().Window()); }
    int childCount() const override { return Reader().SelectedDay() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QObject* day = Reader().SelectedDay();
        return index == 0 && day != nullptr ? QAccessible::queryAccessibleInterface(day) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QObject* day = Reader().SelectedDay();
        return child != nullptr && day != nullptr && child->object() == day ? 0 : -1;
    }
    // The day reports the same rectangle as the chart, so a point is answered with the chart and
    // not with its child.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return child(0); }
    QAccessible::Role role() const override { return QAccessible::Chart; }
    QRect rect() const override { return Reader().AreaOnScreen(); }
    QWindow* window() const override { return Reader().Window().windowHandle(); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return Reader().Name();
        case QAccessible::Description:
        // The value repeats the description, so a reader that asks for either gets the day's
        // words.
        case QAccessible::Value:
            return Reader().Description();
        default:
            return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QWidget& window = Reader().Window();
        s.focusable = true;
        s.focused = window.hasFocus();
        s.invisible = !window.isVisible() || window.isMinimized();
        s.readOnly = true;
        return s;
    }
};

// The main window, with the chart as its last child.
class ChartWindowAccessible final : public QAccessibleWidget {
public:
    explicit ChartWindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QAccessibleInterface* Chart() const
    {
        // The empty name matches a reader of any object name.
        auto* reader = widget()->findChild<ChartReader*>(QString(), Qt::FindDirectChildrenOnly);
        return reader != nullptr ? QAccessible::queryAccessibleInterface(reader) : nullptr;
    }

    // The chart comes after the controls: with three controls the count is 4 and the chart has
    // index 3, which child and indexOfChild must agree on.
    int childCount() const override { return QAccessibleWidget::childCount() + (Chart() != nullptr ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        return index == controls ? Chart() : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The null test comes first: with no reader Chart() is null too, and a null child would
        // otherwise be given the index after the last control.
        if (child != nullptr && child == Chart())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* focusChild() const override
    {
        // Focus on the window itself means focus on the chart; when a control has it, the base
        // class finds that control.
        if (widget()->hasFocus())
            return Chart();
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Controls are asked first, so one that stands over the chart's area is found before the
        // chart.
        if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y))
            return control;
        QAccessibleInterface* chart = Chart();
        return chart != nullptr && chart->rect().contains(x, y) ? chart : nullptr;
    }
};

// Qt asks with an object's own class name first and then with those of its base classes, so
// "QObject" can arrive for objects of many kinds; hence the tests of name and parent. Null leaves
// the object to Qt's other factories. Qt takes ownership of the interface returned.
QAccessibleInterface* ChartInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("ChartReader"))
        return new ChartAccessible(static_cast<ChartReader*>(object));
    if (className == QLatin1String("QObject") && object->objectName() == QLatin1String("SelectedDay") &&
        qobject_cast<ChartReader*>(object->parent()) != nullptr)
        return new SelectedDayAccessible(object);
    if (className == QLatin1String("MainWindow") && object->isWidgetType())
        return new ChartWindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallChartAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(ChartInterfaces);
}
