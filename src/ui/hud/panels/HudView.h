#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/BackgroundMoveState.h"
#include "ui/framework/UIPanelView.h"
#include "ui/hud/panels/HudType.h"

namespace fd::engine {
class GameObject;
}

namespace fd::ui {
class Button;
}

namespace fd {

class BackgroundMoveSignal;
class IBuildingShopService;
class IEditModeService;
class IGeneralTutorial;
class IUserAchievementsData;
class IQueltAnalytics;
class IUIManager;
class IUiBackground;
class OnHudBottomPanelIsVisibleSignal;
class OnHudBottomPanelWithoutPanelVisibleSignal;
class OnHudButtonsIsClickableSignal;
class PlayerOpenedPanelSignal;
class RoadConstructSetActiveSignal;
class ShowWindowSignal;
class SignalEnableEventButton;
class SignalHudIsInitialized;
class SignalOnConstructControllerChangeState;
class SignalOnRewardClaimed;
class SignalOnUserAchievementUnlocked;
class SignalOnUserAchievmentsInit;
class SignalOpenTheEventPanel;
class SignalPopulationUpdate;
class SignalSetEventTimerOnHud;
class SwitchHudPanelButtonVisibleStateSignal;
struct HudPanelTypes;

// The HUD over the city: its buttons open the game's main panels, and it hides and shows its
// elements around the panels that cover the screen.
//
// Scene content (the template's): the holder kHidingUIHolder parents the hideable layer; the
// elements the HUD may hide are listed with their tags (AddHidingElement), and the buttons whose
// scale and colour are reset after a hide with AddHidingButton: a hide puts each back at scale 1
// and the colour its image rests in, the one it had when it was added (so a press's grow or tint
// cut short by the hide is undone, and a button drawn in a colour of its own keeps it). The
// buttons and the other parts are found by name anywhere below the view.
//
// A full-screen hide remembers exactly the elements it hid (a stack of lists, one per hide that
// found something) and the show after it brings back exactly those; while a building or road is
// placed, and in edit mode, the HUD ignores those requests, and the end of construct mode shows it.
// The live event's button stays hidden while the event may not show it. Main thread only.
class HudView final : public engine::CloneableComponent<HudView, UIPanelView> {
public:
    static constexpr std::string_view kHidingUIHolder = "HidingUIHolder";
    static constexpr std::string_view kHudBuildingsPanel = "HudBuildingsPanel";
    static constexpr std::string_view kHudRoadPanel = "HudRoadPanel";
    static constexpr std::string_view kAchievementsButtons = "AchievementsButtons";
    static constexpr std::string_view kAchievementsButton = "AchievementsButton";
    // The achievements button's badge, shown while achievements wait for their claim, and its count.
    static constexpr std::string_view kAchievementsBadge = "AchievementsBadge";
    static constexpr std::string_view kAchievementsBadgeCount = "AchievementsBadgeCount";
    static constexpr std::string_view kStoryQuestsButtons = "StoryQuestsButtons";
    static constexpr std::string_view kSettingsButton = "SettingsButton";
    static constexpr std::string_view kQuestButton = "QuestButton";
    static constexpr std::string_view kEditButton = "EditButton";
    static constexpr std::string_view kTheEventButton = "TheEventButton";
    static constexpr std::string_view kTheEventTimer = "TheEventTimer";
    static constexpr std::string_view kOffersButton = "OffersButton";
    static constexpr std::string_view kTerrainButton = "TerrainButton";
    static constexpr std::string_view kHideMapObjectsButton = "HideMapObjectsButton";
    static constexpr std::string_view kBuildingShopButton = "BuildingShopButton";
    static constexpr std::string_view kNewItemMarker = "NewItemMarker";
    static constexpr std::string_view kEnergyShopButton = "EnergyShopButton";
    static constexpr std::string_view kWorkersShopButton = "WorkersShopButton";
    static constexpr std::string_view kCityOrderButton = "CityOrderButton";
    static constexpr std::string_view kFarmOrderButton = "FarmOrderButton";
    static constexpr std::string_view kMarketButton = "MarketButton";

    // One element the HUD may hide and show, with its tag. Several may carry the same tag.
    struct HudObject {
        engine::ObjectRef<engine::GameObject> HudElement;
        HudType Type = HudType::None;
    };

    HudView() = default;
    HudView(const HudView& other);
    ~HudView() override;

    void Inject(ioc::Injector& in) override;

    PlayerOpenedPanelSignal* jSignalPlayerOpenedPanel = nullptr;
    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    OnHudBottomPanelWithoutPanelVisibleSignal* jOnHudBottomPanelWithoutPanelVisibleSignal = nullptr;
    SwitchHudPanelButtonVisibleStateSignal* jSwitchHudPanelButtonVisibleStateSignal = nullptr;
    SignalPopulationUpdate* jSignalPopulationUpdate = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    IUIManager* jUIManager = nullptr;
    SignalEnableEventButton* jSignalEnableEventButton = nullptr;
    SignalHudIsInitialized* jSignalHudIsInitialized = nullptr;
    SignalOpenTheEventPanel* jSignalOpenTheEventPanel = nullptr;
    SignalSetEventTimerOnHud* jSignalSetEventTimerOnHud = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;  // held, not used
    BackgroundMoveSignal* jBackgroundMoveSignal = nullptr;
    IEditModeService* jEditModeService = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;  // may be null: no step holds the HUD back
    IBuildingShopService* jBuildingShopService = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    HudPanelTypes* jHudPanelTypes = nullptr;
    // The achievements badge counts the earned, unclaimed achievements; without the achievements
    // (may be null) it stays hidden.
    SignalOnRewardClaimed* jSignalOnRewardClaimed = nullptr;
    IUserAchievementsData* jUserAchievementsData = nullptr;
    SignalOnUserAchievmentsInit* jSignalOnUserAchievmentsInit = nullptr;          // may be null
    SignalOnUserAchievementUnlocked* jSignalOnUserAchievementUnlocked = nullptr;  // may be null

    // Registers, reports the population to the counters, listens to the HUD signals and tells the
    // live event that the HUD is up. Runs on each show.
    void Initialize(const std::any& param) override;

    // Scene content (editor-set values, kept by copies).
    void AddHidingElement(engine::GameObject& element, HudType type);
    // Takes the colour of the button's image now as its resting colour (opaque white without one).
    void AddHidingButton(engine::GameObject& button);
    const std::vector<HudObject>& HidingElements() const { return m_hidingElements; }
    // The lists of hidden elements waiting to be shown again, the last on top.
    const std::vector<std::vector<HudObject>>& ActiveHidingElements() const { return m_activeHidingElements; }
    bool IsConstructionMode() const { return m_isConstructionMode; }
    bool EventButtonCanBeEnabled() const { return m_eventButtonCanBeEnabled; }
    // The UI background the HUD moves; the UI manager's when the scene gives none.
    void SetBackground(IUiBackground* background) { m_background = background; }

    // What the tutorial steps point at; nullptr when the part is missing.
    engine::GameObject* HidingUIHolder() const;
    engine::GameObject* HudBuildingsPanel() const;
    engine::GameObject* HudRoadPanel() const;
    engine::GameObject* StoryQuestsButtonsPanelView() const;
    engine::GameObject* NewItemMarker() const;
    engine::GameObject* AchievementsBadge() const;
    ui::Button* SettingsButton() const;
    ui::Button* QuestButton() const;
    ui::Button* EnergyButton() const;
    ui::Button* WorkersButton() const;
    ui::Button* EditButton() const;
    ui::Button* TheEventButton() const;
    ui::Button* OffersButton() const;
    ui::Button* TerrainButton() const;
    ui::Button* BuildingShopButton() const;
    ui::Button* CityOrderButton() const;
    ui::Button* FarmOrderButton() const;
    ui::Button* MarketButton() const;

    // Not wired to a control: each ends road drawing and reports an opened panel.
    void OnFriendsButtonClick();
    void OnAuctionButtonClick();

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::GameObject* FindPart(std::string_view name) const;
    ui::Button* FindButton(std::string_view name) const;
    IUiBackground* Background() const;
    // False for a TheEvent element while the live event may not show its button.
    bool MayShow(const HudObject& object) const;

    void SwitchPanelVisible(bool isVisible);
    void SwitchPanelWithoutPanel(HudType type, bool visible);
    void SwitchButtonVisible(HudType type, bool visible);
    void OnConstructionModeChanged(bool enabled);
    void OnEnableEventButton(bool enable);
    void OnSetEventTimer(const std::string& text);
    void OnBackgroundMove(const std::optional<BackgroundMoveState>& state);
    void ResetHidingButtons();
    void PopEmptyTop();

    void OpenPanel(std::optional<std::type_index> type, const std::any& argument);
    void OnSettingsClick();
    void OnEnergyShopClick();
    void OnWorkersShopClick();
    void OnEditClick();
    void OnTheEventClick();
    void OnOffersClick();
    void OnTerrainClick();
    void OnBuildingShopClick();
    void OnAchievementsClick();
    // Shows the number of earned achievements whose award is not taken; hides the badge at 0.
    void UpdateAchievementsBadge();
    void EndRoadsAndReportPanel();

    std::vector<HudObject> m_hidingElements;
    // A button a hide resets, with the colour its image rests in.
    struct HidingButton {
        engine::ObjectRef<engine::GameObject> button;
        engine::Color restingColor;
    };
    std::vector<HidingButton> m_hidingButtons;
    std::vector<std::vector<HudObject>> m_activeHidingElements;
    IUiBackground* m_background = nullptr;
    bool m_isConstructionMode = false;
    bool m_eventButtonCanBeEnabled = false;
    signals::ConnectionGroup m_clicks;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_switchButtons;
};

}  // namespace fd
