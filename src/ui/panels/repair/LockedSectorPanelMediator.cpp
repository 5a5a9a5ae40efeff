/*
 * Runs the panel in which the player pays for a locked sector by dragging products onto it. Show
 * resolves the sector's view, OnShown reads its price and fills the slots, and each drop goes
 * through ItemReceived to PushProduct, which marks that product as loaded. When no slot has an
 * unloaded product left, UnlockSector takes the whole price at once, buys the sector and hides the
 * panel. Loading a slot therefore takes nothing from the player by itself. The slots' entries
 * carry the loaded state between these steps, and OnHidden undoes what OnShown switched on.
 */
#include "ui/panels/repair/LockedSectorPanelMediator.h"

#include <string>
#include <unordered_map>

#include "city/map/CitySectors.h"
#include "city/mapobjects/Product.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/panels/UpgradeProductSignals.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/logging/Logging.h"
#include "core/resources/LocalAddressableCache.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Image.h"
#include "player/IPlayerResources.h"
#include "trade/DraggableUpgradeItem.h"
#include "ui/hud/tooltips/SpecialItemsTooltip.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/ILockedSectorSprites.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {
namespace {

// One product of the sector's price on a slot; loaded once it is pushed.
class SectorPriceEntry final : public IProductForUpgrade {
public:
    SectorPriceEntry(Id<Product> product, int count) : m_product(product), m_count(count) {}
    Id<Product> ProductID() const override { return m_product; }
    int ProductsCount() const override { return m_count; }
    bool IsLoaded() const override { return m_loaded; }
    void IsLoaded(bool value) override { m_loaded = value; }

private:
    Id<Product> m_product;
    int m_count = 0;
    // Lives as long as the entry. OnShown creates new entries, so a reopened panel starts with
    // nothing loaded.
    bool m_loaded = false;
};

}  // namespace

LockedSectorPanelMediator::LockedSectorPanelMediator() = default;
// Defaulted here, where LocalAddressableCache is a complete type, which destroying m_materials
// requires.
LockedSectorPanelMediator::~LockedSectorPanelMediator() = default;

void LockedSectorPanelMediator::Inject(ioc::Injector& in) {
    BuildingPanelMediator::Inject(in);
    in(jOnHudBottomPanelIsVisibleSignal)(jOnHudButtonsIsClickableSignal)(jSignalOnUpgradeProductPushed)(jSignalOnUpgradeProductPushedReturnObjDispatcher)(jStartSpentProductsAnimationSignal)(jProductsData)(jPlayerProfile)(jUnlockSectorService);
    // These four may stay null when nothing is bound, so every use of them below is guarded by a
    // null check; keep that for new uses.
    in.IfBound(jQueltAnalytics)
        .IfBound(jSoundManager)
        .IfBound(jGlobalMapObjectViewSettings)
        .IfBound(jAddressables);
}

// The cache is created on the first request and kept in m_materials for later ones. Null is a
// possible result, when the settings or addressables are unbound or the asset does not load, and
// callers pass it on as it is.
engine::MaterialPtr LockedSectorPanelMediator::SettingsMaterial(bool selected) {
    if (jGlobalMapObjectViewSettings == nullptr || jAddressables == nullptr) {
        return nullptr;
    }
    if (m_materials == nullptr) {
        m_materials = std::make_unique<LocalAddressableCache<assets::MaterialAsset>>(*jAddressables);
    }
    const std::shared_ptr<assets::MaterialAsset> asset =
        m_materials->LoadAsset(selected ? &jGlobalMapObjectViewSettings->SelectedBuildingMaterial()
                                        : &jGlobalMapObjectViewSettings->FocusedLockedSectorMaterial());
    return asset != nullptr ? asset->Material() : nullptr;
}

void LockedSectorPanelMediator::Show(const std::any& param) {
    // The sector's view is what the map sends; the panel's base reads the map object view beside it.
    LockedSectorView* sector = nullptr;
    MapObjectView* mapView = nullptr;
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact stored type only. A parameter holding a null view pointer thus enters its branch
    // without an error, and an empty parameter logs nothing either.
    if (const auto* tapped = std::any_cast<LockedSectorView*>(&param)) {
        sector = *tapped;
        mapView = sector != nullptr && sector->HasGameObject()
                      ? sector->GetGameObject().GetComponentInParent<MapObjectView>(true)
                      : nullptr;
    } else if (const auto* view = std::any_cast<MapObjectView*>(&param)) {
        mapView = *view;
        sector = mapView != nullptr && mapView->HasGameObject()
                     ? mapView->GetGameObject().GetComponent<LockedSectorView>()
                     : nullptr;
    } else if (param.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[LockedSectorPanel] opened without a locked sector's view");
    }
    // Held as an ObjectRef because the view can go while the panel is open; each later use calls
    // Get and checks for null.
    m_sector = engine::ObjectRef<LockedSectorView>(sector);
    // The base gets a MapObjectView pointer or an empty value, never the LockedSectorView that may
    // have been passed in.
    BuildingPanelMediator::Show(mapView != nullptr ? std::any(mapView) : std::any());
}

void LockedSectorPanelMediator::FocusOnBuilding() {
    // Until the tutorial is completed the camera is left alone and the touch is not marked as
    // moved.
    if (!IsTutorialCompleted()) {
        return;
    }
    if (MapObjectView* view = CurrentView()) {
        jGameCamera->FocusOnMapObject(jGameCamera->GetMapObjectPosition(*view), std::nullopt, true);
    }
    MarkTouchMoved();
}

void LockedSectorPanelMediator::OnShown() {
    BuildingPanelMediator::OnShown();
    LockedSectorPanelView* view = View();
    // Old connections go first, so showing the panel again cannot make one drop or click run its
    // handler twice.
    m_listeners.DisconnectAll();
    m_cards.DisconnectAll();
    if (view == nullptr) {
        return;
    }
    m_listeners += view->ItemReceived.AddListener([this](DraggableUpgradeItem* slot) { ItemReceived(slot); });
    view->SetTargetSector(m_sector.Get());
    // The bottom HUD panel and the HUD buttons are switched off here and on again in OnHidden; a
    // change to one side needs the same change on the other.
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    jOnHudButtonsIsClickableSignal->Dispatch(false);

    LockedSectorView* sector = m_sector.Get();
    // Any link of this chain may be missing. The price is then empty, which leaves every slot
    // empty and makes UnlockSector return at once.
    const std::shared_ptr<ICityLockedSector> model = sector != nullptr ? sector->Model() : nullptr;
    const std::shared_ptr<ILockedSector> record = model != nullptr ? model->GetLockedSector() : nullptr;
    m_sectorPrice = record != nullptr ? record->GetPrice() : std::nullopt;
    view->SectorPrice = m_sectorPrice;

    m_productList.clear();
    if (m_sectorPrice.has_value() && m_sectorPrice->IsNeedProducts() && m_sectorPrice->ProductsPrice) {
        for (const auto& [product, count] : *m_sectorPrice->ProductsPrice) {
            m_productList.push_back(std::make_shared<SectorPriceEntry>(Id<Product>(product), count));
        }
    }
    const std::vector<DraggableUpgradeItem*> slots = view->UpgradeItems();
    for (std::size_t index = 0; index < slots.size(); ++index) {
        DraggableUpgradeItem* slot = slots[index];
        // With a price of two products and four slots, slots 0 and 1 get entries while 2 and 3 are
        // emptied and get no drag or click handlers.
        if (index >= m_productList.size()) {
            slot->SetEmpty();
            continue;
        }
        slot->SetProduct(m_productList[index]);
        // The handlers capture this, so their connections are kept in m_cards, which OnHidden
        // disconnects.
        m_cards += slot->DragStarted.AddListener([this](DraggableItem* /*item*/) {
            SetDragReceiverActive(true);
            HideGoToTooltip();
        });
        m_cards +=
            slot->DragEnded.AddListener([this](DraggableItem* /*item*/) { SetDragReceiverActive(false); });
        m_cards += slot->OnItemClickSignal.AddListener([this](DraggableItem* item) {
            if (jSoundManager != nullptr) {
                jSoundManager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX);
            }
            ShowGoToTooltip(dynamic_cast<DraggableUpgradeItem*>(item));
        });
    }
    // The drop area starts inactive and takes raycasts only between a drag's start and end, so
    // that it does not catch clicks meant for what lies beneath it.
    SetDragReceiverActive(false);
    // The highlight is applied only if the view has its sprites; OnHidden makes the same check
    // before it restores the focus colour.
    if (sector != nullptr && sector->Sprites() != nullptr) {
        sector->IsActiveView = true;
        sector->OnHighlightSectorColor(sector->LockedSectorId(), true, SettingsMaterial(true));
    }
}

void LockedSectorPanelMediator::OnHidden() {
    BuildingPanelMediator::OnHidden();
    m_listeners.DisconnectAll();
    m_cards.DisconnectAll();
    HideGoToTooltip();
    if (LockedSectorPanelView* view = View()) {
        // Only the view's copy of the price is reset. m_sectorPrice keeps its value until the next
        // OnShown, so the reference UnlockSector holds stays valid through its call to Hide.
        view->SectorPrice.reset();
    }
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    if (LockedSectorView* sector = m_sector.Get(); sector != nullptr && sector->Sprites() != nullptr) {
        sector->IsActiveView = false;
        sector->OnFocusSectorColor(sector->LockedSectorId(), sector->IsResourcesEnough,
                                   SettingsMaterial(false));
    }
}

// A drop has three outcomes: enough held pushes the product at once, too little of a warehouse
// product offers a popup that can still lead to a push, and too little of a currency only shows
// the money popup.
void LockedSectorPanelMediator::ItemReceived(DraggableUpgradeItem* slot) {
    const std::shared_ptr<IProductForUpgrade> entry =
        slot != nullptr ? slot->CurrentProductForUnlock() : nullptr;
    // An entry already loaded is ignored, so dropping the same card twice does not push it twice.
    if (entry == nullptr || entry->IsLoaded()) {
        return;
    }
    Price productsPrice;
    productsPrice.PriceType = PriceType::Resources;
    productsPrice.ProductsPrice = Price::ProductAmounts{{entry->ProductID().Value(), entry->ProductsCount()}};
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    const int held = resources.GetProductCount(entry->ProductID());
    if (held >= entry->ProductsCount()) {
        PushProduct(slot, productsPrice);
        return;
    }
    if (resources.IsProduct(entry->ProductID())) {
        // The popup answers later, when the panel or the card may be gone, so the callback holds
        // ObjectRefs and checks both instead of capturing raw pointers.
        const engine::ObjectRef<DraggableUpgradeItem> card(slot);
        const engine::ObjectRef<LockedSectorPanelMediator> self(this);
        ShowPopup(std::make_shared<NotEnoughResourcesPopupSettings>(productsPrice),
                  [self, card, productsPrice](PopupResult result) {
                      LockedSectorPanelMediator* mediator = self.Get();
                      if (result == PopupResult::Ok && mediator != nullptr && card.Get() != nullptr) {
                          // The held amount is not read again here; whether the full price can be
                          // paid is settled in UnlockSector.
                          mediator->PushProduct(card.Get(), productsPrice);
                      }
                  });
        return;
    }
    const WorthType type =
        WorthData::GetWorthType(resources.GetCurrencyPriceTypeByProductID(entry->ProductID().Value()));
    // This popup gets the shortfall, not the full count: with 5 needed and 3 held it is given 2.
    // The resources popup above gets the full count.
    ShowPopup(std::make_shared<NotEnoughMoneyPopupSettings>(
                  WorthData(type, entry->ProductID().Value(), entry->ProductsCount() - held)),
              IPopupManager::PopupResultCallback());
}

void LockedSectorPanelMediator::PushProduct(DraggableUpgradeItem* slot, const Price& productsPrice) {
    const std::shared_ptr<IProductForUpgrade> entry =
        slot != nullptr ? slot->CurrentProductForUnlock() : nullptr;
    // Checked again although ItemReceived did so, because the popup's callback arrives later and
    // the entry may have been loaded or replaced by then.
    if (entry == nullptr || entry->IsLoaded()) {
        return;
    }
    // The flag must be set before AllLoaded is asked below, or the last product would never
    // complete the price.
    entry->IsLoaded(true);
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    // Reported only for products whose currency type is not 0; others are left out of the currency
    // analytics.
    if (jQueltAnalytics != nullptr &&
        static_cast<int>(resources.GetCurrencyTypeByProductID(entry->ProductID().Value())) != 0) {
        jQueltAnalytics->OnPlayerCurrenciesDecrease(productsPrice, CurrenciesSpendingPlace::UpgradeBuilding,
                                                    std::to_string(entry->ProductID().Value()));
    }
    // If the sector's view is gone, the animation signal still goes out, with the default
    // position.
    Vector3F screen;
    if (LockedSectorView* sector = m_sector.Get(); sector != nullptr && sector->HasGameObject()) {
        const engine::Vector3 point = jGameCamera->WorldToScreenPoint(sector->GetTransform().Position());
        screen = Vector3F(point.x, point.y, point.z);
    }
    jStartSpentProductsAnimationSignal->Dispatch(
        screen, std::unordered_map<Id<Product>, int>{{entry->ProductID(), entry->ProductsCount()}});
    // The slot may go with the panel when the sector is bought: keep what it needs first.
    engine::GameObject* slotObject = &slot->GetGameObject();
    const engine::ObjectRef<DraggableUpgradeItem> card(slot);
    // With two products the first push finds the other unloaded and stops here; the second finds
    // both loaded and tries to buy the sector, which may hide the panel before the lines below
    // run.
    if (AllLoaded()) {
        UnlockSector();
    }
    if (DraggableUpgradeItem* live = card.Get()) {
        // The slot is handed the same entry again, now with its loaded flag set.
        live->SetProduct(entry);
    } else {
        // The address was taken before the purchase, so it is dropped when the card no longer
        // exists. Both signals are still sent, then with null.
        slotObject = nullptr;
    }
    jSignalOnUpgradeProductPushed->Dispatch(card.Get());
    jSignalOnUpgradeProductPushedReturnObjDispatcher->Dispatch(slotObject);
}

void LockedSectorPanelMediator::UnlockSector() {
    if (!m_sectorPrice.has_value()) {
        return;
    }
    const Price& price = *m_sectorPrice;
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    // Soft currency is checked ahead of everything else so that its popup can name the missing
    // amount: a price of 1000 with 700 held asks for 300. Nothing has been taken at this point.
    if (price.IsNeedSoft() && !resources.IsEnoughForBuyOnlyGold(price)) {
        ShowPopup(std::make_shared<NotEnoughMoneyPopupSettings>(
                      WorthData(WorthType::Soft, 0, price.SoftPrice - resources.SoftCurrency())),
                  IPopupManager::PopupResultCallback());
        return;
    }
    LockedSectorView* view = m_sector.Get();
    const int id = view != nullptr ? view->LockedSectorId() : 0;
    // The sector is looked up before the payment, so an id the service does not know costs the
    // player nothing.
    const std::shared_ptr<CityLockedSector> sector = jUnlockSectorService->GetLockedSectorById(id);
    if (sector == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "[LockedSectorPanel] No locked sector " + std::to_string(id) + " to buy");
        return;
    }
    // The unlock service charges nothing: the price leaves the wallet and warehouse here, once, so
    // that it cannot be spent again. A price the player no longer holds (spent since the slot was
    // loaded) buys nothing.
    if (!resources.RemoveCurrencyOrProduct(&price)) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[LockedSectorPanel] The price of sector " + std::to_string(id) +
                                             " could not be paid: " + price.ToString());
        ShowPopup(std::make_shared<NotEnoughResourcesPopupSettings>(price),
                  IPopupManager::PopupResultCallback());
        return;
    }
    // Reached only after the price has been removed. The purchase comes before Hide, because
    // hiding runs the panel's teardown.
    jUnlockSectorService->BuySector(sector);
    Hide();
}

bool LockedSectorPanelMediator::AllLoaded() const {
    LockedSectorPanelView* view = View();
    // Without a view the answer is no, so a missing panel can never start a purchase.
    if (view == nullptr) {
        return false;
    }
    // A slot without a product counts as loaded.
    for (DraggableUpgradeItem* slot : view->UpgradeItems()) {
        const std::shared_ptr<IProductForUpgrade>& entry = slot->CurrentProductForUnlock();
        if (entry != nullptr && !entry->IsLoaded()) {
            return false;
        }
    }
    return true;
}

void LockedSectorPanelMediator::SetDragReceiverActive(bool active) {
    LockedSectorPanelView* view = View();
    // A missing view or image is tolerated, since drag events and OnShown call this without
    // checking.
    if (ui::Image* image = view != nullptr ? view->DragReceiverImage() : nullptr) {
        image->SetRaycastTarget(active);
    }
}

void LockedSectorPanelMediator::ShowGoToTooltip(DraggableUpgradeItem* slot) {
    LockedSectorPanelView* view = View();
    SpecialItemsTooltip* tooltip = view != nullptr ? view->ProductGoToTooltip() : nullptr;
    const std::shared_ptr<IProductForUpgrade> entry =
        slot != nullptr ? slot->CurrentProductForUnlock() : nullptr;
    // An empty slot has no entry and so shows no tooltip.
    if (tooltip == nullptr || entry == nullptr) {
        return;
    }
    TooltipData data;
    data.Type = TooltipType::ProductItems;
    data.Anchor = &slot->GetGameObject();
    data.Product = jProductsData->GetProduct(entry->ProductID());
    // The amount is the full count the price asks for, regardless of how much the player holds.
    data.Amount = entry->ProductsCount();
    data.Message = "SHARED_TOOLTIP_LABEL_QUELT_PREM";
    tooltip->Show(std::move(data));
}

void LockedSectorPanelMediator::HideGoToTooltip() {
    LockedSectorPanelView* view = View();
    SpecialItemsTooltip* tooltip = view != nullptr ? view->ProductGoToTooltip() : nullptr;
    // Called at every drag start and whenever the panel hides, often with no tooltip open, so Hide
    // is sent only to a visible one.
    if (tooltip != nullptr && tooltip->IsVisible()) {
        tooltip->Hide();
    }
}

}  // namespace fd
