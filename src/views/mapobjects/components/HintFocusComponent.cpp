/*
 * Supplies the merge glow that fits a building's footprint. GetFocusPrefab looks the footprint up
 * in the settings' merge map and loads the entry through a cache that is created on the first
 * successful lookup and emptied when the use ends.
 */
#include "views/mapobjects/components/HintFocusComponent.h"

#include "contracts/views/rendering/DimensionToVFXMap.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// Defined here, where the cache's type is complete, as its unique_ptr requires for destruction.
HintFocusComponent::HintFocusComponent() = default;
HintFocusComponent::~HintFocusComponent() = default;

void HintFocusComponent::Inject(ioc::Injector& in) {
    in.IfBound(jGlobalMapObjectViewSettings).IfBound(jAddressables);
}

void HintFocusComponent::DisposeComponent() {
    MapObjectParticleComponent::DisposeComponent();
    // A view back in its pool holds no loaded effect.
    if (m_addressableCache != nullptr) {
        // Only the contents are given up; the cache object stays, and a later use loads through it
        // again.
        m_addressableCache->Dispose();
    }
}

std::shared_ptr<assets::TemplateAsset> HintFocusComponent::GetFocusPrefab() {
    const MapObjectView* view = Target();
    // The injected pointers may be null because their bindings are optional, and a missing one
    // simply means no effect.
    if (view == nullptr || jGlobalMapObjectViewSettings == nullptr || jAddressables == nullptr) {
        return nullptr;
    }
    addressables::AssetReference reference;
    if (!jGlobalMapObjectViewSettings->VFXMergeMap().TryGetValue(view->GridDimensions(), reference)) {
        return nullptr;
    }
    if (m_addressableCache == nullptr) {
        m_addressableCache = std::make_unique<LocalAddressableCache<assets::TemplateAsset>>(*jAddressables);
    }
    return m_addressableCache->LoadAsset(&reference);
}

}  // namespace fd
