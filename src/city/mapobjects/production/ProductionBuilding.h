#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/data/shop/BuildingSlotData.h"
#include "platform/signals/Signal.h"

namespace fd {

class IProduceSlot;
struct ProductionRules;

// The base model of every building that produces in slots (see IProductionBuilding). The kinds
// decide how long the queue in front of a new recipe is (QueueProductionTime), what a confirmed
// finish dispatches (FinishVerifyProduceGood) and whether a start takes the inputs
// (RemoveResources).
//
// What it refuses, each logged and changing nothing: a start in a slot that is not unlocked,
// empty and free of a request, or whose inputs the warehouse lacks; a skip of a waiting slot; a
// ship of a slot that is not finished or is waiting; an unlock below the slot's price. A building
// type without slot configuration logs "WRONG CONFIG!" and gets no locked slot. Main thread only.
class ProductionBuilding : public MapBuilding, public virtual IProductionBuilding {
public:
    ProductionBuilding();
    ~ProductionBuilding() override;

    // "produce_slot", "slots_available", "rules" ("available_producing_goods", "slot_hard_cost",
    // "available_module"), "free_slots". A recipe or slot that cannot be read is logged and left
    // out; the rest of the building is read.
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    // IProductionBuilding.
    int MaximalSlotsCount() const override { return m_maximalSlotsCount; }
    int AvailableSlotsCount() const override { return m_availableSlotsCount; }
    void AvailableSlotsCount(int value) { m_availableSlotsCount = value; }
    const std::vector<std::shared_ptr<IProducingItemData>>& AvailableProducingGoods() const override;
    const std::vector<std::shared_ptr<IProduceSlot>>& CurrentProduceSlots() const override { return m_slots; }
    void CurrentProduceSlots(std::vector<std::shared_ptr<IProduceSlot>> slots) override;
    SlotEvent& StartedProduction() override { return m_startedProduction; }
    SlotEvent& OnFinishProduction() override { return m_onFinishProduction; }
    SlotEvent& OnConfirmFinishProduction() override { return m_onConfirmFinishProduction; }
    SlotEvent& OnSlotShipped() override { return m_onSlotShipped; }
    bool HasEmptySlot() const override;
    int CalculateSlotUnlockPrice() const override;
    bool IsProductionEmpty() const override;
    bool HasProductsToCollect() const override;
    bool IsProduced() const override;
    void StartProduceGood(const std::shared_ptr<IProducingItemData>& recipe,
                          const std::shared_ptr<IProduceSlot>& slot,
                          std::function<void(int)> onSuccess) override;
    void SkipSlot(const std::shared_ptr<IProduceSlot>& slot, SlotCallback callback) override;
    void ShipProduct(const std::shared_ptr<IProduceSlot>& slot, SlotCallback onSuccess) override;
    void UnlockSlot(const std::shared_ptr<IProduceSlot>& slot) override;

    int FreeSlotsCount() const { return m_freeSlotsCount; }
    const std::vector<SlotData>& SlotPrices() const { return m_slotData; }
    const std::shared_ptr<ProductionRules>& ProductionRulesData() const { return m_rules; }
    bool DisableUpdateSlots() const { return DisablesSlotUpdates(); }

    // Overrides of the building.
    bool IsNeedRoad() const override { return true; }
    void InitializeBuildingTimers() override;
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    void FinishBuilding() override;
    using MapBuilding::SyncServerModel;
    void SyncServerModel(IMapBuilding* model) override;

protected:
    // The kinds' decisions.
    virtual float QueueProductionTime() const = 0;
    virtual void FinishVerifyProduceGood(const std::shared_ptr<IProduceSlot>& slot) = 0;
    // Takes the recipe's inputs from the warehouse; false, taking nothing, when it lacks some.
    virtual bool RemoveResources(const IProducingItemData& recipe);
    // Finishing construction leaves the slots as they are (animal buildings).
    virtual bool DisablesSlotUpdates() const { return false; }
    // A slot's timer ran out: asks the server to confirm.
    virtual void OnFinishProduceGoodLocal(const std::shared_ptr<IProduceSlot>& slot,
                                          const std::shared_ptr<IProducingItemData>& recipe);

    // The recipe's production time under the city's happiness boost.
    float BoostedProductionTime(const IProducingItemData& recipe) const;
    // Appends the unlocked slots up to AvailableSlotsCount and the next locked one.
    void AddMissingSlots();
    // Makes a new slot through the container (a plain one without it).
    std::shared_ptr<IProduceSlot> MakeSlot(int slotId, bool unlocked) const;
    // Listens (once) to the slot's finish with OnFinishProduceGoodLocal; Unsubscribe stops it.
    void SubscribeFinish(const std::shared_ptr<IProduceSlot>& slot);
    void UnsubscribeFinish(const std::shared_ptr<IProduceSlot>& slot);
    // The product and experience of a run, granted at once (ship and skip).
    void GrantProduct(const IProducingItemData& recipe);
    // This building as a shared_ptr of the map object; null when no shared_ptr owns it.
    std::shared_ptr<IMapObject> SelfObject();

private:
    // The slot configuration of the building type; false, logged "WRONG CONFIG!", without one.
    bool TakeSlotData();
    void SortRecipes();
    void Verify(const std::shared_ptr<IProduceSlot>& slot);
    void OnVerified(const std::shared_ptr<IProduceSlot>& slot, int timeLeft);
    void OnStartAnswered(const std::shared_ptr<IProduceSlot>& slot, int id,
                         const std::function<void(int)>& onSuccess);

    std::vector<std::shared_ptr<IProduceSlot>> m_slots;  // "produce_slot"
    int m_availableSlotsCount = 0;                       // "slots_available"
    std::shared_ptr<ProductionRules> m_rules;            // "rules"
    int m_freeSlotsCount = 0;                            // "free_slots"
    int m_maximalSlotsCount = 0;
    std::vector<SlotData> m_slotData;
    bool m_hasSlotData = false;
    bool m_wrongConfigLogged = false;
    SlotEvent m_startedProduction;
    SlotEvent m_onFinishProduction;
    SlotEvent m_onConfirmFinishProduction;
    SlotEvent m_onSlotShipped;
    std::map<const IProduceSlot*, signals::ScopedConnection> m_finishListeners;
};

}  // namespace fd
