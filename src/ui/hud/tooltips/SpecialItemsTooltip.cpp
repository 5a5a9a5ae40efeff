/*
 * Fills and runs the tooltip of a special product: its name, source, buy-out price, go-to button
 * and, for a building product opened from the warehouse, a button that drops it on the map.
 * Showing it computes the price and the building candidate, which the click handlers use
 * afterwards. Handlers copy what they need before hiding the tooltip. A drop runs in stages: check
 * resources, find a cell, build locally, charge the player, then tell the server. Parts missing
 * from the template are skipped, so one class can serve different layouts.
 */
#include "ui/hud/tooltips/SpecialItemsTooltip.h"

#include <string>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/popups/BuyActionSignals.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/localization/LocalizationKeyConstants.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"

namespace fd {
namespace {

// Null both when the path leads nowhere and when the object there has no Button, so callers need a
// single check.
ui::Button* ButtonAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// Where the object stands on the screen: its rectangle's pivot, else its position.
engine::Vector2 ScreenPointOf(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<ui::RectTransform>()) {
        return rect->PivotScreenPoint();
    }
    const engine::Vector3 position = object.GetTransform().Position();
    return {position.x, position.y};
}

}  // namespace

SpecialItemsTooltip::~SpecialItemsTooltip() = default;

// The base class is injected first. Services under IfBound may stay null and are checked at each
// use; the others are used without a check. The buttons are connected last, when the services
// their handlers call are in place.
void SpecialItemsTooltip::Inject(ioc::Injector& in) {
    TooltipView::Inject(in);
    in(jPlayerProfile)(jProductService)(jBuyResoursesActionSignal)(jUiManager)(jMapObjectsData)(jMapObjectsGenerator)(jPlacementService)(jBuildingService)(jGameManager)(jGameCamera)(jBuildingEndpoints)(jMapBuildingDroppedSignal)(jShowInfoPopupSignal);
    in.IfBound(jSoundManager).IfBound(jQueltAnalytics).IfBound(jTranslationTable);
    ConnectButtons();
}

// This and the getters below search the hierarchy on every call and cache nothing. The result may
// be null, as a template need not have every button.
ui::Button* SpecialItemsTooltip::GoToButton() const {
    return ButtonAt(GetGameObject(), kGoToButton);
}
ui::Button* SpecialItemsTooltip::BuyButton() const {
    return ButtonAt(GetGameObject(), kBuyButton);
}
ui::Button* SpecialItemsTooltip::BuyForLanternsButton() const {
    return ButtonAt(GetGameObject(), kBuyForLanternsButton);
}
ui::Button* SpecialItemsTooltip::DropItemButton() const {
    return ButtonAt(GetGameObject(), kDropItemButton);
}
ui::Button* SpecialItemsTooltip::OverlayHideTrigger() const {
    return ButtonAt(GetGameObject(), kOverlay);
}

void SpecialItemsTooltip::ConnectButtons() {
    // Dropping the old connections first keeps a repeated call from leaving two handlers on one
    // button, which would run a purchase or a drop twice per click.
    m_buttons.DisconnectAll();
    if (ui::Button* buy = BuyButton()) {
        m_buttons += buy->OnClick().AddListener([this] { OnBuyButtonClick(); });
    }
    if (ui::Button* goTo = GoToButton()) {
        m_buttons += goTo->OnClick().AddListener([this] { OnGoToButtonClick(); });
    }
    if (ui::Button* lanterns = BuyForLanternsButton()) {
        m_buttons += lanterns->OnClick().AddListener([this] { OnBuyForLanternsClick(); });
    }
    if (ui::Button* drop = DropItemButton()) {
        m_buttons += drop->OnClick().AddListener([this] { OnDropButtonClick(); });
    }
    if (ui::Button* overlay = OverlayHideTrigger()) {
        m_buttons += overlay->OnClick().AddListener([this] {
            // The overlay can be clicked while the tooltip is already hidden; the check keeps Hide
            // from running a second time.
            if (IsVisible()) {
                Hide();
            }
        });
    }
}

void SpecialItemsTooltip::OnDestroy() {
    TooltipView::OnDestroy();
    // The listeners capture `this`, so they are cut here, before a button could call into a
    // destroyed tooltip.
    m_buttons.DisconnectAll();
}

// A missing object or one without a Label is ignored, which lets OnShow write every text without
// knowing the layout.
void SpecialItemsTooltip::SetText(std::string_view path, const std::string& text) const {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

void SpecialItemsTooltip::SetActive(std::string_view path, bool active) const {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
        object->SetActive(active);
    }
}

// Runs on each show and sets every part again, since the same tooltip may have shown another
// product before. Without a product the id and the prices are 0.
void SpecialItemsTooltip::OnShow(const TooltipData& data) {
    const int productId = data.Product != nullptr ? data.Product->ProductTypeID.Value() : 0;
    const Id<Product> id(productId);
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    }
    SetText(kTitle, jProductService->GetProductName(id));

    m_playerProductAmount = jPlayerProfile->PlayerResources().GetProductCount(id);
    const int hardPrice = data.Product != nullptr ? data.Product->HardPrice : 0;
    // The label prices only the missing pieces: with Amount 5, 2 owned and a HardPrice of 3 it
    // shows 9. When nothing is missing the number has no meaning, but the buy button is hidden a
    // few lines below.
    SetText(kHardCost, std::to_string((data.Amount - m_playerProductAmount) * hardPrice));
    m_price = Price();
    m_price.PriceType = PriceType::Resources;
    // The price carries the full Amount and not the shortfall shown in the label: in a case of 5
    // needed and 2 owned it asks for 5.
    m_price.ProductsPrice = Price::ProductAmounts{{productId, data.Amount}};
    SetActive(kBuyButton, m_playerProductAmount < data.Amount);

    SetText(kDescription, jProductService->GetProductDescription(id));
    SetText(kGoToButtonTitle, jProductService->GetProductGoToText(id));

    if (ui::Button* goTo = GoToButton()) {
        goTo->SetInteractable(true);
        const CanGoTo can = jProductService->CanGoToBuildingByProduct(id);
        // One building id, kNoGoToBuilding, never gets a go-to button, even if the product service
        // says the trip is possible.
        const bool excluded = data.Product != nullptr && data.Product->GoTo.has_value() &&
                              data.Product->GoTo->Id == kNoGoToBuilding;
        // Three outcomes: CanNot hides the button, NotInteractable shows it disabled, and Can
        // shows it enabled.
        goTo->GetGameObject().SetActive(can != CanGoTo::CanNot && !excluded);
        goTo->SetInteractable(can == CanGoTo::Can);
    }

    // At a cost of 0 or less the old text is left as it is, because the button is switched off
    // right after.
    if (data.BricksCost > 0) {
        SetText(kLanternCost, std::to_string(data.BricksCost));
    }
    SetActive(kBuyForLanternsButton, data.BricksCost > 0);

    SetTooltipPosition(data);
    // This check is a precondition of ShowDropSection, which uses the drop button without testing
    // it again. Templates without the button skip the section and keep the buy-out price.
    if (DropItemButton() != nullptr) {
        ShowDropSection(data);
    }

    // Called last, so that the opener's changes to the tooltip are not overwritten by the defaults
    // set above.
    if (data.DataSpecialItemsTooltip) {
        data.DataSpecialItemsTooltip(*this);
    }
}

// Puts the tooltip beside its anchor, on the side with more room, and switches on the matching
// corner. Without an anchor the position and corners stay as they were.
void SpecialItemsTooltip::SetTooltipPosition(const TooltipData& data) {
    if (data.Anchor == nullptr) {
        return;
    }
    const engine::Vector2 item = ScreenPointOf(*data.Anchor);
    float width = 0.0f;
    if (const ui::RectTransform* canvas = jUiManager->OverlayCanvasTransform()) {
        width = canvas->GetWorldCorners()[2].x;
    }
    // An item exactly in the middle counts as right. Without a canvas the width is 0, so an item
    // at x of 0 or more is treated as right as well.
    const bool left = item.x < width / 2.0f;
    SetActive(kLeftCorner, left);
    SetActive(kRightCorner, !left);
    if (auto* own = GetGameObject().GetComponent<ui::RectTransform>()) {
        // A pivot outside 0..1 leaves a gap of a fifth of the tooltip's width. On a canvas 1000
        // wide, an item at x 300 gets -0.2 and the tooltip lies to its right; one at 800 gets 1.2
        // and it lies to the left. The pivot is set first because the next call places that very
        // point on the item.
        own->SetPivot(left ? engine::Vector2(-0.2f, 0.5f) : engine::Vector2(1.2f, 0.5f));
        own->SetPivotScreenPoint(item);
        return;
    }
    GetTransform().SetPosition(engine::Vector3(item.x, item.y, 0.0f));
}

// Falls back to the full key, prefix included, so a missing translation shows up on screen instead
// of an empty label.
std::string SpecialItemsTooltip::Localized(std::string_view fullKey) const {
    std::string text = jTranslationTable != nullptr
                           ? LocalizationUtils::LocalizeL2(*jTranslationTable, fullKey)
                           : std::string();
    return text.empty() ? std::string(fullKey) : text;
}

void SpecialItemsTooltip::ShowDropSection(const TooltipData& data) {
    // Cleared first so that a building from the previous show can't be dropped for a product that
    // has none.
    m_buildingCandidate = nullptr;
    if (data.Product != nullptr && data.Product->BuildingData.has_value()) {
        m_buildingCandidate =
            std::dynamic_pointer_cast<IMapBuilding>(jMapObjectsData->GetByBuildingIdAndLevel(
                data.Product->BuildingData->BuildingId, data.Product->BuildingData->Level));
    }
    // Dropping is offered only for a product with a catalogue building and only from the
    // warehouse. Returning here leaves m_price as the buy-out price set by OnShow. Past this point
    // data.Product is known to be set, as the candidate comes from it.
    if (m_buildingCandidate == nullptr || !data.IsWarehouse) {
        SetActive(kDropItemButton, false);
        SetActive(kNoSpaceText, false);
        return;
    }
    // The drop's price replaces the buy-out's.
    m_price = Price();
    int amount = 0;
    // Only the first entry of DropPrice is charged and shown. With an empty list the amount stays
    // 0, the price stays a default one and the label reads "free".
    if (!data.Product->DropPrice.empty()) {
        const WorthData& worth = data.Product->DropPrice.front();
        amount = worth.Amount;
        m_price = Price(worth);
    }
    const bool droppable = CanBeDropped();
    SetActive(kDropItemButton, true);
    // Without room the button stays visible but disabled, with the reason shown next to it, so the
    // player learns why the drop is refused.
    DropItemButton()->SetInteractable(droppable);
    SetActive(kNoSpaceText, !droppable);
    if (!droppable) {
        SetText(kNoSpaceText,
                Localized("Localization/" + std::string(LocalizationKeyConstants::NO_SPACE_ON_MAP)));
    }
    const std::string format =
        Localized("Localization/" + std::string(LocalizationKeyConstants::DROP_BTN_TEXT_PRICE));
    const std::string price = amount != 0 ? std::to_string(amount) : std::string("free");
    const FormatArg args[] = {FormatArg(price)};
    SetText(kDropCost, LocalizationUtils::SafeFormat(format, args));
}

// A product bound to Town, HeavyIndustry or Farm keeps its sector. Any other value, including the
// 0 used when there is no product, goes to Town if the candidate fits there, else to Farm. Farm is
// returned untested, so callers must still check for space.
BusinessSectorsTypes SpecialItemsTooltip::GetProductSector() const {
    const std::shared_ptr<Product>& product = Data().Product;
    const int sector = product != nullptr ? product->SectorID.Value() : 0;
    switch (static_cast<BusinessSectorsTypes>(sector)) {
        case BusinessSectorsTypes::Town:
        case BusinessSectorsTypes::HeavyIndustry:
        case BusinessSectorsTypes::Farm: return static_cast<BusinessSectorsTypes>(sector);
        default: break;
    }
    return jPlacementService->HasConstructionPosition(nullptr, BusinessSectorsTypes::Town, CandidateSize(),
                                                      std::nullopt)
               ? BusinessSectorsTypes::Town
               : BusinessSectorsTypes::Farm;
}

// Without a candidate a single cell is assumed. Fractions are cut off, so a dimension of 2.9 would
// count as 2 cells.
engine::Vector2Int SpecialItemsTooltip::CandidateSize() const {
    if (m_buildingCandidate == nullptr) {
        return {1, 1};
    }
    const Vector2F size = m_buildingCandidate->Dimensions();
    return {static_cast<int>(size.X), static_cast<int>(size.Y)};
}

bool SpecialItemsTooltip::CanBeDropped() const {
    // A sector without a map is ruled out before the placement service is asked about it.
    if (jGameManager->GetMap(GetProductSector()) == nullptr) {
        return false;
    }
    return jPlacementService->HasConstructionPosition(nullptr, GetProductSector(), CandidateSize(),
                                                      std::nullopt);
}

void SpecialItemsTooltip::OnDropButtonClick() {
    // Everything read from Data() and m_price is copied before Hide, so the rest of the drop
    // doesn't depend on what hiding does to the tooltip's state. The sector belongs here too,
    // because GetProductSector reads Data().
    const std::shared_ptr<Product> product = Data().Product;
    const std::function<void()> update = Data().OnWareHouseUpdateAction;
    const std::function<void()> hideWarehouse = Data().OnHideWareHouseAction;
    const std::shared_ptr<IMapBuilding> candidate = m_buildingCandidate;
    const BusinessSectorsTypes sector = product != nullptr ? GetProductSector() : BusinessSectorsTypes::Town;
    const Price price = m_price;
    if (IsVisible()) {
        Hide();
    }
    if (product == nullptr || candidate == nullptr) {
        return;
    }
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    // The tooltip is already hidden at this point, and nothing has been built or charged yet.
    if (!resources.IsEnoughForBuy(&price, true, nullptr)) {
        return;
    }
    const SearchData search = jPlacementService->GetSearchData(sector, CandidateSize());
    const std::optional<engine::Vector2Int> cell =
        jPlacementService->GetConstructableCameraPosition({0, 0}, search);
    ICityMap* map = jGameManager->GetMap(sector);
    // Space is searched again at the click, as the map may have changed since the button was
    // enabled. If there is no cell or no map, the player gets an info popup and keeps the product.
    if (!cell.has_value() || map == nullptr) {
        jShowInfoPopupSignal->Dispatch(
            InfoPopupRequest{std::string(kNoSpaceTitle), std::string(kNoSpaceDescription)});
        return;
    }
    // The candidate is the catalogue's shared entry, so a separate model of the same type and
    // level is requested for the map.
    std::shared_ptr<IMapObject> model =
        jMapObjectsGenerator->GetMapObjectModel(candidate->ObjectTypeID(), candidate->Level());
    if (model == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[SpecialItemsTooltip] No model of building " +
                                             std::to_string(candidate->ObjectTypeID().Value()) + " to drop");
        return;
    }
    // The sector is set before construction, so the building service receives a model that already
    // belongs to the map it is placed on.
    model->SectorId(Id<IBusinessSector>(static_cast<int>(sector)));
    const int productId = product->ProductTypeID.Value();
    // The callback may run after the tooltip is gone; the reference lets it notice that instead of
    // using a dangling `this`.
    const engine::ObjectRef<SpecialItemsTooltip> self(this);
    jBuildingService->ConstructMapObjectLocal(
        *map, model, cell,
        [self, productId, sector, price, update, hideWarehouse](std::shared_ptr<IMapObject> built) {
            SpecialItemsTooltip* tooltip = self.Get();
            const std::shared_ptr<IMapBuilding> building = std::dynamic_pointer_cast<IMapBuilding>(built);
            if (tooltip == nullptr || building == nullptr) {
                return;
            }
            // Charging comes before the two callbacks, so a warehouse refreshed by `update`
            // already shows the reduced count. Each callback is optional.
            tooltip->Dropped(building, productId, sector, price);
            if (update) {
                update();
            }
            if (hideWarehouse) {
                hideWarehouse();
            }
        });
}

void SpecialItemsTooltip::Dropped(const std::shared_ptr<IMapBuilding>& building, int productId,
                                  BusinessSectorsTypes sector, const Price& price) {
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    // The player pays as soon as the building stands locally, before the server is asked: one
    // piece of the product plus the drop price.
    resources.RemoveProduct(Id<Product>(productId), 1);
    resources.RemoveCurrencyOrProduct(&price);
    const Vector2F position = building->MapPosition();
    const Vector2F size = building->Dimensions();
    const engine::Vector2Int cell{static_cast<int>(position.X), static_cast<int>(position.Y)};
    const engine::Vector2Int cells{static_cast<int>(size.X), static_cast<int>(size.Y)};
    if (jQueltAnalytics != nullptr) {
        jQueltAnalytics->OnPlayerCurrenciesDecrease(price, CurrenciesSpendingPlace::DropProduct,
                                                    std::to_string(productId));
        // The count is read after the removal, so a player who had 3 pieces is reported with 2
        // left.
        jQueltAnalytics->OnDropProduct(productId, sector, cell.x, cell.y,
                                       resources.GetProductCount(Id<Product>(productId)));
    }
    jGameCamera->FocusOnMapObject(std::static_pointer_cast<IMapObject>(building), std::nullopt, false);
    // Reserves the building's cells before the request goes out, so that the placement service
    // won't hand them to something else meanwhile. The unlock must use the same cell, size and
    // sector, which is why the callbacks capture all three.
    jPlacementService->LockLocation(cell, cells, sector);
    IMapObjectPlacementService* placement = jPlacementService;
    MapBuildingDroppedSignal* dropped = jMapBuildingDroppedSignal;
    // Held weakly, so the pending request doesn't keep a building alive that has been removed from
    // the map in the meantime.
    const std::weak_ptr<IMapBuilding> kept = building;
    const engine::ObjectRef<SpecialItemsTooltip> self(this);
    // The cells stay reserved until the server has answered, whatever it answers.
    jBuildingEndpoints->DropProductOnTheMap(
        Id<Product>(productId), {cell}, static_cast<int>(sector),
        [self, placement, dropped, kept, cell, cells, sector](int mapId) {
            if (self.Get() == nullptr) {
                return;
            }
            placement->UnlockLocation(cell, cells, sector);
            if (const std::shared_ptr<IMapBuilding> live = kept.lock()) {
                // The building takes its map id from the server's answer before the signal goes
                // out, so listeners meet it already committed.
                live->CommitBuilding(Id_IMapObject(mapId));
                dropped->Dispatch(live);
            }
        },
        [self, placement, cell, cells, sector] {
            if (self.Get() != nullptr) {
                placement->UnlockLocation(cell, cells, sector);
            }
        });
}

void SpecialItemsTooltip::OnHide() {
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
}

// The purchase is requested before the tooltip hides, while m_price still belongs to this show.
// The result callback is empty: the tooltip closes whatever the popup returns.
void SpecialItemsTooltip::OnBuyButtonClick() {
    if (m_price.ProductsPrice.has_value()) {
        jBuyResoursesActionSignal->Dispatch(m_price, [](PopupResult /*result*/) {});
    }
    if (IsVisible()) {
        Hide();
    }
}

void SpecialItemsTooltip::OnBuyForLanternsClick() {
    // A copy is called, so the function stays valid even if it changes the tooltip's data while it
    // runs. It may also have closed the tooltip, hence the visibility check afterwards.
    std::function<void()> action = Data().OnBuyForLanterns;
    if (action) {
        action();
    }
    if (IsVisible()) {
        Hide();
    }
}

void SpecialItemsTooltip::OnGoToButtonClick() {
    // The product is copied first because both the custom action and Hide may change Data().
    const std::shared_ptr<Product> product = Data().Product;
    std::function<void()> action = Data().OnGoToClickAction;
    if (action) {
        action();
    }
    if (IsVisible()) {
        Hide();
    }
    // The go-to runs last and in addition to the custom action, not instead of it. By then this
    // tooltip is closed, so the service moves the camera and opens panels without it in the way.
    if (product != nullptr) {
        jProductService->GoToBuildingByProduct(Id<Product>(product->ProductTypeID.Value()));
    }
}

}  // namespace fd
