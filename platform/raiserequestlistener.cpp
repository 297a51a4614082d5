/*
 * Gives each listening socket a read notifier that has the instance answer there.
 */
#include "platform/raiserequestlistener.h"

#include "platform/singleinstance.h"

RaiseRequestListener::RaiseRequestListener(const SingleInstance& instance, std::function<void()> raise)
    : Raise(std::move(raise))
{
    for (const int fd : instance.ListeningSockets()) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        // The lambda captures this, so the listener must stay at its address while notifiers live.
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                         [this, &instance, fd] { instance.Answer(fd, Raise); });
        Notifiers.push_back(std::move(notifier));
    }
}
