#pragma once

#include "core/types/Observable.h"
#include "ui/framework/UIPrefabLinks.h"

namespace fd {

// The HUD parts that tutorials switch on and off: they write the IsActive flags and then notify
// the model's listeners (the HUD mediator applies them). One shared instance. Main thread only.
class HudPanelModel final : public Observable {
public:
    HudPanelModel() = default;

    UIViewModel RoadPanelModel;
    UIViewModel BuildingsPanelModel;
    UIViewModel QuestsPanelModel;
    UIViewModel SettingsModel;
    UIViewModel EditModel;
    UIViewModel TheEventModel;
    UIViewModel OffersModel;
    UIViewModel TerrainModel;
    UIViewModel HideBuildings;
    UIViewModel EnergyShop;
    UIViewModel WorkersShop;
    UIViewModel StoryQuest;
    UIViewModel Marketplace;
    UIViewModel Orders;
};

}  // namespace fd
