#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UiSubPanel.h"
#include "ui/panels/BuildingPanelView.h"
#include "vocabulary/Rewards.h"

namespace fd {

namespace ui {
class Button;
class Image;
class Toggle;
class ToggleGroup;
}  // namespace ui

class FoodSupplyPanelContext;
class BalancePanelView;
class HudRewardsTooltip;

// The base of the food supply panel's tabs: a part of the panel's view that the panel's mediator
// hands its context and its building before it shows it.
class FoodSupplyPanelController : public UiSubPanelController {
public:
    void Initialize(const std::shared_ptr<IFoodSupplyBuilding>& buildingModel,
                    FoodSupplyPanelContext* context) {
        m_currentModel = buildingModel;
        Context = context;
    }
    std::shared_ptr<IFoodSupplyBuilding> CurrentModel() const { return m_currentModel.lock(); }

    FoodSupplyPanelContext* Context = nullptr;

private:
    std::weak_ptr<IFoodSupplyBuilding> m_currentModel;
};

// One reward tip on the calorie bar: the coins it gives, a check mark once received, an effect
// while it is the next to reach and one when it is received. Its parts, found by name: the button
// kTipButton, the label kCoinsText, the image kIcon, kCheckMark, kReceivedEffect and
// kApproachEffect. A tap raises Clicked only when the layout enables the tip (_disableTip false);
// the panel's own layout does, so that a tap shows the tip's rewards.
class FoodSupplyRewardItem final : public engine::CloneableComponent<FoodSupplyRewardItem> {
public:
    static constexpr std::string_view kTipButton = "TipButton";
    static constexpr std::string_view kCoinsText = "CoinsText";
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kCheckMark = "CheckMark";
    static constexpr std::string_view kReceivedEffect = "ReceivedEffect";
    static constexpr std::string_view kApproachEffect = "ApproachEffect";
    // Seconds of the received animation's steps.
    static constexpr double kScaleFxDuration = 1.0;

    FoodSupplyRewardItem() = default;
    FoodSupplyRewardItem(const FoodSupplyRewardItem& other);
    ~FoodSupplyRewardItem() override;

    bool _disableTip = true;
    // The reward counts as received.
    bool isDisabled = false;
    int PercentValue = 0;
    Reward RewardData;
    signals::Signal<FoodSupplyRewardItem&> Clicked;
    // The scene's tweens; without them the animations jump to their ends.
    tween::Tweener* Tweener = nullptr;

    void Initialize(const Reward& reward, int percent);
    // Received, without animation.
    void DisableWithoutFx();
    void ShowOnApproachFx();
    // The received animation; nothing for a tip received already.
    void GetRewardFx();
    // Back to the look of a tip still to reach.
    void ActivateFx();

    bool ApproachShown() const;
    bool CheckMarkShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::GameObject* Part(std::string_view name) const;
    void SetPartActive(std::string_view name, bool active) const;
    void KillTweens();

    signals::ScopedConnection m_tipClick;
    std::vector<tween::Tween> m_tweens;
};

// The food supply building's panel: the city's calorie bar with its value, the buff's effect on
// it, the reward tips along it, the present button, the information sheet and the two tabs,
// cooking and feeding, chosen by their toggles. Its parts, found by name below its object (the
// constants); each tab toggle under kTabs goes with the tab of kTabPanels at the same place.
// Main thread only.
class FoodSupplyPanelView final
    : public engine::CloneableComponent<FoodSupplyPanelView, BuildingPanelView<IFoodSupplyBuilding>>,
      public IFoodSupplyPanelView {
public:
    static constexpr std::string_view kTabs = "Tabs";
    static constexpr std::string_view kCookingTab = "Tabs/CookingTab";
    static constexpr std::string_view kFeedingTab = "Tabs/FeedingTab";
    static constexpr std::string_view kCookingPanel = "CookingPanel";
    static constexpr std::string_view kFeedingPanel = "FeedingPanel";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kPresentButton = "PresentButton";
    static constexpr std::string_view kPresentFx = "PresentButton/PresentFx";
    static constexpr std::string_view kOverlay = "Overlay";
    static constexpr std::string_view kProgressBar = "ProgressBar";
    static constexpr std::string_view kCaloriesHint = "ProgressBar/CaloriesHint";
    static constexpr std::string_view kStatusEffectVfx = "ProgressBar/StatusEffectVFX";
    static constexpr std::string_view kRewardTips = "ProgressBar/RewardTips";
    static constexpr std::string_view kTipTemplate = "ProgressBar/RewardTips/TipTemplate";
    static constexpr std::string_view kInfoPanel = "InfoPanel";
    static constexpr std::string_view kOpenInfoButton = "OpenInfoButton";
    static constexpr std::string_view kCloseInfoButton = "InfoPanel/CloseInfoButton";
    static constexpr std::string_view kToolTipPanel = "ToolTipPanel";
    // The panel's copy of the balance strip.
    static constexpr std::string_view kBalancePanel = "BalancePanel";
    // The rewards tooltip a tapped tip opens.
    static constexpr std::string_view kRewardsTooltip = "RewardsTooltip";

    FoodSupplyPanelView() = default;
    FoodSupplyPanelView(const FoodSupplyPanelView& other) : CloneableComponent(other) {}
    ~FoodSupplyPanelView() override;

    // Shown, found and closed under IFoodSupplyPanelView.
    std::optional<std::type_index> PanelKey() const override { return typeid(IFoodSupplyPanelView); }

    // The tab toggles with their tabs, in tab order.
    using TabToggle = std::pair<engine::ObjectRef<ui::Toggle>, engine::ObjectRef<FoodSupplyPanelController>>;
    const std::vector<TabToggle>& TabToggles() const { return m_tabToggles; }
    std::vector<FoodSupplyPanelController*> TabControllers() const;
    ui::ToggleGroup* TabsToggleGroup() const;
    // Raised when a tab's toggle is switched on, with that tab.
    signals::Signal<FoodSupplyPanelController*> TabToggleSelected;

    ui::Button* CloseButton() const;
    ui::Button* PresentButton() const;
    ui::Button* OpenInfoPanelButton() const;
    ui::Button* CloseInfoPanelButton() const;

    void SetProgressBar(float value, const std::string& text);
    float ProgressBarValue() const;
    std::string CaloriesHintText() const;
    float ProgressBarWidth() const;
    void SetOverlayActive(bool active);
    void SetToolTipPanelActive(bool active);
    void SetStatusEffectVfxActive(bool active);

    // The tips made so far, in the order they were made.
    const std::vector<FoodSupplyRewardItem*>& RewardItems() const { return m_rewardItems; }
    // The tip of that percentage, made from the template when there is none yet.
    FoodSupplyRewardItem* InstantiateTip(int percent);
    // Raised when a tip the view made is tapped (and its layout enables the tap), with that tip.
    signals::Signal<FoodSupplyRewardItem&> RewardTipClicked;
    HudRewardsTooltip* RewardsTooltip() const;
    BalancePanelView* BalancePanel() const;
    // Every tip above the filled percentage looks still to reach again.
    void ActivateRewardTips(int filledPercent);

    void PlayGiftAnimation();
    void StopGiftAnimation();
    // The toggle of `controller` fades out (it is the shown tab), the others show.
    void HideToggles(const FoodSupplyPanelController* controller);

    void ShowInfoPanel();
    void HideInfoPanel();

    // Injected through the panel's base; the tweens of the scene.
    tween::Tweener* jTweener = nullptr;
    void Inject(ioc::Injector& in) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Part(std::string_view name) const;
    template <typename T>
    T* PartComponent(std::string_view name) const;

    std::vector<TabToggle> m_tabToggles;
    std::vector<FoodSupplyRewardItem*> m_rewardItems;
    signals::ConnectionGroup m_toggleConnections;
    signals::ConnectionGroup m_tipClicks;
    tween::Tween m_presentTween;
    tween::Tween m_infoTween;
};

}  // namespace fd
