#pragma once

namespace fd {

class SerializationConverters;

// Registers the converters of the city's models with the context's converter registry: the
// business sector records ("BusinessSectorsDataConverter"), the global map
// ("GlobalCityMapConverter") and the city ("CitiesDataConverter"). Each reads into the
// conversion context's instance of its interface (the one single instance of the global map and
// of the city; a new record per business sector), and makes a new object of its class only when
// the conversion has no game context. The city's binding group calls it while it binds, before
// the context's first conversion seals the registry.
void RegisterCityConverters(SerializationConverters& converters);

}  // namespace fd
