#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

struct EditModeCreateRoadResponse;
struct EditModeDeleteRoadResponse;
struct EditModeHappinessMap;
struct EditModeLayout;
struct EditModeLayoutData;

// The city's layout editor on the server: the saved layouts, opening one for editing, removing,
// moving and restoring its buildings, their area of effect, its roads, and applying or cancelling
// it. The server keeps the layout being edited. Numbers travel as decimal text. Every answer is
// read at once; one that cannot be read -- JSON null included, for every operation that reads a
// model -- fails the request, which goes to the common error handler and calls no callback, as
// every failed request does. Every callback is required. Main thread only.
class IEditModeEndpoints {
public:
    virtual ~IEditModeEndpoints() = default;

    // GET "/v1/user/layout": the saved layouts, read through the game's converters.
    virtual void GetEditModeLayouts(std::function<void(std::vector<EditModeLayout>)> callback) = 0;
    // GET "/v1/user/layout/edit/<layout id>": opens the layout for editing.
    virtual void GetEditModeLayoutData(int layoutId, std::function<void(EditModeLayoutData)> callback) = 0;
    // GET "/v1/user/layout/clear/<layout id>": the layout after clearing it.
    virtual void EditModeClearMap(int layoutId, std::function<void(EditModeLayoutData)> callback) = 0;
    // GET "/v1/user/layout/remove/<layout object id>": moves the building to the layout's storage.
    virtual void EditModeRemoveBuilding(int layoutObjectId,
                                        std::function<void(EditModeHappinessMap)> callback) = 0;
    // POST "/v1/user/layout/apply/<layout id>" with "image" = `screenshot`, sent unchanged (also
    // when empty). The answer must read true or false.
    virtual void EditModeApplyLayout(int layoutId, const std::string& screenshot,
                                     std::function<void(bool)> callback) = 0;
    // POST "/v1/user/layout/cancel/<layout id>" with "image", as EditModeApplyLayout.
    virtual void EditModeCancelLayout(int layoutId, const std::string& screenshot,
                                      std::function<void(bool)> callback) = 0;
    // POST "/v1/user/layout/change-aoe/<layout object id>" with "aoe_type".
    virtual void EditModeChangeAOE(int layoutObjectId, int areaType,
                                   std::function<void(EditModeHappinessMap)> callback) = 0;
    // POST "/v1/user/layout/move/<layout object id>" with "x", "y" (the target cell).
    virtual void EditModeMoveBuilding(int layoutObjectId, engine::Vector2Int cell,
                                      std::function<void(EditModeHappinessMap)> callback) = 0;
    // POST "/v1/user/layout/add/<layout id>" with "player_building_id" = `mapId`, "x", "y": puts a
    // stored building back into the layout.
    virtual void EditModeRestoreBuilding(int layoutId, int mapId, engine::Vector2Int cell,
                                         std::function<void(EditModeHappinessMap)> callback) = 0;
    // POST "/v1/user/layout/create-road/<layout id>" with "business_sector_id" = `sectorId` as
    // passed and "coordinates" = the cells as an indented JSON list of {"x": 3.0, "y": 4.0}.
    virtual void EditModeAddRoad(int layoutId, const std::string& sectorId,
                                 const std::vector<engine::Vector2Int>& cells,
                                 std::function<void(EditModeCreateRoadResponse)> callback) = 0;
    // POST "/v1/user/layout/delete-road/<layout id>" with "business_sector_id" = `sectorId` as
    // passed and "ids" = the road ids as an indented JSON array of decimal texts.
    virtual void EditModeRemoveRoad(int layoutId, const std::string& sectorId,
                                    const std::vector<Id_IMapObject>& roadIds,
                                    std::function<void(EditModeDeleteRoadResponse)> callback) = 0;
};

}  // namespace fd
