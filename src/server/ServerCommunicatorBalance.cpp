/*
 * Asks the server for etags, user levels and asset bundle hashes and hands the results to
 * callbacks. The etag answer is read inside its success handler, where a failed read is returned
 * as AnswerResult::Failed. The levels and the bundle hashes go through ReadAsync, with a small
 * adapter that turns the type read into the one the caller wants. HashWillChange sends nothing and
 * answers from the local request records.
 */
#include <cstdint>
#include <optional>
#include <string>

#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/serialization/JsonNumbers.h"
#include "player/MUserLevelsBalanceDataJson.h"
#include "server/IServerRequest.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/ServerCommunicator.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

namespace {

// The bundle hashes by platform; names this build does not know are logged and left out.
struct AssetBundleHashes {
    // A type of its own lets nlohmann::json find the from_json below by argument-dependent lookup.
    std::map<engine::RuntimePlatform, std::uint32_t> hashes;
};

// A hash that is no whole number of 32 bits (negative, larger, 1e100) fails the answer.
void from_json(const nlohmann::json& json, AssetBundleHashes& value) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "the bundle hashes are not an object", &json);
    }
    for (const auto& [name, text] : json.items()) {
        // Read before the name is looked up, so a bad hash fails the answer even under an unknown
        // name: with "foo" unknown, {"foo": -1} throws, while {"foo": 7} is only logged and
        // skipped.
        const std::optional<std::uint32_t> hash = serialization::IntegerAs<std::uint32_t>(text);
        if (!hash) {
            throw nlohmann::json::type_error::create(
                302, "the bundle hash of \"" + name + "\" is not a whole number of its range", &text);
        }
        if (const auto platform = engine::ParseRuntimePlatform(name)) {
            // Two names that parse to one platform share an entry, and the one read later wins.
            value.hashes[*platform] = *hash;
        } else {
            FD_LOG_WARNING(LoggingChannel::Network,
                           "[Server] Asset bundle hash for unknown platform \"" + name + "\" skipped.");
        }
    }
}

}  // namespace

void ServerCommunicator::LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                                               EtagsCallback callback) {
    // Parentheses, not braces: a braced nlohmann::json can become a one-element array around the
    // map. An empty map is sent as "{}".
    const nlohmann::json etags(clientEtags);
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{{"etags", etags.dump(2)}}, "/v1/game/cache",
        [callback = std::move(callback)](const std::string& answer) {
            // Not an object with an "etags" object of texts: the request fails.
            const auto announced = answers::ReadAnswerNow<std::map<std::string, std::string>>(
                answer, [](const nlohmann::json& json) {
                    return json.at("etags").get<std::map<std::string, std::string>>();
                });
            if (!announced.Ok()) {
                return AnswerResult::Failed(announced.Error().message);
            }
            // The answer has been checked by now, so a bad one fails the request even without a
            // callback.
            if (callback) {
                callback(announced.Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

bool ServerCommunicator::HashWillChange(std::string_view url) const {
    const auto keeper = jLocalDataManager ? jLocalDataManager->GetData<LocalReuqestDataKeeper>() : nullptr;
    const auto record = keeper ? keeper->GetLocalRequestData(url) : nullptr;
    // Only a record that is found and current gives false; without a data manager, a keeper or a
    // record the data counts as changing.
    return !record || !record->IsCurrent();
}

void ServerCommunicator::LoadUserLevels(std::shared_ptr<IUserLevelsData>,
                                        std::function<void(std::shared_ptr<IUserLevelsData>)> callback) {
    std::function<void(MUserLevelsBalanceData)> deliver;
    // Without a callback deliver stays empty. Wrapping an empty callback would give a function
    // that tests as callable and throws std::bad_function_call when run.
    if (callback) {
        deliver = [callback = std::move(callback)](MUserLevelsBalanceData levels) {
            callback(std::make_shared<MUserLevelsBalanceData>(std::move(levels)));
        };
    }
    jServerRequest->SendRequestHash(RequestMethod::GET, std::nullopt, "/v1/game/level",
                                    ReadAsync(std::move(deliver), "/v1/game/level"), CommonErrorCallback());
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

}  // namespace fd
