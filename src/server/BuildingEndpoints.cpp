/*
 * Turns building operations (construct, sync, merge, rotate, move, repair, claim, swap, purchase)
 * into HTTP requests and turns their answers into values for the caller. An operation builds an
 * ordered parameter list and a path, then hands both to jServerRequest or, for moves, skips and
 * product upgrades, to m_buildingBaseData, together with a success handler and an error handler.
 * Answers with a typed body mostly go through ReadAsync; the rest are checked by a lambda here
 * that returns an AnswerResult, or have their body ignored. The handlers run after the operation
 * has returned, so they own copies of what they need, and those that capture this need the
 * instance to be alive when the answer comes. Inject has to run before the first operation, since
 * the senders are used without a null check.
 */
#include "server/BuildingEndpoints.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "city/mapobjects/MapAnswerModelsJson.h"
#include "city/mapobjects/MineRecords.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/server/IServerRequest.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "player/SwapDataJson.h"
#include "server/ItemCollectionText.h"
#include "server/RequestEncoding.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

// The binding makes one shared instance, so the injected pointers and m_buildingBaseData are
// common to all users of the interface.
void BuildingEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IBuildingEndpoints>().To<BuildingEndpoints>().ToSingleton();
}

// The base part comes first and must stay: jServerRequest and jStringSerializer, used throughout
// the operations, are not requested here.
void BuildingEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
    in(jQueltAnalytics);
    in(jGameManager);
    in(jUserCity);
}

namespace {

// Both prefixes end in a slash because the id text is appended directly. The construct calls post
// to the same paths without that slash and so spell them out themselves.
constexpr const char* kUserBuilding = "/v1/user/building/";
constexpr const char* kTutorialBuilding = "/v1/tutorial/building/";

// Short name for the id text used in paths. Where an operation writes std::to_string(mapId)
// instead, a negative id keeps its minus sign on the wire, so the two forms are not
// interchangeable.
std::string Absolute(int mapId) {
    return SubCommunicatorBuildingBaseData::AbsoluteId(mapId);
}

// The decimal text of a float position's coordinate; these positions are whole cells, so no
// fraction part is written (12, not 12.000000).
std::string Coordinate(float value) {
    // The cast drops the fraction, and casting back shows whether anything was lost: 12.0 gives 12
    // and matches, so "12" is returned; 12.5 also gives 12 but does not match and falls through to
    // the text below.
    const long long whole = static_cast<long long>(value);
    if (static_cast<float>(whole) == value) {
        return std::to_string(whole);
    }
    // std::to_string writes six decimals, so 12.5 becomes "12.500000" and cutting after the last
    // character that is not '0' leaves "12.5". Whole values must have returned before this point:
    // "10.000000" would be cut to "10." with a dangling dot.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// One filled list is enough, so a repair paid with products alone still sends its collection.
bool HasItems(const std::vector<std::shared_ptr<IMapObject>>& buildings,
              const std::vector<std::shared_ptr<Product>>& products) {
    return !buildings.empty() || !products.empty();
}

// Shared by the four repair operations. The lists come as pointers so that the variants without
// items can pass null. The parameter "item_collection" is added only when both pointers are set
// and at least one list has an entry; a call with two empty lists therefore sends just the id,
// exactly like a call without lists. The id keeps its sign here.
RequestParameters RepairParameters(int mapId, const std::vector<std::shared_ptr<IMapObject>>* buildings,
                                   const std::vector<std::shared_ptr<Product>>* products) {
    RequestParameters parameters{{"id", std::to_string(mapId)}};
    if (buildings && products && HasItems(*buildings, *products)) {
        parameters.emplace_back("item_collection", ItemCollectionText(*buildings, *products));
    }
    return parameters;
}

// Builds the body common to the timed and the immediate merge; the callers differ in the action
// word and in how they write the source id. The target building is not in the body, as the request
// path names it. A move from (2, 3) to (5.5, 3) gives source_x "2", source_y "3", target_x "5.5"
// and target_y "3".
RequestParameters MergeParameters(std::string action, std::string sourceId, Vector2F oldPosition,
                                  Vector2F newPosition, Id<IBusinessSector> businessSectorId) {
    return RequestParameters{{"action", std::move(action)},
                             {"source_building_id", std::move(sourceId)},
                             {"source_x", Coordinate(oldPosition.X)},
                             {"source_y", Coordinate(oldPosition.Y)},
                             {"target_x", Coordinate(newPosition.X)},
                             {"target_y", Coordinate(newPosition.Y)},
                             {"bss_id", std::to_string(businessSectorId.Value())}};
}

// The player's swaps of "/v1/user/swap": a list; a record that cannot be read is logged and left
// out, so one bad record does not cost the others.
struct SwappedList {
    // A wrapper type of its own gives the list its own from_json, which a plain vector would not
    // have: the library would read that one entry by entry and stop at the first bad record.
    std::vector<SwappedPlayerBuildingsData> swaps;
};

// Found by the JSON library through argument-dependent lookup, so the name, the signature and the
// namespace shared with SwappedList must stay as they are.
void from_json(const nlohmann::json& json, SwappedList& value) {
    // Thrown outside the try below, so an answer of the wrong shape fails as a whole. Without this
    // check an object would be walked value by value and end up as an empty or partial list
    // instead of an error.
    if (!json.is_array()) {
        throw nlohmann::json::type_error::create(302, "the swapped buildings are not a list", &json);
    }
    for (const nlohmann::json& entry : json) {
        try {
            // A fresh record for each entry, appended only after it has been read completely. If
            // reading throws halfway, the half-filled record is dropped with the scope and never
            // reaches the list.
            SwappedPlayerBuildingsData swap;
            from_json(entry, swap);
            value.swaps.push_back(std::move(swap));
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Network,
                         "[Server] A swap of /v1/user/swap cannot be read and is left out: " +
                             AnswerFailureReason(error));
        }
    }
}

// The released buildings as one compact JSON array, members in the order written.
std::string ReleasedText(const std::vector<ItemBuildingModel>& buildings) {
    // The ordered variant is what keeps x and y first; the default JSON type sorts its keys and
    // would begin with "bss_id". An empty input gives "[]", not an empty string, so the parameter
    // stays valid JSON.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ItemBuildingModel& building : buildings) {
        nlohmann::ordered_json entry;
        entry["x"] = building.x;
        entry["y"] = building.y;
        entry["bss_id"] = building.bss_id;
        entry["building_id"] = building.building_id;
        entry["building_level"] = building.building_level;
        list.push_back(std::move(entry));
    }
    return list.dump();
}

}  // namespace

// A present game manager decides alone: if it has no current city the result is "0", even when
// userCity is set. The injected userCity counts only when there is no game manager.
std::string answers::CurrentCityId(IGameManager* gameManager, IUserCity* userCity) {
    IUserCity* city = gameManager ? gameManager->CurrentUserCity() : userCity;
    if (!city) {
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] No city is played: a construction is sent with city 0");
        // The request is still sent with this id, so the caller gets its answer or error from the
        // server and not from here.
        return "0";
    }
    return std::to_string(city->Id().Value());
}

// The city is looked up at the moment of the call, so a city change while the request waits does
// not alter it. Level and isFree are passed on as given, with no range check.
void BuildingEndpoints::ConstructMapObject(int businessSectorId, int buildingId,
                                           engine::Vector2Int buildingPosition,
                                           std::function<void(SuccessfulBuildResponse)> onSuccess, int level,
                                           int isFree) {
    RequestParameters parameters{{"building_id", std::to_string(buildingId)},
                                 {"business_sector_id", std::to_string(businessSectorId)},
                                 {"city_id", answers::CurrentCityId(jGameManager, jUserCity)},
                                 {"x", std::to_string(buildingPosition.x)},
                                 {"y", std::to_string(buildingPosition.y)},
                                 {"level", std::to_string(level)},
                                 {"is_free", std::to_string(isFree)}};
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), "/v1/user/building",
                                ReadAsync(std::move(onSuccess), "/v1/user/building"), CommonErrorCallback());
}

// Same body as the normal construction but without "level" and "is_free", sent to the tutorial
// path.
void BuildingEndpoints::ConstructTutorialMapObject(int businessSectorId, int buildingId,
                                                   engine::Vector2Int buildingPosition,
                                                   std::function<void(SuccessfulBuildResponse)> onSuccess) {
    RequestParameters parameters{{"building_id", std::to_string(buildingId)},
                                 {"business_sector_id", std::to_string(businessSectorId)},
                                 {"city_id", answers::CurrentCityId(jGameManager, jUserCity)},
                                 {"x", std::to_string(buildingPosition.x)},
                                 {"y", std::to_string(buildingPosition.y)}};
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), "/v1/tutorial/building",
                                ReadAsync(std::move(onSuccess), "/v1/tutorial/building"),
                                CommonErrorCallback());
}

void BuildingEndpoints::SyncBuilding(int buildingMapId, engine::Vector2Int position, MapObjectintTypes type,
                                     int level, Id<IBusinessSector> businessSectorId,
                                     SyncCallback onSuccess) {
    engine::Log::Error("SyncBuilding");
    // Kept in a local because the path is used twice: once as the request's address and once by
    // ReadAsync.
    const std::string path = kUserBuilding + Absolute(buildingMapId);
    RequestParameters parameters{{"level", std::to_string(level)},
                                 {"business_sector_id", std::to_string(businessSectorId.Value())},
                                 {"x", std::to_string(position.x)},
                                 {"y", std::to_string(position.y)},
                                 {"type", std::to_string(static_cast<int>(type))}};
    jServerRequest->SendRequest(RequestMethod::GET, std::move(parameters), path,
                                ReadAsync(std::move(onSuccess), path), CommonErrorCallback());
}

// Sends no parameters: the id in the path is all that identifies the building.
void BuildingEndpoints::SyncTutorialBuilding(int buildingMapId, SyncCallback onSuccess) {
    const std::string path = kTutorialBuilding + Absolute(buildingMapId);
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, path,
                                ReadAsync(std::move(onSuccess), path), CommonErrorCallback());
}

// The building that remains is addressed by the path, the one that disappears by
// "source_building_id". The source id is written with its sign, so -7 goes out as "-7";
// BuildingMerge passes it through Absolute instead. fromShop changes only the action word.
void BuildingEndpoints::StartBuildingMerge(int removeMapId, int targetMapId, Vector2F oldPosition,
                                           Vector2F newPosition, Id<IBusinessSector> businessSectorId,
                                           bool fromShop, SyncCallback onSuccess) {
    const std::string path = kUserBuilding + Absolute(targetMapId);
    jServerRequest->SendRequest(
        RequestMethod::PUT,
        MergeParameters(fromShop ? "timer_build_merge" : "timer_merge", std::to_string(removeMapId),
                        oldPosition, newPosition, businessSectorId),
        path, ReadAsync(std::move(onSuccess), path), CommonErrorCallback());
}

// The counterpart of StartBuildingMerge without the timer: same path and body layout, but other
// action words and a source id written by Absolute.
void BuildingEndpoints::BuildingMerge(int removeMapId, int targetMapId, Vector2F oldPosition,
                                      Vector2F newPosition, Id<IBusinessSector> businessSectorId,
                                      bool fromShop, SyncCallback onSuccess) {
    const std::string path = kUserBuilding + Absolute(targetMapId);
    jServerRequest->SendRequest(RequestMethod::PUT,
                                MergeParameters(fromShop ? "build_merge" : "merge", Absolute(removeMapId),
                                                oldPosition, newPosition, businessSectorId),
                                path, ReadAsync(std::move(onSuccess), path), CommonErrorCallback());
}

// There is no fromShop flag here; the sign of removeMapId picks the action. An id of -3 gives
// "build_merge" and 3 gives "merge", while 0 counts as "merge". The id itself is sent with its
// sign, and no positions or sector are sent.
void BuildingEndpoints::BuildingTutorialMerge(int removeMapId, int targetMapId, int actionId,
                                              SyncCallback onSuccess) {
    const std::string path = kTutorialBuilding + Absolute(targetMapId);
    RequestParameters parameters{{"action", removeMapId < 0 ? "build_merge" : "merge"},
                                 {"source_building_id", std::to_string(removeMapId)},
                                 {"action_id", std::to_string(actionId)}};
    jServerRequest->SendRequest(RequestMethod::PUT, std::move(parameters), path,
                                ReadAsync(std::move(onSuccess), path), CommonErrorCallback());
}

// The id is already text and is appended to the path unchanged, so unlike the int overloads
// nothing normalizes a sign here; the caller has to pass it in the form the path needs.
void BuildingEndpoints::BuildingRotate(const std::string& buildingMapId, int direction, Vector2F position,
                                       Id<IBusinessSector> businessSectorId, SyncCallback onSuccess) {
    const std::string path = kUserBuilding + buildingMapId;
    RequestParameters parameters{{"action", "rotate"},
                                 {"direction", std::to_string(direction)},
                                 {"target_x", Coordinate(position.X)},
                                 {"target_y", Coordinate(position.Y)},
                                 {"bss_id", std::to_string(businessSectorId.Value())}};
    jServerRequest->SendRequest(RequestMethod::PUT, std::move(parameters), path,
                                ReadAsync(std::move(onSuccess), path), CommonErrorCallback());
}

void BuildingEndpoints::BuildingRemove(const std::string& buildingMapId,
                                       std::function<void(bool)> onSuccess) {
    jServerRequest->SendRequest(
        RequestMethod::PUT, RequestParameters{{"action", "remove"}}, kUserBuilding + buildingMapId,
        [onSuccess = std::move(onSuccess)](const std::string& answer) {
            // The optional keeps two cases apart: an answer that reads as false is a valid result
            // and reaches the callback as false, while one that is no boolean word fails the
            // request and the callback is not called. The answer is checked even when no callback
            // was given.
            const std::optional<bool> removed = answers::ReadBooleanWord(answer);
            if (!removed) {
                return AnswerResult::Failed("the answer is no boolean word");
            }
            if (onSuccess) {
                onSuccess(*removed);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

// The path uses the Absolute form of the id, but the callback gets the caller's own buildingMapId,
// sign included, so it can be matched with the object the caller holds. The id is captured by
// value because the handler runs after this method has returned.
void BuildingEndpoints::BuildingRestore(int businessSectorId, engine::Vector2Int buildingPosition,
                                        int buildingMapId, std::function<void(int)> onSuccess) {
    RequestParameters parameters{{"action", "restore"},
                                 {"sector_id", std::to_string(businessSectorId)},
                                 {"x", std::to_string(buildingPosition.x)},
                                 {"y", std::to_string(buildingPosition.y)}};
    jServerRequest->SendRequest(
        RequestMethod::PUT, std::move(parameters), kUserBuilding + Absolute(buildingMapId),
        [onSuccess = std::move(onSuccess), buildingMapId](const std::string&) {
            if (onSuccess) {
                onSuccess(buildingMapId);
            }
        },
        CommonErrorCallback());
}

// Differs from BuildingRestore only in the path prefix; a change to the body or to the id handling
// of one usually belongs in both.
void BuildingEndpoints::BuildingTutorialRestore(int businessSectorId, engine::Vector2Int buildingPosition,
                                                int buildingMapId, std::function<void(int)> onSuccess) {
    RequestParameters parameters{{"action", "restore"},
                                 {"sector_id", std::to_string(businessSectorId)},
                                 {"x", std::to_string(buildingPosition.x)},
                                 {"y", std::to_string(buildingPosition.y)}};
    jServerRequest->SendRequest(
        RequestMethod::PUT, std::move(parameters), kTutorialBuilding + Absolute(buildingMapId),
        [onSuccess = std::move(onSuccess), buildingMapId](const std::string&) {
            if (onSuccess) {
                onSuccess(buildingMapId);
            }
        },
        CommonErrorCallback());
}

// The map id comes as a function and is not evaluated here, so ReadAsync gets the bare prefix
// without an id as its path.
void BuildingEndpoints::BuildingSkip(MapIdFunction getMapId, std::function<void(SkipAnswer)> onSuccess) {
    m_buildingBaseData.BuildingSkip(std::move(getMapId), ReadAsync(std::move(onSuccess), kUserBuilding),
                                    CommonErrorCallback());
}

void BuildingEndpoints::UpgradeMapObject(int buildingMapId, std::function<void()> onSuccess) {
    jServerRequest->SendRequest(RequestMethod::PUT, RequestParameters{{"action", "upgrade"}},
                                kUserBuilding + Absolute(buildingMapId),
                                answers::CallWithoutArguments(std::move(onSuccess)), CommonErrorCallback());
}

// Like BuildingSkip, passes the id function on unevaluated and leaves building the request to
// m_buildingBaseData.
void BuildingEndpoints::PushUpgradeProduct(MapIdFunction mapId, fd::Id<Product> productId,
                                           std::function<void()> onSuccess) {
    m_buildingBaseData.PushUpgradeProduct(std::move(mapId), productId,
                                          answers::CallWithoutArguments(std::move(onSuccess)),
                                          CommonErrorCallback());
}

// Offers the server a list of cells and learns from the answer which map id the dropped building
// got. The handlers own their callbacks, as both run after this method has returned.
void BuildingEndpoints::DropProductOnTheMap(fd::Id<Product> productId,
                                            const std::vector<engine::Vector2Int>& positions, int sectorId,
                                            std::function<void(int mapId)> onDropped,
                                            std::function<void()> onFailed) {
    // Each cell becomes an object with the same sector: sector 3 with cells (1, 2) and (1, 3)
    // gives [{"sector_id":3,"x":1,"y":2},{"sector_id":3,"x":1,"y":3}]. No cells give "[]".
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const engine::Vector2Int& cell : positions) {
        nlohmann::ordered_json entry;
        entry["sector_id"] = sectorId;
        entry["x"] = cell.x;
        entry["y"] = cell.y;
        list.push_back(std::move(entry));
    }
    // The array travels as JSON text inside one ordinary parameter, hence the dump().
    RequestParameters parameters{{"product_id", std::to_string(productId.Value())},
                                 {"position", list.dump()}};
    auto onAnswer = [onDropped = std::move(onDropped)](const std::string& answer) {
        // The parser hands back a discarded value instead of throwing, and a discarded value is no
        // object, so broken JSON and wrong JSON take the same failure branch below.
        const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
        const auto id = json.is_object() ? json.find("id") : json.end();
        // The test for an object comes first, so the iterator is looked at only when it belongs to
        // a found member. The id has to be a JSON integer: {"id":15} passes, while {"id":"15"} and
        // {"id":15.0} are refused, which keeps get<int>() from converting or throwing.
        if (!json.is_object() || id == json.end() || !id->is_number_integer()) {
            FD_LOG_ERROR(LoggingChannel::Network,
                         "[Server] The drop answer of /v1/user/product/drop holds no map id; the dropped "
                         "building is left uncommitted");
            return AnswerResult::Failed("the drop answer holds no map id");
        }
        if (onDropped) {
            onDropped(id->get<int>());
        }
        return AnswerResult::Ok();
    };
    // Takes the place of CommonErrorCallback because this operation also has to tell its caller
    // about the failure. onFailed runs first, then ReportError gets the same error, so the general
    // report is not lost.
    auto onError = [this, onFailed = std::move(onFailed)](const std::shared_ptr<IErrorData>& error) {
        if (onFailed) {
            onFailed();
        }
        ReportError(error);
    };
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), "/v1/user/product/drop",
                                std::move(onAnswer), std::move(onError));
}

// The answer can end in three ways: refused by the mark (notSuccess), read as a move (onSuccess),
// or unreadable (the request fails and neither callback runs).
void BuildingEndpoints::MoveMapObject(int mapId, engine::Vector2Int oldPosition,
                                      engine::Vector2Int newPosition, MapObjectintTypes type, int level,
                                      Id<IBusinessSector> businessSectorId, MoveCallback onSuccess,
                                      std::function<void()> notSuccess) {
    auto onAnswer = [this, onSuccess = std::move(onSuccess),
                     notSuccess = std::move(notSuccess)](const std::string& answer) {
        // The server refuses a move it cannot make with this mark in an answer of success.
        if (answer.find("\"status\":409") != std::string::npos) {
            if (notSuccess) {
                notSuccess();
            }
            // A refused move is a completed request, so it ends as Ok and is not handed on as an
            // error; notSuccess is the caller's only signal.
            return AnswerResult::Ok();
        }
        return ReadMoveAnswer(answer, onSuccess);
    };
    m_buildingBaseData.MoveMapObject(mapId, oldPosition, newPosition, type, level, businessSectorId,
                                     std::move(onAnswer), CommonErrorCallback());
}

// Has no notSuccess callback and does not look for the 409 mark; each answer goes straight to
// ReadMoveAnswer.
void BuildingEndpoints::MoveTutorialMapObject(MapIdFunction mapId, Vector2F newPosition,
                                              MoveCallback onSuccess) {
    m_buildingBaseData.MoveTutorialMapObject(
        std::move(mapId), newPosition,
        [this, onSuccess = std::move(onSuccess)](const std::string& answer) {
            return ReadMoveAnswer(answer, onSuccess);
        },
        CommonErrorCallback());
}

// Shared by both moves. The text is parsed once to find out what kind of JSON it is, and an object
// is then read again from the text by the serializer. Every failure returns before the callback,
// so onSuccess never sees a partly read response.
AnswerResult BuildingEndpoints::ReadMoveAnswer(const std::string& answer, const MoveCallback& onSuccess) {
    const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
    if (json.is_discarded()) {
        return AnswerResult::Failed("the move answer is no JSON");
    }
    // Stays at its default values when the answer is JSON but no object, for example [] or null;
    // the callback then still runs and the request succeeds.
    MoveMapObjectResponce response;
    // Another kind of JSON value than an object is taken as an empty answer.
    if (json.is_object()) {
        Result<MoveMapObjectResponce> read = jStringSerializer->Deserialize<MoveMapObjectResponce>(answer);
        if (!read.Ok()) {
            return AnswerResult::Failed(read.Error().message);
        }
        response = std::move(read).Value();
    }
    // Checked last, so a missing callback does not hide an unreadable answer.
    if (onSuccess) {
        onSuccess(std::move(response));
    }
    return AnswerResult::Ok();
}

// The null lists make RepairParameters send the id alone. The overload with lists goes to the same
// path, so the server tells the two apart by the presence of "item_collection".
void BuildingEndpoints::RepairBuilding(Id_IMapObject mapId, std::function<void()> onServerConfirmedRepair) {
    jServerRequest->SendRequest(
        RequestMethod::POST, RepairParameters(mapId.Value(), nullptr, nullptr), "/v1/user/building-repair",
        answers::CallWithoutArguments(std::move(onServerConfirmedRepair)), CommonErrorCallback());
}

void BuildingEndpoints::RepairTutorialBuilding(Id_IMapObject mapId,
                                               std::function<void()> onServerConfirmedRepair) {
    jServerRequest->SendRequest(RequestMethod::POST, RepairParameters(mapId.Value(), nullptr, nullptr),
                                "/v1/tutorial/building-repair",
                                answers::CallWithoutArguments(std::move(onServerConfirmedRepair)),
                                CommonErrorCallback());
}

// The lists are turned into text before this call returns, so the references need not outlive it.
void BuildingEndpoints::RepairBuilding(int mapId, const std::vector<std::shared_ptr<IMapObject>>& buildings,
                                       const std::vector<std::shared_ptr<Product>>& products,
                                       std::function<void()> onComplete) {
    jServerRequest->SendRequest(RequestMethod::POST, RepairParameters(mapId, &buildings, &products),
                                "/v1/user/building-repair",
                                answers::CallWithoutArguments(std::move(onComplete)), CommonErrorCallback());
}

void BuildingEndpoints::RepairTutorialBuilding(Id_IMapObject mapId,
                                               const std::vector<std::shared_ptr<IMapObject>>& buildings,
                                               const std::vector<std::shared_ptr<Product>>& products,
                                               std::function<void()> onServerConfirmedRepair) {
    jServerRequest->SendRequest(RequestMethod::POST, RepairParameters(mapId.Value(), &buildings, &products),
                                "/v1/tutorial/building-repair",
                                answers::CallWithoutArguments(std::move(onServerConfirmedRepair)),
                                CommonErrorCallback());
}

void BuildingEndpoints::BuildingsConditionStatus(
    std::function<void(std::map<int, std::vector<ConditionStatus>>)> onComplete) {
    static const std::string kPath = "/v1/user/building/unlock-conditions";
    // Stays empty when the caller passed no callback. Wrapping an empty function in the lambda
    // would give a wrapper that looks callable and throws std::bad_function_call when run.
    std::function<void(ConditionStatusMap)> delivered;
    if (onComplete) {
        delivered = [onComplete = std::move(onComplete)](ConditionStatusMap conditions) {
            // Unwraps the answer: ReadAsync reads the whole ConditionStatusMap, while the caller
            // gets just the map inside it, moved and not copied.
            onComplete(std::move(conditions.Conditions));
        };
    }
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, kPath,
                                ReadAsync(std::move(delivered), kPath), CommonErrorCallback());
}

void BuildingEndpoints::GetSwappedBuildings(
    std::function<void(std::vector<SwappedPlayerBuildingsData>)> callback) {
    static const std::string kPath = "/v1/user/swap";
    // Same pattern as in BuildingsConditionStatus: the list type stays private to this file, and
    // the wrapper is made only for a real callback. Swaps that could not be read are already
    // missing from what the caller gets.
    std::function<void(SwappedList)> delivered;
    if (callback) {
        delivered = [callback = std::move(callback)](SwappedList list) { callback(std::move(list.swaps)); };
    }
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, kPath,
                                ReadAsync(std::move(delivered), kPath), CommonErrorCallback());
}

// The caller is not told of the result: the success handler wraps an empty function, and an error
// goes to CommonErrorCallback. hiddenOnMap is turned into text here, so the vector may change or
// go away after the call.
void BuildingEndpoints::SendSwappedBuilding(int sourceId, int targetId,
                                            const std::vector<ItemBuildingModel>& hiddenOnMap) {
    RequestParameters parameters{{"source_building_id", std::to_string(sourceId)},
                                 {"target_building_id", std::to_string(targetId)},
                                 {"vail", ReleasedText(hiddenOnMap)}};
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), "/v1/user/swap/release",
                                answers::CallWithoutArguments(std::function<void()>()),
                                CommonErrorCallback());
}

// The path is the caller's url, not one fixed here. A purchase the server refuses is still a valid
// answer and reaches the callback with success false; an answer that cannot be understood fails
// the request, and the callback does not run.
void BuildingEndpoints::BuyProduct(int productId, const std::string& token, const std::string& orderId,
                                   std::function<void(int productId, bool success)> callback,
                                   const std::string& url) {
    RequestParameters parameters{{"token", token}, {"orderId", orderId}, {"debug", "0"}};
    jServerRequest->SendRequest(
        RequestMethod::POST, std::move(parameters), url,
        [this, productId, orderId, callback = std::move(callback)](const std::string& answer) {
            const std::optional<std::map<std::string, std::string>> object = answers::ReadFlatObject(answer);
            if (!object) {
                return AnswerResult::Failed("the purchase answer is no JSON object");
            }
            const auto status = object->find("status");
            if (status == object->end()) {
                return AnswerResult::Failed("the purchase answer has no \"status\"");
            }
            // The comparison is exact and case-sensitive, so any other word, "Success" included,
            // counts as refused.
            const bool success = status->second == "success";
            if (!success) {
                const auto message = object->find("message");
                // A message is demanded only from a refusal; a successful purchase may come
                // without one. The check applies even when no analytics are injected, so the
                // result for the caller does not depend on them.
                if (message == object->end()) {
                    return AnswerResult::Failed("the refused purchase's answer has no \"message\"");
                }
                if (jQueltAnalytics) {
                    // The order id is a secret: analytics gets its MD5 only.
                    jQueltAnalytics->OnInAppPurchaseFail(RequestEncoding::Md5Sum(orderId), message->second);
                }
            }
            // Runs after the analytics call for both outcomes. With {"status":"success"} it gets
            // true; with {"status":"error","message":"x"} it gets false, and the request still
            // ends as Ok.
            if (callback) {
                callback(productId, success);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void BuildingEndpoints::ClaimCollectable(int debrisId, int level, engine::Vector2Int vector, int bssid,
                                         const std::vector<UsedReward>& sendRewards,
                                         std::function<void(std::vector<MapObjectData>)> callback,
                                         std::function<void(std::string)> /*onError*/) {
    constexpr const char* kPath = "/v1/user/building/claim";
    RequestParameters parameters{
        {"building_id", std::to_string(debrisId)}, {"x", std::to_string(vector.x)},
        {"y", std::to_string(vector.y)},           {"building_level", std::to_string(level)},
        {"bss_id", std::to_string(bssid)},         {"reward", UsedRewardsText(sendRewards)}};
    // Puts an empty function in place of a missing callback, so ReadAsync is handed something
    // callable in either case.
    if (!callback) {
        callback = [](std::vector<MapObjectData> /*placed*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), kPath,
                                ReadAsync(std::move(callback), kPath), CommonErrorCallback());
}

// Writes the JSON by hand, which fixes the member order and the space after each colon. All
// inserted values are numbers, so nothing needs quoting or escaping; a text member added here
// would need both.
std::string BuildingEndpoints::PartitionText(int partitionId, bool mustBeDeleted,
                                             const std::vector<std::shared_ptr<MineRewardData>>& rewards) {
    std::string text = "{\"id\": " + std::to_string(partitionId) +
                       ", \"need_to_delete\": " + (mustBeDeleted ? "1" : "0") + ", \"reward\": [";
    // Tracks whether a reward has been written, not which index is reached, because null entries
    // are skipped. For {null, A, B} an index test would put a comma before A; the flag gives
    // [A,B].
    bool first = true;
    for (const std::shared_ptr<MineRewardData>& reward : rewards) {
        if (reward == nullptr) {
            continue;
        }
        if (!first) {
            text += ",";
        }
        first = false;
        // The state goes out as the number of its enum value, so the order of those values is part
        // of the request format.
        text += "{\"id\": " + std::to_string(reward->Id) +
                ", \"building_id\": " + std::to_string(reward->BuildingId) +
                ", \"building_level\": " + std::to_string(reward->Level) +
                ", \"claimed\": " + std::to_string(static_cast<int>(reward->SubPartitionState)) +
                ", \"x\": " + std::to_string(reward->Position.x) +
                ", \"y\": " + std::to_string(reward->Position.y) + "}";
    }
    // Closes the array and the object even without rewards: partition 2, to be deleted, with an
    // empty or all-null list gives {"id": 2, "need_to_delete": 1, "reward": []}.
    text += "]}";
    return text;
}

// The mine is identified by building id, level, position and sector, not by a map id. The
// partition with its rewards is packed as JSON text into one parameter, built before the call
// returns, so the reward objects may change afterwards.
void BuildingEndpoints::ClaimMinePartition(int mineId, int level, engine::Vector2Int position, int bssId,
                                           int partitionId, bool mustBeDeleted,
                                           const std::vector<std::shared_ptr<MineRewardData>>& rewards,
                                           std::function<void(std::vector<MapBuildingResponse>)> callback) {
    constexpr const char* kPath = "/v1/user/building/mine";
    RequestParameters parameters{{"building_id", std::to_string(mineId)},
                                 {"building_level", std::to_string(level)},
                                 {"x", std::to_string(position.x)},
                                 {"y", std::to_string(position.y)},
                                 {"bss_id", std::to_string(bssId)},
                                 {"partition", PartitionText(partitionId, mustBeDeleted, rewards)}};
    if (!callback) {
        callback = [](std::vector<MapBuildingResponse> /*made*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), kPath,
                                ReadAsync(std::move(callback), kPath), CommonErrorCallback());
}

// The building to split is named by the path and its cell by source_x and source_y. The candidate
// points go along as one serialized list, and the callback gets the buildings that the answer
// describes.
void BuildingEndpoints::SplitMapBuilding(int mapId, engine::Vector2Int source, int businessSectorId,
                                         const std::vector<engine::Vector2Int>& pointsNearCamera,
                                         std::function<void(std::vector<MapBuildingResponse>)> onComplete) {
    const std::string path = "/v1/user/building/" + SubCommunicatorBuildingBaseData::AbsoluteId(mapId);
    RequestParameters parameters{{"action", "split"},
                                 {"source_x", std::to_string(source.x)},
                                 {"source_y", std::to_string(source.y)},
                                 {"points", SerializeVector2IntList(pointsNearCamera)},
                                 {"bss_id", std::to_string(businessSectorId)}};
    // As in the two claim operations, a missing callback is replaced before it is moved into
    // ReadAsync; after the move it would be too late to test it.
    if (!onComplete) {
        onComplete = [](std::vector<MapBuildingResponse> /*made*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::PUT, std::move(parameters), path,
                                ReadAsync(std::move(onComplete), path), CommonErrorCallback());
}

}  // namespace fd
