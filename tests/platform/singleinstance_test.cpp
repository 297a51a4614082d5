#include "platform/singleinstance.h"
#include "platform/raiserequestlistener.h"
#include "tests/support/readonlyfolder.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// How long a test waits for a child process at most.
constexpr int ChildWaitMs = 20000;
constexpr uid_t Nobody = 65534;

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

int Code(HandOverOutcome outcome)
{
    return static_cast<int>(outcome);
}

// A runtime folder of the test's own, private to it as the system makes it.
class RuntimeFolder {
public:
    RuntimeFolder()
    {
        ::chmod(Folder.Path().c_str(), 0700);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            Old = old;
        ::setenv("XDG_RUNTIME_DIR", Folder.Path().c_str(), 1);
    }
    ~RuntimeFolder()
    {
        if (Old)
            ::setenv("XDG_RUNTIME_DIR", Old->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    const std::filesystem::path& Path() const { return Folder.Path(); }

private:
    TempFolder Folder;
    std::optional<std::string> Old;
};

std::vector<std::string> AddressesOf(const std::filesystem::path& folder)
{
    struct stat status {};
    ::stat(folder.c_str(), &status);
    return SingleInstance::SocketAddresses(status.st_dev, status.st_ino, ::geteuid());
}

// A child that holds what a running copy holds, the folder's lock, until it is
// killed; and, given an address, listens there as user and answers "ok" to
// whoever asks, as a copy would.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& folder, uid_t user = ::geteuid(),
                        const std::string& address = {})
    {
        int ready[2] = {-1, -1};
        if (::pipe(ready) != 0)
            return;
        Pid = ::fork();
        if (Pid == 0) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            const int server = locked && !address.empty() ? Listen(address, user) : -1;
            const char ok = locked && (address.empty() || server >= 0) ? 'y' : 'n';
            (void)::write(ready[1], &ok, 1);
            Serve(server);
        }
        char ok = 'n';
        Locked = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder()
    {
        if (Pid > 0) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
    }
    bool Locked = false;

private:
    static int Listen(const std::string& address, uid_t user)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::memcpy(where.sun_path, address.data(), address.size());
        const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + address.size() +
                                                        (address.front() == '\0' ? 0 : 1));
        if (user != ::geteuid() && (::setgid(user) != 0 || ::setuid(user) != 0))
            return -1;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&where), length) != 0 || ::listen(fd, 4) != 0)
            return -1;
        return fd;
    }
    [[noreturn]] static void Serve(int server)
    {
        for (;;) {
            if (server < 0) {
                ::pause();
                continue;
            }
            const int client = ::accept(server, nullptr, nullptr);
            char request[16];
            (void)::recv(client, request, sizeof(request), 0);
            (void)::send(client, "ok\n", 3, MSG_NOSIGNAL);
            ::close(client);
        }
    }
    pid_t Pid = -1;
};

// A second copy on the same folder finds the first, asks it to come to the front
// and hears that it did; a copy on another folder runs on its own.
TEST(SingleInstance, ASecondCopyBringsTheFirstToTheFront)
{
    const RuntimeFolder runtime;
    TempFolder folder;
    SingleInstance first(folder / "windows");
    ASSERT_EQ(first.Standing(), InstanceStanding::Only);
    int raised = 0;
    const RaiseRequestListener listener(first, [&raised] { ++raised; });

    const int status = RunSecondCopy([&] {
        const SingleInstance second(folder / "windows");
        if (second.Standing() != InstanceStanding::Another)
            return 10;
        return Code(second.BringRunningCopyForward());
    });
    EXPECT_EQ(status, Code(HandOverOutcome::Raised));
    EXPECT_EQ(raised, 1);

    EXPECT_EQ(RunSecondCopy([&] {
                  const SingleInstance other(folder / "elsewhere");
                  return other.Standing() == InstanceStanding::Only ? 0 : 1;
              }),
              0);
}

// Whatever stands in the settings folder or at the socket's name, whatever the
// folder's path: the lock alone decides, and the second copy reaches the first.
TEST(SingleInstance, NothingInTheFolderOrAtTheSocketGivesTwoCopies)
{
    struct Case {
        const char* Name;
        std::function<std::filesystem::path(const TempFolder&, const RuntimeFolder&)> Prepare;
    };
    const Case cases[] = {
        {"a folder at the names a lock and a socket had",
         [](const TempFolder& root, const RuntimeFolder&) {
             std::filesystem::create_directories(root / "w" / ".Ondulor.lock");
             std::filesystem::create_directories(root / "w" / ".Ondulor.socket");
             return root / "w";
         }},
        {"links at those names",
         [](const TempFolder& root, const RuntimeFolder&) {
             std::filesystem::create_directories(root / "w");
             std::filesystem::create_directory_symlink(root.Path(), root / "w" / ".Ondulor.lock");
             std::filesystem::create_symlink(root / "missing", root / "w" / ".Ondulor.socket");
             return root / "w";
         }},
        {"a path far beyond what a socket's name holds",
         [](const TempFolder& root, const RuntimeFolder&) {
             std::filesystem::path deep = root.Path();
             for (int i = 0; i < 6; ++i)
                 deep /= std::string(40, char('a' + i));
             std::filesystem::create_directories(deep);
             return deep;
         }},
        {"a runtime folder that others may enter",
         [](const TempFolder& root, const RuntimeFolder& runtime) {
             ::chmod(runtime.Path().c_str(), 0777);
             std::filesystem::create_directories(root / "w");
             return root / "w";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RuntimeFolder runtime;
        TempFolder root;
        const std::filesystem::path folder = c.Prepare(root, runtime);
        SingleInstance first(folder);
        ASSERT_EQ(first.Standing(), InstanceStanding::Only);
        int raised = 0;
        const RaiseRequestListener listener(first, [&raised] { ++raised; });
        EXPECT_EQ(RunSecondCopy([&] {
                      const SingleInstance second(folder);
                      return second.Standing() == InstanceStanding::Another ? Code(second.BringRunningCopyForward())
                                                                            : 10;
                  }),
                  Code(HandOverOutcome::Raised));
        EXPECT_EQ(raised, 1);
    }
}

// The socket file removed, or replaced by one that nobody answers on, while the
// first copy runs: the request still reaches it.
TEST(SingleInstance, AReplacedSocketFileStillReachesTheFirstCopy)
{
    const RuntimeFolder runtime;
    TempFolder folder;
    SingleInstance first(folder.Path());
    ASSERT_EQ(first.Standing(), InstanceStanding::Only);
    int raised = 0;
    const RaiseRequestListener listener(first, [&raised] { ++raised; });
    const std::string file = AddressesOf(folder.Path()).front();
    ASSERT_NE(file.front(), '\0');
    ASSERT_TRUE(std::filesystem::remove(file));
    const auto ask = [&] {
        return RunSecondCopy([&] { return Code(SingleInstance(folder.Path()).BringRunningCopyForward()); });
    };
    EXPECT_EQ(ask(), Code(HandOverOutcome::Raised));

    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strcpy(where.sun_path, file.c_str());
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&where), sizeof(where)), 0);
    EXPECT_EQ(ask(), Code(HandOverOutcome::Raised));
    EXPECT_EQ(raised, 2);
    ::close(stale);
}

// A copy that was killed leaves its socket behind; the next copy is the only one
// and answers the one after it.
TEST(SingleInstance, AKilledCopyLeavesNothingThatStopsTheNext)
{
    const RuntimeFolder runtime;
    TempFolder folder;
    {
        const LockHolder killed(folder.Path(), ::geteuid(), AddressesOf(folder.Path()).front());
        ASSERT_TRUE(killed.Locked);
        EXPECT_EQ(SingleInstance(folder.Path()).Standing(), InstanceStanding::Another);
    }
    ASSERT_TRUE(std::filesystem::exists(AddressesOf(folder.Path()).front()));

    SingleInstance next(folder.Path());
    ASSERT_EQ(next.Standing(), InstanceStanding::Only);
    int raised = 0;
    const RaiseRequestListener listener(next, [&raised] { ++raised; });
    EXPECT_EQ(RunSecondCopy([&] { return Code(SingleInstance(folder.Path()).BringRunningCopyForward()); }),
              Code(HandOverOutcome::Raised));
    EXPECT_EQ(raised, 1);
}

// A first copy that is stopped takes no request: twenty copies started at once
// each give up within the bound, none blocking, and say it does not respond.
TEST(SingleInstance, AStoppedFirstCopyHoldsNoLaterCopyForLong)
{
    const RuntimeFolder runtime;
    TempFolder folder;
    const pid_t first = ::fork();
    if (first == 0) {
        SingleInstance copy(folder.Path());
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));

    constexpr int Copies = 20;
    QElapsedTimer took;
    took.start();
    std::vector<pid_t> copies;
    for (int i = 0; i < Copies; ++i) {
        const pid_t copy = ::fork();
        if (copy == 0) {
            const SingleInstance later(folder.Path());
            ::_exit(later.Standing() == InstanceStanding::Another ? Code(later.BringRunningCopyForward()) : 10);
        }
        copies.push_back(copy);
    }
    for (const pid_t copy : copies) {
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Code(HandOverOutcome::NotResponding)) << status;
    }
    EXPECT_LT(took.elapsed(), SingleInstance::AnswerWaitMs + 3000);
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
}

// A copy that holds the lock without listening, and a listener of another user
// that answers at the socket's name: neither is believed to have raised anything.
TEST(SingleInstance, OnlyTheRunningCopyOfThisUserIsBelieved)
{
    const RuntimeFolder runtime;
    TempFolder folder;
    {
        const LockHolder silent(folder.Path());
        ASSERT_TRUE(silent.Locked);
        EXPECT_EQ(RunSecondCopy([&] { return Code(SingleInstance(folder.Path()).BringRunningCopyForward()); }),
                  Code(HandOverOutcome::Unreachable));
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "a listener of another user needs root to start it";
    const LockHolder foreign(folder.Path(), Nobody, AddressesOf(folder.Path()).back());
    ASSERT_TRUE(foreign.Locked);
    EXPECT_EQ(RunSecondCopy([&] { return Code(SingleInstance(folder.Path()).BringRunningCopyForward()); }),
              Code(HandOverOutcome::Unreachable));
}

// A settings folder the user may not write to still has its one copy.
TEST(SingleInstance, AFolderThatCannotBeWrittenStillHasOneCopy)
{
    TempFolder folder;
    EXPECT_TRUE(RunWithReadOnlyFolder(folder.Path(), [&] {
        const SingleInstance first(folder.Path());
        const pid_t second = ::fork();
        if (second == 0)
            ::_exit(SingleInstance(folder.Path()).Standing() == InstanceStanding::Another ? 0 : 1);
        int status = 0;
        ::waitpid(second, &status, 0);
        return first.Standing() == InstanceStanding::Only && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }));
}

} // namespace
