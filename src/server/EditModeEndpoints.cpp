/*
 * Sends the city layout editor's requests: listing and opening layouts, changing their buildings
 * and roads, and applying or cancelling them. LayoutPath builds the route for all but the list,
 * and ReadModel or ReadBoolean turns the caller's callback into the handler that decodes the
 * answer. An answer that cannot be read fails the request without calling back. The layout list
 * and the road methods also need jStringSerializer, so Inject must run before any of these calls.
 */
#include "server/EditModeEndpoints.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "city/map/EditModeRecords.h"
#include "city/map/EditModeRecordsJson.h"
#include "contracts/server/IServerRequest.h"
#include "core/logging/Logging.h"
#include "core/types/CoreTypesJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/Vector2F.h"

namespace fd {

void EditModeEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IEditModeEndpoints>().To<EditModeEndpoints>().ToSingleton();
}

void EditModeEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

namespace {

constexpr const char* kLayoutPath = "/v1/user/layout";

// LayoutPath("move", 15) gives "/v1/user/layout/move/15". What the id means depends on the
// operation: "remove", "move" and "change-aoe" take a layout object's id, the others used here
// take the layout's.
std::string LayoutPath(const char* operation, int id) {
    return std::string(kLayoutPath) + "/" + operation + "/" + std::to_string(id);
}

// A model read at once with the JSON reader's own settings. JSON null is no model: it fails the
// request like any answer that cannot be read, so that the caller is never left waiting.
template <typename T>
RequestCompleteDelegate ReadModel(std::function<void(T)> callback) {
    // T is deduced from the callback, so the parameter type a caller declares picks the model that
    // is read. The callback is moved into the delegate because the answer is handled after the
    // calling method's own parameter is gone.
    return [callback = std::move(callback)](const std::string& answer) {
        Result<T> read = answers::ReadAnswerNow<T>(answer, [](const nlohmann::json& json) {
            // The throw stays within the read: ReadAnswerNow hands it back as a failed Result,
            // whose message goes into AnswerResult::Failed below.
            if (json.is_null()) {
                throw std::runtime_error("the answer is null");
            }
            return json.get<T>();
        });
        if (!read.Ok()) {
            return AnswerResult::Failed(read.Error().message);
        }
        // Checked only after the read, so an unreadable answer fails the request even when no
        // callback was given.
        if (callback) {
            callback(std::move(read).Value());
        }
        return AnswerResult::Ok();
    };
}

// A JSON true or false; anything else, the empty answer included, fails the request.
RequestCompleteDelegate ReadBoolean(std::function<void(bool)> callback) {
    return [callback = std::move(callback)](const std::string& answer) {
        Result<bool> read = answers::ReadAnswerNow<bool>(answer, [](const nlohmann::json& json) {
            // 1, 0 and "true" in quotes are refused as well. get<bool> would throw on them too,
            // but this check gives a plainer message.
            if (!json.is_boolean()) {
                throw std::runtime_error("the answer is not true or false");
            }
            return json.get<bool>();
        });
        if (!read.Ok()) {
            return AnswerResult::Failed(read.Error().message);
        }
        // A false from the server is a successful read: the callback gets false and the request
        // ends as Ok. Callers must look at the value to learn whether the operation was accepted.
        if (callback) {
            callback(read.Value());
        }
        return AnswerResult::Ok();
    };
}

}  // namespace

void EditModeEndpoints::GetEditModeLayouts(std::function<void(std::vector<EditModeLayout>)> callback) {
    // The list goes through jStringSerializer and not through ReadModel, so its null check has to
    // be made separately. The delegate captures this and uses it when the answer comes, so the
    // object must still exist then; Register binds it as a singleton.
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, kLayoutPath,
        [this, callback = std::move(callback)](const std::string& answer) {
            // Parsed once just to detect null. Text that is not JSON does not count as null here,
            // so it goes on to Deserialize, whose error is then reported.
            if (serialization::ParseJsonOrDiscarded(answer).is_null()) {
                return AnswerResult::Failed("the layout list is null");
            }
            Result<std::vector<EditModeLayout>> read =
                jStringSerializer->Deserialize<std::vector<EditModeLayout>>(answer);
            if (!read.Ok()) {
                return AnswerResult::Failed(read.Error().message);
            }
            if (callback) {
                callback(std::move(read).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void EditModeEndpoints::GetEditModeLayoutData(int layoutId,
                                              std::function<void(EditModeLayoutData)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, LayoutPath("edit", layoutId),
                                ReadModel(std::move(callback)), CommonErrorCallback());
}

void EditModeEndpoints::EditModeClearMap(int layoutId, std::function<void(EditModeLayoutData)> callback) {
    // Answers with the same model as GetEditModeLayoutData, so a caller can replace its whole
    // layout data from either one.
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, LayoutPath("clear", layoutId),
                                ReadModel(std::move(callback)), CommonErrorCallback());
}

void EditModeEndpoints::EditModeRemoveBuilding(int layoutObjectId,
                                               std::function<void(EditModeHappinessMap)> callback) {
    // The path carries only the object's id, not the layout's. The answer is a happiness map, not
    // the layout, so the caller has to update its own list of buildings.
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, LayoutPath("remove", layoutObjectId),
                                ReadModel(std::move(callback)), CommonErrorCallback());
}

void EditModeEndpoints::EditModeApplyLayout(int layoutId, const std::string& screenshot,
                                            std::function<void(bool)> callback) {
    // The screenshot is passed on unchanged as "image"; any encoding has to be done by the caller.
    jServerRequest->SendRequest(RequestMethod::POST, RequestParameters{{"image", screenshot}},
                                LayoutPath("apply", layoutId), ReadBoolean(std::move(callback)),
                                CommonErrorCallback());
}

void EditModeEndpoints::EditModeCancelLayout(int layoutId, const std::string& screenshot,
                                             std::function<void(bool)> callback) {
    // Has the same shape as applying, image included, so only the operation word in the path tells
    // the two apart.
    jServerRequest->SendRequest(RequestMethod::POST, RequestParameters{{"image", screenshot}},
                                LayoutPath("cancel", layoutId), ReadBoolean(std::move(callback)),
                                CommonErrorCallback());
}

void EditModeEndpoints::EditModeChangeAOE(int layoutObjectId, int areaType,
                                          std::function<void(EditModeHappinessMap)> callback) {
    // The area type is sent as the plain number given, with no range check on this side.
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"aoe_type", std::to_string(areaType)}},
        LayoutPath("change-aoe", layoutObjectId), ReadModel(std::move(callback)), CommonErrorCallback());
}

void EditModeEndpoints::EditModeMoveBuilding(int layoutObjectId, engine::Vector2Int cell,
                                             std::function<void(EditModeHappinessMap)> callback) {
    // The cell is sent as two whole numbers. Cell (4, 9) for object 15 posts x=4 and y=9 to
    // "/v1/user/layout/move/15".
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"x", std::to_string(cell.x)}, {"y", std::to_string(cell.y)}},
        LayoutPath("move", layoutObjectId), ReadModel(std::move(callback)), CommonErrorCallback());
}

void EditModeEndpoints::EditModeRestoreBuilding(int layoutId, int mapId, engine::Vector2Int cell,
                                                std::function<void(EditModeHappinessMap)> callback) {
    // Unlike a move, this puts the layout's id into the path and names the building by its map id
    // in "player_building_id".
    jServerRequest->SendRequest(RequestMethod::POST,
                                RequestParameters{{"player_building_id", std::to_string(mapId)},
                                                  {"x", std::to_string(cell.x)},
                                                  {"y", std::to_string(cell.y)}},
                                LayoutPath("add", layoutId), ReadModel(std::move(callback)),
                                CommonErrorCallback());
}

void EditModeEndpoints::EditModeAddRoad(int layoutId, const std::string& sectorId,
                                        const std::vector<engine::Vector2Int>& cells,
                                        std::function<void(EditModeCreateRoadResponse)> callback) {
    // The cells are converted to float points for the serializer, in the order given. A float
    // holds whole numbers exactly up to 16777216, so ordinary cell coordinates survive unchanged.
    std::vector<Vector2F> points;
    points.reserve(cells.size());
    for (const engine::Vector2Int& cell : cells) {
        points.emplace_back(static_cast<float>(cell.x), static_cast<float>(cell.y));
    }
    Result<std::string> coordinates = jStringSerializer->Serialize(points);
    // Value() may only be taken from a good Result, so the failure is handled first. It is logged,
    // no request is sent and the callback is not called.
    if (!coordinates.Ok()) {
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] The cells of a layout road cannot be written: " + coordinates.Error().message);
        return;
    }
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"business_sector_id", sectorId}, {"coordinates", std::move(coordinates).Value()}},
        LayoutPath("create-road", layoutId), ReadModel(std::move(callback)), CommonErrorCallback());
}

void EditModeEndpoints::EditModeRemoveRoad(int layoutId, const std::string& sectorId,
                                           const std::vector<Id_IMapObject>& roadIds,
                                           std::function<void(EditModeDeleteRoadResponse)> callback) {
    // The ids are turned into strings first, so the serialized list holds texts and not numbers:
    // roads 4 and 9 become "4" and "9".
    std::vector<std::string> texts;
    texts.reserve(roadIds.size());
    for (const Id_IMapObject& id : roadIds) {
        texts.push_back(std::to_string(id.Value()));
    }
    Result<std::string> ids = jStringSerializer->Serialize(texts);
    if (!ids.Ok()) {
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] The ids of layout roads cannot be written: " + ids.Error().message);
        return;
    }
    // The road list goes into a single "ids" parameter. An empty roadIds is not treated specially:
    // the request is still sent, with an empty list.
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"business_sector_id", sectorId}, {"ids", std::move(ids).Value()}},
        LayoutPath("delete-road", layoutId), ReadModel(std::move(callback)), CommonErrorCallback());
}

}  // namespace fd
