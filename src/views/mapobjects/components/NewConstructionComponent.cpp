/*
 * Puts pooled site and box views in place of a building's own sprite, driven by the signals of a
 * merge consumer. Setting the colliders starts a use: it connects to the consumer and catches up
 * with the state it is already in. Timer start, timer end and unlock then lead to the site, the
 * box and the box's opening. Each takes its view from a container, and if that is not loaded yet,
 * a one-time connection repeats the call later. Disposal undoes all of this before the base class
 * ends the use.
 */
#include "views/mapobjects/components/NewConstructionComponent.h"

#include <cmath>
#include <string>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingSiteView.h"
#include "views/mapobjects/components/IBuildingSitesContainer.h"

namespace fd {

namespace {

// The width of a building in cells (the integer part of its footprint's width); 0 without a model.
int ConsumerSiteWidth(const MapObjectView& view) {
    // The width is cut, not rounded, so 2.9 gives 2. The result selects the template in the
    // container.
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    return model != nullptr ? static_cast<int>(std::trunc(model->Dimensions().X)) : 0;
}

engine::GameObject* SceneObjectOf(BuildingSiteView* site) {
    return site != nullptr ? &site->GetGameObject() : nullptr;
}

}  // namespace

NewConstructionComponent::NewConstructionComponent() = default;

// A site or box still held at the end goes with the containers' scene objects.
NewConstructionComponent::~NewConstructionComponent() {
    // Both timers' callbacks capture this component, so neither may run after it is gone.
    m_hideTimer.Kill();
    m_openTimer.Kill();
}

void NewConstructionComponent::Inject(ioc::Injector& in) {
    in(jConstractAnimationsContainer)(jRewardBoxesAnimationsContainer)(jSignalAddFlyingObject)(jTweener);
}

engine::GameObject* NewConstructionComponent::ConstructView() const {
    return SceneObjectOf(m_constructView.Get());
}

engine::GameObject* NewConstructionComponent::RewardView() const {
    return SceneObjectOf(m_rewardView.Get());
}

void NewConstructionComponent::SwitchConstructViewParticles(bool on) {
    if (BuildingSiteView* site = m_constructView.Get()) {
        site->SwitchVfxParticles(on);
    }
}

void NewConstructionComponent::OnCollidersSet() {
    MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    auto* consumer = engine::CachedDynamicCast<IMergeConsumer>(model.get());
    if (consumer == nullptr) {
        return;
    }
    // Set up again each time the view is placed: the former subscriptions go first.
    m_consumerEvents.DisconnectAll();
    m_lastTargetModel = model;
    m_mapObjectView = view;
    m_mainSpriteVisible = true;
    m_state = State::Default;
    // The consumer may return null for a signal, and that event is then not listened to.
    if (signals::Signal<>* started = consumer->OnTimerStarted()) {
        m_consumerEvents += started->AddListener([this] { ShowConstructionView(); });
    }
    if (signals::Signal<>* ended = consumer->OnTimerEnded()) {
        m_consumerEvents += ended->AddListener([this] { ShowRewardView(); });
    }
    if (signals::Signal<>* unlocked = consumer->OnUnlocked()) {
        m_consumerEvents += unlocked->AddListener([this] { StartRewardPickAnimation(); });
    }
    ListenToColliders();
    // The signals only tell of later changes, so a timer that already runs or has ended is caught
    // up with here. Readiness is asked first and wins if both hold.
    if (consumer->ReadyToPickUp()) {
        ShowRewardView();
    } else if (consumer->IsConstructionInProgress()) {
        ShowConstructionView();
    }
}

void NewConstructionComponent::ListenToColliders() {
    if (m_mapObjectView != nullptr) {
        m_colliderState = m_mapObjectView->OnColliderStateChanged.AddListener(
            [this](bool on) { OnColliderStateChanged(on); });
    }
}

BuildingSiteView* NewConstructionComponent::TakeSiteView(IBuildingSiteViews& container,
                                                         signals::ScopedConnection& waiting,
                                                         void (NewConstructionComponent::*onLoaded)()) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return nullptr;
    }
    if (!container.IsLoaded()) {
        // The listener keeps a reference to the connection, so callers must pass one that lives as
        // long as the component, as the two members do. It disconnects before calling on, so the
        // request is repeated once and may wait on the same connection again.
        waiting = container.OnLoaded.AddListener([this, &waiting, onLoaded] {
            waiting.Disconnect();
            (this->*onLoaded)();
        });
        return nullptr;
    }
    const int width = ConsumerSiteWidth(*view);
    BuildingSiteView* site = container.GetAnimationView(width);
    if (site == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[NewConstructionComponent] No site view for a building " +
                                                    std::to_string(width) + " cells wide");
    }
    return site;
}

void NewConstructionComponent::Attach(BuildingSiteView& site) {
    if (MapObjectView* view = Target()) {
        site.SetTarget(*view);
    }
    // A site that is already held comes through here too, so its animator is rebound rather than
    // left in the state it was in, such as the hiding animation.
    if (engine::Animator* animator = site.Animator()) {
        animator->Rebind();
    }
}

void NewConstructionComponent::ShowConstructionView() {
    if (m_state == State::InConstruction) {
        return;
    }
    BuildingSiteView* site = m_constructView.Get();
    if (site == nullptr) {
        // Asked for before anything is changed: if no site comes back, the state, sprite and
        // colliders stay as they were.
        site = TakeSiteView(*jConstractAnimationsContainer, m_sitesLoaded,
                            &NewConstructionComponent::ShowConstructionView);
        if (site == nullptr) {
            return;
        }
        m_constructView = engine::ObjectRef<BuildingSiteView>(site);
        site->SetDefaultMaterial();
        if (m_state == State::AdRewardBox) {
            // The box's collider copy goes before the site's is added, or the view would be tapped
            // on both shapes.
            RemoveMeshCollider(m_rewardMeshCollider);
        }
        m_state = State::InConstruction;
        // Sent only when a new site is taken. A site that is still held is shown again without it.
        OnConstructionViewChanged.Dispatch(&site->GetGameObject());
    } else {
        if (m_state == State::AdRewardBox) {
            RemoveMeshCollider(m_rewardMeshCollider);
        }
        m_state = State::InConstruction;
    }
    AddMeshCollider(m_constructionMeshCollider, *site);
    Attach(*site);
    SetMainSpriteVisibility(false);
}

void NewConstructionComponent::ShowRewardView() {
    if (Target() == nullptr || m_state == State::AdRewardBox) {
        return;
    }
    BuildingSiteView* box = m_rewardView.Get();
    if (box == nullptr) {
        // Nothing has changed up to here, so a site that is showing stays while the box container
        // loads.
        box = TakeSiteView(*jRewardBoxesAnimationsContainer, m_boxesLoaded,
                           &NewConstructionComponent::ShowRewardView);
        if (box == nullptr) {
            return;
        }
    }
    m_state = State::AdRewardBox;
    // The box appears at once, while the old site stays for the length of its hiding animation.
    if (BuildingSiteView* site = m_constructView.Get()) {
        if (engine::Animator* animator = site->Animator()) {
            animator->Play(ConstructionBuildingHide, 0, 0.0f);
        }
        m_hideTimer.Kill();
        m_hideTimer = jTweener->NewSequence()
                          .AppendInterval(ConstructionDoneAnimationLength)
                          .AppendCallback([this] {
                              // The finished timer is let go first, because HideConstructionView
                              // kills m_hideTimer and would otherwise act on the sequence whose
                              // callback is running.
                              m_hideTimer = tween::Tween{};
                              HideConstructionView();
                              // HideConstructionView turns the building's sprite and colliders
                              // back on, so they are switched off again while the box stands.
                              SetMainSpriteVisibility(false);
                          })
                          .AsTween();
    }
    if (m_rewardView.Get() == nullptr) {
        m_rewardView = engine::ObjectRef<BuildingSiteView>(box);
        box->SetDefaultMaterial();
        OnRewardViewChanged.Dispatch(&box->GetGameObject());
    }
    AddMeshCollider(m_rewardMeshCollider, *box);
    Attach(*box);
    SetMainSpriteVisibility(false);
}

void NewConstructionComponent::StartRewardPickAnimation() {
    const std::shared_ptr<IMapObject> model = Target() != nullptr ? Target()->MapObjectModel() : nullptr;
    // A level-1 building comes out of a ruin, whose own component animates it.
    if (model != nullptr && model->Level() < 2) {
        return;
    }
    BuildingSiteView* box = m_rewardView.Get();
    if (box == nullptr) {
        // The unlock can reach a view that holds no box yet. A box taken here is given its target
        // directly instead of through Attach, since the opening state is started on its animator
        // right afterwards.
        box = TakeSiteView(*jRewardBoxesAnimationsContainer, m_boxesLoaded,
                           &NewConstructionComponent::StartRewardPickAnimation);
        if (box == nullptr) {
            return;
        }
        m_rewardView = engine::ObjectRef<BuildingSiteView>(box);
        OnRewardViewChanged.Dispatch(&box->GetGameObject());
        if (Target() != nullptr) {
            box->SetTarget(*Target());
        }
        box->SwitchVfxParticles(true);
    }
    PlayRewardBoxOpenAnimation();
    CreateFlyingObject();
}

void NewConstructionComponent::PlayRewardBoxOpenAnimation() {
    BuildingSiteView* box = m_rewardView.Get();
    if (box == nullptr) {
        return;
    }
    SetMainSpriteVisibility(false);
    // Stays 0 for a box without an animator, so the sequence then adds no wait before the rewards
    // are released.
    float length = 0.0f;
    if (engine::Animator* animator = box->Animator()) {
        animator->Play(RewardBoxOpenAnimationStateName, 0, 0.0f);
        // Must follow Play, because it measures whatever state layer 0 reports at this moment.
        length = animator->StateLength(animator->CurrentStateName(0));
    }
    m_willHide = box->OnWillHide.AddListener([this] { OnRewardBoxWillHide(); });
    m_openTimer.Kill();
    m_openTimer = jTweener->NewSequence()
                      .AppendInterval(length)
                      .AppendCallback([this] {
                          m_openTimer = tween::Tween{};
                          OnRewardBoxOpenAnimationEnded();
                      })
                      .AsTween();
}

void NewConstructionComponent::OnRewardBoxWillHide() {
    // The sprite returns when the box announces that it will hide. This does not depend on the
    // opening timer, which only releases the rewards.
    SetMainSpriteVisibility(true);
    m_willHide.Disconnect();
}

void NewConstructionComponent::OnRewardBoxOpenAnimationEnded() {
    StopFlyingObject();
}

void NewConstructionComponent::CreateFlyingObject() {
    FD_LOG(LoggingChannel::Mechanics, "[FlyingBalanceItem] Created ConstructionFlyingObject...");
    // One opening at a time: an earlier one still waiting lets its rewards go now.
    CancelFlyingObjects();
    m_simpleFlyingObject = std::make_unique<SimpleFlyingObject>();
    // Receivers get a plain pointer. The component keeps ownership until the object is stopped or
    // canceled, and stores it before the dispatch so that FlyingObject() already returns it to
    // them.
    jSignalAddFlyingObject->Dispatch(m_simpleFlyingObject.get());
}

void NewConstructionComponent::StopFlyingObject() {
    // Moving the object out empties the member before listeners are told, so one that starts or
    // cancels an opening in response does not meet this object again. It is destroyed after the
    // notification, at the end of the block.
    if (std::unique_ptr<SimpleFlyingObject> flying = std::move(m_simpleFlyingObject)) {
        flying->NotifyStopped();
    }
}

void NewConstructionComponent::CancelFlyingObjects() {
    // Same hand-over as in StopFlyingObject, with the other signal. With nothing held it does
    // nothing, so openings and disposal can call it without asking.
    if (std::unique_ptr<SimpleFlyingObject> flying = std::move(m_simpleFlyingObject)) {
        flying->NotifyCanceled();
    }
}

void NewConstructionComponent::SetMainSpriteVisibility(bool visible) {
    // Recorded before the colliders are switched, because OnColliderStateChanged reads this flag
    // to decide whether to switch them off again.
    m_mainSpriteVisible = visible;
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    if (ui::SpriteRenderer* sprite = view->SpriteRenderer()) {
        // A sprite on the view's own object goes by its renderer: the object holds the site too.
        if (&sprite->GetGameObject() == &view->GetGameObject()) {
            sprite->SetEnabled(visible);
        } else {
            sprite->GetGameObject().SetActive(visible);
        }
    }
    view->SetColliderActive(visible);
}

void NewConstructionComponent::OnColliderStateChanged(bool collidersActive) {
    // Only colliders that come on while the sprite is hidden need an answer; they would let the
    // hidden building be tapped beside the copied collider.
    if (!collidersActive || m_mainSpriteVisible || m_mapObjectView == nullptr) {
        return;
    }
    // Switched off again without hearing the change.
    m_colliderState.Disconnect();
    m_mapObjectView->SetColliderActive(false);
    ListenToColliders();
}

void NewConstructionComponent::AddMeshCollider(engine::ObjectRef<input::MeshCollider>& slot,
                                               BuildingSiteView& site) {
    // Clearing the slot first keeps it to one copy, also when a site that is still held is shown
    // again.
    RemoveMeshCollider(slot);
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    const std::vector<input::MeshCollider*> sources =
        site.GetGameObject().GetComponentsInChildren<input::MeshCollider>(true);
    // A site without a mesh collider leaves the slot empty, and nothing is added to the view.
    if (sources.empty()) {
        return;
    }
    // The copy sits on the view's own object, so a hit on it belongs to the view and not to the
    // pooled site. It uses the same mesh as the source.
    auto& added = view->GetGameObject().AddComponent<input::MeshCollider>();
    added.sharedMesh = sources.front()->sharedMesh;
    // Switched off and on after the mesh is assigned, so the collider is enabled afresh with that
    // mesh in place.
    added.SetEnabled(false);
    added.SetEnabled(true);
    slot = engine::ObjectRef<input::MeshCollider>(&added);
}

void NewConstructionComponent::RemoveMeshCollider(engine::ObjectRef<input::MeshCollider>& slot) {
    if (input::MeshCollider* collider = slot.Get()) {
        engine::Destroy(collider);
    }
    // Reset even when the collider is already gone, so no stale reference stays behind.
    slot.Reset();
}

void NewConstructionComponent::HideConstructionView() {
    // Works with or without a site: only freeing it and telling listeners depend on one being
    // held.
    m_state = State::Default;
    m_hideTimer.Kill();
    // A request still waiting for the container would otherwise bring up a site after this hide.
    m_sitesLoaded.Disconnect();
    if (BuildingSiteView* site = m_constructView.Get()) {
        // Forgotten before it is freed and before listeners are told, so ConstructView() already
        // returns null to them.
        m_constructView.Reset();
        site->FreeObject();
        OnConstructionViewChanged.Dispatch(nullptr);
    }
    RemoveMeshCollider(m_constructionMeshCollider);
    SetMainSpriteVisibility(true);
}

void NewConstructionComponent::HideRewardView() {
    m_state = State::Default;
    m_boxesLoaded.Disconnect();
    if (BuildingSiteView* box = m_rewardView.Get()) {
        // Disconnected before the box is freed, so OnRewardBoxWillHide no longer answers for a box
        // that is being handed back.
        m_willHide.Disconnect();
        m_rewardView.Reset();
        box->FreeObject();
        OnRewardViewChanged.Dispatch(nullptr);
    }
    RemoveMeshCollider(m_rewardMeshCollider);
    SetMainSpriteVisibility(true);
}

void NewConstructionComponent::DisposeComponent() {
    // The outside signals are cut first, so nothing the consumer or the colliders report during
    // the steps below can start a new view.
    m_consumerEvents.DisconnectAll();
    m_colliderState.Disconnect();
    m_mapObjectView = nullptr;
    m_lastTargetModel.reset();
    // Nothing of this use may run on the view once it serves another model.
    m_hideTimer.Kill();
    m_openTimer.Kill();
    // Both hides run whatever the state is, since a site and a box can be held at the same time
    // while the site is hiding. They also drop requests that still wait for a container.
    HideConstructionView();
    HideRewardView();
    CancelFlyingObjects();
    // Comes last because the hides above still reach the view through Target() to restore its
    // sprite and colliders.
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
