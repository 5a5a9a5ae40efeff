#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The flying reward items' part of the UI group: the flying object list and its executor, their signals, the
// flying item mediator and the balance panel's declared model.
void BindFlyingRewards(ioc::Context& context);

}  // namespace fd
