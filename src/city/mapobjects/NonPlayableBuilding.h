#pragma once

#include <functional>
#include <optional>
#include <string>

#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// The placeholder model of scenery that looks like a building and takes no part in the game: the
// non-playable building's view makes one for itself so that the view has a model to show. It is
// only what a view reads (key, placement, construction, events), not a map object: it never enters
// a city map, the catalogue or a kind lookup, so the map object converter has no kind for it.
//
// It stands one cell large and unmovable (a write of the size is ignored), is built and runs no
// timer; its events are there for listeners and never raised.
class NonPlayableBuilding final : public INonPlayableBuilding {
public:
    // IMapObjectKey.
    Id_IMapObject LocalID() override;
    MapObjectId Id() override;
    Id_IMapObjectType ObjectTypeID() const override { return m_objectTypeId; }
    void ObjectTypeID(Id_IMapObjectType value) override { m_objectTypeId = value; }
    int Level() const override { return m_level; }
    void Level(int value) override { m_level = value; }
    int ArtId() const override { return m_artId; }
    void ArtId(int value) override { m_artId = value; }

    // IMapObjectPlacement.
    int InstanceIndex() const override { return m_instanceIndex; }
    void InstanceIndex(int value) override { m_instanceIndex = value; }
    Id_IMapObject MapID() const override { return m_mapId; }
    void MapID(Id_IMapObject value) override { m_mapId = value; }
    std::string GetMapIDString() const override;
    fd::Id<IBusinessSector> SectorId() const override { return m_sectorId; }
    void SectorId(fd::Id<IBusinessSector> value) override { m_sectorId = value; }
    Vector2F MapPosition() const override { return m_mapPosition; }
    void MapPosition(Vector2F value) override { m_mapPosition = value; }
    Vector2F Dimensions() const override { return {1.0f, 1.0f}; }
    void Dimensions(Vector2F /*value*/) override {}
    int AreaInCells() const override { return 1; }
    void InitAreaInCells() override {}
    bool HasPosition(engine::Vector2Int cell) const override;
    bool IsMovable() const override { return false; }
    void IsMovable(bool /*value*/) override {}
    bool ManualUnblockMove() const override { return m_manualUnblockMove; }
    void ManualUnblockMove(bool value) override { m_manualUnblockMove = value; }
    bool BlockPath() const override { return true; }
    bool InstantiateInvisibleView() const override { return m_instantiateInvisibleView; }
    void InstantiateInvisibleView(bool value) override { m_instantiateInvisibleView = value; }
    std::function<void(engine::Vector2Int)>& OnChangeGridPosition() override {
        return m_onChangeGridPosition;
    }

    // IMapObjectConstruction: built, with no timer.
    bool IsVerificated() const override { return m_isVerificated; }
    void IsVerificated(bool value) override { m_isVerificated = value; }
    bool IsSkipped() const override { return m_isSkipped; }
    void IsSkipped(bool value) override { m_isSkipped = value; }
    bool IsConstructFinished() const override { return true; }
    void IsConstructFinished(bool /*value*/) override {}
    bool IsNeedWorker() const override { return false; }
    void IsNeedWorker(bool /*value*/) override {}
    ExperienceType GetExperienceType() const override { return m_experienceType; }
    void SetExperienceType(ExperienceType value) override { m_experienceType = value; }
    bool IsConstructed() const override { return true; }
    bool IsFunctionalConstructionComplete() const override { return true; }
    bool IsUpgradingNow() const override { return false; }
    bool IsTimerStarted() const override { return false; }
    bool IsTimerFinished() const override { return true; }
    int CurrentConstructTime() const override { return -1; }
    int CurrentTimerTime() const override { return 0; }
    std::shared_ptr<ITimer> BuildTimer() const override { return nullptr; }
    std::shared_ptr<ITimer> MapObjectTimer() const override { return nullptr; }

    // IMapObjectEvents.
    Event& EventOnMapObjectBuildStarted() override { return m_buildStarted; }
    Event& EventOnMapObjectTimerStarted() override { return m_timerStarted; }
    Event& EventOnMapObjectTimerFinished() override { return m_timerFinished; }
    Event& EventOnMapObjectBuildFinished() override { return m_buildFinished; }
    Event& EventOnMapObjectBuildMoved() override { return m_buildMoved; }
    Event& EventOnBuildingRoadConnectionChanged() override { return m_roadConnectionChanged; }
    CommitEvent& EventOnCommitBuilding() override { return m_commitBuilding; }
    Event& OnInited() override { return m_onInited; }

private:
    std::optional<Id_IMapObject> m_localId;
    Id_IMapObjectType m_objectTypeId;
    int m_level = 0;
    int m_artId = 0;
    int m_instanceIndex = 0;
    Id_IMapObject m_mapId;
    fd::Id<IBusinessSector> m_sectorId;
    Vector2F m_mapPosition;
    bool m_manualUnblockMove = true;
    bool m_instantiateInvisibleView = false;
    std::function<void(engine::Vector2Int)> m_onChangeGridPosition;
    bool m_isVerificated = true;
    bool m_isSkipped = false;
    ExperienceType m_experienceType = ExperienceType::None;
    Event m_buildStarted;
    Event m_timerStarted;
    Event m_timerFinished;
    Event m_buildFinished;
    Event m_buildMoved;
    Event m_roadConnectionChanged;
    CommitEvent m_commitBuilding;
    Event m_onInited;
};

}  // namespace fd
