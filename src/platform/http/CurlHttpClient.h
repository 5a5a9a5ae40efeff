#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/http/IHttpClient.h"

namespace fd::rx {
class MainThreadDispatcher;
}

namespace fd::http {

// IHttpClient over libcurl, on the main thread. Every transfer of a client runs in one curl multi
// handle, made at the first request: the handle keeps the connections it opened, so a request to a
// host that answered before goes over the same connection (keep-alive) when the server keeps it
// open, and finished easy handles are kept for the next requests. `Send` hands the request to curl
// and lets it move at once, so on a kept connection the request is written before `Send` returns;
// after that the transfers move whenever the dispatcher drains (the `Deferred` phase of a frame)
// while any of them runs, and the completions of those that ended run in that drain, never inside
// `Get` or `Send`. No thread stands between a request and its answer. A POST, PUT or DELETE goes
// over a new connection of its own and is never sent twice: a connection that dies under it fails
// the request, and the caller decides (curl sends a request once more by itself when a kept
// connection dies before any answer byte, which is safe for a GET or HEAD only). Only http and
// https are allowed. Redirects are not followed: a 3xx answer completes the request with its own
// status, headers ("Location" among them) and body, so no header of the request ever reaches a
// host the caller did not name. Completions of different requests come in the order their
// transfers end.
//
// A body larger than `maxBodyBytes` ends the request with an error. Anything that goes wrong inside
// the transport, an exception included, ends the request with a failed completion. Destroying the
// client (also from inside a completion) aborts the transfers still running: each of them posts its
// one completion (as an error "aborted"), as does every ended one whose completion has not run yet,
// before the destructor returns, and nothing is posted after it, so the dispatcher must outlive the
// client. Main thread only.
class CurlHttpClient final : public IHttpClient {
public:
    struct Options {
        long timeoutSeconds = 30;  // for requests without a time-out of their own
        long connectTimeoutSeconds = 10;
        std::size_t maxBodyBytes = 16u * 1024u * 1024u;
    };

    explicit CurlHttpClient(rx::MainThreadDispatcher& dispatcher);
    CurlHttpClient(rx::MainThreadDispatcher& dispatcher, Options options);
    ~CurlHttpClient() override;

    void Get(const std::string& url, HttpCompletion completion) override;
    void Send(const HttpRequest& request, HttpCompletion completion) override;

    // Runs every request sent so far to its end, blocking on their sockets without spinning; their
    // completions run at the dispatcher's next drain (for tests, benchmarks and shutdown).
    void WaitIdle();
    // WaitIdle with a limit on the wall clock: false when requests were still running after it.
    bool WaitIdleFor(std::chrono::milliseconds limit);

    // Whether the process has read the system's OpenSSL configuration, which the first https
    // request does before it starts (plain http never needs it).
    static bool TlsConfigurationRead();

private:
    class Transfers;

    rx::MainThreadDispatcher& m_dispatcher;
    Options m_options;
    std::shared_ptr<Transfers> m_transfers;  // made at the first request that is sent
};

}  // namespace fd::http
