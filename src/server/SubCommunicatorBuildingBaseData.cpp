/*
 * Sends the building PUT requests and decides for each value whether it is settled at the call or
 * read later. Fixed wraps text that is already known, while Later wraps a function that runs when
 * the request leaves the queue, as does the path suffix function. Methods that take a
 * MapIdFunction thus follow an id that changes while the request waits, whereas MoveMapObject
 * writes its int id into the path at once. Nothing is kept between calls, and answers and errors
 * go straight to the caller's handlers.
 */
#include "server/SubCommunicatorBuildingBaseData.h"

#include <cstdlib>
#include <utility>

#include "contracts/server/IServerRequest.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace {

LazyParameter<std::string> Fixed(std::string value) {
    return LazyParameter<std::string>(std::move(value));
}

// The producer runs after the calling method has returned, so whatever it captures must live until
// the queue reads it.
LazyParameter<std::string> Later(std::function<std::string()> producer) {
    return LazyParameter<std::string>(std::move(producer));
}

}  // namespace

// The sign is lost, so -3 and 3 give the same path; -2147483648 becomes "2147483648" and 0 stays
// "0".
std::string SubCommunicatorBuildingBaseData::AbsoluteId(int mapId) {
    // As a 64-bit number: the absolute value of the lowest int has no int.
    return std::to_string(std::llabs(static_cast<long long>(mapId)));
}

void SubCommunicatorBuildingBaseData::Send(std::string path, LazyRequestParameters parameters,
                                           RequestCompleteDelegate onAnswer, RequestErrorCallback onError,
                                           std::function<std::string()> pathSuffix) {
    m_family.jServerRequest->SendRequest(RequestMethod::PUT, std::move(path), std::move(parameters),
                                         std::move(onAnswer), std::move(onError), std::nullopt,
                                         std::move(pathSuffix));
}

void SubCommunicatorBuildingBaseData::BuildingSkip(MapIdFunction getMapId, RequestCompleteDelegate onAnswer,
                                                   RequestErrorCallback onError) {
    LazyRequestParameters parameters;
    parameters.emplace_back("action", Fixed("skip"));
    // Copied, not moved, because the same function is moved into the path suffix below. It is
    // asked separately for the parameter and for the path, so it must give the same id both times.
    parameters.emplace_back("id", Later(getMapId));
    Send("/v1/user/building/", std::move(parameters), std::move(onAnswer), std::move(onError),
         std::move(getMapId));
}

void SubCommunicatorBuildingBaseData::PushUpgradeProduct(MapIdFunction mapId, Id<Product> productId,
                                                         RequestCompleteDelegate onAnswer,
                                                         RequestErrorCallback onError) {
    LazyRequestParameters parameters;
    parameters.emplace_back("action", Fixed("upgrade_products"));
    // Turned into text now: only the map id in the path waits for the queue.
    parameters.emplace_back("product_id", Fixed(std::to_string(productId.Value())));
    Send("/v1/user/building/", std::move(parameters), std::move(onAnswer), std::move(onError),
         std::move(mapId));
}

void SubCommunicatorBuildingBaseData::MoveMapObject(int mapId, engine::Vector2Int oldPosition,
                                                    engine::Vector2Int newPosition, MapObjectintTypes type,
                                                    int level, Id<IBusinessSector> businessSectorId,
                                                    RequestCompleteDelegate onAnswer,
                                                    RequestErrorCallback onError) {
    LazyRequestParameters parameters;
    parameters.emplace_back("action", Fixed("moving"));
    parameters.emplace_back("source_x", Fixed(std::to_string(oldPosition.x)));
    parameters.emplace_back("source_y", Fixed(std::to_string(oldPosition.y)));
    parameters.emplace_back("target_x", Fixed(std::to_string(newPosition.x)));
    parameters.emplace_back("target_y", Fixed(std::to_string(newPosition.y)));
    parameters.emplace_back("bss_id", Fixed(std::to_string(businessSectorId.Value())));
    parameters.emplace_back("type", Fixed(std::to_string(static_cast<int>(type))));
    parameters.emplace_back("level", Fixed(std::to_string(level)));
    // The id is joined to the path here, so a change of id after this call is not seen. The
    // nullptr becomes an empty suffix function, as the path is already whole.
    Send("/v1/user/building/" + AbsoluteId(mapId), std::move(parameters), std::move(onAnswer),
         std::move(onError), nullptr);
}

void SubCommunicatorBuildingBaseData::MoveTutorialMapObject(MapIdFunction mapId, Vector2F newPosition,
                                                            RequestCompleteDelegate onAnswer,
                                                            RequestErrorCallback onError) {
    LazyRequestParameters parameters;
    parameters.emplace_back("action", Fixed("moving"));
    parameters.emplace_back("x", Fixed(std::to_string(newPosition.intX())));
    parameters.emplace_back("y", Fixed(std::to_string(newPosition.intY())));
    // The tutorial path ends in a slash and the suffix completes it: an id text of "17" gives
    // "/v1/tutorial/building/17".
    m_family.jServerRequest->SendRequest(RequestMethod::PUT, "/v1/tutorial/building/", std::move(parameters),
                                         std::move(onAnswer), std::move(onError), std::nullopt,
                                         std::move(mapId));
}

}  // namespace fd
