#pragma once

// The services a map object view and its building kinds inject, each a quiet double, for tests
// that build views without caring about them. BindMissing binds only the types the binder has no
// binding of, so a fixture binds its own doubles first, then this for the rest; BindAll binds every
// one of them, for a context whose own services cannot be made there (a game context without its
// platform). The doubles and their bindings are compiled once, in the fd_test_view_services
// support library.

#include <memory>

namespace fd::engine {
class Engine;
}
namespace fd::ioc {
class InjectionBinder;
}

namespace fd::test {

class MapObjectViewServices {
public:
    explicit MapObjectViewServices(engine::Engine& engine);
    MapObjectViewServices(const MapObjectViewServices&) = delete;
    MapObjectViewServices& operator=(const MapObjectViewServices&) = delete;
    ~MapObjectViewServices();

    void BindMissing(ioc::InjectionBinder& binder);
    void BindAll(ioc::InjectionBinder& binder);

private:
    struct Doubles;
    std::unique_ptr<Doubles> m_doubles;
};

}  // namespace fd::test
