/*
 * Sends the requests about the city map (maps, locked sectors, roads, adornments, debris, clouds,
 * shops, happiness) and turns the answers into models for the caller. An operation builds a path
 * and text parameters and passes them with a success handler to jServerRequest. Many handlers come
 * from ReadAsync; others read the answer inside the handler, and several of those return a failed
 * AnswerResult when it cannot be read. Requests that act on one city also carry its id in a
 * header. Errors go to the common callback except for the rename, which reports them to its
 * caller. Inject must run before the first operation.
 */
#include "server/CityMapEndpoints.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "city/map/CitySectors.h"
#include "city/map/CloudDataJson.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/mapobjects/AdornmentDataJson.h"
#include "city/mapobjects/MapAnswerModelsJson.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/server/IServerRequest.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "core/types/CoreTypesJson.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "data/shop/BuildingSectorDataJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

void CityMapEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ICityMapEndpoints>().To<CityMapEndpoints>().ToSingleton();
}

// The game manager and the user city serve the road requests, which work out the current city's id
// from them; the other operations take the ids they need from their caller.
void CityMapEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
    in(jGameManager);
    in(jUserCity);
}

namespace {

// Put before the raw answer in the debug log by the single, batch and tutorial unlocks, so one
// search finds them all.
constexpr const char* kUnlockLogPrefix = "LoadSubSectors IAsyncResult: ";
constexpr const char* kCityAreaError = "Could not deserialize ICityAreaData!";

// A city model read on a worker: through its own ReadJson when its class has one, else through the
// converter registry (the interfaces of the maps). JSON null gives none.
template <typename T>
struct ModelAnswer {
    // Stays null when the answer is JSON null, so a callback fed through DeliverModel can receive
    // a null pointer from a request that succeeded.
    std::shared_ptr<T> model;
};

template <typename T>
void Read(const nlohmann::json& json, ModelAnswer<T>& value, ConversionContext& context) {
    if (json.is_null()) {
        value.model = nullptr;
        return;
    }
    // The choice is made at compile time. An interface may declare ReadJson too, but make_shared
    // cannot create an abstract class, so the abstract test comes first and sends such types to
    // the registry. ICityMap and IGlobalCityMap are read that way.
    if constexpr (!std::is_abstract_v<T> && requires(T & model) { model.ReadJson(json, context); }) {
        auto made = std::make_shared<T>();
        made->ReadJson(json, context);
        // The model is stored only after ReadJson has returned, so a read that throws leaves no
        // half-filled model behind.
        value.model = std::move(made);
    } else {
        ReadPointer(json, value.model, context);
    }
}

template <typename T>
std::function<void(ModelAnswer<T>)> DeliverModel(std::function<void(std::shared_ptr<T>)> callback) {
    // An empty callback stays an empty function. Wrapping it in the lambda would make it look
    // callable, and the call inside would then throw when the answer arrived.
    if (!callback) {
        return {};
    }
    return [callback = std::move(callback)](ModelAnswer<T> answer) { callback(std::move(answer.model)); };
}

// The free counts by type id of an adornment removal: an object whose member names are decimal
// type ids ({} when nothing was given back).
struct FreeCounts {
    std::map<int, int> counts;
};

// The JSON library finds this overload by the type of its argument, which is why the counts have a
// struct of their own: for a bare std::map with int keys the library expects an array of pairs and
// not an object. {"12": 3} becomes the one entry 12 to 3.
void from_json(const nlohmann::json& json, FreeCounts& value) {
    value.counts = ReadDecimalKeyedCounts(json);
}

// The deleted-road text: [{"x": 12, "y": 30},{"x": 13, "y": 30}], whole values without a fraction.
std::string DeletedRoadText(const std::vector<Vector2F>& positions) {
    // Writes 12.0 as "12" and 12.5 as "12.5". The value is whole when it survives the trip through
    // long long unchanged.
    const auto coordinate = [](float value) {
        const auto whole = static_cast<long long>(value);
        if (static_cast<float>(whole) == value) {
            return std::to_string(whole);
        }
        // std::to_string gives six decimals, so 12.5 starts as "12.500000" and loses its trailing
        // zeros. Whole values have already returned above, so this trimming does not see them.
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        return text;
    };
    std::string text = "[";
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += "{\"x\": " + coordinate(positions[i].X) + ", \"y\": " + coordinate(positions[i].Y) + "}";
    }
    return text + "]";
}

// The road cell text: [{ "x": 12, "y": 30},{ "x": 13, "y": 30}].
std::string RoadCellText(const std::vector<engine::Vector2Int>& cells) {
    // Differs from DeletedRoadText by the space after each opening brace and by taking integer
    // cells. Swapping one helper for the other would change the text that is sent. No cells give
    // "[]".
    std::string text = "[";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += "{ \"x\": " + std::to_string(cells[i].x) + ", \"y\": " + std::to_string(cells[i].y) + "}";
    }
    return text + "]";
}

// The happiness answer: one bare JSON integer; anything else is no happiness at all (a 0 in its
// place would make the city unhappy on a garbled answer).
std::optional<int> ReadHappiness(std::string_view answer) {
    const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
    // The bounds are tested on the wide type because get<int> converts without a range check. An
    // answer of 75 gives 75, while 75.5, "75" in quotes and 3000000000 give nothing. Text that is
    // not JSON parses to a discarded value, which is no number either and ends at the warning.
    if (json.is_number_integer() && json.get<long long>() >= std::numeric_limits<int>::min() &&
        json.get<long long>() <= std::numeric_limits<int>::max()) {
        return json.get<int>();
    }
    if (json.is_number_unsigned() && json.get<unsigned long long>() <= std::numeric_limits<int>::max()) {
        return json.get<int>();
    }
    FD_LOG_WARNING(LoggingChannel::Network,
                   "[Server] The happiness answer is no whole number of its range: the city keeps its "
                   "happiness.");
    return std::nullopt;
}

}  // namespace

// Both map loads use this path, and everything they ask for is in the query: sector type 1 of
// player 42 gives "/v1/user/map?type=1&player_id=42". That is why they send no separate
// parameters.
std::string CityMapEndpoints::CityMapPath(int businessSectorId, Id<IPlayerProfile> userId) {
    return "/v1/user/map?type=" + std::to_string(businessSectorId) +
           "&player_id=" + std::to_string(userId.Value());
}

// The city id is accepted but not used; the player and the sector type select the map.
// DeliverModel unwraps the model that ReadAsync produces, so the callback receives the plain
// pointer.
void CityMapEndpoints::LoadGlobalCityMap(
    Id<IUserCity>, Id<IPlayerProfile> userId, int businessSectorId,
    std::function<void(std::shared_ptr<IGlobalCityMap>)> successCallback) {
    std::string path = CityMapPath(businessSectorId, userId);
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, path,
                                ReadAsync(DeliverModel(std::move(successCallback)), path),
                                CommonErrorCallback());
}

void CityMapEndpoints::LoadBusinessSectorMap(const LoadCityMapResponseModel& responseModel) {
    if (!responseModel.SuccessCallback) {
        // Nobody would take the map: the load is a caller's fault and is not sent.
        FD_LOG_ERROR(LoggingChannel::Network, "[Server] A sector map load without a callback is not sent.");
        return;
    }
    std::string path = CityMapPath(static_cast<int>(responseModel.BusinessSectorId), responseModel.UserId);
    // The whole response model is copied into the handler because the reference may be gone by the
    // time the answer arrives. The callback gets the map together with the city, player and sector
    // ids of its own request, so several loads under way can be told apart.
    std::function<void(std::shared_ptr<ICityMap>)> deliver = [responseModel](std::shared_ptr<ICityMap> map) {
        responseModel.SuccessCallback(responseModel.UserCityId, std::move(map), responseModel.UserId,
                                      responseModel.BusinessSectorId);
    };
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, path,
                                ReadAsync(DeliverModel(std::move(deliver)), path), CommonErrorCallback());
}

// Here the number in the path is the city's id. UnlockSubSector puts a sector id in the same
// place, so 7 means city 7 in this GET and sector 7 in that PUT.
void CityMapEndpoints::LoadSubSectors(Id<IUserCity> userCityId,
                                      std::function<void(std::shared_ptr<CitySubLockedMap>)> callback) {
    std::string path = "/v1/user/locked-sector/" + std::to_string(userCityId.Value());
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, path,
                                ReadAsync(DeliverModel(std::move(callback)), path), CommonErrorCallback());
}

// Unlocks one sector. The sector id is sent twice, in the path and as "sectorID", and the city
// goes in the header. If the sector pointer is missing, the callback is not called at all.
void CityMapEndpoints::UnlockSubSector(
    Id<IUserCity> userCityId, const CityLockedSector& sector,
    std::function<void(std::vector<UnlockSectorResponse>)> successCallback) {
    if (!sector.LockedSector) {
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] A locked sector without its sector cannot be unlocked: nothing is sent.");
        return;
    }
    const std::string id = std::to_string(sector.LockedSector->SectorId().Value());
    std::string path = "/v1/user/locked-sector/" + id;
    // The reader is made first and then wrapped, so that the raw answer can be logged before it is
    // read.
    RequestCompleteDelegate read = ReadAsync(std::move(successCallback), path);
    jServerRequest->SendRequest(
        RequestMethod::PUT, RequestParameters{{"sectorID", id}}, path,
        [this, read = std::move(read)](std::string&& answer) {
            // Logging has to come before the read, because the next line moves the answer away.
            // Returning the reader's result lets its outcome reach the request. The handler uses
            // this object, which must therefore live until the answer comes; the singleton binding
            // serves that.
            DebugLog(kUnlockLogPrefix + answer);
            return read(std::move(answer));
        },
        CommonErrorCallback(), answers::CityIdHeader(userCityId));
}

void CityMapEndpoints::UnlockSubSectors(
    Id<IUserCity> userCityId, const std::vector<int>& sectorsIds,
    std::function<void(std::vector<UnlockSectorsResponse>)> successCallback) {
    // The ids go as one serialized text under "areas", so a batch is a single request. When they
    // cannot be written, the error is logged, nothing is sent and the callback stays silent.
    Result<std::string> areas = jStringSerializer->Serialize(sectorsIds);
    if (!areas.Ok()) {
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] The areas of a batch unlock cannot be written: " + areas.Error().message);
        return;
    }
    std::string path = "/v1/user/locked-sector/batch";
    RequestCompleteDelegate read = ReadAsync(std::move(successCallback), path);
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"areas", std::move(areas).Value()}}, path,
        [this, read = std::move(read)](std::string&& answer) {
            DebugLog(kUnlockLogPrefix + answer);
            return read(std::move(answer));
        },
        CommonErrorCallback(), answers::CityIdHeader(userCityId));
}

// Tells the server to downgrade the sector and gives the caller no callback, so local state cannot
// be made to wait for the answer here. As in the unlock, the sector id is in both the path and the
// parameter, and the city is in the header.
void CityMapEndpoints::SubSectorDowngrade(Id<IUserCity> userCityId, Id<ILockedSector> subSectorId) {
    const std::string id = std::to_string(subSectorId.Value());
    jServerRequest->SendRequest(RequestMethod::PUT, RequestParameters{{"sectorID", id}},
                                "/v1/user/locked-sector/downgrade/" + id, answers::CallWithoutArguments({}),
                                CommonErrorCallback(), answers::CityIdHeader(userCityId));
}

// The tutorial unlock has its own path, and its answer is one boolean word instead of a list of
// unlocked sectors, so it is read in the handler without ReadAsync.
void CityMapEndpoints::UnlockTutorialSubSector(Id<IUserCity> userCityId, Id<ILockedSector> subSectorId,
                                               std::function<void(bool)> successCallback) {
    const std::string id = std::to_string(subSectorId.Value());
    jServerRequest->SendRequest(
        RequestMethod::PUT, RequestParameters{{"sectorID", id}}, "/v1/tutorial/locked-sector/" + id,
        [this, successCallback = std::move(successCallback)](const std::string& answer) {
            DebugLog(kUnlockLogPrefix + answer);
            if (successCallback) {
                // An answer that is no boolean word counts as false, so the callback is called
                // either way and a caller waiting on it can go on.
                successCallback(answers::ReadBooleanWord(answer).value_or(false));
            }
        },
        CommonErrorCallback(), answers::CityIdHeader(userCityId));
}

void CityMapEndpoints::RenameCity(const std::string& cityName, Id<IUserCity> cityId,
                                  std::function<void(bool)> callback) {
    const std::string path = "/v1/user/city/" + std::to_string(cityId.Value());
    // The rename has its own error handling: the failure is the caller's false, not the common
    // error handler's. A failed request would stay in process and hold every later one back, so
    // the slot is freed for the next request (only while the failed one is this rename).
    RequestErrorCallback onError = [this, path, callback](const std::shared_ptr<IErrorData>&) {
        // There may be no request in process by now, or a different one; the method and the URL
        // must both match before the slot is cleared, or another request would be dropped.
        const std::shared_ptr<RequestData> inProcess = jServerRequest->RequestInProcess();
        if (inProcess && inProcess->Method == RequestMethod::PUT && inProcess->URL == path) {
            jServerRequest->ClearRequestInProcess();
            // The queue is started again before the caller hears of the failure, so a request sent
            // from inside the callback does not meet the failed rename still holding the slot.
            jServerRequest->ContinueSendingRequests();
        }
        if (callback) {
            callback(false);
        }
    };
    jServerRequest->SendRequest(
        RequestMethod::PUT, RequestParameters{{"name", cityName}}, path,
        [callback](const std::string&) {
            // The content of the answer is not looked at: reaching this handler is what counts as
            // a successful rename.
            if (callback) {
                callback(true);
            }
        },
        std::move(onError));
}

// Asks the same path as LoadAdornments but writes the raw answer to the log and returns nothing to
// the caller, so it is of use for looking at the data and not for loading it.
void CityMapEndpoints::GetTiles() {
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, "/v1/user/adornment",
        [](const std::string& answer) { engine::Log::Info(answer); }, CommonErrorCallback());
}

// The typed counterpart of GetTiles: the same GET, with the answer read into one entry per
// sector's data.
void CityMapEndpoints::LoadAdornments(
    std::function<void(std::vector<AdornmentData::DataBySector>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/adornment",
                                ReadAsync(std::move(callback), "/v1/user/adornment"), CommonErrorCallback());
}

// The debris id travels as the "type" parameter and not in the path, unlike most single-item
// requests here.
void CityMapEndpoints::LoadDebris(int debrisId, std::function<void(LoadDebrisResponse)> onComplete) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{{"type", std::to_string(debrisId)}}, "/v1/user/map/debris",
        [this, onComplete = std::move(onComplete)](const std::string& answer) {
            // Read at once, the debris objects made through the context's converters; an answer
            // that cannot be read fails the request, so the caller is not left waiting unaware.
            Result<LoadDebrisResponse> read = jStringSerializer->Deserialize<LoadDebrisResponse>(answer);
            if (!read.Ok()) {
                return AnswerResult::Failed(read.Error().message);
            }
            // The answer has been read by now, so a missing callback still ends in success; only
            // an unreadable answer fails the request.
            if (onComplete) {
                onComplete(std::move(read).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void CityMapEndpoints::GetMinePartitions(std::function<void(std::vector<MinePartitionData>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/building/partitions",
                                ReadAsync(std::move(callback), "/v1/game/building/partitions"),
                                CommonErrorCallback());
}

// Buildings and terrain come from two paths with the same answer type, so the compiler will not
// notice if the two shop loads are swapped.
void CityMapEndpoints::GetBuildingsShopData(std::function<void(std::vector<BuildingSectorData>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/building-shop",
                                ReadAsync(std::move(callback), "/v1/user/building-shop"),
                                CommonErrorCallback());
}

void CityMapEndpoints::GetTerrainShopData(std::function<void(std::vector<BuildingSectorData>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/adornment/shop",
                                ReadAsync(std::move(callback), "/v1/user/adornment/shop"),
                                CommonErrorCallback());
}

void CityMapEndpoints::GetClouds(std::function<void(std::vector<CloudData>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/cloud",
                                ReadAsync(std::move(callback), "/v1/user/cloud"), CommonErrorCallback());
}

// Opening cloud 3 is a PUT to "/v1/user/cloud/3" with no parameters. There is no callback, so the
// caller is not told when the server has taken it; GetClouds reads the clouds back.
void CityMapEndpoints::CloudOpen(int id) {
    jServerRequest->SendRequest(RequestMethod::PUT, std::nullopt, "/v1/user/cloud/" + std::to_string(id),
                                answers::CallWithoutArguments({}), CommonErrorCallback());
}

// The sector number is the last part of the path, and the callback takes no arguments, so it
// signals success without any data. DebugDisableObstacles works the same way on its own path.
void CityMapEndpoints::DebugUnlockSector(int businessSectorId, std::function<void()> callback) {
    jServerRequest->SendRequest(RequestMethod::POST, std::nullopt,
                                "/v1/user/cheating/unlock-map/" + std::to_string(businessSectorId),
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

void CityMapEndpoints::DebugDisableObstacles(int businessSectorId, std::function<void()> callback) {
    jServerRequest->SendRequest(RequestMethod::POST, std::nullopt,
                                "/v1/user/cheating/disable-obstacles/" + std::to_string(businessSectorId),
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

// Loads the area data either into the object the caller passed or into a new one made by the
// registry. The shared pointer is captured, which keeps the caller's object alive until the answer
// comes, and onSuccess receives whichever object was filled.
void CityMapEndpoints::LoadCityAreaData(std::shared_ptr<ICityAreaData> cityAreaData,
                                        std::function<void(std::shared_ptr<ICityAreaData>)> onSuccess) {
    jServerRequest->SendRequestHash(
        RequestMethod::GET, std::nullopt, "/v1/game/area",
        [this, cityAreaData = std::move(cityAreaData),
         onSuccess = std::move(onSuccess)](const std::string& answer) -> AnswerResult {
            // Read into the caller's own object when it reads itself, else through the registry.
            std::shared_ptr<ICityAreaData> read;
            // This text stands when the answer does not parse, since that case throws nothing; an
            // exception or a registry error replaces it with its own message.
            std::string reason = "the area answer is not JSON";
            // The cast gives null for a missing object as well as for one that cannot read itself,
            // so both cases fall to the registry branch.
            if (auto* readable = dynamic_cast<IJsonReadable*>(cityAreaData.get())) {
                const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
                try {
                    if (!json.is_discarded()) {
                        // Read on the main thread into the caller's object: nothing is made.
                        ConversionContext plain;
                        readable->ReadJson(json, plain);
                        // Set only after ReadJson has returned, so a throwing read leaves it null
                        // and ends in the failure branch below. The pointer is copied and not
                        // moved, so the captured object is still there if the request is sent
                        // again.
                        read = cityAreaData;
                    }
                } catch (const std::exception& exception) {
                    reason = AnswerFailureReason(exception);
                }
            } else {
                Result<std::shared_ptr<ICityAreaData>> result =
                    jStringSerializer->Deserialize<std::shared_ptr<ICityAreaData>>(answer);
                if (result.Ok()) {
                    read = std::move(result).Value();
                } else {
                    reason = result.Error().message;
                }
            }
            if (!read) {
                // The log gets the fixed message, through the debug service when there is one,
                // while the specific reason goes into the failed result.
                if (jDebug) {
                    jDebug->LogError(kCityAreaError);
                } else {
                    FD_LOG_ERROR(LoggingChannel::Debug, kCityAreaError);
                }
                // The balance load waits for the areas: the request fails through the common
                // error handling, which offers to send it again.
                return AnswerResult::Failed(reason);
            }
            if (onSuccess) {
                onSuccess(std::move(read));
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

// An answer that ReadHappiness refuses does not reach the callback, so a caller must not count on
// being called after every answer.
void CityMapEndpoints::GetHappinessInfo(std::function<void(int)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, "/v1/user/building/option/0",
        [callback = std::move(callback)](const std::string& answer) {
            const std::optional<int> happiness = ReadHappiness(answer);
            if (callback && happiness.has_value()) {
                callback(*happiness);
            }
        },
        CommonErrorCallback());
}

// Common body of the ordinary and the tutorial road; the path is the one thing that separates
// them. The road type is sent as "building_id" and the cells as text from RoadCellText.
void CityMapEndpoints::SendRoad(const char* path, int businessSectorId, int type,
                                const std::vector<engine::Vector2Int>& positionsList,
                                std::function<void(CreateRoadResponse)> onSuccess) {
    // Looked up once and used for both the parameter and the header, so the two cannot name
    // different cities within one request.
    const std::string cityId = answers::CurrentCityId(jGameManager, jUserCity);
    jServerRequest->SendRequest(RequestMethod::POST,
                                RequestParameters{{"city_id", cityId},
                                                  {"business_sector_id", std::to_string(businessSectorId)},
                                                  {"coordinates", RoadCellText(positionsList)},
                                                  {"building_id", std::to_string(type)}},
                                path, ReadAsync(std::move(onSuccess), path), CommonErrorCallback(),
                                RequestHeaders{{"city-id", cityId}});
}

// The old map ids are accepted but not sent, so the server learns of the run from its cells, type
// and sector alone. The same holds for the tutorial version.
void CityMapEndpoints::ConstructRoad(int businessSectorId, int type, const std::vector<int>& /*oldMapIds*/,
                                     const std::vector<engine::Vector2Int>& positionsList,
                                     std::function<void(CreateRoadResponse)> onSuccess) {
    SendRoad("/v1/user/road", businessSectorId, type, positionsList, std::move(onSuccess));
}

void CityMapEndpoints::ConstructTutorialRoad(int businessSectorId, int type,
                                             const std::vector<int>& /*oldMapIds*/,
                                             const std::vector<engine::Vector2Int>& positionsList,
                                             std::function<void(CreateRoadResponse)> onSuccess) {
    SendRoad("/v1/tutorial/road", businessSectorId, type, positionsList, std::move(onSuccess));
}

// Common body of the ordinary and the tutorial adornment. The type is appended directly to the
// path, so a path passed in must end with a slash: "/v1/user/adornment/" with type 5 becomes
// "/v1/user/adornment/5".
void CityMapEndpoints::SendAdornment(const char* path, int businessSectorId, int type,
                                     const std::vector<engine::Vector2Int>& positionsList,
                                     std::function<void(CreateRoadResponse)> onSuccess) {
    // The cells are turned into float positions so that they are serialized as the same type
    // RemoveAdornments sends. The hand-written cell texts of the road requests are not used here.
    std::vector<Vector2F> positions;
    positions.reserve(positionsList.size());
    for (const engine::Vector2Int cell : positionsList) {
        positions.emplace_back(static_cast<float>(cell.x), static_cast<float>(cell.y));
    }
    Result<std::string> cells = jStringSerializer->Serialize(positions);
    // The text must exist before the request is built, because Value() below is taken without
    // another check. On failure the run is not sent and onSuccess is not called.
    if (!cells.Ok()) {
        FD_LOG_ERROR(LoggingChannel::Network,
                     "[Server] The cells of an adornment run cannot be written: " + cells.Error().message);
        return;
    }
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"sector_id", std::to_string(businessSectorId)},
                          {"positions", std::move(cells).Value()}},
        path + std::to_string(type),
        [onSuccess = std::move(onSuccess)](const std::string& answer) {
            // The answer is an object of counts by type id and not a full road answer, so it is
            // read with the decimal-key reader. An unreadable answer fails the request.
            Result<std::map<int, int>> read = answers::ReadAnswerNow<std::map<int, int>>(
                answer, [](const nlohmann::json& json) { return ReadDecimalKeyedCounts(json); });
            if (!read.Ok()) {
                return AnswerResult::Failed(read.Error().message);
            }
            if (onSuccess) {
                // The road answer type is reused for adornments, with only FreeBuildings filled;
                // its other members keep their defaults and say nothing about the run.
                CreateRoadResponse response;
                response.FreeBuildings = std::move(read).Value();
                onSuccess(std::move(response));
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void CityMapEndpoints::ConstructAdornment(int businessSectorId, int type,
                                          const std::vector<engine::Vector2Int>& positionsList,
                                          std::function<void(CreateRoadResponse)> onSuccess) {
    SendAdornment("/v1/user/adornment/", businessSectorId, type, positionsList, std::move(onSuccess));
}

void CityMapEndpoints::ConstructTutorialAdornment(int businessSectorId, int type,
                                                  const std::vector<engine::Vector2Int>& positionsList,
                                                  std::function<void(CreateRoadResponse)> onSuccess) {
    SendAdornment("/v1/tutorial/adornment/", businessSectorId, type, positionsList, std::move(onSuccess));
}

// Removal is a POST with the cells in DeletedRoadText's form. Unlike SendRoad, the city id goes
// only in the header, and the sector is again "business_sector_id".
void CityMapEndpoints::DeleteRoad(const std::vector<Vector2F>& positions, int sectorId,
                                  std::function<void(DeleteRoadResponse)> onSuccess) {
    const std::string cityId = answers::CurrentCityId(jGameManager, jUserCity);
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"positions", DeletedRoadText(positions)},
                          {"business_sector_id", std::to_string(sectorId)}},
        "/v1/user/road/extra/4",
        [onSuccess = std::move(onSuccess)](const std::string& answer) {
            // Read inside the handler, so the result can be returned at once: a bad answer becomes
            // a failed request, and onSuccess is called only with a fully read response.
            Result<DeleteRoadResponse> read = answers::ReadAnswerNow<DeleteRoadResponse>(
                answer, [](const nlohmann::json& json) { return json.get<DeleteRoadResponse>(); });
            if (!read.Ok()) {
                return AnswerResult::Failed(read.Error().message);
            }
            if (onSuccess) {
                onSuccess(std::move(read).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback(), RequestHeaders{{"city-id", cityId}});
}

// Uses the same path as ConstructAdornment, so the method alone separates them: for type 5, POST
// to "/v1/user/adornment/5" places and DELETE removes. If the positions cannot be written, the
// error is logged and the callback is not called.
void CityMapEndpoints::RemoveAdornments(int sectorId, int type, const std::vector<Vector2F>& positions,
                                        std::function<void(std::map<int, int>)> callback) {
    Result<std::string> cells = jStringSerializer->Serialize(positions);
    if (!cells.Ok()) {
        FD_LOG_ERROR(
            LoggingChannel::Network,
            "[Server] The cells of an adornment removal cannot be written: " + cells.Error().message);
        return;
    }
    // Left empty when there is no callback, for the same reason as in DeliverModel. Otherwise it
    // unwraps FreeCounts, so the caller sees a plain map from type id to the number given back,
    // empty when there was none.
    std::function<void(FreeCounts)> deliver;
    if (callback) {
        deliver = [callback = std::move(callback)](FreeCounts answer) { callback(std::move(answer.counts)); };
    }
    std::string path = "/v1/user/adornment/" + std::to_string(type);
    jServerRequest->SendRequest(
        RequestMethod::DELETE,
        RequestParameters{{"sector_id", std::to_string(sectorId)}, {"positions", std::move(cells).Value()}},
        path, ReadAsync(std::move(deliver), path), CommonErrorCallback());
}

}  // namespace fd
