#include "server/ServerCommunicator.h"

#include <stdexcept>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/server/IErrorData.h"
#include "contracts/server/IServerRequest.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/analytics/IFirebaseAnalytics.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ErrorData.h"
#include "server/RequestEncoding.h"
#include "server/ServerResponseCodes.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

IStringSerializer::FailureCallback ServerCommunicator::UnreadableAnswerHandler(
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
        OnRequestError(error);
    };
}

void ServerCommunicator::Inject(ioc::Injector& in) {
    in(jServerRequest)(jGamePrefs)(jBuildSettings)(jNetworkSettings)(jLocalDataManager)(jStringSerializer)(jSignalReloadApplication)(jDebug)(jQueltAnalytics)(jFirebaseAnalytics);
    in.IfBound(jGameManager);
    in.IfBound(jUserCity);
    in.IfBound(jTimerManager);
}

void ServerCommunicator::OnRequestError(const std::shared_ptr<IErrorData>& errorData) {
    m_errorReceived.Dispatch(errorData);
}

void ServerCommunicator::StopAndClearServerQueue() {
    jServerRequest->StopAndClearRequestQueue();
}

void ServerCommunicator::ClearQueue() {
    jServerRequest->StopAndClearRequestQueue();
}

RequestErrorCallback ServerCommunicator::CommonErrorCallback() {
    return [this](const std::shared_ptr<IErrorData>& error) { OnRequestError(error); };
}

std::optional<std::string> ServerCommunicator::GetResponseValue(std::string_view response,
                                                                std::string_view key) {
    const nlohmann::json json = nlohmann::json::parse(response, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto found = json.find(key);
    if (found == json.end()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_null()) {
        return std::string();
    }
    return found->dump();
}

void ServerCommunicator::DebugLog(const std::string& line) const {
    if (jDebug) {
        jDebug->Log(line);
    } else {
        FD_LOG(LoggingChannel::Debug, line);
    }
}

std::string ServerCommunicator::Md5Sum(std::string_view text) {
    return RequestEncoding::Md5Sum(text);
}

}  // namespace fd
