#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vocabulary/AnswerResult.h"
#include "vocabulary/LazyParameter.h"
#include "vocabulary/RequestMethod.h"

namespace fd {

class IErrorData;

// Ordered text pairs: the order of insertion is the order on the wire.
using RequestParameters = std::vector<std::pair<std::string, std::string>>;
using LazyRequestParameters = std::vector<std::pair<std::string, LazyParameter<std::string>>>;
using RequestHeaders = std::vector<std::pair<std::string, std::string>>;

using RequestErrorCallback = std::function<void(const std::shared_ptr<IErrorData>& error)>;

// One queued request. The queue owns it (shared) until its answer has been handled; callbacks and
// listeners of the queue's events may keep it longer.
class RequestData {
public:
    RequestMethod Method = RequestMethod::GET;
    // Plain parameters, or lazy ones computed when the request is built; a request has one kind.
    std::optional<RequestParameters> Parameters;
    std::optional<LazyRequestParameters> LazyParametrs;
    // Appended to URL each time the path is asked for (GetURL).
    std::function<std::string()> UrlAdditionalParams;
    std::string URL;
    RequestCompleteDelegate SuccessCallback;
    fd::RequestErrorCallback RequestErrorCallback;
    std::optional<RequestHeaders> Headers;
    // The answer text after decoding; empty until an answer came, and again once a success
    // handler has taken it over (the asynchronous model route).
    std::string ServerAnswer;
    // The answer body as received, kept only when it differs from ServerAnswer (a compressed
    // answer); empty when ServerAnswer is the body as received. Read it through ReceivedAnswer.
    std::string RawAnswer;
    // A base address used instead of the game server's (ping requests); empty for none.
    std::string CustomServer;
    bool IgnoreCheckingPoorConnection = false;
    bool CompressionIsEnabled = false;
    // Status of the last attempt; 0 at creation and when no answer came.
    std::int32_t StatusCode = 0;
    // Whole milliseconds from sending until the answer was complete.
    float Duration = 0.0f;
    // Server time in seconds when the request was created; sent as the "time" header.
    std::int64_t UTC0 = 0;

    // URL followed by the suffix function's result, when set (called at every call; a throwing
    // suffix function propagates).
    std::string GetURL() const { return UrlAdditionalParams ? URL + UrlAdditionalParams() : URL; }
    std::string ToString() const { return GetURL(); }
    // The answer body as received (what an error report carries).
    const std::string& ReceivedAnswer() const { return RawAnswer.empty() ? ServerAnswer : RawAnswer; }
};

}  // namespace fd
