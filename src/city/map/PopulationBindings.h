#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The city's population: its signals and ICityPopulation, one per context.
void PopulationBinds(ioc::Context& context);

}  // namespace fd
