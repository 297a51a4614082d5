/*
 * Keeps the readme in step with the installer's messages. Each quoted text is checked twice,
 * against the start of the message the code produces and against the readme, so rewording either
 * one alone fails the test.
 */
#include "installer/installmessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadmeText()
{
    std::ifstream in(ONDULOR_README_TXT_PATH, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every message that stops the installation is explained there under its opening
// words, quoted as the message begins ("..." standing for a name in it).
TEST(ReadmeTxt, ExplainsEveryMessageThatStopsTheInstallation)
{
    const std::string readme = ReadmeText();
    // A file that cannot be opened reads as empty text, so the test stops here and names the path.
    ASSERT_FALSE(readme.empty()) << ONDULOR_README_TXT_PATH;
    const struct {
        std::string Message;
        std::string Quoted;
    } cases[] = {
        {std::string(InfFileProblemText), "There is a problem with the installation control file INSTALL.INF"},
        {MissingSourceFileText("..."), "The file ... is needed for installation, but could not be found"},
        {std::string(VerDllProblemText), "Your system does not appear to have a valid copy of VER.DLL"},
        {CannotCreateDirText("..."), "The install program was not able to create the directory ..."},
        {std::string(NoFreeSpaceText), "There is insufficient free space on your disk drive"},
        {std::string(PMGroupFailedText), "The install program was unable to set up the Program Manager group"},
        {FatalIoErrorBoxText(5), "Fatal input/output error ..."},
    };
    for (const auto& c : cases) {
        // Cuts the quotation at its placeholder. Without one, find gives npos and substr keeps the
        // whole text.
        const std::string begins = c.Quoted.substr(0, c.Quoted.find("..."));
        // With position 0, rfind can match only at the very start of the message.
        EXPECT_EQ(c.Message.rfind(begins, 0), 0u) << c.Message;
        EXPECT_NE(readme.find("\"" + c.Quoted + "\""), std::string::npos) << c.Quoted;
    }
    for (const char* topic : {"C:\\Install.LOG", "[drives]", "win.ini", "GETTING SUPPORT", "disk letter"})
        EXPECT_NE(readme.find(topic), std::string::npos) << topic;
}

} // namespace
