/*
 * Describes the map objects to the application as one Subsystem value: a name, a bind function and
 * a table of named services. Building that value binds nothing; the binding groups run on a
 * context only when its bind pointer is called, one after another in the order written in Bind.
 */
#include "city/mapobjects/CityMapObjectsSubsystem.h"

#include <string_view>

#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/CommonBindings.h"
#include "city/mapobjects/FarmBindings.h"
#include "city/mapobjects/IHouseUpgradeService.h"
#include "city/mapobjects/IServicesBuildingsService.h"
#include "city/mapobjects/ProductsBindings.h"
#include "city/mapobjects/consumers/ConsumersBindings.h"
#include "city/mapobjects/consumers/RepairablesBindings.h"
#include "city/mapobjects/generators/GeneratorsBindings.h"
#include "city/mapobjects/production/CropBindings.h"
#include "city/mapobjects/production/ProductionBindings.h"
#include "city/mapobjects/rewards/RewardsBindings.h"
#include "city/mapobjects/rocks/RockService.h"
#include "city/mapobjects/rocks/RocksBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
// Each row pairs a service's name with the function that finds it, named by the type it is looked
// up under. The table has static storage, so a reference to it outlives the call that fills in the
// subsystem.
constexpr GameServiceDeclaration kServices[] = {
    {"jRockService", {}, &FindGameService<RockService>},
    {"jServicesBuildingsService", {}, &FindGameService<IServicesBuildingsService>},
    {"jHouseUpgradeService", {}, &FindGameService<IHouseUpgradeService>},
};
void Bind(ioc::Context& context) {
    CommonBinds(context);
    BuildingsBinds(context);
    OrderSignalsBinds(context);
    ProductsBinds(context);
    FarmBinds(context);
    GeneratorsBinds(context);
    CropBinds(context);
    ProductionBinds(context);
    RewardsBinds(context);
    ConsumersBinds(context);
    MineButtonBinds(context);
    RepairablesBinds(context);
}

}  // namespace

Subsystem CityMapObjectsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "city/mapobjects";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
