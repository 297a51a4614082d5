/*
 * Decides by a file lock whether this process is the only one on a folder, and lets a later
 * process ask the first to raise itself. The constructor takes the lock and, if it gets it, binds
 * a listening socket, whose connections queue until Listen attaches the Qt notifier. A process
 * that finds the lock taken calls BringRunningCopyForward, whose request arrives in Answer through
 * the event loop of the first.
 */
#include "platform/singleinstance.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr std::string_view RaiseRequest = "raise\n";
constexpr std::string_view RaisedAnswer = "ok\n";
// How long a new copy waits for the running one: to start listening, which it
// does right after it takes the lock, and to answer, which it does from its
// message loop.
constexpr int ConnectAttempts = 60;
constexpr int ConnectPauseMs = 50;
constexpr int AnswerWaitMs = 5000;
constexpr int RequestWaitMs = 1000;

bool SocketAddress(const std::filesystem::path& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The terminating zero must fit too: with the 108 bytes of sun_path on Linux, a path of 107
    // bytes passes and one of 108 is refused.
    if (text.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    int result = 0;
    do
        result = ::poll(&entry, 1, timeoutMs);
    while (result < 0 && errno == EINTR);
    // A hang-up also counts as ready, so callers still check that recv returns more than 0.
    return result > 0;
}

} // namespace

SingleInstance::SingleInstance(const std::filesystem::path& folder)
    : Folder(folder)
{
    std::error_code error;
    if (!std::filesystem::exists(folder, error) && std::filesystem::create_directories(folder, error))
        ::chmod(folder.c_str(), 0700);
    LockFd = ::open((folder / LockFileName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // State keeps its initial Unknown here.
    if (LockFd < 0)
        return;
    if (::flock(LockFd, LOCK_EX | LOCK_NB) != 0) {
        State = errno == EWOULDBLOCK ? InstanceStanding::Another : InstanceStanding::Unknown;
        return;
    }
    // State stays Only even if the socket setup below fails; ServerFd is then -1 and Listen does
    // nothing.
    State = InstanceStanding::Only;

    // The lock is ours, so a socket file left there is a dead copy's.
    sockaddr_un address{};
    const std::filesystem::path socketPath = folder / SocketFileName;
    if (!SocketAddress(socketPath, address))
        return;
    ::unlink(socketPath.c_str());
    ServerFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (ServerFd < 0)
        return;
    // bind creates the socket file with the umask applied, so group and others get no access. The
    // umask belongs to the whole process, hence the immediate restore.
    const mode_t old = ::umask(0077);
    const bool bound = ::bind(ServerFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(old);
    if (!bound || ::listen(ServerFd, 4) != 0) {
        ::close(ServerFd);
        ServerFd = -1;
    }
}

SingleInstance::~SingleInstance()
{
    Notifier.reset();
    // The socket file goes while the lock is still held; after the lock is released, the name
    // could already belong to a successor's socket.
    if (ServerFd >= 0) {
        ::close(ServerFd);
        ::unlink((Folder / SocketFileName).c_str());
    }
    if (LockFd >= 0)
        ::close(LockFd);
}

bool SingleInstance::BringRunningCopyForward() const
{
    sockaddr_un address{};
    if (State != InstanceStanding::Another || !SocketAddress(Folder / SocketFileName, address))
        return false;
    // With immediate refusals, 60 attempts 50 ms apart give up after about 3 seconds.
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            // Zero-filled and read one byte short, so the text always ends in a zero for the
            // string_view comparison.
            char answer[8] = {};
            const bool asked = ::send(fd, RaiseRequest.data(), RaiseRequest.size(), MSG_NOSIGNAL) ==
                               static_cast<ssize_t>(RaiseRequest.size());
            const bool answered = asked && WaitFor(fd, POLLIN, AnswerWaitMs) &&
                                  ::recv(fd, answer, sizeof(answer) - 1, 0) > 0 &&
                                  std::string_view(answer) == RaisedAnswer;
            ::close(fd);
            return answered;
        }
        ::close(fd);
        ::usleep(ConnectPauseMs * 1000);
    }
    return false;
}

void SingleInstance::Listen(std::function<void()> raise)
{
    if (ServerFd < 0)
        return;
    Raise = std::move(raise);
    Notifier = std::make_unique<QSocketNotifier>(ServerFd, QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, this, [this] { Answer(); });
}

void SingleInstance::Answer()
{
    // The listening socket is non-blocking, so a connection that has vanished meanwhile does not
    // stall the event loop.
    const int fd = ::accept4(ServerFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    ucred peer{};
    socklen_t size = sizeof(peer);
    char request[16] = {};
    const bool sameUser = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
    if (sameUser && WaitFor(fd, POLLIN, RequestWaitMs) && ::recv(fd, request, sizeof(request) - 1, 0) > 0 &&
        std::string_view(request) == RaiseRequest) {
        // The callback runs before the answer is sent, so its running time counts against the
        // asker's 5 second wait.
        if (Raise)
            Raise();
        ::send(fd, RaisedAnswer.data(), RaisedAnswer.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
}
