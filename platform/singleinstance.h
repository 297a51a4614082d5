#pragma once

// One running copy of a program per settings folder. Two copies that each keep
// their own names database would each save their own list over the other's, so a
// copy started while another runs on the same folder asks that one to come to the
// front and ends.
//
// The lock alone decides which copy runs: the copy that runs holds a lock on the
// settings folder itself (the system drops it when the process ends, however it
// ends), so no file left or planted in the folder, and no folder the user cannot
// write to, can give two copies. The request to come to the front crosses a local
// socket whose name comes from the folder's identity (its device and inode): a
// short file name in $XDG_RUNTIME_DIR, which is the user's alone, and the same
// name in the abstract namespace, which a replaced or missing socket file does not
// touch. What crosses is one request, "raise", and one answer, "ok", and only
// between processes of the same user: each side checks the other's credentials.
//
// Nothing here needs the toolkit, so a copy finds out whether it is to run, and
// hands over to the running one, before any library of windows is loaded. The
// running copy answers from the toolkit's event loop (RaiseRequestListener).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

enum class InstanceStanding {
    Only,    // this copy holds the lock and listens
    Another, // another copy holds the lock
    Unknown, // the folder allows no lock (it cannot be made or opened): no one can tell
};

// What came of asking the running copy to come to the front.
enum class HandOverOutcome {
    Raised,        // it answered that it did
    NotResponding, // it is there but gave no answer in time (stopped, or hung)
    Unreachable,   // nothing of this user answers on its socket
};

class SingleInstance final {
public:
    // Takes the lock of the folder, creating the folder (mode 0700) when needed,
    // and for the only copy starts listening at once, so that a later copy's
    // request waits in the socket's queue until the running copy answers it.
    explicit SingleInstance(const std::filesystem::path& folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    InstanceStanding Standing() const { return State; }

    // For a copy that is not the only one: asks the running copy to bring its
    // window to the front. Never blocks: it gives up after AnswerWaitMs in all.
    HandOverOutcome BringRunningCopyForward() const;

    // For the only copy: the sockets that later copies connect to, to be watched
    // for a connection waiting.
    const std::vector<int>& ListeningSockets() const { return ServerFds; }

    // For the only copy, when serverFd has a connection waiting: takes it and,
    // when it carries this user's request to come to the front, calls raise and
    // then answers that it did. Waits at most a second for the request.
    void Answer(int serverFd, const std::function<void()>& raise) const;

    // How long a new copy waits in all for the running one to answer.
    static constexpr int AnswerWaitMs = 5000;

    // The socket addresses of the folder with the given identity, for the given
    // user: the file in the runtime folder when it is usable and the name fits,
    // then the abstract name. Each is the raw sun_path bytes; an abstract name
    // starts with a zero byte.
    static std::vector<std::string> SocketAddresses(unsigned long long device, unsigned long long inode,
                                                    unsigned user);

private:
    InstanceStanding State = InstanceStanding::Unknown;
    int LockFd = -1;
    std::vector<std::string> Addresses;
    std::vector<int> ServerFds;
    // The socket file this copy made, to be removed at exit only while it is
    // still that file.
    std::string SocketFile;
    unsigned long long SocketFileInode = 0;
};
