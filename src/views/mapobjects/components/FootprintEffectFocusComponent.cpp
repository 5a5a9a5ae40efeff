#include "views/mapobjects/components/FootprintEffectFocusComponent.h"

#include "contracts/views/rendering/DimensionToVFXMap.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

FootprintEffectFocusComponent::FootprintEffectFocusComponent() = default;
FootprintEffectFocusComponent::~FootprintEffectFocusComponent() = default;

void FootprintEffectFocusComponent::Inject(ioc::Injector& in) {
    in.IfBound(jGlobalMapObjectViewSettings).IfBound(jAddressables);
}

void FootprintEffectFocusComponent::DisposeComponent() {
    MapObjectParticleComponent::DisposeComponent();
    // A view back in its pool holds no loaded effect.
    if (m_addressableCache != nullptr) {
        m_addressableCache->Dispose();
    }
}

std::shared_ptr<assets::TemplateAsset> FootprintEffectFocusComponent::GetFocusPrefab() {
    const MapObjectView* view = Target();
    if (view == nullptr || jGlobalMapObjectViewSettings == nullptr || jAddressables == nullptr) {
        return nullptr;
    }
    addressables::AssetReference reference;
    if (!EffectMap(*jGlobalMapObjectViewSettings).TryGetValue(view->GridDimensions(), reference)) {
        return nullptr;
    }
    if (m_addressableCache == nullptr) {
        m_addressableCache = std::make_unique<LocalAddressableCache<assets::TemplateAsset>>(*jAddressables);
    }
    return m_addressableCache->LoadAsset(&reference);
}

const DimensionToVFXMap& HintFocusComponent::EffectMap(const IGlobalMapObjectViewSettings& settings) const {
    return settings.VFXMergeMap();
}

const DimensionToVFXMap& PickFocusComponent::EffectMap(const IGlobalMapObjectViewSettings& settings) const {
    return settings.VFXPickMap();
}

}  // namespace fd
