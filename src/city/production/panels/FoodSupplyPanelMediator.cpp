/*
 * Runs the food supply panel from its showing to its hiding: it ties the view's buttons, toggles
 * and tips to handlers, hands the shared context to the tabs, and redraws the bar, tips, gift and
 * status effect when the services signal. Handlers that draw go through PanelView and leave the
 * view alone while the panel is hidden. Listeners in m_shown last for one showing; the two amount
 * listeners stay until OnRemove, and the one armed by a level-up until it has run once. Tips are
 * built when the view has none, and afterwards only reset, disabled or highlighted.
 */
#include "city/production/panels/FoodSupplyPanelMediator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/production/panels/FoodSupplyPanelContext.h"
#include "city/production/panels/FoodSupplyPanelView.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/HudRewardsTooltip.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {
constexpr std::string_view kRewardTitleKey = "UICommon/REWARD_TITLE_TEXT";
}  // namespace

FoodSupplyPanelMediator::FoodSupplyPanelMediator() = default;
FoodSupplyPanelMediator::~FoodSupplyPanelMediator() = default;

void FoodSupplyPanelMediator::Inject(ioc::Injector& in) {
    BuildingPanelMediator::Inject(in);
    in(jContext)(jCityGiftsService)(jOnHudBottomPanelIsVisibleSignal);
}

void FoodSupplyPanelMediator::OnRemove() {
    // The bar's listeners outlive the panel's showings, not the mediator: a later amount must not
    // reach a view that has gone with the scene.
    m_amountToBar.Disconnect();
    m_amountToTips.Disconnect();
    m_newRewardsOnRecord.Disconnect();
    m_shown.DisconnectAll();
    BuildingPanelMediator::OnRemove();
}

// Gives the view only while it is shown, so that a signal arriving for a hidden panel finds null
// and changes nothing. OnHidden takes View() directly for the balance strip and the tooltip, which
// it still has to reach by then.
FoodSupplyPanelView* FoodSupplyPanelMediator::PanelView() const {
    return ViewVisible() ? View() : nullptr;
}

// The filled share in whole percent, cut down by the integer division: 335 of 1000 calories give
// 33500 / 1000 = 33, so a tip at 34 is not reached yet. A maximum of 0 gives 0 instead of dividing
// by zero. The result passes 100 if the calories pass the maximum.
int FoodSupplyPanelMediator::FilledPercent() const {
    const IFoodSupplyService& foodSupply = *jContext->jFoodSupplyService;
    const int max = foodSupply.MaxAvailableCalories();
    return max == 0 ? 0 : foodSupply.CurrentCalories() * 100 / max;
}

void FoodSupplyPanelMediator::OnShown() {
    BuildingPanelMediator::OnShown();
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    IFoodSupplyService& foodSupply = *jContext->jFoodSupplyService;
    // Without this, a second showing with no hide in between would leave the old listeners in
    // place and run each handler twice.
    m_shown.DisconnectAll();
    // Has to be connected before the first toggle is switched on below, because that switch
    // reaches SetSubPanelActive through this listener.
    m_shown += view->TabToggleSelected.AddListener(
        [this](FoodSupplyPanelController* controller) { OnTabToggleSelected(controller); });
    m_shown +=
        view->RewardTipClicked.AddListener([this](FoodSupplyRewardItem& tip) { ShowRewardTooltip(tip); });
    const std::shared_ptr<FoodSupplyBuilding> building = CurrentModel();
    // The tabs get the building and the context before the first of them is selected, as selecting
    // a tab calls its Show at once.
    for (FoodSupplyPanelController* controller : view->TabControllers()) {
        controller->Initialize(building, jContext);
    }
    // OnHidden clears m_currentSubPanel, so a showing after a hide starts on the first tab again,
    // whichever was open before.
    if (m_currentSubPanel == nullptr && !view->TabToggles().empty()) {
        if (ui::ToggleGroup* group = view->TabsToggleGroup()) {
            group->SetAllTogglesOff(true);
        }
        const FoodSupplyPanelView::TabToggle& first = view->TabToggles().front();
        if (ui::Toggle* toggle = first.first.Get()) {
            // Switching the first toggle on selects its tab through TabToggleSelected; a toggle
            // that was on already is selected by hand.
            toggle->SetIsOn(true, true);
        }
        if (m_currentSubPanel == nullptr) {
            SetSubPanelActive(first.second.Get());
        }
    }
    if (ui::Button* close = view->CloseButton()) {
        m_shown += close->OnClick().AddListener([this] { Hide(); });
    }
    if (ui::Button* open = view->OpenInfoPanelButton()) {
        m_shown += open->OnClick().AddListener([this] { ShowInfoPanel(); });
    }
    if (ui::Button* closeInfo = view->CloseInfoPanelButton()) {
        m_shown += closeInfo->OnClick().AddListener([this] { HideInfoPanel(); });
    }
    if (ui::Button* present = view->PresentButton()) {
        m_shown += present->OnClick().AddListener([this] { ClickOnGift(); });
    }
    // The panel's copy of the balance strip follows the model, and the strip's switches act on it,
    // while the panel shows.
    if (BalancePanelModel* model = jContext->jBalancePanelModel) {
        if (BalancePanelView* copy = view->BalancePanel()) {
            copy->Init(*model);
        }
        model->TempBalancePanel.SetValue(view->BalancePanel());
    }
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    // The order matters for a new view: UpdateView builds the tips if there are none.
    // RewardsUpdate then writes the current rewards into tips kept from an earlier showing, which
    // SetRewardItems leaves alone.
    UpdateView();
    RewardsUpdate();
    // This connection and the next are not in m_shown and survive a hide. The check keeps a later
    // showing from adding a second listener, which would handle each amount twice.
    if (!m_amountToBar.IsConnected()) {
        m_amountToBar = foodSupply.FoodSupplyAmountChanged().AddListener(
            [this](float amount) { UpdateProgressBar(amount); });
    }
    if (!m_amountToTips.IsConnected()) {
        m_amountToTips = foodSupply.FoodSupplyAmountChanged().AddListener(
            [this](float amount) { TryAddAdditionalReward(amount); });
    }
    m_shown += foodSupply.FoodSupplyCityInfoChanged().AddListener([this] {
        UpdateView();
        RewardsUpdate();
    });
    m_shown +=
        foodSupply.StatusEffectActivated().AddListener([this](bool on) { SetActiveStatusEffectVFX(on); });
    m_shown += jContext->jPlayerExperience->LevelChanged().AddListener(
        [this](int level) { UpdateAdditionalRewards(level); });
    m_shown += jCityGiftsService->GiftsUpdates().AddListener([this] { SetGiftAnimation(); });
}

// Gives back what the showing took from the HUD: the happiness switches, the balance strip and the
// bottom panel. The listeners go first, so nothing done here can come back into the panel's
// handlers through m_shown.
void FoodSupplyPanelMediator::OnHidden() {
    m_shown.DisconnectAll();
    SetVisibleHudButtons(true);
    // The HUD's own strip is current again, unless another panel's copy took over meanwhile.
    if (FoodSupplyPanelView* own = View(); own != nullptr && own->BalancePanel() != nullptr) {
        if (BalancePanelModel* model = jContext->jBalancePanelModel;
            model != nullptr && model->TempBalancePanel.Value() == own->BalancePanel()) {
            model->TempBalancePanel.SetValue(nullptr);
        }
        own->BalancePanel()->UnsubscribeBalancePanel();
    }
    if (jContext->jSoundManager != nullptr) {
        jContext->jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
    if (FoodSupplyPanelView* view = PanelView()) {
        for (FoodSupplyPanelController* controller : view->TabControllers()) {
            controller->Hide();
        }
    }
    // The rewards tooltip goes with the panel (whose view reads as hidden by now).
    if (FoodSupplyPanelView* view = View()) {
        if (HudRewardsTooltip* tooltip = view->RewardsTooltip(); tooltip != nullptr && tooltip->Visible()) {
            tooltip->Hide();
        }
    }
    m_currentSubPanel = nullptr;
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    BuildingPanelMediator::OnHidden();
}

// Redraws the panel from the service's present state, on showing and on each city info change. The
// tips are set before the status effect, because SetActiveStatusEffectVFX goes over them again in
// SetNewRewards. Until the data is loaded the overlay is shown and the effect is left as it was.
void FoodSupplyPanelMediator::UpdateView() {
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    const IFoodSupplyService& foodSupply = *jContext->jFoodSupplyService;
    SetVisibleHudButtons(false);
    UpdateProgressBar(foodSupply.ProgressBarAmount());
    SetRewardItems(foodSupply.GetAdditionalRewards());
    SetGiftAnimation();
    if (foodSupply.IsDataLoaded()) {
        view->SetToolTipPanelActive(true);
        SetActiveStatusEffectVFX(foodSupply.IsFilled());
        view->SetOverlayActive(false);
    } else {
        view->SetToolTipPanelActive(false);
        view->SetOverlayActive(true);
    }
}

void FoodSupplyPanelMediator::UpdateProgressBar(float amount) {
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    const int max = jContext->jFoodSupplyService->MaxAvailableCalories();
    // The label is worked out from the amount, not read from the current calories: with a maximum
    // of 1500 and an amount of 0.335 the product 502.5 is floored, and the label reads 502/1500.
    const auto shown = static_cast<long long>(std::floor(static_cast<float>(max) * amount));
    view->SetProgressBar(amount, std::to_string(shown) + "/" + std::to_string(max));
}

// Builds the tips for a view that has none and returns at once otherwise, so repeated calls from
// UpdateView add no duplicates.
void FoodSupplyPanelMediator::SetRewardItems(const std::map<int, Reward>& rewards) {
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr || !view->RewardItems().empty()) {
        return;
    }
    const int filled = FilledPercent();
    const float width = view->ProgressBarWidth();
    // The map runs in rising percent, so the first unreached tip is the nearest one, and it alone
    // gets the approach effect. With 40 percent filled and tips at 25, 50 and 75, the tip at 25 is
    // disabled without an effect, 50 is highlighted and 75 stays plain.
    bool approachShown = false;
    for (const auto& [percent, reward] : rewards) {
        FoodSupplyRewardItem* tip = view->InstantiateTip(percent);
        if (tip == nullptr) {
            continue;
        }
        tip->Initialize(reward, percent);
        tip->GetGameObject().SetActive(true);
        if (filled < percent) {
            if (!approachShown) {
                approachShown = true;
                tip->ShowOnApproachFx();
            }
        } else {
            tip->DisableWithoutFx();
        }
        if (auto* rect = tip->GetGameObject().GetComponent<ui::RectTransform>()) {
            engine::Vector2 position = rect->AnchoredPosition();
            // Places the tip along the bar by its percent: on a bar 600 wide, the tip at 25 gets x
            // = 150. The height set in the layout is kept.
            position.x = width * static_cast<float>(percent) / 100.0f;
            rect->SetAnchoredPosition(position);
        }
    }
}

// Renews the reward and percent of each tip and, unlike SetRewardItems, sets no position,
// activation or effect itself.
void FoodSupplyPanelMediator::RewardsUpdate() {
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    for (const auto& [percent, reward] : jContext->jFoodSupplyService->GetAdditionalRewards()) {
        if (FoodSupplyRewardItem* tip = view->InstantiateTip(percent)) {
            tip->Initialize(reward, percent);
        }
    }
}

void FoodSupplyPanelMediator::SetNewRewards() {
    // Dropped before the view check, so a listener armed by a level-up runs once even when the
    // city info changes while the panel is hidden.
    m_newRewardsOnRecord.Disconnect();
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    view->ActivateRewardTips(FilledPercent());
    // Does something only for a view without tips; existing ones were dealt with by the call
    // above.
    SetRewardItems(jContext->jFoodSupplyService->GetAdditionalRewards());
    // Reopened tips have no approach effect: the next one to reach shows it again.
    HighlightNextReward();
}

// Plays the reward effect on each tip the bar has newly reached. Disabled tips are passed over, so
// an amount that repeats or falls does not play them again.
void FoodSupplyPanelMediator::TryAddAdditionalReward(float amount) {
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    // While the buff runs the amount is the share of its time left, which is below 1 as soon as a
    // second has passed: a full bar has reached every tip up to its filled share.
    const IFoodSupplyService& foodSupply = *jContext->jFoodSupplyService;
    // For example, with a full bar and 0.98 of the buff's time left, the amount alone would give
    // 98 and miss the tip at 100. Below a full bar the amount is cut to whole percent, so 0.509
    // gives 50.
    const int reached = foodSupply.IsDataLoaded() && foodSupply.IsFilled()
                            ? std::max(FilledPercent(), 100)
                            : static_cast<int>(amount * 100.0f);
    // Collected first, so that the walk over the view's tips has ended before any effect starts to
    // change them.
    std::vector<FoodSupplyRewardItem*> received;
    for (FoodSupplyRewardItem* tip : view->RewardItems()) {
        if (tip->PercentValue <= reached && !tip->isDisabled) {
            received.push_back(tip);
        }
    }
    for (FoodSupplyRewardItem* tip : received) {
        tip->GetRewardFx();
    }
    HighlightNextReward();
}

// Takes the first tip in the view's order that is not disabled; with none left, nothing is
// highlighted.
void FoodSupplyPanelMediator::HighlightNextReward() {
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    for (FoodSupplyRewardItem* tip : view->RewardItems()) {
        if (!tip->isDisabled) {
            tip->ShowOnApproachFx();
            return;
        }
    }
}

// The start and the end of the effect both lead on to SetNewRewards, which sets the tips again by
// the filled share.
void FoodSupplyPanelMediator::SetActiveStatusEffectVFX(bool isActive) {
    if (FoodSupplyPanelView* view = PanelView()) {
        view->SetStatusEffectVfxActive(isActive);
    }
    SetNewRewards();
}

void FoodSupplyPanelMediator::SetGiftAnimation() {
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    if (jCityGiftsService->GetBuildWithGift() != nullptr || jCityGiftsService->IsAnyGiftsAvailable()) {
        view->PlayGiftAnimation();
    } else {
        view->StopGiftAnimation();
    }
}

void FoodSupplyPanelMediator::ClickOnGift() {
    // With no building holding a gift the press does nothing and the panel stays open.
    const std::shared_ptr<IMapBuilding> building = jCityGiftsService->GetBuildWithGift();
    if (building == nullptr) {
        return;
    }
    if (jGameManager != nullptr && jGameCamera != nullptr) {
        if (MapObjectView* view = jGameManager->GetMapObjectView(building)) {
            jGameCamera->FocusOnMapObject(view->MapObjectModel(), std::nullopt, true);
        }
    }
    // The panel closes even if the camera could not be moved, for instance when the building has
    // no map view.
    Hide();
}

void FoodSupplyPanelMediator::ShowInfoPanel() {
    if (FoodSupplyPanelView* view = PanelView()) {
        view->ShowInfoPanel();
    }
}

void FoodSupplyPanelMediator::HideInfoPanel() {
    if (FoodSupplyPanelView* view = PanelView()) {
        view->HideInfoPanel();
    }
}

void FoodSupplyPanelMediator::OnTabToggleSelected(FoodSupplyPanelController* controller) {
    SetSubPanelActive(controller);
}

// Makes one tab current, whether chosen by a toggle or by OnShown, so the click sound also plays
// for the tab opened at first. The others are hidden before the chosen one is shown, so two tabs
// are not active together. Null hides them all and shows none.
void FoodSupplyPanelMediator::SetSubPanelActive(UiSubPanelController* activeSubPanel) {
    FoodSupplyPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    for (FoodSupplyPanelController* controller : view->TabControllers()) {
        if (controller != activeSubPanel) {
            controller->Hide();
        }
    }
    // The cast gives null for a sub-panel that is not a food supply tab, so the view has to accept
    // null here.
    view->HideToggles(dynamic_cast<FoodSupplyPanelController*>(activeSubPanel));
    if (jContext->jSoundManager != nullptr) {
        jContext->jSoundManager->Play(SfxSoundTypes::ClickButton, SoundChannel::SoundFX);
    }
    // Set before Show, so code that runs during Show already sees the new tab as current. OnShown
    // also reads it to tell whether the toggle's listener has done the selection.
    m_currentSubPanel = activeSubPanel;
    if (activeSubPanel != nullptr) {
        activeSubPanel->Show();
    }
}

void FoodSupplyPanelMediator::ShowRewardTooltip(const FoodSupplyRewardItem& tip) {
    FoodSupplyPanelView* view = PanelView();
    HudRewardsTooltip* tooltip = view != nullptr ? view->RewardsTooltip() : nullptr;
    if (tooltip == nullptr) {
        return;
    }
    tooltip->SetRewards(tip.RewardData);
    const auto* tipRect = tip.GetGameObject().GetComponent<ui::RectTransform>();
    auto* ownRect = tooltip->GetGameObject().GetComponent<ui::RectTransform>();
    // Matching the pivots on the screen puts the tooltip at the tip even if the two have different
    // parents or anchors. If either has no rect, the transform's position is copied instead.
    if (tipRect != nullptr && ownRect != nullptr) {
        ownRect->SetPivotScreenPoint(tipRect->PivotScreenPoint());
    } else {
        tooltip->GetTransform().SetPosition(tip.GetTransform().Position());
    }
    const localization::TranslationTable* texts = jContext->jTranslationTable;
    const std::optional<std::string> title =
        texts != nullptr ? texts->GetTranslation(kRewardTitleKey) : std::optional<std::string>();
    // A missing table or translation leaves the key itself as the title, so the tooltip still
    // opens.
    tooltip->Title(title.value_or(std::string(kRewardTitleKey)));
    tooltip->Show();
}

// Notifies even when the value is unchanged, so the switches are applied again on each UpdateView.
void FoodSupplyPanelMediator::SetVisibleHudButtons(bool isVisible) const {
    if (BalancePanelModel* model = jContext->jBalancePanelModel) {
        model->HappinessModelActive.SetValueAndForceNotify(isVisible);
        model->PopulationHappinessModelActive.SetValueAndForceNotify(isVisible);
    }
}

// A level-up changes no tip yet; it waits for the next city info change, when SetNewRewards reads
// the rewards from the service. The connection is kept out of m_shown, so the wait goes on through
// a hide.
void FoodSupplyPanelMediator::UpdateAdditionalRewards(int /*level*/) {
    m_newRewardsOnRecord =
        jContext->jFoodSupplyService->FoodSupplyCityInfoChanged().AddListener([this] { SetNewRewards(); });
}

}  // namespace fd
