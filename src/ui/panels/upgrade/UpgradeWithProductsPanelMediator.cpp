/*
 * Runs the delivery of products to a building that is upgraded with them. OnShown subscribes to
 * the view and the stock, then Initialize fills the panel from the current building. A dropped
 * card goes through ItemReceived, which checks the stock and may ask the popup first, to
 * PushProduct, which pays, tells the server and, after the last entry, upgrades the building and
 * hides the panel. The product entries are shared between the building and the cards, so marking
 * one delivered is seen by both the progress bar and AllDelivered. m_listeners lasts from show to
 * hide, while m_cards is rebuilt whenever the cards are filled.
 */
#include "ui/panels/upgrade/UpgradeWithProductsPanelMediator.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/panels/UpgradeProductSignals.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/IPlayerResources.h"
#include "trade/DraggableUpgradeItem.h"
#include "ui/hud/tooltips/SpecialItemsTooltip.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void UpgradeWithProductsPanelMediator::Inject(ioc::Injector& in) {
    BuildingPanelMediator::Inject(in);
    // These are required and used without a null check further down; the two taken with IfBound
    // below may stay null and are tested before each use.
    in(jMapObjectsData)(jProductsData)(jBuildingEndpoints)(jPlayerProfile)(jStartSpentProductsAnimationSignal)(jSignalOnUpgradeProductPushed)(jOnHudBottomPanelIsVisibleSignal)(jOnHudButtonsIsClickableSignal)(jSignalOnProductsStateChanged);
    in.IfBound(jQueltAnalytics).IfBound(jSoundManager);
}

void UpgradeWithProductsPanelMediator::OnShown() {
    BuildingPanelMediator::OnShown();
    UpgradeWithProductsPanelView* view = View();
    // Clears what an earlier show may have left, since a second listener on ItemReceived would
    // handle one drop twice.
    m_listeners.DisconnectAll();
    // The changed products in the signal are ignored: the bar is counted afresh from the
    // building's entries.
    m_listeners += jSignalOnProductsStateChanged->AddListener(
        [this](const std::vector<std::pair<int, int>>& /*products*/) { UpdateProgressBarValue(); });
    if (view != nullptr) {
        m_listeners +=
            view->ItemReceived.AddListener([this](DraggableUpgradeItem* item) { ItemReceived(item); });
        if (ui::Button* close = view->CloseButton()) {
            m_listeners += close->OnClick().AddListener([this] { Hide(); });
        }
    }
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    SetGrayscaleMode(true);
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::BuildingConstruction, SoundChannel::SoundFX);
    }
    // Fills the panel once the listeners are in place, so a stock change raised from here on
    // already reaches the progress bar.
    Initialize();
}

// Undoes OnShown. Both connection groups must go, as their lambdas hold a raw pointer to this
// mediator and would otherwise keep acting on a closed panel.
void UpgradeWithProductsPanelMediator::OnHidden() {
    BuildingPanelMediator::OnHidden();
    m_listeners.DisconnectAll();
    m_cards.DisconnectAll();
    HideGoToTooltip();
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    SetGrayscaleMode(false);
}

void UpgradeWithProductsPanelMediator::Initialize() {
    UpgradeWithProductsPanelView* view = View();
    const std::shared_ptr<IMapBuilding> building = CurrentModel();
    // Without a view or a living building the panel keeps whatever it showed before.
    if (view == nullptr || building == nullptr) {
        return;
    }
    view->NeedToShowRewards(UpdateView(*building));
    view->PanelTitle(building->Name());
    InitializeProductItems(*building);
    UpdateProgressBarValue();
    // The bricks counter belongs to the live event's building only.
    view->EnableLanternsCounter(false);
    // OnHidden drops the card connections, so a drag cut short by hiding the panel doesn't reach
    // OnDragEndedCallback. Switching the receiver off here keeps it from staying on into the next
    // show.
    SetDragReceiverActive(false);
}

std::string UpgradeWithProductsPanelMediator::DwellingRewardText(int population,
                                                                 std::optional<int> lowerPopulation) {
    return "+" + std::to_string(lowerPopulation.has_value() ? population - *lowerPopulation : population);
}

// The result decides whether the reward line is shown at all. Only dwelling houses get their text
// and icon set here; other buildings return true with both left as they are.
bool UpgradeWithProductsPanelMediator::UpdateView(const IMapBuilding& building) {
    if (jMapObjectsData->GetNextBuildingLevelData<IMapObject>(building) == nullptr) {
        return false;
    }
    if (building.MapObjectType() != MapObjectintTypes::DwellingHouse) {
        return true;
    }
    const auto current = jMapObjectsData->GetMapObjectData<IPopulationProvider>(building, building.Level());
    const auto lower = jMapObjectsData->GetPreviousBuildingLevelData<IPopulationProvider>(building);
    const int now = current != nullptr ? current->MaxPopulation() : 0;
    // A missing view skips just the text and icon; the result still tells that there is a next
    // level.
    if (UpgradeWithProductsPanelView* view = View()) {
        view->NewPopulationCount(DwellingRewardText(
            now, lower != nullptr ? std::optional<int>(lower->MaxPopulation()) : std::nullopt));
        view->SetIcon(typeid(IDwellingHouseMapObject));
    }
    return true;
}

// Pairs cards and entries by index. With four cards and two entries, cards 0 and 1 get products,
// while cards 2 and 3 are emptied and get no listeners, so drags and taps on them do nothing here.
void UpgradeWithProductsPanelMediator::InitializeProductItems(const IMapBuilding& building) {
    UpgradeWithProductsPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // Cards outlive a single fill. Without this a refilled card would report each drag and tap
    // once per fill.
    m_cards.DisconnectAll();
    const std::vector<std::shared_ptr<IProductForUpgrade>> entries = building.ProductsForUpgrade();
    const std::vector<DraggableUpgradeItem*> cards = view->UpgradeItems();
    for (std::size_t index = 0; index < cards.size(); ++index) {
        DraggableUpgradeItem* card = cards[index];
        // A null entry empties its own slot without shifting the later ones, so the indices of
        // cards and entries stay in step.
        if (index >= entries.size() || entries[index] == nullptr) {
            card->SetEmpty();
            continue;
        }
        card->SetProduct(entries[index]);
        m_cards +=
            card->DragStarted.AddListener([this](DraggableItem* /*item*/) { OnDragStartedCallback(); });
        m_cards += card->DragEnded.AddListener([this](DraggableItem* /*item*/) { OnDragEndedCallback(); });
        m_cards +=
            card->OnItemClickSignal.AddListener([this](DraggableItem* item) { OnItemClickCallback(item); });
    }
}

// Shows delivered entries over all entries: three loaded out of four give 0.75. A null entry
// counts in the total but not as delivered, so one loaded and one null give 0.5.
void UpgradeWithProductsPanelMediator::UpdateProgressBarValue() {
    UpgradeWithProductsPanelView* view = View();
    const std::shared_ptr<IMapBuilding> building = CurrentModel();
    if (view == nullptr || building == nullptr) {
        return;
    }
    const std::vector<std::shared_ptr<IProductForUpgrade>> entries = building->ProductsForUpgrade();
    int delivered = 0;
    for (const std::shared_ptr<IProductForUpgrade>& entry : entries) {
        delivered += entry != nullptr && entry->IsLoaded() ? 1 : 0;
    }
    // A building without entries shows 0 instead of dividing 0 by 0, and the casts keep the
    // division from being cut to a whole number.
    view->SetProgressBarValue(
        entries.empty() ? 0.0f : static_cast<float>(delivered) / static_cast<float>(entries.size()));
}

// Decides how a dropped card is paid for. Drops of an empty card or of an entry already delivered
// are ignored, so neither can charge the player.
void UpgradeWithProductsPanelMediator::ItemReceived(DraggableUpgradeItem* upgradeItem) {
    const std::shared_ptr<IProductForUpgrade> entry =
        upgradeItem != nullptr ? upgradeItem->CurrentProductForUnlock() : nullptr;
    if (entry == nullptr || entry->IsLoaded()) {
        return;
    }
    Price productsPrice;
    productsPrice.PriceType = PriceType::Resources;
    productsPrice.ProductsPrice = Price::ProductAmounts{{entry->ProductID().Value(), entry->ProductsCount()}};
    // Exactly the needed amount is enough: with 3 asked and 3 in stock the product is pushed at
    // once, with 2 the popup opens.
    if (jPlayerProfile->PlayerResources().GetProductCount(entry->ProductID()) >= entry->ProductsCount()) {
        PushProduct(upgradeItem, productsPrice);
        return;
    }
    // The popup answers later, when the panel or the card may be gone. The references then give
    // null, which the callback tests, where raw pointers would dangle; the price is captured by
    // value for the same reason.
    const engine::ObjectRef<DraggableUpgradeItem> card(upgradeItem);
    const engine::ObjectRef<UpgradeWithProductsPanelMediator> self(this);
    ShowPopup(std::make_shared<NotEnoughResourcesPopupSettings>(productsPrice),
              [self, card, productsPrice](PopupResult result) {
                  UpgradeWithProductsPanelMediator* mediator = self.Get();
                  // Any other result leaves the entry undelivered and the stock untouched, so the
                  // card can be dropped again.
                  if (result == PopupResult::Ok && mediator != nullptr && card.Get() != nullptr) {
                      mediator->PushProduct(card.Get(), productsPrice);
                  }
              });
}

// Carries out one delivery. The caller has to make sure that the stock covers the amount, as it
// isn't tested here.
void UpgradeWithProductsPanelMediator::PushProduct(DraggableUpgradeItem* upgradeItem,
                                                   const Price& productsPrice) {
    const std::shared_ptr<IMapBuilding> building = CurrentModel();
    const std::shared_ptr<IProductForUpgrade> entry =
        upgradeItem != nullptr ? upgradeItem->CurrentProductForUnlock() : nullptr;
    // Checked again because time may have passed in the popup: the building may be gone, or the
    // entry delivered by another drop.
    if (building == nullptr || entry == nullptr || entry->IsLoaded()) {
        return;
    }
    // Marked before anything else happens, so a repeated call for this entry stops at the check
    // above and it is paid for once. A progress recount set off by the stock change below also
    // counts it already.
    entry->IsLoaded(true);
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    resources.RemoveProduct(entry->ProductID(), entry->ProductsCount());
    if (jQueltAnalytics != nullptr && !resources.IsProduct(entry->ProductID())) {
        jQueltAnalytics->OnPlayerCurrenciesDecrease(productsPrice, CurrenciesSpendingPlace::UpgradeBuilding,
                                                    std::to_string(entry->ProductID().Value()));
    }
    Vector3F screen;
    // Without a view of the building the animation signal is still sent, with the default
    // position.
    if (MapObjectView* view = ViewOf(building)) {
        const engine::Vector3 point = jGameCamera->WorldToScreenPoint(view->GetTransform().Position());
        screen = Vector3F(point.x, point.y, point.z);
    }
    jStartSpentProductsAnimationSignal->Dispatch(
        screen, std::unordered_map<Id<Product>, int>{{entry->ProductID(), entry->ProductsCount()}});
    jSignalOnUpgradeProductPushed->Dispatch(upgradeItem);
    // The endpoint gets a function instead of an id, so the map id is read when the function is
    // called. The weak pointer keeps the request from holding the building alive; if it is gone by
    // then, the id is an empty string.
    const std::weak_ptr<IMapBuilding> kept = building;
    jBuildingEndpoints->PushUpgradeProduct(
        [kept]() {
            const std::shared_ptr<IMapBuilding> live = kept.lock();
            return live != nullptr ? live->GetMapIDString() : std::string();
        },
        entry->ProductID(), nullptr);
    // Works before the card is refreshed below, because the card holds the same entry object that
    // was marked above. The last product's request has also been made by now, ahead of the
    // upgrade.
    const bool complete = AllDelivered();
    if (complete) {
        if (jSoundManager != nullptr) {
            jSoundManager->Play(SfxSoundTypes::BuildingUpgrade, SoundChannel::SoundFX);
        }
        building->UpgradeWithProducts();
        Hide();
    }
    // Hands the card the same entry now that it is loaded. This also runs after Hide, and the
    // local shared pointer keeps the entry alive until then.
    upgradeItem->SetProduct(entry);
}

bool UpgradeWithProductsPanelMediator::AllDelivered() const {
    UpgradeWithProductsPanelView* view = View();
    // Without a view nothing can be confirmed, and false keeps the building from being upgraded.
    if (view == nullptr) {
        return false;
    }
    // A slot without an entry counts as done.
    for (DraggableUpgradeItem* card : view->UpgradeItems()) {
        const std::shared_ptr<IProductForUpgrade>& entry = card->CurrentProductForUnlock();
        if (entry != nullptr && !entry->IsLoaded()) {
            return false;
        }
    }
    return true;
}

// The receiver takes rays only between the start and the end of a drag; a missing view or image is
// skipped.
void UpgradeWithProductsPanelMediator::SetDragReceiverActive(bool active) {
    UpgradeWithProductsPanelView* view = View();
    if (ui::Image* image = view != nullptr ? view->DragReceiverImage() : nullptr) {
        image->SetRaycastTarget(active);
    }
}

void UpgradeWithProductsPanelMediator::OnDragStartedCallback() {
    SetDragReceiverActive(true);
    // The tooltip is anchored to a card, which is about to move.
    HideGoToTooltip();
}

void UpgradeWithProductsPanelMediator::OnDragEndedCallback() {
    SetDragReceiverActive(false);
}

void UpgradeWithProductsPanelMediator::OnItemClickCallback(DraggableItem* item) {
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX);
    }
    // The signal passes the base type. Another kind of item, or null, becomes null in the cast,
    // and ShowGoToTooltip ignores it, though the sound has played by then.
    ShowGoToTooltip(dynamic_cast<DraggableUpgradeItem*>(item));
}

// Opens the tooltip for the card's product; an empty card has no entry and opens nothing.
void UpgradeWithProductsPanelMediator::ShowGoToTooltip(DraggableUpgradeItem* targetItem) {
    UpgradeWithProductsPanelView* view = View();
    SpecialItemsTooltip* tooltip = view != nullptr ? view->ProductGoToTooltip() : nullptr;
    const std::shared_ptr<IProductForUpgrade> entry =
        targetItem != nullptr ? targetItem->CurrentProductForUnlock() : nullptr;
    if (tooltip == nullptr || entry == nullptr) {
        return;
    }
    TooltipData data;
    data.Type = TooltipType::ProductItems;
    data.Anchor = &targetItem->GetGameObject();
    data.Product = jProductsData->GetProduct(entry->ProductID());
    data.Amount = entry->ProductsCount();
    data.Message = "SHARED_TOOLTIP_LABEL_QUELT_PREM";
    // The two actions run later, when the tooltip shows and hides, so they hold a reference that
    // can turn null instead of the raw view. Together they keep the supply line off while the
    // tooltip is up, and dropping one of them would leave the line in the wrong state.
    const engine::ObjectRef<UpgradeWithProductsPanelView> panel(view);
    data.OnShowAction = [panel] {
        if (UpgradeWithProductsPanelView* shown = panel.Get(); shown != nullptr && shown->SupplyInfoPanel()) {
            shown->SupplyInfoPanel()->SetActive(false);
        }
    };
    data.OnHideAction = [panel] {
        if (UpgradeWithProductsPanelView* shown = panel.Get(); shown != nullptr && shown->SupplyInfoPanel()) {
            shown->SupplyInfoPanel()->SetActive(true);
        }
    };
    tooltip->Show(std::move(data));
}

void UpgradeWithProductsPanelMediator::HideGoToTooltip() {
    UpgradeWithProductsPanelView* view = View();
    SpecialItemsTooltip* tooltip = view != nullptr ? view->ProductGoToTooltip() : nullptr;
    // Drag starts and OnHidden call this whether or not a tooltip is open, so one that isn't
    // visible is left alone.
    if (tooltip != nullptr && tooltip->IsVisible()) {
        tooltip->Hide();
    }
}

}  // namespace fd
