#include "installer/targetdir.h"

#include "installer/installmessages.h"
#include "platform/dos/dosdrives.h"
#include "platform/messagebox.h"
#include "platform/utf8.h"

#include <cerrno>
#include <filesystem>

namespace {

constexpr std::size_t DefaultTargetLength = 11; // "C:\" and eight letters

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The folder the installer runs from, whatever drive or link leads to it.
bool IsDistributionFolder(const DosDrives& drives, std::string_view dir)
{
    std::filesystem::path host;
    if (drives.Resolve(dir, host) != 0)
        return false;
    std::error_code error;
    return std::filesystem::equivalent(host, drives.ProgramFile().parent_path(), error);
}

} // namespace

bool NamesItsDrive(std::string_view targetDir)
{
    const char letter = targetDir.empty() ? '\0' : targetDir[0];
    return targetDir.size() >= 2 && targetDir[1] == ':' &&
           ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'));
}

std::string DefaultTargetDir(std::string_view product)
{
    std::string text = Utf8Prefix("C:\\" + std::string(product), DefaultTargetLength);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string CompleteTargetDir(std::string_view text)
{
    std::string completed(text);
    if (completed.empty() || completed.back() != '\\')
        completed += '\\';
    return completed;
}

std::string TargetDirToMake(std::string_view targetDir)
{
    if (targetDir.size() == 3 && targetDir[1] == ':')
        return std::string(targetDir);
    std::string dir(targetDir);
    if (!dir.empty() && dir.back() == '\\')
        dir.pop_back();
    return dir;
}

std::string AbsoluteDosPath(const DosDrives& drives, std::string_view path)
{
    const bool hasDrive = path.size() >= 2 && path[1] == ':';
    const char letter = hasDrive ? path[0] : drives.CurrentDrive();
    const std::string_view rest = hasDrive ? path.substr(2) : path;
    if (!drives.DriveFolder(letter) || (hasDrive && !rest.empty() && IsSeparator(rest.front())))
        return std::string(path);
    const std::string current = drives.GetCurrentDirectory(letter);
    if (!rest.empty() && IsSeparator(rest.front()))
        return current.substr(0, 2) + std::string(rest);
    if (rest.empty())
        return current;
    return current + (current.back() == '\\' ? "" : "\\") + std::string(rest);
}

int CreateDirPath(DosDrives& drives, std::string_view path)
{
    // Each level is made current on the way, so a relative path would change its
    // meaning half-way; it is made absolute first.
    const std::string absolute = AbsoluteDosPath(drives, path);
    const int exists = drives.ChangeDirectory(absolute);
    if (exists == 0)
        return 0;
    // A drive's root cannot be made: when it is not there, the drive is missing.
    if (absolute.size() == 3 && absolute[1] == ':' && IsSeparator(absolute[2]))
        return exists;
    int parentResult = 0;
    if (const auto backslash = absolute.rfind('\\'); backslash != std::string::npos) {
        std::string parent = absolute.substr(0, backslash);
        if (parent.size() == 2 && parent[1] == ':')
            parent += '\\'; // the parent of "C:\A" is the root "C:\"
        parentResult = CreateDirPath(drives, parent);
    }
    if (parentResult != 0)
        return parentResult;
    return drives.MakeDirectory(absolute);
}

TargetDialogResult ContinueTargetDialog(InstallState& state, QWidget* dialog, std::string_view fieldText)
{
    DosDrives& drives = TheDosDrives();
    const std::string completed = CompleteTargetDir(Utf8Prefix(fieldText, MaxInstallText));
    // The installer starts on the drive and in the folder of the distribution, so
    // a directory without its drive would land among the installation's own files.
    if (!NamesItsDrive(completed)) {
        state.TargetDir = completed;
        state.InstallLog.AppendLine("  Chose " + state.TargetDir + "  CreateDir: " + std::to_string(ENODEV));
        state.MessageText = CannotCreateDirText(state.TargetDir);
        ShowInstallMessage(dialog, state.MessageText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
        return {TargetDialogOutcome::StayOpen, state.TargetDir};
    }
    // A directory relative to its drive's current one is completed now, before the
    // checks below move it, and the field shows where the files will go.
    state.TargetDir = AbsoluteDosPath(drives, completed);
    TargetDialogResult result{TargetDialogOutcome::StayOpen, state.TargetDir};

    // The directory's name goes into the group's command and the program's command
    // line, both quoted with double quotes: a name holding one cannot be carried.
    if (state.TargetDir.find('"') != std::string::npos) {
        state.MessageText = UnusableTargetText(state.TargetDir);
        ShowInstallMessage(dialog, state.MessageText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
        return result;
    }

    const std::string dir = TargetDirToMake(state.TargetDir);
    if (IsDistributionFolder(drives, dir)) {
        state.MessageText = DistributionTargetText(state.TargetDir);
        ShowInstallMessage(dialog, state.MessageText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
        return result;
    }
    const std::string saved = drives.GetCurrentDirectory();
    int code = drives.ChangeDirectory(dir);
    if (code == 0) {
        state.MessageText = TargetHasFilesText(state.Product);
        bool holdsFiles = false;
        for (int j = 1; j <= state.FileCount && !holdsFiles; ++j)
            holdsFiles = drives.CanOpenForReading(state.TargetDir + state.TargetFiles[static_cast<std::size_t>(j)]);
        if (holdsFiles && ShowInstallMessage(dialog, state.MessageText, InstallCaption,
                                             MB_ICONEXCLAMATION | MB_OKCANCEL) != IDOK) {
            drives.ChangeDirectory(saved);
            return result;
        }
    } else {
        state.MessageText = TargetMissingText(state.TargetDir);
        if (ShowInstallMessage(dialog, state.MessageText, InstallCaption, MB_ICONQUESTION | MB_YESNO) != IDYES) {
            drives.ChangeDirectory(saved);
            return result;
        }
        code = CreateDirPath(drives, dir);
    }
    drives.ChangeDirectory(saved);

    state.InstallLog.AppendLine("  Chose " + state.TargetDir + "  CreateDir: " + std::to_string(code));
    if (code != 0) {
        state.MessageText = CannotCreateDirText(state.TargetDir);
        ShowInstallMessage(dialog, state.MessageText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
        return result;
    }
    state.TargetChosen = true;
    result.Outcome = TargetDialogOutcome::Close;
    return result;
}

bool CheckTargetDir(InstallState& state, const std::function<void()>& runTargetDialog)
{
    state.InstallLog.AppendLine("CheckTargetDir");
    runTargetDialog();
    return state.TargetChosen;
}
