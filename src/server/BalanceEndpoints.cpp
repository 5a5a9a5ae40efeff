/*
 * Fetches the game's balance data with GET requests and hands the parsed answers to the callers'
 * callbacks. Most methods follow one path: wrap the callback so that it accepts the type the
 * answer is parsed into, pass it to ReadAsync with the request's path, and send the request with
 * the common error callback. Orders and balance hashes instead parse inside the answer handler and
 * return the result from there. The private list types exist to give each answer its own reading
 * rule: swaps and cliffs drop an entry that cannot be read, while one bad slot entry or bundle
 * hash fails the whole answer.
 */
#include "server/BalanceEndpoints.h"

#include <cstdint>
#include <optional>
#include <string>

#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/server/IServerRequest.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/shop/BuildingSlotDataJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonNumbers.h"
#include "player/CliffSectorDataJson.h"
#include "player/MUserLevelsBalanceDataJson.h"
#include "player/OrderDeskDataJson.h"
#include "player/SwapDataJson.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

void BalanceEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IBalanceEndpoints>().To<BalanceEndpoints>().ToSingleton();
}

void BalanceEndpoints::Inject(ioc::Injector& in) {
    // The base family injects its own members first; this class adds the data manager that
    // HashWillChange reads.
    EndpointFamily::Inject(in);
    in(jLocalDataManager);
}

namespace {

// The bundle hashes by platform; names this build does not know are logged and left out.
struct AssetBundleHashes {
    // Holds just the platforms the answer names and this build knows, so a platform may be absent.
    std::map<engine::RuntimePlatform, std::uint32_t> hashes;
};

// A hash that is no whole number of 32 bits (negative, larger, 1e100) fails the answer.
void from_json(const nlohmann::json& json, AssetBundleHashes& value) {
    if (!json.is_object()) {
        // 302 is the JSON library's own number for a value of the wrong type, used here so that
        // these errors look like those it throws itself.
        throw nlohmann::json::type_error::create(302, "the bundle hashes are not an object", &json);
    }
    for (const auto& [name, text] : json.items()) {
        // The hash is checked before the name, so a bad number fails the answer even under a
        // platform name that would have been skipped.
        const std::optional<std::uint32_t> hash = serialization::IntegerAs<std::uint32_t>(text);
        if (!hash) {
            throw nlohmann::json::type_error::create(
                302, "the bundle hash of \"" + name + "\" is not a whole number of its range", &text);
        }
        if (const auto platform = engine::ParseRuntimePlatform(name)) {
            value.hashes[*platform] = *hash;
        } else {
            FD_LOG_WARNING(LoggingChannel::Network,
                           "[Server] Asset bundle hash for unknown platform \"" + name + "\" skipped.");
        }
    }
}

// The swaps of "/v1/game/swap": a list; a swap that cannot be read is logged and left out, so one
// bad rule does not cost the others.
struct SwapList {
    std::vector<SwapGameBuildingsData> swaps;
};

void from_json(const nlohmann::json& json, SwapList& value) {
    // Only single entries are forgiven; an answer that is not a list at all still fails as a
    // whole.
    if (!json.is_array()) {
        throw nlohmann::json::type_error::create(302, "the swaps are not a list", &json);
    }
    for (const nlohmann::json& entry : json) {
        try {
            // The swap is read into a local and added once complete, so an entry that throws
            // halfway leaves nothing in the list. Of five entries with a bad third, the other four
            // arrive in their order.
            SwapGameBuildingsData swap;
            from_json(entry, swap);
            value.swaps.push_back(std::move(swap));
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Network,
                         "[Server] A swap of /v1/game/swap cannot be read and is left out: " +
                             AnswerFailureReason(error));
        }
    }
}

// The cliffs of "/v1/game/cliffs": a list of sectors; a sector that cannot be read is logged and
// left out, so one bad entry does not cost the other sectors their cliffs.
struct CliffSectorList {
    std::vector<CliffSectorData> sectors;
};

void from_json(const nlohmann::json& json, CliffSectorList& value) {
    if (!json.is_array()) {
        throw nlohmann::json::type_error::create(302, "the cliffs are not a list", &json);
    }
    for (const nlohmann::json& entry : json) {
        // The try block sits inside the loop so that reading goes on with the next sector after a
        // failure. The catch takes any standard exception, not just those of the JSON library.
        try {
            CliffSectorData sector;
            from_json(entry, sector);
            value.sectors.push_back(std::move(sector));
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Network,
                         "[Server] A sector of /v1/game/cliffs cannot be read and is left out: " +
                             AnswerFailureReason(error));
        }
    }
}

// The slot configuration of "/v1/game/factory-slots": a list; an entry that cannot be read fails
// the answer, so no building type is left with slots it should not have.
struct BuildingSlotsList {
    std::vector<BuildingSlotData> buildings;
};

void from_json(const nlohmann::json& json, BuildingSlotsList& value) {
    if (!json.is_array()) {
        throw nlohmann::json::type_error::create(302, "the slot configuration is not a list", &json);
    }
    for (const nlohmann::json& entry : json) {
        // The entry is added first and filled in place. A throw leaves it half read, which does no
        // harm because the exception leaves this function and the whole list is given up with the
        // answer.
        from_json(entry, value.buildings.emplace_back());
    }
}

// Delivers the sectors of a cliff list to `callback` (nothing when there is none).
std::function<void(CliffSectorList)> DeliverCliffs(
    std::function<void(std::vector<CliffSectorData>)> callback) {
    // An empty function is passed on as empty. Wrapped in the lambda below it would look set, and
    // calling it would throw std::bad_function_call.
    if (!callback) {
        return {};
    }
    // The list arrives by value and belongs to the lambda, so its sectors can be moved out rather
    // than copied.
    return [callback = std::move(callback)](CliffSectorList list) { callback(std::move(list.sectors)); };
}

}  // namespace

// The products object passed in is not used; the result reaches the caller through the callback
// alone.
void BalanceEndpoints::LoadProducts(std::shared_ptr<IProductsData>,
                                    std::function<void(std::shared_ptr<IProductsData>)> callback) {
    jServerRequest->SendRequestHash(RequestMethod::GET, std::nullopt, "/v1/game/product",
                                    ReadAsync(std::move(callback), "/v1/game/product"),
                                    CommonErrorCallback());
}

void BalanceEndpoints::LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)> callback) {
    constexpr std::string_view kPath = "/v1/game/building";
    // Worked out before the request is sent, so that it reflects the stored record as it stood
    // before this request could change it.
    const bool willChange = HashWillChange(kPath);
    // This wrapper is set even when the caller gave no callback, so the catalogue is still told
    // whether its data changed.
    std::function<void(std::shared_ptr<IMapObjectsData>)> deliver =
        [willChange, callback = std::move(callback)](std::shared_ptr<IMapObjectsData> catalogue) {
            // A null catalogue skips the notice but is still handed to the callback, which must be
            // ready for it. The notice comes first, so the callback receives a catalogue that
            // already knows.
            if (catalogue != nullptr) {
                catalogue->DataWasUpdated(willChange);
            }
            if (callback) {
                callback(std::move(catalogue));
            }
        };
    jServerRequest->SendRequestHash(RequestMethod::GET, std::nullopt, std::string(kPath),
                                    ReadAsync(std::move(deliver), std::string(kPath)), CommonErrorCallback());
}

// As with the products, the object passed in is ignored and the configuration comes through the
// callback.
void BalanceEndpoints::LoadGameConfigData(std::shared_ptr<IGameConfigData>,
                                          std::function<void(std::shared_ptr<IGameConfigData>)> onSuccess) {
    jServerRequest->SendRequestHash(RequestMethod::GET, std::nullopt, "/v1/game/config",
                                    ReadAsync(std::move(onSuccess), "/v1/game/config"),
                                    CommonErrorCallback());
}

void BalanceEndpoints::LoadBuildingSlotsData(std::function<void(std::vector<BuildingSlotData>)> callback) {
    // Stays empty when there is no callback, so that ReadAsync is not given a wrapper around a
    // function that cannot be called.
    std::function<void(BuildingSlotsList)> deliver;
    if (callback) {
        deliver = [callback = std::move(callback)](BuildingSlotsList list) {
            callback(std::move(list.buildings));
        };
    }
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/game/factory-slots",
                                ReadAsync(std::move(deliver), "/v1/game/factory-slots"),
                                CommonErrorCallback());
}

void BalanceEndpoints::GetCliffsData(std::function<void(std::vector<CliffSectorData>)> callback) {
    // DeliverCliffs unpacks the list type, so callers see a plain vector, which lacks the sectors
    // that could not be read.
    jServerRequest->SendRequestHash(RequestMethod::GET, std::nullopt, "/v1/game/cliffs",
                                    ReadAsync(DeliverCliffs(std::move(callback)), "/v1/game/cliffs"),
                                    CommonErrorCallback());
}

void BalanceEndpoints::GetOrders(std::function<void(std::vector<OrderDeskSlotData>)> orders) {
    jServerRequest->SendRequestHash(
        RequestMethod::GET, std::nullopt, "/v1/game/orders",
        [orders = std::move(orders)](const std::string& answer) {
            // Parsed here rather than through ReadAsync, so the handler itself can return whether
            // the answer was good.
            auto list = answers::ReadAnswerNow<std::vector<OrderDeskSlotData>>(
                answer,
                [](const nlohmann::json& json) { return ReadOrderDeskSlots(json, "/v1/game/orders"); });
            // A failed read returns before the callback, so callers do not mistake it for an empty
            // order list.
            if (!list.Ok()) {
                return AnswerResult::Failed(list.Error().message);
            }
            // The answer is parsed and judged even without a callback; only the delivery is
            // skipped.
            if (orders) {
                // Moves the slots out of the result, which must not be read after this.
                orders(std::move(list).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void BalanceEndpoints::GetSwapBuildingsData(
    std::function<void(std::vector<SwapGameBuildingsData>)> callback) {
    // Both arms of the conditional below name the same function type, since a lambda and an empty
    // function have no type in common without it. The callback is tested before it is moved into
    // the lambda.
    jServerRequest->SendRequestHash(
        RequestMethod::GET, std::nullopt, "/v1/game/swap",
        ReadAsync(callback ? std::function<void(SwapList)>([callback = std::move(callback)](SwapList list) {
                      callback(std::move(list.swaps));
                  })
                           : std::function<void(SwapList)>(),
                  "/v1/game/swap"),
        CommonErrorCallback());
}

void BalanceEndpoints::LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                                             EtagsCallback callback) {
    // The map becomes one JSON object with a member per entry, and an empty map becomes {}. The
    // text is sent as a single parameter, indented by two spaces. A string that is not valid UTF-8
    // makes dump throw, in which case no request is sent.
    const nlohmann::json etags(clientEtags);
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{{"etags", etags.dump(2)}}, "/v1/game/cache",
        [callback = std::move(callback)](const std::string& answer) {
            // Not an object with an "etags" object of texts: the request fails.
            const auto announced = answers::ReadAnswerNow<std::map<std::string, std::string>>(
                answer, [](const nlohmann::json& json) {
                    // A missing member makes at throw, and a value that is not a string makes get
                    // throw, so one wrong entry rejects the whole map.
                    return json.at("etags").get<std::map<std::string, std::string>>();
                });
            if (!announced.Ok()) {
                return AnswerResult::Failed(announced.Error().message);
            }
            // Reached only with a complete map; a failed read has already returned its message.
            if (callback) {
                callback(announced.Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

// Tells whether the data behind a path is to be treated as changing. Without a data manager, a
// keeper or a record for the path the answer is true, so unknown data counts as changing; false
// needs a record that reports itself current.
bool BalanceEndpoints::HashWillChange(std::string_view url) const {
    const auto keeper = jLocalDataManager ? jLocalDataManager->GetData<LocalReuqestDataKeeper>() : nullptr;
    const auto record = keeper ? keeper->GetLocalRequestData(url) : nullptr;
    return !record || !record->IsCurrent();
}

void BalanceEndpoints::LoadUserLevels(std::shared_ptr<IUserLevelsData>,
                                      std::function<void(std::shared_ptr<IUserLevelsData>)> callback) {
    std::function<void(MUserLevelsBalanceData)> deliver;
    if (callback) {
        deliver = [callback = std::move(callback)](MUserLevelsBalanceData levels) {
            // The levels are parsed as a concrete value and moved into a new shared object,
            // because the callback takes the interface. The object passed to the method is not
            // used.
            callback(std::make_shared<MUserLevelsBalanceData>(std::move(levels)));
        };
    }
    jServerRequest->SendRequestHash(RequestMethod::GET, std::nullopt, "/v1/game/level",
                                    ReadAsync(std::move(deliver), "/v1/game/level"), CommonErrorCallback());
}

void BalanceEndpoints::LoadAssetBundleHashes(
    std::function<void(std::map<engine::RuntimePlatform, std::uint32_t>)> onSuccess) {
    // Unwraps the private hash type into the plain map callers expect. With no callback it stays
    // empty, as in the other loaders.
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
