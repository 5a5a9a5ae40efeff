#pragma once

namespace fd {

// Registers the converters of the city's models with the converter registry: the business
// sector records ("BusinessSectorsDataConverter"), the global map ("GlobalCityMapConverter") and
// the city ("CitiesDataConverter"). Each reads into the conversion context's instance of its
// interface (the one single instance of the global map and of the city; a new record per
// business sector), and makes a new object of its class only when the conversion has no context.
// Registration happens once per process, while the program starts (before main, so before the
// first conversion builds the registry) in every program that links this unit's converters in;
// calling it (the city's binding group does) links them in and does nothing more.
void RegisterCityConverters();

}  // namespace fd
