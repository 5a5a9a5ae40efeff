#pragma once

#include <memory>
#include <string>

#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "vocabulary/Id.h"

namespace fd {

class IProduceSlot;
class IProducingItemData;
class IProductionBuilding;
class IUIManager;
class OnProductProduceAndCollectSignal;
class Product;
class SignalMineShipSlot;
class SignalOnMineProduceSlotFinished;
class SignalOnShownPanel;
class UIPanelView;

// Waits until `_product` is produced in slot `_targetSlot` of `_productionBuilding` (done before
// activation when that slot already makes it, or has finished). A shortage popup moves the
// highlight to its buy button, a premium popup to its yes button.
class StartIndustryProductionTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    StartIndustryProductionTutorialAction& SetMembers(
        Id<Product> productId, int targetSlot, std::shared_ptr<IProductionBuilding> productionBuilding);
    // Whether the target slot makes the product; false, logged, while a member is not set.
    bool Check() const;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "StartIndustryProductionTutorialAction"; }

    void OnShownPanel(UIPanelView* panel);
    void OnStarted(const std::shared_ptr<IProduceSlot>& slot,
                   const std::shared_ptr<IProducingItemData>& recipe);
    std::shared_ptr<IProduceSlot> ProduceSlot() const;

    // Off when the step points at the shortage popup itself (only its first one).
    bool PointsAtShortagePopups = true;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;

private:
    Id<Product> _product;
    int _targetSlot = -1;
    std::shared_ptr<IProductionBuilding> _productionBuilding;
    signals::ConnectionGroup m_listeners;
};

// Points at the collect button of each finished slot of `_building` in turn (in its factory or
// mine panel) and completes once the building has nothing left to collect or produce.
class CollectProductionPanelProductTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Set(std::shared_ptr<IProductionBuilding> building) { _building = std::move(building); }
    bool HasProductsToCollect() const;
    std::shared_ptr<IProduceSlot> FindProducedSlot() const;
    void HighlightProduct();
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "CollectProductionPanelProductTutorialAction"; }

    void OnProductProduceAndCollect(const std::shared_ptr<IMapObject>& mapObject, int productId, int amount);
    void OnProduceProduced(Id<IMapObject> mapId);
    void OnMineShipSlot(Id<IMapObject> mapId, const std::shared_ptr<IProduceSlot>& slot);

    IUIManager* jUIManager = nullptr;
    OnProductProduceAndCollectSignal* jOnProductProduceAndCollectSignal = nullptr;
    SignalOnMineProduceSlotFinished* jSignalOnMineProduceSlotFinished = nullptr;
    SignalMineShipSlot* jSignalMineShipSlot = nullptr;

private:
    std::shared_ptr<IProductionBuilding> _building;
    fd::VeilParams _veilParams;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
