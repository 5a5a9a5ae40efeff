#pragma once

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ioc/View.h"
#include "ui/framework/IEnqueueablePanelView.h"
#include "ui/framework/IUIMediator.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

// The mediator of one panel view class. Show takes the view from the UI manager, initialises and
// shows it, and hands the view its close step (NeedToHide: CloseView, OnHidden, WindowClosedSignal)
// and its forget step (ViewClear). A closed panel's mediator keeps its view until the next Show or
// the forget step. Derived mediators override Show (calling the base first) and the OnShown and
// OnHidden hooks, where they subscribe and unsubscribe. The popup manager is injected when bound.
// A panel that lower units ask for by a key interface (IBuildConfirmPanelView) is shown, found and
// closed under that key (TKey); its template is registered under the key's short name.
template <typename TView, typename TKey = TView>
class UIMediator : public ioc::Mediator, public IUIMediator {
public:
    void Inject(ioc::Injector& in) override {
        ioc::Mediator::Inject(in);
        in(jUIManager)(jShowWindowSignal)(jHideWindowSignal)(jWindowOpenedSignal)(jWindowClosedSignal)(jSetWindowLastSiblingSignal)(jPopupManager);
    }

    IUIManager* jUIManager = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;
    WindowOpenedSignal* jWindowOpenedSignal = nullptr;
    WindowClosedSignal* jWindowClosedSignal = nullptr;
    SetWindowLastSiblingSignal* jSetWindowLastSiblingSignal = nullptr;
    IPopupManager* jPopupManager = nullptr;

    void OnRegister() override {
        ioc::Mediator::OnRegister();
        m_lastSibling = jSetWindowLastSiblingSignal->AddListener([this](std::type_index type) {
            if (type == std::type_index(typeid(TKey))) {
                jUIManager->SetViewLastSibling(type);
            }
        });
    }
    void OnRemove() override {
        m_lastSibling = signals::ScopedConnection();
        ioc::Mediator::OnRemove();
    }

    std::type_index GetViewType() const override { return typeid(TKey); }
    bool IsEnqueueable() const override { return std::is_base_of_v<IEnqueueablePanelView, TView>; }
    void HandleShow(std::type_index /*type*/, const std::any& param) override { Show(param); }
    void Hide(std::type_index /*type*/) override { Hide(); }

    void Hide() override {
        TView* view = m_view.Get();
        if (view == nullptr) {
            return;
        }
        if (auto* panel = dynamic_cast<UIPanelView*>(view)) {
            panel->Hide();
            return;
        }
        OnHidden();
        jWindowClosedSignal->Dispatch(typeid(TKey));
        jUIManager->CloseView(typeid(TKey));
    }

    // The held view; nullptr, logged, when there is none.
    TView* View() const {
        TView* view = m_view.Get();
        if (view == nullptr) {
            engine::Log::Error("View for " + ioc::TypeName(typeid(*this)) +
                               " didn't exist, please call *Show(params)* method");
        }
        return view;
    }
    bool ViewVisible() const { return m_view.Get() != nullptr; }

    void ShowPopup(std::shared_ptr<PopupSettings> settings, IPopupManager::PopupResultCallback onResult) {
        jPopupManager->ShowForResult(std::move(settings), std::move(onResult));
    }
    void ShowPopup(std::shared_ptr<PopupSettings> settings) { ShowPopup(std::move(settings), nullptr); }
    void ShowPopup(std::shared_ptr<PopupSettings> settings, std::function<void()> onClosed) {
        jPopupManager->Show(std::move(settings), std::move(onClosed));
    }

protected:
    virtual void OnShown() {}
    virtual void OnHidden() {}

    virtual void Show(const std::any& param) {
        TView& view = jUIManager->template GetView<TView>(typeid(TKey));
        m_view = engine::ObjectRef<TView>(&view);
        view.Initialize(param);
        if (auto* panel = dynamic_cast<UIPanelView*>(&view)) {
            panel->Show();
        }
        // The view may outlive this mediator: its callbacks do nothing once the mediator is gone.
        const engine::ObjectRef<UIMediator> self(this);
        view.NeedToHide = [self]() {
            if (UIMediator* mediator = self.Get()) {
                mediator->CloseStep();
            }
        };
        view.ViewClear = [self]() {
            if (UIMediator* mediator = self.Get()) {
                mediator->ForgetStep();
            }
        };
        OnShown();
        jWindowOpenedSignal->Dispatch(typeid(TKey));
    }

private:
    void CloseStep() {
        jUIManager->CloseView(typeid(TKey));
        OnHidden();
        jWindowClosedSignal->Dispatch(typeid(TKey));
    }
    void ForgetStep() {
        if (TView* current = m_view.Get()) {
            current->ViewClear = nullptr;
            current->NeedToHide = nullptr;
        }
        m_view.Reset();
    }

    engine::ObjectRef<TView> m_view;
    signals::ScopedConnection m_lastSibling;
};

}  // namespace fd
