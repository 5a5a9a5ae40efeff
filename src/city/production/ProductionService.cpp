/*
 * Converts a recipe's base time into seconds at the city's current happiness, and copies the
 * remaining seconds reported by the server into the produce slots of buildings on the map. The two
 * paths share only the injected collaborators. No result is cached, so a change of happiness shows
 * in the next call. The slot refresh is asynchronous: its work happens when the server answers.
 */
#include "city/production/ProductionService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IProductionEndpoints.h"
#include "core/logging/Logging.h"
#include "data/config/GameConfigRecords.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

void ProductionService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jGameManager)(jPlayerProfile)(jGameConfigData);
}

// Returns seconds, not a factor. With happiness held at 150, a recipe of 90.2 s is rounded up to
// 91 and divided by 1.5, giving about 60.7 s; at 50 it gives 182 s.
float ProductionService::GetProductionTimeMultiplier(const IProducingItemData& recipe) const {
    const std::shared_ptr<IUserCity> city = jPlayerProfile->UserCity();
    const int happiness =
        jGameConfigData->HappinessBoostRange().CheckRange(city != nullptr ? city->Happiness() : 0);
    float factor = static_cast<float>(happiness) / 100.0f;
    // Guards the division below. A held happiness of 0 therefore runs at the same speed as 100,
    // not at the slowest one.
    if (factor == 0.0f) {
        factor = 1.0f;
    }
    // Whole seconds as a 32-bit count, held within its range.
    const double rounded = std::ceil(static_cast<double>(recipe.ProducingTime()));
    // Converting NaN or an out-of-range double to a 32-bit integer is undefined behaviour, so both
    // cases are handled before the cast.
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    const auto seconds =
        static_cast<std::int32_t>(std::isnan(rounded) ? 0.0 : std::clamp(rounded, -kMax, kMax));
    return static_cast<float>(seconds) / factor;
}

void ProductionService::UpdateBuildingProductionSlots(std::function<void()> onSuccess) {
    jServerCommunicator->GetProductionSlots(
        [this, onSuccess = std::move(onSuccess)](const std::vector<BuildingProductionInfo>& buildings) {
            // The slots are updated before onSuccess runs, so the callback can already read the
            // new seconds. An empty onSuccess is allowed.
            OnProductionSlots(buildings);
            if (onSuccess) {
                onSuccess();
            }
        });
}

void ProductionService::OnProductionSlots(const std::vector<BuildingProductionInfo>& buildings) const {
    for (const BuildingProductionInfo& info : buildings) {
        const std::shared_ptr<IProductionBuilding> building =
            jGameManager->GetMapObjectByMapId<IProductionBuilding>(Id_IMapObject(info.BuildingId));
        if (building == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Mechanics, "[ProductionService] Running production of building " +
                                                        std::to_string(info.BuildingId) +
                                                        ", which is on no map; it is skipped.");
            continue;
        }
        for (const std::shared_ptr<IProduceSlot>& slot : building->CurrentProduceSlots()) {
            if (slot == nullptr) {
                continue;
            }
            // Slots are matched by id and the first match wins. A slot the answer does not mention
            // keeps its time and timer untouched.
            for (const ProductionSlotTime& running : info.ProductionSlots) {
                if (running.Id == slot->Id()) {
                    slot->CurrentProducingTime(running.CurrentProducingTime);
                    slot->RefreshTimerTimeout();
                    break;
                }
            }
        }
    }
}

}  // namespace fd
