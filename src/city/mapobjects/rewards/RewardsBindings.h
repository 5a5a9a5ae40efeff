#pragma once

namespace fd {
namespace ioc {
class Context;
}

// The claimable reward kinds: the reward box (kind Chest), debris (Debris) and gems (GemsMapObject),
// each under its interface (a new one per request) and read from JSON for its kind, and the signals
// they dispatch (the info popup, the use-deposit button).
void RewardsBinds(ioc::Context& context);

}  // namespace fd
