#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/serialization/IStringSerializer.h"
#include "vocabulary/RequestData.h"

namespace fd {

namespace ioc {
class Injector;
}

class IDebug;
class IErrorData;
class IServerRequest;
class IServerSession;

// The request-sending core an endpoint family's implementation is built on: the serial request
// queue, the string serializer that reads answers, and the session whose ErrorReceived every failed
// request reaches. A family implementation derives from it (and from its `I...Endpoints`
// interface), calls `EndpointFamily::Inject` from its own `Inject`, and its registration binds it
// as the single instance of its interface: `binder.Bind<IFamily>().To<Family>().ToSingleton()`.
// Main thread only.
class EndpointFamily {
public:
    EndpointFamily() = default;
    EndpointFamily(const EndpointFamily&) = delete;
    EndpointFamily& operator=(const EndpointFamily&) = delete;
    virtual ~EndpointFamily() = default;

    void Inject(ioc::Injector& in);

    IServerSession* jSession = nullptr;
    IServerRequest* jServerRequest = nullptr;
    IStringSerializer* jStringSerializer = nullptr;
    IDebug* jDebug = nullptr;

protected:
    // The common error callback: the failure goes to the session's ErrorReceived.
    RequestErrorCallback CommonErrorCallback();
    void ReportError(const std::shared_ptr<IErrorData>& error);
    // The asynchronous model route: the answer is converted on a worker and the callback gets the
    // model at a later frame; an answer that cannot be converted fails its request (see
    // UnreadableAnswerHandler). Defined in server/internal/ServerCommunicatorJson.h.
    template <typename T>
    RequestCompleteDelegate ReadAsync(std::function<void(T)> callback, std::string path);
    // For the answer of the request in process at the call: reports a failed conversion of it to
    // the session's error handling, with the answer's status, as a failure of that request. `text`
    // is the decoded answer the conversion reads; the report carries the body as received.
    IStringSerializer::FailureCallback UnreadableAnswerHandler(const std::string& path,
                                                               std::shared_ptr<const std::string> text);
    // A line on the debug log (through IDebug when bound).
    void DebugLog(const std::string& line) const;

    // Handlers of conversions still running hold it weakly: a late one after this family is gone
    // does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
