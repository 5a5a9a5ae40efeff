#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapObjectServices.h"
#include "city/mapobjects/TimerCountdown.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "data/serialization/IJsonReadable.h"
#include "platform/engine/InternedName.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// The one base model of every map object (see IMapObject for its three roles). It holds no view:
// views and services read it and listen to its events. The JSON names of its members are the wire
// format of both the building catalogue and the player's city; a map object read from JSON is made
// through the container by the map object converter, so it has its finder of services.
//
// Every service it uses is looked up through MapObjectServices when it acts, on the main thread
// (it may be made on a worker); a service the game does not bind is done without.
class MMapObject : public virtual IMapObject, public IJsonReadable {
public:
    MMapObject();
    // A light model that only names a visual: type id, level and the cached key from `id`, the
    // art from `art` (the icon provider asks for a building's visual without a placed object).
    MMapObject(const MapObjectId& id, const ArtLevelData& art);
    ~MMapObject() override;

    void Inject(ioc::Injector& in) { in(jServices); }

    // JSON (IJsonReadable): the members named in the field comments; OnDeserialized runs after.
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
    virtual void OnDeserialized();

    // IMapObject.
    Id_IMapObject LocalID() override;
    MapObjectId Id() override;
    Id_IMapObjectType ObjectTypeID() const override { return m_objectTypeId; }
    void ObjectTypeID(Id_IMapObjectType value) override { m_objectTypeId = value; }
    int Level() const override { return m_level; }
    void Level(int value) override { m_level = value; }
    int ArtId() const override { return m_artId; }
    void ArtId(int value) override { m_artId = value; }
    std::shared_ptr<const ArtLevelData> Art() const override { return m_art; }
    void Art(std::shared_ptr<const ArtLevelData> value) override { m_art = std::move(value); }
    MapObjectintTypes MapObjectType() const override { return m_mapObjectType; }
    void MapObjectType(MapObjectintTypes value) override { m_mapObjectType = value; }
    std::string BalanceName() const override { return m_balanceName.Str(); }
    void BalanceName(std::string value) override { m_balanceName = value; }
    std::string Name() const override;
    std::string GetName() const override { return GetNameLocalization(); }
    std::string Description() const override;
    bool IsDiscovered() const override { return m_isDiscovered; }
    void IsDiscovered(bool value) override { m_isDiscovered = value; }
    bool ShowOnDiscover() const override { return m_showOnDiscover; }
    void ShowOnDiscover(bool value) override { m_showOnDiscover = value; }
    bool GiveDiscoverXp() const override { return m_giveDiscoverXp; }
    void GiveDiscoverXp(bool value) override { m_giveDiscoverXp = value; }
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return m_sectorIds; }
    void SectorIds(std::shared_ptr<std::vector<BusinessSectorsTypes>> value) override {
        m_sectorIds = std::move(value);
    }
    std::shared_ptr<std::vector<BuildingsCategories>> Categories() const override { return m_categories; }
    void Categories(std::shared_ptr<std::vector<BuildingsCategories>> value) override {
        m_categories = std::move(value);
    }
    BuildingSubCategories SubCategory() const override { return m_subCategory; }
    void SubCategory(BuildingSubCategories value) override { m_subCategory = value; }
    std::vector<fd::ConditionGroup>& ConditionGroup() override { return m_conditionGroup; }
    int ConstructionOffset() const override { return m_constructionOffset; }
    void ConstructionOffset(int value) override { m_constructionOffset = value; }
    std::shared_ptr<std::vector<ExperienceData>> ExperienceSource() const override {
        return m_experienceSource;
    }
    void ExperienceSource(std::shared_ptr<std::vector<ExperienceData>> value) override {
        m_experienceSource = std::move(value);
    }
    std::shared_ptr<std::vector<MergeRewardData>> MergeRewards() const override;
    void MergeRewards(std::shared_ptr<std::vector<MergeRewardData>> value) override {
        m_mergeRewards = std::move(value);
        m_ownMergeRewardsPending = false;
    }
    std::shared_ptr<std::vector<UsedReward>> UsedRewards() const override { return m_usedRewards; }
    void UsedRewards(std::shared_ptr<std::vector<UsedReward>> value) override {
        m_usedRewards = std::move(value);
    }
    std::string OpenPopupSound() const override { return m_openPopupSound.Str(); }
    void OpenPopupSound(std::string value) override { m_openPopupSound = value; }
    std::shared_ptr<const nlohmann::json> Rules() const override { return m_rules; }
    void Rules(std::shared_ptr<const nlohmann::json> value) override { m_rules = std::move(value); }

    int InstanceIndex() const override { return m_instanceIndex; }
    void InstanceIndex(int value) override { m_instanceIndex = value; }
    Id_IMapObject MapID() const override { return m_mapId; }
    void MapID(Id_IMapObject value) override { m_mapId = value; }
    std::string GetMapIDString() const override;
    fd::Id<IBusinessSector> SectorId() const override { return m_sectorId; }
    void SectorId(fd::Id<IBusinessSector> value) override { m_sectorId = value; }
    Vector2F MapPosition() const override { return m_mapPosition; }
    void MapPosition(Vector2F value) override { m_mapPosition = value; }
    Vector2F Dimensions() const override { return m_dimensions; }
    void Dimensions(Vector2F value) override { m_dimensions = value; }
    int AreaInCells() const override { return m_areaInCells; }
    void InitAreaInCells() override;
    bool HasPosition(engine::Vector2Int cell) const override;
    bool IsMovable() const override { return m_isMovable; }
    void IsMovable(bool value) override { m_isMovable = value; }
    bool ManualUnblockMove() const override { return m_manualUnblockMove; }
    void ManualUnblockMove(bool value) override { m_manualUnblockMove = value; }
    bool BlockPath() const override { return !m_isMovable; }
    bool IsConnectedToGeneralRoad() const override { return m_isConnectedToGeneralRoad; }
    void IsConnectedToGeneralRoad(bool value) override;
    bool IsNeedRoad() const override { return false; }
    std::string LockedSectorId() const override { return m_lockedSectorId.Str(); }
    void LockedSectorId(std::string value) override { m_lockedSectorId = value; }
    VeiledType GetVeiledType() const override;
    bool IsBlocked() const override;
    void SetBlockedState(BlockReason reason, bool value) override;
    bool WasDiscovered() const override { return m_wasDiscovered; }
    void WasDiscovered(bool value) override { m_wasDiscovered = value; }
    bool Removed() const override { return m_removed; }
    void Removed(bool value) override { m_removed = value; }
    BuildingSource Source() const override { return m_source; }
    void Source(BuildingSource value) override { m_source = value; }
    bool RestoredBuilding() const override { return m_restoredBuilding; }
    void RestoredBuilding(bool value) override { m_restoredBuilding = value; }
    bool IsRemovedBuilding() const override { return m_isRemovedBuilding; }
    void IsRemovedBuilding(bool value) override { m_isRemovedBuilding = value; }
    bool InstantiateInvisibleView() const override { return m_instantiateInvisibleView; }
    void InstantiateInvisibleView(bool value) override { m_instantiateInvisibleView = value; }
    bool IsLanding() const override { return m_isLanding; }
    void IsLanding(bool value) override { m_isLanding = value; }
    bool IsClaiming() const override { return m_isClaiming; }
    void IsClaiming(bool value) override { m_isClaiming = value; }
    bool EnableCameraFocusOnTap() const override { return true; }
    bool HasUnclaimedRewards() const override { return false; }
    std::function<void(engine::Vector2Int)>& OnChangeGridPosition() override;
    std::function<void(engine::Vector2Int)>* GridPositionAction() override {
        return m_onChangeGridPosition.get();
    }

    bool IsVerificated() const override { return m_isVerificated; }
    void IsVerificated(bool value) override { m_isVerificated = value; }
    bool IsSkipped() const override { return m_isSkipped; }
    void IsSkipped(bool value) override { m_isSkipped = value; }
    bool IsConstructFinished() const override { return m_isConstructFinished; }
    void IsConstructFinished(bool value) override { m_isConstructFinished = value; }
    bool IsNeedWorker() const override { return m_isNeedWorker; }
    void IsNeedWorker(bool value) override { m_isNeedWorker = value; }
    ExperienceType GetExperienceType() const override { return m_experienceType; }
    void SetExperienceType(ExperienceType value) override { m_experienceType = value; }
    bool IsConstructed() const override { return CurrentConstructTime() < 1; }
    bool IsFunctionalConstructionComplete() const override { return m_level > 0; }
    bool IsUpgradingNow() const override { return CurrentConstructTime() >= 1 && m_level > 0; }
    bool IsTimerStarted() const override { return BuildTimer() != nullptr; }
    bool IsTimerFinished() const override { return CurrentTimerTime() < 1; }
    int CurrentConstructTime() const override {
        return m_buildCountdown.Read(m_buildTimer.get(), startBuildingTime);
    }
    int CurrentTimerTime() const override {
        return m_mapObjectTimerCountdown.Read(m_mapObjectTimer.get(), startMapObjectTime);
    }
    std::shared_ptr<ITimer> BuildTimer() const override { return m_buildTimer; }
    std::shared_ptr<ITimer> MapObjectTimer() const override { return m_mapObjectTimer; }

    void OnInitOnMap(IMapObject& prototype) override;
    void Init() override;
    void OnPostInitObject() override;
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    void InitializeBuildingTimers() override;
    void OnMapObjectViewAdded() override {}
    void StartConstruction(int seconds) override;
    void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition) override;
    void RestoreMapObjectPosition() override;
    void MoveMapObjectVerificated(const MoveMapObjectResponce& /*answer*/) override {}
    void StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) override;
    void CommitBuilding(Id_IMapObject mapId) override;
    void StartBuildTimer(int seconds) override;
    void FinishBuildingLocal() override;
    void StartTimer(int seconds) override;
    void FinishTimer() override;
    void FinishBuilding() override;
    void BuildFinishVerified(const SyncBuildingResponse& answer) override;
    void UpgradeMapObject() override;
    void OnUnlock() override {}
    void RemoveMapObject() override;
    void RewardDiscovery() override {}
    std::shared_ptr<IMapObject> Clone() override;

    Event& EventOnMapObjectBuildStarted() override { return m_eventOnMapObjectBuildStarted; }
    Event& EventOnMapObjectTimerStarted() override { return m_eventOnMapObjectTimerStarted; }
    Event& EventOnMapObjectTimerFinished() override { return m_eventOnMapObjectTimerFinished; }
    Event& EventOnMapObjectBuildFinished() override { return m_eventOnMapObjectBuildFinished; }
    Event& EventOnMapObjectBuildMoved() override { return m_eventOnMapObjectBuildMoved; }
    Event& EventOnBuildingRoadConnectionChanged() override { return m_eventOnBuildingRoadConnectionChanged; }
    CommitEvent& EventOnCommitBuilding() override { return m_eventOnCommitBuilding; }
    Event& OnInited() override { return m_onInited; }

    // IPullableObject. Map objects are copied with Clone (the pools of the map object factory
    // own their idle clones by shared_ptr), so CloneObject makes nothing.
    IPullableObject* CloneObject() override { return nullptr; }
    IObjectsPull* pullSource() const override { return m_pullSource; }
    void pullSource(IObjectsPull* source) override { m_pullSource = source; }
    void OnPop() override {}
    // Gives the instance a new empty list of merge rewards (the prototype's stays as it is), made
    // when it is first read, and clears the removed flag.
    void OnPush() override;
    void FreeObject() override;
    void DestroyObject() override {}

protected:
    // The building text of the type id.
    virtual std::string GetNameLocalization() const;
    virtual void InitInternal();
    // The grid blocker's callback for the registered cell.
    virtual void OnBlockedStateChanged(bool isBlocked);

    // The service bound to T, made now if needed; null when the game does not bind it (or the
    // object was not injected). Main thread only.
    template <typename T>
    T* Service() const {
        return jServices != nullptr ? jServices->Find<T>() : nullptr;
    }
    // A new injected instance of I with this object's members copied into it; null when I is not
    // bound. Each kind's Clone asks for its own interface through this.
    template <typename I>
    std::shared_ptr<IMapObject> CloneAs() const {
        std::shared_ptr<I> made = jServices != nullptr ? jServices->Make<I>() : nullptr;
        if (made == nullptr) {
            return nullptr;
        }
        CopyMembersTo(*made);
        return made;
    }
    // This object as a shared_ptr of its interface (every map object is owned by one).
    std::shared_ptr<IMapObject> Self() { return shared_from_this(); }
    // Cancels the build timer without completing it and drops it (its countdown keeps the seconds
    // it showed).
    void DropBuildTimer();
    void DropMapObjectTimer();
    // Sets the seconds of construction or upgrade left.
    void ConstructTimeLeft(int seconds) {
        m_buildCountdown.Write(seconds, m_buildTimer.get(), startBuildingTime);
    }

    MapObjectServices* jServices = nullptr;  // not owned

    // The durations the timers were started with.
    int startBuildingTime = 0;
    int startMapObjectTime = 0;

private:
    void SubscribeBlockedState();
    void SubscribeBlockedState(engine::Vector2Int cell);
    void UnsubscribeBlockedState();
    // The grid blocker's listener of the subscribed cell, with the object as its target.
    static void TellBlockedState(void* target, bool blocked);
    // This object as a shared_ptr, or null when no shared_ptr owns it (then nothing is dispatched
    // that would carry it).
    std::shared_ptr<IMapObject> SharedSelf();
    // A server-time timer of the game clock that reports its end to `onFinished` while this object
    // lives; null without a clock. Its countdown is read from it (CurrentConstructTime,
    // CurrentTimerTime), so it does no work at the clock's ticks.
    std::shared_ptr<ITimer> StartOwnTimer(int seconds, void (MMapObject::*onFinished)());

    // The plain values first, the flags together after them: a city holds a model per map object,
    // and scattered flags would pad each one by tens of bytes.
    std::optional<Id_IMapObject> m_localId;   // drawn on first read
    std::optional<int> m_blockedStateHandle;  // the grid blocker's handle while subscribed
    engine::Vector2Int m_subscribedCell;
    Id_IMapObjectType m_objectTypeId;                             // "building_id"
    int m_level = 0;                                              // "building_level"
    int m_artId = 0;                                              // "art_id"
    int m_instanceIndex = 0;                                      // "instance_index"
    MapObjectintTypes m_mapObjectType = MapObjectintTypes::None;  // "building_logic_type"
    Id_IMapObject m_mapId;                                        // "building_map_id"
    fd::Id<IBusinessSector> m_sectorId;
    BuildingSubCategories m_subCategory = BuildingSubCategories::None;  // "building_subcategory_id"
    Vector2F m_mapPosition;                                             // "building_position"
    Vector2F m_dimensions;                                              // "dimensions"
    int m_areaInCells = 0;
    int m_constructionOffset = 0;  // "offset"
    // Seconds of construction or upgrade left: 0 asks for an immediate finish, below 0 finished
    // ("building_build_time").
    TimerCountdown m_buildCountdown{-1};
    TimerCountdown m_mapObjectTimerCountdown{-1};
    MapObjectId m_id;  // the cached key
    BuildingSource m_source = BuildingSource::None;
    ExperienceType m_experienceType = ExperienceType::None;
    bool m_missingEntryLogged = false;  // FinishBuilding found no catalogue entry once
    bool m_isStateChangedSubscribed = false;
    bool m_inited = false;
    bool m_removed = false;
    bool m_isDiscovered = false;    // "is_discovered"
    bool m_showOnDiscover = false;  // "show_on_discover"
    bool m_giveDiscoverXp = false;  // "give_discover_xp"
    bool m_isMovable = false;       // "is_movable"
    bool m_manualUnblockMove = false;
    bool m_isConnectedToGeneralRoad = false;  // "exit_to_main_road"
    bool m_wasDiscovered = false;
    bool m_isLanding = false;
    bool m_restoredBuilding = false;
    bool m_isRemovedBuilding = false;
    bool m_isVerificated = true;
    bool m_instantiateInvisibleView = false;
    bool m_isSkipped = false;
    bool m_isClaiming = false;
    bool m_isConstructFinished = false;
    bool m_isNeedWorker = false;
    // The instance's own empty list of merge rewards is due, made when first read: a city's
    // pooled instances seldom read theirs.
    mutable bool m_ownMergeRewardsPending = false;

    std::shared_ptr<const ArtLevelData> m_art;  // "art_level"
    // The catalogue's texts, which every instance of a type holds alike: kept once a process.
    engine::InternedName m_balanceName;                                    // "building_name"
    mutable std::shared_ptr<std::vector<MergeRewardData>> m_mergeRewards;  // "merge_reward"
    std::shared_ptr<std::vector<BusinessSectorsTypes>> m_sectorIds;        // "sector_ids"
    std::shared_ptr<std::vector<BuildingsCategories>> m_categories;        // "categories"
    std::vector<fd::ConditionGroup> m_conditionGroup;                      // "condition_groups"
    std::shared_ptr<std::vector<ExperienceData>> m_experienceSource;       // "experience"
    engine::InternedName m_openPopupSound;                                 // "open_popup_sound"
    // The city's few locked sectors, named by the objects in them.
    engine::InternedName m_lockedSectorId;                   // "locked_sector_id"
    std::shared_ptr<std::vector<UsedReward>> m_usedRewards;  // "used_rewards"
    std::shared_ptr<const nlohmann::json> m_rules;           // "rules"
    // Made the first time it is asked for to be set: hardly an object of a city ever has one.
    std::unique_ptr<std::function<void(engine::Vector2Int)>> m_onChangeGridPosition;
    std::shared_ptr<ITimer> m_buildTimer;
    std::shared_ptr<ITimer> m_mapObjectTimer;
    IObjectsPull* m_pullSource = nullptr;

    Event m_eventOnMapObjectBuildStarted;
    Event m_eventOnMapObjectTimerStarted;
    Event m_eventOnMapObjectTimerFinished;
    Event m_eventOnMapObjectBuildFinished;
    Event m_eventOnMapObjectBuildMoved;
    Event m_eventOnBuildingRoadConnectionChanged;
    CommitEvent m_eventOnCommitBuilding;
    Event m_onInited;
};

// A one-cell filler of the map: its kind always reads GroundBlock and ignores writes.
class GroundBlock final : public MMapObject, public IGroundBlock {
public:
    GroundBlock();

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::GroundBlock; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    std::shared_ptr<IMapObject> Clone() override;
};

}  // namespace fd
