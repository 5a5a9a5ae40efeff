#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The player's profile, wallet, level table and the small balance holders beside the profile,
// with the player's signals.
void PlayerProfileBinds(ioc::Context& context);
// The player's services: the energy, the generator boosters and the reward granting, with their
// signals.
void PlayerServicesBinds(ioc::Context& context);
// The player's experience and level.
void CommonLevelsBinds(ioc::Context& context);

}  // namespace fd
