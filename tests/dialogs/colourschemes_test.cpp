// The colour schemes: the chooser's custom slots, the confirmation before a
// reset and its "Disable this message in future" box, the four resets, and
// ApplyDisplaySettings with and without rebuilding the legend.

#include "dialogs/colourschemes.h"

#include "dialogs/resetdialog.h"
#include "dialogs/viewdialog.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/dialogtemplate.h"
#include "tests/dialogs/dialogsfixture.h"

#include <QApplication>
#include <QTimer>

#include <optional>
#include <string>

namespace {

// Clicks through the View dialog, the colour chooser and the reset question as a user would, then
// compares the settings, the check boxes and the ini text with what each path should leave. A
// reset button does not return until its question is answered, so a test queues the answer with
// AnswerResetQuestion before it clicks; the queued code notes the question in Questions. The print
// resets run on a small template dialog and on a colour array owned by the test, so the stored
// print colours can be shown to stay untouched.
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// A screen scheme where every colour differs from both built-in tables.
DisplayColourScheme OwnScreenColours()
{
    // Entry 0 stays zero, because the colours are numbered from 1. Whole schemes are compared with
    // ==, so that entry needs a fixed value too.
    DisplayColourScheme colours{};
    // Entry 1 becomes RGB(10, 7, 3) and entry 9 becomes RGB(90, 7, 3). The product has to fit in
    // eight bits, which holds up to entry 25; beyond that two entries could no longer be told
    // apart by their tens.
    for (int k = 1; k <= DisplayColourCount; ++k)
        colours[static_cast<std::size_t>(k)] = RGB(static_cast<std::uint8_t>(10 * k), 7, 3);
    return colours;
}

// How the test answers the reset question when it is asked.
struct ResetAnswer {
    // The defaults mean a plain Yes. Cases that expect no question pass {} and their answer is not
    // used.
    bool Yes = true;
    bool DisableWarning = false;
};

class ColourSchemesTest : public DialogsFixture {
protected:
    ColourSchemesTest() { AddPerson("Ann", DayNumberOf(1960, 3, 4)); }
    // The dialog was built on *Window, so it goes first; the base destructor closes the window
    // afterwards.
    ~ColourSchemesTest() override { View.reset(); }

    // The main window has to exist before the dialog takes a reference to it. The dialog is shown
    // with show(), which returns at once, so the test can go on to click its buttons.
    ViewDialog& OpenView()
    {
        OpenMainWindow();
        View = std::make_unique<ViewDialog>(*Window, Settings);
        EXPECT_TRUE(View->Create());
        View->show();
        return *View;
    }

    // Answers the next reset question as told, noting the question and that it was asked.
    void AnswerResetQuestion(ResetAnswer answer)
    {
        // A timer of 0 ms fires when an event loop next runs, which is the loop of the question
        // itself. Call this before the click that asks: afterwards would be too late, as the click
        // is still waiting for the answer. If no question is open when it fires, nothing is
        // recorded.
        QTimer::singleShot(0, [this, answer] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // The list holds every top-level window, the main window and the View dialog among
                // them, so the cast picks out the question and the visibility test skips one that
                // is already closed.
                auto* reset = dynamic_cast<ResetDialog*>(widget);
                if (reset == nullptr || !reset->isVisible())
                    continue;
                // The text is read and the box ticked before Yes or No is clicked, since that
                // click ends the dialog.
                Questions.push_back(reset->GetDlgItemText(ResetDialog::QuestionText, 400));
                if (answer.DisableWarning)
                    QTest::mouseClick(reset->GetDlgItem(ResetDialog::DisableWarningBox), Qt::LeftButton);
                QTest::mouseClick(reset->GetDlgItem(answer.Yes ? IDOK : IDCANCEL), Qt::LeftButton);
                // One queued answer serves one question, so the size of Questions counts how often
                // the user was asked.
                return;
            }
        });
    }

    std::unique_ptr<ViewDialog> View;
    std::vector<std::string> Questions;
};

struct SlotCase {
    const char* Label;
    // The number of colours in the scheme. It must be at least 3, because the test starts from
    // scheme[2].
    int Count;
};

class CustomSlots : public ColourSchemesTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(CustomSlots, TheSchemeFillsTheSlotsAndWhiteTheRest)
{
    const int count = GetParam().Count;
    std::vector<COLORREF> scheme;
    // The vector counts from 0 and the colours from 1, so scheme[0] is RGB(1, 0, 0) and scheme[2]
    // is RGB(3, 0, 0).
    for (int k = 1; k <= count; ++k)
        scheme.push_back(RGB(static_cast<std::uint8_t>(k), 0, 0));
    std::vector<ChooseColorCall> calls;
    std::optional<COLORREF> reply = RGB(4, 5, 6);
    // The answerer holds reply by reference, so setting reply to nullopt further down turns the
    // next call into a cancelled one without installing another answerer.
    ColourChooser.Set([&](const ChooseColorCall& call) {
        calls.push_back(call);
        return reply;
    });
    COLORREF colour = scheme[2];
    bool changed = false;
    EXPECT_TRUE(ChooseColour(colour, scheme, nullptr, changed));
    EXPECT_EQ(colour, RGB(4, 5, 6));
    EXPECT_TRUE(changed);

    // Cancelled: nothing changes, and the next opening starts from the scheme again.
    reply = std::nullopt;
    // The accepted call left this true; without clearing it the check after the cancelled call
    // could not pass.
    changed = false;
    EXPECT_FALSE(ChooseColour(colour, scheme, nullptr, changed));
    EXPECT_EQ(colour, RGB(4, 5, 6));
    EXPECT_FALSE(changed);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Initial, scheme[2]);
    // The second opening starts from the colour accepted in the first, although the scheme still
    // holds RGB(3, 0, 0) at that place.
    EXPECT_EQ(calls[1].Initial, RGB(4, 5, 6));
    for (const ChooseColorCall& call : calls) {
        for (int slot = 0; slot < static_cast<int>(CustomColourSlots); ++slot) {
            const COLORREF expected = slot < count ? scheme[static_cast<std::size_t>(slot)] : White;
            EXPECT_EQ(call.CustomColours[static_cast<std::size_t>(slot)], expected) << slot;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, CustomSlots,
                         testing::Values(SlotCase{"Screen", DisplayColourCount}, SlotCase{"Print", PrintColourCount}),
                         [](const testing::TestParamInfo<SlotCase>& info) { return info.param.Label; });

// One press of a reset button: the warning flag before it, the answer given if the question
// appears, whether the colours change, and the flag afterwards.
struct DisplayResetCase {
    const char* Label;
    int Button;
    bool Warning;
    ResetAnswer Answer;
    bool Resets;
    bool WarningAfter;
};

class DisplayResets : public ColourSchemesTest, public testing::WithParamInterface<DisplayResetCase> {};

TEST_P(DisplayResets, TheButtonsAskUnlessTheWarningIsOff)
{
    const DisplayResetCase& c = GetParam();
    ChartSettings& settings = Settings;
    // These values differ from what a monochrome reset leaves: thick solid must turn into broken
    // and pen width 2 into 1. They are also what Cancel has to bring back at the end.
    settings.DisplayColours = OwnScreenColours();
    settings.DisplayLineType = DisplayThickSolid;
    settings.DisplayPenWidth = 2;
    settings.DisplayResetWarning = c.Warning;
    OpenView();
    if (c.Warning)
        AnswerResetQuestion(c.Answer);
    QTest::mouseClick(View->GetDlgItem(c.Button), Qt::LeftButton);

    const bool mono = c.Button == ViewDialog::MonoResetButton;
    if (c.Warning) {
        EXPECT_EQ(Beeps, std::vector<unsigned>{MB_ICONEXCLAMATION});
        ASSERT_EQ(Questions.size(), 1u);
        EXPECT_EQ(Questions[0], mono ? DisplayMonoResetQuestion() : DisplayColourResetQuestion());
    } else {
        EXPECT_TRUE(Beeps.empty());
        EXPECT_TRUE(Questions.empty());
    }
    // Answering No must leave the colours and the curve style alone, even when the box was ticked
    // in the same dialog.
    if (!c.Resets) {
        EXPECT_EQ(settings.DisplayColours, OwnScreenColours());
        EXPECT_EQ(settings.DisplayLineType, DisplayThickSolid);
    } else if (mono) {
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(settings.DisplayColours[static_cast<std::size_t>(k)], DefaultMonoScheme[static_cast<std::size_t>(k)]);
        // The icon background is white although the table holds black for it.
        EXPECT_EQ(DefaultMonoScheme[9], Black);
        EXPECT_EQ(settings.DisplayColours[9], White);
        EXPECT_EQ(settings.DisplayLineType, DisplayBroken);
        EXPECT_EQ(settings.DisplayPenWidth, 1);
        EXPECT_EQ(View->IsDlgButtonChecked(DisplayBroken), BST_CHECKED);
        EXPECT_EQ(View->IsDlgButtonChecked(DisplayThickSolid), BST_UNCHECKED);
        // With broken curves the line pattern tells one curve from another, so the pen styles of
        // curves 1 and 2 must differ.
        EXPECT_NE(settings.CurvePenStyles[1], settings.CurvePenStyles[2]);
        EXPECT_EQ(settings.BackgroundBrush, CreateSolidBrush(White));
    } else {
        EXPECT_EQ(settings.DisplayColours, DefaultColourScheme);
        EXPECT_EQ(settings.DisplayLineType, DisplayThickSolid); // the curve style stays
        // The background brush is made from entry 5 of the scheme, so a reset has to renew it
        // together with the colours.
        EXPECT_EQ(settings.BackgroundBrush, CreateSolidBrush(DefaultColourScheme[5]));
    }
    EXPECT_EQ(settings.DisplayResetWarning, c.WarningAfter);
    EXPECT_EQ(settings.PrintResetWarning, true);
    const std::string ini = Ini();
    // The file is written just when this question switched the warning off, whether the answer was
    // Yes or No. In the other cases no ini file exists, and Ini() gives an empty string.
    if (c.Warning && !c.WarningAfter) {
        EXPECT_NE(ini.find("DisplayResetWarning=0"), std::string::npos);
        EXPECT_NE(ini.find("PrintResetWarning=1"), std::string::npos);
    } else {
        EXPECT_EQ(ini, "");
    }
    // The reset itself is saved only by the View dialog's OK; Cancel undoes it.
    EXPECT_EQ(ini.find("Colour1D"), std::string::npos);
    QTest::mouseClick(View->GetDlgItem(IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(settings.DisplayColours, OwnScreenColours());
}

// In ColourDisableAndNo the answer {false, true} keeps the colours but still turns the warning
// off, while MonoDisableAndYes does both. The labels become test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayResets,
    testing::Values(
        DisplayResetCase{"ColourYes", ViewDialog::ColourResetButton, true, {true, false}, true, true},
        DisplayResetCase{"ColourNo", ViewDialog::ColourResetButton, true, {false, false}, false, true},
        DisplayResetCase{"ColourNoWarning", ViewDialog::ColourResetButton, false, {}, true, false},
        DisplayResetCase{"ColourDisableAndNo", ViewDialog::ColourResetButton, true, {false, true}, false, false},
        DisplayResetCase{"MonoYes", ViewDialog::MonoResetButton, true, {true, false}, true, true},
        DisplayResetCase{"MonoNoWarning", ViewDialog::MonoResetButton, false, {}, true, false},
        DisplayResetCase{"MonoDisableAndYes", ViewDialog::MonoResetButton, true, {true, true}, true, false}),
    [](const testing::TestParamInfo<DisplayResetCase>& info) { return info.param.Label; });

TEST_F(ColourSchemesTest, AfterDisablingWithNoTheNextResetDoesNotAsk)
{
    Settings.DisplayColours = OwnScreenColours();
    OpenView();
    AnswerResetQuestion({false, true});
    QTest::mouseClick(View->GetDlgItem(ViewDialog::ColourResetButton), Qt::LeftButton);
    EXPECT_EQ(Settings.DisplayColours, OwnScreenColours());
    ASSERT_EQ(Questions.size(), 1u);
    // No answer is queued for this click. Questions staying at 1 while entry 9 turns white shows
    // that the reset went ahead unasked.
    QTest::mouseClick(View->GetDlgItem(ViewDialog::MonoResetButton), Qt::LeftButton);
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Settings.DisplayColours[9], White);
}

TEST_F(ColourSchemesTest, EscapeInTheResetDialogAnswersNoWithTheBoxCounted)
{
    OpenMainWindow();
    // AnswerResetQuestion ends the dialog with a button, so the Escape key needs a handler of its
    // own.
    QTimer::singleShot(0, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* reset = dynamic_cast<ResetDialog*>(widget); reset != nullptr && reset->isVisible()) {
                QTest::mouseClick(reset->GetDlgItem(ResetDialog::DisableWarningBox), Qt::LeftButton);
                QTest::keyClick(reset, Qt::Key_Escape);
            }
        }
    });
    // The call names the print warning, so the tick must clear that flag and leave the display
    // flag on.
    EXPECT_FALSE(ConfirmColourReset(Settings, ResetWarning::Print, PrintMonoResetQuestion(), Window.get()));
    EXPECT_FALSE(Settings.PrintResetWarning);
    EXPECT_TRUE(Settings.DisplayResetWarning);
    EXPECT_NE(Ini().find("PrintResetWarning=0"), std::string::npos);
}

TEST(ResetQuestions, EachStatementIsFollowedByTwoLineBreaksAndTheQuestion)
{
    EXPECT_EQ(DisplayColourResetQuestion(),
              "This will reset your display to the default colours, causing any existing colour scheme to be lost."
              "\r\n\r\nDo you want to reset the display colours?");
    EXPECT_EQ(DisplayMonoResetQuestion(),
              "This will reset your display to use the default monochrome colour scheme, causing any existing colour "
              "scheme to be lost.\r\n\r\nDo you want to reset the display colours?");
    EXPECT_EQ(PrintFromScreenResetQuestion(),
              "This will change your print colours so that they are the same as your current display colours. This "
              "will cause any existing colour scheme to be lost.\r\n\r\nDo you want to reset the print colours?");
    EXPECT_EQ(PrintMonoResetQuestion(),
              "This will change your print colours to the default monochrome colour scheme, causing any existing "
              "colour scheme to be lost.\r\n\r\nDo you want to reset the print colours?");
}

// A stand-in for the print dialog with its three curve buttons.
DialogTemplate PrintCurvesTemplate()
{
    // The monochrome reset finds the curve buttons by their ids in the dialog it is given, so
    // three radio buttons are enough here.
    return {"Print", "Helv", 8, DialogCaption | DialogModalFrame, {0, 0, 100, 60},
            {
                {PrintThinSolid, ControlKind::AutoRadioButton, "Thin", {4, 4, 60, 10}},
                {PrintThickSolid, ControlKind::AutoRadioButton, "Thick", {4, 16, 60, 10}},
                {PrintBroken, ControlKind::AutoRadioButton, "Broken", {4, 28, 60, 10}},
            }};
}

TEST_F(ColourSchemesTest, PrintColoursFromTheScreenTakeTheTextColourAndAWhiteTitle)
{
    Settings.DisplayColours = OwnScreenColours();
    Settings.PrintResetWarning = false;
    Dialog print(PrintCurvesTemplate(), nullptr);
    PrintColourScheme colours{};
    // RGB(1, 1, 1) matches none of the colours expected below, so an entry the reset forgot to set
    // would show up.
    colours.fill(RGB(1, 1, 1));
    bool changed = false;
    ASSERT_TRUE(ResetPrintColoursFromScreen(print, Settings, colours, changed));
    EXPECT_TRUE(changed);
    const DisplayColourScheme screen = OwnScreenColours();
    // Entry 7 is left out because it becomes white instead of following the screen. Entries 9 and
    // 10 have no partner of the same number: both take screen entry 6, here RGB(60, 7, 3).
    for (int k : {1, 2, 3, 4, 5, 6, 8})
        EXPECT_EQ(colours[static_cast<std::size_t>(k)], screen[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(colours[7], White);
    EXPECT_EQ(colours[9], screen[6]);
    EXPECT_EQ(colours[10], screen[6]);
    EXPECT_EQ(colours[11], Black);
    EXPECT_EQ(Settings.PrintColours, DefaultMonoScheme); // only the working copy changes
    EXPECT_EQ(Ini(), "");
}

TEST_F(ColourSchemesTest, PrintColoursToMonoSwitchTheCurvesToBroken)
{
    Settings.PrintResetWarning = false;
    Dialog print(PrintCurvesTemplate(), nullptr);
    // Thick starts checked, so the test also proves that the reset clears the old choice when it
    // checks Broken.
    print.CheckDlgButton(PrintThickSolid, BST_CHECKED);
    PrintColourScheme colours{};
    colours.fill(RGB(1, 1, 1));
    bool changed = false;
    ASSERT_TRUE(ResetPrintColoursToMono(print, Settings, colours, changed));
    EXPECT_TRUE(changed);
    for (int k = 1; k <= PrintColourCount; ++k)
        EXPECT_EQ(colours[static_cast<std::size_t>(k)], DefaultMonoScheme[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(print.IsDlgButtonChecked(PrintBroken), BST_CHECKED);
    EXPECT_EQ(print.IsDlgButtonChecked(PrintThickSolid), BST_UNCHECKED);
    EXPECT_EQ(print.IsDlgButtonChecked(PrintThinSolid), BST_UNCHECKED);
}

TEST_F(ColourSchemesTest, APrintResetAnsweredNoChangesNothing)
{
    Dialog print(PrintCurvesTemplate(), nullptr);
    print.show();
    PrintColourScheme colours{};
    colours.fill(RGB(1, 1, 1));
    const PrintColourScheme before = colours;
    bool changed = false;
    // PrintResetWarning keeps its initial true here, so the reset asks, and the answer must be
    // waiting before the call.
    AnswerResetQuestion({false, false});
    EXPECT_FALSE(ResetPrintColoursToMono(print, Settings, colours, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(colours, before);
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0], PrintMonoResetQuestion());
    EXPECT_TRUE(Settings.PrintResetWarning);
}

TEST_F(ColourSchemesTest, ApplyWithoutALegendOnlyRepaintsTheMainWindow)
{
    // Set before the window opens, since the window opens its legend while it first settles.
    Settings.DisplayLegend = false;
    MainWindow& window = OpenMainWindow();
    ASSERT_EQ(window.Legend(), nullptr);
    Settings.DisplayColours[5] = RGB(1, 2, 3);
    ApplyDisplaySettings(window, Settings, LegendRebuild::Yes);
    Settle();
    EXPECT_EQ(window.Legend(), nullptr);
    EXPECT_FALSE(Settings.DisplayLegend);
    EXPECT_EQ(Settings.BackgroundBrush, CreateSolidBrush(RGB(1, 2, 3)));
    // QRgb holds alpha, red, green and blue from the top byte down, so masking off alpha turns
    // RGB(1, 2, 3) into 0x010203. The point 40 pixels below the centre has to lie on bare
    // background.
    EXPECT_EQ(window.grab().toImage().pixelColor(window.width() / 2, window.height() / 2 + 40).rgb() & 0xFFFFFF,
              0x010203u);
}

TEST_F(ColourSchemesTest, RebuildingTheLegendKeepsItsSettingAndSavesNothing)
{
    MainWindow& window = OpenMainWindow();
    ASSERT_NE(window.Legend(), nullptr);
    ApplyDisplaySettings(window, Settings, LegendRebuild::Yes);
    // The old legend is gone as soon as the call returns, and the new one appears once Settle has
    // run the queued events. In between, DisplayLegend must stay true, or closing the old legend
    // would count as the user switching it off.
    EXPECT_EQ(window.Legend(), nullptr);
    EXPECT_TRUE(Settings.DisplayLegend);
    EXPECT_FALSE(Settings.ShuttingDown);
    Settle();
    EXPECT_NE(window.Legend(), nullptr);
    EXPECT_EQ(Ini(), "");
}

} // namespace
