#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fd::http {

// The outcome of one request. `error` is empty when the transfer itself worked; the request
// succeeded when, in addition, the status is a 2xx one.
struct HttpResponse {
    long statusCode = 0;
    std::vector<std::uint8_t> body;
    std::string error;

    bool Succeeded() const { return error.empty() && statusCode >= 200 && statusCode < 300; }
    // The error text, or "HTTP <status>" for a transfer that worked with a failing status.
    std::string ErrorText() const;
};

using HttpCompletion = std::function<void(const HttpResponse& response)>;

// Asynchronous HTTP. Every request ends in exactly one completion, which runs on the main thread
// and never inside the call that started the request. Main thread only.
class IHttpClient {
public:
    IHttpClient() = default;
    IHttpClient(const IHttpClient&) = delete;
    IHttpClient& operator=(const IHttpClient&) = delete;
    virtual ~IHttpClient() = default;

    // GET of `url` (http or https only), its body as bytes.
    virtual void Get(const std::string& url, HttpCompletion completion) = 0;
};

}  // namespace fd::http
