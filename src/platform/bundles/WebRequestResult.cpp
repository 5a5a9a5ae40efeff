/*
 * Names request outcomes for log lines and sorts an HTTP response into success, connection failure
 * or protocol failure.
 */
#include "platform/bundles/WebRequestResult.h"

#include "platform/http/IHttpClient.h"

namespace fd::bundles {

std::string_view ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached when the value matches no case above.
    return "";
}

WebRequestResult Classify(const http::HttpResponse& response) {
    // Tested first, so an error text wins over whatever status code came with it.
    if (!response.error.empty() || response.statusCode == 0) {
        return WebRequestResult::ConnectionError;
    }
    return response.Succeeded() ? WebRequestResult::Success : WebRequestResult::ProtocolError;
}

}  // namespace fd::bundles
