/*
 * Describes the rendering subsystem by a name, a binding step and a service table; the bindings
 * are made when the stored function is called with a context, not while the description is built.
 */
#include "views/rendering/ViewsRenderingSubsystem.h"

#include <string_view>

#include "platform/ioc/Context.h"
#include "views/rendering/CameraRendererManager.h"
#include "views/rendering/RenderingBindings.h"

namespace fd {
namespace {
// The impostor renderer comes after the building shop in the services' calls.
constexpr std::string_view kCameraRendererNeeds[] = {"jBuildingShopService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jCameraRendererManager", kCameraRendererNeeds, &FindGameService<CameraRendererManager>},
};
void Bind(ioc::Context& context) {
    BindRenderingServices(context.GetInjectionBinder());
}

}  // namespace

Subsystem ViewsRenderingSubsystem() {
    Subsystem subsystem;
    subsystem.name = "views/rendering";
    subsystem.bind = &Bind;
    // The table is a namespace constant, so it outlives the returned description.
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
