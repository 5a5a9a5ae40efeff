#pragma once

#include <string_view>

namespace fd::http {
struct HttpResponse;
}

namespace fd::bundles {

// The outcome of a web request of the bundle store.
enum class WebRequestResult {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,      // no answer: refused, time-out, aborted
    ProtocolError = 3,        // the store answered with a failing status (404 for a missing file)
    DataProcessingError = 4,  // an answer came but its content cannot be used
};

// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError".
std::string_view ToString(WebRequestResult result);

// Success for a 2xx answer, ProtocolError for an answer with another status, ConnectionError when
// no answer came.
WebRequestResult Classify(const http::HttpResponse& response);

}  // namespace fd::bundles
