// The window plumbing: virtual-key codes, timers with ids, posted messages, the
// scroll bar's codes and the help filter of modal dialogs.

#include "platform/window/messagefilter.h"
#include "platform/window/scrollbar.h"
#include "platform/window/windowmessage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A window that remembers the messages it gets.
class MessageWindow final : public QWidget {
public:
    // Message number and WParam of each message in order of arrival, public so that tests can read
    // and count them.
    std::vector<std::pair<unsigned, std::uintptr_t>> Messages;

protected:
    bool event(QEvent* event) override
    {
        // The runtime type is checked before the cast, since only an event of this type can be
        // read as a WindowMessageEvent. Returning true ends its handling here; other events go on
        // to QWidget, which the window needs to show itself and take input.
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
    // Posting only queues the message, so nothing may have arrived until processEvents runs.
    EXPECT_TRUE(window.Messages.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_EQ(window.Messages[0], (std::pair<unsigned, std::uintptr_t>{0x7000, 5}));
    EXPECT_FALSE(PostMessage(nullptr, 0x7000));
}

namespace {

double RelativeLuminance(QColor colour)
{
    // Undoes the sRGB curve for a channel in the range 0 to 1, linear near black and a power above
    // it: 0.5 becomes about 0.214.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(QColor a, QColor b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1: equal colours give 1, black and white 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The focus shows plainly on the thumb: every pixel the focus changes stands out
// from what was there before by at least 3 to 1, and there are such pixels.
TEST(ScrollBar, TheFocusShowsPlainlyOnTheThumb)
{
    QWidget owner;
    owner.resize(300, 40);
    ScrollBar bar(&owner);
    bar.setOrientation(Qt::Horizontal);
    bar.setGeometry(10, 10, 280, 20);
    bar.SetScrollRange(7, 90);
    bar.SetScrollPos(31);
    bar.TakeFocus();
    owner.show();
    // A widget has the keyboard focus only while its window is the active one, so hasFocus() below
    // depends on this.
    QApplication::setActiveWindow(&owner);
    // The window gives its only control the focus of its own accord.
    bar.clearFocus();
    ASSERT_FALSE(bar.hasFocus());
    const QImage unfocused = bar.grab().toImage();
    bar.setFocus();
    // Focus may come only after some events, and a picture taken too early would equal the first
    // and show no changed pixel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.hasFocus(); }));
    const QImage focused = bar.grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    int changed = 0;
    // Starts above 21, the highest contrast there is, so the first changed pixel replaces it. With
    // no changed pixel it would stay at 100 and pass, which is why changed is checked as well.
    double weakest = 100;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y))
                continue;
            ++changed;
            weakest = std::min(weakest, Contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)));
        }
    }
    EXPECT_GT(changed, 20);
    EXPECT_GE(weakest, 3.0);
}

TEST(ScrollBar, ActionsBecomeCodesAndTheOwnerKeepsThePosition)
{
    QWidget owner;
    ScrollBar bar(&owner);
    bar.SetScrollRange(0, 1000);
    bar.SetScrollPos(500);
    std::vector<std::pair<unsigned, int>> codes;
    // Only records what the bar reports and never calls SetScrollPos, so it plays an owner that
    // does not answer.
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
        // Emptied for each action, so that the size check proves one code per action.
        codes.clear();
        bar.triggerAction(c.Action);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0].first, c.Code);
        // Nobody answered, so the thumb stays.
        EXPECT_EQ(bar.sliderPosition(), 500);
        EXPECT_EQ(bar.GetScrollPos(), 500);
    }

    codes.clear();
    // Plays a drag: with the slider held down, the move to 600 is reported as the wanted position
    // while the bar itself stays at 500. Pressing alone adds no code.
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
    // Delivers anything the key press may have posted; without it the list would be empty whatever
    // the filter did.
    QCoreApplication::processEvents();
    EXPECT_TRUE(target.Messages.empty());

    QDialog dialog(&target);
    // exec() blocks in an event loop of its own, so the input has to come from a timer that fires
    // inside it, when the dialog has been shown and has a window handle. The accept() at the end
    // lets exec() return.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_F2);
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        dialog.accept();
    });
    dialog.exec();
    // Collects messages still queued when the dialog closed, so that a surplus one would be
    // counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(target.Messages.size(), 2u); // F1 and the right button, once each
}

} // namespace
