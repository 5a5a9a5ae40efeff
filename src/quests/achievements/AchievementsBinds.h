#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The achievements: the balance and the player's entries (single instances), one new entry per
// request, the finder the entries reach the game through, and the achievement signals.
void AchievementsBinds(ioc::Context& context);

}  // namespace fd
