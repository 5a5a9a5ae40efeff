#include "server/ServerCommunicator.h"

#include <charconv>
#include <deque>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/prefs/IGamePrefs.h"
#include "data/settings/IBuildSettings.h"
#include "data/settings/NetworkSettings.h"
#include "data/settings/NetworkSettingsJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/IErrorData.h"
#include "server/IServerRequest.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/RequestEncoding.h"
#include "server/ServerAddressPolicy.h"

namespace fd {

namespace {

constexpr const char* kAuthorizeWithRewardKey = "authorize_with_reward";

// The answer as one flat object with text values; none when it is no object.
std::optional<std::map<std::string, std::string>> ReadFlatObject(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : json.items()) {
        out[key] =
            value.is_string() ? value.get<std::string>() : (value.is_null() ? std::string() : value.dump());
    }
    return out;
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

}  // namespace

struct ServerCommunicator::Discovery {
    std::deque<PingSettings> remaining;
    ServersCallback onSuccess;
};

void ServerCommunicator::Inject(ioc::Injector& in) {
    in(jServerRequest)(jGamePrefs)(jBuildSettings)(jNetworkSettings)(jLocalDataManager);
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
                FD_LOG_ERROR(
                    LoggingChannel::Network,
                    "ServerCommunicator.GetServerTime: Cannot parse server time: " + answer.substr(0, 64));
                return;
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
        FD_LOG(LoggingChannel::Facebook, "PlayGames UseCustomGameCenterId  " + playGamesId);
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
            jGamePrefs->SetBool(kAuthorizeWithRewardKey, false);
            auto values = ReadFlatObject(answer);
            if (!values) {
                FD_LOG_ERROR(LoggingChannel::Network, "Could not deserialize json data!");
                throw std::runtime_error("login answer is no JSON object");
            }
            const auto token = values->find("access_token");
            if (token == values->end() || token->second.empty()) {
                throw std::runtime_error("login answer has no access_token");
            }
            (*values)["isNewUser"] = deviceId;
            m_accessToken = token->second;
            m_isAuthorized = true;
            if (callback) {
                callback(*values);
            }
        },
        CommonErrorCallback());
}

void ServerCommunicator::Logout(std::function<void()> callback) {
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{}, "/v1/auth/logout",
        [callback = std::move(callback)](const std::string&) {
            if (callback) {
                callback();
            }
        },
        CommonErrorCallback());
}

void ServerCommunicator::MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/user/transition",
        [callback = std::move(successCallback)](const std::string&) {
            if (callback) {
                callback();
            }
        },
        CommonErrorCallback());
}

void ServerCommunicator::BindDeviceIdToSocialNetwork(const std::string& socialNetwrokType,
                                                     const std::string& socialId) {
    jServerRequest->SendRequest(
        RequestMethod::PUT,
        RequestParameters{{"type", socialNetwrokType}, {"device_id", jGamePrefs->DeviceId()}},
        "/v1/user/social-networking/" + RequestEncoding::PathEscape(socialId),
        [this](const std::string& answer) { GetAccessTokenFromResponce(answer); }, CommonErrorCallback());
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
        [discovery](const std::string& answer) {
            // A list that cannot be read throws: the queue reports it to the error handler below.
            const auto servers = nlohmann::json::parse(answer).get<std::vector<ServerSettings>>();
            if (discovery->onSuccess) {
                discovery->onSuccess(AllowedServers(servers));
            }
        },
        [this, discovery](const std::shared_ptr<IErrorData>& error) { OnDiscoveryFailed(discovery, error); },
        std::move(headers));
}

void ServerCommunicator::OnDiscoveryFailed(const std::shared_ptr<Discovery>& discovery,
                                           const std::shared_ptr<IErrorData>& error) {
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
            const int value = nlohmann::json::parse(milliseconds).get<int>();
            if (onSuccess) {
                onSuccess(value, server);
            }
        },
        std::move(onFail), true);
}

void ServerCommunicator::LoadGameBalanceHashes(
    const std::map<std::string, std::string>& clientEtags,
    std::function<void(const std::map<std::string, std::string>& etags)> callback) {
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
    jServerRequest->SendRequest(RequestMethod::POST, RequestParameters{{"action_data", data}},
                                "/v1/user/timers/start/" + std::to_string(idTimer), {},
                                CommonErrorCallback());
}

void ServerCommunicator::SendFirebaseMessagingToken(const std::string& token, std::function<void()>) {
    jServerRequest->SendRequest(RequestMethod::PUT, RequestParameters{{"token", token}}, "/v1/user/0", {},
                                CommonErrorCallback());
}

void ServerCommunicator::IndicationWatchCategory(int) {}

void ServerCommunicator::IndicationWatchBuilding(int) {}

std::string ServerCommunicator::Md5Sum(std::string_view text) {
    return RequestEncoding::Md5Sum(text);
}

}  // namespace fd
