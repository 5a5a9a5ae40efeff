#pragma once

namespace fd::ioc {
class InjectionBinder;
}

namespace fd {

// Binds IProductService to the one product service of the context (a singleton, listed as a game
// service by the HUD's registration).
void BindProductService(ioc::InjectionBinder& binder);

}  // namespace fd
