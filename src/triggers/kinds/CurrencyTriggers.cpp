#include "triggers/TriggerKinds.h"

namespace fd {

std::span<const TriggerKind> CurrencyTriggerKinds() {
    return {};
}

}  // namespace fd
