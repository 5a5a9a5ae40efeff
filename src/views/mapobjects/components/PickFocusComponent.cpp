/*
 * Supplies the particle base class with the prefab that matches the view's grid dimensions, read
 * from a settings map. The cache that loads it is created on the first lookup that finds an entry
 * and is disposed with the component.
 */
#include "views/mapobjects/components/PickFocusComponent.h"

#include "contracts/views/rendering/DimensionToVFXMap.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// Defined here because the header only forward declares LocalAddressableCache, and unique_ptr
// needs the complete type to destroy it.
PickFocusComponent::PickFocusComponent() = default;
PickFocusComponent::~PickFocusComponent() = default;

void PickFocusComponent::Inject(ioc::Injector& in) {
    // Both are optional: an unbound one stays null and GetFocusPrefab then returns null.
    in.IfBound(jGlobalMapObjectViewSettings).IfBound(jAddressables);
}

void PickFocusComponent::DisposeComponent() {
    MapObjectParticleComponent::DisposeComponent();
    if (m_addressableCache != nullptr) {
        m_addressableCache->Dispose();
    }
}

std::shared_ptr<assets::TemplateAsset> PickFocusComponent::GetFocusPrefab() {
    const MapObjectView* view = Target();
    if (view == nullptr || jGlobalMapObjectViewSettings == nullptr || jAddressables == nullptr) {
        return nullptr;
    }
    // Looked up as the other effect maps are: a footprint without an entry has no effect.
    addressables::AssetReference reference;
    if (!jGlobalMapObjectViewSettings->VFXPickMap().TryGetValue(view->GridDimensions(), reference)) {
        return nullptr;
    }
    if (m_addressableCache == nullptr) {
        m_addressableCache = std::make_unique<LocalAddressableCache<assets::TemplateAsset>>(*jAddressables);
    }
    return m_addressableCache->LoadAsset(&reference);
}

}  // namespace fd
