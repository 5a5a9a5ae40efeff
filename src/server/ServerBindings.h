#pragma once

namespace fd::ioc {
class Context;
class InjectionBinder;
}  // namespace fd::ioc

namespace fd {

// The server's bindings: the facade's core and its family finder, the request queue and the string
// serializer as single instances; the server time tick; the serializer's completions handed out
// once per frame tick.
void ServerBinds(ioc::Context& context);

// The game server's endpoint families, each under its own key (the server's registration binds
// them right after its bindings).
void RegisterEndpointFamilies(ioc::InjectionBinder& binder);

}  // namespace fd
