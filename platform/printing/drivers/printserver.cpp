#include "platform/printing/drivers/printserver.h"

#include <cups/cups.h>

#include <chrono>

namespace {

// How long the connection and then the answer may take. A scheduler on this
// machine answers within milliseconds even when busy; a server on the network
// within a second or two.
constexpr int ConnectWaitMilliseconds = 5000;
constexpr double AnswerWaitSeconds = 5.0;

// Ends the wait for the answer once its time is up, instead of the library's
// default of waiting on.
int GiveUp(http_t* /*http*/, void* /*data*/)
{
    return 0;
}

PrintServerState AskOnce()
{
    const auto start = std::chrono::steady_clock::now();
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                ConnectWaitMilliseconds, nullptr);
    if (http == nullptr) {
        // A connection refused at once (or no socket where a local server keeps
        // one) means nobody is there; one that never completed, a server that
        // does not answer. The library keeps no error number to tell them by.
        const auto waited = std::chrono::steady_clock::now() - start;
        const bool refused = waited < std::chrono::milliseconds(ConnectWaitMilliseconds);
        return refused ? PrintServerState::NotRunning : PrintServerState::NotAnswering;
    }
    httpSetTimeout(http, AnswerWaitSeconds, GiveUp, nullptr);
    // The cheapest question the server answers: its default queue. Any answer,
    // "there is none" included, is an answer.
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const bool answered = response != nullptr;
    ippDelete(response);
    httpClose(http);
    return answered ? PrintServerState::Answering : PrintServerState::NotAnswering;
}

} // namespace

PrintServerState AskPrintServer()
{
    const auto start = std::chrono::steady_clock::now();
    const PrintServerState state = AskOnce();
    // An answer cut short rather than waited for comes from a server going
    // away (killed as it was asked, say): asked again, it is gone, or back.
    const auto waited = std::chrono::steady_clock::now() - start;
    if (state == PrintServerState::NotAnswering && waited < std::chrono::duration<double>(AnswerWaitSeconds))
        return AskOnce();
    return state;
}
