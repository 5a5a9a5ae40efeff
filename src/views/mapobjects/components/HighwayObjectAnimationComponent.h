#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace engine {
class GameObject;
}

class IHighwayRoad;

// Plays the upgrade animation of a highway piece ("HighwayObjectAnimationComponent"): when the
// piece starts an upgrade, the upgrade template of the piece's view is cloned over the view, which
// refuses taps from then on. The animation's first event hides the view's old graphics; its second
// shows the view again, tells the piece that its upgrade has finished and lets the view take taps.
// The animation stays until the use ends. Main thread only.
class HighwayObjectAnimationComponent final : public MapObjectViewComponent {
public:
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // The running upgrade animation; null when none.
    engine::GameObject* ConstructView() const { return m_constructView.Get(); }

private:
    void ShowConstructView();
    void HideConstructView();
    void OnHideOldGraphics();
    void OnUnhideOldGraphics();

    engine::ObjectRef<engine::GameObject> m_constructView;
    std::weak_ptr<IHighwayRoad> m_lastTargetModel;
    signals::ScopedConnection m_onUpgraded;
    signals::ConnectionGroup m_constructViewEvents;
};

}  // namespace fd
