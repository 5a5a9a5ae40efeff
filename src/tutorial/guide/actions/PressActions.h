#pragma once

#include <optional>
#include <string>

#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "vocabulary/Id.h"

namespace fd {

namespace ui {
class Button;
class Toggle;
}  // namespace ui

class BuildingItem;
class DraggableItem;
class ICityLockedSector;
class IDarkModeService;
class ILogickOverrides;
class IMapObjectType;
class IUIManager;
class ProductCountCard;
class ShipView;
class SignalCloseBuildingConfirmPanel;
class SignalOnLockedSubSectorTap;
class SignalOnLongTapMapObjectView;
class SignalOnMapObjectChangedSelect;
class SignalOnMapObjectViewTap;
struct CityLockedSector;
struct TooltipData;

// The press kinds: each highlights one element and completes when the player presses it.
//
// The element may not exist when the step is built: the kind resolves it late, from the object to
// highlight or from the getter (the base retries the getter every 0.5 s), and subscribes to the
// element's own event once it is known, once. An action with neither object nor getter is done
// before activation, logged. A press while the general tutorial waits (WaitUntil) completes the
// action when the wait ends; the pending wait is the action's and ends with its completion or
// deactivation.
template <typename Element>
class HighlightPressAction : public TutorialAction {
public:
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;

    // The element once resolved.
    Element* Target() const { return m_element.Get(); }
    // Whether a press waits for the general tutorial's wait to end.
    bool IsWaitingToComplete() const { return _waitHandle.IsConnected(); }

protected:
    void OnFoundObjectToHighlight(engine::GameObject* object) override;
    // Connects the element's press event; called once per activation, when the element is known.
    virtual signals::Connection Subscribe(Element& element) = 0;
    virtual void OnSubscribed(Element& /*element*/) {}
    virtual void OnUnsubscribed(Element& /*element*/) {}
    // Whether a press holds for the general tutorial's wait (the toggle does not).
    virtual bool WaitsForTutorial() const { return true; }
    // A press: completes now, or once the general tutorial no longer waits.
    void Pressed();

private:
    void Resolve(engine::GameObject* object);
    void CompleteActionAfter(const engine::FrameTime& time);

    engine::ObjectRef<Element> m_element;
    signals::ScopedConnection m_press;
    signals::ScopedConnection _waitHandle;
};

// The building under an element that sits in a building's attention bubble; null otherwise.
fd::MapObjectView* AttentionTargetOf(const engine::GameObject& element);

class HighlightPressButtonTutorialAction final : public HighlightPressAction<ui::Button> {
public:
    void Inject(ioc::Injector& in) override;
    std::string ToString() const override;
    std::string ClassName() const override { return "HighlightPressButtonTutorialAction"; }
    void OnButtonClick() { Pressed(); }

    IDarkModeService* jDarkModeService = nullptr;

protected:
    signals::Connection Subscribe(ui::Button& button) override;
    void OnSubscribed(ui::Button& button) override;
    void OnUnsubscribed(ui::Button& button) override;

private:
    engine::ObjectRef<fd::MapObjectView> m_litView;
};

class HighlightPressItemProductTutorialAction final : public HighlightPressAction<ProductCountCard> {
public:
    std::string ToString() const override;
    std::string ClassName() const override { return "HighlightPressItemProductTutorialAction"; }
    void OnButtonClick(const TooltipData& data);

protected:
    signals::Connection Subscribe(ProductCountCard& card) override;
};

// Completes when the toggle turns on; turning it off is ignored. No tutorial wait.
class HighlightToggleTutorialAction final : public HighlightPressAction<ui::Toggle> {
public:
    std::string ClassName() const override { return "HighlightToggleTutorialAction"; }
    void OnToggleStateChanged(bool isOn);

protected:
    signals::Connection Subscribe(ui::Toggle& toggle) override;
    bool WaitsForTutorial() const override { return false; }
};

// Completes when the ship `View` is clicked; done before activation while an order card is on
// screen. The ship is always highlighted with the map-object panel.
class HighlightPressShipTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void SetLookController() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ToString() const override;
    std::string ClassName() const override { return "HighlightPressShipTutorialAction"; }
    void OnButtonClick(ShipView* ship);

    engine::ObjectRef<ShipView> View;
    IDarkModeService* jDarkModeService = nullptr;

private:
    void CompleteActionAfter(const engine::FrameTime& time);

    signals::ScopedConnection m_click;
    signals::ScopedConnection _waitHandle;
    engine::ObjectRef<fd::MapObjectView> m_litView;
};

// Leads the player to drag the building of `TargetBuildingTypeId` out of the building shop: the
// shop shows its item (its buy button off meanwhile) and the action completes when a view of that
// type is selected for construction.
class HighlightBuildingInShopTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "HighlightBuildingInShopTutorialAction"; }
    void SetBuildingShopData(const BuildingShopData& data);
    void SetBuildingTypeId(Id<IMapObjectType> typeId) { TargetBuildingTypeId = typeId; }
    void OnSelectBuilding(fd::MapObjectView* view, bool isSelected);

    Id<IMapObjectType> TargetBuildingTypeId;
    IUIManager* jUIManager = nullptr;
    SignalOnMapObjectChangedSelect* jSignalOnMapObjectChangedSelect = nullptr;

private:
    BuildingShopData _buildingShopData;
    engine::ObjectRef<BuildingItem> _buildingItem;
    signals::ScopedConnection m_select;
};

// Completes at a long tap on its MapObjectView; only long taps reach the map meanwhile.
class HoldMapObjectTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "HoldMapObjectTutorialAction"; }
    void OnMapObjectViewHold(int time, engine::Vector3 position, fd::MapObjectView* view);

    SignalOnLongTapMapObjectView* jSignalOnLongTapMapObjectView = nullptr;

private:
    signals::ScopedConnection m_hold;
};

// Completes when the player presses the item; a drag of it is cancelled at once.
class HoldDragItemTutorialAction final : public TutorialAction {
public:
    void Init(DraggableItem* targetItem);
    using TutorialAction::Init;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "HoldDragItemTutorialAction"; }
    void OnItemHold(DraggableItem* item);
    void OnDragStarted(DraggableItem* item);

private:
    engine::ObjectRef<DraggableItem> _targetItem;
    signals::ConnectionGroup m_listeners;
};

// Completes at a tap on its MapObjectView, on the locked sub-sector the view stands for (taps on
// that locked sector are overridden meanwhile), or on the highlighted button.
class TutorialActionClickOnMapObject final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionClickOnMapObject"; }
    void OnMapObjectViewTap(fd::MapObjectView* view);
    void OnLockedViewTap(const std::shared_ptr<CityLockedSector>& sector);
    void OnButtonClick();

    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnLockedSubSectorTap* jSignalOnLockedSubSectorTap = nullptr;
    ILogickOverrides* jLogickOverrides = nullptr;
    SignalCloseBuildingConfirmPanel* jSignalCloseBuildingConfirmPanel = nullptr;

private:
    void Complete();

    std::optional<int> m_overriddenArea;
    engine::ObjectRef<ui::Button> _button;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
