#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fd::ioc {

class Context;
class Injector;
class MediationBinder;
class Mediator;

// The context a scene component belongs to: that of the nearest ContextView among its object's
// ancestors (the object's own included), or the current context when there is none; null when
// there is neither. Game code that is neither injected nor a view asks this, never the current
// context itself.
Context* ContextOf(const engine::Component& component);

// A scene component that the context injects and gives its mediators.
//
// In Awake a view registers with the context of the nearest ContextView among its object's
// ancestors, or with the current context when there is none. Registering injects it, and every
// view inside its object that has not registered yet, and attaches one new mediator per mediator
// class bound to its class (see MediationBinder). When the view is destroyed its mediators get
// OnRemove and are destroyed with it. A derived view that overrides Awake or OnDestroy calls the
// base first.
class View : public engine::Component {
public:
    // The members the context fills; a derived view adds its own after calling the base.
    virtual void Inject(Injector& /*injector*/) {}

    bool IsRegistered() const { return m_registered; }
    // The live mediators attached to this view, in binding order.
    std::vector<Mediator*> Mediators() const;
    // Registers with ContextOf(*this) now, unless registered already; false when there is no
    // context to register with (nothing is logged).
    bool RegisterWithOwnContext();

protected:
    void Awake() override;
    void OnDestroy() override;
    // False keeps a view from registering itself in Awake (it can be registered by hand).
    virtual bool AutoRegisterWithContext() const { return true; }

private:
    friend class MediationBinder;

    std::weak_ptr<Context*> m_context;
    std::vector<engine::ObjectRef<Mediator>> m_mediators;
    bool m_registered = false;
};

// A component attached to a view by the mediation binder; it holds the view's logic and talks to
// the game through injected services and signals.
class Mediator : public engine::Component {
public:
    virtual void Inject(Injector& /*injector*/) {}
    // After injection, when the mediator is attached.
    virtual void OnRegister() {}
    // When its view goes; the mediator is destroyed right after.
    virtual void OnRemove() {}

    View* GetView() const { return m_view.Get(); }

private:
    friend class MediationBinder;

    engine::ObjectRef<View> m_view;
};

// Marks the scene object that carries a context: views below it register with that context.
class ContextView : public engine::Component {
public:
    explicit ContextView(Context* context = nullptr) : m_context(context) {}

    Context* GetContext() const { return m_context; }
    void SetContext(Context* context) { m_context = context; }

private:
    Context* m_context;
};

}  // namespace fd::ioc
