/*
 * Lifts, hovers, drags and lands a building's sprite, with its shadow fading along. Selection
 * starts Lift, which runs the tweens and, for a dragged building, a follow step in each late
 * update; Land brings the sprite to rest and lets a dragged view glide to its target. m_status
 * tells which motion is on and decides the rest position, so it is set before a motion asks for
 * one. The sprite moves in local space, the view in world space. Scheduled callbacks check m_alive
 * before they touch the component.
 */
#include "views/mapobjects/components/BuildingAnimationsComponent.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/city/merge/IMergeStateInfo.h"
#include "contracts/citylife/effects/IVfxManager.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/logging/Logging.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/components/PlacementLockerSignals.h"

namespace fd {
namespace {

// Stops the six tweens of a lift, a hover and a landing without completing them; `clear` also drops
// what they held, for a component that goes back to its pool.
void KillMotionTweens(auto& motion, bool clear) {
    for (tween::Tween* tween : {&motion.localPosYTweener, &motion.tweenMoveYLift, &motion.tweenMoveYHover,
                                &motion.shadowTweener, &motion.tweenShadowLift, &motion.tweenShadowHover}) {
        tween->Kill(false);
        if (clear) {
            *tween = tween::Tween();
        }
    }
}

}  // namespace

// The flag matters for its lifetime, not its value: callbacks hold a weak pointer to it, and once
// the component is gone that pointer has expired and they return without touching `this`.
BuildingAnimationsComponent::BuildingAnimationsComponent() : m_alive(std::make_shared<bool>(true)) {}

BuildingAnimationsComponent::~BuildingAnimationsComponent() {
    *m_alive = false;
    if (m_motion != nullptr) {
        Motion& motion = *m_motion;
        // Dropped without being run, unlike in DisposeLandingTimer: the completion would dispatch
        // signals and could start a new lift on a component that is being destroyed.
        motion.landingCompletion = nullptr;
        motion.liftTimer.Dispose();
        motion.landingTimer.Dispose();
        motion.lateUpdate.Dispose();
        motion.glide.Dispose();
        KillMotionTweens(motion, false);
    }
    m_punchTweener.Kill(false);
}

// The motion state is made at the first lift, landing or glide, so a building that never moves
// carries no timers or tweens. Code that only stops things tests m_motion itself, so that stopping
// does not create one.
BuildingAnimationsComponent::Motion& BuildingAnimationsComponent::Moving() {
    if (m_motion == nullptr) {
        m_motion = std::make_unique<Motion>();
    }
    return *m_motion;
}

void BuildingAnimationsComponent::Services::Inject(ioc::Injector& in) {
    // Everything in this chain is required; the tutorial below is the one service that may be
    // absent.
    in(jSignalMoveMapObjectView)(jSignalMergeBuilding)(jSignalMergeCompleted)(jSignalMergeEnded)(jSignalOnMergeCancel)(jSignalOnMergePerform)(jSignalEnableGrid)(jSignalMapObjectViewDrag)(jSignalOnReleaseTouch)(jSignalOnRestartToOriginalPosition)(jSignalAddLockedBuildingLocation)(jSignalRemoveLockedBuildingLocation)(jGameManager)(jMapObjectsGenerator)(jMapObjectPlacementService)(jConstructionController)(jResourcesManager)(jCityMapSettings)(jVfxManager)(jGlobalMapObjectViewSettings)(jMergeService)(jMapObjectsData)(jTweener)(jFrameHooks)
        .IfBound(jGeneralTutorial);
}

void BuildingAnimationsComponent::Inject(ioc::Injector& in) {
    // The component takes one pointer to the block of services instead of a pointer for each of
    // them.
    in(jServices);
}

// --- State ---

void BuildingAnimationsComponent::Status(BuildingStatus status) {
    if (status == m_status) {
        return;
    }
    // Stored before the dispatch, so a listener that reads the status back gets the new value.
    // Setting the same status again stays silent.
    m_status = status;
    OnChangedBuildingStatusDispatch.Dispatch(status);
}

void BuildingAnimationsComponent::DidLiftAsMergeble(bool value) {
    if (value == m_didLiftAsMergeble) {
        return;
    }
    m_didLiftAsMergeble = value;
    OnChangedMergebleState.Dispatch(value);
}

ui::SpriteRenderer* BuildingAnimationsComponent::ShadowRenderer() const {
    return m_shadow.Get();
}

const BuidlingAnimationSettings& BuildingAnimationsComponent::Settings() const {
    // Read from the settings at each call, so no copy is held here and a motion takes the values
    // current when it starts.
    return jServices->jGlobalMapObjectViewSettings->GetBuidlingAnimationSettings();
}

bool BuildingAnimationsComponent::MergeServiceActive() const {
    return jServices->jMergeService->IsMergeServiceActive();
}

IMergeStateInfo* BuildingAnimationsComponent::StateInfo() const {
    return jServices->jMergeService->MergeStateInfo();
}

// False as well when there is no view, no model, or a model that cannot be merged at all.
bool BuildingAnimationsComponent::HasMergeInProgress() const {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(model.get());
    return mergeable != nullptr && mergeable->IsMergeInProgress();
}

void BuildingAnimationsComponent::Log(const std::string& text) const {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    // Model 12 shown by view 345 logs as "[BuildingAnimationsComponent] 12[345] text"; a missing
    // model or view leaves its number out, so the log call works at any point of a use.
    FD_LOG(LoggingChannel::Buildings, "[BuildingAnimationsComponent] " +
                                          (model != nullptr ? std::to_string(model->InstanceIndex()) : "") +
                                          "[" + (view != nullptr ? std::to_string(view->InstanceId()) : "") +
                                          "] " + text);
}

void BuildingAnimationsComponent::LogError(const std::string& text) const {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    FD_LOG_ERROR(LoggingChannel::Buildings,
                 "[BuildingAnimationsComponent] " +
                     (model != nullptr ? std::to_string(model->InstanceIndex()) : "") + "[" +
                     (view != nullptr ? std::to_string(view->InstanceId()) : "") + "] " + text);
}

// --- Lifecycle ---

void BuildingAnimationsComponent::InitializeComponent(MapObjectView& target) {
    // The base comes first because the steps below, such as CreateShadowAndInit, reach the view
    // through Target().
    MapObjectViewComponent::InitializeComponent(target);
    m_useListeners +=
        jServices->jSignalOnMergeCancel->AddListener(this, &BuildingAnimationsComponent::OnMergeCancel);
    m_useListeners += jServices->jSignalOnRestartToOriginalPosition->AddListener(
        this, &BuildingAnimationsComponent::OnRestartToOriginPos);
    if (MapObjectSelect* select = target.SelectComponent()) {
        m_useListeners +=
            select->SignalOnSelectChanged.AddListener(this, &BuildingAnimationsComponent::OnSelectChanged);
    }
    // Both ends of a possible glide start at the view's own place, so a glide begun before any
    // drag would leave the building where it stands.
    m_targetPosition = target.Transform().Position();
    m_currentPosition = m_targetPosition;
    m_isFlyingWhileBeingDragged = false;
    CreateShadowAndInit();
    target.GetGameObject().SetActive(true);
    if (ui::SpriteRenderer* sprite = target.SpriteRenderer()) {
        sprite->SetColor(target.DefaultColor());
    }
    if (ui::SpriteRenderer* shadow = m_shadow.Get()) {
        shadow->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    SetSpriteRendererEnabled(true);
    if (auto* statics = target.GetViewComponent<MapObjectStaticAnimations>()) {
        statics->SwitchAnimationsRenders(true);
    }
    ResetTargetSprite(true, false);
    if (const std::shared_ptr<IMapObject> model = target.MapObjectModel()) {
        if (auto* mergeable = engine::CachedDynamicCast<IMergeable>(model.get())) {
            // The signal is tested separately from the cast, since a mergeable model may still
            // have none to offer.
            if (signals::Signal<>* completed = mergeable->EventOnMergeCompletedLocal()) {
                m_onMergeCompletedLocal =
                    completed->AddListener(this, &BuildingAnimationsComponent::OnMergeCompletedLocal);
            }
        }
    }
    if (MergeServiceActive()) {
        AddMergeListeners(true);
    }
}

void BuildingAnimationsComponent::OnPositionSet() {
    // CurrentOffset belongs to the model's present level. During a merge a landing rests at the
    // next level's offset instead, so writing the present one here would pull the sprite off its
    // place.
    if (!HasMergeInProgress()) {
        SetTargetSpriteOffset(CurrentOffset());
    }
}

void BuildingAnimationsComponent::DisposeComponent() {
    m_onMergeCompletedLocal.Disconnect();
    // Everything of this use stops here, so nothing acts on the pooled view once it serves another
    // model: the landing timer (its completion would land a view that is gone), the lift timer,
    // the tweens, the follow step with its drag and release listeners and the landing glide.
    const bool wasLanding = m_status == BuildingStatus::Landing;
    if (m_motion != nullptr) {
        Motion& motion = *m_motion;
        motion.landingCompletion = nullptr;
        motion.landingTimer.Dispose();
        motion.liftTimer.Dispose();
        KillMotionTweens(motion, true);
    }
    m_punchTweener.Kill(false);
    m_punchTweener = tween::Tween();
    EndDrag();
    StopGlide();
    // The completion that would have reported the end was dropped above, though OnLandingStarted
    // may already have gone out. Sending the end here keeps listeners that wait for it from
    // waiting on a pooled view.
    if (wasLanding) {
        OnLandingFinished.Dispatch();
    }
    // Written to the field and dispatched by hand, so listeners hear of the end of a mergeable
    // lift once, and only if there was one.
    if (m_didLiftAsMergeble) {
        m_didLiftAsMergeble = false;
        OnChangedMergebleState.Dispatch(false);
    }
    SetDragMode(false);
    if (MapObjectView* view = Target()) {
        if (ui::SpriteRenderer* sprite = view->SpriteRenderer()) {
            sprite->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
        // A preview shown here goes with the use: both buildings get their own look back.
        HideMergePreview();
    }
    if (ui::SpriteRenderer* shadow = m_shadow.Get()) {
        shadow->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    SetSpriteRendererEnabled(true);
    m_useListeners.DisconnectAll();
    AddMergeListeners(false);
    // Set directly rather than through Status(), so a disposal raises no status signal.
    m_status = BuildingStatus::Default;
    m_offset.reset();
    m_offsetByCenter = false;
    m_isBeingDragged = false;
    m_isLanding = false;
    m_didLift = false;
    m_didAssignInitialPosition = false;
    m_isLastLandingFast = false;
    m_didShowPreview = false;
    m_otherMapObjectView = nullptr;
    m_oldCanMerge = false;
    m_scheduledLiftMergebleOnLand = false;
    m_isDimensionPreviewFlipped = false;
    // The base goes last, as the drag mode, the sprite colour and the merge preview above still
    // need Target().
    MapObjectViewComponent::DisposeComponent();
}

// --- Look ---

engine::Transform* BuildingAnimationsComponent::SpriteTransform() const {
    const MapObjectView* view = Target();
    ui::SpriteRenderer* sprite = view != nullptr ? view->SpriteRenderer() : nullptr;
    // A sprite on the view's own object counts as having no transform of its own: moving it would
    // move the whole building and fight with the drag and the glide, which set the view's
    // position. Such a building gets no lift in height, only the shadow's fade.
    if (sprite == nullptr || &sprite->GetGameObject() == &view->GetGameObject()) {
        return nullptr;
    }
    return &sprite->GetGameObject().GetTransform();
}

engine::Vector3 BuildingAnimationsComponent::SpriteLocalPosition() const {
    const engine::Transform* transform = SpriteTransform();
    // Zero stands for both "no sprite" and "sprite on the view itself", matching the offset
    // GetSpriteForMapObjectId gives for the latter.
    return transform != nullptr ? transform->LocalPosition() : engine::Vector3::Zero();
}

void BuildingAnimationsComponent::SetSpriteLocalPosition(const engine::Vector3& position) {
    if (engine::Transform* transform = SpriteTransform()) {
        transform->SetLocalPosition(position);
    }
}

float BuildingAnimationsComponent::ShadowAlpha() const {
    const ui::SpriteRenderer* shadow = m_shadow.Get();
    return shadow != nullptr ? shadow->GetColor().a : 0.0f;
}

void BuildingAnimationsComponent::SetShadowAlpha(float alpha) {
    if (ui::SpriteRenderer* shadow = m_shadow.Get()) {
        engine::Color color = shadow->GetColor();
        color.a = alpha;
        shadow->SetColor(color);
    }
}

void BuildingAnimationsComponent::CreateShadowAndInit() {
    MapObjectView* view = Target();
    ui::SpriteRenderer* sprite = view != nullptr ? view->SpriteRenderer() : nullptr;
    // The shadow is made once and stays with the view: disposal only turns it transparent, so a
    // later use finds it and skips this block.
    if (!m_shadow && sprite != nullptr) {
        // Beside the sprite, under the same parent (under the sprite when it sits on the view's own
        // object, which has no parent of its own to share).
        engine::GameObject* parent = &sprite->GetGameObject() == &view->GetGameObject()
                                         ? &view->GetGameObject()
                                         : sprite->GetGameObject().Parent();
        engine::GameObject& shadowObject = parent != nullptr ? parent->CreateChild(kShadowName)
                                                             : view->GetGameObject().CreateChild(kShadowName);
        const engine::Vector3 forward = view->Transform().Rotation() * engine::Vector3::Forward();
        // A shadow made as a child of the view that carries the sprite starts from zero, because
        // the sprite's place is that child's origin. Beside a separate sprite it starts from the
        // sprite's local position, as both share a parent.
        const engine::Vector3 base =
            parent == &view->GetGameObject() && &sprite->GetGameObject() == &view->GetGameObject()
                ? engine::Vector3::Zero()
                : sprite->GetGameObject().GetTransform().LocalPosition();
        shadowObject.GetTransform().SetLocalPosition(base + forward * Settings().ShadowOffset);
        auto& shadow = shadowObject.AddComponent<ui::SpriteRenderer>();
        shadow.SetSprite(sprite->GetSprite());
        shadow.SortingOrder = -1;
        shadow.SetFlipX(sprite->FlipX());
        m_shadow = &shadow;
    }
    if (ui::SpriteRenderer* shadow = m_shadow.Get()) {
        shadow->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
}

void BuildingAnimationsComponent::SetSpriteRendererEnabled(bool show) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    if (ui::SpriteRenderer* main = view->SpriteRenderer()) {
        main->SetEnabled(show);
    }
    for (ui::SpriteRenderer* sprite : view->AnimatedSprites()) {
        // The list may hold empty entries, so each is tested.
        if (sprite != nullptr) {
            sprite->SetEnabled(show);
        }
    }
    if (ui::SpriteRenderer* shadow = m_shadow.Get()) {
        shadow->SetEnabled(show);
    }
}

bool BuildingAnimationsComponent::IsTargetVisible() const {
    const MapObjectView* view = Target();
    const ui::SpriteRenderer* sprite = view != nullptr ? view->SpriteRenderer() : nullptr;
    return sprite != nullptr && sprite->IsEnabled();
}

void BuildingAnimationsComponent::RotateShadow() {
    const MapObjectView* view = Target();
    ui::SpriteRenderer* shadow = m_shadow.Get();
    const ui::SpriteRenderer* sprite = view != nullptr ? view->SpriteRenderer() : nullptr;
    if (shadow != nullptr && sprite != nullptr) {
        // The shadow is a second renderer with its own flip, so it has to be matched again
        // whenever the building has been turned.
        shadow->SetFlipX(sprite->FlipX());
    }
}

void BuildingAnimationsComponent::SetDragMode(bool on) {
    MapObjectView* view = Target();
    MapObjectSemiTransparentComponent* modes = view != nullptr ? view->SemiTransparentComponent() : nullptr;
    if (modes == nullptr) {
        return;
    }
    const bool isOn = modes->IsModeActive(MaterialMode::Drag);
    // Only a real change is passed on, so EndDrag and DisposeComponent can both ask for the mode
    // to go off without switching it twice.
    if (on != isOn) {
        modes->SetModeState(MaterialMode::Drag, on);
    }
}

// --- Rest offsets ---

std::optional<ui::Sprite> BuildingAnimationsComponent::GetSpriteForMapObjectId(const MapObjectId& id,
                                                                               engine::Vector3& offset) {
    // Cleared before the first return, because OffsetOfLevel ignores the result and uses the
    // offset as it stands: a missing prototype, prefab or sprite then means a zero offset.
    offset = engine::Vector3::Zero();
    const std::shared_ptr<IMapObject> prototype =
        jServices->jMapObjectsData->GetByBuildingIdAndLevel(id.Id, id.Level);
    if (prototype == nullptr) {
        return std::nullopt;
    }
    // The prefab is found by the id of the visual style, not the id asked for, so levels that
    // share a style also share the sprite and its offset.
    const MapObjectId visual =
        jServices->jMapObjectsGenerator->CalculateBuildingVisualStyleLevel(prototype.get());
    const std::shared_ptr<const MapObjectView> prefab =
        jServices->jResourcesManager->GetBuildingPrefab(visual);
    const ui::SpriteRenderer* sprite = prefab != nullptr ? prefab->SpriteRenderer() : nullptr;
    if (sprite == nullptr) {
        return std::nullopt;
    }
    if (&sprite->GetGameObject() != &prefab->GetGameObject()) {
        offset = sprite->GetGameObject().GetTransform().LocalPosition();
    }
    return sprite->GetSprite();
}

engine::Vector3 BuildingAnimationsComponent::OffsetOfLevel(int level) {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    engine::Vector3 offset;
    if (model != nullptr) {
        (void)GetSpriteForMapObjectId(MapObjectId::Make(model->ObjectTypeID().Value(), model->ArtId(), level),
                                      offset);
    }
    return offset;
}

// More than a getter: it also moves the shadow to match the offset it returns. Without a model it
// takes the sprite's present local position as the offset.
engine::Vector3 BuildingAnimationsComponent::CurrentOffset() {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    const engine::Vector3 offset = model != nullptr ? OffsetOfLevel(model->Level()) : SpriteLocalPosition();
    PlaceShadow(offset);
    return offset;
}

engine::Vector3 BuildingAnimationsComponent::NextOffset() {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    // At the highest level there is nothing to grow into, so the building rests at its current
    // offset.
    if (model == nullptr || !jServices->jMapObjectsData->HasNextLevel(*model)) {
        return CurrentOffset();
    }
    const std::shared_ptr<IMapObject> next =
        jServices->jMapObjectsData->GetNextBuildingLevelData<IMapObject>(*model);
    const engine::Vector3 offset = OffsetOfLevel(next != nullptr ? next->Level() : model->Level());
    PlaceShadow(offset);
    return offset;
}

void BuildingAnimationsComponent::PlaceShadow(const engine::Vector3& offset) {
    const MapObjectView* view = Target();
    ui::SpriteRenderer* shadow = m_shadow.Get();
    // A shadow whose sprite has no object of its own keeps the place it got when it was made.
    if (view == nullptr || shadow == nullptr || SpriteTransform() == nullptr) {
        return;
    }
    const engine::Vector3 forward = view->Transform().Rotation() * engine::Vector3::Forward();
    const engine::Vector3 place = offset + forward * Settings().ShadowOffset;
    engine::Transform& transform = shadow->GetGameObject().GetTransform();
    const engine::Vector3 change = place - transform.LocalPosition();
    // The dot product is the squared distance, so 1e-10 means a move of 0.00001 units; anything
    // smaller is not written. The flip is matched in either case.
    if (engine::Vector3::Dot(change, change) >= 1e-10f) {
        transform.SetLocalPosition(place);
    }
    RotateShadow();
}

engine::Vector3 BuildingAnimationsComponent::GetLastRestPosition() {
    // The answer follows m_status, so callers set the status first. A target building, or one
    // landing with a preview or a merge, rests at the next level's offset; the others rest at the
    // present one. In Default the sprite is taken to be at rest where it is.
    switch (m_status) {
        case BuildingStatus::LiftingAsMergeable:
        case BuildingStatus::LiftingAsSelected: return CurrentOffset();
        case BuildingStatus::LiftingAsTarget: return NextOffset();
        case BuildingStatus::Landing:
            return m_didShowPreview || HasMergeInProgress() ? NextOffset() : CurrentOffset();
        case BuildingStatus::Default: break;
    }
    return SpriteLocalPosition();
}

void BuildingAnimationsComponent::SetTargetSpriteOffset(engine::Vector3 offset) {
    if (Target() == nullptr || Target()->SpriteRenderer() == nullptr) {
        return;
    }
    SetSpriteLocalPosition(offset);
}

// --- Effects ---

int BuildingAnimationsComponent::FootprintSize() const {
    const MapObjectView* view = Target();
    if (view == nullptr) {
        return 0;
    }
    const engine::Vector2Int size = view->GridDimensions();
    // The longer side picks the effect: a footprint of 2 by 3 gives 3 and so "buildings/lift3" or
    // "buildings/land3".
    return size.x > size.y ? size.x : size.y;
}

engine::Vector3 BuildingAnimationsComponent::FootprintCentre() const {
    // Callers test Target() first; there is no check here. Along each axis the result is the
    // position plus half the footprint, less that half times the view offset. At x = 10 with 2
    // cells of scale 1, an offset of 0 gives 11 and an offset of 0.5 gives 10.5.
    const MapObjectView* view = Target();
    const engine::Vector3 p = view->Transform().Position();
    const float scale = jServices->jCityMapSettings->GridCellScale();
    const Vector3F b = jServices->jCityMapSettings->BuildingViewOffset();
    const float sx = static_cast<float>(view->GridDimensions().x) * scale;
    const float sy = static_cast<float>(view->GridDimensions().y) * scale;
    const engine::Vector3 centre{p.x + 0.5f * sx - 0.5f * sx * b.X, p.y, p.z + 0.5f * sy - 0.5f * sy * b.Z};
    return MapObjectGeometry::PlaceObjectInDepth(centre, 1.0f, 0.0f);
}

engine::Vector3 BuildingAnimationsComponent::GetSpriteCenter(const IMapObjectView& view) {
    const ui::SpriteRenderer* sprite = view.SpriteRenderer();
    // The bounds give the centre of the picture, which may lie away from the view's origin; a view
    // without a sprite falls back to its own position.
    const engine::Vector3 centre =
        sprite != nullptr ? sprite->WorldBounds().center : view.Transform().Position();
    return MapObjectGeometry::PlaceObjectInDepth(centre, 10.0f, 0.0f);
}

void BuildingAnimationsComponent::SpawnLiftVfx() {
    if (!canShowLiftVfx || Target() == nullptr) {
        return;
    }
    jServices->jVfxManager->Spawn("buildings/lift" + std::to_string(FootprintSize()), FootprintCentre());
}

void BuildingAnimationsComponent::SpawnLandVfx() {
    if (Target() == nullptr) {
        return;
    }
    jServices->jVfxManager->Spawn("buildings/land" + std::to_string(FootprintSize()), FootprintCentre());
}

// --- Motions ---

void BuildingAnimationsComponent::DisposeLandingTimer() {
    if (m_motion == nullptr) {
        return;
    }
    // Moved out and cleared before it runs, because the completion calls KillLocalAnimations,
    // which comes back here; it must then find nothing to run, or the two would call each other
    // without end.
    std::function<void()> completion = std::move(m_motion->landingCompletion);
    m_motion->landingCompletion = nullptr;
    m_motion->landingTimer.Dispose();
    if (completion) {
        completion();
    }
}

void BuildingAnimationsComponent::KillLocalAnimations() {
    // The landing is finished first, with its completion. The lift timer below is simply dropped,
    // so a lift cut short does not call its onFinishedLifting.
    DisposeLandingTimer();
    if (m_motion == nullptr) {
        return;
    }
    Motion& motion = *m_motion;
    motion.liftTimer.Dispose();
    for (tween::Tween* tween : {&motion.localPosYTweener, &motion.tweenMoveYLift, &motion.shadowTweener,
                                &motion.tweenMoveYHover, &motion.tweenShadowLift, &motion.tweenShadowHover}) {
        // Each slot is emptied before its tween is killed, so code that the completing kill may
        // run finds no stale handle in it. Kill(true) finishes the tween, whereas disposal and the
        // destructor use Kill(false) and leave the values alone.
        tween::Tween handle = std::move(*tween);
        *tween = tween::Tween();
        handle.Kill(true);
    }
}

void BuildingAnimationsComponent::Lift(float duration, float yOffset, float yHalfOffset, float alphaMax,
                                       float alphaMin, bool followFinger,
                                       std::function<void()> onFinishedLifting) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    // Taken before KillLocalAnimations, which can finish a landing and so set the status to
    // Default; the rest position depends on the status.
    const engine::Vector3 rest = GetLastRestPosition();
    // Once per use, so that a later lift does not overwrite the target of a drag that is going on.
    if (!m_didAssignInitialPosition) {
        m_didAssignInitialPosition = true;
        m_targetPosition = view->Transform().Position();
        m_currentPosition = m_targetPosition;
    }
    KillLocalAnimations();
    Motion& motion = Moving();
    // Up in the sprite's own space: the sprite rises inside the view.
    const engine::Vector3 up = engine::Vector3::Up();
    auto getPosition = [this] { return SpriteLocalPosition(); };
    auto setPosition = [this](const engine::Vector3& position) { SetSpriteLocalPosition(position); };
    auto getAlpha = [this] { return ShadowAlpha(); };
    auto setAlpha = [this](const float& alpha) { SetShadowAlpha(alpha); };
    motion.tweenMoveYLift = jServices->jTweener->To(getPosition, setPosition, rest + up * yOffset, duration);
    motion.tweenMoveYLift.SetEase(tween::Ease::OutCubic);
    motion.tweenMoveYHover =
        jServices->jTweener->To(getPosition, setPosition, rest + up * yHalfOffset, duration);
    motion.tweenMoveYHover.SetEase(tween::Ease::InOutSine).SetLoops(kEndlessLoops, tween::LoopType::Yoyo);
    tween::Sequence position = jServices->jTweener->NewSequence();
    // The hover loops without end, so it has to be the last part of the sequence.
    position.Append(motion.tweenMoveYLift).Append(motion.tweenMoveYHover);
    motion.localPosYTweener = position.AsTween();

    motion.tweenShadowLift = jServices->jTweener->To(getAlpha, setAlpha, alphaMax, duration);
    motion.tweenShadowLift.SetEase(tween::Ease::OutCubic);
    motion.tweenShadowHover = jServices->jTweener->To(getAlpha, setAlpha, alphaMin, duration);
    motion.tweenShadowHover.SetEase(tween::Ease::InOutSine).SetLoops(kEndlessLoops, tween::LoopType::Yoyo);
    tween::Sequence shadow = jServices->jTweener->NewSequence();
    shadow.Append(motion.tweenShadowLift).Append(motion.tweenShadowHover);
    motion.shadowTweener = shadow.AsTween();
    std::weak_ptr<bool> alive = m_alive;
    // A timer reports the end of the rise, because the sequence itself, with its endless hover,
    // never finishes.
    motion.liftTimer =
        rx::FrameScheduler(*jServices->jFrameHooks).Schedule(duration, [this, alive, onFinishedLifting] {
            if (alive.expired()) {
                return;
            }
            // The handle is emptied before the callback runs: a callback that starts another lift
            // stores a new timer here, and clearing it afterwards would cancel that one.
            Moving().liftTimer = rx::Disposable();
            if (onFinishedLifting) {
                onFinishedLifting();
            }
        });
    // The effect belongs to the first lift after a landing. Going from one kind of lift to another
    // without landing shows it no more, and Land clears the flag.
    if (!m_didLift) {
        if (yOffset > 0.0f) {
            SpawnLiftVfx();
        }
        m_didLift = true;
    }
    m_isBeingDragged = followFinger;
    // A second lift during the same drag must not connect again, or each drag signal and follow
    // step would be handled twice.
    if (followFinger && !m_isFlyingWhileBeingDragged) {
        motion.dragListeners +=
            jServices->jSignalMoveMapObjectView->AddListener(this, &BuildingAnimationsComponent::OnSnap);
        motion.dragListeners +=
            jServices->jSignalMapObjectViewDrag->AddListener(this, &BuildingAnimationsComponent::OnDrag);
        motion.dragListeners +=
            jServices->jSignalOnReleaseTouch->AddListener(this, &BuildingAnimationsComponent::OnRelease);
        // Following in the late update puts the building at the target that this frame's drag
        // signals have left.
        motion.lateUpdate =
            rx::EveryLateUpdate(*jServices->jFrameHooks).Subscribe([this, alive](const std::int64_t&) {
                if (!alive.expired()) {
                    FollowStep();
                }
            });
        m_isFlyingWhileBeingDragged = true;
        SetDragMode(true);
    }
}

void BuildingAnimationsComponent::LiftSelected() {
    if (m_status == BuildingStatus::LiftingAsSelected) {
        return;
    }
    const BuildingStatus previous = m_status;
    // Set before Lift, which reads the rest position for this status.
    Status(BuildingStatus::LiftingAsSelected);
    Log("Lift Selected From [" + ToString(previous) + "]");
    if (MapObjectView* view = Target()) {
        // The target is taken afresh, since one left by an earlier drag would pull the building
        // away in the first follow step, before the finger has moved.
        m_targetPosition = view->Transform().Position();
        m_currentPosition = m_targetPosition;
        m_didAssignInitialPosition = true;
    }
    // A selected building gets half the shadow: a kAlphaMax() of 0.1 makes the lift's peak 0.05.
    Lift(kTweenDuration(), kYLiftHeightMax(), kYLyftOffsetMin(), 0.5f * kAlphaMax(), 0.5f * kAlphaMin(), true,
         nullptr);
}

void BuildingAnimationsComponent::EndDrag() {
    if (m_motion != nullptr) {
        m_motion->dragListeners.DisconnectAll();
        m_motion->lateUpdate.Dispose();
    }
    // Can be called with no drag going on. m_isBeingDragged is left as it is, because Land reads
    // it after this call to decide whether the view must glide.
    if (m_isFlyingWhileBeingDragged) {
        m_isFlyingWhileBeingDragged = false;
        SetDragMode(false);
    }
}

void BuildingAnimationsComponent::Land(float duration, bool fast) {
    MapObjectView* view = Target();
    // A landing under way is not restarted, so its end is reported once.
    if (m_status == BuildingStatus::Landing || view == nullptr) {
        return;
    }
    if (fast) {
        // Still a timed landing, only shorter: 0.4 s becomes 0.004 s, and the same completion
        // runs.
        duration /= 100.0f;
    }
    const BuildingStatus prevState = m_status;
    Status(BuildingStatus::Landing);
    m_isLastLandingFast = fast;
    Log("Land [" + ToString(prevState) + "] ~ " + std::to_string(duration) + " sec");
    m_didLift = false;
    m_offset.reset();
    m_offsetByCenter = false;
    m_isLanding = true;
    KillLocalAnimations();
    EndDrag();
    // Read once the status is Landing and the old tweens are finished, so that the height compared
    // below is settled and the rest is that of a landing.
    const engine::Vector3 rest = GetLastRestPosition();
    // Decided before the tween moves the sprite: a building already at its rest height, or without
    // a separate sprite object, lands with no effect.
    const bool spawnEffect = SpriteTransform() != nullptr && rest.y != SpriteLocalPosition().y;
    Motion& motion = Moving();
    motion.localPosYTweener = jServices->jTweener->To(
        [this] { return SpriteLocalPosition(); },
        [this](const engine::Vector3& p) { SetSpriteLocalPosition(p); }, rest, duration);
    motion.localPosYTweener.SetEase(tween::Ease::InCubic);
    OnLandingStarted.Dispatch();
    std::weak_ptr<bool> alive = m_alive;
    // Kept apart from the timer so that DisposeLandingTimer can run it early. It holds copies of
    // the previous status, the rest position and the effect choice, as they were when the landing
    // began.
    motion.landingCompletion = [this, alive, prevState, rest, spawnEffect] {
        if (alive.expired()) {
            return;
        }
        LandingCompleted(prevState, rest, spawnEffect);
        OnLandingFinished.Dispatch();
    };
    motion.landingTimer = rx::FrameScheduler(*jServices->jFrameHooks).Schedule(duration, [this, alive] {
        if (alive.expired()) {
            return;
        }
        Motion& landing = Moving();
        landing.landingTimer = rx::Disposable();
        // Emptied before it runs, as in DisposeLandingTimer, because it reaches
        // KillLocalAnimations and with it this same field.
        std::function<void()> completion = std::move(landing.landingCompletion);
        landing.landingCompletion = nullptr;
        if (completion) {
            completion();
        }
    });
    motion.shadowTweener = jServices->jTweener->To(
        [this] { return ShadowAlpha(); }, [this](const float& a) { SetShadowAlpha(a); }, 0.0f, duration);
    motion.shadowTweener.SetEase(tween::Ease::InCubic);
    // Only a dragged view can be away from its target, so only that one glides, in the same time
    // as the sprite comes down.
    if (m_isBeingDragged) {
        StartGlide(duration);
        m_isBeingDragged = false;
    }
}

void BuildingAnimationsComponent::LandingCompleted(BuildingStatus prevState, engine::Vector3 rest,
                                                   bool spawnEffect) {
    // If the status is already Default, there is no landing left to finish and the sprite is not
    // touched.
    if (prevState == BuildingStatus::Landing || m_status == BuildingStatus::Default) {
        return;
    }
    Status(BuildingStatus::Default);
    Log("Land Done [" + ToString(prevState) + "]");
    if (m_motion != nullptr) {
        // With these two handles emptied, KillLocalAnimations passes over them, and the sprite's
        // final position comes from the explicit write that follows.
        m_motion->localPosYTweener = tween::Tween();
        m_motion->shadowTweener = tween::Tween();
    }
    KillLocalAnimations();
    SetTargetSpriteOffset(rest);
    if (m_isLanding) {
        if (spawnEffect) {
            SpawnLandVfx();
        }
        m_isLanding = false;
    }
    // A scheduled lift starts only here, with the status back at Default and the sprite at rest.
    // The request is cleared whether or not it could be met, so it cannot surface after some later
    // landing.
    if (m_scheduledLiftMergebleOnLand) {
        if (MergeServiceActive()) {
            LiftMergeable();
        } else {
            Log("Found previously scheduled lift as mergeable but the merge service was inactive");
        }
        m_scheduledLiftMergebleOnLand = false;
    }
}

// Plays a landing from a state the caller sets up; an empty optional leaves its value as it is.
// The old motions are finished first, since completing them later would overwrite the sprite
// position given here.
void BuildingAnimationsComponent::IdleToLanding(std::optional<engine::Vector3> initialTargetPosition,
                                                std::optional<engine::Vector3> initialSpriteLocalPosition,
                                                bool fast, bool forceIsBeingDragged,
                                                std::optional<engine::Vector3> overrideTargetPosition,
                                                std::optional<engine::Vector3> offset) {
    KillLocalAnimations();
    if (offset.has_value()) {
        m_offset = offset;
    }
    if (initialTargetPosition.has_value() && Target() != nullptr) {
        Target()->Transform().SetPosition(*initialTargetPosition);
    }
    if (initialSpriteLocalPosition.has_value()) {
        SetTargetSpriteOffset(*initialSpriteLocalPosition);
    }
    if (overrideTargetPosition.has_value()) {
        m_targetPosition = *overrideTargetPosition;
    }
    // The forced flag makes Land start a glide to m_targetPosition even though no finger moved the
    // building.
    if (forceIsBeingDragged) {
        m_isBeingDragged = true;
    }
    Land(kTweenDuration(), fast);
    // Land sets this flag, so it is readable during the call, for instance by listeners of
    // OnLandingStarted, and is gone afterwards.
    m_isLastLandingFast = false;
}

// Finishes a landing at once, completion included, and stops the glide where the view has got to.
void BuildingAnimationsComponent::CancelEveryUpdate() {
    DisposeLandingTimer();
    StopGlide();
}

void BuildingAnimationsComponent::StartGlide(float duration) {
    StopGlide();
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    // Taps are off while the view is moving; both the last GlideStep and StopGlide turn them on
    // again.
    view->Interactable = false;
    Motion& motion = Moving();
    motion.glideElapsed = 0.0;
    motion.glideDuration = duration;
    std::weak_ptr<bool> alive = m_alive;
    // The subscription is stored before the first step below, because with a duration of 0 that
    // step already ends the glide and has to dispose it.
    motion.glide = rx::FrameScheduler(*jServices->jFrameHooks).EveryUpdate([this, alive](double delta) {
        if (!alive.expired()) {
            GlideStep(delta);
        }
    });
    // The first step runs at once.
    GlideStep(0.0);
}

void BuildingAnimationsComponent::GlideStep(double delta) {
    Motion& motion = Moving();
    MapObjectView* view = Target();
    if (view == nullptr) {
        motion.glide.Dispose();
        return;
    }
    motion.glideElapsed += delta;
    if (motion.glideElapsed < motion.glideDuration) {
        const float t =
            std::clamp(static_cast<float>(motion.glideElapsed / motion.glideDuration), 0.0f, 1.0f);
        // A straight line between two fixed points: with 0.1 s of 0.4 s gone, t is 0.25, and a
        // glide from x = 2 to x = 6 is at 3.
        view->Transform().SetPosition(m_currentPosition + (m_targetPosition - m_currentPosition) * t);
        return;
    }
    view->Interactable = true;
    // The last step writes the target itself, so the view ends exactly there whatever the length
    // of the last frame.
    view->Transform().SetPosition(m_targetPosition);
    motion.glide.Dispose();
}

void BuildingAnimationsComponent::StopGlide() {
    // Returning when no glide runs matters for Interactable: a needless stop would otherwise turn
    // on taps that something else had turned off.
    if (m_motion == nullptr || m_motion->glide.IsDisposed()) {
        return;
    }
    m_motion->glide.Dispose();
    // A glide cut short leaves the view where it got to, but never deaf to taps.
    if (MapObjectView* view = Target()) {
        view->Interactable = true;
    }
}

// --- Following the finger ---

void BuildingAnimationsComponent::OnDrag(MapObjectView* /*view*/, engine::Vector3 fingerPoint) {
    MapObjectView* view = Target();
    // With snapping on, OnSnap supplies the target instead. The view passed in the signal is not
    // used; the tests for selection, build mode and a running drag decide whether this building
    // reacts.
    if (view == nullptr || kSnapToGrid()) {
        return;
    }
    if (const MapObjectSelect* select = view->SelectComponent(); select != nullptr && !select->IsSelected()) {
        return;
    }
    if (!jServices->jConstructionController->IsBuildModeEnabled() || !m_isFlyingWhileBeingDragged) {
        return;
    }
    // The grip is fixed at the first drag signal, so the building does not jump to the finger.
    // Gripped at 10.5 while standing at x = 10, it has an offset of 0.5, and a finger at 12 puts
    // it at 11.5. In centre mode the offset comes from the sprite's centre, scaled by
    // kOffsetAmount.
    if (!m_offset.has_value()) {
        const engine::Vector3 position = view->Transform().Position();
        m_offset =
            m_offsetByCenter ? (GetSpriteCenter(*view) - position) * kOffsetAmount : fingerPoint - position;
    }
    m_targetPosition = fingerPoint;
}

void BuildingAnimationsComponent::FollowStep() {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    m_currentPosition = m_targetPosition - m_offset.value_or(engine::Vector3::Zero());
    // Only free movement needs a new depth, as a snapped building keeps that of its cell. A view
    // that ignores depth sorting adds 100 to the shift, and CustomDepth is left out for a building
    // lifted as mergeable.
    if (!kSnapToGrid()) {
        const float shift =
            (view->IgnoreDepthSort() ? 100.0f : 0.0f) + (m_didLiftAsMergeble ? 0.0f : Settings().CustomDepth);
        m_currentPosition = MapObjectGeometry::PlaceObjectInDepth(m_currentPosition, shift, 0.0f);
    }
    view->Transform().SetPosition(m_currentPosition);
}

void BuildingAnimationsComponent::OnSnap(engine::Vector2Int /*cell*/, std::shared_ptr<IMapObject> model,
                                         std::function<void()> /*done*/) {
    MapObjectView* view = Target();
    // The signal carries a model, so buildings other than the one that moved drop out here. The
    // target is then read from the view as it stands.
    if (view == nullptr || !kSnapToGrid() || !m_isFlyingWhileBeingDragged || model == nullptr ||
        model != view->MapObjectModel()) {
        return;
    }
    m_targetPosition = view->Transform().Position();
}

void BuildingAnimationsComponent::OnRelease() {
    if (Target() == nullptr) {
        return;
    }
    // From here on the target is the building's own place, not the finger's. An offset kept from
    // the drag would still be subtracted in FollowStep, and 0.5 of it would hold the building half
    // a unit off its cell.
    m_offset.reset();
    m_targetPosition = GetTargetPositionAtCurrentGridCoords();
}

engine::Vector3 BuildingAnimationsComponent::GetTargetPositionAtCurrentGridCoords() {
    MapObjectView* view = Target();
    if (view == nullptr) {
        Log("GetTargetPositionAtCurrentGridCoords Target is NULL!");
        return m_targetPosition;
    }
    // SetGridPosition really moves the view, which is how the cell's world position is learnt. The
    // old position is put back straight away, so the building glides there instead of jumping.
    const engine::Vector3 remembered = view->Transform().Position();
    const engine::Vector2Int cell = view->GridPosition();
    Log("Set Target Grid Pos: (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");
    view->SetGridPosition(cell);
    const engine::Vector3 onCell = view->Transform().Position();
    view->Transform().SetPosition(remembered);
    return onCell;
}

// --- Selection ---

void BuildingAnimationsComponent::OnSelectChanged(bool selected) {
    Log(std::string("OnSelectChanged [") + (selected ? "True" : "False") + "]");
    // Must come before LiftSelected: finishing a landing sets the status to Default, and if that
    // happened inside Lift it would overwrite LiftingAsSelected.
    KillLocalAnimations();
    if (selected) {
        // A new selection starts without a grip, so the first drag signal measures it afresh.
        m_offset.reset();
        LiftSelected();
        return;
    }
    if (!kSnapToGrid()) {
        OnUnselected();
    }
    Land(kTweenDuration(), false);
}

}  // namespace fd
