#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MMapObject.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/engine/Vector3.h"
#include "vocabulary/Price.h"

namespace fd {

struct SkipAnswer;

// The base model of every building kind: the balance data of a building (price, construction
// time, experience, upgrade and unlock products, lock), the finishing, skipping and upgrading of
// construction, the reconciliation with the server's copy, experience rewards and the link to a
// map character. Each kind derives from it and overrides a few operations. Answers for a building
// removed from the map meanwhile are ignored. Main thread only.
class MapBuilding : public MMapObject, public virtual IMapBuilding {
public:
    MapBuilding();
    ~MapBuilding() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    // IMapBuilding: balance data.
    bool IsLocked() const override { return m_isLocked; }
    void IsLocked(bool value) override { m_isLocked = value; }
    bool FreeRepair() const override { return m_freeRepair; }
    void FreeRepair(bool value) override { m_freeRepair = value; }
    bool CanBeUpgrade() const override { return m_canBeUpgrade; }
    void CanBeUpgrade(bool value) override { m_canBeUpgrade = value; }
    std::vector<std::shared_ptr<IProductForUpgrade>> ProductsForUpgrade() const override {
        return m_productsForUpgrade;
    }
    void ProductsForUpgrade(std::vector<std::shared_ptr<IProductForUpgrade>> value) override {
        m_productsForUpgrade = std::move(value);
    }
    std::shared_ptr<IProductsToUnlock> ProductsToUnlock() const override { return m_productsToUnlock; }
    void ProductsToUnlock(std::shared_ptr<IProductsToUnlock> value) override {
        m_productsToUnlock = std::move(value);
    }
    int UserExpForConstruct() const override { return m_userExpForConstruct; }
    int MaxConstructionTime() const override { return m_maxConstructionTime; }
    void MaxConstructionTime(int value) override { m_maxConstructionTime = value; }
    int ExperienceUp() const override { return m_experienceUp; }
    const Price& CostPrice() const override;
    // No price (the default) is held as none.
    void CostPrice(Price value) override;
    int CharacterId() const override { return m_characterId; }
    void CharacterId(int value) override { m_characterId = value; }
    bool Discoverable() const override { return m_discoverable; }
    void Discoverable(bool value) override { m_discoverable = value; }
    const fd::SplitConfig& GetSplitConfig() const override;

    // Character and gifts.
    std::shared_ptr<MapCharacterData> CharacterOrderData() const override {
        return m_character != nullptr ? m_character->orderData : nullptr;
    }
    std::shared_ptr<IQuest> QuestData() const override {
        return m_character != nullptr ? m_character->questData : nullptr;
    }
    void QuestData(std::shared_ptr<IQuest> value) override;
    signals::Signal<>& QuestUpdate() override { return m_questUpdate; }
    bool IsBlockedOrder() const override { return m_isBlockedOrder; }
    void IsBlockedOrder(bool value) override { m_isBlockedOrder = value; }
    std::vector<std::shared_ptr<CitizenGift>> AvailableGifts() const override {
        return m_character != nullptr ? m_character->gifts : std::vector<std::shared_ptr<CitizenGift>>{};
    }
    void AvailableGifts(std::vector<std::shared_ptr<CitizenGift>> value) override;
    signals::Signal<>& CitizenGiftChanged() override { return m_citizenGiftChanged; }
    // Nothing in the building models sets it.
    bool ReadyOrderShip = false;

    // State.
    ISkipTimerHelper* SkipTimerHelper() override;
    bool HaveProductsForUpgrade() const override;
    bool CanBeUpgraded() const override { return HaveProductsForUpgrade(); }
    int BuildingUnlockLevel() const override;
    bool CollectReady() const override { return m_collectReady; }
    void CollectReady(bool value) override { m_collectReady = value; }
    bool IsFunctional() const override;
    bool IsNeedRoad() const override { return false; }
    bool IsSkipped() const override { return m_isSkippedBuilding; }
    void IsSkipped(bool value) override { m_isSkippedBuilding = value; }

    // Operations.
    void LocalUpdateBuilding(bool addRewardAfterServerCallback) override;
    void OnBuildingVerified(const SyncBuildingResponse& answer) override;
    void UpgradeWithProducts() override;
    void SyncServerModel(IMapObject* model) override;
    void SyncServerModel(IMapBuilding* model) override;
    void AddRewardAfterCreatedBuilding(ExperienceType type) override;
    void SetData(std::shared_ptr<MapCharacterData> data) override;
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    void VerifyBuilding() override;
    void SkipConstructionTimer() override;
    void OnUpgradeMapObjectSuccess() override;

    // Overrides of the base map object.
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition) override;
    void MoveMapObjectVerificated(const MoveMapObjectResponce& answer) override;
    void StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) override;
    void FinishBuildingLocal() override;
    void FinishTimer() override;
    void BuildFinishVerified(const SyncBuildingResponse& answer) override;
    void UpgradeMapObject() override;
    void RewardDiscovery() override;
    std::shared_ptr<IMapObject> Clone() override;

    // Hooks of generator houses and character buildings; nothing in the base.
    virtual void UpdateGeneratorReadyTimer(std::int64_t /*time*/) {}
    virtual void OnLevelUp() {}
    virtual void OnBoosterStateChanged() {}
    virtual void OnRefreshGeneratorNumber() {}
    // `position`: the world position of the tapped view.
    virtual void CollectAtBuildings(engine::Vector3 /*position*/) {}
    virtual void OpenBoosterMenu() {}

protected:
    // Confirms a merge locally: the answer is built from a copy of the catalogue entry of the
    // building's type and level with the building's instance index, and the city's happiness.
    void FinalizeBuildVerification(Id_IMapObject removeMapId, const std::function<void()>& callback);
    // Grants the experience of `type` that the building's balance gives, once per call.
    void RewardExperience(ExperienceType type);
    void ValidateArtData(IMapObject* building);
    // The map object versions, for kinds that skip the building's step.
    void BaseUpgradeMapObject() { MMapObject::UpgradeMapObject(); }
    void BaseFinishBuildingLocal() { MMapObject::FinishBuildingLocal(); }
    // Asks the map of the building's sector to show the upgrade on the building's view.
    void ShowUpgradeOnMapView();
    // The catalogue entry of the building's type at `level`; null without a catalogue or entry.
    std::shared_ptr<IMapObject> CatalogueEntry(int level) const;
    // This building as a shared_ptr; null when no shared_ptr owns it.
    std::shared_ptr<IMapBuilding> SelfBuilding();
    // The experience reward is still to be granted when the server confirms.
    bool addRewardAfterServerCallback = true;

private:
    // Charges the skip at the server's price and reports it.
    void OnSkipAnswered(const SkipAnswer& answer);
    // The flying experience item from the building's view; nothing without a view or icons.
    void FlyExperienceIcon(int amount);

    // The experience the server's confirmation granted before the local finish ran, which the
    // local finish then does not grant again.
    std::optional<ExperienceType> m_experienceGrantedOnConfirm;
    bool m_isSkippedBuilding = false;
    bool m_isLocked = false;                                                // "lock"
    bool m_freeRepair = false;                                              // "free_repair"
    bool m_canBeUpgrade = false;                                            // "isUpgradable"
    std::vector<std::shared_ptr<IProductForUpgrade>> m_productsForUpgrade;  // "products_for_upgrade"
    std::shared_ptr<IProductsToUnlock> m_productsToUnlock;                  // "unlock_products"
    int m_userExpForConstruct = 0;                                          // "user_exp_for_up"
    int m_maxConstructionTime = 0;                                          // "max_construction_time"
    int m_experienceUp = 0;                                                 // "experience_up"
    int m_characterId = 0;                                                  // "character_id"
    // Null for no price: nearly every placed building has none, and a price takes eight words.
    std::shared_ptr<const Price> m_costPrice;  // "cost"
    // The flags side by side (a model per map object).
    bool m_discoverable = false;
    bool m_collectReady = false;
    bool m_isBlockedOrder = false;
    // What a map character brings to the building: made by the first order, quest or gift given
    // (a city's buildings mostly have none).
    struct CharacterParts {
        std::shared_ptr<MapCharacterData> orderData;
        std::shared_ptr<IQuest> questData;
        std::vector<std::shared_ptr<CitizenGift>> gifts;
    };
    CharacterParts& Character();
    std::unique_ptr<CharacterParts> m_character;
    signals::Signal<> m_questUpdate;
    signals::Signal<> m_citizenGiftChanged;
    // Null until read: only the catalogue's splittable buildings have one.
    std::unique_ptr<fd::SplitConfig> m_splitConfig;  // "split_config"
};

}  // namespace fd
