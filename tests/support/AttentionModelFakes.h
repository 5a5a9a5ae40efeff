/*
 * Supplies map objects whose answers to the attention rules come straight from public fields.
 * AttentionModelState holds the state common to buildings; each kind adds the interfaces that mark
 * it as that kind, and those that wait for something also take RequirementsRole. A test builds the
 * object, sets the fields a rule step reads and then runs the rule. Fields do not follow one
 * another: fulfilling a requirement does not mark a site repaired, and adding a deposit does not
 * lower what remains. Most commands are empty, so a rule that calls one leaves the object as it
 * was.
 */
#pragma once

// Doubles of the map object kinds the attention policies read whose models are not built yet
// (castle and seaport repair sites, dwellings, ruins, characters and cars, factories and mines,
// debris, platforms, generator houses): every state a rule step reads is a field the test sets.
// Header-only; free of the test framework.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/ISeaportBuilding.h"
#include "city/mapobjects/IUnlockableByCondition.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "data/helpers/ProductsToUnlock.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/BuildingKindFakes.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/MapCharacterData.h"

namespace fd::test {

// A building whose every state the attention steps read is a field: built, connected and
// unlocked unless the test says otherwise.
class AttentionModelState : public StubMapBuilding {
public:
    using StubMapBuilding::CharacterId;
    using StubMapBuilding::CollectReady;
    using StubMapBuilding::FreeRepair;
    using StubMapBuilding::IsConnectedToGeneralRoad;
    using StubMapBuilding::IsLocked;
    using StubMapBuilding::IsNeedWorker;
    using StubMapBuilding::IsRemovedBuilding;
    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::ProductsToUnlock;

    Id_IMapObject MapID() const override { return mapId; }
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(typeId); }
    int Level() const override { return level; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    bool IsLocked() const override { return locked; }
    bool FreeRepair() const override { return freeRepair; }
    bool CanBeUpgraded() const override { return canBeUpgraded; }
    int BuildingUnlockLevel() const override { return buildingUnlockLevel; }
    // Null until the test assigns a list, so a locked building has no unlock products by default,
    // which differs from having an empty list.
    std::shared_ptr<IProductsToUnlock> ProductsToUnlock() const override { return productsToUnlock; }
    bool IsNeedRoad() const override { return needRoad; }
    bool IsConnectedToGeneralRoad() const override { return connected; }
    bool IsUpgradingNow() const override { return upgrading; }
    bool IsRemovedBuilding() const override { return removed; }
    bool IsNeedWorker() const override { return needWorker; }
    // Fixed, unlike its neighbours: no field can make one of these buildings unconstructed.
    bool IsConstructed() const override { return true; }
    std::shared_ptr<MapCharacterData> CharacterOrderData() const override { return order; }
    std::shared_ptr<IQuest> QuestData() const override { return quest; }
    // Writes the field the getter reads, so a quest attached by the code under test can be seen in
    // `quest`.
    void QuestData(std::shared_ptr<IQuest> value) override { quest = std::move(value); }
    bool CollectReady() const override { return collectReady; }
    int CharacterId() const override { return characterId; }

    // Each object starts with this same id. A test with several objects that are told apart by id
    // has to give them different ones.
    Id_IMapObject mapId{21};
    int typeId = 7;
    int level = 1;
    // Kinds with a fixed type overwrite this in their constructor. The others keep None until the
    // test sets it.
    MapObjectintTypes kind = MapObjectintTypes::None;
    bool locked = false;
    bool freeRepair = false;
    bool canBeUpgraded = false;
    int buildingUnlockLevel = 0;
    std::shared_ptr<IProductsToUnlock> productsToUnlock;
    // Needing a road and being connected are separate answers. The defaults describe a building
    // with no road problem; one that is cut off takes needRoad = true and connected = false.
    bool needRoad = false;
    bool connected = true;
    bool upgrading = false;
    bool removed = false;
    bool needWorker = false;
    // The order and the quest start as null, meaning that the building has neither.
    std::shared_ptr<MapCharacterData> order;
    std::shared_ptr<IQuest> quest;
    bool collectReady = false;
    int characterId = -1;
};

// The products that open a locked building, as a list the test fills.
class ProductsToUnlockList final : public IProductsToUnlock {
public:
    // One product and its count, fixed at construction. To change a requirement, the test replaces
    // the entry in `items`.
    class Item final : public IProductsToUnlockItem {
    public:
        Item(int product, int count) : m_product(product), m_count(count) {}
        Id<Product> ProductID() const override { return m_product; }
        int Count() const override { return m_count; }

    private:
        Id<Product> m_product;
        int m_count;
    };
    // Returns the live list, so entries added after the building received its pointer are visible
    // too.
    const std::vector<std::shared_ptr<IProductsToUnlockItem>>& Products() const override { return items; }
    // Entries are neither merged nor checked: Add(3, 2) followed by Add(3, 1) leaves two items for
    // product 3, with counts 2 and 1, not one item with 3.
    void Add(int product, int count) { items.push_back(std::make_shared<Item>(product, count)); }
    std::vector<std::shared_ptr<IProductsToUnlockItem>> items;
};

// A consumer of map objects with its requirements and its fulfilment.
class RequirementsRole : public IMapObjectConsumer, public IFulfillable {
public:
    // Compares addresses, so only the very object in `required` matches; another with the same id
    // does not. While `required` is null nothing matches, because a reference never has a null
    // address.
    bool Requires(const IMapObject& mapObject) const override { return required == &mapObject; }
    // Stays false even when `required` is set: the role does not search the map for providers.
    bool HasAvailableProviders() const override { return false; }
    bool HasRequirements() const override { return hasRequirements; }
    bool IsFulfilled() const override { return fulfilled; }

    const IMapObject* required = nullptr;
    // By default the object has requirements and they are not met, which is the waiting state. The
    // two flags are independent, so a test that wants no requirements clears this one and decides
    // separately about `fulfilled`.
    bool hasRequirements = true;
    bool fulfilled = false;
};

// A dwelling: a deposit consumer, a consumer of required objects and a mergeable.
class AttentionDwelling final : public AttentionModelState,
                                public IDwellingHouseMapObject,
                                public RecordingConsumer<IDepositConsumer>,
                                public RequirementsRole,
                                public IMergeable {
public:
    // `kind` belongs to the base class, so it can only be assigned in the body, not in the
    // initializer list. The same holds for the other kinds below.
    AttentionDwelling() { kind = MapObjectintTypes::DwellingHouse; }
    void TryClaimReward() override {}
    void UpdateUiPiece() override {}
    float TotalDeposit() const override { return totalDeposit; }
    float RemainingDeposit() const override { return remainingDeposit; }
    // Ignores the provider: neither deposit figure moves. A partly filled dwelling is set up
    // directly, for example with totalDeposit 10 and remainingDeposit 4.
    void AddDeposit(IDepositProvider*) override {}
    // Merging is always enabled here, so mergeInProgress is the only merge state a test can vary.
    bool MergeIsEnabled() const override { return true; }
    bool IsMergeInProgress() const override { return mergeInProgress; }

    // Both figures start at 0, which describes a dwelling with no deposit left to pay. Nothing
    // keeps the remaining amount at or below the total.
    float totalDeposit = 0;
    float remainingDeposit = 0;
    bool mergeInProgress = false;
};

// A decoration that merges.
class AttentionDecoration final : public AttentionModelState, public IDecorationMapObject, public IMergeable {
public:
    AttentionDecoration() { kind = MapObjectintTypes::Decoration; }
    int Direction() const override { return 0; }
    int PreviewDirection() const override { return 0; }
    void UpdateUiPiece() override {}
    void Rotate() override {}
    void SyncRotation() override {}
    // The callback is dropped, so code that waits for the removal to succeed never hears back.
    void Remove(std::function<void()> /*onSuccess*/) override {}
    void InitRewardsAfterMerge() override {}
    void ShowRewards() override {}
    bool MergeIsEnabled() const override { return true; }
    bool IsMergeInProgress() const override { return mergeInProgress; }
    bool mergeInProgress = false;
};

// A ruin waiting for its requirements.
class AttentionRuin final : public AttentionModelState,
                            public IRuinMapObject,
                            public RecordingConsumer<IBaseConsumer>,
                            public RequirementsRole {
public:
    // Sets only the type. The waiting state comes from RequirementsRole, whose defaults already
    // describe a ruin with unmet requirements.
    AttentionRuin() { kind = MapObjectintTypes::RuinMapObject; }
};

// A repair site of kind `Kind` (the castle's or the seaport's interface): available once its
// condition is met, repaired once, fulfilled when its requirements are in.
template <typename Kind>
class AttentionRepairSite final : public AttentionModelState,
                                  public Kind,
                                  public IUnlockableByCondition,
                                  public RecordingConsumer<IBaseConsumer>,
                                  public RequirementsRole {
public:
    // Independent of `fulfilled` and `available`: a site whose requirements are in still reads as
    // not repaired until the test says so.
    bool IsRepaired() const override { return repaired; }
    // Hands out the property itself rather than its value, so a rule that keeps the reference sees
    // later changes.
    rx::ReactiveProperty<bool>& IsAvailable() override { return available; }

    bool repaired = false;
    // Starts as true, so the unlock condition counts as met; a test of a closed site sets it to
    // false. The template leaves `kind` at None for both the castle and the seaport.
    rx::ReactiveProperty<bool> available{true};
};
using AttentionCastle = AttentionRepairSite<ICastleBuilding>;
using AttentionSeaport = AttentionRepairSite<ISeaportBuilding>;

// A character on the map, and a car.
class AttentionCharacter final : public AttentionModelState, public ICharacterMapObject {};
// Unlike the character above, which keeps the default None, a car sets its own object type.
class AttentionCar final : public AttentionModelState, public ICarMapObject {
public:
    AttentionCar() { kind = MapObjectintTypes::Car; }
};

// A generator house and a flora building with their characters' orders.
class AttentionGeneratorHouse final : public AttentionModelState, public IGeneratorHouseMapObject {
public:
    AttentionGeneratorHouse() { kind = MapObjectintTypes::Generator; }
};
// Has no constructor, so `kind` stays None unless the test sets it. Its character's order comes
// from the base field `order`.
class AttentionFlora final : public AttentionModelState, public IFloraBuilding {};

// A factory or a mine (`Kind`), producing or not.
template <typename Kind>
class AttentionProducer final : public AttentionModelState, public Kind {
public:
    bool IsProductionEmpty() const override { return productionEmpty; }
    // The one switch of the producer: true makes IsProductionEmpty true and IsProduced false, and
    // false reverses both. Slots are not consulted, so filling `slots` does not end the empty
    // state. `kind` is left at None for factory and mine alike.
    bool productionEmpty = true;

    // The rest of a production building answers as an idle one.
    int MaximalSlotsCount() const override { return 0; }
    int AvailableSlotsCount() const override { return 0; }
    const std::vector<std::shared_ptr<IProducingItemData>>& AvailableProducingGoods() const override {
        return recipes;
    }
    const std::vector<std::shared_ptr<IProduceSlot>>& CurrentProduceSlots() const override { return slots; }
    // Replaces the list without raising a slot event or touching productionEmpty.
    void CurrentProduceSlots(std::vector<std::shared_ptr<IProduceSlot>> value) override {
        slots = std::move(value);
    }
    // All four events are one object. Dispatching slotEvent reaches the listeners of start,
    // finish, confirmation and shipping together, so it cannot stand for just one of them.
    IProductionBuilding::SlotEvent& StartedProduction() override { return slotEvent; }
    IProductionBuilding::SlotEvent& OnFinishProduction() override { return slotEvent; }
    IProductionBuilding::SlotEvent& OnConfirmFinishProduction() override { return slotEvent; }
    IProductionBuilding::SlotEvent& OnSlotShipped() override { return slotEvent; }
    bool HasEmptySlot() const override { return false; }
    int CalculateSlotUnlockPrice() const override { return -1; }
    // Constant, so goods ready to collect are not shown through this call, even when
    // productionEmpty is false.
    bool HasProductsToCollect() const override { return false; }
    bool IsProduced() const override { return !productionEmpty; }
    // Starts nothing and never calls the callback; the same goes for SkipSlot and ShipProduct.
    // Code that continues only in its callback stops here.
    void StartProduceGood(const std::shared_ptr<IProducingItemData>&, const std::shared_ptr<IProduceSlot>&,
                          std::function<void(int)>) override {}
    void SkipSlot(const std::shared_ptr<IProduceSlot>&, IProductionBuilding::SlotCallback) override {}
    void ShipProduct(const std::shared_ptr<IProduceSlot>&, IProductionBuilding::SlotCallback) override {}
    void UnlockSlot(const std::shared_ptr<IProduceSlot>&) override {}

    std::vector<std::shared_ptr<IProducingItemData>> recipes;
    std::vector<std::shared_ptr<IProduceSlot>> slots;
    IProductionBuilding::SlotEvent slotEvent;
};
using AttentionFactory = AttentionProducer<IFactoryObject>;
using AttentionMine = AttentionProducer<IMineObject>;

// Debris: delivered whole to a consumer, or dropped as a deposit.
class AttentionDebris final : public AttentionModelState,
                              public IDebrisBuilding,
                              public IMapObjectProvider,
                              public IDepositProvider {
public:
    AttentionDebris() { kind = MapObjectintTypes::Debris; }
    // Answers from the flag alone, without looking at any consumer. It is separate from
    // depositAmount, so a test can choose whole delivery, a deposit, both or neither.
    bool HasAvailableMapObjectConsumers() const override { return hasConsumers; }
    int DepositAmount() const override { return depositAmount; }
    bool hasConsumers = false;
    // Starts at 1, so debris has something to deposit unless the test sets 0.
    int depositAmount = 1;
};

// A platform that asks for requirements.
class AttentionPlatform final : public AttentionModelState,
                                public IPlatformMapObject,
                                public RequirementsRole {
public:
    AttentionPlatform() { kind = MapObjectintTypes::PlatformMapObject; }
    // Occupies no cells, and ContainsPoint agrees by answering false for every point. A rule that
    // depends on where the platform lies gets nothing from this fake.
    std::vector<engine::Vector2Int> Points() const override { return {}; }
    bool ContainsPoint(engine::Vector2Int) const override { return false; }
};

}  // namespace fd::test
