#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The building system's binding group of the game context: runs its sub-groups that have classes
// so far (the buildings, the city map logic), then its own bindings. It sits with its lowest sub-group
// that exists; when a sub-group of a higher folder lands (the city camera's), the group moves to
// the lowest folder that sees every sub-group it calls.
void BuildingSystemBinds(ioc::Context& context);
// The city map logic sub-group: the city map signals.
void CityMapLogicBings(ioc::Context& context);

}  // namespace fd
