#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace input {
class MeshCollider;
}
namespace ui {
class SpriteRenderer;
}

class BuildingSiteView;
class IBuildingSitesContainer;
class IMapObject;

// The construction site of a building being built ("ConstractAnimationsComponent"): a site from the
// sites container, of the building's width, shown over the view instead of its own sprite from the
// build start (or the view's initialisation, for a model of a server id mid-build) until the build
// finishes, unless the view keeps its site. While it shows, the view's tap collider is the site's
// outline. A site asked for before the container has loaded is shown once it has; a width without
// a template shows none (logged). Disposal frees the site and gives the view back its sprite and
// collider, so a reused view shows nothing of its former model. Logs on Buildings. Main thread only.
class ConstructionComponent : public MapObjectViewComponent {
public:
    ConstructionComponent();
    ~ConstructionComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;
    // The view rebuilt its colliders: a shown site keeps its outline.
    void OnCollidersSet() override;

    virtual void OnMapObjectBuildingStarted(IMapObject& model);
    virtual void OnMapObjectBuildingFinished(IMapObject& model);

    // Called by the view kinds that keep their site as well.
    void ShowConstractionAnimation();
    void HideConstractionAnimation();
    void ShowConstructionView();
    void HideConstractionView();
    void ApplyBuildingSiteCollider();
    void ApplyBuildingViewCollider();

    BuildingSiteView* ConstructView() const;
    // The view's main sprite, and its mesh collider; null without a target.
    ui::SpriteRenderer* ViewRenderer() const;
    input::MeshCollider* ViewCollider() const;

    IBuildingSitesContainer* jConstractAnimationsContainer = nullptr;  // not owned

private:
    struct Site;

    // The site shown, or the wait for the container's templates while one is wanted; null while
    // neither is.
    std::unique_ptr<Site> m_site;
    signals::ConnectionGroup m_modelEvents;
};

}  // namespace fd
