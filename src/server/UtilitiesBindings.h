#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The utilities binding group of the game context: the local data file, the debug switch and the
// game clock as single instances; the request queue's signals. It lives here, with the request
// queue whose signals it binds, because that is the lowest folder that sees all it binds; the
// eraser of the user's data, an application class, is bound by the application's own group.
void UtilitiesBinds(ioc::Context& context);

}  // namespace fd
