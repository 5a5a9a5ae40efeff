#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The map views' mediators: each sector's map view registers with the game manager through its
// mediator, and each map object view joins its model through its own.
void BindMapViews(ioc::Context& context);
// The map object factory (IMapObjectsGenerator): the catalogue's prototypes, their model pools and
// the views made for them, one per context.
void BindMapObjectsGenerator(ioc::Context& context);

}  // namespace fd
