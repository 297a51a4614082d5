#include "platform/singleinstance.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long a test waits for a child process at most.
constexpr int ChildWaitMs = 20000;

// Runs action in a child process, a second copy of the program, while this one
// answers through its event loop; the child's exit status, or -1 when it did not
// end in time (it is then killed).
int RunSecondCopy(const std::function<int()>& action)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(action());
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (waited.elapsed() > ChildWaitMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A second copy on the same folder finds the first, asks it to come to the front
// and hears that it did; a copy on another folder runs on its own.
TEST(SingleInstance, ASecondCopyBringsTheFirstToTheFront)
{
    TempFolder folder;
    SingleInstance first(folder / "windows");
    ASSERT_EQ(first.Standing(), InstanceStanding::Only);
    int raised = 0;
    first.Listen([&raised] { ++raised; });

    const int status = RunSecondCopy([&] {
        const SingleInstance second(folder / "windows");
        if (second.Standing() != InstanceStanding::Another)
            return 10;
        return second.BringRunningCopyForward() ? 0 : 11;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(raised, 1);

    EXPECT_EQ(RunSecondCopy([&] {
                  const SingleInstance other(folder / "elsewhere");
                  return other.Standing() == InstanceStanding::Only ? 0 : 1;
              }),
              0);
}

// A copy that was killed leaves its lock file and its socket behind; the next
// copy is the only one and answers the one after it.
TEST(SingleInstance, AKilledCopyLeavesNothingThatStopsTheNext)
{
    TempFolder folder;
    int ready[2] = {-1, -1};
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t killed = ::fork();
    if (killed == 0) {
        const SingleInstance copy(folder.Path());
        const char standing = copy.Standing() == InstanceStanding::Only ? 'y' : 'n';
        (void)::write(ready[1], &standing, 1);
        ::pause();
        ::_exit(0);
    }
    char standing = 0;
    ASSERT_EQ(::read(ready[0], &standing, 1), 1);
    EXPECT_EQ(standing, 'y');
    EXPECT_EQ(SingleInstance(folder.Path()).Standing(), InstanceStanding::Another);
    ::kill(killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(std::filesystem::exists(folder / SingleInstance::SocketFileName));

    SingleInstance next(folder.Path());
    ASSERT_EQ(next.Standing(), InstanceStanding::Only);
    int raised = 0;
    next.Listen([&raised] { ++raised; });
    EXPECT_EQ(RunSecondCopy([&] { return SingleInstance(folder.Path()).BringRunningCopyForward() ? 0 : 1; }), 0);
    EXPECT_EQ(raised, 1);
}

} // namespace
