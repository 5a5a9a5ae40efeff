#pragma once

#include <memory>
#include <optional>

#include "city/mapobjects/consumers/RepairConsumer.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// A ruin (kind RuinMapObject): a damaged building repaired by delivering the buildings it requires
// and then by its repair timer (UpgradeTimer, keyed by its map id). Picked up, it is replaced on its
// cell, under its map id, by the next level of its type (which may be a ruin again) or, at its last
// level, by a building drawn from its reward pool; with neither it leaves the map. An empty
// requirement list is fulfilled, a missing one never is. Main thread only.
class RuinMapObject final : public RepairConsumer, public IRuinMapObject {
public:
    RuinMapObject();
    ~RuinMapObject() override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::RuinMapObject; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    // Its repair timer's configuration asks for a worker.
    bool IsNeedWorker() const override { return IsNeedWorkers(); }
    void IsNeedWorker(bool value) override { MapBuilding::IsNeedWorker(value); }

    // The base step; a running repair timer is watched again.
    void OnInitOnMap(IMapObject& prototype) override;
    // The building's step and an own copy of the requirement list.
    void CopyMembersTo(IMapObject& target) const override;
    std::shared_ptr<IMapObject> Clone() override;
    // The requirements of the record (a ruin's; another kind is logged and the ruin keeps its
    // list), then the building's step.
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;

    // IRuinMapObject.
    std::shared_ptr<IMapObject> BuildingToUnlock() override;

    // IRequirementsProvider.
    // Marks the first open requirement of the building's type id and level delivered, dispatches
    // SignalOnFillRuinRequirements and reports the delivery; the last one starts a free repair that
    // needs no worker. Nothing (logged) for no building or one no open requirement names.
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override;

    // IBaseConsumer.
    // The cost of the catalogue record of the ruin's type and level; none without one.
    std::optional<Price> StartTimerPrice() const override;
    // Replaces the ruin by its resulting building (or removes it). Nothing without the ruin's view.
    void Unlock() override;

    // 1 plus 2^(level - 1) for every shown map object of that type id: the instance index a new
    // building of that type is given.
    int GetInstanceIdByObjectTypeId(int typeId) const;

private:
    // The catalogue record of what the repair makes (shared with the catalogue: never written).
    std::shared_ptr<IMapObject> GetResultingBuilding();
    // Puts `model`, set up from the ruin, on the ruin's cell; `view` shows it.
    void ReplaceRuin(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell);
};

}  // namespace fd
