#include "server/EndpointFamily.h"

#include <exception>

#include "contracts/server/IErrorData.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/server/IServerSession.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ErrorData.h"
#include "server/RequestEncoding.h"
#include "server/ServerResponseCodes.h"

namespace fd {

void EndpointFamily::Inject(ioc::Injector& in) {
    in(jSession)(jServerRequest)(jStringSerializer)(jDebug);
}

RequestErrorCallback EndpointFamily::CommonErrorCallback() {
    return [this](const std::shared_ptr<IErrorData>& error) { ReportError(error); };
}

void EndpointFamily::ReportError(const std::shared_ptr<IErrorData>& error) {
    jSession->OnRequestError(error);
}

IStringSerializer::FailureCallback EndpointFamily::UnreadableAnswerHandler(
    const std::string& path, std::shared_ptr<const std::string> text) {
    // Runs inside the queue's answer handling: the request in process is the one answered. Its
    // facts are kept now, since the conversion ends frames later; its body only when it differs
    // from the text read (a compressed answer), and only once a failure needs it.
    auto answered = std::make_shared<RequestData>();
    answered->URL = path;
    answered->StatusCode = ServerResponseCodes::SuccessOK;
    std::shared_ptr<RequestData> received;
    if (const std::shared_ptr<RequestData> request = jServerRequest->RequestInProcess()) {
        answered->Method = request->Method;
        received = request;
        try {
            answered->URL = request->GetURL();
        } catch (const std::exception&) {
            answered->URL = request->URL;
        }
        // A cached balance answer was not sent this run and has no status of its own.
        if (request->StatusCode > 0) {
            answered->StatusCode = request->StatusCode;
        }
    }
    return [alive = std::weak_ptr<int>(m_alive), this, answered, received = std::move(received),
            text = std::move(text)](const DeserializationFailure& failure) {
        if (alive.expired()) {
            return;
        }
        // A request answered from the cache (no status this run) carries no body.
        if (received && !received->RawAnswer.empty()) {
            answered->RawAnswer = received->RawAnswer;
        } else if (received && received->StatusCode > 0 && text) {
            answered->ServerAnswer = *text;
        }
        auto error = std::make_shared<ErrorData>(
            answered->StatusCode, "The answer could not be read: " + failure.reason, *answered);
        error->URL(RequestEncoding::PathForLog(error->URL()));
        // A resend of this failure sends the request that was answered, not whichever holds the
        // queue by then.
        error->Request(received);
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] The answer of " + error->URL() + " could not be read; the request failed.");
        ReportError(error);
    };
}

void EndpointFamily::DebugLog(const std::string& line) const {
    if (jDebug) {
        jDebug->Log(line);
    } else {
        FD_LOG(LoggingChannel::Debug, line);
    }
}

}  // namespace fd
