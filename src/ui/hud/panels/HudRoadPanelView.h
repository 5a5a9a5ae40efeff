#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AViewMediator.h"
#include "vocabulary/MapObjectId.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::engine {
class GameObject;
}
namespace fd::ioc {
class MediationBinder;
}
namespace fd::ui {
class Button;
}

namespace fd {

class IConstructionController;
class IHardTutorial;
class IHintTutorial;
class IResourcesManager;
class IUIManager;
class OnHudBottomPanelWithoutPanelVisibleSignal;
class OnHudButtonsIsClickableSignal;
class PlayerOpenedPanelSignal;
class RoadConstructSetActiveSignal;
class SignalOnCancelConstractWithoutExit;
class SignalOnCancelConstruct;
class SignalOnClickAdornmentItem;
class SignalOnConfirmConstructSucceed;
class SignalOnRoadControlsSetVisible;
class SignalOnShownPanel;

// The simpler road bar of the HUD: a build toggle, a remove toggle, a close button and the chosen
// road's picture. A chosen road item slides it open (width kFinishPanelPosition to
// kStartPanelPosition); its toggles switch the city between drawing, removing and neither through
// the construction controller, and it clears the HUD around itself while open. Taps on close
// during the slide are dropped. The HUD's road slot holds the terrain road bar; this one answers
// the same signals wherever a scene places it. It shows and hides the construct confirm panel's
// cost tile when that panel is up, without opening it.
//
// Scene content, found by name below the view: kRoadContainer (the bar) with kConstuctRoadButton,
// kDestoryRoadButton, kCloseConstructRoadPanelButton, kOpenConstructRoadPanelButton, the images
// kAddRoadImage and kRemoveRoadImage and the picture kConstructItemImage; kOverlayHideButton and
// kHiddingButtonForRoad beside it. Main thread only.
class HudRoadPanelView final : public engine::CloneableComponent<HudRoadPanelView, AViewMediator> {
public:
    static constexpr std::string_view kRoadContainer = "RoadContainer";
    static constexpr std::string_view kConstuctRoadButton = "ConstuctRoadButton";
    static constexpr std::string_view kDestoryRoadButton = "DestoryRoadButton";
    static constexpr std::string_view kCloseConstructRoadPanelButton = "CloseConstructRoadPanelButton";
    static constexpr std::string_view kOpenConstructRoadPanelButton = "OpenConstructRoadPanelButton";
    static constexpr std::string_view kAddRoadImage = "AddRoadImage";
    static constexpr std::string_view kRemoveRoadImage = "RemoveRoadImage";
    static constexpr std::string_view kConstructItemImage = "ConstructItemImage";
    static constexpr std::string_view kOverlayHideButton = "OverlayHideButton";
    static constexpr std::string_view kHiddingButtonForRoad = "HiddingButtonForRoad";
    static constexpr float kStartPanelPosition = 420.0f;
    static constexpr float kFinishPanelPosition = 10.0f;
    static constexpr double kAnimationDuration = 0.5;

    HudRoadPanelView() = default;
    HudRoadPanelView(const HudRoadPanelView& other) : CloneableComponent(other) {}
    ~HudRoadPanelView() override;

    void Inject(ioc::Injector& in) override;
    PlayerOpenedPanelSignal* jSignalPlayerOpenedPanel = nullptr;
    SignalOnCancelConstruct* jSignalOnCancelConstruct = nullptr;
    SignalOnConfirmConstructSucceed* jSignalOnConfirmConstructSucceed = nullptr;
    SignalOnRoadControlsSetVisible* jSignalOnRoadControlsSetVisible = nullptr;
    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IHintTutorial* jHintTutorial = nullptr;  // when bound
    IHardTutorial* jHardTutorial = nullptr;  // when bound: the tutorial is over
    SignalOnCancelConstractWithoutExit* jSignalOnCancelConstractWithoutExit = nullptr;
    OnHudBottomPanelWithoutPanelVisibleSignal* jOnHudBottomPanelWithoutPanelVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalOnShownPanel* jUiPanelOpenedSignal = nullptr;
    SignalOnClickAdornmentItem* jSignalOnClickAdornmentItem = nullptr;
    IUIManager* jUIManager = nullptr;
    IResourcesManager* jResourcesManager = nullptr;  // when bound
    tween::Tweener* jTweener = nullptr;

    bool IsRoadContainerEnabled() const { return m_isRoadContainerEnabled; }
    void IsRoadContainerEnabled(bool value);
    bool RoadCreationEnabled() const { return m_roadCreationEnabled; }
    bool RoadRemoveEnabled() const { return m_roadRemoveEnabled; }
    bool IsClickLock() const { return m_isClickLock; }
    const MapObjectId& BuildingObjectId() const { return m_buildingObjectId; }
    engine::GameObject* RoadContainer() const;
    // The construct confirm panel's cost tile while that panel is up; null otherwise.
    engine::GameObject* ConfirmPanelCostTile() const;

    ui::Button* CloseConstructRoadPanelButton() const;
    ui::Button* OpenConstructRoadPanelButton() const;
    ui::Button* ConstuctRoadButton() const;
    ui::Button* DestoryRoadButton() const;
    void PlayOpenRoadConstructButtonAnimation(bool isPlay);

    // The player's actions (the buttons and signals call them).
    void Open(const MapObjectId& item);
    void BuildToggle();
    void RemoveToggle();
    void Close();

protected:
    void PreRegister() override {}
    void OnRegister() override;
    void OnRemove() override;
    void OnDisable() override;

private:
    engine::GameObject* FindPart(std::string_view name) const;
    ui::Button* FindButton(std::string_view name) const;
    void SetPartActive(std::string_view name, bool active) const;
    void SetToggled(std::string_view image, bool toggled) const;
    bool HardTutorialCompleted() const;
    void AnimateWidth(float from, float to, std::function<void()> onComplete);
    void ListenOnceForModeEnd();
    void CloseConstruct();
    void CloseBuildMode();
    void ForceHide();
    void CancelWithoutModeChange();
    void SetCostTileActive(bool active) const;

    MapObjectId m_buildingObjectId;
    bool m_isRoadContainerEnabled = false;
    bool m_roadCreationEnabled = false;
    bool m_roadRemoveEnabled = false;
    bool m_roadBuildModeEnabled = false;
    bool m_isClickLock = false;
    tween::Ease m_animationEase = tween::Ease::OutBounce;
    tween::Tween m_changeStateAnimation;
    tween::Tween m_openConstructRoadAnimation;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_modeEnd;
};

// Its mediator, with nothing to do: the view is its own.
class HudRoadPanelMediator final : public ioc::Mediator {};

// Registers the bar's template ("HudRoadPanelView") unless the registry has one, and maps its
// mediator.
void RegisterHudRoadPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);

}  // namespace fd
