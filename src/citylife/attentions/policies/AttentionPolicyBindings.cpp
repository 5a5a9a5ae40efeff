#include "city/mapobjects/consumers/CastleBuilding.h"
#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "city/mapobjects/consumers/PlatformMapObject.h"
#include "city/mapobjects/consumers/RuinMapObject.h"
#include "city/mapobjects/consumers/SeaportBuilding.h"
#include "city/mapobjects/generators/CharacterMapObject.h"
#include "city/mapobjects/generators/FloraBuilding.h"
#include "city/mapobjects/generators/GeneratorHouseMapObject.h"
#include "city/mapobjects/production/AnimalBuilding.h"
#include "city/mapobjects/production/CropBuilding.h"
#include "city/mapobjects/production/FactoryObject.h"
#include "city/mapobjects/production/MineObject.h"
#include "city/mapobjects/rewards/DebrisBuilding.h"
#include "city/mapobjects/rewards/GemBuilding.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "citylife/attentions/AttentionPolicyTable.h"
#include "citylife/attentions/AttentionsBindings.h"
#include "citylife/attentions/policies/AttentionPolicies.h"
#include "platform/ioc/Context.h"

namespace fd {

// The policies need nothing bound beyond the services the game binds elsewhere; each policy class
// is bound to itself, a new instance per request, so that it exists in the running context
// whoever asks for it first.
void BindAttentionPolicies(ioc::Context& context) {
    MakeAttentionPolicyTable().BindPolicies(context.GetInjectionBinder());
}

// The map object classes with a policy of their own; every class not listed here (the decoration
// model so far) gets the default.
AttentionPolicyTable MakeAttentionPolicyTable() {
    AttentionPolicyTable table;
    table.Add<DwellingHouseMapObject, DwellingBuildingAttentionPolicy>();
    table.Add<PlatformMapObject, PlatformBuildingAttentionPolicy>();
    table.Add<CastleBuilding, CastleAttentionPolicy>();
    table.Add<SeaportBuilding, SeaportAttentionPolicy>();
    table.Add<RuinMapObject, RuinsAttentionPolicy>();
    table.Add<FoodSupplyBuilding, FoodSupplyAttentionPolicy>();
    table.Add<TradingMarketBuilding, TradingMarketAttentionPolicy>();
    table.Add<MapLockedSector, LockedAreaAttentionPolicy>();
    table.Add<GeneratorHouseMapObject, GeneralAttentionPolicy>();
    table.Add<FloraBuilding, FloraAttentionPolicy>();
    table.Add<CharacterMapObject, CharacterAttentionPolicy>();
    // A crop field shows what any building shows.
    table.Add<CropBuilding, DefaultBuildingAttentionPolicy>();
    table.Add<FactoryObject, FactoryAttentionPolicy>();
    // An animal building is a factory to its attentions.
    table.Add<AnimalBuilding, FactoryAttentionPolicy>();
    table.Add<MineObject, MineAttentionPolicy>();
    table.Add<DebrisBuilding, DebrisAttentionPolicy>();
    // The reward box and gems show what any building shows; their rewards have attentions of
    // their own (the reward button, the chest popup).
    table.Add<RewardMapObject, DefaultBuildingAttentionPolicy>();
    table.Add<GemBuilding, DefaultBuildingAttentionPolicy>();
    table.SetDefault<DefaultBuildingAttentionPolicy>();
    return table;
}

}  // namespace fd
