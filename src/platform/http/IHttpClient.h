#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fd::http {

// One header line. Header lists keep their order: requests send them in list order, responses
// list them in the order they arrived.
struct HttpHeader {
    HttpHeader() = default;
    // Lets header lists be built in place (`headers.emplace_back(name, value)`) with every
    // compiler the project builds with.
    HttpHeader(std::string headerName, std::string headerValue)
        : name(std::move(headerName)), value(std::move(headerValue)) {}

    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

enum class HttpMethod { Get, Post, Put, Delete, Head };

// The verb as it goes on the wire ("GET", "POST", "PUT", "DELETE", "HEAD").
std::string_view MethodName(HttpMethod method);

// One request for `IHttpClient::Send`.
//
// - `Get` and `Head` send no body (`body` is ignored); a `Head` response has no body, but its
//   headers (for example "Content-Length") are there.
// - `Post`, `Put` and `Delete` send `body` as it is, also when it is empty, so a DELETE can carry a
//   body. `contentType`, when not empty, becomes the "Content-Type" header; when empty no
//   "Content-Type" is sent at all (the transport adds none of its own).
// - `headers` follow the transport's few standard ones ("Host", "Accept", "Content-Length") in
//   list order; a header named here replaces a standard one of the same name, and a
//   "Content-Type" given here wins over `contentType`. Names must be header tokens and values (the
//   content type's as well) may not hold line breaks: such a request fails without being sent.
// - `timeout` limits the whole transfer; zero means the client's default.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    std::string contentType;
    std::chrono::milliseconds timeout{0};
};

// The outcome of one request. `error` is empty when the transfer itself worked; the request
// succeeded when, in addition, the status is a 2xx one. When the transfer failed (no answer,
// time-out, refused, aborted, too large) `statusCode` is 0, `body` and `headers` are empty and
// `error` says why.
struct HttpResponse {
    long statusCode = 0;
    // The body bytes, as received (a string so that it can move on as text without a copy).
    std::string body;
    std::string error;
    // The headers of the answer, in arrival order. Redirects are not followed: a 3xx answer is the
    // outcome, with its "Location" here.
    std::vector<HttpHeader> headers;
    // Body bytes received for this answer (before any decoding by the caller).
    std::size_t downloadedBytes = 0;

    bool Succeeded() const { return error.empty() && statusCode >= 200 && statusCode < 300; }
    // The error text, or "HTTP <status>" for a transfer that worked with a failing status.
    std::string ErrorText() const;
    // True when an answer with headers arrived.
    bool HasHeaders() const { return !headers.empty(); }
    // The value of the first header of that name, compared without regard to case; empty when
    // there is none.
    std::string Header(std::string_view name) const;
    // The body read as text.
    const std::string& BodyText() const { return body; }
};

// The response is handed over: a completion may move the body (or anything else) out of it.
using HttpCompletion = std::function<void(HttpResponse&& response)>;

// Asynchronous HTTP. Every request ends in exactly one completion, which runs on the main thread
// and never inside the call that started the request; a completion may be empty. Main thread only.
class IHttpClient {
public:
    IHttpClient() = default;
    IHttpClient(const IHttpClient&) = delete;
    IHttpClient& operator=(const IHttpClient&) = delete;
    virtual ~IHttpClient() = default;

    // GET of `url` (http or https only), its body as bytes.
    virtual void Get(const std::string& url, HttpCompletion completion) = 0;

    // Any request (see `HttpRequest`); only http and https addresses are accepted. Clients that
    // implement only `Get` inherit a version that sends a plain GET (no headers, body or time-out)
    // through `Get` and ends every other request with the error "request not supported by this
    // client", still asynchronously through `Get`'s own refusal path.
    virtual void Send(const HttpRequest& request, HttpCompletion completion);
};

}  // namespace fd::http
