#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "data/tutorial/PointerMode.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

class CollectMapBuildingSignal;
class ICropBuilding;
class IMineObject;
class IProductionBuilding;
class IUIManager;
class OnProductProduceAndCollectSignal;
class Product;
class SignalFactoryProduceSlotFinished;
class SignalOnCityOrderAwardTaken;
class SignalOnMineProduceSlotFinished;
class SignalOnOrderTruckTripFinished;
class ShowWindowSignal;
class SignalOnShownPanel;
class TutorialMapObjects;
class UIPanelView;

// The goods kinds: collecting, speeding up, harvesting and shipping products, an order's reward
// and trucks, and the crop fields. Each listens only while active.

// Waits until the building has nothing finished and nothing running left; done before activation
// when it has neither. It points at nothing (no product object is shown for it).
class TutorialActionCollectProducedProducts final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Set(std::shared_ptr<IProductionBuilding> building) { _building = std::move(building); }
    bool HasProductsToCollect() const;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionCollectProducedProducts"; }
    void OnProductProduceAndCollect(const std::shared_ptr<IMapObject>& mapObject, int product, int amount);
    void OnProduceProduced(Id_IMapObject productionBuildingId);

    OnProductProduceAndCollectSignal* jOnProductProduceAndCollectSignal = nullptr;
    SignalOnMineProduceSlotFinished* jSignalOnMineProduceSlotFinished = nullptr;

private:
    void HighlightProduct();

    std::shared_ptr<IProductionBuilding> _building;
    signals::ConnectionGroup m_listeners;
};

// Opens the mine or factory panel of `ProductionBuilding` (unless it is shown), points at the
// skip button of its first slot and completes when a slot of that building finishes. A building
// that is neither a mine nor a factory opens nothing; its slot's finish still completes it.
class TutorialActionFinishFactoryOrMineProduction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionFinishFactoryOrMineProduction"; }
    void OnPanelShown(UIPanelView* view);
    void OnFinished(Id_IMapObject mapID);

    std::shared_ptr<IProductionBuilding> ProductionBuilding;
    fd::PointerMode HighlightPointerMode = fd::PointerMode::Tap;

    IUIManager* jUIManager = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalFactoryProduceSlotFinished* jSignalFactoryProduceSlotFinished = nullptr;
    SignalOnMineProduceSlotFinished* jSignalOnMineProduceSlotFinished = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;

private:
    void HighlightSkipButton();
    engine::GameObject* SkipButtonObject() const;
    UIPanelView* Panel() const;
    std::optional<std::type_index> PanelType() const;

    signals::ConnectionGroup m_listeners;
};

// Waits until product `ProductId` is collected from the mine `GetMineFunc` finds; done before
// activation when no slot of the mine makes it. The first collection of the mine after activation
// decides: of another product, the action stops listening.
class TutorialActionHarvestItemFromMine final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionHarvestItemFromMine"; }
    void OnMineCollected(const std::shared_ptr<IMapObject>& mapObject, int product, int amount);

    Id<Product> ProductId;
    std::function<std::shared_ptr<IMineObject>()> GetMineFunc;

    OnProductProduceAndCollectSignal* jOnProductProduceAndCollectSignal = nullptr;

private:
    std::shared_ptr<IMineObject> _mine;
    signals::ScopedConnection m_collected;
};

// Waits until building `BuildingWithReadyProducts` (any building when none) has handed over its
// ready products: of `Product` once no slot makes it any more, of any product once no slot is
// finished.
class TutorialActionShipProductFromFactory final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionShipProductFromFactory"; }
    void OnShip(const std::shared_ptr<IMapObject>& mapObject, int product, int amount);

    std::optional<Id<fd::Product>> Product;
    std::optional<Id_IMapObject> BuildingWithReadyProducts;

    OnProductProduceAndCollectSignal* jOnProductProduceAndCollectSignal = nullptr;

private:
    bool IsHandedOver(const IProductionBuilding& building) const;

    signals::ScopedConnection m_shipped;
};

// Completes at the first city order reward taken after its activation.
class TutorialActionCollectCityOrderReward final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionCollectCityOrderReward"; }
    void OnCityOrderAwardTaken();

    SignalOnCityOrderAwardTaken* jSignalOnCityOrderAwardTaken = nullptr;

private:
    signals::ScopedConnection m_taken;
};

// Completes when truck `_truckPosition` finishes a trip after activation; a premium purchase popup
// shown meanwhile gets the pointer on its yes button.
class TutorialActionWaitForOrderTruck final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void SetParams(int truckIndex) { _truckPosition = truckIndex; }
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionWaitForOrderTruck"; }
    void OnShownPanel(UIPanelView* view);
    void OnOrderTruckTripFinished(int truckIndex);

    SignalOnOrderTruckTripFinished* jSignalOnOrderTruckTripFinished = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;

private:
    int _truckPosition = -1;
    signals::ConnectionGroup m_listeners;
};

// The crop kinds. Our fields grow by merging and send no growing signals: the planting and
// ready-to-harvest kinds complete at their activation; the harvested kind when its field reports
// its harvest, the start-harvest kind when every target field has. Each logs "NOT IMPLEMENTED "
// once (the growing behaviour they were written for does not exist here) and never leaves a veil
// up while it waits.
class CropTutorialAction : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;

    CollectMapBuildingSignal* jCollectMapBuildingSignal = nullptr;

protected:
    void LogNotImplementedOnce();
    // Whether the kind completes as soon as it is active.
    virtual bool CompletesAtActivation() const = 0;
    // A field reported its harvest.
    virtual void OnFieldCollected(const std::shared_ptr<IMapObject>& /*field*/) {}

private:
    bool m_logged = false;
    signals::ScopedConnection m_collected;
};

class TutorialActionCropsHarvested final : public CropTutorialAction {
public:
    void SetBuildingModel(std::shared_ptr<ICropBuilding> building) { _building = std::move(building); }
    std::string ClassName() const override { return "TutorialActionCropsHarvested"; }

protected:
    bool CompletesAtActivation() const override { return _building == nullptr; }
    void OnFieldCollected(const std::shared_ptr<IMapObject>& field) override;

private:
    std::shared_ptr<ICropBuilding> _building;
};

class TutorialActionCropsReadyToHarvest final : public CropTutorialAction {
public:
    void SetBuildingModel(std::shared_ptr<ICropBuilding> building) { _building = std::move(building); }
    std::string ClassName() const override { return "TutorialActionCropsReadyToHarvest"; }

protected:
    bool CompletesAtActivation() const override { return true; }

private:
    std::shared_ptr<ICropBuilding> _building;
};

class TutorialActionPlantCrops final : public CropTutorialAction {
public:
    void SetBuildingModel(std::shared_ptr<ICropBuilding> building) { _building = std::move(building); }
    std::string ClassName() const override { return "TutorialActionPlantCrops"; }

protected:
    bool CompletesAtActivation() const override { return true; }

private:
    std::shared_ptr<ICropBuilding> _building;
};

class TutorialActionStartHarvestCrops final : public CropTutorialAction {
public:
    void SetBuildingModel(std::vector<std::shared_ptr<ICropBuilding>> fields);
    std::string ClassName() const override { return "TutorialActionStartHarvestCrops"; }
    const std::vector<std::shared_ptr<ICropBuilding>>& TargetAgrofields() const { return _targetAgrofields; }
    std::size_t HarvestedCount() const { return _harvestedAgrofields.size(); }

protected:
    bool CompletesAtActivation() const override { return _targetAgrofields.empty(); }
    void OnFieldCollected(const std::shared_ptr<IMapObject>& field) override;

private:
    std::vector<std::shared_ptr<ICropBuilding>> _targetAgrofields;
    std::vector<std::shared_ptr<ICropBuilding>> _harvestedAgrofields;
};

}  // namespace fd
