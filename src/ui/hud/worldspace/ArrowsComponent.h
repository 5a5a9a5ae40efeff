#pragma once

#include <memory>
#include <vector>

#include "contracts/ui/hud/IMotionArrows.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"

namespace fd {

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace ioc {
class InjectionBinder;
}

class ConstructMapObjectArrow;
class MapObjectView;

// The game scene's one holder of the construction move arrows around a building being placed. When
// injected it binds itself in its context as ArrowsComponent and IMotionArrows (the holder the
// motion arrows of a dragged building reach), and takes that binding away when it goes, so nothing reaches a
// holder that is gone. SetArrows puts every arrow on the building at the camera's angle and shows it;
// RemoveArrows detaches the holder from its parent, switches it off and hides the arrows. Its
// destruction destroys the arrows' objects. Main thread only.
class ArrowsComponent final : public engine::CloneableComponent<ArrowsComponent, ioc::View>,
                              public IMotionArrows {
public:
    ArrowsComponent() = default;
    ArrowsComponent(const ArrowsComponent& other);
    ~ArrowsComponent() override;

    void Inject(ioc::Injector& in) override;

    void SetArrows(MapObjectView* target, float cameraAngleDegrees) override;
    void RemoveArrows() override;
    void AddArrow(ConstructMapObjectArrow& arrow);
    // The arrows still alive, in list order.
    std::vector<ConstructMapObjectArrow*> Arrows() const;

protected:
    void OnDestroy() override;

private:
    std::vector<engine::ObjectRef<ConstructMapObjectArrow>> _arrows;
    ioc::InjectionBinder* m_binder = nullptr;  // not owned: where it bound itself
    std::shared_ptr<bool> m_binderAlive = std::make_shared<bool>(false);
};

// Makes the scene's holder ("ConstructionArrows", under `parent`) with one arrow for each side of
// a building (one cell right, left, up and down), hidden until a building is placed.
ArrowsComponent& BuildConstructionArrows(engine::Engine& engine, engine::GameObject& parent);

}  // namespace fd
