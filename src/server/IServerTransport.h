#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/http/IHttpClient.h"

namespace fd {

// Header lines in order, as the HTTP client takes and gives them, so that they pass between the
// queue and the client without a copy.
using TransportHeaders = std::vector<http::HttpHeader>;

// One HTTP exchange as the request queue builds it: the verb exactly as sent ("GET", "POST",
// "PUT", "DELETE"), the full address, the headers in order, and the body (empty for GET).
struct TransportRequest {
    std::string method;
    std::string url;
    TransportHeaders headers;
    std::string body;
    int timeoutSeconds = 10;
};

// The outcome. `statusCode` is 0 and `error` says why when no answer came (network failure,
// time-out); `hasHeaders` is false exactly then.
struct TransportResponse {
    long statusCode = 0;
    bool hasHeaders = false;
    TransportHeaders headers;
    std::string body;
    std::string error;

    // The first header of that name, compared without case; empty when absent.
    std::string Header(const std::string& name) const;
};

// The network below the request queue. Every Send ends in exactly one completion, on the main
// thread and never inside Send itself. Main thread only.
class IServerTransport {
public:
    // The response is handed over: the queue moves the body on instead of copying it.
    using Completion = std::function<void(TransportResponse&& response)>;

    IServerTransport() = default;
    IServerTransport(const IServerTransport&) = delete;
    IServerTransport& operator=(const IServerTransport&) = delete;
    virtual ~IServerTransport() = default;

    virtual void Send(TransportRequest request, Completion completion) = 0;
};

}  // namespace fd
