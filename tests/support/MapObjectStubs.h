/*
 * Lets a test stand in for three map interfaces and override just the members it reads. The
 * building drops whatever its setters are given, so a getter answers the same before and after,
 * and where the interface returns a reference the building owns a field to refer to. The catalogue
 * looks keys up in a public map that the test fills beforehand; three of its lookups read that map
 * and the rest give fixed answers. The generator has no model and no view to give, yet still runs
 * a view callback so that the caller can go on. The three classes share no state and do not call
 * one another.
 */
#pragma once

// Stubs of the map object interfaces for test doubles, free of the test framework: a map building
// that keeps nothing and does nothing (every member returns its type's default), a catalogue over
// a map of entries, and a generator that makes nothing. Doubles derive and override what their
// test reads.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "vocabulary/Price.h"

namespace fd::test {

// NOLINTBEGIN(readability-convert-member-functions-to-static)
class StubMapBuilding : public virtual IMapBuilding {
public:
    // Virtual inheritance lets a double derive from this stub and from another class that also
    // inherits IMapBuilding virtually, and still hold a single IMapBuilding. For a pointer `{}`
    // means null, so neither this member nor Clone() yields a copy; a test of code that uses the
    // copy overrides the one that code calls.
    IPullableObject* CloneObject() override { return {}; }
    IObjectsPull* pullSource() const override { return {}; }
    void pullSource(IObjectsPull*) override {}
    void OnPop() override {}
    void OnPush() override {}
    void FreeObject() override {}
    void DestroyObject() override {}
    // Every stub answers with the same default ids here, in Id() and in MapID(), so a test that
    // keeps several buildings apart by id has to override them.
    Id_IMapObject LocalID() override { return {}; }
    MapObjectId Id() override { return {}; }
    Id_IMapObjectType ObjectTypeID() const override { return {}; }
    void ObjectTypeID(Id_IMapObjectType) override {}
    // A double that overrides this getter alone hides the setter Level(int) for calls made through
    // the double's own type; `using StubMapBuilding::Level;` in the double brings it back. Calls
    // through the interface are not affected. The same goes for the other names here that are both
    // getter and setter.
    int Level() const override { return {}; }
    void Level(int) override {}
    int ArtId() const override { return {}; }
    void ArtId(int) override {}
    std::shared_ptr<const ArtLevelData> Art() const override { return {}; }
    void Art(std::shared_ptr<const ArtLevelData>) override {}
    // For an enum, `{}` gives the value zero, whichever enumerator carries it, if one does. A test
    // that depends on a particular kind overrides the getter and does not count on the default.
    MapObjectintTypes MapObjectType() const override { return {}; }
    void MapObjectType(MapObjectintTypes) override {}
    std::string BalanceName() const override { return {}; }
    void BalanceName(std::string) override {}
    std::string Name() const override { return {}; }
    std::string GetName() const override { return {}; }
    std::string Description() const override { return {}; }
    bool IsDiscovered() const override { return {}; }
    void IsDiscovered(bool) override {}
    bool ShowOnDiscover() const override { return {}; }
    void ShowOnDiscover(bool) override {}
    bool GiveDiscoverXp() const override { return {}; }
    void GiveDiscoverXp(bool) override {}
    // The result is a null pointer and not a pointer to an empty list, so code that dereferences
    // it without a check needs a double that returns a real vector. Categories, ExperienceSource,
    // MergeRewards and UsedRewards answer the same way.
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return {}; }
    void SectorIds(std::shared_ptr<std::vector<BusinessSectorsTypes>>) override {}
    std::shared_ptr<std::vector<BuildingsCategories>> Categories() const override { return {}; }
    void Categories(std::shared_ptr<std::vector<BuildingsCategories>>) override {}
    BuildingSubCategories SubCategory() const override { return {}; }
    void SubCategory(BuildingSubCategories) override {}
    // Returns the stub's own vector by non-const reference, so what a caller adds stays there for
    // later calls, unlike values passed to the setters. Inside the class this method's name hides
    // the type of the same name, hence the `fd::` in front of it.
    std::vector<fd::ConditionGroup>& ConditionGroup() override { return m_conditionGroup; }
    int ConstructionOffset() const override { return {}; }
    void ConstructionOffset(int) override {}
    std::shared_ptr<std::vector<ExperienceData>> ExperienceSource() const override { return {}; }
    void ExperienceSource(std::shared_ptr<std::vector<ExperienceData>>) override {}
    std::shared_ptr<std::vector<MergeRewardData>> MergeRewards() const override { return {}; }
    void MergeRewards(std::shared_ptr<std::vector<MergeRewardData>>) override {}
    std::shared_ptr<std::vector<UsedReward>> UsedRewards() const override { return {}; }
    void UsedRewards(std::shared_ptr<std::vector<UsedReward>>) override {}
    std::string OpenPopupSound() const override { return {}; }
    void OpenPopupSound(std::string) override {}
    // A null shared_ptr can be made and destroyed while nlohmann::json is only forward declared,
    // so json_fwd.hpp is enough here. A double that builds real rules has to include the full
    // header.
    std::shared_ptr<const nlohmann::json> Rules() const override { return {}; }
    void Rules(std::shared_ptr<const nlohmann::json>) override {}
    int InstanceIndex() const override { return {}; }
    void InstanceIndex(int) override {}
    Id_IMapObject MapID() const override { return {}; }
    void MapID(Id_IMapObject) override {}
    std::string GetMapIDString() const override { return {}; }
    fd::Id<IBusinessSector> SectorId() const override { return {}; }
    void SectorId(fd::Id<IBusinessSector>) override {}
    Vector2F MapPosition() const override { return {}; }
    void MapPosition(Vector2F) override {}
    Vector2F Dimensions() const override { return {}; }
    void Dimensions(Vector2F) override {}
    int AreaInCells() const override { return {}; }
    void InitAreaInCells() override {}
    // False for every cell, even the one that MapPosition() would name; position, dimensions and
    // area are not derived from one another.
    bool HasPosition(engine::Vector2Int) const override { return {}; }
    bool IsMovable() const override { return {}; }
    void IsMovable(bool) override {}
    bool ManualUnblockMove() const override { return {}; }
    void ManualUnblockMove(bool) override {}
    bool BlockPath() const override { return {}; }
    bool IsConnectedToGeneralRoad() const override { return {}; }
    void IsConnectedToGeneralRoad(bool) override {}
    bool IsNeedRoad() const override { return {}; }
    std::string LockedSectorId() const override { return {}; }
    void LockedSectorId(std::string) override {}
    VeiledType GetVeiledType() const override { return {}; }
    bool IsBlocked() const override { return {}; }
    // Blocking is not recorded: IsBlocked() stays false after a call with true.
    void SetBlockedState(BlockReason, bool) override {}
    bool WasDiscovered() const override { return {}; }
    void WasDiscovered(bool) override {}
    bool Removed() const override { return {}; }
    void Removed(bool) override {}
    BuildingSource Source() const override { return {}; }
    void Source(BuildingSource) override {}
    bool RestoredBuilding() const override { return {}; }
    void RestoredBuilding(bool) override {}
    bool IsRemovedBuilding() const override { return {}; }
    void IsRemovedBuilding(bool) override {}
    bool InstantiateInvisibleView() const override { return {}; }
    void InstantiateInvisibleView(bool) override {}
    bool IsLanding() const override { return {}; }
    void IsLanding(bool) override {}
    bool IsClaiming() const override { return {}; }
    void IsClaiming(bool) override {}
    bool EnableCameraFocusOnTap() const override { return {}; }
    bool HasUnclaimedRewards() const override { return {}; }
    // Hands out the stored function itself, so a test can assign a handler through the reference.
    // Until then it is empty, and calling an empty std::function throws std::bad_function_call, so
    // check it before the call.
    std::function<void(engine::Vector2Int)>& OnChangeGridPosition() override {
        return m_onChangeGridPosition;
    }
    bool IsVerificated() const override { return {}; }
    void IsVerificated(bool) override {}
    bool IsSkipped() const override { return {}; }
    void IsSkipped(bool) override {}
    bool IsConstructFinished() const override { return {}; }
    void IsConstructFinished(bool) override {}
    bool IsNeedWorker() const override { return {}; }
    void IsNeedWorker(bool) override {}
    ExperienceType GetExperienceType() const override { return {}; }
    void SetExperienceType(ExperienceType) override {}
    bool IsConstructed() const override { return {}; }
    bool IsFunctionalConstructionComplete() const override { return {}; }
    bool IsUpgradingNow() const override { return {}; }
    bool IsTimerStarted() const override { return {}; }
    bool IsTimerFinished() const override { return {}; }
    int CurrentConstructTime() const override { return {}; }
    int CurrentTimerTime() const override { return {}; }
    // Null timers agree with IsTimerStarted() being false and CurrentTimerTime() being 0.
    // StartTimer(30) or StartBuildTimer(30) changes none of these, so a double for a running timer
    // overrides the whole group together.
    std::shared_ptr<ITimer> BuildTimer() const override { return {}; }
    std::shared_ptr<ITimer> MapObjectTimer() const override { return {}; }
    void OnInitOnMap(IMapObject&) override {}
    void Init() override {}
    void OnPostInitObject() override {}
    void InitFromPrototype(IMapObject*) override {}
    void CopyMembersTo(IMapObject&) const override {}
    void InitializeBuildingTimers() override {}
    void OnMapObjectViewAdded() override {}
    void StartConstruction(int) override {}
    void MoveMapObject(engine::Vector2Int, engine::Vector2Int) override {}
    void RestoreMapObjectPosition() override {}
    void MoveMapObjectVerificated(const MoveMapObjectResponce&) override {}
    // The callback is dropped without being run, so a step that waits for the merge to end does
    // not happen unless a double overrides this and calls it.
    void StartMerging(Id_IMapObject, std::function<void()>) override {}
    void CommitBuilding(Id_IMapObject) override {}
    void StartBuildTimer(int) override {}
    void FinishBuildingLocal() override {}
    void StartTimer(int) override {}
    void FinishTimer() override {}
    void FinishBuilding() override {}
    void BuildFinishVerified(const SyncBuildingResponse&) override {}
    void UpgradeMapObject() override {}
    void OnUnlock() override {}
    void RemoveMapObject() override {}
    void RewardDiscovery() override {}
    std::shared_ptr<IMapObject> Clone() override { return {}; }
    // The event getters return live objects that belong to this stub. No method here raises them:
    // FinishTimer(), for one, leaves EventOnMapObjectTimerFinished() silent, and a test that needs
    // the notification raises the event through the reference.
    Event& EventOnMapObjectBuildStarted() override { return m_eventOnMapObjectBuildStarted; }
    Event& EventOnMapObjectTimerStarted() override { return m_eventOnMapObjectTimerStarted; }
    Event& EventOnMapObjectTimerFinished() override { return m_eventOnMapObjectTimerFinished; }
    Event& EventOnMapObjectBuildFinished() override { return m_eventOnMapObjectBuildFinished; }
    Event& EventOnMapObjectBuildMoved() override { return m_eventOnMapObjectBuildMoved; }
    Event& EventOnBuildingRoadConnectionChanged() override { return m_eventOnBuildingRoadConnectionChanged; }
    CommitEvent& EventOnCommitBuilding() override { return m_eventOnCommitBuilding; }
    Event& OnInited() override { return m_onInited; }
    bool IsLocked() const override { return {}; }
    void IsLocked(bool) override {}
    bool FreeRepair() const override { return {}; }
    void FreeRepair(bool) override {}
    bool CanBeUpgrade() const override { return {}; }
    void CanBeUpgrade(bool) override {}
    // Returned by value, so the result is an empty vector that can be looped over at once, whereas
    // ProductsToUnlock() below gives a null pointer.
    std::vector<std::shared_ptr<IProductForUpgrade>> ProductsForUpgrade() const override { return {}; }
    void ProductsForUpgrade(std::vector<std::shared_ptr<IProductForUpgrade>>) override {}
    std::shared_ptr<IProductsToUnlock> ProductsToUnlock() const override { return {}; }
    void ProductsToUnlock(std::shared_ptr<IProductsToUnlock>) override {}
    int UserExpForConstruct() const override { return {}; }
    int MaxConstructionTime() const override { return {}; }
    void MaxConstructionTime(int) override {}
    int ExperienceUp() const override { return {}; }
    // The reference has to outlive the call, so it points to a field. CostPrice(Price) does not
    // write that field, which keeps the default price for the stub's whole life.
    const Price& CostPrice() const override { return m_costPrice; }
    void CostPrice(Price) override {}
    int CharacterId() const override { return {}; }
    void CharacterId(int) override {}
    bool Discoverable() const override { return {}; }
    void Discoverable(bool) override {}
    const fd::SplitConfig& GetSplitConfig() const override { return m_getSplitConfig; }
    std::shared_ptr<MapCharacterData> CharacterOrderData() const override { return {}; }
    // There is no quest, but QuestUpdate() still returns a real signal, so listeners can subscribe
    // before a double supplies a quest.
    std::shared_ptr<IQuest> QuestData() const override { return {}; }
    void QuestData(std::shared_ptr<IQuest>) override {}
    signals::Signal<>& QuestUpdate() override { return m_questUpdate; }
    bool IsBlockedOrder() const override { return {}; }
    void IsBlockedOrder(bool) override {}
    std::vector<std::shared_ptr<CitizenGift>> AvailableGifts() const override { return {}; }
    void AvailableGifts(std::vector<std::shared_ptr<CitizenGift>>) override {}
    signals::Signal<>& CitizenGiftChanged() override { return m_citizenGiftChanged; }
    ISkipTimerHelper* SkipTimerHelper() override { return {}; }
    bool HaveProductsForUpgrade() const override { return {}; }
    bool CanBeUpgraded() const override { return {}; }
    int BuildingUnlockLevel() const override { return {}; }
    bool CollectReady() const override { return {}; }
    void CollectReady(bool) override {}
    bool IsFunctional() const override { return {}; }
    void LocalUpdateBuilding(bool) override {}
    void OnBuildingVerified(const SyncBuildingResponse&) override {}
    void UpgradeWithProducts() override {}
    void SyncServerModel(IMapObject*) override {}
    // The static type of the argument picks between the two SyncServerModel overloads. A bare
    // nullptr fits both equally and does not compile, so cast it to the wanted pointer type.
    void SyncServerModel(IMapBuilding*) override {}
    void AddRewardAfterCreatedBuilding(ExperienceType) override {}
    void SetData(std::shared_ptr<MapCharacterData>) override {}
    void SetData(IMapObject&, fd::Id<IBusinessSector>) override {}
    void VerifyBuilding() override {}
    void SkipConstructionTimer() override {}
    void OnUpgradeMapObjectSuccess() override {}

private:
    // Storage for the members that return references. A `{}` there would not compile for a
    // non-const reference and would dangle for a const one. The references stay valid only as long
    // as the stub, and each stub has its own set, so a handler on one building does not hear
    // another.
    std::vector<fd::ConditionGroup> m_conditionGroup{};
    std::function<void(engine::Vector2Int)> m_onChangeGridPosition{};
    Event m_eventOnMapObjectBuildStarted{};
    Event m_eventOnMapObjectTimerStarted{};
    Event m_eventOnMapObjectTimerFinished{};
    Event m_eventOnMapObjectBuildFinished{};
    Event m_eventOnMapObjectBuildMoved{};
    Event m_eventOnBuildingRoadConnectionChanged{};
    CommitEvent m_eventOnCommitBuilding{};
    Event m_onInited{};
    Price m_costPrice{};
    fd::SplitConfig m_getSplitConfig{};
    signals::Signal<> m_citizenGiftChanged{};
    signals::Signal<> m_questUpdate{};
};

// A catalogue of the entries a test puts in `entries` by (type id, level).
class StubMapObjectsData : public IMapObjectsData {
public:
    // Fill this before the code under test asks. Keys sort by id and then by level, an order
    // GetByBuildingId relies on. Adding an entry here does not change MapObjects() or the lookups
    // by type, sector or last level.
    std::map<std::pair<int, int>, Entry> entries;

    // Refers to a separate list that nothing in the class fills, so looping over it visits none of
    // `entries`.
    const EntryList& MapObjects() const override { return m_list; }
    bool DataWasUpdated() const override { return false; }
    void DataWasUpdated(bool) override {}
    bool IsPresentBuildingIdAndLevel(int buildingId, int level) override {
        // Tests for the key alone: an entry stored as null counts as present, although
        // GetByBuildingIdAndLevel then returns null for it.
        return entries.contains({buildingId, level});
    }
    // Needs an exact match and does not fall back to another level. With only {7, 1} stored,
    // asking for id 7 at level 2 gives null.
    Entry GetByBuildingIdAndLevel(int buildingId, int level) override {
        const auto found = entries.find({buildingId, level});
        return found != entries.end() ? found->second : nullptr;
    }
    // Returns the entry with the highest level for the id, because the map visits levels in rising
    // order and each match replaces the one before. With {7, 1}, {7, 3} and {8, 2} stored, id 7
    // gives the entry at {7, 3}.
    Entry GetByBuildingId(int buildingId) override {
        Entry last;
        for (const auto& [key, entry] : entries) {
            // The scan goes on after a match; stopping at the first one would give the lowest
            // level instead.
            if (key.first == buildingId) {
                last = entry;
            }
        }
        return last;
    }
    Entry GetByBuildingType(MapObjectintTypes) override { return nullptr; }
    Entry GetByBuildingTypeAndLevel(MapObjectintTypes, int) override { return nullptr; }
    Entry GetByBuildingTypeAndSubCategory(MapObjectintTypes, BuildingSubCategories) override {
        return nullptr;
    }
    // These list lookups return a null pointer where MapObjects() returns a reference to a list,
    // so the caller has to check for null before looping.
    const EntryList* GetAllMapObjectsForSector(int) override { return nullptr; }
    const EntryList* GetAllMapObjectsById(int) override { return nullptr; }
    const EntryList* GetAllMapObjectsByBuildingType(MapObjectintTypes) override { return nullptr; }
    BuildingSubCategories GetSubCategoryByBuildingId(int) override { return BuildingSubCategories::None; }
    // Does not look at `entries`: with {7, 1} and {7, 2} stored, a building of id 7 at level 1
    // still has no next level. A test of upgrades overrides this member.
    bool HasNextLevel(const IMapObject&) override { return false; }
    std::string GetNextBuildingLevelString(const IMapObject&) override { return {}; }
    // Fixed at 0, also for an id whose entries GetByBuildingId can find; override it together with
    // GetBuildingLastLevelByBuildingId when a test reads the last level.
    int GetLastLevelByBuildingId(int) override { return 0; }
    Entry GetBuildingLastLevelByBuildingId(int) override { return nullptr; }

private:
    EntryList m_list;
};

// A generator without prototypes.
class StubMapObjectsGenerator : public IMapObjectsGenerator {
public:
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType, int) override { return nullptr; }
    // The model is let go when the call returns, so GetMapObjectModel still gives null afterwards.
    void AddObjectModel(std::shared_ptr<IMapObject>) override {}
    MapObjectView* GetMapObjectView(IMapObject*) override { return nullptr; }
    // Runs the callback before returning, on the caller's stack, with null for the view. Whatever
    // the callback touches must therefore be ready before this call, and the callback has to cope
    // with a missing view.
    void GetMapObjectView(IMapObject*, const std::function<void(MapObjectView*)>& callback) override {
        // Calling an empty std::function would throw, so a caller that passes no callback gets a
        // plain return.
        if (callback) {
            callback(nullptr);
        }
    }
    int GetMaxLevel(const IMapBuilding&) override { return 0; }
    void Clear() override {}
    MapObjectId CalculateBuildingVisualStyleLevel(IMapObject*) override { return {}; }
    MapObjectId CalculateBuildingVisualStyleLevel(const MapObjectId&) override { return {}; }
};
// NOLINTEND(readability-convert-member-functions-to-static)

}  // namespace fd::test
