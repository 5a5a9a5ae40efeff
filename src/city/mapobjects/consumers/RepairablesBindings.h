#pragma once

namespace fd {
namespace ioc {
class Context;
}

// The kinds repaired by deliveries: the castle (kind CityHall), the seaport and the ruin, and the
// signals they dispatch that no other group binds.
void RepairablesBinds(ioc::Context& context);

}  // namespace fd
