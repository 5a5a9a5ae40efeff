#pragma once

namespace fd {
namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
}
class MapCharacterView;

// The name of the plain map object view template the shipped content names for every building
// art: a scene object with a sprite renderer and a MapObjectView on it.
inline constexpr const char* kPlainMapObjectViewTemplate = "PlainMapObjectView";
// The templates of the dwelling, decoration and castle view kinds, made like the plain one with
// the kind's view in place of the plain view (the decoration's sprites are the content's to set).
inline constexpr const char* kDwellingMapObjectViewTemplate = "DwellingMapObjectView";
inline constexpr const char* kDecorationMapObjectViewTemplate = "DecorationMapObjectView";
inline constexpr const char* kCastleMapObjectViewTemplate = "CastleMapObjectView";
// The template of the view of non-playable scenery, made the same way; the view makes its model.
inline constexpr const char* kNonPlayableViewTemplate = "NonPlayableView";
inline constexpr const char* kRockBuildingViewTemplate = "RockBuildingView";
// The view of roads, walls and ground tiles.
inline constexpr const char* kRoadMapObjectViewTemplate = "RoadMapObjectView";
// The highway piece's view, with its style groups.
inline constexpr const char* kHighwayRoadObjectViewTemplate = "HighwayRoadObjectView";
inline constexpr int kHighwayStyleCount = 3;
// The templates of the other building kinds, each made like the plain one with the kind's view in
// place of the plain view. The crop field, debris and gem templates carry an inactive child
// "OnCompleteFx" (their completion effect), the event building an inactive
// child "TapParticles", and the platform two slot groups ("Group_0", "Group_1") over a square
// footprint of kPlatformTemplateSide cells with a child "Center".
inline constexpr const char* kFactoryMapObjectViewTemplate = "FactoryMapObjectView";
inline constexpr const char* kMineMapObjectViewTemplate = "MineMapObjectView";
inline constexpr const char* kAnimalBuildingViewTemplate = "AnimalBuildingView";
inline constexpr const char* kCropBuildingViewTemplate = "CropBuildingView";
inline constexpr const char* kServiceBuildingMapObjectViewTemplate = "ServiceBuildingMapObjectView";
inline constexpr const char* kHospitalMapObjectViewTemplate = "HospitalMapObjectView";
inline constexpr const char* kPoliceMapObjectViewTemplate = "PoliceMapObjectView";
inline constexpr const char* kSchoolMapObjectViewTemplate = "SchoolMapObjectView";
inline constexpr const char* kEntertaimentMapObjectViewTemplate = "EntertaimentMapObjectView";
inline constexpr const char* kLaboratoryMapObjectViewTemplate = "LaboratoryMapObjectView";
inline constexpr const char* kGeneratorBuildingObjectViewTemplate = "GeneratorBuildingObjectView";
inline constexpr const char* kSeaportMapObjectViewTemplate = "SeaportMapObjectView";
inline constexpr const char* kCityHallMapObjectViewTemplate = "CityHallMapObjectView";
inline constexpr const char* kFoodSupplyMapObjectViewTemplate = "FoodSupplyMapObjectView";
inline constexpr const char* kWarehouseBuildingViewTemplate = "WarehouseBuildingView";
inline constexpr const char* kUnknownBuildingViewTemplate = "UnknownBuildingView";
inline constexpr const char* kEventBuildingMapObjectViewTemplate = "EventBuildingMapObjectView";
inline constexpr const char* kRewardedEventBuildingMapObjectViewTemplate =
    "RewardedEventBuildingMapObjectView";
inline constexpr const char* kRuinMapObjectViewTemplate = "RuinMapObjectView";
inline constexpr const char* kDebrisBuildingViewTemplate = "DebrisBuildingView";
inline constexpr const char* kGemBuildingViewTemplate = "GemBuildingView";
inline constexpr const char* kFloraBuildingViewTemplate = "FloraBuildingView";
inline constexpr const char* kRewardMapObjectViewTemplate = "RewardMapObjectView";
inline constexpr const char* kPlatformMapObjectViewTemplate = "PlatformMapObjectView";
inline constexpr const char* kTradingShopBuildingViewTemplate = "TradingShopBuildingView";
inline constexpr const char* kTradingMarketBuildingViewTemplate = "TradingMarketBuildingView";
inline constexpr const char* kIntercityRoadViewTemplate = "IntercityRoadView";
inline constexpr int kPlatformTemplateSide = 3;
// The template of a map character standing on the map: a sprite of a standing figure and the
// character view on the "Character" layer (its fields name the character, its sector and its cell).
inline constexpr const char* kMapCharacterViewTemplate = "MapCharacterView";

// Adds the map character template's components to `root` (the template's builder; a scene that
// places a character of its own builds it so) and returns its view.
MapCharacterView& BuildMapCharacterView(engine::GameObject& root);

// Registers the map object view templates content may name (a name already registered stays as
// it is).
void RegisterMapObjectViewTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
