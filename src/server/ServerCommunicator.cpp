#include "server/ServerCommunicator.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/IQueltAnalytics.h"
#include "analytics/LoadingAnalytics.h"
#include "analytics/notifications/LocalNotificationDataJson.h"
#include "city/map/ShortCityDataJson.h"
#include "city/map/TimersDataJson.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/prefs/IGamePrefs.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/settings/IBuildSettings.h"
#include "data/settings/LinksConfigDataJson.h"
#include "data/settings/NetworkSettingsJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonNumbers.h"
#include "player/IPlayerProfile.h"
#include "player/MUserLevelsBalanceDataJson.h"
#include "server/ErrorData.h"
#include "server/IErrorData.h"
#include "server/IServerRequest.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/PlayerUpdateResponse.h"
#include "server/RequestEncoding.h"
#include "server/ServerAddressPolicy.h"
#include "server/ServerResponseCodes.h"
#include "store/BaseEventDataJson.h"
#include "vocabulary/MaintenanceDataJson.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/RewardsJson.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

constexpr const char* kAuthorizeWithRewardKey = "authorize_with_reward";

// The members of a JSON object as texts (numbers and booleans in their JSON form, null empty).
std::map<std::string, std::string> FlatTexts(const nlohmann::json& object) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : object.items()) {
        out[key] =
            value.is_string() ? value.get<std::string>() : (value.is_null() ? std::string() : value.dump());
    }
    return out;
}

// The answer as one flat object with text values; none when it is no object.
std::optional<std::map<std::string, std::string>> ReadFlatObject(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    return FlatTexts(json);
}

// What kind of JSON value it is, for a log line that must not show the value itself.
std::string KindOf(const nlohmann::json& value) {
    if (value.is_string()) {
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

// The device id is sent in a header and a query on every later request and identifies the account:
// only visible ASCII characters (no spaces, which a header loses at either end, no line breaks,
// which end a header).
bool IsUsableDeviceId(const nlohmann::json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        return false;
    }
    const std::string& text = value.get_ref<const std::string&>();
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

bool IsWholeSeconds(const nlohmann::json& value) {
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
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Why the login answer cannot be taken, naming the member: the start-up reads "version", "id",
// "time" and "device_id" from it, and a login it cannot complete must fail as a request does (so
// the player can try again), not stop the start-up behind the loader. None when it can be taken.
std::optional<std::string> RefusalOfLoginAnswer(const nlohmann::json& answer) {
    const auto token = answer.find("access_token");
    if (token == answer.end() || !token->is_string() || token->get_ref<const std::string&>().empty()) {
        return "the login answer has no \"access_token\"";
    }
    for (const char* key : {"device_id", "time", "id", "version"}) {
        if (!answer.contains(key)) {
            return "the login answer has no \"" + std::string(key) + "\"";
        }
    }
    const nlohmann::json& deviceId = answer.at("device_id");
    if (!IsUsableDeviceId(deviceId)) {
        return "the login answer's \"device_id\" (" + std::string(SecretMask::kMask) + ", " +
               KindOf(deviceId) + ") is not a text of visible characters; the stored device id is kept";
    }
    const nlohmann::json& time = answer.at("time");
    if (!IsWholeSeconds(time)) {
        return "the login answer's \"time\" could not be read as whole seconds in range (" + KindOf(time) +
               ")";
    }
    const nlohmann::json& id = answer.at("id");
    if (!(id.is_number_integer() || (id.is_string() && !id.get_ref<const std::string&>().empty()))) {
        return "the login answer's \"id\" could not be read as the player's id (" + KindOf(id) + ")";
    }
    const nlohmann::json& version = answer.at("version");
    if (!version.is_string()) {
        return "the login answer's \"version\" could not be read as a version text (" + KindOf(version) + ")";
    }
    return std::nullopt;
}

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

// The bundle hashes by platform; names this build does not know are logged and left out.
struct AssetBundleHashes {
    std::map<engine::RuntimePlatform, std::uint32_t> hashes;
};

void from_json(const nlohmann::json& json, AssetBundleHashes& value) {
    for (const auto& [name, hash] : json.get<std::map<std::string, std::uint32_t>>()) {
        if (const auto platform = engine::ParseRuntimePlatform(name)) {
            value.hashes[*platform] = hash;
        } else {
            FD_LOG_WARNING(LoggingChannel::Network,
                           "[Server] Asset bundle hash for unknown platform \"" + name + "\" skipped.");
        }
    }
}

// The answer text of a request made only for its effect: no reading.
RequestCompleteDelegate CallWithoutArguments(std::function<void()> callback) {
    return [callback = std::move(callback)](const std::string&) {
        if (callback) {
            callback();
        }
    };
}

}  // namespace

// The asynchronous model route: the answer is converted on a worker and the callback gets the
// model at a later frame. An answer that cannot be converted fails its request as any unreadable
// answer does: the callback is not called and the error goes to the common error callback.
template <typename T>
RequestCompleteDelegate ServerCommunicator::ReadAsync(std::function<void(T)> callback, std::string path) {
    return [this, callback = std::move(callback), path = std::move(path)](const std::string& answer) {
        jStringSerializer->DeserializeAsync<T>(answer, callback, UnreadableAnswerHandler(path), path);
    };
}

IStringSerializer::FailureCallback ServerCommunicator::UnreadableAnswerHandler(const std::string& path) {
    // Runs inside the queue's answer handling: the request in process is the one answered. Its
    // facts are kept now, since the conversion ends frames later.
    auto answered = std::make_shared<RequestData>();
    answered->URL = path;
    answered->StatusCode = ServerResponseCodes::SuccessOK;
    if (const std::shared_ptr<RequestData> request = jServerRequest->RequestInProcess()) {
        answered->Method = request->Method;
        answered->RawAnswer = request->RawAnswer;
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
    return [alive = std::weak_ptr<int>(m_alive), this, answered](const DeserializationFailure& failure) {
        if (alive.expired()) {
            return;
        }
        auto error = std::make_shared<ErrorData>(
            answered->StatusCode, "The answer could not be read: " + failure.reason, *answered);
        error->URL(RequestEncoding::PathForLog(error->URL()));
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] The answer of " + error->URL() + " could not be read; the request failed.");
        OnRequestError(error);
    };
}

void from_json(const nlohmann::json& json, PlayerUpdateResponse& value) {
    if (const auto state = json.find("state"); state != json.end() && !state->is_null()) {
        const std::optional<int> code = serialization::IntegerAs<int>(*state);
        if (!code) {
            throw nlohmann::json::type_error::create(302, "\"state\" is not a whole number of its range",
                                                     state.operator->());
        }
        value.State = static_cast<PlayerUpdateState>(*code);
    }
}

struct ServerCommunicator::Discovery {
    std::deque<PingSettings> remaining;
    ServersCallback onSuccess;
};

void ServerCommunicator::Inject(ioc::Injector& in) {
    in(jServerRequest)(jGamePrefs)(jBuildSettings)(jNetworkSettings)(jLocalDataManager)(jStringSerializer)(jSignalReloadApplication)(jDebug)(jQueltAnalytics)(jFirebaseAnalytics);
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

void ServerCommunicator::GetServerTime(std::function<void(std::int64_t serverTime)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/user/0",
        [callback = std::move(callback)](const std::string& answer) {
            std::int64_t time = 0;
            const char* begin = answer.data();
            const char* end = begin + answer.size();
            const auto [ptr, ec] = std::from_chars(begin, end, time);
            if (ec != std::errc() || ptr != end) {
                // The request fails as any unreadable answer does (logged, the error popup).
                throw std::runtime_error("ServerCommunicator.GetServerTime: Cannot parse server time");
            }
            if (callback) {
                callback(time);
            }
        },
        CommonErrorCallback());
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

void ServerCommunicator::Authorize(LoginCallback callback) {
    const std::string deviceId =
        !jBuildSettings->CustomUdid().empty() ? jBuildSettings->CustomUdid() : jGamePrefs->DeviceId();
    std::string playGamesId = jGamePrefs->PlayGamesPlatformUserId();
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
    jGamePrefs->PlayGamesPlatformUserId(playGamesId);
    RequestParameters parameters{
        {"device_id", deviceId},
        {"type", "android"},
        {"with_reward", jGamePrefs->GetBool(kAuthorizeWithRewardKey) ? "True" : "False"},
        {"Play-Games-Platform-Id", playGamesId}};
    jServerRequest->SendRequest(
        RequestMethod::POST, std::move(parameters), "/v1/auth/login",
        [this, deviceId, callback = std::move(callback)](const std::string& answer) {
            // A refused answer throws before anything of it is kept: the queue reports the login
            // as failed (with the reason), and a retry sends it again as it was.
            const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
            if (!json.is_object()) {
                FD_LOG_ERROR(LoggingChannel::Network, "Could not deserialize json data!");
                throw std::runtime_error("login answer is no JSON object");
            }
            if (const auto refusal = RefusalOfLoginAnswer(json)) {
                throw std::runtime_error(*refusal);
            }
            jGamePrefs->SetBool(kAuthorizeWithRewardKey, false);
            std::map<std::string, std::string> values = FlatTexts(json);
            values["isNewUser"] = deviceId;
            m_accessToken = values.at("access_token");
            m_isAuthorized = true;
            if (callback) {
                callback(values);
            }
        },
        CommonErrorCallback());
}

void ServerCommunicator::Logout(std::function<void()> callback) {
    jServerRequest->SendRequest(RequestMethod::POST, std::nullopt, "/v1/auth/logout",
                                CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

void ServerCommunicator::MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) {
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/user/transition",
                                CallWithoutArguments(std::move(successCallback)), CommonErrorCallback());
}

void ServerCommunicator::DebugLog(const std::string& line) const {
    if (jDebug) {
        jDebug->Log(line);
    } else {
        FD_LOG(LoggingChannel::Debug, line);
    }
}

void ServerCommunicator::BindSocialNetwork(const std::string& socialNetwrokType, const std::string& socialId,
                                           SelectWorld world,
                                           std::function<void(std::shared_ptr<ShortCityData>)> callback) {
    RequestParameters parameters{
        {"device_type", "android"}, {"type", socialNetwrokType}, {"social_id", socialId}};
    if (world != SelectWorld::None) {
        parameters.emplace_back("method", world == SelectWorld::Current ? "current" : "other");
    }
    DebugLog("Add Social Network: POST /v1/user/social-networking/android" + socialNetwrokType + socialId);
    jServerRequest->SendRequest(
        RequestMethod::POST, std::move(parameters), "/v1/user/social-networking",
        [this, callback = std::move(callback)](const std::string& answer) {
            DebugLog("Add Social Network response: " + RequestEncoding::MaskAnswerForLog(answer));
            std::shared_ptr<ShortCityData> city;
            try {
                city = std::make_shared<ShortCityData>(nlohmann::json::parse(answer).get<ShortCityData>());
            } catch (const nlohmann::json::exception& error) {
                GetAccessTokenFromResponce(answer);
                // A parse message would quote the answer, which may hold tokens.
                const auto* parseError = dynamic_cast<const nlohmann::json::parse_error*>(&error);
                const std::string reason =
                    parseError ? "answer is not valid JSON at byte " + std::to_string(parseError->byte)
                               : std::string(error.what());
                if (jDebug) {
                    jDebug->LogWarning(reason + "\n");
                } else {
                    FD_LOG_WARNING(LoggingChannel::Debug, reason);
                }
                if (callback) {
                    callback(nullptr);
                }
                return;
            }
            if (!city->CityData) {
                GetAccessTokenFromResponce(answer);
            }
            if (callback) {
                callback(city);
            }
        },
        CommonErrorCallback());
}

void ServerCommunicator::BindDeviceIdToSocialNetwork(const std::string& socialNetwrokType,
                                                     const std::string& socialId, std::function<void()>) {
    RequestParameters parameters{{"type", socialNetwrokType}, {"device_id", jGamePrefs->DeviceId()}};
    // The device id is the account's credential: the log names the parameters, not their values.
    DebugLog("BindDeviceIdToSocialNetwork: PUT /v1/user/social-networking/ {type, device_id}");
    jServerRequest->SendRequest(
        RequestMethod::PUT, std::move(parameters),
        "/v1/user/social-networking/" + RequestEncoding::PathEscape(socialId),
        [this](const std::string& answer) {
            DebugLog("BindDeviceIdToSocialNetwork response: " + RequestEncoding::MaskAnswerForLog(answer));
            GetAccessTokenFromResponce(answer);
        },
        CommonErrorCallback());
}

void ServerCommunicator::ConnectGameCenter(bool isConnect, std::function<void()> onSuccessCallback) {
    RequestParameters parameters;
    if (isConnect) {
        parameters.emplace_back("social_id", jGamePrefs->PlayGamesPlatformUserId());
    }
    parameters.emplace_back("connection_type", "google");
    jServerRequest->SendRequest(
        isConnect ? RequestMethod::POST : RequestMethod::DELETE, std::move(parameters),
        "/v1/user/social-networking",
        [this, callback = std::move(onSuccessCallback)](const std::string& answer) {
            if (callback) {
                callback();
            }
            const std::string stored = jGamePrefs->DeviceId();
            const bool changed = answer != stored;
            // Device ids are credentials: the log says whether they differ, not what they are.
            FD_LOG(LoggingChannel::Facebook, std::string(" my ") + std::string(SecretMask::kMask) +
                                                 " server " + std::string(SecretMask::kMask) +
                                                 (changed ? " (changed)" : " (same)"));
            if (!changed) {
                return;
            }
            if (answer.empty()) {
                // Storing it would leave the device without an account to log in to.
                FD_LOG_ERROR(
                    LoggingChannel::Network,
                    "[Server] Play Games connection answered an empty device id; kept the stored one.");
                return;
            }
            jGamePrefs->DeviceId(answer);
            if (jSignalReloadApplication) {
                jSignalReloadApplication->Dispatch();
            }
        },
        CommonErrorCallback());
}

void ServerCommunicator::GetMigrationRewards(std::function<void(MigrationReward)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/migration/reward",
                                ReadAsync(std::move(callback), "/v1/user/migration/reward"),
                                CommonErrorCallback());
}

void ServerCommunicator::ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)> callback) {
    jServerRequest->SendRequest(RequestMethod::POST, std::nullopt, "/v1/user/migration/apply",
                                ReadAsync(std::move(callback), "/v1/user/migration/apply"),
                                CommonErrorCallback());
}

void ServerCommunicator::GetAccessTokenFromResponce(std::string_view data) {
    const auto values = ReadFlatObject(data);
    if (!values) {
        return;
    }
    const auto token = values->find("access_token");
    if (token != values->end()) {
        m_accessToken = token->second;
    }
}

void ServerCommunicator::GetAvailableServers(ServersCallback onSuccess) {
    auto discovery = std::make_shared<Discovery>();
    discovery->remaining.assign(jNetworkSettings->PingSettings().begin(),
                                jNetworkSettings->PingSettings().end());
    discovery->onSuccess = std::move(onSuccess);
    if (discovery->remaining.empty()) {
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] No ping settings: the server list cannot be asked for.");
        return;
    }
    const PingSettings first = discovery->remaining.front();
    discovery->remaining.pop_front();
    std::string path = first.Path;
    const std::string deviceId = jGamePrefs->DeviceId();
    if (!deviceId.empty()) {
        path += "?device_id=" + RequestEncoding::PathEscape(deviceId);
    }
    // The device id stays out of analytics: it is the account's credential.
    ReportDiscoveryStep({{"stage", "before_request"}, {"url", path}, {"domain", first.Domen}});
    jServerRequest->ServerUrl(first.Domen);
    SendDiscovery(discovery, std::move(path),
                  RequestHeaders{{"CloudFront-Is-Android-Viewer", "true"},
                                 {"CloudFront-Is-Mobile-Viewer", "true"},
                                 {"Play-Games-Platform-Id", jGamePrefs->PlayGamesPlatformUserId()}});
}

void ServerCommunicator::SendDiscovery(const std::shared_ptr<Discovery>& discovery, std::string path,
                                       std::optional<RequestHeaders> headers) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, std::move(path),
        [this, discovery](const std::string& answer) {
            // A list that cannot be read throws: the queue reports it to the error handler below.
            const auto servers = nlohmann::json::parse(answer).get<std::vector<ServerSettings>>();
            const auto allowed = AllowedServers(servers);
            if (discovery->onSuccess) {
                discovery->onSuccess(allowed);
            }
            ReportDiscoveryStep(
                {{"stage", "response"},
                 {"status", "success"},
                 {"response_example", allowed.empty() ? std::string() : allowed.front().GameServerUrl}});
        },
        [this, discovery](const std::shared_ptr<IErrorData>& error) { OnDiscoveryFailed(discovery, error); },
        std::move(headers));
}

void ServerCommunicator::ReportDiscoveryStep(std::vector<analytics::FirebaseParameter> parameters) const {
    if (!jFirebaseAnalytics || !jGamePrefs) {
        return;
    }
    FirebaseAnalyticsProvider firebase(*jFirebaseAnalytics);
    LoadingAnalytics::ReportStep(firebase, *jGamePrefs, "get_available_servers", std::move(parameters));
}

void ServerCommunicator::OnDiscoveryFailed(const std::shared_ptr<Discovery>& discovery,
                                           const std::shared_ptr<IErrorData>& error) {
    ReportDiscoveryStep({{"stage", "response"},
                         {"status", "error"},
                         {"url", error ? error->URL() : std::string()},
                         {"error_code", static_cast<std::int64_t>(error ? error->HttpErrorCode() : 0)},
                         {"error_message", error ? error->ErrorMessage() : std::string()}});
    if (!discovery->remaining.empty()) {
        const PingSettings next = discovery->remaining.front();
        discovery->remaining.pop_front();
        jServerRequest->ServerUrl(next.Domen);
        jServerRequest->ClearRequestInProcess();
        jServerRequest->ContinueSendingRequests();
        SendDiscovery(discovery, next.Path, std::nullopt);
        return;
    }
    if (jNetworkSettings->ReserveServers().empty()) {
        OnRequestError(error);
        return;
    }
    jServerRequest->ClearRequestInProcess();
    jServerRequest->ContinueSendingRequests();
    if (discovery->onSuccess) {
        discovery->onSuccess(AllowedServers(jNetworkSettings->ReserveServers()));
    }
}

void ServerCommunicator::GetPing(const ServerSettings& server, PingCallback onSuccess,
                                 RequestErrorCallback onFail) {
    jServerRequest->SendRequestCustomServer(
        RequestMethod::GET, "/v1/ping/1", server.GameServerUrl,
        [server, onSuccess = std::move(onSuccess)](const std::string& milliseconds) {
            const std::optional<int> value =
                serialization::IntegerAs<int>(nlohmann::json::parse(milliseconds));
            if (!value) {
                throw std::runtime_error("the ping answer is not a number of milliseconds");
            }
            if (onSuccess) {
                onSuccess(*value, server);
            }
        },
        std::move(onFail), true);
}

void ServerCommunicator::LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                                               EtagsCallback callback) {
    const nlohmann::json etags(clientEtags);
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{{"etags", etags.dump(2)}}, "/v1/game/cache",
        [callback = std::move(callback)](const std::string& answer) {
            // Not an object with an "etags" object of texts: the queue reports the request failed.
            const auto announced =
                nlohmann::json::parse(answer).at("etags").get<std::map<std::string, std::string>>();
            if (callback) {
                callback(announced);
            }
        },
        CommonErrorCallback());
}

bool ServerCommunicator::HashWillChange(std::string_view url) const {
    const auto keeper = jLocalDataManager ? jLocalDataManager->GetData<LocalReuqestDataKeeper>() : nullptr;
    const auto record = keeper ? keeper->GetLocalRequestData(url) : nullptr;
    return !record || !record->IsCurrent();
}

void ServerCommunicator::SkipTimer(int idTimer, std::int64_t mapId, bool free) {
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"map_object_id", std::to_string(mapId < 0 ? -mapId : mapId)},
                          {"for_free", free ? "1" : "0"}},
        "/v1/user/timers/skip/" + std::to_string(idTimer), {}, CommonErrorCallback());
}

void ServerCommunicator::ConfirmTimer(int idTimer, std::int64_t mapId) {
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"map_object_id", std::to_string(mapId < 0 ? -mapId : mapId)}},
        "/v1/user/timers/finish/" + std::to_string(idTimer), {}, CommonErrorCallback());
}

void ServerCommunicator::StartTimer(int idTimer, const std::string& data) {
    if (jQueltAnalytics) {
        jQueltAnalytics->StartTimer(std::to_string(idTimer));
    }
    jServerRequest->SendRequest(RequestMethod::POST, RequestParameters{{"action_data", data}},
                                "/v1/user/timers/start/" + std::to_string(idTimer), {},
                                CommonErrorCallback());
}

void ServerCommunicator::SendFirebaseMessagingToken(const std::string& token, std::function<void()>) {
    jServerRequest->SendRequest(RequestMethod::PUT, RequestParameters{{"token", token}}, "/v1/user/0", {},
                                CommonErrorCallback());
}

void ServerCommunicator::LoadUserProfile(std::shared_ptr<IPlayerProfile>,
                                         std::function<void(std::shared_ptr<IPlayerProfile>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user",
                                ReadAsync(std::move(callback), "/v1/user"), CommonErrorCallback());
}

void ServerCommunicator::LoadUserLevels(std::shared_ptr<IUserLevelsData>,
                                        std::function<void(std::shared_ptr<IUserLevelsData>)> callback) {
    std::function<void(MUserLevelsBalanceData)> deliver;
    if (callback) {
        deliver = [callback = std::move(callback)](MUserLevelsBalanceData levels) {
            callback(std::make_shared<MUserLevelsBalanceData>(std::move(levels)));
        };
    }
    jServerRequest->SendRequestHash(RequestMethod::GET, std::nullopt, "/v1/game/level",
                                    ReadAsync(std::move(deliver), "/v1/game/level"), CommonErrorCallback());
}

void ServerCommunicator::GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/timers",
                                ReadAsync(std::move(callback), "/v1/user/timers"), CommonErrorCallback());
}

void ServerCommunicator::GetTimersData(std::function<void(std::vector<TimersData>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/timers",
                                ReadAsync(std::move(callback), "/v1/game/timers"), CommonErrorCallback());
}

void ServerCommunicator::LoadLinksConfigData(std::function<void(LinksConfigData)> onSuccess) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/auth/web-urls",
                                ReadAsync(std::move(onSuccess), "/v1/auth/web-urls"), CommonErrorCallback());
}

void ServerCommunicator::GetEventBaseData(std::function<void(std::shared_ptr<BaseEventData>)> onSuccess,
                                          std::function<void()> onError) {
    constexpr const char* kPath = "/v1/event";
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, kPath,
        [this, onSuccess = std::move(onSuccess), onError = std::move(onError)](const std::string& answer) {
            if (answer == "[]") {
                // No event is running.
                if (onError) {
                    onError();
                }
                return;
            }
            const auto invalid = [onError] {
                FD_LOG_ERROR(LoggingChannel::Debug, "The Event data is not valid");
                if (onError) {
                    onError();
                }
            };
            jStringSerializer->DeserializeAsync<BaseEventData>(
                answer,
                [onSuccess, invalid](BaseEventData data) {
                    if (!IsValidEventData(&data)) {
                        invalid();
                        return;
                    }
                    if (onSuccess) {
                        onSuccess(std::make_shared<BaseEventData>(std::move(data)));
                    }
                },
                [invalid](const DeserializationFailure& /*failure*/) { invalid(); }, kPath);
        },
        CommonErrorCallback());
}

void ServerCommunicator::GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/notification/reward",
        [callback = std::move(callback)](const std::string& answer) {
            // Read at once; an answer that cannot be read fails the request.
            const auto data = nlohmann::json::parse(answer).get<MaintenanceData>();
            if (callback) {
                callback(data);
            }
        },
        CommonErrorCallback());
}

void ServerCommunicator::GetLocalNotificationsConfig(
    std::function<void(const std::vector<LocalNotificationData>&)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/notification",
        [callback = std::move(callback)](const std::string& answer) {
            const auto plan = nlohmann::json::parse(answer).get<std::vector<LocalNotificationData>>();
            if (callback) {
                callback(plan);
            }
        },
        CommonErrorCallback());
}

void ServerCommunicator::LoadAssetBundleHashes(
    std::function<void(std::map<engine::RuntimePlatform, std::uint32_t>)> onSuccess) {
    std::function<void(AssetBundleHashes)> deliver;
    if (onSuccess) {
        deliver = [onSuccess = std::move(onSuccess)](AssetBundleHashes hashes) {
            onSuccess(std::move(hashes.hashes));
        };
    }
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/game/asset-bundles",
                                ReadAsync(std::move(deliver), "/v1/game/asset-bundles"),
                                CommonErrorCallback());
}

void ServerCommunicator::RestoreIAP(std::function<void(std::vector<WorthList>)> onSuccessCallback,
                                    bool claim) {
    RequestParameters parameters;
    if (claim) {
        parameters.emplace_back("push_reward", "1");
    }
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), "/v1/purchase/offer/restore",
                                ReadAsync(std::move(onSuccessCallback), "/v1/purchase/offer/restore"),
                                CommonErrorCallback());
}

void ServerCommunicator::IndicationWatchCategory(int categoryId) {
    // Prepared for a report the server does not take yet: nothing is sent.
    const RequestParameters parameters{{"category_id", std::to_string(categoryId)}};
    static_cast<void>(parameters);
}

void ServerCommunicator::IndicationWatchBuilding(int buildingId) {
    const RequestParameters parameters{{"building_id", std::to_string(buildingId)}};
    static_cast<void>(parameters);
}

void ServerCommunicator::LoadMapBuildingsPremiumSkipData(
    std::shared_ptr<IMapBuildingsSkipData> data,
    std::function<void(std::shared_ptr<IMapBuildingsSkipData>)> callback) {
    if (callback) {
        callback(std::move(data));
    }
}

std::string ServerCommunicator::Md5Sum(std::string_view text) {
    return RequestEncoding::Md5Sum(text);
}

}  // namespace fd
