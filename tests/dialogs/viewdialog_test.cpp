// The View dialog driven through its controls: the period bar, the Legend and
// Intuitional boxes, the curve styles and colours changing the screen at once,
// Cancel putting everything back, OK saving only what changed, and the go-to date.

#include "dialogs/viewdialog.h"

#include "app/settingsfile.h"
#include "chart/legendwindow.h"
#include "dialogs/colourschemes.h"
#include "tests/dialogs/dialogsfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Birth date of the one person this fixture adds. The go-to tests measure from it, as it is the
// earliest date the dialog accepts and the lowest first day of the chart.
const DayNumber AnnBirth = DayNumberOf(1960, 3, 4);

class ViewDialogTest : public DialogsFixture {
protected:
    ViewDialogTest() { AddPerson("Ann", AnnBirth); }
    // The dialog was built on references to the main window and the settings, so it goes first,
    // while both still exist.
    ~ViewDialogTest() override { View.reset(); }

    // Settings that a test wants the dialog to start from must be assigned before this call. The
    // main window comes first because the dialog is constructed on it. The checks are EXPECT, not
    // ASSERT, because a fatal assertion can only be used in a function returning void.
    ViewDialog& Open()
    {
        OpenMainWindow();
        View = std::make_unique<ViewDialog>(*Window, Settings);
        EXPECT_TRUE(View->Create());
        View->show();
        Bar = dynamic_cast<QScrollBar*>(View->GetDlgItem(ViewDialog::PeriodBar));
        EXPECT_NE(Bar, nullptr);
        return *View;
    }

    void Click(int id) { QTest::mouseClick(View->GetDlgItem(id), Qt::LeftButton); }
    // Replaces the field's content with real key events, so the dialog sees the edits as it would
    // from a user. An empty text leaves the field emptied after a deletion. The ASSERT leaves only
    // this helper, not the calling test.
    void TypeField(int id, const QString& text)
    {
        auto* field = dynamic_cast<QLineEdit*>(View->GetDlgItem(id));
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    void TypeGoTo(const QString& day, const QString& month, const QString& year)
    {
        TypeField(ViewDialog::GoToDayField, day);
        TypeField(ViewDialog::GoToMonthField, month);
        TypeField(ViewDialog::GoToYearField, year);
    }
    std::string Text(int id) const { return View->GetDlgItemText(id, 20); }
    bool Checked(int id) const { return View->IsDlgButtonChecked(id) == BST_CHECKED; }
    // With the slider marked as down, Qt reports the new position as a drag in progress. The bar
    // stays held until Release(), so a test can look at the state in between.
    void Drag(int position)
    {
        Bar->setSliderDown(true);
        Bar->setSliderPosition(position);
    }
    void Release() { Bar->setSliderDown(false); }

    std::unique_ptr<ViewDialog> View;
    // Owned by the dialog, so it dangles once View is reset and is valid again only after the next
    // Open().
    QScrollBar* Bar = nullptr;
};

TEST_F(ViewDialogTest, OpensOnTheCurrentSettings)
{
    Settings.DaysInView = 45;
    Settings.CycleCount = 3;
    Settings.DisplayLineType = DisplayThickSolid;
    // Counts chooser calls to show that filling the list and selecting its first row while opening
    // does not count as picking a colour.
    int chooserCalls = 0;
    ColourChooser.Set([&](const ChooseColorCall&) {
        ++chooserCalls;
        return std::nullopt;
    });
    Open();
    EXPECT_EQ(Text(ViewDialog::PeriodText), "45 days");
    EXPECT_EQ(View->GetScrollPos(ViewDialog::PeriodBar), 45);
    EXPECT_EQ(Bar->minimum(), 7);
    EXPECT_EQ(Bar->maximum(), 90);
    EXPECT_TRUE(Checked(ViewDialog::LegendBox));
    // The box stands for the fourth curve: three curves leave it clear, and the default of four
    // ticks it.
    EXPECT_FALSE(Checked(ViewDialog::IntuitionalBox));
    EXPECT_FALSE(Checked(DisplayThinSolid));
    EXPECT_TRUE(Checked(DisplayThickSolid));
    EXPECT_FALSE(Checked(ViewDialog::TodayBox));
    ASSERT_EQ(View->GetCount(ViewDialog::ColourList), DisplayColourCount);
    // Colour items are numbered from 1 while list rows start at 0, so row k - 1 must show name k.
    for (int k = 1; k <= DisplayColourCount; ++k)
        EXPECT_EQ(View->GetLBText(ViewDialog::ColourList, k - 1), DisplayColourNames[static_cast<std::size_t>(k)]);
    EXPECT_EQ(View->GetCurSel(ViewDialog::ColourList), 0);
    EXPECT_EQ(Text(ViewDialog::GoToDayField), "");
    EXPECT_EQ(chooserCalls, 0);
}

// One scroll request: the period before it, the scroll code, the thumb position sent along, and
// the period expected after it. Position matters only to the two thumb codes, and the other rows
// show it being ignored.
struct PeriodCase {
    int Current;
    unsigned Code;
    int Position;
    int Expected;
};

class PeriodSteps : public testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodSteps, EachRequestMovesThePeriodWithinItsLimits)
{
    const PeriodCase& c = GetParam();
    EXPECT_EQ(PeriodAfterScroll(c.Current, c.Code, c.Position), c.Expected);
}

// A line moves one day and a page ten, and results are held within 7 to 90: 12 less a page would
// be 2 and gives 7, 85 plus a page would be 95 and gives 90. A thumb position of 200 is cut to 90
// too. SB_ENDSCROLL and SB_TOP leave the period alone, even with a position of 5.
INSTANTIATE_TEST_SUITE_P(Requests, PeriodSteps,
                         testing::Values(PeriodCase{31, SB_LINELEFT, 0, 30}, PeriodCase{31, SB_LINERIGHT, 0, 32},
                                         PeriodCase{31, SB_PAGELEFT, 0, 21}, PeriodCase{31, SB_PAGERIGHT, 0, 41},
                                         PeriodCase{31, SB_THUMBTRACK, 60, 60},
                                         PeriodCase{31, SB_THUMBPOSITION, 12, 12},
                                         PeriodCase{7, SB_LINELEFT, 0, 7}, PeriodCase{90, SB_LINERIGHT, 0, 90},
                                         PeriodCase{12, SB_PAGELEFT, 0, 7}, PeriodCase{85, SB_PAGERIGHT, 0, 90},
                                         PeriodCase{31, SB_THUMBTRACK, 200, 90}, PeriodCase{31, SB_ENDSCROLL, 5, 31},
                                         PeriodCase{31, SB_TOP, 0, 31}));

TEST_F(ViewDialogTest, TheScrollBarChangesThePeriodLiveByOneTenAndDrag)
{
    Open();
    const int widthAt31 = Window->Layout().DayWidthEighths;
    // From the default of 31 days, one step gives 32 and a page back gives 22.
    Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Settings.DaysInView, 32);
    Bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(Settings.DaysInView, 22);
    EXPECT_EQ(Text(ViewDialog::PeriodText), "22 days");

    // While the thumb is dragged the chart follows it, before the thumb is let go.
    Drag(60);
    EXPECT_EQ(Settings.DaysInView, 60);
    EXPECT_EQ(Text(ViewDialog::PeriodText), "60 days");
    // The setting and the text follow the drag at once, but the layout is read only after
    // settling. More days across the same chart make each day narrower.
    Settle();
    EXPECT_LT(Window->Layout().DayWidthEighths, widthAt31);
    Release();
    EXPECT_EQ(Settings.DaysInView, 60);
    EXPECT_EQ(View->GetScrollPos(ViewDialog::PeriodBar), 60);
    EXPECT_EQ(Ini(), ""); // nothing is saved before OK
}

// The period bar is reached with Tab and moved with the arrow keys, and its
// thumb has a pixel of travel for every period: dragged a pixel at a time from
// one end to the other it passes every period from 7 to 90 days.
TEST_F(ViewDialogTest, ThePeriodBarTakesTheKeysAndDragsADayAtATime)
{
    Open();
    View->activateWindow();
    // Keyboard focus exists only in an active window. Without this wait focusWidget() could be
    // null when the Tab key is sent.
    QTRY_VERIFY(View->isActiveWindow());
    // Starting from the Intuitional box pins the tab order: a single Tab from there must land on
    // the period bar.
    View->GetDlgItem(ViewDialog::IntuitionalBox)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Bar);
    QTest::keyClick(Bar, Qt::Key_Right);
    EXPECT_EQ(Settings.DaysInView, 32);
    QTest::keyClick(Bar, Qt::Key_Left);
    QTest::keyClick(Bar, Qt::Key_Left);
    EXPECT_EQ(Settings.DaysInView, 30);
    EXPECT_EQ(Text(ViewDialog::PeriodText), "30 days");

    // Puts both the thumb and the setting at 7 days, so that the drag below starts from the left
    // end and the first period collected is the true minimum.
    View->SetScrollPos(ViewDialog::PeriodBar, FewestDaysInView);
    Settings.DaysInView = FewestDaysInView;
    // The style option is filled by hand because QScrollBar::initStyleOption is protected. The
    // style needs the range, position and page step to work out where the thumb lies and how long
    // it is.
    QStyleOptionSlider option;
    option.initFrom(Bar);
    option.orientation = Qt::Horizontal;
    option.minimum = Bar->minimum();
    option.maximum = Bar->maximum();
    option.sliderPosition = Bar->sliderPosition();
    option.sliderValue = Bar->value();
    option.singleStep = Bar->singleStep();
    option.pageStep = Bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect groove = Bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, Bar);
    const QRect thumb = Bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, Bar);
    // The thumb's free travel is the groove less its own length. Going from 7 to 90 takes 83
    // steps, so fewer than 83 pixels would force some pixel to skip a day.
    ASSERT_GE(groove.width() - thumb.width(), MostDaysInView - FewestDaysInView)
        << "travel " << groove.width() - thumb.width() << " pixels";

    // Sends the event straight to the bar, so its effect on the settings can be read as soon as
    // the call returns. The buttons argument is the state held during the event, which is why the
    // release passes none.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), Bar->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(Bar, &event);
    };
    QPoint at = thumb.center();
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    std::set<int> periods{Settings.DaysInView};
    // The pointer starts at the thumb's centre and runs to the groove's end, so the thumb reaches
    // its limit about half a thumb length early. The remaining moves stay at 90 and add nothing
    // new to the set.
    for (int x = at.x(); x <= groove.right(); ++x) {
        send(QEvent::MouseMove, QPoint(x, at.y()), Qt::LeftButton);
        periods.insert(Settings.DaysInView);
    }
    send(QEvent::MouseButtonRelease, QPoint(groove.right(), at.y()), Qt::NoButton);
    // A set keeps each period once, so a size of 90 - 7 + 1 = 84 means that no day was jumped
    // over.
    EXPECT_EQ(periods.size(), static_cast<std::size_t>(MostDaysInView - FewestDaysInView + 1));
    EXPECT_EQ(Settings.DaysInView, MostDaysInView);
}

TEST_F(ViewDialogTest, TheLegendBoxClosesAndReopensTheLegendWithoutSaving)
{
    Open();
    ASSERT_NE(Window->Legend(), nullptr);
    Click(ViewDialog::LegendBox);
    Settle();
    EXPECT_EQ(Window->Legend(), nullptr);
    EXPECT_FALSE(Settings.DisplayLegend);
    Click(ViewDialog::LegendBox);
    Settle();
    EXPECT_NE(Window->Legend(), nullptr);
    EXPECT_TRUE(Settings.DisplayLegend);
    // Closing the legend from the box must not set the shutting-down flag.
    EXPECT_FALSE(Settings.ShuttingDown);
    EXPECT_EQ(Ini(), "");
}

TEST_F(ViewDialogTest, TheIntuitionalBoxRebuildsTheLegendForThreeCurves)
{
    Open();
    ASSERT_NE(Window->Legend(), nullptr);
    // Height of the legend with the default four curves, kept as the yardstick for the three-curve
    // legend and for the way back.
    const int fourLines = Window->Legend()->height();
    Click(ViewDialog::IntuitionalBox);
    EXPECT_EQ(Settings.CycleCount, 3);
    Settle();
    // The legend is fetched again after each Settle() because the change of curve count rebuilds
    // it, so a pointer kept from before could be stale.
    ASSERT_NE(Window->Legend(), nullptr);
    EXPECT_TRUE(Settings.DisplayLegend);
    EXPECT_LT(Window->Legend()->height(), fourLines);
    Click(ViewDialog::IntuitionalBox);
    EXPECT_EQ(Settings.CycleCount, 4);
    Settle();
    ASSERT_NE(Window->Legend(), nullptr);
    EXPECT_EQ(Window->Legend()->height(), fourLines);
    EXPECT_EQ(Ini(), "");
}

TEST_F(ViewDialogTest, CurveStylesSetTheLineTypeAndPenWidth)
{
    Open();
    Click(DisplayThickSolid);
    EXPECT_EQ(Settings.DisplayLineType, DisplayThickSolid);
    EXPECT_EQ(Settings.DisplayPenWidth, 2);
    Click(DisplayBroken);
    EXPECT_EQ(Settings.DisplayLineType, DisplayBroken);
    EXPECT_EQ(Settings.DisplayPenWidth, 1);
    // The screen pens follow at once: the broken style gives each curve its own dashes.
    EXPECT_NE(Settings.CurvePenStyles[1], Settings.CurvePenStyles[2]);
    Click(DisplayThinSolid);
    EXPECT_EQ(Settings.DisplayLineType, DisplayThinSolid);
    // A solid style gives these two curves the same pen style again, undoing the separate dashes
    // of the broken one.
    EXPECT_EQ(Settings.CurvePenStyles[1], Settings.CurvePenStyles[2]);
}

TEST_F(ViewDialogTest, MovingThroughTheColourListOpensTheChooserForEachItem)
{
    // Records each call by value. The first is answered with a colour and the second with nullopt,
    // the user cancelling, so one test covers both outcomes.
    std::vector<ChooseColorCall> calls;
    ColourChooser.Set([&](const ChooseColorCall& call) -> std::optional<COLORREF> {
        calls.push_back(call);
        if (calls.size() == 1)
            return RGB(1, 2, 3);
        return std::nullopt;
    });
    Open();
    auto* list = dynamic_cast<QComboBox*>(View->GetDlgItem(ViewDialog::ColourList));
    ASSERT_NE(list, nullptr);
    // A copy, since the chosen colour is written into the settings at once and the old values are
    // needed for comparison.
    const DisplayColourScheme before = Settings.DisplayColours;
    // The list opens on row 0, which is colour item 1, so the two key presses reach items 2 and 3.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Initial, before[2]);
    EXPECT_EQ(calls[0].Owner, View.get());
    EXPECT_EQ(calls[1].Initial, before[3]);
    EXPECT_EQ(Settings.DisplayColours[2], RGB(1, 2, 3));
    EXPECT_EQ(Settings.DisplayColours[3], before[3]);
    // The second opening shows the colour just chosen among the custom slots.
    EXPECT_EQ(calls[1].CustomColours[1], RGB(1, 2, 3));
}

// The chooser opens for the item the user picks in the open list, the one shown
// included, and never from the wheel.
TEST_F(ViewDialogTest, TheColourChooserOpensForAPickNotForTheWheel)
{
    struct Case {
        const char* What;
        std::function<void(QComboBox&)> Act;
        // One entry for each time the chooser should open, in order. An empty list means that it
        // must stay shut.
        std::vector<int> Opened; // colour items, from 1
    };
    // Opens the list and clicks the middle of the given row. Row 0 is the item already shown,
    // where the current index does not change, so this pick has to be noticed some other way than
    // by an index change.
    const auto clickRow = [](QComboBox& list, int row) {
        list.showPopup();
        QAbstractItemView* view = list.view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list.model()->index(row, 0)).center());
    };
    const std::vector<Case> cases = {
        {"one wheel notch down", [](QComboBox& list) {
             // An angle delta of -120 is one notch towards the user, which would move an ordinary
             // combo box to its next item.
             QWheelEvent wheel(QPointF(5, 5), list.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(&list, &wheel);
         }, {}},
        {"a click on the item shown", [&](QComboBox& list) { clickRow(list, 0); }, {1}},
        {"a click on another item", [&](QComboBox& list) { clickRow(list, 4); }, {5}},
        {"Enter on an item of the open list", [](QComboBox& list) {
             list.showPopup();
             list.view()->setCurrentIndex(list.model()->index(2, 0));
             QTest::keyClick(list.view(), Qt::Key_Return);
         }, {3}},
        {"the item shown picked twice", [&](QComboBox& list) { clickRow(list, 0); clickRow(list, 0); }, {1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<COLORREF> opened;
        ColourChooser.Set([&](const ChooseColorCall& call) -> std::optional<COLORREF> {
            opened.push_back(call.Initial);
            return std::nullopt;
        });
        // Each case gets a fresh window and dialog, so it starts with row 0 shown, whatever the
        // case before it picked.
        Open();
        auto* list = dynamic_cast<QComboBox*>(View->GetDlgItem(ViewDialog::ColourList));
        ASSERT_NE(list, nullptr);
        c.Act(*list);
        // Lets anything still queued run before the comparison, so that an opening that comes late
        // is counted, including an unwanted one after the wheel.
        QCoreApplication::processEvents();
        // The chooser was cancelled each time, so the scheme is unchanged and the expected
        // starting colours can be read from it afterwards.
        std::vector<COLORREF> expected;
        for (const int k : c.Opened)
            expected.push_back(Settings.DisplayColours[static_cast<std::size_t>(k)]);
        EXPECT_EQ(opened, expected) << c.What;
        list->hidePopup();
        // The dialog refers to the window, so it is destroyed first. The next Open() makes both
        // again.
        View.reset();
        Window.reset();
    }
}

TEST_F(ViewDialogTest, ChoosingTheBackgroundColourRepaintsWithTheNewBrush)
{
    ColourChooser.Set([](const ChooseColorCall&) -> std::optional<COLORREF> { return RGB(9, 8, 7); });
    Open();
    // Row 3 is colour item 4, so one Down key reaches item 5, the background. Its brush must be
    // rebuilt along with the stored colour.
    View->SetCurSel(ViewDialog::ColourList, 3);
    auto* list = dynamic_cast<QComboBox*>(View->GetDlgItem(ViewDialog::ColourList));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Settings.DisplayColours[5], RGB(9, 8, 7));
    EXPECT_EQ(Settings.BackgroundBrush, CreateSolidBrush(RGB(9, 8, 7)));
}

TEST_F(ViewDialogTest, CancelPutsEverythingBackAndSavesNothing)
{
    ColourChooser.Set([](const ChooseColorCall&) -> std::optional<COLORREF> { return RGB(9, 8, 7); });
    const ChartSettings& settings = Settings;
    Open();
    // Copies taken before any change. Settings is altered live, so a reference would only compare
    // the new values with themselves.
    const DisplayColourScheme colours = settings.DisplayColours;
    const auto penStyles = settings.CurvePenStyles;
    Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Click(ViewDialog::LegendBox);
    Click(ViewDialog::IntuitionalBox);
    Click(DisplayThickSolid);
    // Jumps to the last colour, which opens the chooser and stores the answered colour there.
    QTest::keyClick(View->GetDlgItem(ViewDialog::ColourList), Qt::Key_End);
    Settle();
    // Confirms that the changes really took effect. If they had not, the checks after Cancel would
    // pass without anything having been put back.
    ASSERT_EQ(Window->Legend(), nullptr);
    ASSERT_NE(settings.DisplayColours, colours);

    Click(IDCANCEL);
    ASSERT_TRUE(View->IsEnded());
    EXPECT_EQ(View->result(), IDCANCEL);
    EXPECT_EQ(settings.DaysInView, 31);
    EXPECT_TRUE(settings.DisplayLegend);
    EXPECT_EQ(settings.CycleCount, 4);
    EXPECT_EQ(settings.DisplayLineType, DisplayThinSolid);
    EXPECT_EQ(settings.DisplayPenWidth, 1);
    EXPECT_EQ(settings.DisplayColours, colours);
    EXPECT_EQ(settings.CurvePenStyles, penStyles);
    // The brush is built from colour item 5, so restoring the colours alone would leave the old
    // background on screen.
    EXPECT_EQ(settings.BackgroundBrush, CreateSolidBrush(colours[5]));
    // The legend window is checked only after settling, whereas the restored settings above can be
    // read straight after the click.
    Settle();
    EXPECT_NE(Window->Legend(), nullptr);
    EXPECT_EQ(Ini(), "");
}

// One way of changing the dialog before OK, with the two groups of ini keys expected to be
// written. Label also becomes part of the test name, so it may hold only letters, digits and
// underscores.
struct SaveCase {
    const char* Label;
    // What the user changes in the dialog before OK.
    std::function<void(ViewDialog&, QScrollBar&)> Change;
    bool ViewKeys;
    bool ColourKeys;
};

// Free-standing twin of the fixture's Click(), because the functions in the case table have no
// fixture object to call it on.
void ClickControl(ViewDialog& view, int id)
{
    QTest::mouseClick(view.GetDlgItem(id), Qt::LeftButton);
}

// Both the test body and the generator of test names read this table. Being a local static, it is
// built on first use and does not depend on the order in which globals are initialised.
const std::vector<SaveCase>& SaveCases()
{
    static const std::vector<SaveCase> cases = {
        {"Nothing", [](ViewDialog&, QScrollBar&) {}, false, false},
        {"PeriodOnly",
         [](ViewDialog&, QScrollBar& bar) { bar.triggerAction(QAbstractSlider::SliderSingleStepAdd); }, true, false},
        {"LegendOnly", [](ViewDialog& view, QScrollBar&) { ClickControl(view, ViewDialog::LegendBox); }, true, false},
        {"CurveStyleOnly", [](ViewDialog& view, QScrollBar&) { ClickControl(view, DisplayBroken); }, false,
         true},
        {"Both",
         [](ViewDialog& view, QScrollBar&) {
             ClickControl(view, ViewDialog::IntuitionalBox);
             ClickControl(view, DisplayThickSolid);
         },
         true, true},
    };
    return cases;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class ViewOkSaves : public ViewDialogTest, public testing::WithParamInterface<int> {};

TEST_P(ViewOkSaves, OkWritesOnlyTheGroupsThatChanged)
{
    const SaveCase& c = SaveCases()[static_cast<std::size_t>(GetParam())];
    Open();
    c.Change(*View, *Bar);
    Click(IDOK);
    ASSERT_TRUE(View->IsEnded());
    const std::string ini = Ini();
    // The keys of a group are written together or not at all: moving only the period also writes
    // the legend and Intuitional keys, but no colour key.
    for (const char* key : {"DaysInView=", "DisplayLegend=", "ShowIntuitional="})
        EXPECT_EQ(ini.find(key) != std::string::npos, c.ViewKeys) << c.Label << " " << key;
    for (const char* key : {"Colour1D=", "Colour9D=", "DisplayLineType=", "ThickD="})
        EXPECT_EQ(ini.find(key) != std::string::npos, c.ColourKeys) << c.Label << " " << key;
    if (!c.ViewKeys && !c.ColourKeys) {
        // With nothing changed the file must not even be created, which is a stronger demand than
        // an empty text.
        EXPECT_FALSE(Folder.ReadFile("Ondulor.ini").has_value()) << c.Label;
    }
}

// The parameter is an index into SaveCases(), and the upper end of Range is excluded, so 0 to 4
// covers the five cases. A case added to the table also needs a higher limit here.
INSTANTIATE_TEST_SUITE_P(Cases, ViewOkSaves, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(SaveCases()[static_cast<std::size_t>(info.param)].Label);
                         });

TEST_F(ViewDialogTest, OkSavesThePeriodThatWasSet)
{
    Open();
    Drag(45);
    Release();
    Click(IDOK);
    EXPECT_NE(Ini().find("DaysInView=45"), std::string::npos);
    // The Intuitional box was not touched, yet its key is written with the period because they
    // share a group. Four curves are saved as 1.
    EXPECT_NE(Ini().find("ShowIntuitional=1"), std::string::npos);
}

TEST_F(ViewDialogTest, TodayFillsInTheDateAndTypingUnticksIt)
{
    Open();
    Click(ViewDialog::TodayBox);
    EXPECT_TRUE(Checked(ViewDialog::TodayBox));
    // The fixture's today is 15 June 1993.
    EXPECT_EQ(Text(ViewDialog::GoToDayField), "15");
    EXPECT_EQ(Text(ViewDialog::GoToMonthField), "6");
    EXPECT_EQ(Text(ViewDialog::GoToYearField), "1993");
    TypeField(ViewDialog::GoToYearField, "1994");
    EXPECT_FALSE(Checked(ViewDialog::TodayBox));
    Click(IDOK);
    ASSERT_TRUE(View->IsEnded());
    const DayNumber goTo = DayNumberOf(1994, 6, 15);
    EXPECT_EQ(Window->Position().SelectedDay, goTo);
    // The selected day is placed a quarter of the period in from the left. For 31 days the integer
    // division gives 7, so the chart starts on 8 June 1994.
    EXPECT_EQ(Window->Position().FirstDay, goTo - 31 / 4);
    // The scroll position counts days from birth to the first day shown, with 29200 as its
    // ceiling. Here it is 12514, well below that.
    EXPECT_EQ(Window->Position().ScrollPosition(), std::min(goTo - 31 / 4 - AnnBirth, 29200));
    EXPECT_EQ(Ini(), ""); // the date is not a setting
}

// Go-to fields typed in and emptied again hold no date: OK closes the dialog
// and the chart stays where it was. A date typed in part is still an error.
TEST_F(ViewDialogTest, EmptiedGoToFieldsAreNoDate)
{
    struct Case {
        const char* What;
        std::vector<std::pair<int, QString>> Typed; // each field typed, then set to what is given
        bool Accepted;
    };
    const std::vector<Case> cases = {
        {"a digit typed and deleted", {{ViewDialog::GoToDayField, ""}}, true},
        {"all three typed and deleted", {{ViewDialog::GoToDayField, ""}, {ViewDialog::GoToMonthField, ""},
                                         {ViewDialog::GoToYearField, ""}}, true},
        {"blanks only", {{ViewDialog::GoToYearField, "  "}}, true},
        {"only a day left", {{ViewDialog::GoToDayField, "5"}}, false},
    };
    for (const Case& c : cases) {
        // The message boxes are collected over the whole test, so those of the previous case must
        // be dropped.
        Boxes.clear();
        Open();
        const DayNumber selected = Window->Position().SelectedDay;
        for (const auto& [field, text] : c.Typed) {
            // A digit goes in first, so that the field really has been edited before it is emptied
            // or set to the case's text.
            TypeField(field, "7");
            TypeField(field, text);
        }
        Click(IDOK);
        EXPECT_EQ(View->IsEnded(), c.Accepted) << c.What;
        // An accepted date and a message box exclude each other: a refusal must say something, and
        // a plain close must not.
        EXPECT_EQ(Boxes.empty(), c.Accepted) << c.What;
        if (c.Accepted) {
            EXPECT_EQ(Window->Position().SelectedDay, selected) << c.What;
        }
        View.reset();
        Window.reset();
    }
}

TEST_F(ViewDialogTest, UntickingTodayStillGoesToTheDateInTheFields)
{
    Open();
    Click(ViewDialog::TodayBox);
    // The second click clears only the tick. The date stays in the fields, and OK goes by the
    // fields.
    Click(ViewDialog::TodayBox);
    EXPECT_FALSE(Checked(ViewDialog::TodayBox));
    Click(IDOK);
    ASSERT_TRUE(View->IsEnded());
    EXPECT_EQ(Window->Position().SelectedDay, DayNumberOf(1993, 6, 15));
}

// A go-to date, whether OK should take it, and the first day the chart should then show. FirstDay
// is not looked at for a refused date, hence the 0 there.
struct GoToCase {
    const char* Label;
    DayNumber Date;
    bool Accepted;
    DayNumber FirstDay;
};

class ViewGoTo : public ViewDialogTest, public testing::WithParamInterface<GoToCase> {};

TEST_P(ViewGoTo, TheGoToDateMayNotLieBeforeTheBirthDate)
{
    const GoToCase& c = GetParam();
    Open();
    const CalendarDate date = DateOfDayNumber(c.Date);
    TypeGoTo(QString::number(date.Day), QString::number(date.Month), QString::number(date.Year));
    // Read before OK, to show afterwards that a refused date has not moved the chart.
    const DayNumber selectedBefore = Window->Position().SelectedDay;
    Click(IDOK);
    if (c.Accepted) {
        ASSERT_TRUE(View->IsEnded());
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(Window->Position().SelectedDay, c.Date);
        EXPECT_EQ(Window->Position().FirstDay, c.FirstDay);
    } else {
        EXPECT_FALSE(View->IsEnded());
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Caption, "Error in Date");
        EXPECT_EQ(Boxes[0].Text,
                  "You have specified a date before Ann's date of birth. Please choose a later date.");
        EXPECT_EQ(Boxes[0].Flags, MB_OK | MB_ICONSTOP);
        // One beep of the same kind as the message box's icon.
        EXPECT_EQ(Beeps, std::vector<unsigned>{MB_ICONSTOP});
        EXPECT_EQ(Window->Position().SelectedDay, selectedBefore);
    }
}

// The birth date itself is allowed and the day before it is not. Three days after birth, a quarter
// period back would start the chart four days before it, so the first day is held at the birth
// date. At 1000 days there is room, and the chart starts at day 993.
INSTANTIATE_TEST_SUITE_P(Cases, ViewGoTo,
                         testing::Values(GoToCase{"TheBirthDate", AnnBirth, true, AnnBirth},
                                         GoToCase{"TheDayBefore", AnnBirth - 1, false, 0},
                                         GoToCase{"NearTheStart", AnnBirth + 3, true, AnnBirth},
                                         GoToCase{"Later", AnnBirth + 1000, true, AnnBirth + 1000 - 31 / 4}),
                         [](const testing::TestParamInfo<GoToCase>& info) { return info.param.Label; });

TEST_F(ViewDialogTest, AnInvalidGoToDateKeepsTheDialogAndItsChanges)
{
    Open();
    Click(DisplayBroken);
    // Each number is within its own range, but February 1990 has 28 days, so the date has to be
    // checked as a whole.
    TypeGoTo("31", "2", "1990");
    Click(IDOK);
    EXPECT_FALSE(View->IsEnded());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, "Error in Date");
    EXPECT_EQ(Boxes[0].Text, "Please check the date you have specified.\r"
                             "Day should be between 1 and 31 (depends on month).\r"
                             "Month should be between 1 and 12.\r"
                             "Year should be between 1800 and 2800.");
    // The refused date does not undo the live change of style. It stays in effect on screen, still
    // unsaved, while the dialog remains open.
    EXPECT_EQ(Settings.DisplayLineType, DisplayBroken);
    EXPECT_EQ(Ini(), "");
}

TEST_F(ViewDialogTest, AViewChangeTellsAnOpenInterpretationWindow)
{
    std::vector<DayNumber> told;
    Actions.Interpretation = [&](MainWindow&, DayNumber d) { told.push_back(d); };
    Open();
    Actions.InterpretationIsOpen = true;
    Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Click(IDOK);
    // Exactly one notice is expected for the step and the OK together, carrying the day selected
    // in the chart.
    EXPECT_EQ(told, std::vector<DayNumber>{Window->Position().SelectedDay});
}

} // namespace
