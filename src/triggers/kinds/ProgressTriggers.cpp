#include "triggers/TriggerKinds.h"

namespace fd {

std::span<const TriggerKind> ProgressTriggerKinds() {
    return {};
}

}  // namespace fd
