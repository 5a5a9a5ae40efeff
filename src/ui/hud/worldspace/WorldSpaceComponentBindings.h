#pragma once

namespace fd::ioc {
class InjectionBinder;
}

namespace fd {

// Binds the named view components that put the canvas's world-space items over a building: the
// ready-product icons ("ReadyProductsComponent") and the citizen gift bubbles
// ("CitizenGiftBuildingComponent"), per request as every named component. They sit with the items
// they show, above the player's wallet and the production models they read.
void BindWorldSpaceViewComponents(ioc::InjectionBinder& binder);

}  // namespace fd
