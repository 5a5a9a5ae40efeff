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

class DimensionToVFXMap;
class IGlobalMapObjectViewSettings;
class MapObjectView;
template <typename T>
class LocalAddressableCache;

// The template of the view's footprint in one of the view settings' maps, loaded through `cache`
// (made on first use); null when the view is gone, the content system is missing or the footprint
// has no entry. Shared by the focusing components that pick their template by footprint.
std::shared_ptr<assets::TemplateAsset> LoadFootprintTemplate(
    const MapObjectView* view, const DimensionToVFXMap& map, addressables::IAddressables* addressables,
    std::unique_ptr<LocalAddressableCache<assets::TemplateAsset>>& cache);

// A particle focus whose effect is the template of the view's footprint in one of the view
// settings' effect maps, loaded through the component's own cache. A footprint without an entry,
// or a view that is gone, has no effect ("FocusPrefab is null"). Main thread only.
class FootprintEffectFocusComponent : public MapObjectParticleComponent {
public:
    FootprintEffectFocusComponent();
    ~FootprintEffectFocusComponent() override;

    void Inject(ioc::Injector& in);
    void DisposeComponent() override;

    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
    addressables::IAddressables* jAddressables = nullptr;

protected:
    // The map of the kind's effects.
    virtual const DimensionToVFXMap& EffectMap(const IGlobalMapObjectViewSettings& settings) const = 0;
    std::shared_ptr<assets::TemplateAsset> GetFocusPrefab() override;

private:
    std::unique_ptr<LocalAddressableCache<assets::TemplateAsset>> m_addressableCache;
};

// The glow of the idle merge cue on a building ("HintFocusComponent"): the effect of the view
// settings' VFXMergeMap. Driven by the hint service.
class HintFocusComponent final : public FootprintEffectFocusComponent {
protected:
    const DimensionToVFXMap& EffectMap(const IGlobalMapObjectViewSettings& settings) const override;
};

// The pick effect on debris the player is asked to clear ("PickFocusComponent"): the effect of the
// view settings' VFXPickMap, looked up as the other effect maps are. Driven by the highlight
// controller.
class PickFocusComponent final : public FootprintEffectFocusComponent {
protected:
    const DimensionToVFXMap& EffectMap(const IGlobalMapObjectViewSettings& settings) const override;
};

}  // namespace fd
