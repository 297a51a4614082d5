#pragma once

// The running copy's side of the hand-over (singleinstance.h): it watches the
// copy's listening sockets in the toolkit's event loop and, whenever a later copy
// asks, calls raise and answers. It needs the toolkit's application object and
// stops watching when destroyed; the sockets themselves stay the instance's.

#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <vector>

class SingleInstance;

class RaiseRequestListener final {
public:
    // The instance outlives the listener.
    RaiseRequestListener(const SingleInstance& instance, std::function<void()> raise);

private:
    std::function<void()> Raise;
    std::vector<std::unique_ptr<QSocketNotifier>> Notifiers;
};
