#pragma once

// The help viewer's window: a top-level window titled after the help file, with
// Contents, Back and Forward buttons above the topic browser. It is not modal and
// stays open beside the program; Escape or the close button only hides it, so
// the pages read are still there when help is asked for again. It does not read
// help files itself; WinHelp hands it the topics.

#include "platform/help/helpfile.h"

#include <QPointer>
#include <QWidget>

class HelpBrowser;
class QPushButton;

class HelpViewer final : public QWidget {
public:
    HelpViewer();

    // Takes over the topics of file and titles the window after it.
    void SetHelpFile(HelpFile file);

    HelpBrowser& Browser() { return *TopicBrowser; }

    // The window stands beside owner's window when there is room on its screen,
    // measured with the frames that the window manager draws. They are known once
    // the owner is on the screen and the window manager has published its frame:
    // until then the viewer waits for them.
    void PlaceBeside(const QWidget* owner);

    // Shows the window, raised above the others and active; the first time once
    // its place is known.
    void Present();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OwnerOnScreen() const;
    void MoveBesideOwner();
    void ShowInFront();

    // The window the viewer is to stand beside, until it has been placed.
    QPointer<QWidget> Owner;
    bool WaitingForOwner = false;
    bool WaitedForFrame = false;
    HelpBrowser* TopicBrowser = nullptr;
    QPushButton* ContentsButton = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* ForwardButton = nullptr;
};
