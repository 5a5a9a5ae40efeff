#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The settings binding groups of the game context.

// The links holder, the sound manager, the game preferences and the player's stored server as
// single instances. The build, network, city map and sound settings are the context's values,
// bound before any group runs.
void SettingsBinds(ioc::Context& context);
// The player's game settings as a single instance.
void GameSettingsBinds(ioc::Context& context);

}  // namespace fd
