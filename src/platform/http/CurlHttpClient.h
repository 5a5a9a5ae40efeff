#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/http/IHttpClient.h"

namespace fd::rx {
class MainThreadDispatcher;
}

namespace fd::http {

// IHttpClient over libcurl. Every transfer of a client runs on one transfer thread of its own,
// started at the first request, which drives them all at once through one curl multi handle: the
// handle keeps the connections it opened, so a request to a host that answered before goes over
// the same connection (keep-alive) when the server keeps it open, and finished easy handles are
// kept for the next requests. A POST, PUT or DELETE goes over a new connection of its own and is
// never sent twice: a connection that dies under it fails the request, and the caller decides
// (curl sends a request once more by itself when a kept connection dies before any answer byte,
// which is safe for a GET or HEAD only). A completion is posted to the dispatcher and so runs on the main
// thread at the dispatcher's next drain (the `Deferred` phase of a frame), never inside `Get` or
// `Send`. Only http and https are allowed. Redirects are not followed: a 3xx answer completes the
// request with its own status, headers ("Location" among them) and body, so no header of the
// request ever reaches a host the caller did not name. Completions of different requests come in
// the order their transfers end.
//
// A body larger than `maxBodyBytes` ends the request with an error. Anything that goes wrong inside
// the transport, an exception included, ends the request with a failed completion. Destroying the
// client aborts the transfers still running and joins the transfer thread; each of them has
// posted its one completion (as an error "aborted") before the destructor returns and none is
// posted after it, so the dispatcher must outlive the client.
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

    // Blocks, without spinning, until every request sent so far has posted its completion (for
    // tests, benchmarks and shutdown). Main thread.
    void WaitIdle();

private:
    class TransferThread;

    rx::MainThreadDispatcher& m_dispatcher;
    Options m_options;
    std::unique_ptr<TransferThread> m_thread;  // made at the first request that is sent
};

}  // namespace fd::http
