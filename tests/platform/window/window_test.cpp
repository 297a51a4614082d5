// The window plumbing: virtual-key codes, timers with ids, posted messages, the
// scroll bar's codes and the help filter of modal dialogs.

#include "platform/window/messagefilter.h"
#include "platform/window/scrollbar.h"
#include "platform/window/windowmessage.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window that remembers the messages it gets.
class MessageWindow final : public QWidget {
public:
    std::vector<std::pair<unsigned, std::uintptr_t>> Messages;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == WindowMessageEvent::EventType()) {
            const auto& message = static_cast<const WindowMessageEvent&>(*event);
            Messages.emplace_back(message.Message(), message.WParam());
            return true;
        }
        return QWidget::event(event);
    }
};

TEST(WindowMessages, PostedMessagesArriveAfterTheCurrentEvent)
{
    MessageWindow window;
    EXPECT_TRUE(PostMessage(&window, 0x7000, 5));
    EXPECT_TRUE(window.Messages.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_EQ(window.Messages[0], (std::pair<unsigned, std::uintptr_t>{0x7000, 5}));
    EXPECT_FALSE(PostMessage(nullptr, 0x7000));
}

TEST(ScrollBar, ActionsBecomeCodesAndTheOwnerKeepsThePosition)
{
    QWidget owner;
    ScrollBar bar(&owner);
    bar.SetScrollRange(0, 1000);
    bar.SetScrollPos(500);
    std::vector<std::pair<unsigned, int>> codes;
    QObject::connect(&bar, &ScrollBar::Scroll, [&](unsigned code, int position) { codes.emplace_back(code, position); });

    struct Case {
        QAbstractSlider::SliderAction Action;
        unsigned Code;
    };
    for (const Case& c : {Case{QAbstractSlider::SliderSingleStepSub, SB_LINELEFT},
                          Case{QAbstractSlider::SliderSingleStepAdd, SB_LINERIGHT},
                          Case{QAbstractSlider::SliderPageStepSub, SB_PAGELEFT},
                          Case{QAbstractSlider::SliderPageStepAdd, SB_PAGERIGHT},
                          Case{QAbstractSlider::SliderToMinimum, SB_TOP},
                          Case{QAbstractSlider::SliderToMaximum, SB_BOTTOM}}) {
        codes.clear();
        bar.triggerAction(c.Action);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0].first, c.Code);
        // Nobody answered, so the thumb stays.
        EXPECT_EQ(bar.sliderPosition(), 500);
        EXPECT_EQ(bar.GetScrollPos(), 500);
    }

    codes.clear();
    bar.setSliderDown(true);
    bar.setSliderPosition(600);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], (std::pair<unsigned, int>{SB_THUMBTRACK, 600}));
    EXPECT_EQ(bar.sliderPosition(), 500);

    bar.SetScrollPos(2000); // beyond the range
    EXPECT_EQ(bar.GetScrollPos(), 1000);
}

TEST(MessageFilter, PostsOnlyWhileADialogIsOpen)
{
    MessageWindow target;
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    const MessageFilter filter(target, 0x7000);

    QTest::keyClick(target.windowHandle(), Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(target.Messages.empty());

    QDialog dialog(&target);
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_F2);
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        dialog.accept();
    });
    dialog.exec();
    QCoreApplication::processEvents();
    EXPECT_EQ(target.Messages.size(), 2u); // F1 and the right button, once each
}

} // namespace
