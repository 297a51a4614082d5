#include "platform/singleinstance.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view RaiseRequest = "raise\n";
constexpr std::string_view RaisedAnswer = "ok\n";
// How long a new copy keeps trying to reach a socket that refuses it: the only
// copy listens right after it takes the lock, long before its toolkit starts.
constexpr int ReachWaitMs = 1000;
constexpr int ConnectPauseMs = 20;
// How long the running copy waits for a request once a copy has connected.
constexpr int RequestWaitMs = 1000;
constexpr int ListenBacklog = 16;

bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    int result = 0;
    do
        result = ::poll(&entry, 1, timeoutMs);
    while (result < 0 && errno == EINTR);
    return result > 0 && (entry.revents & events) != 0;
}

// The address of a socket name as SocketAddresses gives it, and its length.
socklen_t AddressOf(const std::string& name, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.data(), name.size());
    // A file name ends with its zero; an abstract name is exactly its bytes.
    const std::size_t length = name.front() == '\0' ? name.size() : name.size() + 1;
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length);
}

// $XDG_RUNTIME_DIR when it is a folder of this user that no one else may enter,
// as the base directory rules ask; empty otherwise.
std::string PrivateRuntimeFolder(unsigned user)
{
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder == nullptr || folder[0] != '/')
        return {};
    struct stat status {};
    if (::lstat(folder, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != user ||
        (status.st_mode & 077) != 0)
        return {};
    return folder;
}

bool SameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// One attempt on one address, for a copy that has until deadline in all.
enum class Attempt { Raised, Silent, Busy, Refused, Foreign };

Attempt TryRaise(const std::string& name, Clock::time_point deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Attempt::Refused;
    sockaddr_un address{};
    const socklen_t length = AddressOf(name, address);
    Attempt result = Attempt::Refused;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        // A full queue: the copy there takes no requests, a stopped one above all.
        if (errno == EAGAIN)
            result = Attempt::Busy;
    } else if (!SameUser(fd)) {
        result = Attempt::Foreign;
    } else {
        // No answer by the deadline is a copy that does not respond; a socket
        // that closes or answers something else is no copy of this program.
        char answer[8] = {};
        const bool asked = ::send(fd, RaiseRequest.data(), RaiseRequest.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(RaiseRequest.size());
        if (!asked)
            result = Attempt::Refused;
        else if (!WaitFor(fd, POLLIN, MillisecondsLeft(deadline)))
            result = Attempt::Silent;
        else if (::recv(fd, answer, sizeof(answer) - 1, 0) > 0 && std::string_view(answer) == RaisedAnswer)
            result = Attempt::Raised;
    }
    ::close(fd);
    return result;
}

} // namespace

std::vector<std::string> SingleInstance::SocketAddresses(unsigned long long device, unsigned long long inode,
                                                         unsigned user)
{
    char identity[64];
    std::snprintf(identity, sizeof(identity), "ondulor-%u-%llx-%llx", user, device, inode);
    std::vector<std::string> names;
    const std::string runtime = PrivateRuntimeFolder(user);
    const std::string file = runtime + "/" + identity + ".socket";
    if (!runtime.empty() && file.size() < sizeof(sockaddr_un::sun_path))
        names.push_back(file);
    names.push_back(std::string(1, '\0') + identity);
    return names;
}

SingleInstance::SingleInstance(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::exists(folder, error) && std::filesystem::create_directories(folder, error))
        ::chmod(folder.c_str(), 0700);
    LockFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat identity {};
    if (LockFd < 0 || ::fstat(LockFd, &identity) != 0)
        return;
    Addresses = SocketAddresses(identity.st_dev, identity.st_ino, ::geteuid());
    if (::flock(LockFd, LOCK_EX | LOCK_NB) != 0) {
        State = errno == EWOULDBLOCK ? InstanceStanding::Another : InstanceStanding::Unknown;
        return;
    }
    State = InstanceStanding::Only;

    // The lock is ours, so whatever stands at the socket file's name in the
    // user's own runtime folder is a dead copy's.
    for (const std::string& name : Addresses) {
        const bool isFile = name.front() != '\0';
        if (isFile)
            ::unlink(name.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        sockaddr_un address{};
        const socklen_t length = AddressOf(name, address);
        const mode_t old = ::umask(0077);
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        ::umask(old);
        if (!bound || ::listen(fd, ListenBacklog) != 0) {
            ::close(fd);
            continue;
        }
        struct stat made {};
        if (isFile && ::lstat(name.c_str(), &made) == 0) {
            SocketFile = name;
            SocketFileInode = made.st_ino;
        }
        ServerFds.push_back(fd);
    }
}

SingleInstance::~SingleInstance()
{
    for (const int fd : ServerFds)
        ::close(fd);
    struct stat current {};
    if (!SocketFile.empty() && ::lstat(SocketFile.c_str(), &current) == 0 && S_ISSOCK(current.st_mode) &&
        current.st_ino == SocketFileInode)
        ::unlink(SocketFile.c_str());
    if (LockFd >= 0)
        ::close(LockFd);
}

HandOverOutcome SingleInstance::BringRunningCopyForward() const
{
    if (State != InstanceStanding::Another)
        return HandOverOutcome::Unreachable;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(AnswerWaitMs);
    const auto reachDeadline = start + std::chrono::milliseconds(ReachWaitMs);
    bool busy = false;
    while (Clock::now() < deadline) {
        for (const std::string& name : Addresses) {
            switch (TryRaise(name, deadline)) {
            case Attempt::Raised:
                return HandOverOutcome::Raised;
            case Attempt::Silent:
                return HandOverOutcome::NotResponding;
            case Attempt::Busy:
                busy = true;
                break;
            case Attempt::Refused:
            case Attempt::Foreign:
                break;
            }
        }
        if (!busy && Clock::now() >= reachDeadline)
            return HandOverOutcome::Unreachable;
        ::usleep(ConnectPauseMs * 1000);
    }
    return busy ? HandOverOutcome::NotResponding : HandOverOutcome::Unreachable;
}

void SingleInstance::Answer(int serverFd, const std::function<void()>& raise) const
{
    const int fd = ::accept4(serverFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    char request[16] = {};
    if (SameUser(fd) && WaitFor(fd, POLLIN, RequestWaitMs) && ::recv(fd, request, sizeof(request) - 1, 0) > 0 &&
        std::string_view(request) == RaiseRequest) {
        if (raise)
            raise();
        ::send(fd, RaisedAnswer.data(), RaisedAnswer.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
}
