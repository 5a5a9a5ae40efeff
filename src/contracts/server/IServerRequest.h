#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/signals/Signal.h"
#include "vocabulary/RequestData.h"

namespace fd {

// Raised with a request of the ordinary queue once it has been handed to the network.
class ResponseSentSignal : public signals::Signal<std::shared_ptr<RequestData>> {};
// Raised for every answer, after it is logged and before it is handled.
class ResponseReceivedSignal : public signals::Signal<std::shared_ptr<RequestData>> {};

// The serial HTTP transport of the game server. Requests are sent strictly one at a time, in
// the order queued; a failed request stays in process and holds the queue until it is resent or
// the queue is cleared. Results come only through the callbacks. Main thread only.
class IServerRequest {
public:
    IServerRequest() = default;
    IServerRequest(const IServerRequest&) = delete;
    IServerRequest& operator=(const IServerRequest&) = delete;
    virtual ~IServerRequest() = default;

    virtual const std::string& CurrentServerName() const = 0;
    virtual void CurrentServerName(std::string value) = 0;
    virtual const std::string& ServerUrl() const = 0;
    virtual void ServerUrl(std::string value) = 0;
    virtual int Ping() const = 0;
    virtual void Ping(int value) = 0;
    virtual const std::string& LastRequestId() const = 0;

    virtual ResponseSentSignal& ResponseSent() = 0;
    virtual ResponseReceivedSignal& ResponseReceived() = 0;

    // Plain parameters (none or empty for no parameters).
    virtual void SendRequest(RequestMethod requestMethod, std::optional<RequestParameters> parameters,
                             std::string url, RequestCompleteDelegate successCallback,
                             RequestErrorCallback requestErrorCallback,
                             std::optional<RequestHeaders> headers = std::nullopt) = 0;
    // Lazy parameters and an optional path suffix, both computed when the request is built.
    virtual void SendRequest(RequestMethod requestMethod, std::string url, LazyRequestParameters parameters,
                             RequestCompleteDelegate successCallback,
                             RequestErrorCallback requestErrorCallback, std::optional<RequestHeaders> headers,
                             std::function<std::string()> urlAdditionalParams) = 0;
    // To another base address, without extra headers; the success callback receives the elapsed
    // milliseconds as text.
    virtual void SendRequestCustomServer(RequestMethod requestMethod, std::string url, std::string server,
                                         RequestCompleteDelegate successCallback,
                                         RequestErrorCallback requestErrorCallback,
                                         bool ignoreCheckingPoorConnection) = 0;

    // A cached balance request (second queue): served from the ETag cache without traffic when
    // its record is current, otherwise sent with "If-None-Match" when the record holds an intact
    // answer. An empty path is logged and nothing is queued.
    virtual void SendRequestHash(RequestMethod requestMethod, std::optional<RequestParameters> parameters,
                                 std::string url, RequestCompleteDelegate successCallback,
                                 RequestErrorCallback requestErrorCallback) = 0;

    // Sends the request in process again (same "time" and "hash", new "request-id"), through the
    // ordinary routine also for a cached balance request (no cache check, nothing cached).
    virtual void ResendLastRequest() = 0;
    // Sends `request` again, the one a failure report names: when it is the request in process
    // (a failed one holds the queue) as ResendLastRequest does; when it has left the slot (its
    // answer was taken and could not be read afterwards) it is queued ahead of the others, behind
    // whatever holds the slot now. A request that is queued already, or none, is not sent again,
    // and another request in process is never resent in its place.
    virtual void ResendFailedRequest(const std::shared_ptr<RequestData>& request) = 0;
    // Puts the request at the tail of the queue, tries to send, and lowers the maintenance flag.
    virtual void ResendRequest(std::shared_ptr<RequestData> requestData) = 0;
    // GET "/v1/notification/claim/{id}" ahead of every queued request. It never displaces the
    // request in flight: when one is in process the claim goes next. A failed claim is logged and
    // dropped, freeing the slot.
    virtual void ClaimRequestOutOfQueueSend(RequestCompleteDelegate successCallback, int id) = 0;
    // Empties the queue and the in-process slot; answers still coming are dropped.
    virtual void StopAndClearRequestQueue() = 0;
    virtual void ClearRequestInProcess() = 0;
    virtual void ContinueSendingRequests() = 0;
    virtual void Restart() = 0;
    virtual bool IsRequestInProcess() const = 0;
    // The request being sent or answered (also while its success callback runs), or a failed one
    // waiting for its resend; null when idle.
    virtual std::shared_ptr<RequestData> RequestInProcess() const = 0;

    // Called by a success callback that reads its answer later (on a worker): the report the
    // reader makes once, with true when it has read the answer and false when it cannot. A cached
    // balance answer is kept with its ETag only once it has been read, and a kept one that cannot
    // be read is dropped, so that it is fetched again. A callback that takes no report is judged by
    // its result. Empty outside a success callback and for an answer that is not cached.
    virtual std::function<void(bool read)> TakeAnswerReadReport() { return {}; }
};

}  // namespace fd
