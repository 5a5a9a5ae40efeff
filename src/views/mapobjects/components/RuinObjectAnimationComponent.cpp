/*
 * Sets triggers and one bool on the view's animator in answer to the model's repair timer and
 * drops. Initialization picks the starting animation from the timer's state and subscribes
 * according to it. The handlers then fetch the animator and the model anew through the stored
 * view, and disposal disconnects them before it clears that pointer.
 */
#include "views/mapobjects/components/RuinObjectAnimationComponent.h"

#include <memory>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CachedCast.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// The ruin model's consumer faces; both null unless the model takes drops.
struct Consumer {
    // Keeps the model alive while the two raw pointers below are in use, since both point into it.
    // A Consumer is built on the stack for one call and not stored.
    std::shared_ptr<IMapObject> model;
    IBaseConsumer* timer = nullptr;
    IMapObjectConsumer* drops = nullptr;

    explicit Consumer(const MapObjectView* view) : model(view != nullptr ? view->MapObjectModel() : nullptr) {
        timer = engine::CachedDynamicCast<IBaseConsumer>(model.get());
        drops = engine::CachedDynamicCast<IMapObjectConsumer>(model.get());
        // Both faces or neither: clearing the pair lets the bool operator test timer alone and
        // lets callers use drops unchecked.
        if (timer == nullptr || drops == nullptr) {
            timer = nullptr;
            drops = nullptr;
        }
    }
    explicit operator bool() const { return timer != nullptr; }
    // A model that is not IFulfillable counts as not fulfilled.
    bool IsFulfilled() const {
        const auto* fulfillable = engine::CachedDynamicCast<const IFulfillable>(model.get());
        return fulfillable != nullptr && fulfillable->IsFulfilled();
    }
};

}  // namespace

void RuinObjectAnimationComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_view = &target;
    engine::Animator* animator = target.Animator();
    if (animator == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Buildings, "[RuinObjectAnimationComponent] The ruin has no animator!");
        return;
    }
    const Consumer consumer(&target);
    if (!consumer) {
        FD_LOG_WARNING(LoggingChannel::Buildings,
                       "[RuinObjectAnimationComponent] The ruin has invalid ruin model!");
        return;
    }
    // The bool turns true only through OnTimerStarted and OnDroppedProvider, and those two are
    // connected just in the waiting branch below.
    animator->SetBool(kIsFulfilled, false);
    const auto listen = [this](signals::Signal<>* event, void (RuinObjectAnimationComponent::*handler)()) {
        // The model hands out its events as pointers; a null one is skipped and leaves that
        // handler unconnected.
        if (event != nullptr) {
            m_consumerEvents += event->AddListener(this, handler);
        }
    };
    // Pick-up is tested first, so a finished ruin whose timer no longer runs is hidden and not
    // taken for one still waiting to start.
    if (consumer.timer->ReadyToPickUp()) {
        animator->SetTrigger(kHide);
    } else if (!consumer.timer->IsConstructionInProgress()) {
        listen(consumer.timer->OnTimerStarted(), &RuinObjectAnimationComponent::OnTimerStarted);
        // A provider the ruin refuses changes nothing in its animation.
        listen(consumer.drops->OnDroppedProvider(), &RuinObjectAnimationComponent::OnDroppedProvider);
    } else if (consumer.model->IsNeedWorker()) {
        animator->SetTrigger(kIdleHummer);
    }
    // The ruin's opening has no animation of its own; the end of its timer hides it.
    listen(consumer.timer->OnTimerEnded(), &RuinObjectAnimationComponent::OnTimerEnded);
}

void RuinObjectAnimationComponent::OnTimerStarted() {
    engine::Animator* animator = m_view != nullptr ? m_view->Animator() : nullptr;
    const Consumer consumer(m_view);
    if (animator == nullptr || !consumer) {
        return;
    }
    // A started timer is enough to set the bool here; IsFulfilled is not asked, unlike after a
    // drop.
    animator->SetBool(kIsFulfilled, true);
    if (consumer.model->IsNeedWorker()) {
        animator->SetTrigger(kReactionSmokeAndSparcle);
    }
}

void RuinObjectAnimationComponent::OnDroppedProvider() {
    engine::Animator* animator = m_view != nullptr ? m_view->Animator() : nullptr;
    const Consumer consumer(m_view);
    if (animator == nullptr || !consumer) {
        return;
    }
    // Both conditions are needed: a drop that meets the last requirement while the timer is still
    // idle writes false, and OnTimerStarted raises the bool later. The smoke plays in either case.
    animator->SetBool(kIsFulfilled, consumer.IsFulfilled() && consumer.timer->IsConstructionInProgress());
    animator->SetTrigger(kReactionSmoke);
}

void RuinObjectAnimationComponent::OnTimerEnded() {
    // Hiding needs the animator alone, so the model is not looked up here.
    if (engine::Animator* animator = m_view != nullptr ? m_view->Animator() : nullptr) {
        animator->SetTrigger(kHide);
    }
}

void RuinObjectAnimationComponent::DisposeComponent() {
    m_consumerEvents.DisconnectAll();
    m_view = nullptr;
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
