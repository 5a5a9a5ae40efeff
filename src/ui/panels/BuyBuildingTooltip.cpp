/*
 * Offers the purchase of another building of the kind an open panel is about. Lending the tooltip
 * to a panel runs InitBuyBuildingLogic, which finds the shop item for the target's type and sector
 * and fills in name, price and button state. A click searches the map for a cell and, if one is
 * found, passes the item to the shop service. The space check and the cell search answer through
 * callbacks that carry the m_generation they started with and do nothing once it has changed.
 * DisposeTooltip, run when a panel gives the tooltip back and on destruction, advances that number
 * and drops the connections.
 */
#include "ui/panels/BuyBuildingTooltip.h"

#include <cmath>
#include <optional>
#include <utility>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/tasks/Cancellation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/panels/BuildingPanelView.h"
#include "ui/panels/shop/BuildingItem.h"

namespace fd {

namespace {

void TooltipSetTextAt(engine::GameObject& root, std::string_view path, std::string_view text) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    if (auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr) {
        label->SetText(text);
    }
}

void TooltipSetActiveAt(engine::GameObject& root, std::string_view path, bool active) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(active);
    }
}

engine::Vector2Int TooltipCells(const BuildingItemData& item) {
    const Vector2F size = item.Instance != nullptr ? item.Instance->Size : Vector2F();
    return {static_cast<int>(std::nearbyint(size.X)), static_cast<int>(std::nearbyint(size.Y))};
}

}  // namespace

BuyBuildingTooltip::~BuyBuildingTooltip() = default;

void BuyBuildingTooltip::Inject(ioc::Injector& in) {
    UIPiece<IUsesBuyBuildingTooltipUIPiece>::Inject(in);
    in(jBuildingShopService)(jMapObjectPlacementService)(jBuildConfirmPanelModel)(jOnUpdateBuildingShopDataSignal)(jResetBalanceCounterSignal)(jPlayerExperience)(jTranslationTable)
        .IfBound(jGeneralTutorial)(jIconProvider);
}

// Evaluated when the view is filled, when fresh shop data arrives and again on each click, since
// the shop may begin updating while the button is already shown as usable.
bool BuyBuildingTooltip::IsActive() const {
    return m_buildingItemData != nullptr && m_buildingItemData->IsAvailable &&
           !jBuildingShopService->IsBuildingsUpdating();
}

void BuyBuildingTooltip::RegisterPanel(IUsesBuyBuildingTooltipUIPiece* panel) {
    InitBuyBuildingLogic(panel->Panel());
    panel->SetBuyBuildingTooltip(this);
}

void BuyBuildingTooltip::UnregisterPanel(IUsesBuyBuildingTooltipUIPiece* panel) {
    // The panel may already point to another tooltip; clearing the pointer unconditionally would
    // detach that one. This tooltip is disposed of either way.
    if (panel->GetBuyBuildingTooltip() == this) {
        panel->SetBuyBuildingTooltip(nullptr);
    }
    DisposeTooltip();
}

// The building parameter is ignored because InitBuyBuildingLogic takes the target from the panel
// itself. With no panel using the tooltip there is nothing to refresh.
void BuyBuildingTooltip::UpdateUiPiece(UIPanelView* panel, IMapBuilding* /*building*/) {
    if (dynamic_cast<IUsesBuyBuildingTooltipUIPiece*>(panel) != nullptr && !Usage().empty()) {
        InitBuyBuildingLogic(panel);
    }
}

void BuyBuildingTooltip::OnDestroy() {
    DisposeTooltip();
    UIPiece<IUsesBuyBuildingTooltipUIPiece>::OnDestroy();
}

// Also runs again for a panel that already has the tooltip, so it first undoes the previous round:
// the new generation cuts off callbacks still on their way, and disconnecting the buttons keeps
// one click from reaching OnBuyButtonClick twice. A panel that is not a BuildingPanelView, or has
// no target, leaves the item null, which makes the tooltip inactive with empty name and price.
void BuyBuildingTooltip::InitBuyBuildingLogic(UIPanelView* panel) {
    ++m_generation;
    m_buying = false;
    engine::GameObject& root = GetGameObject();
    m_buttons.DisconnectAll();
    if (engine::GameObject* buy = ui::FindDescendant(root, kBuyButton)) {
        if (auto* button = buy->GetComponent<ui::Button>()) {
            m_buttons += button->OnClick().AddListener([this] { OnBuyButtonClick(); });
        }
    }
    auto* buildingPanel = dynamic_cast<BuildingPanelView<>*>(panel);
    const std::shared_ptr<IMapBuilding> target =
        buildingPanel != nullptr ? buildingPanel->GetTarget() : nullptr;
    m_target = target;
    m_panelView = engine::ObjectRef<UIPanelView>(panel);
    m_buildingItemData.reset();
    if (target != nullptr) {
        const auto sector = static_cast<BusinessSectorsTypes>(target->SectorId().Value());
        if (const BuildingItemDataList* list =
                jBuildingShopService->GetBuildingDataListById(target->ObjectTypeID().Value())) {
            // The same building type can be listed for several sectors; the first entry of the
            // target's own sector is taken, and null entries are skipped.
            for (const std::shared_ptr<BuildingItemData>& item : *list) {
                if (item != nullptr && item->CacheSectorType == sector) {
                    m_buildingItemData = item;
                    break;
                }
            }
        }
        // Logged once per tooltip, since this method runs on every lending and refresh.
        if (m_buildingItemData == nullptr && !m_noDataLogged) {
            m_noDataLogged = true;
            FD_LOG_ERROR(LoggingChannel::Ui, "[BuyBuildingTooltip] The shop has no data of " +
                                                 target->GetMapIDString() +
                                                 " in its sector: nothing is offered.");
        }
    }
    const bool active = IsActive();
    SetInteractable(active);
    TooltipSetTextAt(root, kBuildingName,
                     m_buildingItemData != nullptr ? m_buildingItemData->ProductName : "");
    SetPriceView();
    m_shopUpdate.Disconnect();
    // Without an item no update could make the tooltip active, so there is nothing to wait for.
    // The listener only rechecks the button state; the item and the price text stay as they were
    // filled in.
    if (!active && m_buildingItemData != nullptr) {
        // The tooltip's own wait for fresh shop data: it ends with the next update, or with the tooltip.
        m_shopUpdate = jOnUpdateBuildingShopDataSignal->AddOnce([this] { SetInteractable(IsActive()); });
    }
    // Remembered as the colour the no-space animation starts from and returns to.
    if (engine::GameObject* label = ui::FindDescendant(root, kNoLandLabel)) {
        if (auto* text = label->GetComponent<ui::Label>()) {
            m_noLandColor = text->GetColor();
        }
    }
}

void BuyBuildingTooltip::SetInteractable(bool active) {
    engine::GameObject& root = GetGameObject();
    if (engine::GameObject* buy = ui::FindDescendant(root, kBuyButton)) {
        if (auto* button = buy->GetComponent<ui::Button>()) {
            button->SetInteractable(active);
        }
    }
    if (auto* group = root.GetComponent<ui::CanvasGroup>()) {
        group->SetInteractable(active);
    }
}

// Empty without an item, without its Instance or for PriceType::None. Otherwise an amount of 0
// gives the localized FREE_LABEL text and 250 gives "250".
std::string BuyBuildingTooltip::PriceText() const {
    if (m_buildingItemData == nullptr || m_buildingItemData->Instance == nullptr) {
        return "";
    }
    const Price& price = m_buildingItemData->Instance->Price;
    if (price.PriceType == PriceType::None) {
        return "";
    }
    const int amount = price.GetPriceValue();
    return amount == 0 ? LocalizationUtils::Localize(*jTranslationTable, "FREE_LABEL")
                       : std::to_string(amount);
}

void BuyBuildingTooltip::SetPriceView() {
    engine::GameObject& root = GetGameObject();
    // The icon of the previous fill goes first; otherwise a refresh would leave it under the
    // product root next to the new one.
    if (engine::GameObject* icon = m_spawnedProduct.Get()) {
        engine::Destroy(icon);
    }
    m_spawnedProduct.Reset();
    TooltipSetTextAt(root, kBuyText, PriceText());
    if (m_buildingItemData == nullptr) {
        TooltipSetActiveAt(root, kNoLandLabel, false);
        return;
    }
    const engine::ObjectRef<BuyBuildingTooltip> self(this);
    const int generation = m_generation;
    const std::shared_ptr<BuildingItemData> item = m_buildingItemData;
    // The answer may come after the tooltip is destroyed or lent again, so the callback holds an
    // ObjectRef and the generation instead of relying on this. It shares ownership of the item,
    // which keeps the price data alive even if m_buildingItemData is replaced meanwhile.
    jBuildingShopService->HasEnoughSpaceToBuildAsync(
        item->CacheSectorType, TooltipCells(*item), [self, generation, item](bool space) {
            BuyBuildingTooltip* tooltip = self.Get();
            if (tooltip == nullptr || tooltip->m_generation != generation) {
                return;  // a newer lending owns the view
            }
            engine::GameObject& shown = tooltip->GetGameObject();
            // The buy button and the no-land label exclude each other: exactly one of them is
            // switched on by the answer.
            TooltipSetActiveAt(shown, kBuyButton, space);
            TooltipSetActiveAt(shown, kNoLandLabel, !space);
            if (!space) {
                TooltipSetTextAt(
                    shown, kNoLandLabel,
                    LocalizationUtils::Localize(*tooltip->jTranslationTable, "NOT_ENOUGH_SPACE_TO_BUILD"));
                return;
            }
            TooltipSetTextAt(shown, kBuyText, tooltip->PriceText());
            const RewardsContainer* icons =
                tooltip->jIconProvider != nullptr ? tooltip->jIconProvider->Rewards() : nullptr;
            engine::GameObject* iconRoot = ui::FindDescendant(shown, kProductRoot);
            if (item->Instance == nullptr || icons == nullptr || iconRoot == nullptr) {
                return;
            }
            if (const engine::GameObject* icon = icons->GetView(item->Instance->Price)) {
                tooltip->m_spawnedProduct = engine::Instantiate(*icon, iconRoot);
            } else {
                FD_LOG_ERROR(LoggingChannel::Debug,
                             "Could not spawn product prefab for " + item->Instance->Price.ToString());
            }
        });
}

void BuyBuildingTooltip::OnBuyButtonClick() {
    if (m_buying || !IsActive()) {
        return;
    }
    if (jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive() &&
        jGeneralTutorial->IsMergeAbilityDeactivatedExceptView() != nullptr) {
        FD_LOG(LoggingChannel::Ui, "[BuyBuildingTooltip] No purchase: the tutorial excepts a view");
        return;
    }
    if (jPlayerExperience->WaitUntilLevelUpPopupOpened()) {
        FD_LOG(LoggingChannel::Ui, "[BuyBuildingTooltip] No purchase while the level-up popup is pending");
        return;
    }
    // Set only after every refusal above, so a refused click leaves the button usable. While it is
    // set, further clicks start no second search; the search's answer, a new lending or
    // DisposeTooltip clears it.
    m_buying = true;
    const std::shared_ptr<BuildingItemData> item = m_buildingItemData;
    const SearchData search =
        jMapObjectPlacementService->GetSearchData(item->CacheSectorType, TooltipCells(*item));
    const engine::ObjectRef<BuyBuildingTooltip> self(this);
    const int generation = m_generation;
    jMapObjectPlacementService->GetConstructableCameraPositionAsync(
        engine::Vector2Int{0, 0}, search, tasks::CancellationToken(),
        [self, generation, item](std::optional<engine::Vector2Int> cell) {
            BuyBuildingTooltip* tooltip = self.Get();
            // A stale answer leaves m_buying alone: whoever advanced the generation has dealt with
            // it, and the flag may by now belong to a newer search.
            if (tooltip == nullptr || tooltip->m_generation != generation || tooltip->Usage().empty()) {
                FD_LOG(LoggingChannel::Ui,
                       "[BuyBuildingTooltip] The panel closed or moved on: nothing is bought");
                return;
            }
            tooltip->m_buying = false;
            if (!cell.has_value()) {
                tooltip->PlayNoSpaceAnimation();
                return;
            }
            // If the search started at generation 4, this makes it 5, so a repeated answer still
            // carrying 4 is turned away above. A space check still pending from the same lending
            // is dropped too.
            ++tooltip->m_generation;  // one purchase per search
            // The tutorial waits for the building only once it is really bought.
            if (tooltip->jGeneralTutorial != nullptr &&
                tooltip->jGeneralTutorial->IsGeneralTutorialActive()) {
                tooltip->jGeneralTutorial->WaitUntil(true);
            }
            // Switched on before the purchase starts; the completion callback below switches it
            // off, and so does DisposeTooltip if the tooltip is given back first.
            tooltip->jBuildConfirmPanelModel->IsQuickBuild(true);
            // Held in a member because BuyBuilding receives a reference to it and this callback
            // returns without waiting for the completion callback.
            tooltip->m_item = std::make_shared<BuildingItem>();
            tooltip->m_item->CurrentBuildingItemData(item);
            // Copied now, so that completion hides the panel the purchase was made from, even if
            // m_panelView refers to another by then.
            const engine::ObjectRef<UIPanelView> panel = tooltip->m_panelView;
            tooltip->jBuildingShopService->BuyBuilding(
                *tooltip->m_item, {},
                [self, panel] {
                    if (BuyBuildingTooltip* shown = self.Get()) {
                        shown->jBuildConfirmPanelModel->IsQuickBuild(false);
                    }
                    if (UIPanelView* open = panel.Get()) {
                        open->Hide();
                    }
                },
                cell);
        });
}

void BuyBuildingTooltip::PlayNoSpaceAnimation() {
    // A click during a running animation is ignored, so two routines never write the label's
    // colour and scale at once.
    if (m_onPlayingAnimation) {
        return;
    }
    m_onPlayingAnimation = true;
    ++m_noSpaceAnimations;
    StartRoutine(NoSpaceAnimation());
}

engine::Routine BuyBuildingTooltip::NoSpaceAnimation() {
    // The label swells and turns red for half a second, then back over the other half.
    engine::GameObject* label = ui::FindDescendant(GetGameObject(), kNoLandLabel);
    auto* text = label != nullptr ? label->GetComponent<ui::Label>() : nullptr;
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        co_await engine::NextFrame{};
        const engine::Engine* engine = GetEngine();
        // Without an engine there is no frame time; adding a full second ends the loop after this
        // step.
        elapsed += engine != nullptr ? engine->Time().deltaTime : 1.0f;
        // Rises from 0 to 1 in the first half second and falls back in the second: 0.25 s and 0.75
        // s both give 0.5. The last frame can overshoot, and at 1.02 s the formula gives -0.04,
        // which the max turns into 0.
        const float toward = elapsed < 0.5f ? elapsed / 0.5f : std::max(0.0f, (1.0f - elapsed) / 0.5f);
        if (text != nullptr) {
            engine::Color color = m_noLandColor;
            // Moves red towards 1 and the other channels towards 0 by the same share: at 0.5, a
            // red of 0.2 becomes 0.6 and a green of 0.8 becomes 0.4. Alpha keeps its value.
            color.r += (1.0f - color.r) * toward;
            color.g -= color.g * toward;
            color.b -= color.b * toward;
            text->SetColor(color);
        }
        if (label != nullptr) {
            // Half a sine wave over the second, so the scale peaks at 1.1 after 0.5 s.
            const float scale = 1.0f + 0.1f * std::sin(elapsed * 3.14159265f);
            label->GetTransform().SetLocalScale({scale, scale, scale});
        }
    }
    // The last frame rarely lands on exactly one second, so colour and scale are set back
    // explicitly.
    if (text != nullptr) {
        text->SetColor(m_noLandColor);
    }
    if (label != nullptr) {
        label->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    m_onPlayingAnimation = false;
}

// May run more than once, for instance when a panel gives the tooltip back and it is destroyed
// later; repeating the steps only advances the generation again and resends the same resets.
void BuyBuildingTooltip::DisposeTooltip() {
    ++m_generation;
    m_buying = false;
    m_buttons.DisconnectAll();
    m_shopUpdate.Disconnect();
    if (jBuildConfirmPanelModel != nullptr) {
        jBuildConfirmPanelModel->IsQuickBuild(false);
    }
    if (jResetBalanceCounterSignal != nullptr) {
        jResetBalanceCounterSignal->Dispatch(true, false);
    }
}

}  // namespace fd
