#include "platform/help/helpviewer.h"

#include "platform/help/helpbrowser.h"
#include "platform/help/helpplacement.h"
#include "platform/window/frameextents.h"
#include "platform/window/ownedwindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QMargins>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

namespace {

// A comfortable reading size for a page of help text on a small screen.
constexpr int StartWidth = 560;
constexpr int StartHeight = 600;

} // namespace

HelpViewer::HelpViewer()
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Help"));
    resize(StartWidth, StartHeight);

    TopicBrowser = new HelpBrowser(this);
    TopicBrowser->setAccessibleName(QStringLiteral("Help topic"));
    ContentsButton = new QPushButton(QStringLiteral("&Contents"), this);
    BackButton = new QPushButton(QStringLiteral("&Back"), this);
    ForwardButton = new QPushButton(QStringLiteral("&Forward"), this);
    auto* helpOnHelpButton = new QPushButton(QStringLiteral("&How to Use Help"), this);
    for (QPushButton* button : {ContentsButton, BackButton, ForwardButton, helpOnHelpButton})
        button->setAutoDefault(false);
    ContentsButton->setEnabled(false);
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ContentsButton);
    buttons->addWidget(BackButton);
    buttons->addWidget(ForwardButton);
    buttons->addStretch();
    buttons->addWidget(helpOnHelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(TopicBrowser);

    connect(ContentsButton, &QPushButton::clicked, TopicBrowser, &HelpBrowser::ShowContents);
    connect(BackButton, &QPushButton::clicked, TopicBrowser, &QTextBrowser::backward);
    connect(ForwardButton, &QPushButton::clicked, TopicBrowser, &QTextBrowser::forward);
    connect(helpOnHelpButton, &QPushButton::clicked, TopicBrowser, &HelpBrowser::ShowHelpOnHelp);
    connect(TopicBrowser, &QTextBrowser::backwardAvailable, BackButton, &QPushButton::setEnabled);
    connect(TopicBrowser, &QTextBrowser::forwardAvailable, ForwardButton, &QPushButton::setEnabled);

    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, TopicBrowser, &HelpBrowser::ShowHelpOnHelp);
}

void HelpViewer::SetHelpFile(HelpFile file)
{
    setWindowTitle(file.Title());
    ContentsButton->setEnabled(true);
    TopicBrowser->SetHelpFile(std::move(file));
}

void HelpViewer::PlaceBeside(const QWidget* owner)
{
    Owner = owner != nullptr ? owner->window() : nullptr;
}

bool HelpViewer::OwnerOnScreen() const
{
    const QWindow* handle = Owner->windowHandle();
    return handle == nullptr || handle->isExposed() || !Owner->isVisible() || Owner->isMinimized();
}

void HelpViewer::MoveBesideOwner()
{
    QWidget* ownerWindow = Owner.data();
    Owner = nullptr;
    if (ownerWindow == nullptr || ownerWindow->screen() == nullptr)
        return;
    // The extents the window manager has published, over the toolkit's count,
    // which may still be the one it made before they were there.
    const std::optional<QMargins> extents = PublishedFrameExtents(*ownerWindow);
    const QRect frame = extents ? ownerWindow->geometry().marginsAdded(*extents) : ownerWindow->frameGeometry();
    // The viewer's frame is not known before it is first shown; its inner size
    // with the owner's frame around it stands for it, so that the title bar the
    // window manager adds does not push the viewer's bottom off the screen.
    const QSize decoration = frame.size() - ownerWindow->size();
    if (const auto place = PlaceBesideOwner(frame, size() + decoration, ownerWindow->screen()->availableGeometry()))
        move(*place);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The owner's first exposure: the window manager has framed and mapped it.
    if (WaitingForOwner && event->type() == QEvent::Expose && !Owner.isNull() && watched == Owner->windowHandle() &&
        Owner->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        WaitingForOwner = false;
        // After the exposure is handled, when the toolkit has read the frame.
        QMetaObject::invokeMethod(this, &HelpViewer::Present, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::Present()
{
    if (!Owner.isNull()) {
        if (!OwnerOnScreen()) {
            if (!WaitingForOwner) {
                WaitingForOwner = true;
                Owner->windowHandle()->installEventFilter(this);
            }
            return;
        }
        if (!WaitedForFrame && FrameExtentsPending(*Owner)) {
            WaitedForFrame = true;
            AfterFrameExtentsPublished(*Owner, [viewer = QPointer<HelpViewer>(this)] {
                if (!viewer.isNull())
                    viewer->Present();
            });
            return;
        }
        MoveBesideOwner();
    }
    ShowInFront();
}

void HelpViewer::ShowInFront()
{
    // Help asked for in a modal dialog is read while the dialog stays open.
    FreeFromModalDialog(*this);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // The text has the keys, so that a reader starts on the topic's title and
    // reads on from there.
    TopicBrowser->setFocus(Qt::OtherFocusReason);
}
