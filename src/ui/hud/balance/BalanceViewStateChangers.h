#pragma once

#include <optional>
#include <string>
#include <vector>

#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"
#include "ui/hud/balance/BalancePanelModel.h"

namespace fd::ui {
class Image;
class Label;
}  // namespace fd::ui

namespace fd {

// One mood of the happiness counter: from which happiness percentage on it may show, and the
// animation its effect plays (data of the template only).
struct HappinessStateModel {
    HappinessState _happinessState = HappinessState::Default;
    int _minPercent = 0;
    std::string _animationTrigger;

    HappinessState GetHappinessState() const { return _happinessState; }
    int MinPercent() const { return _minPercent; }
    const std::string& AnimationTrigger() const { return _animationTrigger; }
};

// Turns the city's happiness into the mood the population counter shows. Main thread only.
class HappinessViewStateChanger final : public engine::CloneableComponent<HappinessViewStateChanger> {
public:
    // The mood number N is how many entries, in order, have a minimum below `value`, counted up to
    // the first that has not (at least 1); the first entry of mood N becomes the actual state.
    // Nothing changes when no entry has that mood.
    void UpdateHappinessState(int value);
    HappinessState ActualState() const { return _actualState; }

    std::vector<HappinessStateModel> _happinessStates;
    HappinessState _actualState = HappinessState::Default;
};

// One icon of the warehouse counter.
struct WarehouseStateModel {
    WarehouseState _warehouseState = WarehouseState::Normal;
    ui::Sprite _warehouseStateIcon;
};

// Shows the warehouse state's icon on the image named "StateIcon" of its object. Main thread only.
class WarehouseViewStateChanger final : public engine::CloneableComponent<WarehouseViewStateChanger> {
public:
    static constexpr const char* kStateIcon = "StateIcon";

    // The first entry of `newState` puts its icon on the image; nothing changes without one.
    void UpdateWarehouseState(WarehouseState newState);

    std::vector<WarehouseStateModel> _warehouseStates;
};

// A preview counter beside one balance element ("+3", "-150", "3"): its text is the label named
// "Text" below it, its background the image on its object. Switching it off clears the text.
class BalancePanelCounter final : public engine::CloneableComponent<BalancePanelCounter> {
public:
    static constexpr const char* kText = "Text";

    BalancePanelCounter() = default;
    // A copy finds its own label.
    BalancePanelCounter(const BalancePanelCounter& other)
        : CloneableComponent(other),
          _elementType(other._elementType),
          positiveTextColor(other.positiveTextColor),
          negativeTextColor(other.negativeTextColor),
          neutralTextColor(other.neutralTextColor),
          positiveBackgroundColor(other.positiveBackgroundColor),
          negativeBackgroundColor(other.negativeBackgroundColor),
          neutralBackgroundColor(other.neutralBackgroundColor) {}

    BalancePanelElement ElementType() const { return _elementType; }
    // Comparative: a negative value in the negative colours, another with a plus sign in the
    // positive ones; not comparative: the plain number in the neutral colours.
    void SetNewValue(int newValue, bool comparative);
    std::string Text() const;

    BalancePanelElement _elementType = BalancePanelElement::Experience;
    engine::Color positiveTextColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color negativeTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color neutralTextColor{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color positiveBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color negativeBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color neutralBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void OnDisable() override;

private:
    ui::Label* CounterText() const;

    mutable engine::ObjectRef<ui::Label> m_text;
};

}  // namespace fd
