#pragma once

#include "contracts/ui/hud/IBalancePanelModel.h"
#include "platform/rx/ReactiveProperty.h"

namespace fd {

class BalancePanelView;

// The shared state of the balance panel, as far as the flying items and the workers use it so far:
// the copy of the balance view that a full-screen panel shows in place of the HUD's own (none while
// the HUD's own is current; a panel that shows its copy sets it, and sets none again when it
// hides), and the switches of IBalancePanelModel.
class BalancePanelModel final : public IBalancePanelModel {
public:
    rx::ReactiveProperty<BalancePanelView*> TempBalancePanel{nullptr};
    // Whether the happiness counter and the population's happiness counter are shown; a panel
    // that covers them switches them off while it is open.
    rx::ReactiveProperty<bool> HappinessModelActive{true};
    rx::ReactiveProperty<bool> PopulationHappinessModelActive{true};

    rx::ReactiveProperty<bool>& WorkersPlusButtonsEnabled() override { return m_workersPlusButtonsEnabled; }
    rx::ReactiveProperty<int>& HappinessValue() override { return m_happinessValue; }

private:
    rx::ReactiveProperty<bool> m_workersPlusButtonsEnabled{true};
    rx::ReactiveProperty<int> m_happinessValue{0};
};

}  // namespace fd
