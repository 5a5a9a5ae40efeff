#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The request queue's signals (the local data file is data's, the debug switch and the game clock
// core's, the eraser of the user's data the application's).
void UtilitiesBinds(ioc::Context& context);

}  // namespace fd
