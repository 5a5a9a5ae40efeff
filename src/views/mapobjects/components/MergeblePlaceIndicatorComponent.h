#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}
namespace engine {
class GameObject;
}
namespace ioc {
class Injector;
}

class ICityMapSettings;
class IGlobalMapObjectViewSettings;
template <typename T>
class LocalAddressableCache;

// A flat quad over a building's footprint while the building is marked as mergeable
// ("MergeblePlaceIndicatorComponent"): made once beside the view (under the view's parent, lying on
// the ground, with the settings' IsMergebleQuadMaterial), scaled to the footprint at every use and
// shown exactly while the lift and land animations say the building is mergeable, at the
// footprint's centre below the building (depth shift -10). A view without those animations never
// shows it. The quad outlives the component's uses and is reused by the pooled view. Main thread
// only.
class MergeblePlaceIndicatorComponent final : public MapObjectViewComponent {
public:
    static constexpr float kDepthShift = -10.0f;

    MergeblePlaceIndicatorComponent();
    ~MergeblePlaceIndicatorComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // The quad; null before the first use or once it is gone.
    engine::GameObject* Quad() const { return m_quad.Get(); }

    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;  // when bound
    ICityMapSettings* jCityMapSettings = nullptr;
    addressables::IAddressables* jAddressables = nullptr;

private:
    void SetUpQuad(MapObjectView& view);
    void OnMergebleState(bool mergeable);

    engine::ObjectRef<engine::GameObject> m_quad;
    std::unique_ptr<LocalAddressableCache<assets::MaterialAsset>> m_addressableCache;
    signals::ScopedConnection m_onMergeble;
};

}  // namespace fd
