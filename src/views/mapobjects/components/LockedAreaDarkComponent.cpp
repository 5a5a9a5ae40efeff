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
    LockedSectorView* sectorView = LockedSectorViewOf(&target);
    // The parts are taken with their own materials before the base puts the current mode on the
    // view's sprites (a view made during dark mode would otherwise keep the dark one as its own);
    // the base's initialisation then gives them the mode through SetMaterialToAllSprites.
    if (sectorView != nullptr && sectorView->Art() != nullptr) {
        MakeHelpers(*sectorView);
    }
    MapObjectDarkComponent::InitializeComponent(target);
    if (sectorView == nullptr) {
        return;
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
    MakeHelpers(sectorView);
    if (!IsModeDefault(m_currentMode)) {
        const engine::MaterialPtr material = GetMaterial(m_currentMode);
        for (const auto& helper : m_materialsHelpers) {
            if (material != nullptr) {
                helper->SetMaterial(material);
            }
        }
    }
}

void LockedAreaDarkComponent::MakeHelpers(const LockedSectorView& sectorView) {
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
