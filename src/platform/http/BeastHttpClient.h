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

// IHttpClient over non-blocking sockets on the main thread: the HTTP/1.1 answers are read by
// Boost.Beast's parser, the sockets (and TLS, through OpenSSL) driven by Boost.Asio; neither shows
// in this header.
//
// - Main thread only. A request's transfer moves in the dispatcher's drains (the `Deferred` phase of
//   a frame) while any transfer runs, and every completion runs in such a drain, never inside `Get`
//   or `Send`; completions of different requests come in the order their transfers end. No thread
//   stands between a request and its answer (a host name that is not a numeric address is looked
//   up on the resolver's own thread; a numeric one never is).
// - Connections are kept per scheme, host and port while the server keeps them open. A GET or HEAD
//   takes a kept connection when there is one, and its request is written before `Send` returns;
//   when that connection turns out dead before any byte of the answer came, the request is sent
//   once more on a new connection. A POST, PUT or DELETE goes over a new connection of its own and
//   is never sent twice: a connection that dies under it fails the request, and the caller decides
//   (the server may have acted on it).
// - Only http and https. https checks the server's certificate against the system's CA store and
//   the host name (sent as SNI); a failed check fails the request. The system's OpenSSL
//   configuration is read before the first https request, never for plain http.
// - Redirects are not followed: a 3xx answer completes the request with its own status, headers
//   ("Location" among them) and body, so no header of the request reaches a host the caller did
//   not name.
// - A body larger than `maxBodyBytes` ends the request with an error; so does a request's own
//   time-out (or the client's, for a request without one), which limits the whole transfer, and
//   the connect time-out, which limits the look-up and connection. Anything that goes wrong inside
//   the transport, an exception included, ends the request with a failed completion.
// - Destroying the client (also from inside a completion) ends the transfers still running: each
//   of them posts its one completion (as an error "aborted"), as does every ended one whose
//   completion has not run yet, before the destructor returns; nothing is posted after it, so the
//   dispatcher must outlive the client.
// - Proxies come from the environment, read once, at the client's first request: `http_proxy`
//   for http (in small letters only), `https_proxy` or `HTTPS_PROXY` for https, `all_proxy` or
//   `ALL_PROXY` for either without its own, each an http proxy ("[http://]host[:port]", port 1080
//   by default); `no_proxy` or `NO_PROXY` lists the hosts reached directly (names, which match
//   the names under them too, numeric addresses, or "*"). An http request goes to the proxy with
//   the whole address in its request line; https asks the proxy for a tunnel (CONNECT) and checks
//   the host's certificate through it. A proxy of another scheme or with a user name fails the
//   requests that would take it.
class BeastHttpClient final : public IHttpClient {
public:
    struct Options {
        long timeoutSeconds = 30;  // for requests without a time-out of their own
        long connectTimeoutSeconds = 10;
        std::size_t maxBodyBytes = std::size_t{16} * 1024 * 1024;
    };

    explicit BeastHttpClient(rx::MainThreadDispatcher& dispatcher);
    BeastHttpClient(rx::MainThreadDispatcher& dispatcher, Options options);
    ~BeastHttpClient() override;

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
