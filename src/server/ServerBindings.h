#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The server binding group of the game context: the server facade (its core and each endpoint
// family under its own key), the request queue and the string serializer as single instances; the server time
// tick; the serializer's completions handed out once per frame tick.
void ServerBinds(ioc::Context& context);

}  // namespace fd
