#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AViewMediator.h"
#include "ui/hud/panels/HudType.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
class RectTransform;
}  // namespace fd::ui

namespace fd {

class AchievementCompletedSignal;
class BuildingConstructionStartedSignal;
class FarmState;
class HudNotificationButton;
class HudViewTooltip;
class IBuildingShopService;
class IHardTutorial;
class IHintTutorial;
class IMapObjectsData;
class OnHudBottomPanelWithoutPanelVisibleSignal;
class OnUpdateBuildingShopDataSignal;
class PlayerOpenedPanelSignal;
class RoadConstructSetActiveSignal;
class ShowWindowSignal;
class SwitchHudPanelButtonVisibleStateSignal;
class SignalOnBuildingRepaired;
class SignalOnBuildingUnlocked;
class SignalOnMapObjectBuildFinished;
class SignalOnQuestAchive;
class SignalOnQuestCompleted;
class SignalOnShownPanel;
class SignalOnUserAchievementUnlocked;
class SignalOnUserAchievmentsInit;
class UserLevelUpSignal;

// The HUD's buildings fold-out: its own button unfolds a pane with one shop button per business
// sector (Town, Farm, HeavyIndustry), each carrying a badge of 1 while the shop has an available
// building of that sector. Unfolding clears the HUD around the fold-out, folding brings it back;
// a sector button folds the pane at once and opens the building shop on its sector. The farm
// button follows the farm's lock: locked, a tap pops the tooltip with the farm's unlock level.
//
// Scene content, found by name below the view: the buttons kBuildingsPanelButton and
// kOverlayHideButton (a full-screen catcher behind the pane, shown while it is open), the pane
// kPane holding kCityBuildingsButton, kFarmBuildingsButton and kIndustryBuildingsButton, the
// badges kCityShopNotification, kFarmShopNotification and kHeavyShopNotification, the farm
// button's images kFarmNormalImage and kFarmLockedImage, and the tooltip (HudViewTooltip).
//
// While the pane folds or unfolds (kAnimationDuration) the panel and overlay taps are dropped.
// Main thread only.
class HudBuildingsPanelView final : public engine::CloneableComponent<HudBuildingsPanelView, AViewMediator> {
public:
    static constexpr std::string_view kBuildingsPanelButton = "BuildingsPanelButton";
    static constexpr std::string_view kOverlayHideButton = "BuildingsOverlayHideButton";
    static constexpr std::string_view kPane = "BuildingsPane";
    static constexpr std::string_view kCityBuildingsButton = "CityBuildingsButton";
    static constexpr std::string_view kFarmBuildingsButton = "FarmBuildingsButton";
    static constexpr std::string_view kIndustryBuildingsButton = "IndustryBuildingsButton";
    static constexpr std::string_view kCityShopNotification = "CityShopNotification";
    static constexpr std::string_view kFarmShopNotification = "FarmShopNotification";
    static constexpr std::string_view kHeavyShopNotification = "HeavyShopNotification";
    static constexpr std::string_view kFarmNormalImage = "FarmNormal";
    static constexpr std::string_view kFarmLockedImage = "FarmLocked";
    // The pane's height folded and unfolded, in UI units.
    static constexpr float kFoldedHeight = 50.0f;
    static constexpr float kUnfoldedHeight = 500.0f;
    static constexpr double kAnimationDuration = 0.5;

    HudBuildingsPanelView() = default;
    HudBuildingsPanelView(const HudBuildingsPanelView& other);
    ~HudBuildingsPanelView() override;

    void Inject(ioc::Injector& in) override;

    IMapObjectsData* jMapObjectsData = nullptr;
    IHintTutorial* jHintTutorial = nullptr;  // when bound
    IHardTutorial* jHardTutorial = nullptr;  // when bound: the tutorial is over
    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    PlayerOpenedPanelSignal* JSignalPlayerOpenedPanel = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    OnHudBottomPanelWithoutPanelVisibleSignal* jOnHudBottomPanelWithoutPanelVisibleSignal = nullptr;
    SignalOnShownPanel* jUiPanelOpenedSignal = nullptr;
    // The HUD switching the Buildings group off takes the pane: the fold-out then ends its fold.
    SwitchHudPanelButtonVisibleStateSignal* jSwitchHudPanelButtonVisibleStateSignal = nullptr;
    IBuildingShopService* jIBuildingShopService = nullptr;
    tween::Tweener* jTweener = nullptr;
    // The farm's lock and unlock level; without it (when unbound) the farm button stays locked.
    FarmState* jFarmState = nullptr;
    // What may change the badges (each when bound).
    SignalOnMapObjectBuildFinished* jOnMapBuildFinishedSignal = nullptr;
    BuildingConstructionStartedSignal* jBuildingConstructionStartedBuildingConstructionStartedSignal =
        nullptr;
    SignalOnBuildingUnlocked* jOnBuildingUnlockedSignal = nullptr;
    SignalOnBuildingRepaired* jSignalOnBuildingRepaired = nullptr;
    SignalOnUserAchievmentsInit* jSignalOnUserAchievmentsInit = nullptr;
    AchievementCompletedSignal* jAchievementCompletedSignal = nullptr;
    SignalOnUserAchievementUnlocked* jSignalOnUserAchievementUnlocked = nullptr;
    SignalOnQuestAchive* jSignalOnQuestAchive = nullptr;
    SignalOnQuestCompleted* jSignalOnQuestCompleted = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    // A new catalogue from the server (the first arrives after the HUD is up).
    OnUpdateBuildingShopDataSignal* jOnUpdateBuildingShopDataSignal = nullptr;

    // Writing switches the farm button's image between its locked and normal look.
    bool FarmLocked() const { return m_farmLocked; }
    void FarmLocked(bool locked);
    // The level text the farm's tooltip shows.
    void SetUnlockGetter(const std::string& unlockLevel);

    // The endless pulses the opening tutorial points with; false stops the pulse where it is.
    void DoCityAnimation(bool isPlay);
    void DoAgroAnimation(bool isPlay);
    void DoIndustryAnimation(bool isPlay);

    // The distinct type ids, first seen first, of the sector's level-0 catalogue records of an
    // available building kind.
    std::vector<int> GetMapObjectTypes(int sectorId) const;

    ui::Button* CityBuildingsButton() const;
    ui::Button* FarmBuildingsButton() const;
    ui::Button* IndustryBuildingsButton() const;
    ui::Button* BuildingsPanelButton() const;
    engine::GameObject* Pane() const;
    HudNotificationButton* Badge(BusinessSectorsTypes sector) const;
    HudViewTooltip* Tooltip() const;
    bool IsClickLock() const { return m_isClickLock; }
    bool IsOpen() const;

    // The player's actions (the buttons call them).
    void FoldOrUnfold();
    void OpenSectorShop(BusinessSectorsTypes sector);
    void OnFarmTap();
    void UpdateNotifications();

protected:
    void PreRegister() override {}
    // Once, when the context has injected the view: the buttons, the listening and the badges.
    void OnRegister() override;
    void OnRemove() override;
    void OnDisable() override;

private:
    engine::GameObject* FindPart(std::string_view name) const;
    ui::Button* FindButton(std::string_view name) const;
    ui::RectTransform* PaneRect() const;
    void Fold();
    // Folded at once: no animation, the pane and overlay off and the lock released.
    void FoldNow();
    void AnimateSize(float from, float to, std::function<void()> onComplete);
    void ForceHide();
    void OnGroupSwitched(HudType type, bool visible);
    void Pulse(tween::Tween& tween, std::string_view button, bool isPlay);
    bool SectorHasAvailable(BusinessSectorsTypes sector) const;

    bool m_farmLocked = true;
    bool m_isClickLock = false;
    bool m_started = false;
    tween::Ease m_animationEase = tween::Ease::OutBounce;
    tween::Tween m_cityButtonTween;
    tween::Tween m_agroButtonTween;
    tween::Tween m_industryButtonTween;
    tween::Tween m_doorAnimationTween;
    signals::ConnectionGroup m_clicks;
    signals::ConnectionGroup m_listeners;
    rx::CompositeDisposable m_farm;
};

}  // namespace fd
