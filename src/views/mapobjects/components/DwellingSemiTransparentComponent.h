#pragma once

#include <map>
#include <memory>

#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd {

namespace engine {
class GameObject;
}

class IMaterialsHelper;
class IMaterialsHelperFactory;
class INewConstructionComponent;

// The material modes of a dwelling ("DwellingSemiTransparentComponent"): the overlays that the
// view's construction site component shows over the building (the construction site and the
// reward box) take the mode's material with the view's sprites. Main thread only.
class DwellingSemiTransparentComponent : public MapObjectSemiTransparentComponent {
public:
    DwellingSemiTransparentComponent();
    ~DwellingSemiTransparentComponent() override;

    void Inject(ioc::Injector& in);

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // Whether an overlay has a helper: false the construction site, true the reward box.
    bool HasOverlay(bool reward) const { return m_materialsHelpers.contains(reward); }

    IMaterialsHelperFactory* jMaterialsHelperFactory = nullptr;

protected:
    void SetMaterialToAllSprites(const engine::MaterialPtr& material) override;

private:
    void SetOverlay(bool reward, engine::GameObject* overlay);

    // false: the construction site overlay, true: the reward box overlay.
    std::map<bool, std::unique_ptr<IMaterialsHelper>> m_materialsHelpers;
    INewConstructionComponent* m_lastNewConstructionComponent = nullptr;
    signals::ConnectionGroup m_overlayListeners;
};

}  // namespace fd
