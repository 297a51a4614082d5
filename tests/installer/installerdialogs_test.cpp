/*
 * Opens the installer's dialogs for real, presses their buttons from inside their modal loops and
 * checks the results, the field texts and the install state they leave. Execute blocks until a
 * dialog ends, so a test that calls it first queues its clicks with WhenModal. The template tests
 * compare plain data and open no window. The target and copy tests build on InstallerFixture: they
 * read the control file into State first, take message box answers from Answers in order and find
 * the boxes shown in Boxes.
 */
#include "installer/statusdialog.h"
#include "installer/statusdialogview.h"
#include "installer/targetdialog.h"
#include "installer/tellmemoredialog.h"
#include "installer/welcomedialog.h"

#include "installer/checkinffile.h"
#include "installer/copyfiles.h"
#include "installer/installmessages.h"
#include "tests/installer/installerfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPalette>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace {

// Runs action once the modal loop that is about to start is running.
void WhenModal(std::function<void()> action)
{
    // A timer of 0 ms fires only when an event loop runs, so an action queued before Execute runs
    // inside the dialog's own loop. Called after Execute, it would come too late, as Execute
    // returns only when the dialog has ended.
    QTimer::singleShot(0, qApp, std::move(action));
}

void Click(Dialog& dialog, int id)
{
    // The cast gives null both for an unknown id and for a control that is no button. The ASSERT
    // then leaves only this function, not the calling test, so the caller goes on without the
    // click.
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

void PressEscape(Dialog& dialog)
{
    // sendEvent delivers the key at once and straight to the dialog, so the result does not depend
    // on which window or control has the focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &press);
}

template <typename T>
T* OpenDialogOf()
{
    // The list of top-level widgets also holds hidden ones, hence the test for visibility: a
    // dialog that was closed but still exists does not count as open.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<T*>(widget); found != nullptr && found->isVisible())
            return found;
    // Null tells the caller that no such dialog is open; the copy test relies on it to see that
    // the status dialog is gone.
    return nullptr;
}

// One expected control. Width and height are not part of the row, so a change of a control's size
// passes unnoticed here.
struct ControlRow {
    int Id;
    ControlKind Kind;
    const char* Text;
    int X;
    int Y;
};

// One dialog template with what it must hold. Make is a function, so the template is built when
// the test runs and not when the cases are registered.
struct TemplateCase {
    const char* Name;
    std::function<DialogTemplate()> Make;
    // Only the extent is compared; the two leading zeros of each case are never checked against
    // the template's origin.
    DialogRect Size;
    std::vector<ControlRow> Rows;
};

class InstallerTemplates : public testing::TestWithParam<TemplateCase> {};

TEST_P(InstallerTemplates, HoldTheControlsOfTheirResource)
{
    const DialogTemplate t = GetParam().Make();
    EXPECT_EQ(t.FontName, "MS Sans Serif");
    EXPECT_EQ(t.FontPointSize, 8);
    EXPECT_EQ(t.Place.Extent, GetParam().Size.Extent);
    EXPECT_EQ(t.Style & DialogCaption, 0u) << "no caption";
    // A fatal check, because the loop below uses the same index for both lists and would read past
    // the end of Rows if the template had more controls.
    ASSERT_EQ(t.Controls.size(), GetParam().Rows.size());
    // Controls are matched by position, so the order in the template counts: swapping two of them
    // fails even when both are correct in themselves.
    for (std::size_t i = 0; i < t.Controls.size(); ++i) {
        const ControlTemplate& control = t.Controls[i];
        const ControlRow& row = GetParam().Rows[i];
        EXPECT_EQ(control.Id, row.Id) << i;
        EXPECT_EQ(control.Kind, row.Kind) << i;
        EXPECT_EQ(control.Text, row.Text) << i;
        EXPECT_EQ(control.Place.Origin.x, row.X) << i;
        EXPECT_EQ(control.Place.Origin.y, row.Y) << i;
    }
}

// The rows stand in the order of the template's controls. Ids 1 and 2 are the values of IDOK and
// IDCANCEL, which is how the tests below press Continue, OK, Exit and Cancel; 101 and 102 are
// numbered per dialog, so 101 is a button in WELCOME, the edit field in TARGET and a text in
// STATUS.
INSTANTIATE_TEST_SUITE_P(
    Installer, InstallerTemplates,
    testing::Values(
        TemplateCase{"WELCOME", WelcomeTemplate, {0, 0, 273, 139},
                     {{UnaddressedId, ControlKind::Icon, "ICON1", 17, 12},
                      {UnaddressedId, ControlKind::StaticText, "Welcome to Ondulor, the biorhythm program for Windows!", 55, 19},
                      {UnaddressedId, ControlKind::StaticText,
                       "Press Continue if you want to go ahead and install Ondulor on your PC.", 25, 44},
                      {UnaddressedId, ControlKind::StaticText, "Press Tell me more! to find out more about Ondulor.", 25, 66},
                      {UnaddressedId, ControlKind::StaticText, "Press Exit if you do not want to proceed.", 25, 88},
                      {1, ControlKind::DefPushButton, "&Continue", 25, 113},
                      {101, ControlKind::PushButton, "&Tell me more!", 110, 113},
                      {2, ControlKind::PushButton, "&Exit", 195, 113}}},
        TemplateCase{"TELLMEMORE", TellMeMoreTemplate, {0, 0, 282, 180},
                     {{UnaddressedId, ControlKind::Icon, "ICON1", 12, 13},
                      {UnaddressedId, ControlKind::StaticText, "Here's what Ondulor can do for you...", 51, 18},
                      {UnaddressedId, ControlKind::StaticText,
                       "Displays physical, emotional, intellectual and intuitional biorhythms - and you can choose "
                       "the colours!",
                       23, 44},
                      {UnaddressedId, ControlKind::StaticText,
                       "Keeps details of up to 50 people, with their names, dates of birth, and customized chart "
                       "titles.",
                       22, 72},
                      {UnaddressedId, ControlKind::StaticText, "Provides detailed interpretations of your biorhythms.", 22, 101},
                      {UnaddressedId, ControlKind::StaticText, "Offers chart and interpretation printouts in a variety of formats.",
                       22, 119},
                      {UnaddressedId, ControlKind::StaticText, "Shows you what your biorhythms are doing even when iconized!", 22,
                       137},
                      {1, ControlKind::DefPushButton, "&OK", 116, 160}}},
        TemplateCase{"TARGET", TargetTemplate, {0, 0, 226, 138},
                     {{UnaddressedId, ControlKind::Icon, "ICON1", 11, 9},
                      {UnaddressedId, ControlKind::StaticText, "Please choose where you would like to install Ondulor...", 50, 11},
                      {101, ControlKind::Edit, "c:\\target", 48, 39},
                      {UnaddressedId, ControlKind::StaticText,
                       "If you want to change the destination, type the disk letter and directory into the box. "
                       "Press Continue when you are ready.",
                       18, 61},
                      {UnaddressedId, ControlKind::StaticText, "Press Exit if you want to quit the installation.", 17, 93},
                      {1, ControlKind::DefPushButton, "&Continue", 50, 113},
                      {2, ControlKind::PushButton, "&Exit", 125, 113}}},
        TemplateCase{"STATUS", StatusTemplate, {0, 0, 123, 75},
                     {{101, ControlKind::StaticText, "Installing file:", 5, 5},
                      {102, ControlKind::StaticText, "", 6, 18},
                      {2, ControlKind::DefPushButton, "&Cancel", 41, 54}}}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.Name); });

TEST(WelcomeDialogFlow, TellMeMoreComesBackToTheWelcomeThenContinue)
{
    WelcomeDialog welcome(nullptr);
    bool sawTellMeMore = false;
    WhenModal([&] {
        // Queued before the click that opens the second dialog, so that it is already waiting when
        // that dialog starts to take events.
        WhenModal([&] {
            auto* tellMeMore = OpenDialogOf<TellMeMoreDialog>();
            // Remembered in a flag rather than asserted here: if the second dialog does not
            // appear, the step below still presses Continue, so the test ends with a failure
            // instead of waiting for ever.
            sawTellMeMore = tellMeMore != nullptr;
            if (tellMeMore != nullptr)
                Click(*tellMeMore, IDOK);
            // Queued after OK is pressed, so the welcome is looked at in a later turn of the event
            // loop and not in the middle of the click that closes the second dialog.
            WhenModal([&] {
                EXPECT_TRUE(welcome.isVisible()) << "the welcome stays open";
                Click(welcome, IDOK);
            });
        });
        Click(welcome, WelcomeDialog::TellMeMoreButton);
    });
    EXPECT_EQ(welcome.Execute(), IDOK);
    EXPECT_TRUE(sawTellMeMore);
}

// One way to leave the welcome dialog and the result Execute must give for it.
struct EndCase {
    const char* Name;
    int Press; // a button id, or 0 for the Escape key
    int Result;
};

class WelcomeEnds : public testing::TestWithParam<EndCase> {};

TEST_P(WelcomeEnds, WithTheResultOfTheButton)
{
    WelcomeDialog welcome(nullptr);
    WhenModal([&] {
        if (GetParam().Press != 0)
            Click(welcome, GetParam().Press);
        else
            PressEscape(welcome);
    });
    EXPECT_EQ(welcome.Execute(), GetParam().Result);
}

// Exit and Escape must give the same result, so the caller of the dialog needs no separate case
// for the key.
INSTANTIATE_TEST_SUITE_P(Installer, WelcomeEnds,
                         testing::Values(EndCase{"Continue", IDOK, IDOK}, EndCase{"Exit", IDCANCEL, IDCANCEL},
                                         EndCase{"Escape", 0, IDCANCEL}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

class TargetDialogTest : public InstallerFixture {
protected:
    void SetUp() override
    {
        // The order matters: the base class sets up the drives, the control file must be on the
        // disk before it is checked, and the log is open before CheckInfFile, which writes to it.
        // If the last ASSERT fails, the test body does not run.
        InstallerFixture::SetUp();
        WriteThreeFileProduct();
        OpenLog();
        ASSERT_TRUE(CheckInfFile(State, nullptr));
    }

    // Runs the dialog: types text (unless null) into the field, presses Continue,
    // then whatever follow does; gives the dialog's result and the field's text.
    std::pair<int, std::string> Run(const char* text, std::function<void(TargetDialog&)> follow = {})
    {
        TargetDialog dialog(State, nullptr);
        std::string fieldAtStart;
        std::string fieldAfter;
        WhenModal([&] {
            // Read before the test's own text goes in, since this is the only moment at which the
            // offered directory can be seen.
            fieldAtStart = dialog.GetDlgItemText(TargetDialog::TargetDirField, 256);
            if (text != nullptr)
                dialog.SetDlgItemText(TargetDialog::TargetDirField, text);
            Click(dialog, IDOK);
            // Read right after Continue, while the dialog may still be open, so the result shows
            // what Continue itself did to the text, such as adding the final backslash.
            fieldAfter = dialog.GetDlgItemText(TargetDialog::TargetDirField, 256);
            // If Continue did not end the dialog, something else must, or Execute would never
            // return. A follow given by the test therefore has to end the dialog itself; without
            // one, Exit is pressed.
            if (!dialog.IsEnded()) {
                if (follow)
                    follow(dialog);
                else
                    Click(dialog, IDCANCEL);
            }
        });
        const int result = dialog.Execute();
        FieldAtStart = fieldAtStart;
        return {result, fieldAfter};
    }

    // The text the field held before Run changed it, kept here because Run already returns two
    // values.
    std::string FieldAtStart;
};

TEST_F(TargetDialogTest, OffersTheDefaultAndContinueMakesIt)
{
    Answers = {IDYES};
    const auto [result, field] = Run(nullptr);
    EXPECT_EQ(FieldAtStart, "C:\\ONDULOR");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(field, "C:\\ONDULOR\\");
    EXPECT_TRUE(State.TargetChosen);
    EXPECT_EQ(State.TargetDir, "C:\\ONDULOR\\");
    EXPECT_TRUE(std::filesystem::is_directory(Home / "ONDULOR"));
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONQUESTION | MB_YESNO);
}

TEST_F(TargetDialogTest, TheFieldTurnsTypedLettersIntoCapitals)
{
    TargetDialog dialog(State, nullptr);
    auto* field = qobject_cast<QLineEdit*>(dialog.GetDlgItem(TargetDialog::TargetDirField));
    ASSERT_NE(field, nullptr);
    WhenModal([&] {
        field->setFocus();
        // With everything selected, insert replaces the offered directory. Without it the new text
        // would be added to C:\ONDULOR and the comparison with D:\APPS alone would fail.
        field->selectAll();
        field->insert(QStringLiteral("d:\\apps"));
        PressEscape(dialog);
    });
    // The dialog is a local of the test, so the field can still be read after the modal loop has
    // ended.
    dialog.Execute();
    EXPECT_EQ(field->text().toStdString(), "D:\\APPS");
}

// The field takes the dialog's first focus with its text selected, so what the
// user types replaces the offered directory.
TEST_F(TargetDialogTest, TypingAtOnceReplacesTheOfferedDirectory)
{
    TargetDialog dialog(State, nullptr);
    auto* field = qobject_cast<QLineEdit*>(dialog.GetDlgItem(TargetDialog::TargetDirField));
    ASSERT_NE(field, nullptr);
    std::string selected;
    WhenModal([&] {
        // Qt reports a focus widget only for the active window, so the dialog has to be activated
        // before the wait below can succeed.
        dialog.activateWindow();
        QElapsedTimer waited;
        waited.start();
        // The window system may grant the focus later, so events are handled in slices of up to 20
        // ms until it arrives. After 5 seconds the loop gives up and the checks after Execute
        // decide, so the test cannot hang here.
        while (QApplication::focusWidget() != field && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Taken before the insert, which removes the selection.
        selected = field->selectedText().toStdString();
        field->insert(QStringLiteral("d:\\apps")); // as typed: it takes the place of the selection
        PressEscape(dialog);
    });
    dialog.Execute();
    EXPECT_EQ(selected, "C:\\ONDULOR");
    EXPECT_EQ(field->text().toStdString(), "D:\\APPS");
}

TEST_F(TargetDialogTest, NoToTheQuestionKeepsTheDialogOpenWithTheText)
{
    // After No the field already ends with a backslash, but nothing is chosen and no directory is
    // made: the text is completed before the question, the rest depends on the answer. The follow
    // step presses Exit, because the dialog is still open.
    Answers = {IDNO};
    bool stayedOpen = false;
    const auto [result, field] = Run("C:\\ELSEWHERE", [&](TargetDialog& dialog) {
        stayedOpen = dialog.isVisible();
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(field, "C:\\ELSEWHERE\\");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(State.TargetChosen);
    EXPECT_FALSE(std::filesystem::exists(Home / "ELSEWHERE"));
}

TEST_F(TargetDialogTest, ExitLeavesNothingChosen)
{
    TargetDialog dialog(State, nullptr);
    // Continue is never pressed, so no question may be asked either; the empty Boxes below checks
    // that.
    WhenModal([&] { Click(dialog, IDCANCEL); });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_FALSE(State.TargetChosen);
    EXPECT_TRUE(Boxes.empty());
}

class StatusDialogTest : public InstallerFixture {
protected:
    // Declared before View, which takes its address: members are built in this order and destroyed
    // in reverse, so the window outlives the view that enables and disables it.
    QWidget MainWindow;
    StatusDialogView View{&MainWindow};
};

TEST_F(StatusDialogTest, OpenDisablesTheMainWindowAndCloseEnablesIt)
{
    View.Open();
    // Fatal, as the checks below go through this pointer. It is null again after Close, so nobody
    // may keep it across a Close.
    ASSERT_NE(View.Dialog(), nullptr);
    EXPECT_FALSE(MainWindow.isEnabled());
    EXPECT_EQ(View.Dialog()->GetDlgItemText(StatusDialog::TitleText, 64), "Installing file:");
    View.Close();
    EXPECT_EQ(View.Dialog(), nullptr);
    EXPECT_TRUE(MainWindow.isEnabled());
    View.Close(); // a second close is harmless
    EXPECT_TRUE(MainWindow.isEnabled());
}

TEST_F(StatusDialogTest, ShowsTheFileAndThePercentage)
{
    View.Open();
    const int barWidth = View.Dialog()->Geometry().Width();
    ASSERT_GT(barWidth, 0);
    // The percentage counts the file being installed as done and is rounded down: 1 * 100 / 3
    // gives 33, 2 * 100 / 3 gives 66 and not 67, and 3 of 3 gives 100. In the same way the first
    // of 20 files gives 5.
    const std::vector<std::pair<int, int>> percentsOfThree = {{1, 33}, {2, 66}, {3, 100}};
    for (const auto& [j, percent] : percentsOfThree) {
        View.StartFile("FILE" + std::to_string(j), j, 3);
        EXPECT_EQ(View.Dialog()->GetDlgItemText(StatusDialog::FileText, 64), "FILE" + std::to_string(j));
        EXPECT_EQ(View.Dialog()->CurrentProgress().Percent, percent);
        // Even the smallest progress fills at least one pixel, and the fill never goes beyond the
        // bar.
        EXPECT_GE(View.Dialog()->CurrentProgress().Fill, 1);
        EXPECT_LE(View.Dialog()->CurrentProgress().Fill, barWidth);
    }
    View.StartFile("FIRST", 1, 20);
    EXPECT_EQ(View.Dialog()->CurrentProgress().Percent, 5);
}

TEST_F(StatusDialogTest, TheBarIsFilledWithTheFaceColourUpToTheProgress)
{
    View.Open();
    // The second of three files leaves the bar partly filled, so both colours are there to be
    // sampled.
    View.StartFile("B.DAT", 2, 3);
    StatusDialog& dialog = *View.Dialog();
    const QImage shot = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Rect& bar = dialog.Geometry();
    const int fill = dialog.CurrentProgress().Fill;
    const QRgb face = dialog.palette().color(QPalette::Button).rgb() & 0xFFFFFF;
    // The mask drops the alpha byte, which the inversion would otherwise turn over as well. A face
    // colour of C0C0C0, for example, gives 3F3F3F.
    const QRgb inverse = ~face & 0xFFFFFF;
    const int y = bar.bottom - 2; // below the percentage
    // Keeps the samples below inside the picture from the right.
    ASSERT_LT(bar.right, shot.width());
    EXPECT_EQ(shot.pixel(bar.left + 2, y) & 0xFFFFFF, face);
    // The samples lie on both sides of the edge of the fill. With the bar at 10 and a fill of 60
    // they are at 69, the last filled pixel, and at 71, just past it; 70 itself is left out.
    EXPECT_EQ(shot.pixel(bar.left + fill - 1, y) & 0xFFFFFF, face);
    EXPECT_EQ(shot.pixel(bar.left + fill + 1, y) & 0xFFFFFF, inverse);
    EXPECT_EQ(shot.pixel(bar.right - 2, y) & 0xFFFFFF, inverse);
}

TEST_F(StatusDialogTest, CancelIsNotedUntilTheNextFile)
{
    View.Open();
    View.StartFile("A.DAT", 1, 3);
    // Nothing is noted before the click. After it the view answers true until StartFile begins
    // another file, so a Cancel belongs to one file and is not carried over to the next.
    EXPECT_FALSE(View.PumpStatusMessages());
    Click(*View.Dialog(), IDCANCEL);
    EXPECT_TRUE(View.PumpStatusMessages());
    EXPECT_TRUE(View.Dialog()->isVisible()) << "Cancel only asks";
    View.StartFile("B.DAT", 2, 3);
    EXPECT_FALSE(View.PumpStatusMessages());
}

class CopyWithStatusDialog : public InstallerFixture {
protected:
    void SetUp() override
    {
        InstallerFixture::SetUp();
        WriteThreeFileProduct();
        // The copying installs files through the version library, so VER.DLL has to be in the
        // system directory first.
        UseVersionLibrary(ONDULOR_VERDLL_PATH);
        std::filesystem::create_directories(Home / "ONDULOR");
        OpenLog();
        ASSERT_TRUE(CheckInfFile(State, nullptr));
        // No target dialog runs in these tests, so its result is put in by hand, with the final
        // backslash that the dialog would leave, and the directory is made above.
        State.TargetDir = "C:\\ONDULOR\\";
    }

    // Copies with Cancel pressed while the first file is installed.
    bool CopyCancellingTheFirstFile()
    {
        QWidget mainWindow;
        StatusDialogView view(&mainWindow);
        // The status dialog is shown and painted before the first file; the click
        // comes once it names that file.
        QTimer clicker;
        // With an interval of 0 the timer fires again in each turn of the event loop, until the
        // status dialog is there and names A.DAT; earlier turns simply return.
        QObject::connect(&clicker, &QTimer::timeout, [&clicker] {
            auto* status = OpenDialogOf<StatusDialog>();
            if (status == nullptr || status->GetDlgItemText(StatusDialog::FileText, 12) != "A.DAT")
                return;
            // Stopped before the click, so that Cancel is pressed once only and cannot be noted
            // again for a later file.
            clicker.stop();
            Click(*status, IDCANCEL);
        });
        clicker.start(0);
        const bool copied = CopyFiles(State, &mainWindow, view);
        // Whether the copying went on or stopped, it must leave the main window enabled and no
        // status dialog behind.
        EXPECT_TRUE(mainWindow.isEnabled());
        EXPECT_EQ(OpenDialogOf<StatusDialog>(), nullptr);
        return copied;
    }
};

TEST_F(CopyWithStatusDialog, CancelThenNoGoesOnWithTheNextFile)
{
    // No means the Cancel is forgotten: all three files arrive, the question is asked once and the
    // log says nothing of quitting.
    Answers = {IDNO};
    EXPECT_TRUE(CopyCancellingTheFirstFile());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text, QuitQuestionText);
    EXPECT_EQ(Boxes[0].Beep, MB_ICONQUESTION);
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT"})
        EXPECT_TRUE(std::filesystem::exists(Home / "ONDULOR" / name)) << name;
    EXPECT_EQ(LogText()->find("user asked to quit"), std::string::npos);
}

TEST_F(CopyWithStatusDialog, CancelThenYesStopsAfterTheFirstFile)
{
    Answers = {IDYES};
    EXPECT_FALSE(CopyCancellingTheFirstFile());
    EXPECT_TRUE(std::filesystem::exists(Home / "ONDULOR" / "A.DAT"));
    EXPECT_FALSE(std::filesystem::exists(Home / "ONDULOR" / "B.DAT"));
    // The question comes after the file in progress is finished, so A.DAT is installed and logged
    // with result 0 before the line about quitting, and B.DAT is never begun.
    EXPECT_NE(LogText()->find("  VerInstallFile(A.DAT): 0\r\n  user asked to quit\r\n"), std::string::npos);
}

} // namespace
