#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "contracts/ui/hud/IBalancePanelModel.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class BalancePanelView;

// How full the warehouse is, as its counter's icon shows it.
enum class WarehouseState : std::int32_t { Normal = 0, Full = 1, Upgrade = 2 };

// The city's mood, as the population counter shows it.
enum class HappinessState : std::int32_t {
    Default = 0,
    Angry = 1,
    Sad = 2,
    Neutral = 3,
    Uplifted = 4,
    Happy = 5,
    Lovely = 6,
};

// A button's action without argument: a bound button executes it while CanExecute holds (and is
// interactable exactly then); subscribers hear each execution. Main thread only.
class BalancePanelCommand {
public:
    BalancePanelCommand() = default;
    BalancePanelCommand(const BalancePanelCommand&) = delete;
    BalancePanelCommand& operator=(const BalancePanelCommand&) = delete;

    // Tells the subscribers; does nothing while the command cannot execute.
    void Execute() {
        if (CanExecute.Value()) {
            m_executed.OnNext(rx::Unit{});
        }
    }
    rx::Observable<rx::Unit> Executed() const { return m_executed.AsObservable(); }

    rx::ReactiveProperty<bool> CanExecute{true};

private:
    rx::Subject<rx::Unit> m_executed;
};

// The one state of the balance panel. Its mediator writes the values shown; the HUD's view and any
// copy of it in a full-screen panel follow them; tutorials and panels set the switches. Every
// member is made with the model and never replaced, so a subscription made at any time stays
// valid. Texts are none until first written.
class BalancePanelModel final : public IBalancePanelModel {
public:
    // Buttons' commands. InfoPanelClick has no handler; HappyClick and FoodSupplyClick are bound
    // to no button.
    BalancePanelCommand SoftClick;
    BalancePanelCommand HardClick;
    BalancePanelCommand InfoPanelClick;
    BalancePanelCommand WarehouseClick;
    BalancePanelCommand EnergyClick;
    BalancePanelCommand HappyClick;
    BalancePanelCommand WorkersClick;
    BalancePanelCommand OverlayClick;
    BalancePanelCommand FoodSupplyClick;
    BalancePanelCommand CloseButton;

    // Values shown.
    rx::ReactiveProperty<int> SoftCurrency{0};
    rx::ReactiveProperty<int> HardCurrency{0};
    // The key currency.
    rx::ReactiveProperty<int> GoldCurrency{0};
    rx::ReactiveProperty<int> BrickCurrency{0};
    rx::ReactiveProperty<int> EnergyCurrency{0};
    // "current/next" experience of the level.
    rx::ReactiveProperty<std::optional<std::string>> ExperienceCurrent{std::nullopt};
    rx::ReactiveProperty<std::optional<std::string>> EnergyTimerText{std::nullopt};
    rx::ReactiveProperty<int> EnergyCapacity{0};
    // The stock shown in the resources slot, and the icon template it shows (not owned: the
    // rewards container's; none hides the icon).
    rx::ReactiveProperty<int> ResourcesCurrencyValue{0};
    rx::ReactiveProperty<const engine::GameObject*> ResourcesCurrencyIcon{nullptr};
    // "available/maximum" workers.
    rx::ReactiveProperty<std::optional<std::string>> WorkersCurrencyText{std::nullopt};
    // The level as shown, counted from 1.
    rx::ReactiveProperty<int> UserLevel{0};
    // Current experience over the next level's, 0 to 1. The name's eleventh letter is a Latin C
    // where the game's other records spell it with the Cyrillic Es that looks the same.
    rx::ReactiveProperty<float> ExperienceCorrelation{0.0f};
    rx::ReactiveProperty<std::optional<std::string>> WarehouseTextValue{std::nullopt};
    rx::ReactiveProperty<std::optional<std::string>> PopulationTextValue{std::nullopt};
    rx::ReactiveProperty<float> FoodSupplyValue{0.0f};
    // Written with forced notification, so that every write reaches the icon.
    rx::ReactiveProperty<WarehouseState> WarehouseViewState{WarehouseState::Normal};

    // Switches.
    rx::ReactiveProperty<bool> BankPlusButtonsEnabled{true};
    rx::ReactiveProperty<bool> EnergyPlusButtonsEnabled{true};
    // The copy of the balance view that a full-screen panel shows in place of the HUD's own (none
    // while the HUD's own is current): the panel calls Init of its copy with this model and sets
    // it when shown, calls UnsubscribeBalancePanel and sets none when hidden.
    rx::ReactiveProperty<BalancePanelView*> TempBalancePanel{nullptr};
    rx::ReactiveProperty<bool> LevelModelActive{true};
    // Written by tutorials and the food supply panel; the panel itself does nothing with it.
    rx::ReactiveProperty<bool> HappinessModelActive{true};
    rx::ReactiveProperty<bool> PopulationHappinessModelActive{true};
    rx::ReactiveProperty<bool> WarehouseModelActive{true};
    rx::ReactiveProperty<bool> FullBalancePanelModelActive{true};
    rx::ReactiveProperty<bool> KeyAvailable{false};
    rx::ReactiveProperty<bool> BricksAvailable{false};
    rx::ReactiveProperty<bool> SoftAvailable{true};
    rx::ReactiveProperty<bool> HardAvailable{true};
    rx::ReactiveProperty<bool> BalanceBar{true};
    rx::ReactiveProperty<bool> EnergyTimerVisibility{false};
    rx::ReactiveProperty<bool> WorkersModeActive{true};

    rx::ReactiveProperty<bool>& WorkersPlusButtonsEnabled() override { return m_workersPlusButtonsEnabled; }
    // The user city's happiness.
    rx::ReactiveProperty<int>& HappinessValue() override { return m_happinessValue; }

private:
    rx::ReactiveProperty<bool> m_workersPlusButtonsEnabled{true};
    rx::ReactiveProperty<int> m_happinessValue{0};
};

}  // namespace fd
