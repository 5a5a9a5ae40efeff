/*
 * Publishes the newest context through one atomic pointer, runs the start-up steps once and takes
 * the binders down in dependency order.
 */
#include "platform/ioc/Context.h"

#include <atomic>

namespace fd::ioc {
namespace {

std::atomic<Context*> g_current{nullptr};

}  // namespace

// Members initialise in declaration order, so m_token must stay declared before m_mediationBinder,
// which takes it.
Context::Context()
    : m_injectionBinder(std::make_unique<InjectionBinder>()),
      m_commandBinder(std::make_unique<CommandBinder>(*m_injectionBinder)),
      m_mediationBinder(std::make_unique<MediationBinder>(*m_injectionBinder, m_token)) {
    g_current.store(this);
}

Context::~Context() {
    Context* expected = this;
    // With A then B constructed, destroying A leaves B current.
    g_current.compare_exchange_strong(expected, nullptr);
    m_token.reset();
    m_mediationBinder.reset();
    m_commandBinder.reset();
    // Disposed rather than reset, so destructors run by it can still query the emptied binder.
    m_injectionBinder->Dispose();
}

Context& Context::Start() {
    if (m_started) {
        return *this;
    }
    // Set first, so a nested Start() returns at once; after a throwing step, a later call does not
    // retry.
    m_started = true;
    AddCoreComponents();
    MapBindings();
    Launch();
    return *this;
}

InjectionBinder* Context::CurrentInjectionBinder() {
    Context* context = g_current.load();
    return context != nullptr ? context->m_injectionBinder.get() : nullptr;
}

Context* Context::Current() {
    return g_current.load();
}

void Context::AddCoreComponents() {
    m_injectionBinder->Bind<Context>().ToValue(*this);
}

}  // namespace fd::ioc
