// The floor of a second copy's hand-over: a program of the toolkit's core alone
// that connects to a local socket, writes one line and ends. Whatever a second
// copy does, it must at least start, reach the running copy and say so.
//
// secondcopyfloor SOCKET: SOCKET is the socket file's path.

#include <QCoreApplication>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    const QCoreApplication core(argc, argv);
    if (argc != 2 || std::strlen(argv[1]) >= sizeof(sockaddr_un::sun_path))
        return 2;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, argv[1]);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    constexpr char Line[] = "raise\n";
    const bool sent = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                      ::write(fd, Line, sizeof(Line) - 1) == static_cast<ssize_t>(sizeof(Line) - 1);
    ::close(fd);
    return sent ? 0 : 1;
}
