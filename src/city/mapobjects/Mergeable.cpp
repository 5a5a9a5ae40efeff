/*
 * Starts upgrades, applies level gains and announces merges for mergeable buildings, leaving the
 * general work to the MapBuilding base.
 */
#include "city/mapobjects/Mergeable.h"

#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MergeSignals.h"

namespace fd {

void Mergeable::UpgradeMapObject() {
    // Looked up before the upgrade starts, so the signal carries the entry of the level held at
    // that moment.
    const auto entry = std::dynamic_pointer_cast<IMapBuilding>(CatalogueEntry(Level()));
    BaseUpgradeMapObject();
    auto* started = Service<SignalOnMapBuildingsUpgradeStarted>();
    if (started != nullptr && entry != nullptr) {
        started->Dispatch(entry);
    }
}

void Mergeable::LocalUpdateBuilding(bool addReward) {
    // The level must rise first, since the base update works from it.
    Level(Level() + 1);
    MapBuilding::LocalUpdateBuilding(addReward);
}

bool Mergeable::HaveProductsForUpgrade() const {
    return !ProductsForUpgrade().empty();
}

void Mergeable::DispatchMergeCompleted(SignalMergeCompleted& signal) {
    signal.Dispatch(std::dynamic_pointer_cast<MapBuilding>(shared_from_this()));
}

void Mergeable::UpgradeWithProducts() {
    ShowUpgradeOnMapView();
    UpgradeMapObject();
}

}  // namespace fd
