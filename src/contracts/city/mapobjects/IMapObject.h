#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/data/conditions/ConditionData.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/IPullableObject.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class IBusinessSector;
class ITimer;
struct SyncBuildingResponse;
struct MoveMapObjectResponce;

// An object on a city map (a building of any kind, a road, a tile, a ground block, a reward box,
// a rock, a ruin, a platform), or the catalogue's entry of one building type at one level. One
// class serves three roles and each instance is in one of them: a catalogue prototype, a pooled
// clone of a prototype, or a placed object of the player's city.
//
// Lists and records taken from a prototype (sector ids, categories, rules, experience, merge
// rewards, used rewards) are shared between the prototype and its clones: they are held by
// shared_ptr, and whoever needs a list of its own sets a new one.
//
// The events below are owned by the instance and carry it; the game-wide signals of map objects
// are in MapObjectSignals.h. Main thread only, except that an object may be made and filled from
// JSON on a worker while an answer is read. Every instance is owned by shared_ptr (the container
// makes them so), so an object can hand itself to signals and pools (shared_from_this).
class IMapObject : public virtual IPullableObject, public std::enable_shared_from_this<IMapObject> {
public:
    using Event = signals::Signal<IMapObject&>;
    using CommitEvent = signals::Signal<Id_IMapObject, IMapObject&>;

    IMapObject() = default;
    IMapObject(const IMapObject&) = delete;
    IMapObject& operator=(const IMapObject&) = delete;
    ~IMapObject() override = default;

    // Identity and catalogue data.
    // The process-local identity, drawn from UniqIdGenerator on first read.
    virtual Id_IMapObject LocalID() = 0;
    // The catalogue key (type id, level, art id); a change of the art id alone keeps it.
    virtual MapObjectId Id() = 0;
    virtual Id_IMapObjectType ObjectTypeID() const = 0;  // "building_id"
    virtual void ObjectTypeID(Id_IMapObjectType value) = 0;
    // 0 marks an object whose first level is not built yet.
    virtual int Level() const = 0;  // "building_level"
    virtual void Level(int value) = 0;
    virtual int ArtId() const = 0;  // "art_id"
    virtual void ArtId(int value) = 0;
    // None when the object has no art.
    virtual std::shared_ptr<const ArtLevelData> Art() const = 0;  // "art_level"
    virtual void Art(std::shared_ptr<const ArtLevelData> value) = 0;
    virtual MapObjectintTypes MapObjectType() const = 0;  // "building_logic_type"
    virtual void MapObjectType(MapObjectintTypes value) = 0;
    virtual std::string BalanceName() const = 0;  // "building_name"
    virtual void BalanceName(std::string value) = 0;
    // "Building/OBJECT_BUILDING_<type id>" translated.
    virtual std::string Name() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string Description() const = 0;
    virtual bool IsDiscovered() const = 0;  // "is_discovered"
    virtual void IsDiscovered(bool value) = 0;
    virtual bool ShowOnDiscover() const = 0;  // "show_on_discover"
    virtual void ShowOnDiscover(bool value) = 0;
    virtual bool GiveDiscoverXp() const = 0;  // "give_discover_xp"
    virtual void GiveDiscoverXp(bool value) = 0;
    virtual std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const = 0;  // "sector_ids"
    virtual void SectorIds(std::shared_ptr<std::vector<BusinessSectorsTypes>> value) = 0;
    virtual std::shared_ptr<std::vector<BuildingsCategories>> Categories() const = 0;  // "categories"
    virtual void Categories(std::shared_ptr<std::vector<BuildingsCategories>> value) = 0;
    virtual BuildingSubCategories SubCategory() const = 0;  // "building_subcategory_id"
    virtual void SubCategory(BuildingSubCategories value) = 0;
    // The unlock conditions of a catalogue entry: the object becomes available once every
    // condition of any one group is met. The list is the entry's own, so whoever tracks the
    // conditions may shorten it.
    virtual std::vector<fd::ConditionGroup>& ConditionGroup() = 0;  // "condition_groups"
    virtual int ConstructionOffset() const = 0;                     // "offset"
    virtual void ConstructionOffset(int value) = 0;
    virtual std::shared_ptr<std::vector<ExperienceData>> ExperienceSource() const = 0;  // "experience"
    virtual void ExperienceSource(std::shared_ptr<std::vector<ExperienceData>> value) = 0;
    virtual std::shared_ptr<std::vector<MergeRewardData>> MergeRewards() const = 0;  // "merge_reward"
    virtual void MergeRewards(std::shared_ptr<std::vector<MergeRewardData>> value) = 0;
    virtual std::shared_ptr<std::vector<UsedReward>> UsedRewards() const = 0;  // "used_rewards"
    virtual void UsedRewards(std::shared_ptr<std::vector<UsedReward>> value) = 0;
    virtual std::string OpenPopupSound() const = 0;  // "open_popup_sound"
    virtual void OpenPopupSound(std::string value) = 0;
    // Kind-specific rules (an untyped JSON value); null when the object has none.
    virtual std::shared_ptr<const nlohmann::json> Rules() const = 0;  // "rules"
    virtual void Rules(std::shared_ptr<const nlohmann::json> value) = 0;

    // Placement.
    virtual int InstanceIndex() const = 0;  // "instance_index"
    virtual void InstanceIndex(int value) = 0;
    // The server's id; below 1 a temporary id given before the server answered.
    virtual Id_IMapObject MapID() const = 0;  // "building_map_id"
    virtual void MapID(Id_IMapObject value) = 0;
    // The absolute value of the map id in decimal.
    virtual std::string GetMapIDString() const = 0;
    virtual fd::Id<IBusinessSector> SectorId() const = 0;
    virtual void SectorId(fd::Id<IBusinessSector> value) = 0;
    // The cell of the object's lower corner (the integer parts are the cell).
    virtual Vector2F MapPosition() const = 0;  // "building_position"
    virtual void MapPosition(Vector2F value) = 0;
    // The size in cells (the integer parts).
    virtual Vector2F Dimensions() const = 0;  // "dimensions"
    virtual void Dimensions(Vector2F value) = 0;
    virtual int AreaInCells() const = 0;
    virtual void InitAreaInCells() = 0;
    // Whether the cell lies in the object's rectangle.
    virtual bool HasPosition(engine::Vector2Int cell) const = 0;
    virtual bool IsMovable() const = 0;  // "is_movable"
    virtual void IsMovable(bool value) = 0;
    virtual bool ManualUnblockMove() const = 0;
    virtual void ManualUnblockMove(bool value) = 0;
    // An unmovable object blocks walking paths.
    virtual bool BlockPath() const = 0;
    virtual bool IsConnectedToGeneralRoad() const = 0;  // "exit_to_main_road"
    // Dispatches the road-connection signal and event unless the value was true and stays true.
    virtual void IsConnectedToGeneralRoad(bool value) = 0;
    virtual bool IsNeedRoad() const = 0;
    // The id of the locked area that still veils the object; empty when open.
    virtual std::string LockedSectorId() const = 0;  // "locked_sector_id"
    virtual void LockedSectorId(std::string value) = 0;
    virtual VeiledType GetVeiledType() const = 0;
    // Every cell of the object's rectangle is blocked in its sector's grid blocker.
    virtual bool IsBlocked() const = 0;
    virtual void SetBlockedState(BlockReason reason, bool value) = 0;
    virtual bool WasDiscovered() const = 0;
    virtual void WasDiscovered(bool value) = 0;
    virtual bool Removed() const = 0;
    virtual void Removed(bool value) = 0;
    virtual BuildingSource Source() const = 0;
    virtual void Source(BuildingSource value) = 0;
    virtual bool RestoredBuilding() const = 0;
    virtual void RestoredBuilding(bool value) = 0;
    virtual bool IsRemovedBuilding() const = 0;
    virtual void IsRemovedBuilding(bool value) = 0;
    virtual bool InstantiateInvisibleView() const = 0;
    virtual void InstantiateInvisibleView(bool value) = 0;
    virtual bool IsLanding() const = 0;
    virtual void IsLanding(bool value) = 0;
    virtual bool IsClaiming() const = 0;
    virtual void IsClaiming(bool value) = 0;
    virtual bool EnableCameraFocusOnTap() const = 0;
    virtual bool HasUnclaimedRewards() const = 0;
    // Set and raised by the view layer when the grid position changes under the grid overlay.
    virtual std::function<void(engine::Vector2Int)>& OnChangeGridPosition() = 0;

    // Construction and timers.
    virtual bool IsVerificated() const = 0;
    virtual void IsVerificated(bool value) = 0;
    virtual bool IsSkipped() const = 0;
    virtual void IsSkipped(bool value) = 0;
    virtual bool IsConstructFinished() const = 0;
    virtual void IsConstructFinished(bool value) = 0;
    virtual bool IsNeedWorker() const = 0;
    virtual void IsNeedWorker(bool value) = 0;
    virtual ExperienceType GetExperienceType() const = 0;
    virtual void SetExperienceType(ExperienceType value) = 0;
    // Fewer than 1 second of construction left.
    virtual bool IsConstructed() const = 0;
    virtual bool IsFunctionalConstructionComplete() const = 0;
    virtual bool IsUpgradingNow() const = 0;
    virtual bool IsTimerStarted() const = 0;
    virtual bool IsTimerFinished() const = 0;
    // Seconds of construction left (0 asks for an immediate finish, below 0 finished).
    virtual int CurrentConstructTime() const = 0;  // "building_build_time"
    virtual int CurrentTimerTime() const = 0;
    virtual std::shared_ptr<ITimer> BuildTimer() const = 0;
    virtual std::shared_ptr<ITimer> MapObjectTimer() const = 0;

    // Life on the map.
    virtual void OnInitOnMap(IMapObject& prototype) = 0;
    virtual void Init() = 0;
    virtual void OnPostInitObject() = 0;
    virtual void InitFromPrototype(IMapObject* prototype) = 0;
    virtual void CopyMembersTo(IMapObject& target) const = 0;
    virtual void InitializeBuildingTimers() = 0;
    virtual void OnMapObjectViewAdded() = 0;
    virtual void StartConstruction(int seconds) = 0;
    virtual void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition) = 0;
    virtual void RestoreMapObjectPosition() = 0;
    virtual void MoveMapObjectVerificated(const MoveMapObjectResponce& answer) = 0;
    virtual void StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) = 0;
    virtual void CommitBuilding(Id_IMapObject mapId) = 0;
    virtual void StartBuildTimer(int seconds) = 0;
    virtual void FinishBuildingLocal() = 0;
    virtual void StartTimer(int seconds) = 0;
    virtual void FinishTimer() = 0;
    virtual void FinishBuilding() = 0;
    virtual void BuildFinishVerified(const SyncBuildingResponse& answer) = 0;
    virtual void UpgradeMapObject() = 0;
    virtual void OnUnlock() = 0;
    virtual void RemoveMapObject() = 0;
    virtual void RewardDiscovery() = 0;
    // A new injected instance of the object's own kind with this object's members copied.
    virtual std::shared_ptr<IMapObject> Clone() = 0;

    // Events of this instance.
    virtual Event& EventOnMapObjectBuildStarted() = 0;
    virtual Event& EventOnMapObjectTimerStarted() = 0;
    virtual Event& EventOnMapObjectTimerFinished() = 0;
    virtual Event& EventOnMapObjectBuildFinished() = 0;
    virtual Event& EventOnMapObjectBuildMoved() = 0;
    virtual Event& EventOnBuildingRoadConnectionChanged() = 0;
    virtual CommitEvent& EventOnCommitBuilding() = 0;
    // Raised once, at the first Init.
    virtual Event& OnInited() = 0;
};

}  // namespace fd
