#pragma once

#include <memory>

#include "views/mapobjects/components/MapObjectParticleComponent.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class TemplateAsset;
}
namespace ioc {
class Injector;
}

class IGlobalMapObjectViewSettings;
template <typename T>
class LocalAddressableCache;

// The pick effect on debris the player is asked to clear ("PickFocusComponent"): the effect of the
// view's footprint (the view settings' VFXPickMap), loaded through the component's own cache. A
// footprint without an entry has no effect ("FocusPrefab is null"). Driven by the highlight
// controller. Main thread only.
class PickFocusComponent final : public MapObjectParticleComponent {
public:
    PickFocusComponent();
    ~PickFocusComponent() override;

    void Inject(ioc::Injector& in);
    void DisposeComponent() override;

    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
    addressables::IAddressables* jAddressables = nullptr;

protected:
    std::shared_ptr<assets::TemplateAsset> GetFocusPrefab() override;

private:
    std::unique_ptr<LocalAddressableCache<assets::TemplateAsset>> m_addressableCache;
};

}  // namespace fd
