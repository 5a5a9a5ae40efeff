#pragma once

#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/UIView.h"

namespace fd {

class IMapBuilding;
class UIPanelView;

// UIPiece<> is the base every piece is held by; UIPiece<T> is a piece for the panels of kind T.
template <typename T = void>
class UIPiece;

// A UI piece has started and asks the piece manager to lend it to panels.
class SignalRegisterUIPiece : public signals::Signal<UIPiece<>*> {};

// A widget made once and lent to every open panel of a kind (a header, a timer): the piece
// manager shows it for a panel and hides it for that panel again, and the piece stays on while at
// least one panel uses it. The piece's object carries a canvas group (rays are refused while it
// changes) and, optionally, an Animator that fades it in and out. When it starts, the piece
// dispatches SignalRegisterUIPiece (when bound) and switches its object off. Main thread only.
template <>
class UIPiece<void> : public UIView {
public:
    void Inject(ioc::Injector& in) override;
    SignalRegisterUIPiece* jSignalRegisterUIPiece = nullptr;

    // The marker interface of the panels the piece serves.
    virtual std::type_index AttachedInterface() const = 0;
    virtual void Show(UIPanelView* panel) = 0;
    virtual void Hide(UIPanelView* panel) = 0;
    // The panel shows another building; empty here.
    virtual void UpdateUiPiece(UIPanelView* /*panel*/, IMapBuilding* /*building*/) {}

    // The panels using the piece now (identities only, never read through).
    const std::set<const UIPanelView*>& Usage() const { return m_usage; }

protected:
    void Start() override;

    ui::CanvasGroup* CanvasGroupOf() const { return GetGameObject().GetComponent<ui::CanvasGroup>(); }
    engine::Animator* AnimatorOf() const { return GetGameObject().GetComponent<engine::Animator>(); }
    void SetBlocksRaycasts(bool blocks) const;
    std::set<const UIPanelView*>& MutableUsage() { return m_usage; }

private:
    std::set<const UIPanelView*> m_usage;
};

// A piece for the panels that implement the interface T. Show switches the piece on and plays
// "FadeIn" on the Animator's layer 0 from its start (unless that is the current state); Hide, once
// the last panel has left, waits a frame, plays "FadeOut" from its start and switches the piece
// off in the first frame its normalised time reaches 0.99 (at once without an Animator). A panel
// that takes the piece meanwhile keeps it on: the routine never switches off a piece in use, since
// a show during the fade-out replaces the fade-out with the fade-in, whose end must not count.
// Panels that are no T are ignored.
template <typename T>
class UIPiece : public UIPiece<void> {
public:
    static constexpr const char* kFadeIn = "FadeIn";
    static constexpr const char* kFadeOut = "FadeOut";
    static constexpr float kFadedOutTime = 0.99f;

    std::type_index AttachedInterface() const override { return typeid(T); }

    void Show(UIPanelView* panel) override {
        T* user = dynamic_cast<T*>(panel);
        if (user == nullptr) {
            return;
        }
        FD_LOG(LoggingChannel::Ui, "Panel <b>" + Name() + "</b> Show");
        RegisterPanel(user);
        MutableUsage().insert(panel);
        GetGameObject().SetActive(true);
        SetBlocksRaycasts(false);
        if (engine::Animator* animator = AnimatorOf();
            animator != nullptr && !animator->IsCurrentState(kFadeIn, 0)) {
            animator->Play(kFadeIn, 0, 0.0f);
        }
        SetBlocksRaycasts(true);
    }

    void Hide(UIPanelView* panel) override {
        FD_LOG(LoggingChannel::Ui, "Panel <b>" + Name() + "</b> Hide");
        T* user = dynamic_cast<T*>(panel);
        if (user == nullptr) {
            return;
        }
        UnregisterPanel(user);
        MutableUsage().erase(panel);
        if (GetGameObject().ActiveInHierarchy()) {
            StartRoutine(HideRoutine());
        }
    }

protected:
    virtual void RegisterPanel(T* panel) = 0;
    virtual void UnregisterPanel(T* panel) = 0;

    virtual engine::Routine HideRoutine() {
        co_await engine::NextFrame{};
        if (!Usage().empty()) {
            co_return;  // another panel took the piece
        }
        SetBlocksRaycasts(false);
        engine::Animator* animator = AnimatorOf();
        if (animator == nullptr) {
            GetGameObject().SetActive(false);
            co_return;
        }
        animator->Play(kFadeOut, 0, 0.0f);
        co_await engine::NextFrame{};
        for (int frame = 0;; ++frame) {
            animator = AnimatorOf();
            if (animator == nullptr ||
                animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= kFadedOutTime) {
                if (Usage().empty()) {
                    GetGameObject().SetActive(false);
                }
                co_return;
            }
            co_await engine::NextFrame{};
            if (frame > 0 && !Usage().empty()) {
                co_return;  // taken again during the fade-out
            }
        }
    }
};

}  // namespace fd
