#pragma once

// The layouts of the city edit mode as the server describes them, and its answers.

#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

// One saved layout of the layout list: "id", "image" (its picture), "active".
struct EditModeLayout {
    int LayoutId = 0;
    std::string LayoutImage;
    bool IsLayoutActive = false;
};

// One object placed in a layout.
struct EditModeMapBuildingData {
    int LayoutObjectId = 0;  // "layout_object_id": 0 when the layout has none; a road's map id
    int BuildingId = 0;      // "player_building_id": the player's map id, -1 for a road of the layout
    Vector2F Position;       // "position"
    BusinessSectorsTypes BusinessSectorsType = BusinessSectorsTypes::Global;  // "bss_id"
    bool ExitMainRoad = false;  // "exit_road": connected to the main road
};

// The layout's storage of one sector: "bss_id", "buildings" (the stored buildings' map ids).
struct EditModeStorageBuildingData {
    BusinessSectorsTypes BusinessSectorsType = BusinessSectorsTypes::Global;
    std::vector<int> Buildings;
};

// The content of one layout: "id", "happiness", "map", "storage".
struct EditModeLayoutData {
    int LayoutId = 0;
    int Happiness = 0;
    std::vector<EditModeMapBuildingData> MapBuildingData;
    std::vector<EditModeStorageBuildingData> StorageBuildingData;
};

// The answer to a change of one building: "id", "happiness" (the layout's after the change), "map"
// (the building), "storage".
struct EditModeHappinessMap {
    int LayoutId = 0;
    int Happiness = 0;
    EditModeMapBuildingData BuildingData;
    std::vector<EditModeStorageBuildingData> StorageBuildingData;
};

// A road construction of the edit mode: the road answer and the layout's "happiness".
struct EditModeCreateRoadResponse : CreateRoadResponse {
    int Happiness = 0;
};

// A road removal of the edit mode: the road answer and the layout's "happiness".
struct EditModeDeleteRoadResponse : DeleteRoadResponse {
    int Happiness = 0;
};

}  // namespace fd
