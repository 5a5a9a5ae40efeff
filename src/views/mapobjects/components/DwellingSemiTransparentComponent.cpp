/*
 * Carries a dwelling's material changes over to the overlay objects shown above it. One materials
 * helper is held per overlay kind and is replaced or dropped whenever the view's construction
 * component reports a change of overlay. A new material goes to the view's sprites through the
 * base class, then to each helper held.
 */
#include "views/mapobjects/components/DwellingSemiTransparentComponent.h"

#include "contracts/views/rendering/IMaterialsHelperFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/INewConstructionComponent.h"

namespace fd {

DwellingSemiTransparentComponent::DwellingSemiTransparentComponent() = default;
DwellingSemiTransparentComponent::~DwellingSemiTransparentComponent() = default;

void DwellingSemiTransparentComponent::Inject(ioc::Injector& in) {
    MapObjectSemiTransparentComponent::Inject(in);
    in(jMaterialsHelperFactory);
}

void DwellingSemiTransparentComponent::InitializeComponent(MapObjectView& target) {
    MapObjectSemiTransparentComponent::InitializeComponent(target);
    m_overlayListeners.DisconnectAll();
    m_materialsHelpers.clear();
    // A view without such a component has no overlays to follow; material changes then reach only
    // what the base class handles.
    m_lastNewConstructionComponent = target.FindComponent<INewConstructionComponent>();
    if (m_lastNewConstructionComponent == nullptr) {
        return;
    }
    // Overlays that already exist are read directly; the listeners added below cover the changes
    // that come afterwards.
    SetOverlay(false, m_lastNewConstructionComponent->ConstructView());
    SetOverlay(true, m_lastNewConstructionComponent->RewardView());
    m_overlayListeners += m_lastNewConstructionComponent->OnConstructionViewChanged.AddListener(
        [this](engine::GameObject* overlay) { SetOverlay(false, overlay); });
    m_overlayListeners += m_lastNewConstructionComponent->OnRewardViewChanged.AddListener(
        [this](engine::GameObject* overlay) { SetOverlay(true, overlay); });
}

void DwellingSemiTransparentComponent::DisposeComponent() {
    m_overlayListeners.DisconnectAll();
    m_lastNewConstructionComponent = nullptr;
    MapObjectSemiTransparentComponent::DisposeComponent();
    // Cleared after the base class has finished, so a material set during its disposal can still
    // reach the overlays.
    m_materialsHelpers.clear();
}

void DwellingSemiTransparentComponent::SetOverlay(bool reward, engine::GameObject* overlay) {
    std::unique_ptr<IMaterialsHelper> helper =
        overlay != nullptr ? jMaterialsHelperFactory->Make(overlay->GetTransform()) : nullptr;
    if (helper == nullptr) {
        // The entry is erased rather than kept as null: SetMaterialToAllSprites dereferences each
        // helper unchecked, and HasOverlay judges by the key alone.
        m_materialsHelpers.erase(reward);
        return;
    }
    m_materialsHelpers[reward] = std::move(helper);
}

void DwellingSemiTransparentComponent::SetMaterialToAllSprites(const engine::MaterialPtr& material) {
    MapObjectSemiTransparentComponent::SetMaterialToAllSprites(material);
    for (const auto& [reward, helper] : m_materialsHelpers) {
        helper->SetMaterial(material);
    }
}

}  // namespace fd
