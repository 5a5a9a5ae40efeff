/*
 * Turns signals and button clicks into two kinds of work: switching HUD elements on and off, and
 * asking for other panels to be opened. Injection has to come before Initialize, which connects
 * the signal handlers, while OnEnable finds the buttons by name and connects their clicks
 * separately. The full-screen hide and the hide that spares one group share a single stack of
 * hidden-element lists, so a show from either path takes the top list, whichever path pushed it.
 * The construction flag gates the full-screen path only, and the event flag filters both. Click
 * handlers create no panel themselves: they dispatch signals, and several also end road drawing
 * and report an opened panel.
 */
#include "ui/hud/panels/HudView.h"

#include <memory>
#include <string>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/store/IWorkersShopPanelView.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "quests/IUserAchievementsData.h"
#include "quests/achievements/AchievementSignals.h"
#include "store/IBankView.h"
#include "store/IEnergyShopPanelView.h"
#include "store/StoreSignals.h"
#include "ui/framework/IUiBackground.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/RewardClaimedSignal.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/panels/HudPanelTypes.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/hud/panels/IHudTerrainPanelView.h"

namespace fd {

// Copies just the scene content. The members not named here take their in-class defaults, so a
// copy starts with null dependencies, an empty stack of hidden lists, both flags false and no
// connections, and needs its own Inject and Initialize.
HudView::HudView(const HudView& other)
    : engine::CloneableComponent<HudView, UIPanelView>(other),
      m_hidingElements(other.m_hidingElements),
      m_hidingButtons(other.m_hidingButtons) {}

HudView::~HudView() = default;

// Has to run before Initialize, which dispatches and listens through most of these pointers
// without testing them for null.
void HudView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jSignalPlayerOpenedPanel)(jRoadConstructSetActiveSignal)(jOnHudBottomPanelIsVisibleSignal)(jOnHudBottomPanelWithoutPanelVisibleSignal)(jSwitchHudPanelButtonVisibleStateSignal)(jSignalPopulationUpdate)(jShowWindowSignal)(jSignalOnConstructControllerChangeState)(jUIManager)(jSignalEnableEventButton)(jSignalHudIsInitialized)(jSignalOpenTheEventPanel)(jSignalSetEventTimerOnHud)(jOnHudButtonsIsClickableSignal)(jBackgroundMoveSignal);
    in(jEditModeService)(jSignalOnRewardClaimed)
        .IfBound(jGeneralTutorial)(jBuildingShopService)(jQueltAnalytics)(jHudPanelTypes);
    in.IfBound(jUserAchievementsData);
    in.IfBound(jSignalOnUserAchievmentsInit);
    in.IfBound(jSignalOnUserAchievementUnlocked);
}

// The copied references still point at the source's objects, so each is remapped to its
// counterpart in the clone. Without this the copy would hide, show and recolour the elements of
// the view it was made from.
void HudView::OnCloned(const engine::CloneMap& clones) {
    UIPanelView::OnCloned(clones);
    for (HudObject& object : m_hidingElements) {
        object.HudElement = clones.Remap(object.HudElement);
    }
    for (HidingButton& hiding : m_hidingButtons) {
        hiding.button = clones.Remap(hiding.button);
    }
}

void HudView::AddHidingElement(engine::GameObject& element, HudType type) {
    m_hidingElements.push_back(HudObject{engine::ObjectRef<engine::GameObject>(&element), type});
}

// Call this while the button is at rest: a colour read in the middle of a tint would become the
// one ResetHidingButtons puts back after each full-screen hide.
void HudView::AddHidingButton(engine::GameObject& button) {
    const auto* image = button.GetComponent<ui::Image>();
    m_hidingButtons.push_back(
        HidingButton{engine::ObjectRef<engine::GameObject>(&button),
                     image != nullptr ? image->GetColor() : engine::Color{1.0f, 1.0f, 1.0f, 1.0f}});
}

void HudView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    jSignalPopulationUpdate->Dispatch();
    // Each show listens anew: the connections of the previous show are replaced.
    m_listeners.DisconnectAll();
    m_listeners +=
        jOnHudBottomPanelIsVisibleSignal->AddListener([this](bool visible) { SwitchPanelVisible(visible); });
    m_listeners += jOnHudBottomPanelWithoutPanelVisibleSignal->AddListener(
        [this](HudType type, bool visible) { SwitchPanelWithoutPanel(type, visible); });
    m_listeners += jSignalOnConstructControllerChangeState->AddListener(
        [this](bool enabled) { OnConstructionModeChanged(enabled); });
    // Held outside m_listeners because OnDisable ends this connection alone; the assignment here
    // also replaces the one from the previous show.
    m_switchButtons = jSwitchHudPanelButtonVisibleStateSignal->AddListener(
        [this](HudType type, bool visible) { SwitchButtonVisible(type, visible); });
    m_listeners +=
        jSignalEnableEventButton->AddListener([this](bool enable) { OnEnableEventButton(enable); });
    m_listeners +=
        jSignalSetEventTimerOnHud->AddListener([this](const std::string& text) { OnSetEventTimer(text); });
    // Sent after the event button and timer listeners are connected, so that an answer given
    // during the dispatch already reaches this view.
    jSignalHudIsInitialized->Dispatch();
    m_listeners += jBackgroundMoveSignal->AddListener(
        [this](const std::optional<BackgroundMoveState>& state) { OnBackgroundMove(state); });
    // The badge follows the claims, and also the start and each newly earned achievement, so
    // that it shows what waits from the first frame on.
    m_listeners += jSignalOnRewardClaimed->AddListener(
        [this](const std::shared_ptr<Achievement>&, engine::Transform*) { UpdateAchievementsBadge(); });
    if (jSignalOnUserAchievmentsInit != nullptr) {
        m_listeners += jSignalOnUserAchievmentsInit->AddListener([this] { UpdateAchievementsBadge(); });
    }
    if (jSignalOnUserAchievementUnlocked != nullptr) {
        m_listeners += jSignalOnUserAchievementUnlocked->AddListener([this] { UpdateAchievementsBadge(); });
    }
    UpdateAchievementsBadge();
}

// Reads the total afresh on each call instead of counting signals, so repeated or extra calls do
// no harm. With 3 earned the badge is shown and reads "3"; with 0 it is hidden. A missing count
// label does not stop the badge itself from being switched.
void HudView::UpdateAchievementsBadge() {
    engine::GameObject* badge = AchievementsBadge();
    if (badge == nullptr) {
        return;
    }
    const int earned =
        jUserAchievementsData != nullptr ? jUserAchievementsData->EarnedAchievementsNumber() : 0;
    badge->SetActive(earned > 0);
    engine::GameObject* count = badge->FindInChildren(kAchievementsBadgeCount);
    if (auto* label = count != nullptr ? count->GetComponent<ui::TextLabel>() : nullptr) {
        label->SetText(std::to_string(earned));
    }
}

void HudView::OnEnable() {
    UIPanelView::OnEnable();
    // Clearing first keeps one connection per button; otherwise a second enable without a disable
    // between would run each handler twice per click.
    m_clicks.DisconnectAll();
    const auto wire = [this](std::string_view name, void (HudView::*handler)()) {
        // A button missing from the scene is passed over, so a layout may leave some of them out.
        if (ui::Button* button = FindButton(name)) {
            m_clicks += button->OnClick().AddListener([this, handler]() { (this->*handler)(); });
        }
    };
    wire(kSettingsButton, &HudView::OnSettingsClick);
    wire(kEnergyShopButton, &HudView::OnEnergyShopClick);
    wire(kWorkersShopButton, &HudView::OnWorkersShopClick);
    wire(kEditButton, &HudView::OnEditClick);
    wire(kTheEventButton, &HudView::OnTheEventClick);
    wire(kOffersButton, &HudView::OnOffersClick);
    wire(kTerrainButton, &HudView::OnTerrainClick);
    wire(kBuildingShopButton, &HudView::OnBuildingShopClick);
    wire(kAchievementsButton, &HudView::OnAchievementsClick);
}

// Ends the clicks and the group-switch connection, but m_listeners stays connected until the next
// Initialize replaces it. Enabling the view again rewires the clicks only; the group switch comes
// back with Initialize.
void HudView::OnDisable() {
    m_clicks.DisconnectAll();
    m_switchButtons = signals::ScopedConnection();
    UIPanelView::OnDisable();
}

// Searches by name on every call and keeps no pointer, which is why a clone finds its own parts
// without any remapping.
engine::GameObject* HudView::FindPart(std::string_view name) const {
    return GetGameObject().FindInChildren(name);
}

// Returns null both when the part is absent and when it is there without a Button component.
ui::Button* HudView::FindButton(std::string_view name) const {
    engine::GameObject* part = FindPart(name);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

engine::GameObject* HudView::HidingUIHolder() const {
    return FindPart(kHidingUIHolder);
}
engine::GameObject* HudView::HudBuildingsPanel() const {
    return FindPart(kHudBuildingsPanel);
}
engine::GameObject* HudView::HudRoadPanel() const {
    return FindPart(kHudRoadPanel);
}
engine::GameObject* HudView::StoryQuestsButtonsPanelView() const {
    return FindPart(kStoryQuestsButtons);
}
engine::GameObject* HudView::NewItemMarker() const {
    return FindPart(kNewItemMarker);
}
engine::GameObject* HudView::AchievementsBadge() const {
    return FindPart(kAchievementsBadge);
}
ui::Button* HudView::SettingsButton() const {
    return FindButton(kSettingsButton);
}
ui::Button* HudView::QuestButton() const {
    return FindButton(kQuestButton);
}
ui::Button* HudView::EnergyButton() const {
    return FindButton(kEnergyShopButton);
}
ui::Button* HudView::WorkersButton() const {
    return FindButton(kWorkersShopButton);
}
ui::Button* HudView::EditButton() const {
    return FindButton(kEditButton);
}
ui::Button* HudView::TheEventButton() const {
    return FindButton(kTheEventButton);
}
ui::Button* HudView::OffersButton() const {
    return FindButton(kOffersButton);
}
ui::Button* HudView::TerrainButton() const {
    return FindButton(kTerrainButton);
}
ui::Button* HudView::BuildingShopButton() const {
    return FindButton(kBuildingShopButton);
}
ui::Button* HudView::CityOrderButton() const {
    return FindButton(kCityOrderButton);
}
ui::Button* HudView::FarmOrderButton() const {
    return FindButton(kFarmOrderButton);
}
ui::Button* HudView::MarketButton() const {
    return FindButton(kMarketButton);
}

IUiBackground* HudView::Background() const {
    if (m_background != nullptr) {
        return m_background;
    }
    // Background() is reached through the concrete UIManager, so another implementation of the
    // interface, or a null manager, yields null here and OnBackgroundMove then does nothing.
    const auto* manager = dynamic_cast<const UIManager*>(jUIManager);
    return manager != nullptr ? manager->Background() : nullptr;
}

bool HudView::MayShow(const HudObject& object) const {
    return object.Type != HudType::TheEvent || m_eventButtonCanBeEnabled;
}

// Applies a full-screen hide or show. Every refusal returns before the holder or the stack is
// touched, so a refused show loses nothing and a later request can still restore the same list.
void HudView::SwitchPanelVisible(bool isVisible) {
    engine::GameObject* holder = HidingUIHolder();
    // Comparing with the holder's present state drops repeated requests: a second hide in a row
    // would otherwise push another list, and a second show would pop one belonging to an earlier
    // hide.
    if (holder == nullptr || m_isConstructionMode || isVisible == holder->ActiveInHierarchy() ||
        (jEditModeService != nullptr && jEditModeService->IsEditModeEnable())) {
        return;
    }
    // Only shows are held back by another visible view or by the tutorial; a hide goes through in
    // both cases.
    if (isVisible && (jUIManager->IsNotDefaultViewVisible() ||
                      (jGeneralTutorial != nullptr && jGeneralTutorial->DisableHudAppearance()))) {
        return;
    }
    holder->SetActive(isVisible);
    if (isVisible) {
        // With nothing remembered, switching the holder on is all there is to do.
        if (m_activeHidingElements.empty()) {
            return;
        }
        // The list is moved out before its slot is popped, since the pop destroys the vector in
        // the stack.
        const std::vector<HudObject> restored = std::move(m_activeHidingElements.back());
        m_activeHidingElements.pop_back();
        for (const HudObject& object : restored) {
            engine::GameObject* element = object.HudElement.Get();
            // The event may have been switched off between the hide and this show, so permission
            // is checked again. An event button remembered by the hide then stays hidden, and its
            // entry is gone with the list.
            if (element != nullptr && MayShow(object)) {
                element->SetActive(true);
            }
        }
        return;
    }
    // For example, with Settings and Roads active and Quests already inactive, the hide pushes
    // {Settings, Roads}. The next show pops that list and activates those two, leaving Quests
    // hidden as it was before.
    m_activeHidingElements.emplace_back();
    for (const HudObject& object : m_hidingElements) {
        engine::GameObject* element = object.HudElement.Get();
        // ActiveSelf reads the element's own flag. The holder is already off at this point, so a
        // test of the state in the hierarchy would find its children inactive and record none of
        // them.
        if (element == nullptr || !element->ActiveSelf() || !MayShow(object)) {
            continue;
        }
        m_activeHidingElements.back().push_back(object);
        element->SetActive(false);
    }
    PopEmptyTop();
    ResetHidingButtons();
}

// Hides or shows all listed elements except those tagged with the given type. Unlike
// SwitchPanelVisible it consults neither construction mode nor edit mode, and a hide leaves the
// holder on so that the spared group stays in view.
void HudView::SwitchPanelWithoutPanel(HudType type, bool visible) {
    if (visible) {
        if (jGeneralTutorial != nullptr && jGeneralTutorial->DisableHudAppearance()) {
            return;
        }
        // A full-screen hide may have switched the holder off, and elements beneath it would stay
        // invisible however their own flags were set.
        if (engine::GameObject* holder = HidingUIHolder(); holder != nullptr && !holder->ActiveSelf()) {
            holder->SetActive(true);
        }
        if (m_activeHidingElements.empty()) {
            return;
        }
        // The restored list leaves the stack, as after a full-screen show: a list left there would
        // be restored again by a later show, bringing back elements hidden since.
        const std::vector<HudObject> restored = std::move(m_activeHidingElements.back());
        m_activeHidingElements.pop_back();
        for (const HudObject& object : restored) {
            engine::GameObject* element = object.HudElement.Get();
            // An element of the given type is left as it is, yet its entry goes with the popped
            // list. If the list is {Settings, Roads} and the type is Roads, only Settings is
            // activated and a later show no longer knows of Roads.
            if (element != nullptr && object.Type != type && MayShow(object)) {
                element->SetActive(true);
            }
        }
        return;
    }
    m_activeHidingElements.emplace_back();
    for (const HudObject& object : m_hidingElements) {
        engine::GameObject* element = object.HudElement.Get();
        // A repeated hide finds the other elements inactive already, so its list stays empty and
        // PopEmptyTop removes it.
        if (element == nullptr || !element->ActiveSelf() || object.Type == type || !MayShow(object)) {
            continue;
        }
        m_activeHidingElements.back().push_back(object);
        element->SetActive(false);
    }
    PopEmptyTop();
}

// Called at the end of both hides. An empty list left on top would use up the next show without
// restoring anything, while the elements recorded below it stayed hidden.
void HudView::PopEmptyTop() {
    if (!m_activeHidingElements.empty() && m_activeHidingElements.back().empty()) {
        m_activeHidingElements.pop_back();
    }
}

// Runs for full-screen hides only and covers every registered button, whether or not that hide
// switched it off. A button without an image gets just its scale back.
void HudView::ResetHidingButtons() {
    for (const HidingButton& hiding : m_hidingButtons) {
        engine::GameObject* button = hiding.button.Get();
        if (button == nullptr) {
            continue;
        }
        button->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* image = button->GetComponent<ui::Image>()) {
            image->SetColor(hiding.restingColor);
        }
    }
}

// Sets every element with the tag directly, without consulting MayShow or the stack. An element
// switched off here before a hide is not recorded by that hide, so the following show leaves it
// off.
void HudView::SwitchButtonVisible(HudType type, bool visible) {
    for (const HudObject& object : m_hidingElements) {
        if (object.Type != type) {
            continue;
        }
        if (engine::GameObject* element = object.HudElement.Get()) {
            element->SetActive(visible);
        }
    }
}

void HudView::OnConstructionModeChanged(bool enabled) {
    // The flag has to change before the call below, because SwitchPanelVisible returns at once
    // while it is set. Entering the mode hides nothing by itself; it only freezes full-screen
    // requests.
    m_isConstructionMode = enabled;
    if (!enabled) {
        SwitchPanelVisible(true);
    }
}

void HudView::OnEnableEventButton(bool enable) {
    for (const HudObject& object : m_hidingElements) {
        if (object.Type != HudType::TheEvent) {
            continue;
        }
        if (engine::GameObject* element = object.HudElement.Get()) {
            element->SetActive(enable);
        }
        break;
    }
    // Stored even when no listed element carries the event tag, since MayShow reads it in every
    // later hide and show. It starts false, so the event button is not restored until a signal has
    // enabled it.
    m_eventButtonCanBeEnabled = enable;
}

void HudView::OnSetEventTimer(const std::string& text) {
    if (engine::GameObject* timer = FindPart(kTheEventTimer)) {
        if (auto* label = timer->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

// A state without a value is a request to put the background back, not a missing argument.
void HudView::OnBackgroundMove(const std::optional<BackgroundMoveState>& state) {
    IUiBackground* background = Background();
    if (background == nullptr) {
        return;
    }
    if (state.has_value()) {
        background->SetBackground(*state);
    } else {
        background->ResetBackground();
    }
}

void HudView::EndRoadsAndReportPanel() {
    jRoadConstructSetActiveSignal->Dispatch(false);
    jSignalPlayerOpenedPanel->Dispatch();
}

// A missing type ends in a warning rather than an error, and the caller carries on: a settings
// click without a registered panel still ends road drawing and reports an opened panel.
void HudView::OpenPanel(std::optional<std::type_index> type, const std::any& argument) {
    if (!type.has_value()) {
        FD_LOG_WARNING(LoggingChannel::Ui, "The HUD's button has no panel to open yet");
        return;
    }
    jShowWindowSignal->Dispatch(*type, argument);
}

void HudView::OnSettingsClick() {
    OpenPanel(jHudPanelTypes != nullptr ? jHudPanelTypes->Settings : std::nullopt, std::any());
    EndRoadsAndReportPanel();
}

void HudView::OnAchievementsClick() {
    OpenPanel(jHudPanelTypes != nullptr ? jHudPanelTypes->Achievements : std::nullopt, std::any());
    EndRoadsAndReportPanel();
}

// Unlike the settings click, this only asks for the window: road drawing is not ended and no
// opened panel is reported. The workers' shop and edit clicks do the same.
void HudView::OnEnergyShopClick() {
    jShowWindowSignal->Dispatch(typeid(IEnergyShopPanelView), std::any());
}

void HudView::OnWorkersShopClick() {
    jShowWindowSignal->Dispatch(typeid(IWorkersShopPanelView), std::any());
}

void HudView::OnEditClick() {
    OpenPanel(jHudPanelTypes != nullptr ? jHudPanelTypes->LayoutEditor : std::nullopt, std::any());
}

void HudView::OnTheEventClick() {
    jSignalOpenTheEventPanel->Dispatch();
}

void HudView::OnOffersClick() {
    EndRoadsAndReportPanel();
    // The argument tells the bank which tab to start on; the other windows opened from the HUD get
    // an empty one.
    jShowWindowSignal->Dispatch(typeid(IBankView), std::any(BankTabType::Offers));
}

void HudView::OnTerrainClick() {
    // Tested before anything is dispatched, so a blocked tap also leaves road drawing running.
    if (jGeneralTutorial != nullptr && jGeneralTutorial->BlockTapOnRoadButton()) {
        return;
    }
    jShowWindowSignal->Dispatch(typeid(IHudTerrainPanelView), std::any());
    EndRoadsAndReportPanel();
}

void HudView::OnBuildingShopClick() {
    // A tap during either update is dropped entirely. Because the test comes before the analytics
    // call, such taps are not counted as shop clicks.
    if (jBuildingShopService->IsBuildingsUpdating() || jBuildingShopService->IsAdornmentsUpdating()) {
        return;
    }
    if (jQueltAnalytics != nullptr) {
        jQueltAnalytics->OnBuildingShopClicked();
    }
    jShowWindowSignal->Dispatch(typeid(IBuildingsShopPanelView), std::any());
    EndRoadsAndReportPanel();
}

void HudView::OnFriendsButtonClick() {
    EndRoadsAndReportPanel();
}

void HudView::OnAuctionButtonClick() {
    EndRoadsAndReportPanel();
}

}  // namespace fd
