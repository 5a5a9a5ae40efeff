#include "views/mapobjects/components/LockedAreaDarkComponent.h"

#include <span>
#include <utility>

#include "contracts/views/rendering/IMaterialsHelperFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedAreaMapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

LockedAreaDarkComponent::LockedAreaDarkComponent() = default;
LockedAreaDarkComponent::~LockedAreaDarkComponent() = default;

void LockedAreaDarkComponent::Inject(ioc::Injector& in) {
    MapObjectDarkComponent::Inject(in);
    in(jMaterialsHelperFactory);
}

void LockedAreaDarkComponent::InitializeComponent(MapObjectView& target) {
    m_areaInserted.Disconnect();
    m_materialsHelpers.clear();
    MapObjectDarkComponent::InitializeComponent(target);
    LockedSectorView* sectorView = LockedSectorViewOf(&target);
    if (sectorView == nullptr) {
        return;
    }
    if (sectorView->Art() != nullptr) {
        Collect(*sectorView);
    }
    // Every later insertion brings a new copy of the art, whose parts are collected anew.
    m_areaInserted = sectorView->AreaInserted.AddListener([this](LockedSectorView& view) { Collect(view); });
}

void LockedAreaDarkComponent::DisposeComponent() {
    m_areaInserted.Disconnect();
    MapObjectDarkComponent::DisposeComponent();
    m_materialsHelpers.clear();
}

void LockedAreaDarkComponent::Collect(const LockedSectorView& sectorView) {
    m_materialsHelpers.clear();
    const ILockedSectorArt* art = sectorView.Art();
    if (art == nullptr || jMaterialsHelperFactory == nullptr) {
        return;
    }
    for (engine::GameObject* part :
         art->PartsOfStates(std::span<const LockedSectorState>(StatesWithAdditionalSprites))) {
        // The parts of a layer not shown yet are hidden: they are covered all the same.
        if (std::unique_ptr<IMaterialsHelper> helper =
                jMaterialsHelperFactory->MakeIncludingInactive(part->GetTransform())) {
            m_materialsHelpers.push_back(std::move(helper));
        }
    }
    if (!IsModeDefault(m_currentMode)) {
        const engine::MaterialPtr material = GetMaterial(m_currentMode);
        for (const auto& helper : m_materialsHelpers) {
            if (material != nullptr) {
                helper->SetMaterial(material);
            }
        }
    }
}

void LockedAreaDarkComponent::SetMaterialToAllSprites(const engine::MaterialPtr& material) {
    MapObjectDarkComponent::SetMaterialToAllSprites(material);
    for (const auto& helper : m_materialsHelpers) {
        // A mode without a material of its own gives the parts back their own.
        if (material != nullptr) {
            helper->SetMaterial(material);
        } else {
            helper->ResetMaterial();
        }
    }
}

}  // namespace fd
