/*
 * Swaps a building's sprite for a construction site while it is being built, and swaps it back
 * afterwards. The model's build events, or its state at initialisation, lead to
 * ShowConstructionView, which takes a site from the container, waiting for the load if needed,
 * puts it on the view, disables the view's sprite and gives the collider the site's mesh.
 * HideConstractionView reverses this, and both work through the shared m_site.
 */
#include "views/mapobjects/components/ConstructionComponent.h"

#include <cmath>
#include <memory>
#include <string>

#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingSiteView.h"
#include "views/mapobjects/components/IBuildingSitesContainer.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"

namespace fd {

namespace {

// The width a building's site is asked for: the integer part of its footprint's width.
int SiteWidthOf(const MapObjectView& view) {
    // A width of 2.0 gives 2 and so does 2.7; without a model it is 0.
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (model == nullptr) {
        return 0;
    }
    return static_cast<int>(std::trunc(model->Dimensions().X));
}

}  // namespace

// Absent when no site is wanted; present with an empty view while the sites load or after none was
// found; with the view set while one is shown. Destroying the block drops the loaded listener, so
// a site hidden during the wait does not appear later.
struct ConstructionComponent::Site {
    // The container's pool holds the site.
    engine::ObjectRef<BuildingSiteView> view;
    signals::ScopedConnection loaded;
};

ConstructionComponent::ConstructionComponent() = default;

// A site still held at the end goes with the container's scene objects.
ConstructionComponent::~ConstructionComponent() = default;

void ConstructionComponent::Inject(ioc::Injector& in) {
    in(jConstractAnimationsContainer);
}

void ConstructionComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    if (TargetModel() != nullptr) {
        const std::shared_ptr<IMapObject> model = target.MapObjectModel();
        // The listeners capture this, and DisposeComponent disconnects them before the component
        // lets go of its view and model.
        m_modelEvents += model->EventOnMapObjectBuildStarted().AddListener(
            [this](IMapObject& changed) { OnMapObjectBuildingStarted(changed); });
        m_modelEvents += model->EventOnMapObjectBuildFinished().AddListener(
            [this](IMapObject& changed) { OnMapObjectBuildingFinished(changed); });
    }
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    // A model placed here keeps a temporary negative id until the server answers; its build start
    // shows the site.
    if (model != nullptr && model->CurrentConstructTime() > 0 && !model->IsConstructed() &&
        model->MapID().Value() > 0) {
        ShowConstractionAnimation();
    }
}

void ConstructionComponent::OnMapObjectBuildingStarted(IMapObject& model) {
    if (model.CurrentConstructTime() > 0) {
        ShowConstractionAnimation();
    }
}

void ConstructionComponent::OnMapObjectBuildingFinished(IMapObject& /*model*/) {
    MapObjectView* view = Target();
    // A view that keeps its construct animation holds on to the site after the build; disposal
    // still takes it back.
    if (view != nullptr && !view->KeepConstructAnimation()) {
        HideConstractionAnimation();
    }
}

void ConstructionComponent::ShowConstractionAnimation() {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    // Switched off right away, while the main sprite is left on until a site is there, which may
    // be after loading.
    if (auto* statics = view->FindComponent<MapObjectStaticAnimations>()) {
        statics->SwitchAnimationsRenders(false);
    }
    ShowConstructionView();
}

BuildingSiteView* ConstructionComponent::ConstructView() const {
    return m_site != nullptr ? m_site->view.Get() : nullptr;
}

void ConstructionComponent::ShowConstructionView() {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    // A site already shown is placed again instead of taking a second one from the container.
    BuildingSiteView* site = ConstructView();
    if (site == nullptr) {
        if (m_site == nullptr) {
            m_site = std::make_unique<Site>();
        }
        if (!jConstractAnimationsContainer->IsLoaded()) {
            // Shown as soon as the sites have loaded, unless hidden or disposed meanwhile.
            m_site->loaded = jConstractAnimationsContainer->OnLoaded.AddListener([this] {
                // Disconnected first, so that a later dispatch does not call again. The connection
                // lives in m_site, so the block is there whenever this runs.
                m_site->loaded.Disconnect();
                ShowConstructionView();
            });
            return;
        }
        const int width = SiteWidthOf(*view);
        site = jConstractAnimationsContainer->GetAnimationView(width);
        // The main sprite has not been disabled yet, so the building is not hidden, and the empty
        // block lets the next call ask again.
        if (site == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Buildings,
                         "[ConstructionComponent] No construction site for a building " +
                             std::to_string(width) + " cells wide");
            return;
        }
        m_site->view = engine::ObjectRef<BuildingSiteView>(site);
    }
    site->SetTarget(*view);
    site->SwitchVfxParticles(true);
    if (ui::SpriteRenderer* renderer = ViewRenderer()) {
        renderer->SetEnabled(false);
    }
    ApplyBuildingSiteCollider();
}

void ConstructionComponent::ApplyBuildingSiteCollider() {
    BuildingSiteView* site = ConstructView();
    input::MeshCollider* collider = ViewCollider();
    if (site == nullptr || collider == nullptr) {
        return;
    }
    // Chosen by the site's own ViewSize, not by the width asked for, so that the mesh goes with
    // the site obtained.
    collider->sharedMesh = jConstractAnimationsContainer->GetBuildingSiteMesh(site->ViewSize);
}

void ConstructionComponent::OnCollidersSet() {
    ApplyBuildingSiteCollider();
}

void ConstructionComponent::HideConstractionAnimation() {
    if (MapObjectView* view = Target()) {
        if (auto* statics = view->FindComponent<MapObjectStaticAnimations>()) {
            statics->SwitchAnimationsRenders(true);
        }
    }
    HideConstractionView();
}

void ConstructionComponent::HideConstractionView() {
    // The wait goes with the block.
    std::unique_ptr<Site> held = std::move(m_site);
    // The block is already out of m_site here, so ConstructView returns null and an OnCollidersSet
    // during ApplyBuildingViewCollider cannot put the site's mesh back.
    BuildingSiteView* site = held != nullptr ? held->view.Get() : nullptr;
    held.reset();
    // Without a site in place the sprite and collider need no restoring; a pending wait has just
    // ended with the block.
    if (site == nullptr) {
        return;
    }
    site->FreeObject();
    if (ui::SpriteRenderer* renderer = ViewRenderer()) {
        renderer->SetEnabled(true);
    }
    ApplyBuildingViewCollider();
}

void ConstructionComponent::ApplyBuildingViewCollider() {
    if (MapObjectView* view = Target()) {
        view->SetColliderMesh();
    }
}

ui::SpriteRenderer* ConstructionComponent::ViewRenderer() const {
    MapObjectView* view = Target();
    return view != nullptr ? view->SpriteRenderer() : nullptr;
}

input::MeshCollider* ConstructionComponent::ViewCollider() const {
    MapObjectView* view = Target();
    return view != nullptr ? view->MeshCollider() : nullptr;
}

void ConstructionComponent::DisposeComponent() {
    m_modelEvents.DisconnectAll();
    // The view goes back to its pool: the next model must find its own sprite and collider.
    HideConstractionView();
    // Comes last, because hiding the site reaches the sprite and the collider through Target.
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
