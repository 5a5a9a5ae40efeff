#pragma once

#include <span>
#include <string_view>

#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ioc {
class Context;
}
namespace localserver {
class Routes;
}

// One game service of a subsystem. `name` is what its lifecycle calls are logged under; `needs`
// names the game services (of any subsystem) whose Init, PostInit and Dispose come before its own;
// `find` hands out the bound service, or null when its key is not bound or its object is no game
// service (a test double). A service that cannot be made throws from `find`.
struct GameServiceDeclaration {
    std::string_view name;
    std::span<const std::string_view> needs;
    IGameService* (*find)(ioc::InjectionBinder& binder) = nullptr;
};

// The one registration of a unit: everything the unit brings to the game, read by the application
// when it builds its lists. `needs` names the subsystems whose bindings must be made before this
// one's (a binding it replaces, an instance it reads while binding, a command it must follow on a
// shared signal). Every member but `name` may be empty.
struct Subsystem {
    std::string_view name;
    std::span<const std::string_view> needs;
    // Binds what the unit owns into the context's three binders.
    void (*bind)(ioc::Context& context) = nullptr;
    std::span<const GameServiceDeclaration> services;
    // The view templates built in code, registered once per process.
    void (*templates)(assets::TemplateRegistry& registry) = nullptr;
    // Binds the unit's endpoint family (or families) of the server facade.
    void (*endpoints)(ioc::InjectionBinder& binder) = nullptr;
    // The local server's answers to the unit's endpoints, for a server that runs with the game's
    // subsystems (the whole-game tests' own).
    void (*localServerAnswers)(localserver::Routes& routes) = nullptr;
};

// `find` of a game service bound under `Key`.
template <typename Key>
IGameService* FindGameService(ioc::InjectionBinder& binder) {
    if (!binder.HasBinding<Key>()) {
        return nullptr;
    }
    return dynamic_cast<IGameService*>(binder.GetInstance<Key>().get());
}

}  // namespace fd
