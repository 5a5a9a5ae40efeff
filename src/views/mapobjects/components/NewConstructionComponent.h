#pragma once

#include <memory>

#include "contracts/ui/hud/IFlyingObject.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "views/mapobjects/components/INewConstructionComponent.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace input {
class MeshCollider;
}
namespace tween {
class Tweener;
}

class BuildingSiteView;
class IBuildingSiteViews;
class IBuildingSitesContainer;
class IMapObject;
class IMergeConsumer;
class IRewardBoxesContainer;
class SignalAddFlyingObject;

// A flying object without a destination: the rewards of a box's pick-up wait for its end.
class SimpleFlyingObject final : public IFlyingObject {
public:
    FlyingObjectEndedSignal& OnEffectStopped() override { return m_stopped; }
    FlyingObjectEndedSignal& OnEffectCanceled() override { return m_canceled; }
    FlyDestinationType Target() const override { return FlyDestinationType::NoTarget; }
    void NotifyStopped() { m_stopped.Dispatch(this); }
    void NotifyCanceled() { m_canceled.Dispatch(this); }

private:
    FlyingObjectEndedSignal m_stopped;
    FlyingObjectEndedSignal m_canceled;
};

// The construction site and reward box of a merged consumer ("NewConstructionComponent"): its timer's
// start shows a site, its end a reward box at once (the site plays "ConstructionBuilding_Hide" and
// goes 0.5 s later); its unlock, on the new building's view, plays the box's opening
// "ConstructionMergeGift_Open" and holds the pick-up rewards back with a flying object until that
// state's length has run. While a site or box shows, the view's own sprite and colliders are off and
// the view is tapped on a copy of the site's or box's child collider. A site or box asked for
// before its container has loaded is shown once it has. Disposal cancels the hiding timer and the
// opening, frees the site and box, shows the sprite again and cancels the flying object (the
// held-back rewards show at once). Models that are no merge consumer leave it inert. Logs on
// Buildings. Main thread only.
class NewConstructionComponent final : public MapObjectViewComponent, public INewConstructionComponent {
public:
    enum class State { Default = 0, InConstruction = 1, AdRewardBox = 2 };

    static constexpr const char* RewardBoxOpenAnimationStateName = "ConstructionMergeGift_Open";
    static constexpr const char* ConstructionBuildingHide = "ConstructionBuilding_Hide";
    static constexpr float ConstructionDoneAnimationLength = 0.5f;

    NewConstructionComponent();
    ~NewConstructionComponent() override;

    void Inject(ioc::Injector& in);
    void OnCollidersSet() override;
    void DisposeComponent() override;

    void ShowConstructionView();
    void ShowRewardView();
    void StartRewardPickAnimation();
    void HideConstructionView();
    void HideRewardView();

    // INewConstructionComponent.
    engine::GameObject* ConstructView() const override;
    engine::GameObject* RewardView() const override;
    void SwitchConstructViewParticles(bool on) override;

    BuildingSiteView* ConstructSite() const { return m_constructView.Get(); }
    BuildingSiteView* RewardBox() const { return m_rewardView.Get(); }
    State CurrentState() const { return m_state; }
    bool MainSpriteVisible() const { return m_mainSpriteVisible; }
    // The flying object of a running opening; null when none runs.
    const SimpleFlyingObject* FlyingObject() const { return m_simpleFlyingObject.get(); }

    IBuildingSitesContainer* jConstractAnimationsContainer = nullptr;  // not owned
    IRewardBoxesContainer* jRewardBoxesAnimationsContainer = nullptr;  // not owned
    SignalAddFlyingObject* jSignalAddFlyingObject = nullptr;           // not owned
    tween::Tweener* jTweener = nullptr;                                // not owned

private:
    // A site or box for the building's width from `container`; null (and `onLoaded` runs once the
    // container has loaded, when it has not yet) or logged when the width has no template.
    BuildingSiteView* TakeSiteView(IBuildingSiteViews& container, signals::ScopedConnection& waiting,
                                   void (NewConstructionComponent::*onLoaded)());
    void PlayRewardBoxOpenAnimation();
    void OnRewardBoxWillHide();
    void OnRewardBoxOpenAnimationEnded();
    void CreateFlyingObject();
    void StopFlyingObject();
    void CancelFlyingObjects();
    void SetMainSpriteVisibility(bool visible);
    void OnColliderStateChanged(bool collidersActive);
    void ListenToColliders();
    // Copies the first mesh collider under `site` onto the view as `slot`, replacing the former one.
    void AddMeshCollider(engine::ObjectRef<input::MeshCollider>& slot, BuildingSiteView& site);
    static void RemoveMeshCollider(engine::ObjectRef<input::MeshCollider>& slot);
    void Attach(BuildingSiteView& site);

    // The containers' pools hold the site and box.
    engine::ObjectRef<BuildingSiteView> m_constructView;
    engine::ObjectRef<BuildingSiteView> m_rewardView;
    MapObjectView* m_mapObjectView = nullptr;  // not owned
    std::weak_ptr<IMapObject> m_lastTargetModel;
    engine::ObjectRef<input::MeshCollider> m_rewardMeshCollider;
    engine::ObjectRef<input::MeshCollider> m_constructionMeshCollider;
    std::unique_ptr<SimpleFlyingObject> m_simpleFlyingObject;
    bool m_mainSpriteVisible = true;
    State m_state = State::Default;
    signals::ConnectionGroup m_consumerEvents;
    signals::ScopedConnection m_colliderState;
    signals::ScopedConnection m_willHide;
    signals::ScopedConnection m_sitesLoaded;
    signals::ScopedConnection m_boxesLoaded;
    // The site's hiding after a box replaced it, and the wait for the box's opening to end.
    tween::Tween m_hideTimer;
    tween::Tween m_openTimer;
};

}  // namespace fd
