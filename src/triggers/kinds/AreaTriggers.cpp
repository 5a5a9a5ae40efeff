#include "triggers/TriggerKinds.h"

namespace fd {

std::span<const TriggerKind> AreaTriggerKinds() {
    return {};
}

}  // namespace fd
