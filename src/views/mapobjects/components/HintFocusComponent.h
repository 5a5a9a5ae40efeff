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

// The glow of the idle merge cue on a building ("HintFocusComponent"): the merge effect of the
// view's footprint (the view settings' VFXMergeMap), loaded through the component's own cache. A
// footprint without an entry, or a view that is gone, has no effect. Driven by the hint service.
// Main thread only.
class HintFocusComponent final : public MapObjectParticleComponent {
public:
    HintFocusComponent();
    ~HintFocusComponent() override;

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
