#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "ui/framework/AViewMediator.h"
#include "ui/framework/BackgroundMoveState.h"
#include "vocabulary/MapObjectId.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
class Image;
}  // namespace fd::ui
namespace fd::tween {
class Tweener;
}

namespace fd {

class BackgroundMoveSignal;
class BaseSpecialEffect;
class BuildConfirmPanelView;
class IUIManager;
class IConstructionController;
class IBuildingShopService;
class IHardTutorial;
class IHintTutorial;
class IResourcesManager;
class IRoadConstructor;
class OnHudBottomPanelWithoutPanelVisibleSignal;
class OnHudButtonsIsClickableSignal;
class OnShownBuildConfirmPanelSignal;
class PlayerOpenedPanelSignal;
class ResetBalanceCountersSignal;
class RoadConstructSetActiveSignal;
class RoadConstructorContext;
class SetBalanceCounterSignal;
class SetBalancePanelElementActiveSignal;
class SignalFreeItemsCountUpdateView;
class SignalOnCancelConstractWithoutExit;
class SignalOnCancelConstruct;
class SignalOnClickAdornmentItem;
class SignalOnConfirmConstructSucceed;
class SignalOnRemoveTilesMode;
class SignalOnRoadControlsSetVisible;
class SignalOnShowTilesMenu;
class SignalOnShownPanel;
class TextCounterEffect;

// The bar at the bottom of the HUD while the player draws or removes roads, walls or tiles. A
// terrain item chosen in the terrain panel (or a wall tapped on the map) opens it drawing that
// item; the terrain panel's remove-tiles button opens it removing. Its toggle switches between
// drawing and removing, its close button ends both, its back button returns to the terrain panel.
// While drawing it shows how many free copies of the item remain and previews the price of brick
// and resource items on the balance panel; the bar hides while the build confirm panel is up.
//
// Scene content, found by name below the view: the bar kRoadContainer holding the buttons and the
// counter group kCounterGroup (label kCounter), the full-screen catcher kOverlayHideButton, the
// placeholder kHiddingButtonForRoad, the item picture kConstructItemImage and the two toggle
// images kAddRoadImage and kRemoveRoadImage. Main thread only.
class TerrainRoadPanelView final : public engine::CloneableComponent<TerrainRoadPanelView, AViewMediator> {
public:
    static constexpr std::string_view kRoadContainer = "RoadContainer";
    static constexpr std::string_view kReturnToTerrainPanelButton = "ReturnToTerrainPanelButton";
    static constexpr std::string_view kCloseConstructRoadPanelButton = "CloseConstructRoadPanelButton";
    static constexpr std::string_view kConstuctRoadButton = "ConstuctRoadButton";
    static constexpr std::string_view kDestoryRoadButton = "DestoryRoadButton";
    static constexpr std::string_view kToggleButton = "ToggleButton";
    static constexpr std::string_view kCounterGroup = "CounterGroup";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kHiddingButtonForRoad = "HiddingButtonForRoad";
    static constexpr std::string_view kOverlayHideButton = "OverlayHideButton";
    static constexpr std::string_view kConstructItemImage = "ConstructItemImage";
    static constexpr std::string_view kAddRoadImage = "AddRoadImage";
    static constexpr std::string_view kRemoveRoadImage = "RemoveRoadImage";

    TerrainRoadPanelView() = default;
    TerrainRoadPanelView(const TerrainRoadPanelView& other);
    ~TerrainRoadPanelView() override;

    void Inject(ioc::Injector& in) override;

    PlayerOpenedPanelSignal* jSignalPlayerOpenedPanel = nullptr;
    SignalOnCancelConstruct* jSignalOnCancelConstruct = nullptr;
    SignalOnConfirmConstructSucceed* jSignalOnConfirmConstructSucceed = nullptr;
    SignalOnCancelConstractWithoutExit* jSignalOnCancelConstractWithoutExit = nullptr;
    SignalOnRoadControlsSetVisible* jSignalOnRoadControlsSetVisible = nullptr;
    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    OnHudBottomPanelWithoutPanelVisibleSignal* jOnHudBottomPanelWithoutPanelVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SetBalanceCounterSignal* jSetBalanceCounterSignal = nullptr;
    ResetBalanceCountersSignal* jResetBalanceCounterSignal = nullptr;
    SetBalancePanelElementActiveSignal* jSetBalancePanelElementActiveSignal = nullptr;
    SignalOnShownPanel* jUiPanelOpenedSignal = nullptr;
    SignalOnShowTilesMenu* jSignalOnShowTilesMenu = nullptr;
    SignalOnClickAdornmentItem* jSignalOnClickAdornmentItem = nullptr;
    SignalOnRemoveTilesMode* jSignalOnRemoveTilesMode = nullptr;
    OnShownBuildConfirmPanelSignal* jOnShownBuildConfirmPanelSignal = nullptr;
    BackgroundMoveSignal* jBackgroundMoveSignal = nullptr;
    SignalFreeItemsCountUpdateView* jSignalFreeItemsCountUpdateView = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IBuildingShopService* jBuildingShopService = nullptr;
    IRoadConstructor* jRoadConstructor = nullptr;            // when bound
    RoadConstructorContext* jRoadRemnoverContext = nullptr;  // when bound
    IHintTutorial* jHintTutorial = nullptr;                  // when bound
    IHardTutorial* jHardTutorial = nullptr;                  // when bound: the tutorial is over
    IResourcesManager* jResourcesManager = nullptr;          // when bound
    IUIManager* jUIManager = nullptr;
    tween::Tweener* jTweener = nullptr;  // when bound: the counter group's effect runs on it

    bool IsRoadContainerEnabled() const { return m_isRoadContainerEnabled; }
    void IsRoadContainerEnabled(bool value);
    bool RoadCreationEnabled() const { return m_roadCreationEnabled; }
    bool RoadRemoveEnabled() const { return m_roadRemoveEnabled; }
    const MapObjectId& BuildingObjectId() const { return m_buildingObjectId; }
    // The free copies shown; 0 while the counter group is hidden or on its way out.
    int ShownFreeCount() const;
    // The counter group's effect (kStorageCounterEffect's fade): played as the group shows, reversed
    // before it hides, cancelled when the confirm panel shows; nullptr without it.
    BaseSpecialEffect* StorageCounterEffect() const;
    // The counting label of kCounter; nullptr without it.
    TextCounterEffect* CounterLabel() const;

    // What the tutorial steps point at; nullptr when the part is missing.
    ui::Button* CloseConstructRoadPanelButton() const;
    ui::Button* ReturnToTerrainPanelButton() const;
    ui::Button* ToggleButton() const;
    ui::Button* ConstuctRoadButton() const;
    ui::Button* DestoryRoadButton() const;
    engine::GameObject* RoadContainer() const;

    // The player's actions (the buttons call them).
    void OpenInBuildMode(const MapObjectId& item);
    void OpenInRemovalMode();
    void SwitchMode();
    void Close();
    void ReturnToTerrainPanel();

protected:
    void PreRegister() override {}
    void OnRegister() override;
    void OnRemove() override;
    void OnDisable() override;

private:
    engine::GameObject* FindPart(std::string_view name) const;
    ui::Button* FindButton(std::string_view name) const;
    void SetPartActive(std::string_view name, bool active) const;
    bool IsRemovingRoads() const;
    bool HardTutorialCompleted() const;
    bool ModeOn() const { return m_roadCreationEnabled || m_roadRemoveEnabled; }

    void Open();
    void BuildToggle();
    void RemoveToggle();
    void ListenOnceForModeEnd();
    void CloseConstruct();
    void CloseBuildMode();
    void ForceHide();
    void CancelWithoutModeChange();
    void BalancePreview(bool on);
    void UpdateFreeCounter(bool isDecrease, int roadTypeId);
    void ShowCounter(int count);
    // Plays the counter group's effect in reverse and hides the group when it ends or is cancelled.
    void HideCounter();
    // Cancels the counter group's effect (the confirm panel came up).
    void CancelCounterEffect();
    void FollowConfirmPanel(bool shown);
    void SetToggled(std::string_view image, bool toggled) const;
    void ShowItemPicture();

    MapObjectId m_buildingObjectId;
    bool m_isRoadContainerEnabled = false;
    bool m_roadCreationEnabled = false;
    bool m_roadRemoveEnabled = false;
    bool m_roadBuildModeEnabled = false;
    // The build confirm panel while the bar follows it.
    engine::ObjectRef<BuildConfirmPanelView> m_confirmConstructPanel;
    std::int32_t m_removeRoadCount = 0;
    int m_shownFreeCount = 0;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_freeCount;
    signals::ScopedConnection m_modeEnd;
    // The one-shot listeners of the counter group's reversed effect.
    signals::ConnectionGroup m_counterHide;
};

// The terrain road panel's mediator: the view is its own mediator, this one has nothing to do.
class TerrainRoadPanelMediator final : public ioc::Mediator {};

}  // namespace fd
