#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The map objects' part of the common services: the service buildings' limits and the house
// upgrade data, with the merge, repair and construction signals of the map objects.
void CommonBinds(ioc::Context& context);

}  // namespace fd
