#include "installer/checkinffile.h"

#include "installer/installmessages.h"
#include "platform/dos/dosdrives.h"
#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "platform/regularfile.h"
#include "platform/utf8.h"

#include <algorithm>

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name)
        if (c == '\\' || c == '/' || c == ':' || c == 0x7F || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

bool IsPlainText(std::string_view text)
{
    for (const char c : text)
        if (c == '"' || c == 0x7F || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

namespace {

// A value of the control file as UTF-8, at most limit characters: a file written
// on Windows holds its names in the Windows character set, and the menu files and
// the log are UTF-8. The limit counts the converted characters, so the whole value
// is converted first: a byte string that is no UTF-8 as a whole may still begin
// with a valid sequence, which the conversion turns into several characters.
std::string ReadText(const ProfileFile& profile, const std::string& key, std::size_t limit)
{
    const std::string whole = profile.ReadString(InstallSection, key, "", ProfileSizeLimit + 1);
    return Utf8Prefix(Utf8FromAnsiFallback(whole), limit);
}

} // namespace

bool CheckInfFile(InstallState& state, QWidget* owner)
{
    LogFile& log = state.InstallLog;
    log.AppendLine("CheckInfFile");
    bool valid = false;
    state.FileCount = 0;

    const std::string moduleFile = Utf8Prefix(GetDosModuleFileName(), MaxInstallText);
    const auto backslash = moduleFile.rfind('\\');
    state.SourceDir = backslash == std::string::npos ? std::string() : moduleFile.substr(0, backslash);
    log.AppendLine("  Source dir = " + state.SourceDir);

    // A control file that cannot be found reads as an empty one; so does anything
    // but a plain file, as reading a pipe would wait for a writer.
    std::filesystem::path controlFile;
    std::error_code error;
    const bool found = TheDosDrives().Resolve(state.SourceDir + "\\" + "Install" + ".INF", controlFile) == 0 &&
                       std::filesystem::is_regular_file(controlFile, error);
    const ProfileFile profile = found ? ProfileFile::Load(controlFile) : ProfileFile();

    state.Product = ReadText(profile, "Product", MaxInstallText);
    log.AppendLine("  Product = " + state.Product);
    state.Program = ReadText(profile, "Program", MaxInstallText);
    log.AppendLine("  Program = " + state.Program);

    if (!state.Product.empty()) {
        state.FileCount = std::min(profile.ReadInt(InstallSection, "Files", 0), MaxInstallFiles);
        int complete = 0;
        for (int j = 1; j <= state.FileCount; ++j) {
            auto& source = state.SourceFiles[static_cast<std::size_t>(j)];
            auto& target = state.TargetFiles[static_cast<std::size_t>(j)];
            source = ReadText(profile, "Source" + std::to_string(j), MaxFileName);
            target = ReadText(profile, "Target" + std::to_string(j), MaxFileName);
            if (IsPlainFileName(source) && IsPlainFileName(target))
                ++complete;
        }
        log.AppendLine("  Files = " + std::to_string(state.FileCount));
        for (int j = 1; j <= state.FileCount; ++j)
            log.AppendLine("  " + state.SourceFiles[static_cast<std::size_t>(j)] + " -> " +
                           state.TargetFiles[static_cast<std::size_t>(j)]);
        // A negative count names no file at all, so it is no valid list either.
        // The product and the program go into the group commands and the program
        // starts a command line, so they must stay whole there. The program is a
        // file of the target directory like the copied ones: a path would make its
        // menu item and the start at the end reach out of the directory.
        valid = complete == state.FileCount && IsPlainText(state.Product) && IsPlainText(state.Program) &&
                (state.Program.empty() || IsPlainFileName(state.Program)) &&
                state.Program.find(' ') == std::string::npos;
    }

    if (!valid)
        ShowInstallMessage(owner, InfFileProblemText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
    return valid;
}
