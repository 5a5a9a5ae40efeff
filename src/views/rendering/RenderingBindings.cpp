#include "views/rendering/RenderingBindings.h"

#include <memory>

#include "contracts/views/rendering/IMaterialsHelperFactory.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/rendering/CameraRendererManager.h"
#include "views/rendering/MaterialsHelper.h"

namespace fd {

namespace {

class MaterialsHelperFactory final : public IMaterialsHelperFactory {
public:
    void Inject(ioc::Injector& in) { in(jFrameHooks); }

    std::unique_ptr<IMaterialsHelper> Make(engine::Transform& parent) override {
        return std::make_unique<MaterialsHelper>(parent, *jFrameHooks);
    }
    std::unique_ptr<IMaterialsHelper> MakeIncludingInactive(engine::Transform& parent) override {
        return std::make_unique<MaterialsHelper>(parent, *jFrameHooks, true);
    }

    engine::IFrameHooks* jFrameHooks = nullptr;  // when bound: a context without frames makes no helpers
};

}  // namespace

void BindRenderingServices(ioc::InjectionBinder& binder) {
    binder.Bind<IMaterialsHelperFactory>().To<MaterialsHelperFactory>().ToSingleton();
    // The impostor renderer, a game service, under its interface and its class.
    binder.Bind<ICameraRendererManager, CameraRendererManager>().To<CameraRendererManager>().ToSingleton();
}

}  // namespace fd
