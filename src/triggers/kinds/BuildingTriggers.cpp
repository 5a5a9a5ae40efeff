#include "triggers/TriggerKinds.h"

namespace fd {

std::span<const TriggerKind> BuildingTriggerKinds() {
    return {};
}

}  // namespace fd
