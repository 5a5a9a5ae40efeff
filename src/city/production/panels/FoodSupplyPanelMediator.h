#pragma once

#include <map>

#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "vocabulary/Rewards.h"

namespace fd {

class FoodSupplyBuilding;
class FoodSupplyPanelContext;
class FoodSupplyPanelController;
class FoodSupplyPanelView;
class FoodSupplyRewardItem;
class ICityGiftsService;
class OnHudBottomPanelIsVisibleSignal;
class UiSubPanelController;

// The food supply building's panel, opened with the building (ShowWindowSignal under
// IFoodSupplyPanelView). Every opening starts on the first tab, cooking. While the panel is shown
// it hides the HUD's bottom panel and the balance panel's happiness counters, shows its own copy
// of the balance panel (the model's TempBalancePanel until it hides), follows the city's
// status records (the bar, its tips, the overlay while the data are missing), the buff (its
// effect on the bar), the player's level (the tips open again at the next record) and the
// citizens' gifts (the present button). A tapped tip shows its rewards in the panel's rewards
// tooltip, over the tip, until another tip is tapped or the panel hides. The bar and its tips follow the
// bar's amount also while the panel is closed, until this mediator goes. Main thread only.
class FoodSupplyPanelMediator final
    : public BuildingPanelMediator<FoodSupplyBuilding, FoodSupplyPanelView, IFoodSupplyPanelView> {
public:
    FoodSupplyPanelMediator();
    ~FoodSupplyPanelMediator() override;

    void Inject(ioc::Injector& in) override;
    void OnRemove() override;

    FoodSupplyPanelContext* jContext = nullptr;
    ICityGiftsService* jCityGiftsService = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;

    // The tab shown now; none while the panel is closed.
    UiSubPanelController* CurrentSubPanel() const { return m_currentSubPanel; }
    // The calorie bar's filled share in whole percent (0 for a bar of no capacity).
    int FilledPercent() const;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    FoodSupplyPanelView* PanelView() const;
    void UpdateView();
    void UpdateProgressBar(float amount);
    void RewardsUpdate();
    void SetRewardItems(const std::map<int, Reward>& rewards);
    void SetNewRewards();
    void TryAddAdditionalReward(float amount);
    void HighlightNextReward();
    void SetActiveStatusEffectVFX(bool isActive);
    void SetGiftAnimation();
    void ClickOnGift();
    void ShowInfoPanel();
    void HideInfoPanel();
    void OnTabToggleSelected(FoodSupplyPanelController* controller);
    void SetSubPanelActive(UiSubPanelController* activeSubPanel);
    void SetVisibleHudButtons(bool isVisible) const;
    void UpdateAdditionalRewards(int level);
    void ShowRewardTooltip(const FoodSupplyRewardItem& tip);

    UiSubPanelController* m_currentSubPanel = nullptr;
    // While shown.
    signals::ConnectionGroup m_shown;
    // The bar's amount: held from the first showing until this mediator goes.
    signals::ScopedConnection m_amountToBar;
    signals::ScopedConnection m_amountToTips;
    // After a level change, until the next status record.
    signals::ScopedConnection m_newRewardsOnRecord;
};

}  // namespace fd
