#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace fd {

class BalancePanelView;

// The shared state of the balance panel, as far as the flying items use it so far: the copy of the
// balance view that a full-screen panel shows in place of the HUD's own (none while the HUD's own
// is current). A panel that shows its copy sets it, and sets none again when it hides.
class BalancePanelModel {
public:
    rx::ReactiveProperty<BalancePanelView*> TempBalancePanel{nullptr};
};

}  // namespace fd
