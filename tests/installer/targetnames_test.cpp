#include "installer/checkinffile.h"
#include "installer/checksourcefiles.h"
#include "installer/copyfiles.h"
#include "installer/ddeclientwindow.h"
#include "installer/installmessages.h"
#include "installer/pmgroup.h"
#include "installer/runinstallation.h"
#include "installer/targetdir.h"
#include "platform/dde/desktopmenu.h"
#include "platform/dde/programmanager.h"
#include "tests/installer/installerfixture.h"
#include "tests/platform/dde/menuenvironment.h"

#include <QCoreApplication>

#include <chrono>
#include <sstream>
#include <thread>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Shows no copy status. The false from PumpStatusMessages lets the copying run on to its end.
class NoStatusView final : public CopyStatusView {
public:
    void Open() override {}
    void StartFile(std::string_view, int, int) override {}
    bool PumpStatusMessages() override { return false; }
    void Close() override {}
};

// The whole run with the real steps, the version library and the Program Manager
// stand-in, for directories whose names hold characters that a command line or a
// launcher treats specially. The program is a script that leaves a mark beside
// itself when it is started.
class TargetNamesTest : public InstallerFixture {
protected:
    void SetUp() override
    {
        InstallerFixture::SetUp();
        UseVersionLibrary(ONDULOR_VERDLL_PATH);
        // The shell puts the path the script was started by into $0, so the mark lands beside the
        // installed copy and not beside this source. The quotes keep a path with blanks in one
        // piece.
        Disk.WriteFile("prog", "#!/bin/sh\necho started >\"$0.started\"\n");
        fs::permissions(Disk / "prog", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        Disk.WriteFile("data", "data");
    }

    // Messages still queued are delivered here, while Client and Server exist; members are
    // destroyed after TearDown.
    void TearDown() override
    {
        DrainMessages();
        InstallerFixture::TearDown();
    }

    // Program names the target PROG, not the source prog, since it is the installed copy that gets
    // started.
    void WriteProduct(const std::string& product)
    {
        WriteControlFile("Product=" + product + "\r\nProgram=PROG\r\nFiles=2\r\nSource1=prog\r\nTarget1=PROG\r\n"
                         "Source2=data\r\nTarget2=DATA\r\n");
    }

    // Runs the installation with typed in the target dialog (the default when
    // empty): Yes to make the directory, Yes to the group, Yes to run it now.
    bool Install(const std::string& typed)
    {
        InstallSteps steps;
        steps.CheckInfFile = [this] { return CheckInfFile(State, nullptr); };
        steps.CheckSourceFiles = [this] { return CheckSourceFiles(State, nullptr); };
        steps.CheckTargetDir = [this, typed] {
            return CheckTargetDir(State, [this, typed] {
                // The default is worked out when the step runs, because State.Product is filled by
                // the control file step before it.
                ContinueTargetDialog(State, nullptr, typed.empty() ? DefaultTargetDir(State.Product) : typed);
            });
        };
        steps.CopyFiles = [this] { return CopyFiles(State, nullptr, Status); };
        steps.SetUpPMGroup = [this] { return SetUpPMGroup(State, Conversation, Client.Handle(), nullptr); };
        Answers = {IDYES, IDYES, IDYES};
        return RunInstallation(State, nullptr, steps);
    }

    static void DrainMessages()
    {
        QueuedMessage message;
        while (PeekMessage(message, PeekRemove::Remove))
            DispatchMessage(message);
    }

    // Starts the menu entry as GIO-based menus do, with gtk-launch; its status,
    // or 77 when gtk-launch cannot run here.
    static int GtkLaunch(const fs::path& launcher)
    {
        const std::string command =
            "bash '" + std::string(ONDULOR_GTKLAUNCH_SCRIPT) + "' '" + launcher.stem().string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Waits up to 500 times 20 milliseconds, about ten seconds, and returns as soon as the file is
    // there. Qt events are handled meanwhile, and the last look catches a file that appeared
    // during the final sleep.
    static bool WaitForFile(const fs::path& file)
    {
        for (int tries = 0; tries < 500 && !fs::exists(file); ++tries) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return fs::exists(file);
    }

    MenuEnvironment Environment;
    DdeConversation Conversation;
    // Built from Conversation, so it has to stay declared after it: members are constructed in
    // this order and destroyed in reverse.
    DdeClientWindow Client{Conversation};
    ProgramManager Server;
    NoStatusView Status;
};

// Each directory's program is started by "run now" and, from the menu entry, by
// gtk-launch, as GIO-based menus start it (they list only an entry whose program
// they find).
TEST_F(TargetNamesTest, DirectoriesWithBlanksAndPercentSignsWorkFromCopyToStart)
{
    const struct {
        const char* Product;
        const char* Typed;
        const char* Folder; // below the home folder
    } cases[] = {
        {"Ondulor", "c:\\my apps\\ondulor", "my apps/ondulor"},
        {"My Biorhythm", "", "MY BIORH"}, // the default target
        {"Ondulor", "C:\\100%BIO", "100%BIO"},
        {"Ondulor", "C:\\100% SURE", "100% SURE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Product + std::string(" in ") + c.Folder);
        DrainMessages(); // the answer to the last run's terminate
        Boxes.clear();
        WriteProduct(c.Product);
        EXPECT_TRUE(Install(c.Typed)) << (Boxes.empty() ? "" : Boxes.back().Call.Text);
        const fs::path program = Home / c.Folder / "PROG";
        EXPECT_TRUE(fs::is_regular_file(program));
        EXPECT_TRUE(State.PMGroupCreated);

        const fs::path launcher =
            Environment.Data() / "applications" / (std::string(DesktopVendor) + "-" + DesktopIdPart(c.Product) + ".desktop");
        const std::string text = ReadWholeFile(launcher);
        EXPECT_NE(text.find("TryExec=" + program.string() + "\n"), std::string::npos) << text;
        if (const auto result = ValidateDesktopFile(launcher)) {
            EXPECT_TRUE(result->Passed) << result->Output;
        }
        const fs::path started = program.string() + ".started";
        EXPECT_TRUE(WaitForFile(started)) << "run now started the installed program";

        fs::remove(started);
        const int launched = GtkLaunch(launcher);
        if (launched == 77)
            continue;
        EXPECT_EQ(launched, 0) << "gtk-launch did not find the entry:\n" << text;
        EXPECT_TRUE(WaitForFile(started)) << "gtk-launch did not start the installed program";
    }
}

// The control file step runs by itself to fill State, and its boxes are cleared so that the count
// below covers the dialog alone. One box means that the refusal comes before the question about
// making the directory.
TEST_F(TargetNamesTest, ADirectoryWithAQuoteIsRefusedBeforeAnythingIsCopied)
{
    WriteProduct("Ondulor");
    Answers = {IDYES, IDOK, IDOK};
    OpenLog();
    ASSERT_TRUE(CheckInfFile(State, nullptr));
    Boxes.clear();
    const TargetDialogResult result = ContinueTargetDialog(State, nullptr, "C:\\SAY\"HI\"");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::StayOpen);
    EXPECT_FALSE(State.TargetChosen);
    EXPECT_FALSE(fs::exists(Home / "SAY\"HI\""));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text, UnusableTargetText("C:\\SAY\"HI\"\\"));
    EXPECT_EQ(Boxes[0].Call.Caption, "Installation error");
    EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONSTOP | MB_OK);
    EXPECT_EQ(Boxes[0].Beep, MB_ICONSTOP);
}

} // namespace
