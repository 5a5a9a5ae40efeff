/*
 * Sends the login, logout, server discovery and ping requests and turns their answers into values
 * for the caller. A success handler that returns Failed makes the queue run the request's error
 * callback, so unreadable answers and network errors take one path. A login stores its token in
 * the session before the caller hears of it. Discovery asks one address after another and falls
 * back to the reserve servers. The handlers capture this object, which must outlive its pending
 * requests, and injection must come before the first operation.
 */
#include "server/LoginEndpoints.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <limits>

#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/LoadingAnalytics.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/server/IErrorData.h"
#include "contracts/server/IServerRequest.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "data/prefs/SecretMask.h"
#include "data/prefs/StoredIdentifier.h"
#include "data/settings/NetworkSettingsJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonNumbers.h"
#include "platform/serialization/JsonParse.h"
#include "server/RequestEncoding.h"
#include "server/ServerAddressPolicy.h"
#include "server/ServerCommunicator.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/NetworkSettings.h"

namespace fd {

void LoginEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ILoginEndpoints>().To<LoginEndpoints>().ToSingleton();
}

void LoginEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
    in(jCore)(jGamePrefs)(jBuildSettings)(jNetworkSettings)(jFirebaseAnalytics);
}

namespace {

// Read by Authorize and cleared only after an accepted login, so it survives failed tries.
// MServerRequest::SwitchServer sets a flag through a constant of the same name before it reloads
// the game.
constexpr const char* kAuthorizeWithRewardKey = "authorize_with_reward";

// What kind of JSON value it is, for a log line that must not show the value itself.
std::string KindOf(const nlohmann::json& value) {
    if (value.is_string()) {
        // An empty text is told apart because emptiness alone is a reason to refuse an id.
        return value.get_ref<const std::string&>().empty() ? "an empty text" : "a text";
    }
    if (value.is_number()) {
        return "a number";
    }
    if (value.is_boolean()) {
        return "a boolean";
    }
    if (value.is_null()) {
        return "null";
    }
    return value.is_array() ? "a list" : "an object";
}

// The device id is sent in a header and a query on every later request and identifies the account
// (IsUsableStoredIdentifier says what it may hold and how long it may be).
bool IsUsableDeviceId(const nlohmann::json& value) {
    return value.is_string() && IsUsableStoredIdentifier(value.get_ref<const std::string&>());
}

// Takes a JSON integer or a decimal text that fits a signed 64-bit number. 1700000000,
// "1700000000" and "-5" pass; 12.5, "12s", " 12" and "" do not.
bool IsWholeSeconds(const nlohmann::json& value) {
    // Asked first because is_number_integer is true for unsigned values too, and would let one
    // above the signed maximum through.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    }
    if (value.is_number_integer()) {
        return true;
    }
    if (!value.is_string()) {
        return false;
    }
    const std::string& text = value.get_ref<const std::string&>();
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // must be compared as well: "12s" stops at the "s". A number too large for 64 bits comes back
    // as an error.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Why the login answer cannot be taken, naming the member: the start-up reads "version", "id",
// "time" and "device_id" from it, and a login it cannot complete must fail as a request does (so
// the player can try again), not stop the start-up behind the loader. None when it can be taken.
std::optional<std::string> RefusalOfLoginAnswer(const nlohmann::json& answer) {
    // The checks run in order and the first that fails gives the only reason reported.
    const auto token = answer.find("access_token");
    if (token == answer.end() || !token->is_string() || token->get_ref<const std::string&>().empty()) {
        return "the login answer has no \"access_token\"";
    }
    // Presence is settled for all four members first, because at() below throws on a missing key.
    for (const char* key : {"device_id", "time", "id", "version"}) {
        if (!answer.contains(key)) {
            return "the login answer has no \"" + std::string(key) + "\"";
        }
    }
    const nlohmann::json& deviceId = answer.at("device_id");
    if (!IsUsableDeviceId(deviceId)) {
        return "the login answer's \"device_id\" (" + std::string(SecretMask::kMask) + ", " +
               KindOf(deviceId) + ") is not a text of 1 to " + std::to_string(kMaxStoredIdentifierChars) +
               " visible characters; the stored device id is kept";
    }
    const nlohmann::json& time = answer.at("time");
    if (!IsWholeSeconds(time)) {
        return "the login answer's \"time\" could not be read as whole seconds in range (" + KindOf(time) +
               ")";
    }
    const nlohmann::json& id = answer.at("id");
    // A fraction such as 12.5 is a number but no integer, so it is refused.
    if (!(id.is_number_integer() || (id.is_string() && !id.get_ref<const std::string&>().empty()))) {
        return "the login answer's \"id\" could not be read as the player's id (" + KindOf(id) + ")";
    }
    const nlohmann::json& version = answer.at("version");
    if (!version.is_string()) {
        return "the login answer's \"version\" could not be read as a version text (" + KindOf(version) + ")";
    }
    return std::nullopt;
}

// Filters both the servers of a discovery answer and the reserve servers, keeping their order. The
// result may be empty.
std::vector<ServerSettings> AllowedServers(const std::vector<ServerSettings>& servers) {
    std::vector<ServerSettings> allowed;
    for (const ServerSettings& server : servers) {
        if (ServerAddressPolicy::IsAllowed(server.GameServerUrl)) {
            allowed.push_back(server);
        } else {
            FD_LOG_WARNING(LoggingChannel::Network, "[Server] Server entry \"" + server.Name +
                                                        "\" skipped: its address is not allowed.");
        }
    }
    return allowed;
}

}  // namespace

// State of one GetAvailableServers call, shared by the handlers of all its tries. An entry leaves
// the front of the queue before it is asked, so a failure always moves on to the entries behind
// it.
struct LoginEndpoints::Discovery {
    std::deque<PingSettings> remaining;
    ServersCallback onSuccess;
};

// Picks the ids, sends the login and, once the whole answer has passed its checks, fills the
// session and calls back. A custom device id wins over the stored one.
void LoginEndpoints::Authorize(LoginCallback callback) {
    const std::string deviceId =
        !jBuildSettings->CustomUdid().empty() ? jBuildSettings->CustomUdid() : jGamePrefs->DeviceId();
    std::string playGamesId = jGamePrefs->PlayGamesPlatformUserId();
    // With device id "abc", the Play Games id becomes "abc" if the device id is to be used, else
    // the configured custom id. Without this setting the stored id stays.
    if (jBuildSettings->UseCustomGameCenterId()) {
        playGamesId = jBuildSettings->UseDeviceIdAsCustomGameCenterId()
                          ? deviceId
                          : jBuildSettings->CustomGameCenterId();
        // Taken from the device id, the id is a credential too.
        FD_LOG(LoggingChannel::Facebook,
               "PlayGames UseCustomGameCenterId  " + (jBuildSettings->UseDeviceIdAsCustomGameCenterId()
                                                          ? std::string(SecretMask::kMask)
                                                          : playGamesId));
    }
    // Written back because GetAvailableServers later reads this id from the prefs for its header.
    jGamePrefs->PlayGamesPlatformUserId(playGamesId);
    RequestParameters parameters{
        {"device_id", deviceId},
        {"type", "android"},
        {"with_reward", jGamePrefs->GetBool(kAuthorizeWithRewardKey) ? "True" : "False"},
        {"Play-Games-Platform-Id", playGamesId}};
    jServerRequest->SendRequest(
        RequestMethod::POST, std::move(parameters), "/v1/auth/login",
        [this, deviceId, callback = std::move(callback)](const std::string& answer) {
            // A refused answer is refused before anything of it is kept: the queue reports the
            // login as failed (with the reason), and a retry sends it again as it was.
            const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
            // Text that is no JSON arrives as a discarded value, which is no object either, so
            // this one check covers both cases.
            if (!json.is_object()) {
                FD_LOG_ERROR(LoggingChannel::Network, "Could not deserialize json data!");
                return AnswerResult::Failed("login answer is no JSON object");
            }
            if (auto refusal = RefusalOfLoginAnswer(json)) {
                return AnswerResult::Failed(std::move(*refusal));
            }
            // Cleared only now: a refused or failed login leaves the flag set, and the next one
            // asks for the reward again.
            jGamePrefs->SetBool(kAuthorizeWithRewardKey, false);
            std::map<std::string, std::string> values = answers::FlatTexts(json);
            // Holds the device id this login was sent with, not a yes or no, and replaces any
            // member of that name in the answer.
            values["isNewUser"] = deviceId;
            // Token and authorised flag are set before the callback, so that requests it makes
            // already belong to the new session. In MServerRequest they wait until this handler
            // has returned, as the login still holds the slot.
            jCore->AccessToken(values.at("access_token"));
            jCore->MarkAuthorized();
            if (callback) {
                callback(values);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

// Leaves the session's token and authorised flag as they are. Without parameters the POST has an
// empty body.
void LoginEndpoints::Logout(std::function<void()> callback) {
    jServerRequest->SendRequest(RequestMethod::POST, std::nullopt, "/v1/auth/logout",
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

void LoginEndpoints::MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) {
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/user/transition",
                                answers::CallWithoutArguments(std::move(successCallback)),
                                CommonErrorCallback());
}

// Replaces the token only; unlike Authorize it does not mark the session authorised. Data that
// cannot be read, or has no token, leaves the current token in place.
void LoginEndpoints::GetAccessTokenFromResponce(std::string_view data) {
    const auto values = answers::ReadFlatObject(data);
    if (!values) {
        return;
    }
    const auto token = values->find("access_token");
    if (token != values->end()) {
        jCore->AccessToken(token->second);
    }
}

// Starts with the first ping address; the others are asked only from OnDiscoveryFailed.
void LoginEndpoints::GetAvailableServers(ServersCallback onSuccess) {
    auto discovery = std::make_shared<Discovery>();
    discovery->remaining.assign(jNetworkSettings->PingSettings().begin(),
                                jNetworkSettings->PingSettings().end());
    discovery->onSuccess = std::move(onSuccess);
    // With no address to ask, the error is only logged and the callback is not called.
    if (discovery->remaining.empty()) {
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] No ping settings: the server list cannot be asked for.");
        return;
    }
    // A copy, since pop_front destroys the element that a reference would point to.
    const PingSettings first = discovery->remaining.front();
    discovery->remaining.pop_front();
    std::string path = first.Path;
    const std::string deviceId = jGamePrefs->DeviceId();
    if (!deviceId.empty()) {
        path += "?device_id=" + RequestEncoding::PathEscape(deviceId);
    }
    // The device id stays out of analytics: it is the account's credential.
    ReportDiscoveryStep({{"stage", "before_request"}, {"url", path}, {"domain", first.Domen}});
    // Set before sending, because the request names no server of its own and goes to the queue's
    // current address. The address stays in force for later requests.
    jServerRequest->ServerUrl(first.Domen);
    SendDiscovery(discovery, std::move(path),
                  RequestHeaders{{"CloudFront-Is-Android-Viewer", "true"},
                                 {"CloudFront-Is-Mobile-Viewer", "true"},
                                 {"Play-Games-Platform-Id", jGamePrefs->PlayGamesPlatformUserId()}});
}

// Both handlers hold the discovery, which keeps it alive for as long as the queue keeps the
// request.
void LoginEndpoints::SendDiscovery(const std::shared_ptr<Discovery>& discovery, std::string path,
                                   std::optional<RequestHeaders> headers) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, std::move(path),
        [this, discovery](const std::string& answer) {
            // A list that cannot be read fails the request: the queue reports it to the error
            // handler below.
            const auto servers = answers::ReadAnswerNow<std::vector<ServerSettings>>(
                answer, [](const nlohmann::json& json) { return json.get<std::vector<ServerSettings>>(); });
            // Failing here leads to OnDiscoveryFailed, so a broken list moves on to the next
            // address just as a lost connection does.
            if (!servers.Ok()) {
                return AnswerResult::Failed(servers.Error().message);
            }
            // A list with no allowed entry still counts as success: the callback gets an empty
            // list and no further address is tried.
            const auto allowed = AllowedServers(servers.Value());
            if (discovery->onSuccess) {
                discovery->onSuccess(allowed);
            }
            ReportDiscoveryStep(
                {{"stage", "response"},
                 {"status", "success"},
                 {"response_example", allowed.empty() ? std::string() : allowed.front().GameServerUrl}});
            return AnswerResult::Ok();
        },
        [this, discovery](const std::shared_ptr<IErrorData>& error) { OnDiscoveryFailed(discovery, error); },
        std::move(headers));
}

// Does nothing when either service is missing, so discovery itself does not depend on analytics.
void LoginEndpoints::ReportDiscoveryStep(std::vector<analytics::FirebaseParameter> parameters) const {
    if (!jFirebaseAnalytics || !jGamePrefs) {
        return;
    }
    FirebaseAnalyticsProvider firebase(*jFirebaseAnalytics);
    LoadingAnalytics::ReportStep(firebase, *jGamePrefs, "get_available_servers", std::move(parameters));
}

// Has three ways on: the next address, the reserve servers, or the common error report. With
// addresses A and B, a failure of A sends B; a failure of B hands over the reserve servers, or
// reports the error if there are none.
void LoginEndpoints::OnDiscoveryFailed(const std::shared_ptr<Discovery>& discovery,
                                       const std::shared_ptr<IErrorData>& error) {
    ReportDiscoveryStep({{"stage", "response"},
                         {"status", "error"},
                         {"url", error ? error->URL() : std::string()},
                         {"error_code", static_cast<std::int64_t>(error ? error->HttpErrorCode() : 0)},
                         {"error_message", error ? error->ErrorMessage() : std::string()}});
    if (!discovery->remaining.empty()) {
        const PingSettings next = discovery->remaining.front();
        discovery->remaining.pop_front();
        // The address is changed before the queue moves on, since waiting requests without a
        // server of their own go to it as well.
        jServerRequest->ServerUrl(next.Domen);
        // A failed request keeps the slot in MServerRequest. Unless it is released, the next
        // discovery request would be queued behind it and never start.
        jServerRequest->ClearRequestInProcess();
        jServerRequest->ContinueSendingRequests();
        // Later tries carry neither the extra headers nor the device id query of the first.
        SendDiscovery(discovery, next.Path, std::nullopt);
        return;
    }
    // The failed request is left in the slot here, so that it can be sent again.
    if (jNetworkSettings->ReserveServers().empty()) {
        ReportError(error);
        return;
    }
    // Released before the callback, so that requests it makes are not stuck behind the failed one.
    jServerRequest->ClearRequestInProcess();
    jServerRequest->ContinueSendingRequests();
    if (discovery->onSuccess) {
        discovery->onSuccess(AllowedServers(jNetworkSettings->ReserveServers()));
    }
}

// The number is measured by the queue, not sent by the server: for a request with its own server,
// MServerRequest hands the handler the duration in whole milliseconds as text. An answer after 83
// ms arrives as "83" and calls onSuccess(83, server). Errors go to onFail instead of the common
// handler, and the final true exempts the request from the poor connection check.
void LoginEndpoints::GetPing(const ServerSettings& server, PingCallback onSuccess,
                             RequestErrorCallback onFail) {
    jServerRequest->SendRequestCustomServer(
        RequestMethod::GET, "/v1/ping/1", server.GameServerUrl,
        [server, onSuccess = std::move(onSuccess)](const std::string& milliseconds) {
            const auto value = answers::ReadAnswerNow<std::optional<int>>(
                milliseconds, [](const nlohmann::json& json) { return serialization::IntegerAs<int>(json); });
            if (!value.Ok()) {
                return AnswerResult::Failed(value.Error().message);
            }
            // Empty when the JSON could be parsed but holds no integer that fits an int.
            if (!value.Value()) {
                return AnswerResult::Failed("the ping answer is not a number of milliseconds");
            }
            if (onSuccess) {
                // This is the handler's own copy of the server entry, as the caller's may be gone
                // when the answer arrives.
                onSuccess(*value.Value(), server);
            }
            return AnswerResult::Ok();
        },
        std::move(onFail), true);
}

}  // namespace fd
