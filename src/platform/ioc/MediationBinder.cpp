/*
 * Links views to the context that injects them and creates their mediators, from waking to
 * destruction. A waking view finds its context through ContextOf and passes itself to
 * RegisterView, which mediates it and the views below it. RemoveView undoes this when the view is
 * destroyed. The view's m_registered flag keeps both directions from running twice.
 */
#include "platform/ioc/MediationBinder.h"

#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"

namespace fd::ioc {

void MediationBinder::RegisterView(View& view) {
    for (View* inner : view.GetGameObject().GetComponentsInChildren<View>(true)) {
        // Tested at each turn, since mediating one view can run code that registers another from
        // this list.
        if (!inner->m_registered) {
            Mediate(*inner);
        }
    }
    if (!view.m_registered) {
        Mediate(view);
    }
}

void MediationBinder::Mediate(View& view) {
    // Set before injection, so a nested registration of this view does nothing.
    view.m_registered = true;
    view.m_context = m_contextToken;
    m_injectionBinder.InjectInto(view);
    // Matches the view's own runtime class only; makers stored under a base class are not found.
    const auto it = m_makers.find(typeid(view));
    if (it == m_makers.end()) {
        return;
    }
    // Copy: a mediator's set-up may bind more mediators.
    const auto makers = it->second;
    // If the second of three makers throws, the view still gets the first and third mediators.
    for (const auto& make : makers) {
        Mediator* mediator = nullptr;
        try {
            mediator = make(view, m_injectionBinder);
        } catch (const std::exception& error) {
            // One mediator the game cannot wire yet must not take the view's other mediators with it.
            engine::Log::Error("[IoC] A mediator of " + view.GetGameObject().Name() +
                               " could not be injected: " + error.what());
            continue;
        }
        // The view is linked and the mediator listed before OnRegister, which may use either.
        mediator->m_view = engine::ObjectRef<View>(&view);
        view.m_mediators.emplace_back(mediator);
        mediator->OnRegister();
    }
}

void MediationBinder::RemoveView(View& view) {
    if (!view.m_registered) {
        return;
    }
    view.m_registered = false;
    // Moved out first, so OnRemove cannot disturb the list being walked.
    auto mediators = std::move(view.m_mediators);
    view.m_mediators.clear();
    for (const auto& ref : mediators) {
        if (Mediator* mediator = ref.Get()) {
            mediator->OnRemove();
            engine::Destroy(mediator);
        }
    }
}

std::vector<Mediator*> View::Mediators() const {
    std::vector<Mediator*> live;
    for (const auto& ref : m_mediators) {
        if (Mediator* mediator = ref.Get()) {
            live.push_back(mediator);
        }
    }
    return live;
}

Context* ContextOf(const engine::Component& component) {
    // Only the first ContextView found is asked; without a context there, the current one serves,
    // which may be null.
    if (const ContextView* owner = component.GetGameObject().GetComponentInParent<ContextView>(true)) {
        if (Context* context = owner->GetContext()) {
            return context;
        }
    }
    return Context::Current();
}

bool View::RegisterWithOwnContext() {
    if (m_registered) {
        return true;
    }
    Context* context = ContextOf(*this);
    if (context == nullptr) {
        return false;
    }
    context->GetMediationBinder().RegisterView(*this);
    return true;
}

void View::Awake() {
    if (m_registered || !AutoRegisterWithContext()) {
        return;
    }
    if (!RegisterWithOwnContext()) {
        engine::Log::Warning("A view woke up with no context to register with", this);
    }
}

void View::OnDestroy() {
    // The lock fails for a view never mediated or whose context token has expired, leaving nothing
    // to call.
    if (const auto context = m_context.lock()) {
        (*context)->GetMediationBinder().RemoveView(*this);
    }
}

}  // namespace fd::ioc
