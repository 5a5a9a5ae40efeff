#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "city/mapobjects/IProductionBuilding.h"
#include "city/production/panels/ProductionPanelMediator.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "core/pools/IVantorPool.h"
#include "ui/panels/ProductionPanelView.h"

namespace fd {

class ProduceSlotView;

// The panel of a mine: its products as cards in a row, its unlocked slots as slot views that take
// the dragged cards themselves, and the queue-full note.
//
// Its parts, found by name beside those of ProductionPanelView: "Cards" (the row of
// DraggableProductItem cards) and "SlotTemplate" (the ProduceSlotView the slot pool clones; kept
// switched off). Main thread only.
class MinePanelView final : public engine::CloneableComponent<MinePanelView, ProductionPanelView> {
public:
    static constexpr std::string_view kCards = "Cards";
    static constexpr std::string_view kSlotTemplate = "SlotTemplate";

    MinePanelView() = default;
    MinePanelView(const MinePanelView& other) : CloneableComponent(other) {}

    std::optional<std::type_index> PanelKey() const override { return typeid(IMinePanelView); }
    IProduceSlotView* SlotTemplate() const override;
    std::vector<DraggableProductItem*> DraggableProductItems() const override;
};

// The production panel of a mine, opened with the building (ShowWindowSignal under
// IMinePanelView). A mine needs no input products and runs its slots side by side, so every slot
// view is first in its queue, and a card dragged over an idle slot starts the card's product there
// at once, without waiting for the drop; over a busy slot it starts nothing (and with every slot
// busy the queue-full note shows). Main thread only.
class MinePanelMediator final : public ProductionPanelMediator<IMineObject, MinePanelView, IMinePanelView> {
    using Base = ProductionPanelMediator<IMineObject, MinePanelView, IMinePanelView>;

public:
    MinePanelMediator();
    ~MinePanelMediator() override;

    void Inject(ioc::Injector& in) override;
    IVantorPool<ProduceSlotView>* jProduceSlotsPool = nullptr;

    // The unlocked slots of the shown mine, in its order.
    std::vector<std::shared_ptr<IProduceSlot>> UnlockedSlots() const;

    // The slot views' drag events (public for the panel's tests).
    void OnProduceSlotDragEnter(IProduceSlotView* slotView) override;
    void OnProduceSlotObjectDropped(IProduceSlotView* slotView) override;
    void DragObjectExit(IProduceSlotView* slotView);

protected:
    IProduceSlotView* AddProductionSlot() override;
    void RemoveProductionSlot(IProduceSlotView* slotView) override;
    void CreateInstanceProvider() override;
    IProduceSlotView* CreateInstance() override;
    void RemoveInstance(IProduceSlotView* slotView) override;
    bool HasPlayerAllIncomingResources(const IProducingItemData& recipe) const override;
    void SetProductionSlots() override;

private:
    // Starts the dragged card's product in the slot of `slotView` when that slot is idle.
    void ProduceInIdleSlot(IProduceSlotView* slotView);

    std::vector<std::shared_ptr<ProduceSlotView>> m_taken;
};

}  // namespace fd
