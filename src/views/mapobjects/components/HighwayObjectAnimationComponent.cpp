/*
 * Runs a highway piece's upgrade as an animation cloned over its view. The model's upgrade signal
 * leads to ShowConstructView, which creates the clone and subscribes to its animator events. Those
 * events then hide the old graphics and later bring them back, at which point the model is told
 * that the upgrade has finished. Disposal may come at any stage, so it cuts the subscriptions,
 * destroys the clone and makes the view visible again.
 */
#include "views/mapobjects/components/HighwayObjectAnimationComponent.h"

#include <cmath>

#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/AnimatorEventMapper.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IHighwayRoadObjectView.h"

namespace fd {

namespace {

// The depth shift of the animation over a view: the default building shift less half the
// diagonal of the view's isometric size, or 0 for a size with a zero side.
float ConstructViewDepthShift(const MapObjectView& view) {
    const engine::Vector3 size = view.IsoSize();
    if (size.x == 0.0f || size.y == 0.0f) {
        return 0.0f;
    }
    // For a size of 3 by 4 the diagonal is 5, so the result is the default shift less 2.5; larger
    // views get a smaller value.
    return MapObjectView::kDefaultBuildingShift - 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
}

}  // namespace

void HighwayObjectAnimationComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    const std::shared_ptr<IHighwayRoad> highway =
        std::dynamic_pointer_cast<IHighwayRoad>(target.MapObjectModel());
    // A view whose model is not a highway piece is left without a listener, so the component stays
    // idle for that use.
    if (highway == nullptr) {
        return;
    }
    m_lastTargetModel = highway;
    m_onUpgraded = highway->OnUpgraded().AddListener([this] { ShowConstructView(); });
}

void HighwayObjectAnimationComponent::ShowConstructView() {
    MapObjectView* view = Target();
    // At most one clone exists at a time: a signal that arrives while one is still present is
    // ignored.
    if (view == nullptr || m_constructView.Get() != nullptr) {
        return;
    }
    const auto* highwayView = engine::CachedDynamicCast<const IHighwayRoadObjectView>(view);
    const engine::GameObject* upgradeTemplate =
        highwayView != nullptr ? highwayView->UpgradeTemplate() : nullptr;
    if (upgradeTemplate == nullptr) {
        // Nothing to play: the piece finishes its upgrade at once, as a merge without an
        // animation does.
        if (const std::shared_ptr<IHighwayRoad> highway =
                std::dynamic_pointer_cast<IHighwayRoad>(view->MapObjectModel())) {
            highway->OnFinishedUpgrade().Dispatch();
        }
        return;
    }
    engine::GameObject* instance = engine::Instantiate(*upgradeTemplate, &view->GetGameObject());
    if (instance == nullptr) {
        return;
    }
    m_constructView = instance;
    engine::Transform& transform = instance->GetTransform();
    transform.SetPosition(
        MapObjectGeometry::PlaceObjectInDepth(transform.Position(), ConstructViewDepthShift(*view), 0.0f));
    // The argument lets the search include inactive children, so a mapper on a part that is
    // switched off at first is found as well.
    if (auto* events = instance->GetComponentInChildren<engine::AnimatorEventMapper>(true)) {
        m_constructViewEvents += events->MainCallback().AddListener([this] { OnHideOldGraphics(); });
        m_constructViewEvents += events->SecondaryCallback().AddListener([this] { OnUnhideOldGraphics(); });
    }
    // Taps stay refused until OnUnhideOldGraphics, the handler of the secondary event, allows them
    // again.
    view->Interactable = false;
}

void HighwayObjectAnimationComponent::OnHideOldGraphics() {
    if (MapObjectView* view = Target()) {
        view->SetVisible(false);
    }
}

void HighwayObjectAnimationComponent::OnUnhideOldGraphics() {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    view->SetVisible(true);
    if (const std::shared_ptr<IHighwayRoad> highway =
            std::dynamic_pointer_cast<IHighwayRoad>(view->MapObjectModel())) {
        // Taps first: the piece's finishing may end this use.
        view->Interactable = true;
        // Kept as the last step: a listener may dispose this component, so nothing after the
        // dispatch touches its state.
        highway->OnFinishedUpgrade().Dispatch();
    }
}

void HighwayObjectAnimationComponent::HideConstructView() {
    engine::GameObject* instance = m_constructView.Get();
    if (instance == nullptr) {
        return;
    }
    // The event listeners go before the clone does, so its animation cannot call back into this
    // component while it is being destroyed.
    m_constructViewEvents.DisconnectAll();
    engine::Destroy(instance);
    m_constructView.Reset();
    if (MapObjectView* view = Target()) {
        // A use that ends between the two animation events would otherwise leave the view hidden.
        view->SetVisible(true);
    }
}

void HighwayObjectAnimationComponent::DisposeComponent() {
    // The upgrade signal is cut first so that no new clone can appear during disposal.
    // HideConstructView has to run before the base class's disposal, because it needs the target
    // to restore visibility.
    m_onUpgraded.Disconnect();
    m_lastTargetModel.reset();
    HideConstructView();
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
