#include "triggers/TriggerKinds.h"

namespace fd {

std::span<const TriggerKind> MergeTriggerKinds() {
    return {};
}

}  // namespace fd
