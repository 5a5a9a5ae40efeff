#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace fd {

// Whether the construct confirm panel's accept and cancel buttons take presses: tutorial steps
// switch them off while a step forbids them, and the panel's cancel switches accept back on. One
// instance in the context; both start true. Main thread only.
class ConstructConfirmPanelModel {
public:
    rx::ReactiveProperty<bool> isAcceptButtonEnabled{true};
    rx::ReactiveProperty<bool> isCancelButtonEnabled{true};
};

}  // namespace fd
