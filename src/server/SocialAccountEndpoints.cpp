/*
 * Links the player's account to a social network or to Play Games and takes over the credentials
 * that come back. The two binding operations let jLogin read a token from the answer, while
 * ConnectGameCenter takes the whole answer text as a device id, stores it in jGamePrefs and then
 * asks for a reload. Inject has to run before the first operation. The handlers capture this, so
 * the object has to outlive its pending requests.
 */
#include "server/SocialAccountEndpoints.h"

#include "city/map/ShortCityDataJson.h"
#include "contracts/server/IServerRequest.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "data/prefs/SecretMask.h"
#include "data/prefs/StoredIdentifier.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "server/RequestEncoding.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

void SocialAccountEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ISocialAccountEndpoints>().To<SocialAccountEndpoints>().ToSingleton();
}

void SocialAccountEndpoints::Inject(ioc::Injector& in) {
    // The base class fills the members this class uses but does not declare, such as
    // jServerRequest.
    EndpointFamily::Inject(in);
    in(jGamePrefs)(jSignalReloadApplication)(jLogin);
}

void SocialAccountEndpoints::BindSocialNetwork(const std::string& socialNetwrokType,
                                               const std::string& socialId, SelectWorld world,
                                               std::function<void(std::shared_ptr<ShortCityData>)> callback) {
    RequestParameters parameters{
        {"device_type", "android"}, {"type", socialNetwrokType}, {"social_id", socialId}};
    // None sends no "method" at all, Current sends "current", and any remaining value sends
    // "other".
    if (world != SelectWorld::None) {
        parameters.emplace_back("method", world == SelectWorld::Current ? "current" : "other");
    }
    DebugLog("Add Social Network: POST /v1/user/social-networking/android" + socialNetwrokType + socialId);
    jServerRequest->SendRequest(
        RequestMethod::POST, std::move(parameters), "/v1/user/social-networking",
        [this, callback = std::move(callback)](const std::string& answer) {
            DebugLog("Add Social Network response: " + RequestEncoding::MaskAnswerForLog(answer));
            std::shared_ptr<ShortCityData> city;
            // Parsing and conversion share one try, so text that is no JSON and JSON that is no
            // city end the same way. Only the JSON library's exceptions are caught; any other type
            // leaves the handler.
            try {
                city = std::make_shared<ShortCityData>(serialization::ParseJson(answer).get<ShortCityData>());
            } catch (const nlohmann::json::exception& error) {
                // An answer that is no city may still carry a token. It is read before the
                // callback runs, so the caller is told only after the login has seen the answer.
                jLogin->GetAccessTokenFromResponce(answer);
                // A parse message would quote the answer, which may hold tokens.
                const std::string reason = AnswerFailureReason(error);
                if (jDebug) {
                    jDebug->LogWarning(reason + "\n");
                } else {
                    FD_LOG_WARNING(LoggingChannel::Debug, reason);
                }
                if (callback) {
                    // Null tells the caller that no city could be read.
                    callback(nullptr);
                }
                return;
            }
            // The answer read as a city record but without city data, so it is searched for a
            // token too. The caller then gets a record whose CityData is empty, not a null
            // pointer.
            if (!city->CityData) {
                jLogin->GetAccessTokenFromResponce(answer);
            }
            if (callback) {
                callback(city);
            }
        },
        CommonErrorCallback());
}

void SocialAccountEndpoints::BindDeviceIdToSocialNetwork(const std::string& socialNetwrokType,
                                                         const std::string& socialId, std::function<void()>) {
    RequestParameters parameters{{"type", socialNetwrokType}, {"device_id", jGamePrefs->DeviceId()}};
    // The device id is the account's credential: the log names the parameters, not their values.
    DebugLog("BindDeviceIdToSocialNetwork: PUT /v1/user/social-networking/ {type, device_id}");
    jServerRequest->SendRequest(
        RequestMethod::PUT, std::move(parameters),
        "/v1/user/social-networking/" + RequestEncoding::PathEscape(socialId),
        [this](const std::string& answer) {
            DebugLog("BindDeviceIdToSocialNetwork response: " + RequestEncoding::MaskAnswerForLog(answer));
            jLogin->GetAccessTokenFromResponce(answer);
        },
        CommonErrorCallback());
}

void SocialAccountEndpoints::ConnectGameCenter(bool isConnect, std::function<void()> onSuccessCallback) {
    RequestParameters parameters;
    // Connecting is a POST with the Play Games user id and the connection type; disconnecting is a
    // DELETE on the same path with the connection type alone.
    if (isConnect) {
        parameters.emplace_back("social_id", jGamePrefs->PlayGamesPlatformUserId());
    }
    parameters.emplace_back("connection_type", "google");
    jServerRequest->SendRequest(
        isConnect ? RequestMethod::POST : RequestMethod::DELETE, std::move(parameters),
        "/v1/user/social-networking",
        [this, callback = std::move(onSuccessCallback)](const std::string& answer) {
            // Runs before the answer is looked at: the callback still finds the old device id in
            // the prefs, and it is called even when the new id is refused below.
            if (callback) {
                callback();
            }
            const std::string stored = jGamePrefs->DeviceId();
            // The raw answer text is compared, so a single extra character already counts as a
            // changed id.
            const bool changed = answer != stored;
            // Device ids are credentials: the log says whether they differ, not what they are.
            FD_LOG(LoggingChannel::Facebook, std::string(" my ") + std::string(SecretMask::kMask) +
                                                 " server " + std::string(SecretMask::kMask) +
                                                 (changed ? " (changed)" : " (same)"));
            if (!changed) {
                return;
            }
            if (!IsUsableStoredIdentifier(answer)) {
                // Storing it would leave the device without an account to log in to: an empty id
                // names none, and one that no header can carry (too long, blanks, line breaks) gets
                // every later request refused.
                FD_LOG_ERROR(LoggingChannel::Network,
                             "[Server] Play Games connection answered a device id that cannot be used (" +
                                 std::to_string(answer.size()) + " characters); kept the stored one.");
                return;
            }
            // Stored before the signal goes out, so that whatever the reload reads from the prefs
            // is the new id. Without a signal the id is stored all the same.
            jGamePrefs->DeviceId(answer);
            if (jSignalReloadApplication) {
                jSignalReloadApplication->Dispatch();
            }
        },
        CommonErrorCallback());
}

}  // namespace fd
