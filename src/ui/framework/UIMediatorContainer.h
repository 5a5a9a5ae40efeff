#pragma once

#include <any>
#include <deque>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class HideWindowSignal;
class IUIManager;
class IUIMediator;
class ShowWindowSignal;
class UIFilter;
class WindowClosedSignal;

// The one listener that turns ShowWindowSignal and HideWindowSignal into calls on the panel
// mediators attached to its scene object (the context binds this view to them).
//
// The first show request registers every attached IUIMediator under its view type and is itself
// handled. A type without a mediator is the logged error "There is no such type of panel <name> in
// the dictionary", nothing more. An enqueueable type (IEnqueueablePanelView) waits in a
// first-in-first-out queue while any enqueueable panel is active (the same type included), except
// the start-up types of UIFilter::StartupShow; each WindowClosedSignal releases the oldest waiting
// request when no enqueueable panel is active. An exception from a mediator is logged on the Ui
// channel and ends that request only. Main thread only.
class UIMediatorContainer final : public ioc::View {
public:
    ~UIMediatorContainer() override;

    void Inject(ioc::Injector& in) override;

    ShowWindowSignal* jShowWindowSignal = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;
    WindowClosedSignal* jOnWindowClosedSignal = nullptr;
    IUIManager* jUIManager = nullptr;
    UIFilter* jUIFilter = nullptr;

    // The show requests waiting, oldest first.
    std::size_t QueuedCount() const { return m_queue.size(); }
    bool IsRegistered(std::type_index type) const { return m_mediators.contains(type); }

protected:
    void OnDestroy() override;

private:
    void InitMediators(std::type_index type, const std::any& argument);
    void HandleShow(std::type_index type, const std::any& argument);
    void HandleHide(std::type_index type);
    void OnWindowClosed(std::type_index type);
    bool TryAddToQueue(std::type_index type, const std::any& argument);
    bool IsEnqueueable(std::type_index type) const;
    bool IsEnqueueableActive() const;

    std::deque<std::pair<std::type_index, std::any>> m_queue;
    std::unordered_map<std::type_index, engine::ObjectRef<IUIMediator>> m_mediators;
    signals::ScopedConnection m_initConnection;
    signals::ScopedConnection m_showConnection;
    signals::ScopedConnection m_hideConnection;
    signals::ScopedConnection m_closedConnection;
    bool m_initialized = false;
};

}  // namespace fd
