#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// The placeholder model of scenery that looks like a building and takes no part in the game: the
// non-playable building's view makes one for itself so that the building-view machinery has a
// model. It carries only what such a view reads (type id, level, map id, a one-cell size, the
// construction and timer flags, the move and view flags, three events); every other member throws
// NotImplementedError, since calling it is a programming error. Such a model never enters a city
// map, the catalogue or a kind lookup, so the map object converter has no kind for it.
class NonPlayableBuilding final : public INonPlayableBuilding {
public:
    // The members that work.
    Id_IMapObjectType ObjectTypeID() const override { return m_objectTypeId; }
    void ObjectTypeID(Id_IMapObjectType value) override { m_objectTypeId = value; }
    int Level() const override { return m_level; }
    void Level(int value) override { m_level = value; }
    Id_IMapObject MapID() const override { return m_mapId; }
    void MapID(Id_IMapObject value) override { m_mapId = value; }
    Vector2F Dimensions() const override { return {1.0f, 1.0f}; }
    void Dimensions(Vector2F) override {}
    bool ManualUnblockMove() const override { return m_manualUnblockMove; }
    void ManualUnblockMove(bool value) override { m_manualUnblockMove = value; }
    bool InstantiateInvisibleView() const override { return m_instantiateInvisibleView; }
    void InstantiateInvisibleView(bool value) override { m_instantiateInvisibleView = value; }
    bool IsConstructed() const override { return true; }
    bool IsTimerStarted() const override { return false; }
    Event& EventOnMapObjectBuildStarted() override { return m_eventOnMapObjectBuildStarted; }
    Event& OnInited() override { return m_onInited; }
    signals::Signal<>& CitizenGiftChanged() override { return m_citizenGiftChanged; }
    // Every other member throws NotImplementedError.
    IPullableObject* CloneObject() override;
    IObjectsPull* pullSource() const override;
    void pullSource(IObjectsPull*) override;
    void OnPop() override;
    void OnPush() override;
    void FreeObject() override;
    void DestroyObject() override;
    Id_IMapObject LocalID() override;
    MapObjectId Id() override;
    int ArtId() const override;
    void ArtId(int) override;
    std::shared_ptr<const ArtLevelData> Art() const override;
    void Art(std::shared_ptr<const ArtLevelData>) override;
    MapObjectintTypes MapObjectType() const override;
    void MapObjectType(MapObjectintTypes) override;
    std::string BalanceName() const override;
    void BalanceName(std::string) override;
    std::string Name() const override;
    std::string GetName() const override;
    std::string Description() const override;
    bool IsDiscovered() const override;
    void IsDiscovered(bool) override;
    bool ShowOnDiscover() const override;
    void ShowOnDiscover(bool) override;
    bool GiveDiscoverXp() const override;
    void GiveDiscoverXp(bool) override;
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override;
    void SectorIds(std::shared_ptr<std::vector<BusinessSectorsTypes>>) override;
    std::shared_ptr<std::vector<BuildingsCategories>> Categories() const override;
    void Categories(std::shared_ptr<std::vector<BuildingsCategories>>) override;
    BuildingSubCategories SubCategory() const override;
    void SubCategory(BuildingSubCategories) override;
    std::vector<fd::ConditionGroup>& ConditionGroup() override;
    int ConstructionOffset() const override;
    void ConstructionOffset(int) override;
    std::shared_ptr<std::vector<ExperienceData>> ExperienceSource() const override;
    void ExperienceSource(std::shared_ptr<std::vector<ExperienceData>>) override;
    std::shared_ptr<std::vector<MergeRewardData>> MergeRewards() const override;
    void MergeRewards(std::shared_ptr<std::vector<MergeRewardData>>) override;
    std::shared_ptr<std::vector<UsedReward>> UsedRewards() const override;
    void UsedRewards(std::shared_ptr<std::vector<UsedReward>>) override;
    std::string OpenPopupSound() const override;
    void OpenPopupSound(std::string) override;
    std::shared_ptr<const nlohmann::json> Rules() const override;
    void Rules(std::shared_ptr<const nlohmann::json>) override;
    int InstanceIndex() const override;
    void InstanceIndex(int) override;
    std::string GetMapIDString() const override;
    fd::Id<IBusinessSector> SectorId() const override;
    void SectorId(fd::Id<IBusinessSector>) override;
    Vector2F MapPosition() const override;
    void MapPosition(Vector2F) override;
    int AreaInCells() const override;
    void InitAreaInCells() override;
    bool HasPosition(engine::Vector2Int) const override;
    bool IsMovable() const override;
    void IsMovable(bool) override;
    bool BlockPath() const override;
    bool IsConnectedToGeneralRoad() const override;
    void IsConnectedToGeneralRoad(bool) override;
    bool IsNeedRoad() const override;
    std::string LockedSectorId() const override;
    void LockedSectorId(std::string) override;
    VeiledType GetVeiledType() const override;
    bool IsBlocked() const override;
    void SetBlockedState(BlockReason, bool) override;
    bool WasDiscovered() const override;
    void WasDiscovered(bool) override;
    bool Removed() const override;
    void Removed(bool) override;
    BuildingSource Source() const override;
    void Source(BuildingSource) override;
    bool RestoredBuilding() const override;
    void RestoredBuilding(bool) override;
    bool IsRemovedBuilding() const override;
    void IsRemovedBuilding(bool) override;
    bool IsLanding() const override;
    void IsLanding(bool) override;
    bool IsClaiming() const override;
    void IsClaiming(bool) override;
    bool EnableCameraFocusOnTap() const override;
    bool HasUnclaimedRewards() const override;
    std::function<void(engine::Vector2Int)>& OnChangeGridPosition() override;
    bool IsVerificated() const override;
    void IsVerificated(bool) override;
    bool IsSkipped() const override;
    void IsSkipped(bool) override;
    bool IsConstructFinished() const override;
    void IsConstructFinished(bool) override;
    bool IsNeedWorker() const override;
    void IsNeedWorker(bool) override;
    ExperienceType GetExperienceType() const override;
    void SetExperienceType(ExperienceType) override;
    bool IsFunctionalConstructionComplete() const override;
    bool IsUpgradingNow() const override;
    bool IsTimerFinished() const override;
    int CurrentConstructTime() const override;
    int CurrentTimerTime() const override;
    std::shared_ptr<ITimer> BuildTimer() const override;
    std::shared_ptr<ITimer> MapObjectTimer() const override;
    void OnInitOnMap(IMapObject&) override;
    void Init() override;
    void OnPostInitObject() override;
    void InitFromPrototype(IMapObject*) override;
    void CopyMembersTo(IMapObject&) const override;
    void InitializeBuildingTimers() override;
    void OnMapObjectViewAdded() override;
    void StartConstruction(int) override;
    void MoveMapObject(engine::Vector2Int, engine::Vector2Int) override;
    void RestoreMapObjectPosition() override;
    void MoveMapObjectVerificated(const MoveMapObjectResponce&) override;
    void StartMerging(Id_IMapObject, std::function<void()>) override;
    void CommitBuilding(Id_IMapObject) override;
    void StartBuildTimer(int) override;
    void FinishBuildingLocal() override;
    void StartTimer(int) override;
    void FinishTimer() override;
    void FinishBuilding() override;
    void BuildFinishVerified(const SyncBuildingResponse&) override;
    void UpgradeMapObject() override;
    void OnUnlock() override;
    void RemoveMapObject() override;
    void RewardDiscovery() override;
    std::shared_ptr<IMapObject> Clone() override;
    Event& EventOnMapObjectTimerStarted() override;
    Event& EventOnMapObjectTimerFinished() override;
    Event& EventOnMapObjectBuildFinished() override;
    Event& EventOnMapObjectBuildMoved() override;
    Event& EventOnBuildingRoadConnectionChanged() override;
    CommitEvent& EventOnCommitBuilding() override;
    bool IsLocked() const override;
    void IsLocked(bool) override;
    bool FreeRepair() const override;
    void FreeRepair(bool) override;
    bool CanBeUpgrade() const override;
    void CanBeUpgrade(bool) override;
    std::vector<std::shared_ptr<IProductForUpgrade>> ProductsForUpgrade() const override;
    void ProductsForUpgrade(std::vector<std::shared_ptr<IProductForUpgrade>>) override;
    std::shared_ptr<IProductsToUnlock> ProductsToUnlock() const override;
    void ProductsToUnlock(std::shared_ptr<IProductsToUnlock>) override;
    int UserExpForConstruct() const override;
    int MaxConstructionTime() const override;
    void MaxConstructionTime(int) override;
    int ExperienceUp() const override;
    const Price& CostPrice() const override;
    void CostPrice(Price) override;
    int CharacterId() const override;
    void CharacterId(int) override;
    bool Discoverable() const override;
    void Discoverable(bool) override;
    const fd::SplitConfig& GetSplitConfig() const override;
    std::shared_ptr<MapCharacterData> CharacterOrderData() const override;
    std::shared_ptr<IQuest> QuestData() const override;
    bool IsBlockedOrder() const override;
    void IsBlockedOrder(bool) override;
    std::vector<std::shared_ptr<CitizenGift>> AvailableGifts() const override;
    void AvailableGifts(std::vector<std::shared_ptr<CitizenGift>>) override;
    ISkipTimerHelper* SkipTimerHelper() override;
    bool HaveProductsForUpgrade() const override;
    bool CanBeUpgraded() const override;
    int BuildingUnlockLevel() const override;
    bool CollectReady() const override;
    void CollectReady(bool) override;
    bool IsFunctional() const override;
    void LocalUpdateBuilding(bool) override;
    void OnBuildingVerified(const SyncBuildingResponse&) override;
    void UpgradeWithProducts() override;
    void SyncServerModel(IMapObject*) override;
    void SyncServerModel(IMapBuilding*) override;
    void AddRewardAfterCreatedBuilding(ExperienceType) override;
    void SetData(std::shared_ptr<MapCharacterData>) override;
    void SetData(IMapObject&, fd::Id<IBusinessSector>) override;
    void VerifyBuilding() override;
    void SkipConstructionTimer() override;
    void OnUpgradeMapObjectSuccess() override;

private:
    Id_IMapObjectType m_objectTypeId;
    int m_level = 0;
    Id_IMapObject m_mapId;
    bool m_manualUnblockMove = true;
    // Never dispatched by the model.
    Event m_eventOnMapObjectBuildStarted;
    bool m_instantiateInvisibleView = false;
    signals::Signal<> m_citizenGiftChanged;
    Event m_onInited;
};

}  // namespace fd
