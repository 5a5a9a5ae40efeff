#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"

namespace fd {

namespace ui {
class Button;
}

class BuildingStatesAttentionView;
class HideWindowSignal;
class IDarkModeService;
class IMapBuilding;
class IUIManager;
class IUpgradeProductItem;
class SignalCloseBuildingConfirmPanel;
class SignalOnHidePanel;
class SignalOnMapBuildingUpgradeVerificated;
class SignalOnMapBuildingsUpgradeStarted;
class SignalOnMapObjectViewTap;
class SignalOnShownPanel;
class SignalOnUpgradeProductPushed;
class UIPanelView;

// The attention and upgrade kinds: a building's attention to press, its requirement buttons, a
// highway's upgrade button to wait for, an upgrade to follow and the slots of an upgrade to fill.
// The frame polls of these kinds are the action's own and end with its deactivation, and each
// completes once.

// Which attention button counts.
enum class AttentionsType : std::int32_t {
    AttentionDefault = 0,
    AttentionClear = 1,
    AttentionTake = 2,
    Auto = 3,
};

// The attention bubble shown over a building now; null while none is.
BuildingStatesAttentionView* ShownAttentionOf(const fd::MapObjectView& building);

// Waits for a press on the attention button over `TargetBuilding` (the bubble's own button, or its
// timer bar's take or clear button; Auto takes take, then clear, then the bubble's button, the
// first shown and pressable), or for a panel of exactly `TargetPanelType` to be shown; done
// before activation while that panel is visible.
class TutorialActionBuildingAttention final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionBuildingAttention"; }

    void OnAttentionClicked();
    void CompleteAction();
    void OnShownPanel(UIPanelView* panel);
    void OnMapObjectViewTap(fd::MapObjectView* view);
    // The button the action chose once the attention showed; null before.
    ui::Button* AttentionButton() const { return _attentionButton.Get(); }

    bool OnlyButton = false;
    std::optional<std::type_index> TargetPanelType;
    engine::ObjectRef<fd::MapObjectView> TargetBuilding;
    fd::AttentionsType AttentionsType = fd::AttentionsType::AttentionDefault;

    IUIManager* jUIManager = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    SignalCloseBuildingConfirmPanel* jSignalCloseBuildingConfirmPanel = nullptr;
    IDarkModeService* jDarkModeService = nullptr;

private:
    void WaitForAttentionButton(const engine::FrameTime& time);

    engine::ObjectRef<ui::Button> _attentionButton;
    bool _isCompleted = false;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_click;
    signals::ScopedConnection m_wait;
};

// Waits for a press on one of the requirement buttons of the attention over `TargetBuilding`, or
// for a panel of exactly `TargetPanelType`; the pointer comes to the first requirement 0.5 s after
// the buttons are armed.
class TutorialActionRequirementAttention final : public TutorialAction {
public:
    static constexpr float kPointerDelay = 0.5f;

    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionRequirementAttention"; }

    void OnAttentionClicked();
    void CompleteAction();
    void OnShownPanel(UIPanelView* panel);
    void OnMapObjectViewTap(fd::MapObjectView* view);
    std::size_t ArmedButtons() const { return _attentionButtons.size(); }

    std::optional<std::type_index> TargetPanelType;
    engine::ObjectRef<fd::MapObjectView> TargetBuilding;

    IUIManager* jUIManager = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    SignalCloseBuildingConfirmPanel* jSignalCloseBuildingConfirmPanel = nullptr;
    IDarkModeService* jDarkModeService = nullptr;

private:
    void WaitForAttentionButton(const engine::FrameTime& time);

    std::vector<engine::ObjectRef<ui::Button>> _attentionButtons;
    bool _isCompleted = false;
    bool m_armed = false;
    double m_pointerAt = 0.0;
    engine::ObjectRef<fd::MapObjectView> m_lit;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_clicks;
    signals::ScopedConnection m_wait;
};

// Waits, frame by frame, until the highway road `TargetBuilding` shows its upgrade button, with
// only that road interactable. A target that is not a highway never completes by itself.
class TutorialActionWaitForUpgradeHighwayWorldButton final : public TutorialAction {
public:
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionWaitForUpgradeHighwayWorldButton"; }
    void CompleteAction();
    // Whether the road's upgrade button is shown now.
    bool HasUpgradeButton() const;

    engine::ObjectRef<fd::MapObjectView> TargetBuilding;
    std::optional<std::type_index> TargetPanelType;

private:
    void WaitForAttentionButton(const engine::FrameTime& time);

    bool _isCompleted = false;
    signals::ScopedConnection m_wait;
};

// Waits until `_building` has been upgraded (the server confirmed it), pointing at the upgrade
// panel's upgrade button, the shortage popup's buy button or the premium popup's yes button as
// they show. Done before activation when the building is missing, at the level, or cannot be
// upgraded now.
class TutorialActionUpgradeBuilding final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void SetBuilding(std::shared_ptr<IMapBuilding> building, int level);
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionUpgradeBuilding"; }

    void OnMapBuildingsUpgradeStarted(const std::shared_ptr<IMapBuilding>& building);
    void OnBuildFinishVerified(const std::shared_ptr<IMapBuilding>& building);
    void OnShownPanel(UIPanelView* panel);
    void OnHidePanel(UIPanelView* panel);

    SignalOnMapBuildingsUpgradeStarted* jSignalOnMapBuildingsUpgradeStarted = nullptr;
    SignalOnMapBuildingUpgradeVerificated* jSignalOnMapBuildingUpgradeVerificated = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    SignalOnHidePanel* jSignalOnHidePanel = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;

private:
    void CloseGuidance();

    std::shared_ptr<IMapBuilding> _building;
    int _level = 0;
    signals::ConnectionGroup m_listeners;
};

// Points at the next slot of an upgrade that still waits for products, one after another, and
// completes when none waits. An action made for one slot carries no list: the card under its
// highlight is its list of one, and it completes when that card's products are pushed; without a
// card it completes at once, logged.
class TutorialActionFillUpgradeProduct final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionFillUpgradeProduct"; }

    void AddNextResource();
    void OnUpgradeProductPushed(IUpgradeProductItem* item);

    // The slots' cards (each carries an IUpgradeProductItem) in list order; empty for an action
    // made for one slot. A card gone meanwhile is passed over.
    std::vector<engine::ObjectRef<engine::GameObject>> UpgradeItems;
    // The card pointed at now; null when none.
    engine::GameObject* Current() const { return m_current.Get(); }

    SignalOnUpgradeProductPushed* jSignalOnUpgradeProductPushed = nullptr;

private:
    engine::ObjectRef<engine::GameObject> m_current;
    bool m_single = false;
    signals::ScopedConnection m_pushed;
};

}  // namespace fd
