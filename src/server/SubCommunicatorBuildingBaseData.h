#pragma once

#include <functional>
#include <string>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/AnswerResult.h"
#include "vocabulary/Id.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/RequestData.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class IBusinessSector;
class Product;
class EndpointFamily;

// Builds the building requests whose map id may change while they wait in the queue (a building
// placed with a temporary id gets its server id from an earlier answer): their parameters and path
// suffix are read when the request leaves the queue. Owned by the building family and as long-lived;
// it reaches the request queue through that family at each call. Main thread only.
class SubCommunicatorBuildingBaseData {
public:
    using MapIdFunction = std::function<std::string()>;

    explicit SubCommunicatorBuildingBaseData(EndpointFamily& family) : m_family(family) {}

    // The decimal absolute value of a map id, as paths carry it (a temporary id -3 travels as 3).
    static std::string AbsoluteId(int mapId);

    // PUT "/v1/user/building/<getMapId()>": "action" = "skip", "id" = getMapId().
    void BuildingSkip(MapIdFunction getMapId, RequestCompleteDelegate onAnswer, RequestErrorCallback onError);
    // PUT "/v1/user/building/<mapId()>": "action" = "upgrade_products", "product_id" as given now.
    void PushUpgradeProduct(MapIdFunction mapId, Id<Product> productId, RequestCompleteDelegate onAnswer,
                            RequestErrorCallback onError);
    // PUT "/v1/user/building/<|mapId|>": "moving", the cells, sector, kind and level, all as given now.
    void MoveMapObject(int mapId, engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                       MapObjectintTypes type, int level, Id<IBusinessSector> businessSectorId,
                       RequestCompleteDelegate onAnswer, RequestErrorCallback onError);
    // PUT "/v1/tutorial/building/<mapId()>": "moving", "x", "y" (the whole parts of newPosition).
    void MoveTutorialMapObject(MapIdFunction mapId, Vector2F newPosition, RequestCompleteDelegate onAnswer,
                               RequestErrorCallback onError);

private:
    void Send(std::string path, LazyRequestParameters parameters, RequestCompleteDelegate onAnswer,
              RequestErrorCallback onError, std::function<std::string()> pathSuffix);

    EndpointFamily& m_family;
};

}  // namespace fd
