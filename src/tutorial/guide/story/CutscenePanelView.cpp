/*
 * Holds the parts of the cut-scene panel and runs the animated object on them. The mediator spawns
 * the object first and may then ask for an outro, which is checked in each Update phase until its
 * state has run out and the stored callback is called. The spawned object, the watch connection
 * and the callback belong together, and ResetAnimations drops all three. The template builder at
 * the end creates the children under the names by which the setters look them up.
 */
#include "tutorial/guide/story/CutscenePanelView.h"

#include <memory>
#include <string>
#include <utility>

#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/guide/story/CutsceneData.h"
#include "ui/framework/PanelTemplateParts.h"

namespace fd {

void CutscenePanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jEngine)(jFrameHooks);
    in.IfBound(jTemplates);
}

void CutscenePanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    // The pointer form of any_cast yields null instead of throwing and matches the exact type
    // only: an argument of 3 is taken, 3u or 3L gives -1.
    const int* index = std::any_cast<int>(&param);
    _cutsceneIndex = index != nullptr ? *index : -1;
}

engine::GameObject* CutscenePanelView::Part(std::string_view name) const {
    return GetGameObject().FindChild(name);
}

void CutscenePanelView::SetMatteColor(const engine::Color& color) {
    if (engine::GameObject* matte = Part(kMatte)) {
        for (ui::Image* image : matte->GetComponentsInChildren<ui::Image>(true)) {
            image->SetColor(color);
        }
    }
}

void CutscenePanelView::SetButtonSkipActive(bool enable) {
    if (engine::GameObject* skip = Part(kButtonSkip)) {
        skip->SetActive(enable);
    }
}

void CutscenePanelView::SetButtonSkipCallback(std::function<void()> callback) {
    engine::GameObject* skip = Part(kButtonSkip);
    ui::Button* button = skip != nullptr ? skip->GetComponent<ui::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    // The old listener goes first, so one press runs one callback even when the panel is shown
    // again.
    m_skipClick.Disconnect();
    m_skipClick = button->OnClick().AddListener(std::move(callback));
}

void CutscenePanelView::ResetButtonSkipCallback() {
    m_skipClick.Disconnect();
}

bool CutscenePanelView::SpawnAnimationObject(std::string_view templateName) {
    // Done before any check, so a failed spawn also leaves no earlier object or outro behind.
    ResetAnimations();
    engine::GameObject* parent = Part(kAnimationParent);
    if (parent == nullptr || jTemplates == nullptr) {
        Logging::LogError(LoggingChannel::Ui,
                          "[CutscenePanel] No animation parent or templates: nothing spawned");
        return false;
    }
    const std::unique_ptr<engine::GameObject> built = jTemplates->Build(templateName);
    if (built == nullptr) {
        Logging::LogError(LoggingChannel::Ui, "[CutscenePanel] No template \"" + std::string(templateName) +
                                                  "\": nothing spawned");
        return false;
    }
    // The built template lives only until this function returns; the clone under the parent is
    // what stays and is tracked.
    _spawnedAnimationGo = jEngine->Instantiate(*built, parent);
    return _spawnedAnimationGo.Get() != nullptr;
}

// Cancels a running outro without calling its callback. The object is only deactivated and let go
// of here, so SpawnedAnimationObject gives null afterwards.
void CutscenePanelView::ResetAnimations() {
    m_outroWatch.Disconnect();
    m_hideAll = nullptr;
    if (engine::GameObject* spawned = _spawnedAnimationGo.Get()) {
        spawned->SetActive(false);
    }
    _spawnedAnimationGo = nullptr;
}

bool CutscenePanelView::PlayOutro(const CutsceneData& data, std::function<void()> hideAll) {
    engine::GameObject* spawned = _spawnedAnimationGo.Get();
    if (spawned == nullptr) {
        return false;
    }
    auto* animator = spawned->GetComponentInChildren<engine::Animator>(true);
    if (animator == nullptr) {
        return false;
    }
    // Kept as members because WatchOutro runs in later frames, when the caller's record may be
    // gone.
    m_outroIsTrigger = data.OutroAnimationClipIsTrigger;
    m_outroState = data.OutroAnimationClipName;
    if (m_outroIsTrigger) {
        animator->SetTrigger(data.OutroAnimationClipName);
    } else {
        animator->Play(data.OutroAnimationClipName, 0);
    }
    // Stored only once the outro has been started. On the false returns above the callback is
    // untouched, and the caller has to hide the panel itself.
    m_hideAll = std::move(hideAll);
    m_outroWatch =
        jFrameHooks->OnPhase(engine::FramePhase::Update).AddListener(this, &CutscenePanelView::WatchOutro);
    return true;
}

void CutscenePanelView::WatchOutro(const engine::FrameTime& /*time*/) {
    engine::GameObject* spawned = _spawnedAnimationGo.Get();
    auto* animator = spawned != nullptr ? spawned->GetComponentInChildren<engine::Animator>(true) : nullptr;
    // With the object or its animator gone there is no end to wait for. The watch stops without
    // the callback, and the next skip gets false from PlayOutro and hides at once.
    if (animator == nullptr) {
        m_outroWatch.Disconnect();
        return;
    }
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // A trigger is not a state name, so there is nothing to compare and whichever state is current
    // counts. For a state outro "Outro", a current "Intro" at 1.3 keeps waiting, "Outro" at 0.6
    // does too, and "Outro" at 1.0 ends the watch.
    const bool ownState = m_outroIsTrigger || state.IsName(m_outroState);
    if (state.name.empty() || !ownState || state.normalizedTime < 1.0f) {
        return;
    }
    // Disconnected and moved into a local before the call: the callback hides the panel and may
    // lead back to ResetAnimations, which clears m_hideAll and would otherwise destroy the
    // function while it runs.
    m_outroWatch.Disconnect();
    std::function<void()> hideAll = std::move(m_hideAll);
    m_hideAll = nullptr;
    if (hideAll) {
        hideAll();
    }
}

void BuildCutscenePanel(engine::GameObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the panel follow its parent's size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<CutscenePanelView>();
    engine::GameObject& matte = PanelImage(root, CutscenePanelView::kMatte, {0.0f, 0.0f}, {0.0f, 0.0f});
    matte.GetComponent<ui::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The matte takes every touch: nothing under a cut-scene is played meanwhile.
    matte.GetComponent<ui::Image>()->SetRaycastTarget(true);
    engine::GameObject& parent =
        PanelRect(root, CutscenePanelView::kAnimationParent, {0.0f, 0.0f}, {0.0f, 0.0f});
    parent.GetComponent<ui::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Starts inactive; the mediator turns it on for a skippable record.
    PanelButton(root, CutscenePanelView::kButtonSkip, {400.0f, 860.0f}, {200.0f, 90.0f}).SetActive(false);
}

}  // namespace fd
