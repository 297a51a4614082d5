#pragma once

// One running copy of a program per settings folder. Two copies that each keep
// their own names database would each save their own list over the other's, so a
// copy started while another runs on the same folder asks that one to come to the
// front and ends.
//
// The copy that runs holds a lock on a lock file in the folder (the system drops
// it when the process ends, however it ends) and listens on a local socket beside
// it. What crosses the socket is one request, "raise", and one answer, "ok", and
// only between processes of the same user: the folder and the socket are the
// user's alone, and the peer's user is checked as well.

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>

class QSocketNotifier;

enum class InstanceStanding {
    Only,    // this copy holds the lock and listens
    Another, // another copy holds the lock
    Unknown, // the folder allows no lock (a read-only folder, say): no one can tell
};

class SingleInstance final : public QObject {
public:
    // Takes the lock of the folder, creating the folder (mode 0700) when needed.
    explicit SingleInstance(const std::filesystem::path& folder);
    ~SingleInstance() override;

    InstanceStanding Standing() const { return State; }

    // For a copy that is not the only one: asks the running copy to bring its
    // window to the front. True when it answered that it did.
    bool BringRunningCopyForward() const;

    // For the only copy: calls raise whenever another copy asks.
    void Listen(std::function<void()> raise);

    // The names in the folder, without it.
    static constexpr const char* LockFileName = ".Ondulor.lock";
    static constexpr const char* SocketFileName = ".Ondulor.socket";

private:
    void Answer();

    std::filesystem::path Folder;
    InstanceStanding State = InstanceStanding::Unknown;
    int LockFd = -1;
    int ServerFd = -1;
    std::unique_ptr<QSocketNotifier> Notifier;
    std::function<void()> Raise;
};
