/*
 * Picks a particle effect by the size of the building it is played on. GetFocusPrefab gets the map
 * from the derived class's EffectMap and passes it, with the component's cache, to
 * LoadFootprintTemplate, which does the lookup and the load. The concrete kinds at the end differ
 * only in the settings map they return.
 */
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"

#include "contracts/views/rendering/DimensionToVFXMap.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// Constructor and destructor are defined here because the header only declares the cache's type,
// and the unique_ptr needs it complete to destroy it.
FootprintEffectFocusComponent::FootprintEffectFocusComponent() = default;
FootprintEffectFocusComponent::~FootprintEffectFocusComponent() = default;

void FootprintEffectFocusComponent::Inject(ioc::Injector& in) {
    // Both bindings are optional; whichever is absent leaves its pointer null, and GetFocusPrefab
    // then returns no effect.
    in.IfBound(jGlobalMapObjectViewSettings).IfBound(jAddressables);
}

void FootprintEffectFocusComponent::DisposeComponent() {
    // The base class goes first, while the loaded template is still held.
    MapObjectParticleComponent::DisposeComponent();
    // A view back in its pool holds no loaded effect.
    if (m_addressableCache != nullptr) {
        m_addressableCache->Dispose();
    }
}

std::shared_ptr<assets::TemplateAsset> LoadFootprintTemplate(
    const MapObjectView* view, const DimensionToVFXMap& map, addressables::IAddressables* addressables,
    std::unique_ptr<LocalAddressableCache<assets::TemplateAsset>>& cache) {
    if (view == nullptr || addressables == nullptr) {
        return nullptr;
    }
    addressables::AssetReference reference;
    // The lookup comes before the cache is made, so a footprint without an entry creates none.
    if (!map.TryGetValue(view->GridDimensions(), reference)) {
        return nullptr;
    }
    if (cache == nullptr) {
        // Written through the reference, so the new cache belongs to the caller and serves its
        // later calls too.
        cache = std::make_unique<LocalAddressableCache<assets::TemplateAsset>>(*addressables);
    }
    return cache->LoadAsset(&reference);
}

std::shared_ptr<assets::TemplateAsset> FootprintEffectFocusComponent::GetFocusPrefab() {
    if (jGlobalMapObjectViewSettings == nullptr) {
        return nullptr;
    }
    return LoadFootprintTemplate(Target(), EffectMap(*jGlobalMapObjectViewSettings), jAddressables,
                                 m_addressableCache);
}

const DimensionToVFXMap& HintFocusComponent::EffectMap(const IGlobalMapObjectViewSettings& settings) const {
    return settings.VFXMergeMap();
}

const DimensionToVFXMap& PickFocusComponent::EffectMap(const IGlobalMapObjectViewSettings& settings) const {
    return settings.VFXPickMap();
}

}  // namespace fd
