/*
 * Checks MessageBox and MessageBeep in two ways: with functions put in their place, which receive
 * the arguments and choose the answer, and with the real Qt box, closed from a timer.
 */
#include "platform/messagebox.h"
#include "tests/support/seamguard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxSeam, TestsAnswerTheBoxAndHearTheBeep)
{
    std::vector<MessageBoxCall> calls;
    unsigned beeped = 0;
    {
        // Both guards last only for this block, so that the next test gets the real box.
        const MessageBoxAnswerer answerer([&](const MessageBoxCall& call) {
            calls.push_back(call);
            return IDNO;
        });
        const MessageBeepListener listener([&](unsigned flags) { beeped = flags; });

        MessageBeep(MB_ICONEXCLAMATION);
        EXPECT_EQ(MessageBox(nullptr, "Reset?", "Ondulor", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, "Reset?");
    EXPECT_EQ(calls[0].Caption, "Ondulor");
    EXPECT_EQ(calls[0].Flags, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(beeped, MB_ICONEXCLAMATION);
}

// The real box, answered by a key as a user would: Escape in a Yes/No box is No.
TEST(MessageBoxSeam, RealBoxAnswersWithTheButtonPressed)
{
    // Must be set before the call, which does not return until the box is answered; the timer
    // fires in the event loop the box runs meanwhile.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->reject();
        }
    });
    EXPECT_EQ(MessageBox(nullptr, "Question", "Caption", MB_YESNO), IDNO);

    // Pressing the other button shows that the result follows the button and is not fixed at IDNO.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->button(QMessageBox::Yes)->click();
        }
    });
    EXPECT_EQ(MessageBox(nullptr, "Question", "Caption", MB_YESNO), IDYES);
}

} // namespace
