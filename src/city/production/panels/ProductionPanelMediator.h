#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelMediator.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

class AddRewardItemSignal;
class ApplyFilterToReadyProducts;
class DraggableItem;
class DraggableProductItem;
class DragReceiver;
class IDraggableItem;
class IGameConfigData;
class IIconProvider;
class IPlayerProfile;
class IProduceSlot;
class IProduceSlotView;
class IProducingItemData;
class IProductionBuilding;
class IProductsData;
class ISkipTimerHelper;
class OnHudBottomPanelIsVisibleSignal;
class OnHudButtonsIsClickableSignal;
class ProductionPanelView;
class StartSpentProductsAnimationSignal;

// The services a production panel calls beside its bases', and the parts of its logic that do not
// depend on its types.
class ProductionPanelServices {
public:
    ProductionPanelServices() = default;
    ProductionPanelServices(const ProductionPanelServices&) = delete;
    ProductionPanelServices& operator=(const ProductionPanelServices&) = delete;
    virtual ~ProductionPanelServices();

    void Inject(ioc::Injector& in);
    IProductsData* jProductsData = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    ApplyFilterToReadyProducts* jApplyFilterToReadyProducts = nullptr;
    StartSpentProductsAnimationSignal* jStartSpentProductsAnimationSignal = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    // When bound: the product icons.
    IIconProvider* jIconProvider = nullptr;
    // When bound: the skip prices of the slots; without it a skip is free.
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    // Its skip price table, when no skip price helper is bound.
    IGameConfigData* jGameConfigData = nullptr;

    // The recipes of `building` whose products the player's level has unlocked, and the others, in
    // the building's order.
    std::vector<std::shared_ptr<IProducingItemData>> UnlockAvailableProducts(
        const IProductionBuilding& building) const;
    std::vector<std::shared_ptr<IProducingItemData>> LockAvailableProducts(
        const IProductionBuilding& building) const;
    // The locked slots of `building`, in slot order.
    static std::vector<std::shared_ptr<IProduceSlot>> LockedSlots(const IProductionBuilding& building);
    bool IsUnlockedForPlayer(const IProducingItemData& recipe) const;
    // Whether the warehouse holds every input of `recipe` in the amount needed.
    bool HasAllIncomingResources(const IProducingItemData& recipe) const;
    // The price of skipping `slot` now (see SlotSkipPrice).
    int SkipPrice(const IProduceSlot& slot) const;
    // The skip prices: the bound helper, else one of the panel's own over the game configuration.
    ISkipTimerHelper* SkipPrices() const;

private:
    std::shared_ptr<ISkipTimerHelper> m_ownSkipPrices;
};

// The base of the panels of producing buildings (factories, animal buildings, mines), opened with
// the building model through ShowWindowSignal: it shows the building's recipes on its cards and its
// slots as slot views, starts production when a card is dropped on the panel's drop area (buying
// missing inputs through the not-enough-resources popup), skips (at the price of the seconds left,
// asked through the premium popup), collects and unlocks slots, leads to the upgrade, and steps
// to the other buildings of its kind on the map. While shown, the building's ready-product icons
// are hidden, the city around it greyed, and the HUD's bottom panel hidden with its buttons not
// clickable. The building model talks to the server; the panel never does. Main thread only.
//
// Its members are defined in ProductionPanelMediator.cpp for the panels that use it.
template <typename TBuildingType, typename TView, typename TKey = TView>
class ProductionPanelMediator : public BuildingPanelMediator<TBuildingType, TView, TKey>,
                                public ProductionPanelServices {
    using Base = BuildingPanelMediator<TBuildingType, TView, TKey>;

public:
    ProductionPanelMediator();
    ~ProductionPanelMediator() override;

    void Inject(ioc::Injector& in) override;
    void OnRemove() override;

    DraggableProductItem* CurrentDraggableProductItem() const;
    const std::shared_ptr<IProducingItemData>& SelectedProducingData() const {
        return _selectedProducingData;
    }
    const std::vector<std::shared_ptr<IMapObject>>& ProductionBuildings() const {
        return _productionBuildings;
    }
    int CurrentMineIndex() const { return _currentMineIndex; }
    IProduceSlotView* CurrentPreviewSlot() const { return _currentPreviewSlot; }

    // Entry points of the panel's widgets (public for the panel's tests and the tutorial).
    void OnUnlockNewSlotClick();
    void OnSkipSlotClicked(IProduceSlotView* slotView);
    void OnSlotCollected(IProduceSlotView* slotView);
    void OnUpgradeBuildingClick();
    void OnNextMinePressed() { SwitchAmongModels(true); }
    void OnPreviousMinePressed() { SwitchAmongModels(false); }

protected:
    void Show(const std::any& param) override;
    void OnHidden() override;

    // Greys the city around the building (the base's grey mode); a panel may keep it off.
    virtual void SetGrayscaleMode(bool active);
    virtual void Init();
    virtual IProduceSlotView* AddProductionSlot();
    virtual void RemoveProductionSlot(IProduceSlotView* slotView);
    virtual void SetAvailableProducts();
    virtual void PopulateItems();
    virtual void OnCenterProductExit(IDraggableItem* item, DragReceiver* receiver);
    virtual void OnCenterProductEnter(IDraggableItem* item, DragReceiver* receiver);
    virtual void OnCenterProductDropped(IDraggableItem* item, DragReceiver* receiver);
    virtual void CreateInstanceProvider() = 0;
    virtual IProduceSlotView* CreateInstance() = 0;
    virtual void RemoveInstance(IProduceSlotView* slotView) = 0;
    virtual bool HasPlayerAllIncomingResources(const IProducingItemData& recipe) const = 0;
    virtual void SetProductionSlots() = 0;
    virtual void OnProduceSlotObjectDropped(IProduceSlotView* slotView) = 0;
    virtual void OnProduceSlotDragEnter(IProduceSlotView* slotView) = 0;

    void UpdatePanel();
    void SetNewButtonSlot();
    void OnProductDragStarted(DraggableItem* card);
    void OnProductDragEnded(DraggableItem* card);
    void ShowSlotPreview(IDraggableItem* item);
    void HideSlotPreview();
    // Starts `recipe` (none: the dragged card's) in `slot`, buying missing inputs first.
    void TryProduceGood(const std::shared_ptr<IProduceSlot>& slot,
                        std::shared_ptr<IProducingItemData> recipe);
    void AnimateConsumingResources(const IProducingItemData& recipe);
    void SkipSlot(IProduceSlotView* slotView);
    void SwitchAmongModels(bool next);
    // The first slot of the building, in slot order, that holds no recipe; none without.
    std::shared_ptr<IProduceSlot> FirstEmptySlot() const;
    // The view, while one is shown.
    TView* PanelView() const;
    // The model as a production building.
    IProductionBuilding* Building() const;

    bool _isFirstTime = false;
    bool _isInitialized = false;
    std::shared_ptr<IProducingItemData> _selectedProducingData;
    std::vector<std::shared_ptr<IMapObject>> _productionBuildings;
    IProduceSlotView* _currentPreviewSlot = nullptr;
    int _currentMineIndex = 0;
    signals::ConnectionGroup m_once;

private:
    void StartProduction(const std::shared_ptr<IProduceSlot>& slot,
                         const std::shared_ptr<IProducingItemData>& recipe);
    void ShowNotEnoughSpace(IProduceSlotView* slotView, bool skip);

    engine::ObjectRef<DraggableProductItem> m_currentCard;
    Id_IMapObject m_shownMapId;
    signals::ConnectionGroup m_model;
    std::map<IProduceSlotView*, signals::ConnectionGroup> m_slotListeners;
};

}  // namespace fd
