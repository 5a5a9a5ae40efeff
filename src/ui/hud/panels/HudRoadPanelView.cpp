/*
 * Runs the road bar from signals and button taps. Open stores the chosen item, quiets the rest of
 * the HUD and slides the bar out; BuildToggle and RemoveToggle then switch between two modes that
 * exclude each other; Close and ForceHide slide it back. The slides go through AnimateWidth, which
 * holds m_isClickLock until the tween completes, and Open and Close do nothing while it is set. A
 * listener on jRoadConstructSetActiveSignal clears the mode flags when the mode ends. OnRegister
 * connects the signals and buttons, and OnRemove drops the connections and tweens.
 */
#include "ui/hud/panels/HudRoadPanelView.h"

#include <string>
#include <utility>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/hud/buildconfirm/ConstractConfirmPanelView.h"
#include "ui/hud/panels/HudSignals.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {
namespace {

// A toggle that is on is drawn half transparent, and one that is off fully opaque.
constexpr engine::Color kHudRoadToggledColor{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kHudRoadUntoggledColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

HudRoadPanelView::~HudRoadPanelView() = default;

void HudRoadPanelView::Inject(ioc::Injector& in) {
    AViewMediator::Inject(in);
    in(jSignalPlayerOpenedPanel)(jSignalOnCancelConstruct)(jSignalOnConfirmConstructSucceed)(jSignalOnRoadControlsSetVisible)(jRoadConstructSetActiveSignal)(jConstructionController)(jSignalOnCancelConstractWithoutExit)(jOnHudBottomPanelWithoutPanelVisibleSignal)(jOnHudButtonsIsClickableSignal)(jUiPanelOpenedSignal)(jSignalOnClickAdornmentItem)(jUIManager)(jTweener);
    // These three may stay null, so their uses test the pointer first.
    in.IfBound(jHintTutorial).IfBound(jHardTutorial).IfBound(jResourcesManager);
}

// Parts are searched by name on each call and not cached. A missing part gives null, which the
// helpers below turn into doing nothing, so a scene may leave parts out.
engine::GameObject* HudRoadPanelView::FindPart(std::string_view name) const {
    return GetGameObject().FindInChildren(name);
}

ui::Button* HudRoadPanelView::FindButton(std::string_view name) const {
    engine::GameObject* part = FindPart(name);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

void HudRoadPanelView::SetPartActive(std::string_view name, bool active) const {
    if (engine::GameObject* part = FindPart(name)) {
        part->SetActive(active);
    }
}

void HudRoadPanelView::SetToggled(std::string_view name, bool toggled) const {
    engine::GameObject* part = FindPart(name);
    if (auto* image = part != nullptr ? part->GetComponent<ui::Image>() : nullptr) {
        image->SetColor(toggled ? kHudRoadToggledColor : kHudRoadUntoggledColor);
    }
}

engine::GameObject* HudRoadPanelView::RoadContainer() const {
    return FindPart(kRoadContainer);
}
ui::Button* HudRoadPanelView::CloseConstructRoadPanelButton() const {
    return FindButton(kCloseConstructRoadPanelButton);
}
ui::Button* HudRoadPanelView::OpenConstructRoadPanelButton() const {
    return FindButton(kOpenConstructRoadPanelButton);
}
ui::Button* HudRoadPanelView::ConstuctRoadButton() const {
    return FindButton(kConstuctRoadButton);
}
ui::Button* HudRoadPanelView::DestoryRoadButton() const {
    return FindButton(kDestoryRoadButton);
}

engine::GameObject* HudRoadPanelView::ConfirmPanelCostTile() const {
    // Looked up among the shown panels only: asking the UI manager for the view would open it.
    auto* panel = dynamic_cast<ConstractConfirmPanelView*>(
        jUIManager->GetActiveView(typeid(ConstractConfirmPanelView)));
    return panel != nullptr ? panel->CostTile() : nullptr;
}

// Does nothing while the confirm panel is not up, so the toggles can call it without checking.
void HudRoadPanelView::SetCostTileActive(bool active) const {
    if (engine::GameObject* tile = ConfirmPanelCostTile()) {
        tile->SetActive(active);
    }
}

bool HudRoadPanelView::HardTutorialCompleted() const {
    // With no hard tutorial bound, the tutorial counts as completed; otherwise CloseBuildMode and
    // ForceHide would never act.
    return jHardTutorial == nullptr || jHardTutorial->IsTutorialCompleted();
}

void HudRoadPanelView::IsRoadContainerEnabled(bool value) {
    // The signal goes out on a real change only, and before the field is written, so a listener
    // that reads IsRoadContainerEnabled() still gets the old value. The placeholder and the images
    // below are set on every call.
    if (value != m_isRoadContainerEnabled) {
        jSignalOnRoadControlsSetVisible->Dispatch(value);
    }
    m_isRoadContainerEnabled = value;
    SetPartActive(kHiddingButtonForRoad, value);
    if (!value) {
        SetToggled(kAddRoadImage, false);
        SetToggled(kRemoveRoadImage, false);
    }
}

void HudRoadPanelView::PlayOpenRoadConstructButtonAnimation(bool isPlay) {
    // Finishing the earlier punch first keeps the scales from adding up. With isPlay false this is
    // the whole effect.
    m_openConstructRoadAnimation.Kill(true);
    engine::GameObject* button = FindPart(kOpenConstructRoadPanelButton);
    if (!isPlay || button == nullptr) {
        return;
    }
    m_openConstructRoadAnimation =
        tween::PunchScale(*jTweener, button->GetTransform(), {0.1f, 0.1f, 0.0f}, 1.0, 1, 0.0f);
    m_openConstructRoadAnimation.SetLink(*button);
}

void HudRoadPanelView::OnRegister() {
    m_listeners += jSignalPlayerOpenedPanel->AddListener([this] { CloseBuildMode(); });
    m_listeners += jSignalOnCancelConstruct->AddListener([this] { Close(); });
    m_listeners += jSignalOnConfirmConstructSucceed->AddListener([this] { Close(); });
    m_listeners += jSignalOnCancelConstractWithoutExit->AddListener([this] { CancelWithoutModeChange(); });
    m_listeners += jSignalOnClickAdornmentItem->AddListener([this](MapObjectId item) { Open(item); });
    m_listeners += jUiPanelOpenedSignal->AddListener([this](UIPanelView*) { ForceHide(); });
    // Connects a button to a member function. A button absent from the scene is skipped, and the
    // connection joins m_listeners so that OnRemove drops it with the signals.
    const auto wire = [this](std::string_view name, void (HudRoadPanelView::*handler)()) {
        if (ui::Button* button = FindButton(name)) {
            m_listeners += button->OnClick().AddListener([this, handler] { (this->*handler)(); });
        }
    };
    wire(kConstuctRoadButton, &HudRoadPanelView::BuildToggle);
    wire(kDestoryRoadButton, &HudRoadPanelView::RemoveToggle);
    wire(kOverlayHideButton, &HudRoadPanelView::Close);
    wire(kCloseConstructRoadPanelButton, &HudRoadPanelView::Close);
}

void HudRoadPanelView::OnRemove() {
    m_listeners.DisconnectAll();
    // m_modeEnd is held apart from m_listeners because the toggles replace it on their own, so it
    // needs its own disconnect. Its callback and the tween callbacks capture this and must not
    // outlive the registration.
    m_modeEnd.Disconnect();
    m_changeStateAnimation.Kill();
    m_openConstructRoadAnimation.Kill();
}

void HudRoadPanelView::OnDisable() {
    AViewMediator::OnDisable();
    if (IsMediatorRegistered() &&
        (m_isRoadContainerEnabled || m_roadCreationEnabled || m_roadRemoveEnabled)) {
        // Goes past Close on purpose of the lock: CloseConstruct does not test m_isClickLock, so
        // being disabled in the middle of a slide still ends the mode and clears the flags.
        CloseConstruct();
    }
}

// Slides the bar's width between two values and keeps its height. An empty onComplete is allowed.
// A slide already running is killed and replaced, and the bar jumps to the given start width
// rather than going on from where it was.
void HudRoadPanelView::AnimateWidth(float from, float to, std::function<void()> onComplete) {
    engine::GameObject* bar = RoadContainer();
    auto* rect = bar != nullptr ? bar->GetComponent<ui::RectTransform>() : nullptr;
    m_changeStateAnimation.Kill();
    if (rect == nullptr) {
        // Without a bar there is nothing to slide, so the callback runs at once; closing can then
        // still hide the overlay.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Held until OnComplete below releases it, about half a second later (kAnimationDuration).
    m_isClickLock = true;
    const float height = rect->SizeDelta().y;
    rect->SetSizeDelta({from, height});
    m_changeStateAnimation = jTweener->To([rect] { return rect->SizeDelta(); },
                                          [rect](const engine::Vector2& size) { rect->SetSizeDelta(size); },
                                          engine::Vector2{to, height}, kAnimationDuration);
    m_changeStateAnimation.SetEase(m_animationEase)
        .SetLink(*bar)
        .OnComplete([this, done = std::move(onComplete)] {
            // Released before the callback runs, so a callback that opens or closes the bar would
            // not be dropped.
            m_isClickLock = false;
            if (done) {
                done();
            }
        });
}

void HudRoadPanelView::Open(const MapObjectId& item) {
    if (m_isClickLock) {
        return;
    }
    // Kept for BuildToggle, which takes the type of the object to create from its Id.
    m_buildingObjectId = item;
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, false);
    IsRoadContainerEnabled(true);
    SetPartActive(kOverlayHideButton, true);
    SetPartActive(kRoadContainer, true);
    // The Finish constant is the closed width and the Start constant the open one: opening runs
    // from 10 to 420, closing from 420 to 10.
    AnimateWidth(kFinishPanelPosition, kStartPanelPosition, nullptr);
    engine::GameObject* picture = FindPart(kConstructItemImage);
    auto* image = picture != nullptr ? picture->GetComponent<ui::Image>() : nullptr;
    if (image != nullptr && jResourcesManager != nullptr) {
        // An item without a sprite leaves the earlier picture in place.
        if (const SpritePtr sprite = jResourcesManager->GetBuildingSprite(item)) {
            image->SetSprite(*sprite);
        }
    }
}

// Waits for the mode to be switched off and then clears the flags. Only the flags change here: the
// toggle images and the bar stay as they are. Assigning m_modeEnd replaces an earlier listener, so
// there is one at most.
void HudRoadPanelView::ListenOnceForModeEnd() {
    m_modeEnd = jRoadConstructSetActiveSignal->AddListener([this](bool active) {
        if (active) {
            return;
        }
        m_roadCreationEnabled = false;
        m_roadRemoveEnabled = false;
        m_roadBuildModeEnabled = false;
        // Drops the connection whose callback is running, so it comes last, after the flags are
        // written.
        m_modeEnd = signals::ScopedConnection();
    });
}

// Turns drawing on or off. Pressed while removing, it clears the remove flags and sends a single
// true, with no false in between: remove on and build off become remove off and build on. Pressed
// again, it sends false, cancels the object and brings the overlay back.
void HudRoadPanelView::BuildToggle() {
    // A tap on the overlay means Close, so it is off while a mode runs and returns when the toggle
    // ends with no mode.
    SetPartActive(kOverlayHideButton, false);
    if (m_roadRemoveEnabled) {
        m_roadRemoveEnabled = false;
        m_roadBuildModeEnabled = false;
    }
    m_roadCreationEnabled = !m_roadCreationEnabled;
    // The old listener goes before the dispatch and the new one comes after it, so the toggle's
    // own signal does not reach either; the new one hears later changes of the mode.
    m_modeEnd = signals::ScopedConnection();
    jRoadConstructSetActiveSignal->Dispatch(m_roadCreationEnabled);
    // The cost tile is shown on the drawing toggle and hidden by RemoveToggle.
    SetCostTileActive(true);
    ListenOnceForModeEnd();
    if (m_roadCreationEnabled) {
        // No start cell yet: the zero position.
        jConstructionController->CreateMapObject(Id_IMapObjectType(m_buildingObjectId.Id),
                                                 static_cast<int>(BusinessSectorsTypes::Town),
                                                 engine::Vector3::Zero(), BuildingSubCategories::Common);
        SetToggled(kRemoveRoadImage, false);
        SetToggled(kAddRoadImage, true);
    } else {
        SetPartActive(kOverlayHideButton, true);
        jConstructionController->CancelChangeObject();
        SetToggled(kAddRoadImage, false);
    }
    SetPartActive(kHiddingButtonForRoad, !m_roadCreationEnabled);
    // Sent whichever way the toggle went, because the bar stays open even with no mode on, and the
    // HUD around it stays as Open left it.
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, false);
}

// Turns removing on or off, the counterpart of BuildToggle. Pressed while drawing, it first clears
// the creation flag and cancels the object being placed, then sends true for its own mode: build
// on and remove off become build off and remove on.
void HudRoadPanelView::RemoveToggle() {
    SetPartActive(kOverlayHideButton, false);
    if (m_roadCreationEnabled) {
        m_roadCreationEnabled = false;
        jConstructionController->CancelChangeObject();
        SetToggled(kAddRoadImage, false);
    }
    m_roadRemoveEnabled = !m_roadRemoveEnabled;
    m_roadBuildModeEnabled = m_roadRemoveEnabled;
    // The placeholder shows while the bar is open with neither mode on, the same rule as in
    // BuildToggle.
    SetPartActive(kHiddingButtonForRoad, !m_roadRemoveEnabled);
    m_modeEnd = signals::ScopedConnection();
    jRoadConstructSetActiveSignal->Dispatch(m_roadRemoveEnabled);
    SetCostTileActive(false);
    ListenOnceForModeEnd();
    if (m_roadRemoveEnabled) {
        SetToggled(kRemoveRoadImage, true);
    } else {
        SetPartActive(kOverlayHideButton, true);
        SetToggled(kRemoveRoadImage, false);
    }
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, false);
}

// The full close: it gives the HUD back its buttons and bottom panel, cancels the object and
// slides the bar in. A call during a slide is dropped whole, whether it comes from a button or a
// signal.
void HudRoadPanelView::Close() {
    if (m_isClickLock) {
        return;
    }
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, true);
    jConstructionController->CancelChangeObject();
    CloseConstruct();
}

// Closes the bar and ends the mode without the HUD signals that Close sends. The flag is cleared
// before the dispatch, so listeners that look at the view find the mode already off.
void HudRoadPanelView::CloseConstruct() {
    IsRoadContainerEnabled(false);
    AnimateWidth(kStartPanelPosition, kFinishPanelPosition, [this] {
        // Hidden only when the slide is over, otherwise the closing movement would not be seen.
        SetPartActive(kRoadContainer, false);
        SetPartActive(kOverlayHideButton, false);
    });
    if (m_roadRemoveEnabled) {
        m_roadRemoveEnabled = false;
        m_roadBuildModeEnabled = false;
        jRoadConstructSetActiveSignal->Dispatch(false);
    } else if (m_roadCreationEnabled) {
        m_roadCreationEnabled = false;
        jRoadConstructSetActiveSignal->Dispatch(false);
    }
}

void HudRoadPanelView::CloseBuildMode() {
    // Close itself does not ask whether the bar is open. Without this test, a panel opened by the
    // player would send the HUD signals for a bar that is already closed.
    if (m_isRoadContainerEnabled && HardTutorialCompleted()) {
        Close();
    }
}

// Puts the bar away when a panel is shown. It leaves the bar alone during either tutorial and
// while drawing or removing, so unlike CloseConstruct it has no mode to end. It does not test
// m_isClickLock, so it also replaces a running slide.
void HudRoadPanelView::ForceHide() {
    engine::GameObject* bar = RoadContainer();
    if (bar == nullptr || !bar->ActiveInHierarchy() || !HardTutorialCompleted() ||
        (jHintTutorial != nullptr && jHintTutorial->IsHintTutorialActive()) || m_roadCreationEnabled ||
        m_roadRemoveEnabled) {
        return;
    }
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, true);
    // Close does not send this one: here the terrain entry is switched off as well, after the
    // roads entry is switched on.
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Terrain, false);
    jConstructionController->CancelChangeObject();
    IsRoadContainerEnabled(false);
    AnimateWidth(kStartPanelPosition, kFinishPanelPosition, [this] {
        SetPartActive(kRoadContainer, false);
        SetPartActive(kOverlayHideButton, false);
    });
}

// Ends the current mode and starts it again, with the bar left open. While removing, the dispatch
// of false makes the m_modeEnd listener clear the flags, and RemoveToggle then flips its flag from
// false back to true.
void HudRoadPanelView::CancelWithoutModeChange() {
    // Read before the dispatch, because the listener clears m_roadRemoveEnabled during it and the
    // choice below would then fall to BuildToggle.
    const bool removing = m_roadRemoveEnabled;
    jRoadConstructSetActiveSignal->Dispatch(false);
    if (removing) {
        RemoveToggle();
    } else {
        BuildToggle();
    }
}

void RegisterHudRoadPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    const std::string name = ioc::ShortTypeName(typeid(HudRoadPanelView));
    // A template already registered under this name is kept. The mediator is bound in either case.
    if (!registry.Has(name)) {
        registry.Register(name, [](engine::GameObject& root) {
            // A full-screen catcher, the placeholder and the bar (hidden until a road is chosen)
            // with the picture, the two toggles with their images, and the close button.
            root.AddComponent<ui::RectTransform>();
            root.AddComponent<HudRoadPanelView>();
            engine::GameObject& overlay =
                PanelButton(root, HudRoadPanelView::kOverlayHideButton, {0.0f, 320.0f}, {2400.0f, 4000.0f});
            // Alpha 0 makes the catcher invisible while its button stays in place to take taps.
            overlay.GetComponent<ui::Image>()->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
            overlay.SetActive(false);
            PanelRect(root, HudRoadPanelView::kHiddingButtonForRoad, {0.0f, 0.0f}, {90.0f, 90.0f})
                .SetActive(false);
            PanelButton(root, HudRoadPanelView::kOpenConstructRoadPanelButton, {-300.0f, 0.0f},
                        {90.0f, 90.0f});
            // Built at the closed width, from which the first Open slides it out.
            engine::GameObject& bar = PanelImage(root, HudRoadPanelView::kRoadContainer, {0.0f, 0.0f},
                                                 {HudRoadPanelView::kFinishPanelPosition, 160.0f});
            bar.GetComponent<ui::Image>()->SetColor(ui_colors::kPanel);
            bar.SetActive(false);
            PanelImage(bar, HudRoadPanelView::kConstructItemImage, {-150.0f, 0.0f}, {90.0f, 90.0f})
                .GetComponent<ui::Image>()
                ->SetRaycastTarget(false);
            engine::GameObject& build =
                PanelButton(bar, HudRoadPanelView::kConstuctRoadButton, {-40.0f, 0.0f}, {90.0f, 90.0f});
            // The image lies over its button, so it must not be a raycast target, or it would take
            // the taps meant for the button. The remove image below follows the same rule.
            PanelImage(build, HudRoadPanelView::kAddRoadImage, {0.0f, 0.0f}, {90.0f, 90.0f})
                .GetComponent<ui::Image>()
                ->SetRaycastTarget(false);
            engine::GameObject& remove =
                PanelButton(bar, HudRoadPanelView::kDestoryRoadButton, {60.0f, 0.0f}, {90.0f, 90.0f});
            PanelImage(remove, HudRoadPanelView::kRemoveRoadImage, {0.0f, 0.0f}, {90.0f, 90.0f})
                .GetComponent<ui::Image>()
                ->SetRaycastTarget(false);
            PanelButton(bar, HudRoadPanelView::kCloseConstructRoadPanelButton, {160.0f, 0.0f},
                        {90.0f, 90.0f});
        });
    }
    mediationBinder.Bind<HudRoadPanelView>().To<HudRoadPanelMediator>();
}

}  // namespace fd
