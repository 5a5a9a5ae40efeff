#include "quests/AwardBindings.h"

#include "platform/ioc/Context.h"

namespace fd {

void AwardBinds(ioc::Context& context) {
    static_cast<void>(context);
}

}  // namespace fd
