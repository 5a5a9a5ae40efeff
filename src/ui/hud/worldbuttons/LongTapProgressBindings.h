#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The long-tap ring's group: the world-space canvas (IWorldSpaceCanvas, one per context), whose
// pool hands out the rings, and the ring's mediator. The ring's signals are the camera group's.
void LongTapProgressBinds(ioc::Context& context);

}  // namespace fd
