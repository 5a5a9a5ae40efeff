/*
 * Achieves its condition when a power station is finished at the wanted level or higher. The
 * wanted level is held in the Level property, which the balance data, a prototype or a copy fills
 * before the start.
 */
#include "quests/conditions/UpgradePowerStationCondition.h"

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"

namespace fd {
namespace {

// The map object kind of a power station.
constexpr auto kPowerStation = static_cast<MapObjectintTypes>(24);

}  // namespace

void UpgradePowerStationCondition::InitServerBalanceData() {
    int level = Level();
    ReadIntParameter("value_1", level);
    Level(level);
}

void UpgradePowerStationCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (dynamic_cast<const IUpgradePowerStationCondition*>(&prototype) != nullptr) {
        Level(prototype.Level());
    }
}

void UpgradePowerStationCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (dynamic_cast<IUpgradePowerStationCondition*>(&target) != nullptr) {
        target.Level(Level());
    }
}

void UpgradePowerStationCondition::StartEvaluateCondition() {
    // Dropping earlier listeners first keeps a second start from leaving two of them active.
    StopListening();
    if (IsAchived()) {
        IsAchived(true);
        return;
    }
    ListenTo<SignalOnMapObjectBuildFinished>([this](const std::shared_ptr<IMapObject>& mapObject) {
        // With Level 3, a station finished at 2 is ignored, while one finished at 3 or 5 achieves
        // the condition.
        if (mapObject != nullptr && mapObject->MapObjectType() == kPowerStation &&
            mapObject->Level() >= Level()) {
            Achieve();
        }
    });
}

}  // namespace fd
