/*
 * Tests ChooseColor in three ways. An answerer set in place of the chooser shows what a call
 * passes on and how its answer comes back. The real QColorDialog is then driven by a timer queued
 * before the blocking call. Last, the test program starts itself as a child with a temporary home,
 * to see that a cancelled chooser leaves no files there.
 */
#include "platform/dialog/choosecolor.h"
#include "tests/support/seamguard.h"

#include <QApplication>
#include <QColorDialog>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>

namespace {

constexpr COLORREF White = RGB(255, 255, 255);

// Nine colours are fewer than the sixteen slots, so slots 9 to 15 have to come out white.
const std::array<COLORREF, 9> Scheme = {RGB(255, 0, 0),     RGB(0, 128, 0),     RGB(255, 255, 0),
                                        RGB(0, 0, 255),     RGB(192, 192, 192), RGB(0, 0, 0),
                                        RGB(192, 192, 192), RGB(130, 130, 130), RGB(192, 192, 192)};

class ChooseColorSeam : public testing::Test {
protected:
    ChooseColorAnswerer ColourChooser;
};

TEST_F(ChooseColorSeam, AnswererSeesOwnerStartColourAndSlots)
{
    QWidget owner;
    std::vector<ChooseColorCall> calls;
    ColourChooser.Set([&](const ChooseColorCall& call) {
        // The call is kept and checked after ChooseColor has returned, so that a missing or
        // repeated call shows up in the count.
        calls.push_back(call);
        return std::optional<COLORREF>(RGB(1, 2, 3));
    });
    COLORREF colour = Scheme[1];
    EXPECT_TRUE(ChooseColor(&owner, colour, Scheme));
    EXPECT_EQ(colour, RGB(1, 2, 3));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Owner, &owner);
    EXPECT_EQ(calls[0].Initial, Scheme[1]);
    for (std::size_t i = 0; i < CustomColourSlots; ++i)
        EXPECT_EQ(calls[0].CustomColours[i], i < Scheme.size() ? Scheme[i] : White) << "slot " << i;
}

TEST_F(ChooseColorSeam, CancelLeavesTheColour)
{
    // An empty optional stands for Cancel: the result is false and the caller's colour stays
    // untouched.
    ColourChooser.Set([](const ChooseColorCall&) { return std::optional<COLORREF>(); });
    COLORREF colour = RGB(9, 8, 7);
    EXPECT_FALSE(ChooseColor(nullptr, colour, Scheme));
    EXPECT_EQ(colour, RGB(9, 8, 7));
}

TEST(CustomColourSlotsOf, FillsInOrderThenWhiteAndTakesAtMostSixteen)
{
    std::array<COLORREF, 20> many{};
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = RGB(static_cast<std::uint8_t>(i), 0, 0);
    const auto full = CustomColourSlotsOf(many);
    // Of the twenty colours given, number 15 fills the last slot and numbers 16 to 19 are dropped.
    EXPECT_EQ(full[15], RGB(15, 0, 0));
    const auto none = CustomColourSlotsOf({});
    for (COLORREF slot : none)
        EXPECT_EQ(slot, White);
}

QColorDialog* OpenChooser()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Hidden choosers are passed over, so one already closed but not yet deleted is not
        // mistaken for the open one.
        if (auto* chooser = qobject_cast<QColorDialog*>(widget); chooser != nullptr && chooser->isVisible())
            return chooser;
    }
    return nullptr;
}

// The real chooser, answered as a user would.
TEST(ChooseColorChooser, StartsOnTheColourWithTheSlotsAndAnswersOkOrCancel)
{
    QWidget owner;
    bool checked = false;
    // The timer must be queued before ChooseColor, which returns once the chooser is answered; it
    // fires in the event loop running meanwhile. A failed ASSERT leaves just this lambda, so
    // checked tells the test whether the steps before it were passed.
    QTimer::singleShot(0, [&] {
        QColorDialog* chooser = OpenChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->parentWidget(), &owner);
        EXPECT_EQ(chooser->currentColor(), QColor(0, 128, 0));
        EXPECT_EQ(QColorDialog::customColor(3), QColor(0, 0, 255));
        // Slot 12 lies past the nine scheme colours and is therefore white.
        EXPECT_EQ(QColorDialog::customColor(12), QColor(Qt::white));
        checked = true;
        chooser->setCurrentColor(QColor(10, 20, 30));
        chooser->accept();
    });
    COLORREF colour = Scheme[1];
    EXPECT_TRUE(ChooseColor(&owner, colour, Scheme));
    EXPECT_TRUE(checked);
    EXPECT_EQ(colour, RGB(10, 20, 30));

    QTimer::singleShot(0, [] {
        if (QColorDialog* chooser = OpenChooser()) {
            // A different colour is picked before cancelling, to show that it does not reach the
            // caller, who keeps the one accepted above.
            chooser->setCurrentColor(QColor(50, 50, 50));
            chooser->reject();
        }
    });
    EXPECT_FALSE(ChooseColor(&owner, colour, Scheme));
    EXPECT_EQ(colour, RGB(10, 20, 30));
}

} // namespace

namespace {

constexpr const char* ChooserChildVariable = "ONDULOR_CHOOSER_CHILD";

} // namespace

// Run by the test below in a process of its own: opens the real chooser and
// cancels it, then ends the process as the program ends, which is when the
// toolkit would write what it keeps.
TEST(ChooseColorChild, OpensAndCancelsTheChooser)
{
    // In an ordinary run the variable is unset and this test is skipped; the parent test sets it
    // for the child.
    if (qEnvironmentVariableIsEmpty(ChooserChildVariable))
        GTEST_SKIP() << "run only as the child of ChooseColorChooser.KeepsNothingOutsideTheProgramsFolder";
    QTimer::singleShot(0, [] {
        if (QColorDialog* chooser = OpenChooser())
            chooser->reject();
    });
    COLORREF colour = RGB(1, 2, 3);
    EXPECT_FALSE(ChooseColor(nullptr, colour, Scheme));
}

// The chooser, even cancelled, leaves nothing in the user's configuration folder.
TEST(ChooseColorChooser, KeepsNothingOutsideTheProgramsFolder)
{
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChooserChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    // The configuration folder lies inside the temporary home, so one walk over home finds what is
    // written to either.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ChooseColorChild.OpensAndCancelsTheChooser")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // A skipped test also ends with exit code 0, so this proves a chooser was opened only as long
    // as the variable above is passed on.
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    QStringList left;
    // Hidden entries are included because settings are often kept under names that begin with a
    // dot.
    for (QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        left << it.next();
    // Comparing the joined paths, not a count, makes a failure name what was left behind.
    EXPECT_EQ(left.join(QLatin1Char('\n')).toStdString(), "");
}
