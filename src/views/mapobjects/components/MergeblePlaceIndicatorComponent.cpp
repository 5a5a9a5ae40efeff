/*
 * Keeps one flat quad beside a map object view and switches it on or off as the building
 * animations component reports a change of the mergeable state. Initialization connects the
 * handler, then creates the quad or refits the one already there, and leaves it hidden. From then
 * on the handler places and shows it. Disposal drops the connection but not the quad, so the next
 * initialization finds it and scales it to the new footprint.
 */
#include "views/mapobjects/components/MergeblePlaceIndicatorComponent.h"

#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"

namespace fd {

MergeblePlaceIndicatorComponent::MergeblePlaceIndicatorComponent() = default;
MergeblePlaceIndicatorComponent::~MergeblePlaceIndicatorComponent() = default;

void MergeblePlaceIndicatorComponent::Inject(ioc::Injector& in) {
    in.IfBound(jGlobalMapObjectViewSettings)(jCityMapSettings)(jAddressables);
}

void MergeblePlaceIndicatorComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    // Without an animations component no handler is connected. The quad is still set up below, but
    // stays inactive.
    if (BuildingAnimationsComponent* animations = target.BuildingAnimationsComponent()) {
        m_onMergeble = animations->OnChangedMergebleState.AddListener(
            this, &MergeblePlaceIndicatorComponent::OnMergebleState);
    }
    SetUpQuad(target);
}

void MergeblePlaceIndicatorComponent::SetUpQuad(MapObjectView& view) {
    if (m_quad.Get() == nullptr) {
        engine::GameObject& quad =
            view.GetEngine()->CreateGameObject("Mergeble Quad", view.GetGameObject().Parent());
        // The quarter turn about X lays the quad flat, so its local y runs along the ground's z.
        // That is why the scale below puts the footprint's second dimension in y and leaves z at
        // 1.
        quad.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto& renderer = quad.AddComponent<engine::MeshRenderer>();
        if (jGlobalMapObjectViewSettings != nullptr &&
            !jGlobalMapObjectViewSettings->IsMergebleQuadMaterial().AssetGuid().empty()) {
            // Kept as a member so that the cache lasts as long as the component, not just for this
            // call.
            m_addressableCache =
                std::make_unique<LocalAddressableCache<assets::MaterialAsset>>(*jAddressables);
            if (const auto asset =
                    m_addressableCache->LoadAsset(&jGlobalMapObjectViewSettings->IsMergebleQuadMaterial())) {
                renderer.SetSharedMaterial(asset->Material());
            }
        }
        m_quad = &quad;
    }
    engine::GameObject& quad = *m_quad.Get();
    const float scale = jCityMapSettings->GridCellScale();
    // Cells times cell size: a 2 by 3 footprint with a cell scale of 1.5 gives a quad of 3 by 4.5.
    quad.GetTransform().SetLocalScale({static_cast<float>(view.GridDimensions().x) * scale,
                                       static_cast<float>(view.GridDimensions().y) * scale, 1.0f});
    quad.GetTransform().SetPosition(view.GetTransform().Position());
    quad.SetActive(false);
}

void MergeblePlaceIndicatorComponent::OnMergebleState(bool mergeable) {
    const MapObjectView* view = Target();
    engine::GameObject* quad = m_quad.Get();
    if (view == nullptr || quad == nullptr) {
        return;
    }
    if (mergeable) {
        // The footprint's centre as the lift and land effects take it, below the building.
        const engine::Vector3 p = view->GetTransform().Position();
        const float scale = jCityMapSettings->GridCellScale();
        const Vector3F b = jCityMapSettings->BuildingViewOffset();
        const float sx = static_cast<float>(view->GridDimensions().x) * scale;
        const float sy = static_cast<float>(view->GridDimensions().y) * scale;
        // Each axis adds half the footprint and takes off half the footprint times the view
        // offset. With p.x 10, sx 4 and b.X 0.25 the centre's x is 10 + 2 - 0.5 = 11.5.
        const engine::Vector3 centre{p.x + 0.5f * sx - 0.5f * sx * b.X, p.y,
                                     p.z + 0.5f * sy - 0.5f * sy * b.Z};
        quad->GetTransform().SetPosition(MapObjectGeometry::PlaceObjectInDepth(centre, kDepthShift, 0.0f));
    }
    // Hiding needs no new position, since the next showing computes it afresh.
    quad->SetActive(mergeable);
}

void MergeblePlaceIndicatorComponent::DisposeComponent() {
    m_onMergeble.Disconnect();
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
