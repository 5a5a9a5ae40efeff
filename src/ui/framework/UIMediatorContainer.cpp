/*
 * Routes show and hide requests by type to the mediators on this object and holds back panels that
 * must not overlap. Inject connects the signals, but the mediator map is filled only by the first
 * show, which then connects the lasting show listener. Fresh requests and those released from the
 * queue both go through HandleShow, so the same lookup, queue check and exception guard apply to
 * them. Which panels are active is asked of the UI manager each time, not stored here.
 */
#include "ui/framework/UIMediatorContainer.h"

#include <exception>
#include <string>

#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "ui/framework/IEnqueueablePanelView.h"
#include "ui/framework/IUIMediator.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIView.h"

namespace fd {

namespace {

// Shortens a type name for the log: in "fd::ui::Panel" the last "::" is at 6, so the first 8
// characters go and "Panel" is left.
std::string UnqualifiedName(std::type_index type) {
    std::string name = ioc::TypeName(type);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace

UIMediatorContainer::~UIMediatorContainer() = default;

void UIMediatorContainer::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jShowWindowSignal)(jHideWindowSignal)(jOnWindowClosedSignal)(jUIManager)(jUIFilter);
    m_initConnection = jShowWindowSignal->AddOnce(
        [this](std::type_index type, const std::any& argument) { InitMediators(type, argument); });
    m_hideConnection = jHideWindowSignal->AddListener([this](std::type_index type) { HandleHide(type); });
    m_closedConnection =
        jOnWindowClosedSignal->AddListener([this](std::type_index type) { OnWindowClosed(type); });
}

void UIMediatorContainer::InitMediators(std::type_index type, const std::any& argument) {
    if (!m_initialized) {
        m_initialized = true;
        for (IUIMediator* mediator : GetGameObject().GetComponents<IUIMediator>()) {
            // emplace keeps an existing entry, so of two mediators with the same view type only
            // the first one found can be reached.
            m_mediators.emplace(
                mediator->GetViewType(),
                engine::ObjectRef<IUIMediator>(dynamic_cast<engine::Object*>(mediator), mediator));
        }
        m_showConnection =
            jShowWindowSignal->AddListener([this](std::type_index shownType, const std::any& shownArgument) {
                HandleShow(shownType, shownArgument);
            });
    }
    HandleShow(type, argument);
}

void UIMediatorContainer::HandleShow(std::type_index type, const std::any& argument) {
    const auto found = m_mediators.find(type);
    if (found == m_mediators.end()) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "There is no such type of panel " + ioc::TypeName(type) + " in the dictionary");
        return;
    }
    // Without a filter no type counts as a start-up type, and enqueueable panels all become
    // subject to the queue.
    const bool startup = jUIFilter != nullptr && jUIFilter->IsStartupShow(type);
    // The lookup above comes first, so the queue holds registered types only.
    if (!startup && TryAddToQueue(type, argument)) {
        return;
    }
    IUIMediator* mediator = found->second.Get();
    if (mediator == nullptr) {
        return;
    }
    try {
        mediator->HandleShow(type, argument);
    } catch (const std::exception& exception) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "Showing panel " + UnqualifiedName(type) + " failed: " + exception.what());
    }
}

void UIMediatorContainer::HandleHide(std::type_index type) {
    const auto found = m_mediators.find(type);
    // The map is empty until the first show, so a hide sent before that ends here with the error.
    if (found == m_mediators.end()) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "There is no such type of panel " + ioc::TypeName(type) + " in the dictionary");
        return;
    }
    FD_LOG(LoggingChannel::Ui, "Hiding Panel " + UnqualifiedName(type));
    IUIMediator* mediator = found->second.Get();
    if (mediator == nullptr) {
        return;
    }
    try {
        mediator->Hide(type);
    } catch (const std::exception& exception) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "Hiding panel " + UnqualifiedName(type) + " failed: " + exception.what());
    }
}

void UIMediatorContainer::OnWindowClosed(std::type_index /*type*/) {
    if (IsEnqueueableActive() || m_queue.empty()) {
        return;
    }
    // The request leaves the queue before HandleShow runs, since that can change the queue again.
    // With B and C waiting behind A, closing A shows B, and once B is active C waits for a later
    // close. A request whose show throws is not put back.
    auto [type, argument] = std::move(m_queue.front());
    m_queue.pop_front();
    FD_LOG(LoggingChannel::Ui, "Panel " + UnqualifiedName(type) + " popped from queue");
    HandleShow(type, argument);
}

bool UIMediatorContainer::TryAddToQueue(std::type_index type, const std::any& argument) {
    if (!IsEnqueueable(type) || jUIManager == nullptr || !IsEnqueueableActive()) {
        return false;
    }
    m_queue.emplace_back(type, argument);
    FD_LOG(LoggingChannel::Ui, "Pushed " + UnqualifiedName(type) + " to queue");
    return true;
}

bool UIMediatorContainer::IsEnqueueable(std::type_index type) const {
    const auto found = m_mediators.find(type);
    return found != m_mediators.end() && found->second.Get() != nullptr && found->second->IsEnqueueable();
}

bool UIMediatorContainer::IsEnqueueableActive() const {
    if (jUIManager == nullptr) {
        return false;
    }
    // The test is on the class of each active view, not on the mediator map, so a panel counts
    // however it came to be shown.
    for (const auto& [type, view] : jUIManager->ActiveUi()) {
        if (dynamic_cast<const IEnqueueablePanelView*>(view) != nullptr) {
            return true;
        }
    }
    return false;
}

void UIMediatorContainer::OnDestroy() {
    ioc::View::OnDestroy();
    // The connections go before the mediators are hidden: a hide can raise WindowClosedSignal, and
    // a listener still connected could then show a queued panel during teardown.
    m_closedConnection = signals::ScopedConnection();
    m_showConnection = signals::ScopedConnection();
    m_hideConnection = signals::ScopedConnection();
    m_initConnection = signals::ScopedConnection();
    for (const auto& [type, mediator] : m_mediators) {
        if (IUIMediator* live = mediator.Get()) {
            live->Hide();
        }
    }
    m_mediators.clear();
}

}  // namespace fd
