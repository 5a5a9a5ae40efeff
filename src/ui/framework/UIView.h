#pragma once

#include <any>
#include <functional>
#include <optional>
#include <typeindex>

#include "platform/ioc/View.h"
#include "ui/framework/PanelOpenMode.h"

namespace fd::ui {
class RectTransform;
}

namespace fd {

// Base of every UI view: a context view that a mediator fills and the UI manager keeps. The
// mediator sets NeedToHide (its close step, called by the view when it has finished hiding) and
// ViewClear (its forget step, called by a view that cuts itself loose). Copies (template clones)
// keep the open mode only.
class UIView : public ioc::View {
public:
    UIView() = default;
    UIView(const UIView& other) : ioc::View(other), m_openMode(other.m_openMode) {}
    UIView& operator=(const UIView&) = delete;

    // Call them through CallNeedToHide and CallViewClear: a callback may clear itself.
    std::function<void()> NeedToHide;
    std::function<void()> ViewClear;
    void CallNeedToHide() {
        if (NeedToHide) {
            std::function<void()> callback = NeedToHide;
            callback();
        }
    }
    void CallViewClear() {
        if (ViewClear) {
            std::function<void()> callback = ViewClear;
            callback();
        }
    }

    PanelOpenMode OpenMode() const { return m_openMode; }
    void SetOpenMode(PanelOpenMode mode) { m_openMode = mode; }
    bool IsInitialized() const { return m_initialized; }

    // The view's rectangle; nullptr when its object has none.
    ui::RectTransform* RectTransform() const;

    // Registers the view with the context when it has not yet registered (which injects it), then
    // marks it initialised. Views fill themselves from the argument after calling the base.
    virtual void Initialize(const std::any& param);
    // The key interface the view is shown and found under when it is not its own class (see
    // UIMediator's key); none by default.
    virtual std::optional<std::type_index> PanelKey() const { return std::nullopt; }

protected:
    // Registers with the current context when not registered yet.
    void EnsureRegistered();

private:
    PanelOpenMode m_openMode = PanelOpenMode::Solo;
    bool m_initialized = false;
};

}  // namespace fd
