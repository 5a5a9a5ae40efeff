#pragma once

namespace fd {

namespace ioc {
class Context;
}  // namespace ioc

// The consumer kinds of map objects: dwelling houses (kind DwellingHouse) and platforms (kind
// PlatformMapObject), each a new model per request, read from JSON by their kind.
void ConsumersBinds(ioc::Context& context);

}  // namespace fd
