#pragma once

#include <memory>

#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"

namespace fd::ioc {

// Owns the three binders of one game context and starts it. A game derives from it and overrides
// MapBindings (and, to add core bindings of its own, AddCoreComponents calling the base first).
//
// Start() runs, once: AddCoreComponents, MapBindings, Launch. The command binder is the
// signal-command binder from the outset: commands are bound to signal classes.
//
// Tear-down order: mediation, running commands, then single instances (last completed first), then values.
class Context {
public:
    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    InjectionBinder& GetInjectionBinder() { return *m_injectionBinder; }
    CommandBinder& GetCommandBinder() { return *m_commandBinder; }
    MediationBinder& GetMediationBinder() { return *m_mediationBinder; }

    Context& Start();
    bool IsStarted() const { return m_started; }

    // The injection binder of the most recently constructed live context, for the few places that
    // are not injected themselves; null when there is none.
    static InjectionBinder* CurrentInjectionBinder();
    // The most recently constructed live context; null when there is none.
    static Context* Current();

protected:
    // Binds the context itself under ioc::Context.
    virtual void AddCoreComponents();
    virtual void MapBindings() {}
    virtual void Launch() {}

private:
    std::unique_ptr<InjectionBinder> m_injectionBinder;
    std::unique_ptr<CommandBinder> m_commandBinder;
    // Views hold a weak copy, so that a view outliving its context does nothing when it goes.
    std::shared_ptr<Context*> m_token = std::make_shared<Context*>(this);
    std::unique_ptr<MediationBinder> m_mediationBinder;
    bool m_started = false;
};

}  // namespace fd::ioc
