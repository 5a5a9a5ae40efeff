#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "contracts/city/mapobjects/IMapObject.h"

namespace fd {

class CitizenGift;
class IProductForUpgrade;
class IProductsToUnlock;
class IQuest;
class ISkipTimerHelper;
class Price;
struct MapCharacterData;

// A map building: the base of every building kind (see MapBuilding), with its balance data
// (price, construction time, experience, upgrade and unlock products, lock), the finishing,
// skipping and upgrading of construction, the reconciliation with the server's copy, and the link
// to a map character. Main thread only.
class IMapBuilding : public virtual IMapObject {
public:
    // Balance data.
    virtual bool IsLocked() const = 0;  // "lock"
    virtual void IsLocked(bool value) = 0;
    virtual bool FreeRepair() const = 0;  // "free_repair"
    virtual void FreeRepair(bool value) = 0;
    virtual bool CanBeUpgrade() const = 0;  // "isUpgradable"
    virtual void CanBeUpgrade(bool value) = 0;
    virtual std::vector<std::shared_ptr<IProductForUpgrade>> ProductsForUpgrade()
        const = 0;  // "products_for_upgrade"
    virtual void ProductsForUpgrade(std::vector<std::shared_ptr<IProductForUpgrade>> value) = 0;
    virtual std::shared_ptr<IProductsToUnlock> ProductsToUnlock() const = 0;  // "unlock_products"
    virtual void ProductsToUnlock(std::shared_ptr<IProductsToUnlock> value) = 0;
    virtual int UserExpForConstruct() const = 0;  // "user_exp_for_up"
    // Construction or upgrade seconds of this catalogue level; for a character order, the cooldown.
    virtual int MaxConstructionTime() const = 0;  // "max_construction_time"
    virtual void MaxConstructionTime(int value) = 0;
    virtual int ExperienceUp() const = 0;        // "experience_up"
    virtual const Price& CostPrice() const = 0;  // "cost"
    virtual void CostPrice(Price value) = 0;
    virtual int CharacterId() const = 0;  // "character_id"
    virtual void CharacterId(int value) = 0;
    virtual bool Discoverable() const = 0;
    virtual void Discoverable(bool value) = 0;
    virtual const fd::SplitConfig& GetSplitConfig() const = 0;  // "split_config"

    // Character and gifts.
    virtual std::shared_ptr<MapCharacterData> CharacterOrderData() const = 0;
    virtual std::shared_ptr<IQuest> QuestData() const = 0;
    // Sets the character's current quest and raises QuestUpdate.
    virtual void QuestData(std::shared_ptr<IQuest> value) = 0;
    // Raised when QuestData was refreshed.
    virtual signals::Signal<>& QuestUpdate() = 0;
    virtual bool IsBlockedOrder() const = 0;
    virtual void IsBlockedOrder(bool value) = 0;
    virtual std::vector<std::shared_ptr<CitizenGift>> AvailableGifts() const = 0;
    // Stores the gifts and raises CitizenGiftChanged.
    virtual void AvailableGifts(std::vector<std::shared_ptr<CitizenGift>> value) = 0;
    virtual signals::Signal<>& CitizenGiftChanged() = 0;

    // State.
    virtual ISkipTimerHelper* SkipTimerHelper() = 0;
    virtual bool HaveProductsForUpgrade() const = 0;
    virtual bool CanBeUpgraded() const = 0;
    virtual int BuildingUnlockLevel() const = 0;
    virtual bool CollectReady() const = 0;
    virtual void CollectReady(bool value) = 0;
    // Not blocked, verified, finished, and connected to the main road when it needs a road.
    virtual bool IsFunctional() const = 0;

    // Operations.
    virtual void LocalUpdateBuilding(bool addRewardAfterServerCallback) = 0;
    virtual void OnBuildingVerified(const SyncBuildingResponse& answer) = 0;
    virtual void UpgradeWithProducts() = 0;
    // Takes the server's copy of the building; an answer for a removed building is ignored.
    virtual void SyncServerModel(IMapObject* model) = 0;
    virtual void SyncServerModel(IMapBuilding* model) = 0;
    virtual void AddRewardAfterCreatedBuilding(ExperienceType type) = 0;
    virtual void SetData(std::shared_ptr<MapCharacterData> data) = 0;
    // Takes the placement data of another record of the building (storage, swap, unlock, debris).
    virtual void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) = 0;
    // Asks the server for its copy of the building, unless a verification is pending.
    virtual void VerifyBuilding() = 0;
    // Skips the construction for hard currency, charged when the server names the price.
    virtual void SkipConstructionTimer() = 0;
    virtual void OnUpgradeMapObjectSuccess() = 0;
};

}  // namespace fd
