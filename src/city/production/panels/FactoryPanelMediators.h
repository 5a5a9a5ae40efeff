#pragma once

#include <list>
#include <memory>
#include <vector>

#include "city/mapobjects/IProductionBuilding.h"
#include "city/production/panels/ProductionPanelMediator.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "core/pools/IVantorPool.h"
#include "platform/ui/PointerEvents.h"

namespace fd {

class AnimalsPanelView;
class CarouselScrollView;
class DraggableFoodForAnimal;
class FactoryPanelView;
class FactoryProduceSlotView;
class GameCameraSettings;
class SignalOnProductsStateChanged;

// What the factory and the animals panel share beside the production panel base: the recipes on
// the wheel (refilled as slots come into view), the ingredients panel of the selected recipe, the
// slot queue (the running slot with the least time left first, then the finished ones, the other
// running ones by time and the empty ones), the slot views from the one pool bound in the
// container, the camera centred over the building, the podium on it and the production lane as a
// second drop target. Main thread only.
template <typename TView, typename TKey>
class FactoryLikePanelMediator : public ProductionPanelMediator<IFactoryObject, TView, TKey> {
    using Base = ProductionPanelMediator<IFactoryObject, TView, TKey>;

public:
    FactoryLikePanelMediator();
    ~FactoryLikePanelMediator() override;

    void Inject(ioc::Injector& in) override;
    GameCameraSettings* jGameCameraSettings = nullptr;
    IVantorPool<FactoryProduceSlotView>* jProduceSlotsPool = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;

    // The unlocked slots of `building` in queue order.
    static std::vector<std::shared_ptr<IProduceSlot>> UnlockedSlots(const IProductionBuilding& building);
    // The unlocked ones of `slots` in queue order.
    static std::vector<std::shared_ptr<IProduceSlot>> UnlockedSlots(
        const std::vector<std::shared_ptr<IProduceSlot>>& slots);
    const std::vector<std::shared_ptr<IProducingItemData>>& CurrentItems() const { return _currentItems; }

    // The wheel's callbacks.
    void OnCarouselValueChangeBegin(CarouselScrollView* carousel, int index);
    void OnCarouselSelectedProductChanged(CarouselScrollView* carousel, int index);
    void OnCarouselItemClicked(CarouselScrollView* carousel, int index);
    void OnCarouselItemPick(CarouselScrollView* carousel, int index, const ui::PointerEventData& data);
    void OnCarouselItemPickEnd(CarouselScrollView* carousel, int index, const ui::PointerEventData& data);
    void OnCarouselItemVisibilityChanged(CarouselScrollView* carousel, int slotIndex, bool visible,
                                         int offset);
    void OnProductsStateChanged();

protected:
    void Init() override;
    void OnShown() override;
    void OnHidden() override;
    void FocusOnBuilding() override;
    void SetGrayscaleMode(bool active) override;
    void PopulateItems() override;
    void SetAvailableProducts() override;
    IProduceSlotView* AddProductionSlot() override;
    void RemoveProductionSlot(IProduceSlotView* slotView) override;
    void CreateInstanceProvider() override;
    IProduceSlotView* CreateInstance() override;
    void RemoveInstance(IProduceSlotView* slotView) override;
    bool HasPlayerAllIncomingResources(const IProducingItemData& recipe) const override;
    void SetProductionSlots() override;
    void OnProduceSlotObjectDropped(IProduceSlotView* slotView) override;
    void OnProduceSlotDragEnter(IProduceSlotView* slotView) override;
    // Selects the second card of 3 to 5 recipes when it is unlocked, else the first.
    void SelectFirstOrSecond(int count);

    std::vector<std::shared_ptr<IProducingItemData>> _currentItems;

private:
    void PlacePodium();
    void ReturnPodium();

    engine::ObjectRef<engine::GameObject> m_podium;
    signals::ConnectionGroup m_lane;
    signals::ScopedConnection m_products;
    std::vector<std::shared_ptr<FactoryProduceSlotView>> m_taken;
};

// The panel of a factory, opened with the building (ShowWindowSignal under IFactoryPanelView).
class FactoryPanelMediator final : public FactoryLikePanelMediator<FactoryPanelView, IFactoryPanelView> {};

// The panel of an animal building, opened with the building (ShowWindowSignal under
// IAnimalsPanelView): its food, dragged from the ingredients panel onto the building or the lane,
// produces the selected recipe, and its arrows step among the animal buildings of the same type in
// the sector, wrapping at the ends.
class AnimalsPanelMediator final : public FactoryLikePanelMediator<AnimalsPanelView, IAnimalsPanelView> {
    using Base = FactoryLikePanelMediator<AnimalsPanelView, IAnimalsPanelView>;

public:
    const std::list<std::shared_ptr<IMapObject>>& SameAnimals() const { return _sameAnimals; }
    void OnClickSelectAnimalLeft() { SelectAnimal(false); }
    void OnClickSelectAnimalRight() { SelectAnimal(true); }

protected:
    void OnShown() override;
    void OnHidden() override;
    void PopulateItems() override;
    void OnCenterProductDropped(IDraggableItem* item, DragReceiver* receiver) override;

private:
    void SelectAnimal(bool right);
    void EnableRayCastForBuilding();
    void DisableRayCastForBuilding();

    std::list<std::shared_ptr<IMapObject>> _sameAnimals;
    engine::ObjectRef<DraggableFoodForAnimal> _draggableFood;
};

}  // namespace fd
