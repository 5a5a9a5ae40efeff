#include "platform/ioc/Context.h"

#include <atomic>

namespace fd::ioc {
namespace {

std::atomic<InjectionBinder*> g_currentBinder{nullptr};

}  // namespace

Context::Context()
    : m_injectionBinder(std::make_unique<InjectionBinder>()),
      m_commandBinder(std::make_unique<CommandBinder>(*m_injectionBinder)) {
    g_currentBinder.store(m_injectionBinder.get());
}

Context::~Context() {
    InjectionBinder* expected = m_injectionBinder.get();
    g_currentBinder.compare_exchange_strong(expected, nullptr);
    m_commandBinder.reset();
    m_injectionBinder->Dispose();
}

Context& Context::Start() {
    if (m_started) {
        return *this;
    }
    m_started = true;
    AddCoreComponents();
    MapBindings();
    Launch();
    return *this;
}

InjectionBinder* Context::CurrentInjectionBinder() { return g_currentBinder.load(); }

void Context::AddCoreComponents() { m_injectionBinder->Bind<Context>().ToValue(*this); }

}  // namespace fd::ioc
