#include "city/map/CityMapSubsystem.h"

#include <string_view>

#include "city/map/BusinessSectorsBindings.h"
#include "city/map/CityMapBindings.h"
#include "city/map/CloudsService.h"
#include "city/map/HappinessBindings.h"
#include "city/map/ICitySectorService.h"
#include "city/map/IContinuousLocationRetriever.h"
#include "city/map/PopulationBindings.h"
#include "city/map/UserCityBindings.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
constexpr std::string_view kNeeds[] = {"city/mapobjects"};
// The deposits come after the workers and the timers after the deposits, as the game has them.
constexpr std::string_view kDepositNeeds[] = {"jWorkersService"};
constexpr std::string_view kTimerNeeds[] = {"jDepositService"};
// The clouds judge their sectors by the Unlockable flags the city sector service sets.
constexpr std::string_view kCloudsNeeds[] = {"jCitySectorService"};
// The seaport (bound by the trade unit) reads the ship timers and the triggers in its Init.
constexpr std::string_view kSeaportNeeds[] = {"jTimerService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jCitySectorService", {}, &FindGameService<ICitySectorService>},
    {"jBuildingService", {}, &FindGameService<IBuildingService>},
    {"jEditModeService", {}, &FindGameService<IEditModeService>},
    {"jHighlightedForBuildingService", {}, &FindGameService<IHighlightedForBuildingService>},
    {"jBlockService", {}, &FindGameService<IBlockService>},
    {"jGridBlockerService", {}, &FindGameService<IGridBlockerService>},
    {"jContinuousLocationRetriever", {}, &FindGameService<IContinuousLocationRetriever>},
    {"jUnlockSectorService", {}, &FindGameService<IUnlockSectorService>},
    {"jDepositService", kDepositNeeds, &FindGameService<IDepositService>},
    {"jTimerService", kTimerNeeds, &FindGameService<ITimerService>},
    {"jSeaportService", kSeaportNeeds, &FindGameService<ISeaportService>},
    {"jCloudsService", kCloudsNeeds, &FindGameService<CloudsService>},
};
void Bind(ioc::Context& context) {
    UserCityBinds(context);
    BusinessSectorsBinds(context);
    BuildingSystemBinds(context);
    PopulationBinds(context);
    HappinessBinds(context);
}

}  // namespace

Subsystem CityMapSubsystem() {
    Subsystem subsystem;
    subsystem.name = "city/map";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
