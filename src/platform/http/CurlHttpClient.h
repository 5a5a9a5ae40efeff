#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/IHttpClient.h"

namespace fd::rx {
class MainThreadDispatcher;
}

namespace fd::http {

// IHttpClient over libcurl. Each request runs on a thread of its own; its completion is posted to
// the dispatcher and so runs on the main thread at the dispatcher's next drain (the `Deferred`
// phase of a frame). Only http and https are allowed. Redirects are not followed: a 3xx answer
// completes the request with its own status, headers ("Location" among them) and body, so no
// header of the request ever reaches a host the caller did not name. Completions of different
// requests come in the order their transfers end.
//
// A body larger than `maxBodyBytes` ends the request with an error. Anything that goes wrong inside
// the transport, an exception included, ends the request with a failed completion. Destroying the
// client aborts the transfers still running and waits for their threads; each of them still posts
// its one completion (as an error "aborted"), so the dispatcher must outlive the client.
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

    // Blocks until every started transfer has posted its completion (for tests and shutdown).
    void WaitIdle();

private:
    struct Transfer;

    void JoinFinished();

    rx::MainThreadDispatcher& m_dispatcher;
    Options m_options;
    std::shared_ptr<std::atomic<bool>> m_abort;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Transfer>> m_transfers;
};

}  // namespace fd::http
