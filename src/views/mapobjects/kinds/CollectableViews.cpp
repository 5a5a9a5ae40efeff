/*
 * Connects map objects that the player collects or opens to their models: model state becomes
 * effects, glows and animator triggers, and taps become calls on the model. Debris and gems share
 * a base that keeps a weak reference to the collectable model and consults it before lighting an
 * effect or passing on a tap. The chest instead runs on routines: one handle holds either its
 * attention or its loop routine, another the delayed removal, and a pending removal turns away
 * triggers and taps. Views are reused for one object after another, so per-object state is set in
 * InitializeView and cleared in DisposeView.
 */
#include "views/mapobjects/kinds/CollectableViews.h"

#include <cmath>
#include <string>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/BlockedStateRelay.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {
namespace {

// Animator trigger names. PlayAnimation tests for the first one as a suffix, so a longer name
// ending in it is held back on a blocked chest too.
constexpr std::string_view kWaitingTrigger = "Waiting";
constexpr std::string_view kIdleTrigger = "Idle";
constexpr std::string_view kOpenStayTrigger = "OpenStay";
constexpr std::string_view kOpenCloseTrigger = "OpenClose";

// A view without an animations component counts as not landing, so its taps go through.
bool IsLanding(const BuildingAnimationsComponent* animations) {
    return animations != nullptr && animations->Status() == BuildingStatus::Landing;
}

}  // namespace

// --- Debris and gems ---

void CollectableBuildingView::OnCloned(const engine::CloneMap& clones) {
    AMapBuildingView::OnCloned(clones);
    // The copy constructor copies the template's pointer. The remap exchanges it for the clone's
    // own object; without it a clone would light the template's effect.
    OnCompleteFx = clones.Remap(OnCompleteFx);
}

void CollectableBuildingView::Inject(ioc::Injector& in) {
    AMapBuildingView::Inject(in);
    in(jMapObjectsData)(jMapBuildingSyncSignal);
}

void CollectableBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AMapBuildingView::InitializeView(model);
    const std::shared_ptr<IMapObject> object = MapObjectModel();
    // The cast yields null for a model that is not collectable. The weak reference is then empty,
    // and IsCollectible answers false from there on.
    m_collectable = std::dynamic_pointer_cast<ICollectableBuilding>(object);
    // An object at level 3 has a next level when the data holds an entry of the same type for
    // level 4.
    m_isNextLevelExist = object != nullptr && jMapObjectsData != nullptr &&
                         jMapObjectsData->GetByBuildingIdAndLevel(object->ObjectTypeID().Value(),
                                                                  object->Level() + 1) != nullptr;
    // Has to come after m_collectable is set, because UpgradeVfx starts by asking IsCollectible,
    // which reads it.
    UpgradeVfx();
}

void CollectableBuildingView::DisposeView() {
    AMapBuildingView::DisposeView();
    if (OnCompleteFx != nullptr) {
        // The pooled view serves another object next, which lights the effect itself when due.
        OnCompleteFx->SetActive(false);
    }
    m_collectable.reset();
}

// Locks the weak reference on each call, so a model that has gone reads as not collectable and the
// view does not keep it alive.
bool CollectableBuildingView::IsCollectible() const {
    const std::shared_ptr<ICollectableBuilding> collectable = Collectable();
    return collectable != nullptr && collectable->IsCollectable();
}

// This only ever lights the effect; DisposeView is what puts it out. Calling it again for an
// effect already lit is harmless, so each sync may do so.
void CollectableBuildingView::UpgradeVfx() {
    if (!IsCollectible()) {
        return;
    }
    if (OnCompleteFx != nullptr) {
        OnCompleteFx->SetActive(true);
        return;
    }
    const std::shared_ptr<IMapObject> object = MapObjectModel();
    FD_LOG_ERROR(LoggingChannel::Debug,
                 "Lost FX link, prefab :" + std::to_string(object != nullptr ? object->ArtId() : 0) +
                     ", level : " + std::to_string(object != nullptr ? object->Level() : 0));
}

void CollectableBuildingView::AddListeners() {
    AMapBuildingView::AddListeners();
    if (jMapBuildingSyncSignal != nullptr) {
        // The lambda captures this view, so the connection must not outlive it. RemoveListeners
        // cuts it before the base removes its own listeners.
        m_sync = jMapBuildingSyncSignal->AddListener(
            [this](const std::shared_ptr<IMapObject>& synced) { OnMapBuildingSync(synced); });
    }
}

void CollectableBuildingView::RemoveListeners() {
    m_sync.Disconnect();
    AMapBuildingView::RemoveListeners();
}

// The signal carries whichever model was synced, so the view has to pick out its own. A synced map
// id of 57 matches only a view whose model is 57. With -1 the ids are not compared, since several
// unnumbered objects may share that value, and both the type and the instance index must agree.
void CollectableBuildingView::OnMapBuildingSync(const std::shared_ptr<IMapObject>& synced) {
    const std::shared_ptr<IMapObject> own = MapObjectModel();
    if (synced == nullptr || own == nullptr) {
        return;
    }
    // A model the server has not numbered yet is told apart by its type and copy number.
    const bool same = synced->MapID().Value() != -1 ? synced->MapID() == own->MapID()
                                                    : synced->MapObjectType() == own->MapObjectType() &&
                                                          synced->InstanceIndex() == own->InstanceIndex();
    if (same) {
        UpgradeVfx();
    }
}

void CollectableBuildingView::OnBuildingTap() {
    if (IsLanding(BuildingAnimationsComponent())) {
        return;
    }
    const std::shared_ptr<ICollectableBuilding> collectable = Collectable();
    if (collectable == nullptr) {
        return;
    }
    // The panels are told to close before the model hears of the tap. In the other order, a panel
    // the model opens in answer could be caught by this call.
    jServices->jUIManager->HideAll(false);
    collectable->OnBuildingTap(Vector3F::ConverterVect3(WorldPosition()));
}

std::span<const std::string_view> DebrisBuildingView::GetComponentsNames() const {
    return ViewComponentNames::kDebrisBuildingView;
}

void DebrisBuildingView::Inject(ioc::Injector& in) {
    CollectableBuildingView::Inject(in);
    // These three stay null where nothing is bound, which is why their uses in this class are
    // guarded by null checks.
    in.IfBound(jHighlightedForBuildingService)
        .IfBound(jSignalHighlightDebrisNeededForLockedSector)
        .IfBound(jSignalHighlightDebrisForQuest);
}

void DebrisBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // Both flags are reset before anything can read them: IsHighlight is passed to the service as
    // the present glow, so a value left by the previous object would mislead it.
    m_questHighlight = false;
    IsHighlight = false;
    CollectableBuildingView::InitializeView(model);
    if (!IsCollectible() || jHighlightedForBuildingService == nullptr) {
        return;
    }
    // The quest is asked first because it outranks the locked sectors: once m_questHighlight is
    // set, HighlightDebrisNeededForLockedSector returns at once.
    m_questHighlight =
        jHighlightedForBuildingService->QuestHighlightDebrisFindListAfterInitializeView(*this, true);
    if (m_questHighlight) {
        // The service lit it: the glow is on, so that the quest's end can take it off.
        IsHighlight = true;
    } else {
        HighlightDebrisNeededForLockedSector();
    }
}

void DebrisBuildingView::DisposeView() {
    CollectableBuildingView::DisposeView();
    m_questHighlight = false;
    IsHighlight = false;
}

void DebrisBuildingView::AddListeners() {
    CollectableBuildingView::AddListeners();
    if (jSignalHighlightDebrisNeededForLockedSector != nullptr) {
        // Both connections go into one group, so RemoveListeners can drop them together whether
        // one, both or neither was made.
        m_highlightListeners += jSignalHighlightDebrisNeededForLockedSector->AddListener(
            [this] { HighlightDebrisNeededForLockedSector(); });
    }
    if (jSignalHighlightDebrisForQuest != nullptr) {
        m_highlightListeners += jSignalHighlightDebrisForQuest->AddListener(
            [this](int id, int level, bool active) { QuestHighlightDebris(id, level, active); });
    }
}

void DebrisBuildingView::RemoveListeners() {
    m_highlightListeners.DisconnectAll();
    CollectableBuildingView::RemoveListeners();
}

void DebrisBuildingView::HighlightDebrisNeededForLockedSector() {
    if (m_questHighlight || !IsCollectible() || jHighlightedForBuildingService == nullptr) {
        return;
    }
    // The present glow goes in and the resulting one comes out. The result must be stored, because
    // the next call hands it back as the present glow.
    IsHighlight = jHighlightedForBuildingService->HighlightDebrisNeededForLockedSector(*this, IsHighlight);
}

// Only an exact match of type and level reacts: a signal for id 12 at level 2 leaves type 12 at
// level 1 untouched.
void DebrisBuildingView::QuestHighlightDebris(int id, int level, bool active) {
    const std::shared_ptr<IMapObject> object = MapObjectModel();
    if (object == nullptr || !IsCollectible() || jHighlightedForBuildingService == nullptr ||
        object->ObjectTypeID().Value() != id || object->Level() != level) {
        return;
    }
    if (active) {
        m_questHighlight = true;
        IsHighlight = true;
        jHighlightedForBuildingService->QuestHighlightDebris(*this, true);
        return;
    }
    // The quest flag has to drop first, or the locked-sector rule would return early. That rule
    // then decides whether the glow stays on for a sector or goes off.
    m_questHighlight = false;
    HighlightDebrisNeededForLockedSector();
}

void GemBuildingView::Inject(ioc::Injector& in) {
    CollectableBuildingView::Inject(in);
    // Taken as a required binding, since AddListeners uses the relay without a null check.
    in(jBlockedStateRelay);
}

std::span<const std::string_view> GemBuildingView::GetComponentsNames() const {
    return ViewComponentNames::kGemBuildingView;
}

void GemBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    CollectableBuildingView::InitializeView(model);
    const std::shared_ptr<IMapObject> object = MapObjectModel();
    // Applies the blocked state the model already has, rather than relying on a later change to
    // bring it.
    if (object != nullptr && object->IsBlocked()) {
        BlockedStateChange(object, true);
    }
}

// Replaces the base handling instead of extending it; a view that is being disposed is the one
// case in which the tap is dropped here.
void GemBuildingView::OnMapObjectViewTap() {
    if (!IsDisposing) {
        OnObjectTapInternal();
    }
}

void GemBuildingView::BlockedStateChange(const std::shared_ptr<IMapObject>& model, bool isBlocked) {
    const std::shared_ptr<IMapObject> own = MapObjectModel();
    if (model == nullptr || own == nullptr || model->MapID() != own->MapID()) {
        return;
    }
    // The appear animation runs as a routine on this view, hence the demand for an active and
    // enabled object. An unblocked gem that fails one of these conditions falls through to the
    // same reset as a blocked one.
    if (!isBlocked && GetGameObject().ActiveInHierarchy() && IsEnabled() && HasAppearAnimation()) {
        StartRoutine(PlayAppear());
        return;
    }
    ResetAnimations();
}

void GemBuildingView::AddListeners() {
    CollectableBuildingView::AddListeners();
    // The changes of this view's own model only, through the relay: a city has many gems, and
    // every object reports its blocked state as it is set up.
    if (const std::shared_ptr<IMapObject> own = MapObjectModel(); own != nullptr) {
        m_blocked =
            jBlockedStateRelay->Listen(*own, [this](const std::shared_ptr<IMapObject>& model, bool blocked) {
                BlockedStateChange(model, blocked);
            });
    }
}

void GemBuildingView::RemoveListeners() {
    m_blocked.Disconnect();
    CollectableBuildingView::RemoveListeners();
}

// --- Flora ---

std::span<const std::string_view> FloraBuildingView::GetComponentsNames() const {
    return ViewComponentNames::kFloraBuildingView;
}

void FloraBuildingView::OnBuildingTap() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    // The cast gives a plain pointer into the model; the shared pointer `building` keeps the model
    // alive while it is used.
    auto* flora = engine::CachedDynamicCast<IFloraBuilding>(building.get());
    if (flora == nullptr) {
        return;
    }
    const std::shared_ptr<MapCharacterData> order = building->CharacterOrderData();
    if (order != nullptr && !order->Wishes.empty() && building->CollectReady()) {
        flora->CollectAtBuildings(WorldPosition());
    }
}

// --- Reward chest ---

RewardMapObjectView::~RewardMapObjectView() = default;

std::span<const std::string_view> RewardMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kRewardMapObjectView;
}

// A view without a model counts as not blocked.
bool RewardMapObjectView::IsModelBlocked() const {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    return model != nullptr && model->IsBlocked();
}

void RewardMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // May run before the base has set the model, because AttentionRoutine itself waits until there
    // is one.
    StartAttentionRoutine();
    AMapBuildingView::InitializeView(model);
    // Must precede the PlayAnimation call below, which does nothing while a removal is pending.
    UnscheduleRemoveMapObject();
    const auto target = std::dynamic_pointer_cast<IRewardMapObject>(MapObjectModel());
    m_targetModel = target;
    PlayAnimation(kWaitingTrigger);
    // Disconnected unconditionally: with a null target or a target without a signal, the view
    // would otherwise go on listening to the previous model.
    m_animationChange.Disconnect();
    if (target != nullptr) {
        if (signals::Signal<>* change = target->OnChestAnimationChange()) {
            m_animationChange = change->AddListener([this] { ChangeAnimationState(); });
        }
    }
}

void RewardMapObjectView::DisposeView() {
    AMapBuildingView::DisposeView();
    m_animationChange.Disconnect();
    StopAttentionAnimation();
    // Cancels a removal still waiting out its delay, so that its routine cannot act on the next
    // object this view shows.
    UnscheduleRemoveMapObject();
    m_targetModel.reset();
}

void RewardMapObjectView::PlayAnimation(std::string_view name) {
    if ((name.ends_with(kWaitingTrigger) && IsModelBlocked()) || m_removalPending) {
        return;
    }
    engine::Animator* animator = Animator();
    if (animator == nullptr) {
        return;
    }
    // A trigger that has not been consumed yet could still fire after the new one, so the two
    // resting triggers are cleared first.
    animator->ResetTrigger(kIdleTrigger);
    animator->ResetTrigger(kWaitingTrigger);
    animator->SetTrigger(name);
}

void RewardMapObjectView::ChangeAnimationState() {
    const std::shared_ptr<IRewardMapObject> target = m_targetModel.lock();
    if (target == nullptr) {
        return;
    }
    switch (target->CurrentChestAnimationState()) {
        case ChestAnimationState::Idle: StartAttentionRoutine(); break;
        case ChestAnimationState::Waiting:
            // A blocked chest keeps whatever routine is running, which stays silent because
            // PlayAnimation refuses the trigger.
            if (!IsModelBlocked()) {
                StartLoopRoutine();
            }
            break;
        case ChestAnimationState::OpenStay:
            StopAttentionAnimation();
            // Must come before the removal is scheduled: scheduling sets m_removalPending, after
            // which PlayAnimation would drop this trigger.
            PlayAnimation(kOpenStayTrigger);
            ScheduleRemoveMapObject();
            break;
        case ChestAnimationState::OpenClose: PlayAnimation(kOpenCloseTrigger); break;
    }
}

void RewardMapObjectView::StopAttentionAnimation() {
    if (m_routine.IsRunning()) {
        StopRoutine(m_routine);
    }
    m_routine = {};
}

// Stopping first means the attention and loop routines, which share m_routine, do not run side by
// side. An inactive object gets no routine at all.
void RewardMapObjectView::StartAttentionRoutine() {
    StopAttentionAnimation();
    if (GetGameObject().ActiveInHierarchy()) {
        m_routine = StartRoutine(AttentionRoutine());
    }
}

void RewardMapObjectView::StartLoopRoutine() {
    StopAttentionAnimation();
    if (GetGameObject().ActiveInHierarchy()) {
        m_routine = StartRoutine(LoopRoutine());
    }
}

engine::Routine RewardMapObjectView::AttentionRoutine() {
    co_await engine::WaitWhile([this] { return MapObjectModel() == nullptr; });
    // With the default _timeWaitAnimation of 10, a chest at (30, 40) lies 50 from the origin and
    // first waits 50 / 50 * 10 = 10 seconds, while one at (3, 4) waits 1 second.
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    const Vector2F position = model != nullptr ? model->MapPosition() : Vector2F{};
    // Chests farther from the map's origin wait longer before their first repetition.
    float wait = std::sqrt(position.sqrMagnitude()) / 50.0f * _timeWaitAnimation;
    while (true) {
        co_await engine::WaitForSeconds(wait);
        wait = _timeWaitAnimation;
        // Locked afresh on each turn, since the model may go or change state during the wait. The
        // loop then keeps running but plays nothing.
        const std::shared_ptr<IRewardMapObject> target = m_targetModel.lock();
        if (target != nullptr && target->CurrentChestAnimationState() == ChestAnimationState::Idle) {
            PlayAnimation(kWaitingTrigger);
        }
    }
}

// Waits before it plays, so the first trigger comes _timeLoopAnimation after the start. It has no
// end of its own and runs until stopped through m_routine.
engine::Routine RewardMapObjectView::LoopRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(_timeLoopAnimation);
        PlayAnimation(kWaitingTrigger);
    }
}

void RewardMapObjectView::ScheduleRemoveMapObject() {
    // A repeated request while one is pending is ignored, so the delay does not start over.
    if (m_removalPending || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Set before the routine starts, so taps and triggers are turned away for the whole delay.
    m_removalPending = true;
    IsDisposing = true;
    m_removal = StartRoutine(RemoveRoutine());
}

engine::Routine RewardMapObjectView::RemoveRoutine() {
    co_await engine::WaitForSeconds(_timeDisappearAnimation);
    m_removalPending = false;
    if (const std::shared_ptr<IRewardMapObject> target = m_targetModel.lock()) {
        target->RemoveMapObjectInternal();
    }
}

// Stopping the routine during its delay leaves the model in place, since RemoveMapObjectInternal
// is called only at its end.
void RewardMapObjectView::UnscheduleRemoveMapObject() {
    if (m_removal.IsRunning()) {
        StopRoutine(m_removal);
    }
    m_removal = {};
    m_removalPending = false;
}

void RewardMapObjectView::OnBuildingTap() {
    if (m_removalPending) {
        return;
    }
    if (const std::shared_ptr<IRewardMapObject> target = m_targetModel.lock()) {
        target->OnBuildingTap();
    }
}

}  // namespace fd
