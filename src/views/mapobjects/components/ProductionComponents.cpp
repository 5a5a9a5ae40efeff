/*
 * Turns production events into animator triggers and into effects taken from the world space
 * canvas. Both components take the model through TakeProductionModel and stay passive when it is
 * no production building. The animation component switches between the work and idle triggers as
 * slots start and finish. The effects component checks all its conditions again on its events,
 * except that a build start stops the effects outright. Each keeps the shared model beside the raw
 * production pointer, which is valid only as long as that model lives.
 */
#include "views/mapobjects/components/ProductionComponents.h"

#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IProductionActivity.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// The view's model as a production building into `model` and `building`; false (both empty) for
// any other model.
bool TakeProductionModel(const MapObjectView& view, std::shared_ptr<IMapObject>& model,
                         IProductionActivity*& building) {
    // `building` points into the object that `model` owns, so callers have to keep and clear the
    // two together.
    model = view.MapObjectModel();
    building = engine::CachedDynamicCast<IProductionActivity>(model.get());
    if (building == nullptr) {
        // Keeps the caller from holding on to a model it has no use for.
        model.reset();
    }
    return building != nullptr;
}

}  // namespace

// --- ProductionBuildingAnimationComponent ---

ProductionBuildingAnimationComponent::ProductionBuildingAnimationComponent() = default;
ProductionBuildingAnimationComponent::~ProductionBuildingAnimationComponent() = default;

void ProductionBuildingAnimationComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    if (!TakeProductionModel(target, m_model, m_productionBuilding)) {
        return;
    }
    m_events +=
        m_productionBuilding->StartedProduction().AddListener([this](auto&&...) { OnStartProduction(); });
    m_events +=
        m_productionBuilding->OnConfirmFinishProduction().AddListener([this](auto&&...) { OnSlotDone(); });
    // A confirmed finish and a shipped slot share one handler, since each may or may not have been
    // the last work going on.
    m_events += m_productionBuilding->OnSlotShipped().AddListener([this](auto&&...) { OnSlotDone(); });
    // Production that was already running sends no start event, so the first state is set by hand.
    SetTrigger();
}

void ProductionBuildingAnimationComponent::SetTrigger() {
    MapObjectView* view = Target();
    engine::Animator* animator = view != nullptr ? view->Animator() : nullptr;
    if (animator == nullptr || m_productionBuilding == nullptr) {
        return;
    }
    // A pooled view may still hold the other trigger from its last model: both set would swap the
    // states every frame.
    const bool working = m_productionBuilding->IsProduced();
    animator->ResetTrigger(working ? IdleAnimationId : WorkAnimationId);
    animator->SetTrigger(working ? WorkAnimationId : IdleAnimationId);
}

// Takes the event itself as proof of work and does not ask IsProduced, unlike SetTrigger.
void ProductionBuildingAnimationComponent::OnStartProduction() {
    MapObjectView* view = Target();
    if (engine::Animator* animator = view != nullptr ? view->Animator() : nullptr) {
        animator->ResetTrigger(IdleAnimationId);
        animator->SetTrigger(WorkAnimationId);
    }
}

void ProductionBuildingAnimationComponent::OnSlotDone() {
    // One finished slot does not mean the building is idle. While IsProduced still returns true
    // the work animation goes on; the first call that finds it false switches to idle.
    if (m_productionBuilding == nullptr || m_productionBuilding->IsProduced()) {
        return;
    }
    MapObjectView* view = Target();
    if (engine::Animator* animator = view != nullptr ? view->Animator() : nullptr) {
        animator->ResetTrigger(WorkAnimationId);
        animator->SetTrigger(IdleAnimationId);
    }
}

// The subscriptions capture this and use the production pointer, so they are dropped before it is
// cleared. The pointer is cleared before the model that keeps its object alive.
void ProductionBuildingAnimationComponent::DisposeComponent() {
    MapObjectViewComponent::DisposeComponent();
    m_events.DisconnectAll();
    m_productionBuilding = nullptr;
    m_model.reset();
}

// --- ProductionInProgressComponent ---

ProductionInProgressComponent::ProductionInProgressComponent() = default;

// Effects still held at the end go with the canvas's scene objects.
ProductionInProgressComponent::~ProductionInProgressComponent() = default;

void ProductionInProgressComponent::Inject(ioc::Injector& in) {
    in(jWorldSpaceCanvas)(jConstructionController)(jSignalOnConstructControllerChangeState)(jOnProductProduceAndCollectSignal)(jGameCameraModel);
}

void ProductionInProgressComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    if (!TakeProductionModel(target, m_model, m_productionBuilding)) {
        return;
    }
    // Stops directly instead of checking the conditions, so the result does not depend on whether
    // IsUpgradingNow is already true when the event arrives. The finish event below does check
    // them.
    m_events += m_model->EventOnMapObjectBuildStarted().AddListener([this](IMapObject&) { StopEffects(); });
    m_events +=
        m_model->EventOnMapObjectBuildFinished().AddListener([this](IMapObject&) { UpdateEffects(); });
    m_events += jSignalOnConstructControllerChangeState->AddListener([this](bool) { UpdateEffects(); });
    // A marker shown over the building (off the road, say) takes the effects' place, and gives it back.
    if (IBuildingAttentionComponent* attention = target.AttentionComponent()) {
        // Without this signal a marker's change triggers no update, but its visibility still
        // counts whenever another event does.
        if (signals::Signal<bool>* changed = attention->AttentionViewStateChanged()) {
            m_events += changed->AddListener([this](bool) { UpdateEffects(); });
        }
    }
    // Products waiting to be collected suppress both effects, so a collection can bring them back.
    m_events += jOnProductProduceAndCollectSignal->AddListener(
        [this](const std::shared_ptr<IMapObject>& collected, int, int) {
            // A collection from another building leaves this one alone.
            if (collected != nullptr && collected == m_model) {
                UpdateEffects();
            }
        });
    m_events += m_productionBuilding->StartedProduction().AddListener([this](auto&&...) { UpdateEffects(); });
    m_events +=
        m_productionBuilding->OnConfirmFinishProduction().AddListener([this](auto&&...) { UpdateEffects(); });
    if (rx::ReactiveProperty<bool>* grayscale = jGameCameraModel->GrayscaleActiveProperty()) {
        // Reports its value at once: the effects are evaluated here.
        m_grayscaleEffectDisposable = grayscale->AsObservable().Subscribe([this](bool) { UpdateEffects(); });
    } else {
        UpdateEffects();
    }
}

// Safe to repeat: an effect that is already playing for this view is kept, and stopping an empty
// slot does nothing.
void ProductionInProgressComponent::UpdateEffects() {
    if (IsPreConditionSatisfied()) {
        PlayEffects();
    } else {
        StopEffects();
    }
}

bool ProductionInProgressComponent::IsPreConditionSatisfied() const {
    MapObjectView* view = Target();
    if (view == nullptr || m_productionBuilding == nullptr || m_model == nullptr) {
        return false;
    }
    const IBuildingAttentionComponent* attention = view->AttentionComponent();
    // A marker blocks the effects only while its object is active in the hierarchy; an attention
    // component with a null or inactive view does not.
    const engine::GameObject* shown = attention != nullptr ? attention->AttentionView() : nullptr;
    const bool attentionShown = shown != nullptr && shown->ActiveInHierarchy();
    // One failed condition is enough to silence both effects. Example: a building that is still
    // producing but has products to collect shows neither the work effect nor the downtime one.
    return !m_model->IsUpgradingNow() && !jConstructionController->IsBuildModeEnabled() && !attentionShown &&
           !jGameCameraModel->GrayscaleActive() && !m_productionBuilding->HasProductsToCollect();
}

// Expects IsPreConditionSatisfied to have just returned true, which guarantees the production
// pointer. The opposite effect is stopped before the new one starts, so the two are not shown
// together.
void ProductionInProgressComponent::PlayEffects() {
    if (m_productionBuilding->IsProduced()) {
        StopDowntimeEffect();
        Start(m_workInProgressEffect, &IWorldSpaceCanvas::GetWorkInProgressItem);
    } else {
        StopWorkInProgressEffect();
        Start(m_downtimeEffect, &IWorldSpaceCanvas::GetDowntimeItem);
    }
}

// `take` selects which canvas getter supplies the item, so both effects share this logic. Nothing
// is taken while the slot still holds a playing effect; if the canvas returns null the slot stays
// empty and the next update tries again.
void ProductionInProgressComponent::Start(engine::ObjectRef<IMapObjectEffect>& slot,
                                          IMapObjectEffect* (IWorldSpaceCanvas::*take)()) {
    if (Held(slot) != nullptr) {
        return;
    }
    MapObjectView* view = Target();
    IMapObjectEffect* effect = view != nullptr ? (jWorldSpaceCanvas->*take)() : nullptr;
    if (effect == nullptr) {
        return;
    }
    slot =
        engine::ObjectRef<IMapObjectEffect>(engine::CachedDynamicCast<const engine::Object>(effect), effect);
    // Held accepts an effect only if it targets this view and is playing, so both calls are needed
    // for the slot to count as taken.
    effect->SetTarget(view);
    effect->Play();
}

// Clears a stale slot as it reads, even when called from the const getters. Example: an effect
// started for view A ends and is reused for view B. Its target no longer matches, so A's slot is
// emptied and null is returned, and A cannot stop B's effect.
IMapObjectEffect* ProductionInProgressComponent::Held(engine::ObjectRef<IMapObjectEffect>& slot) const {
    IMapObjectEffect* effect = slot.Get();
    if (effect != nullptr && (effect->Target() != Target() || !effect->IsPlaying())) {
        // Back in its pool by itself (or serving another view by now): not ours to stop.
        slot.Reset();
        return nullptr;
    }
    return effect;
}

void ProductionInProgressComponent::Stop(engine::ObjectRef<IMapObjectEffect>& slot) {
    IMapObjectEffect* effect = Held(slot);
    // Emptied before the effect is stopped, so whatever Stop sets off already finds the slot free.
    slot.Reset();
    if (effect != nullptr) {
        effect->Stop();
    }
}

void ProductionInProgressComponent::StopEffects() {
    StopWorkInProgressEffect();
    StopDowntimeEffect();
}

void ProductionInProgressComponent::StopWorkInProgressEffect() {
    Stop(m_workInProgressEffect);
}

void ProductionInProgressComponent::StopDowntimeEffect() {
    Stop(m_downtimeEffect);
}

// Returns null once the effect has ended by itself, not only after StopEffects.
IMapObjectEffect* ProductionInProgressComponent::WorkInProgressEffect() const {
    return Held(m_workInProgressEffect);
}

IMapObjectEffect* ProductionInProgressComponent::DowntimeEffect() const {
    return Held(m_downtimeEffect);
}

// Events and the grayscale subscription go first, as either could start an effect again. The
// effects are stopped before the base is disposed because Held compares against Target(): with a
// different target, a playing effect would be dropped from its slot without being stopped.
void ProductionInProgressComponent::DisposeComponent() {
    m_events.DisconnectAll();
    m_grayscaleEffectDisposable.Dispose();
    StopEffects();
    m_productionBuilding = nullptr;
    m_model.reset();
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
