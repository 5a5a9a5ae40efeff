#pragma once

namespace fd {

namespace ioc {
class InjectionBinder;
}

// Binds the rendering services that the units below reach through interfaces: the materials
// helper factory (IMaterialsHelperFactory, one instance, over the bound engine::IFrameHooks).
void BindRenderingServices(ioc::InjectionBinder& binder);

}  // namespace fd
