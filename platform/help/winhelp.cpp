#include "platform/help/winhelp.h"

#include "platform/help/helpbrowser.h"
#include "platform/help/helpfile.h"
#include "platform/help/helpviewer.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

std::function<void(const WinHelpCall&)> Listener;

// The one viewer of the run and the path of the help file it shows; the path is
// empty until a file has been read into the viewer.
QPointer<HelpViewer> Viewer;
std::string ViewerFilePath;

HelpViewer& TheViewer(QWidget* owner)
{
    if (Viewer.isNull()) {
        Viewer = new HelpViewer;
        Viewer->PlaceBeside(owner);
        ViewerFilePath.clear();
        // The viewer has no parent, so it is closed with the program's end, while
        // the toolkit still stands.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, Viewer.data(), [] { delete Viewer.data(); });
    }
    return *Viewer;
}

enum class FailureReport { Tell, Quiet };

// Reads helpFile into the viewer unless it is the file already shown. On failure
// the user has been told, unless asked to keep quiet, and the viewer keeps what
// it had.
bool OpenHelpFile(QWidget* owner, const std::string& helpFile, FailureReport report = FailureReport::Tell)
{
    if (!Viewer.isNull() && ViewerFilePath == helpFile && !helpFile.empty())
        return true;
    HelpFile file;
    QString error;
    if (!file.Load(helpFile, error)) {
        if (report == FailureReport::Quiet)
            return false;
        MessageBeep(MB_ICONSTOP);
        MessageBox(owner, error.toStdString(), "Help", MB_OK | MB_ICONSTOP);
        return false;
    }
    HelpViewer& viewer = TheViewer(owner);
    viewer.SetHelpFile(std::move(file));
    ViewerFilePath = helpFile;
    return true;
}

void QuitHelp()
{
    if (!Viewer.isNull()) {
        Viewer->close();
        delete Viewer.data();
    }
    ViewerFilePath.clear();
}

} // namespace

bool WinHelp(QWidget* owner, const std::string& helpFile, unsigned command, std::uint32_t data)
{
    if (Listener) {
        Listener({helpFile, command, data});
        return true;
    }
    switch (command) {
    case HELP_QUIT:
        QuitHelp();
        return true;
    case HELP_HELPONHELP: {
        // The page on using help needs no help file, but with the file read the
        // Contents button can lead on from it.
        OpenHelpFile(owner, helpFile, FailureReport::Quiet);
        HelpViewer& viewer = TheViewer(owner);
        viewer.Browser().ShowHelpOnHelp();
        viewer.Present();
        return true;
    }
    case HELP_CONTENTS:
        if (!OpenHelpFile(owner, helpFile))
            return false;
        Viewer->Browser().ShowContents();
        Viewer->Present();
        return true;
    case HELP_CONTEXT: {
        if (!OpenHelpFile(owner, helpFile))
            return false;
        HelpBrowser& browser = Viewer->Browser();
        const bool known = browser.File().HasTopic(data);
        if (known)
            browser.ShowTopic(data);
        else
            browser.ShowContentsInsteadOf(data);
        Viewer->Present();
        return known;
    }
    default:
        return false;
    }
}

void SetWinHelpListenerForTesting(std::function<void(const WinHelpCall&)> listener)
{
    Listener = std::move(listener);
}
