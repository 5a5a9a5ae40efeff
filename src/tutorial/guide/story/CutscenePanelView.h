#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

namespace engine {
class Engine;
class GameObject;
class IFrameHooks;
struct FrameTime;
}  // namespace engine

namespace assets {
class TemplateRegistry;
}
struct CutsceneData;

// The full-screen cut-scene panel: a matte in the cut-scene's colour, the animated object spawned
// from its template under "AnimationParent", and the skip button "ButtonSkip". Opened with
// ShowWindowSignal and the cut-scene's index (an int) as its argument. Its parts are found by name
// in its object, so that a clone of the template works as the template does.
class CutscenePanelView final : public engine::CloneableComponent<CutscenePanelView, UIPanelView> {
public:
    static constexpr std::string_view kMatte = "Matte";
    static constexpr std::string_view kAnimationParent = "AnimationParent";
    static constexpr std::string_view kButtonSkip = "ButtonSkip";

    CutscenePanelView() = default;
    // A clone copies the template's settings, not the running state of a shown cut-scene.
    CutscenePanelView(const CutscenePanelView& other)
        : engine::CloneableComponent<CutscenePanelView, UIPanelView>(other) {}
    CutscenePanelView& operator=(const CutscenePanelView&) = delete;

    void Inject(ioc::Injector& in) override;
    // Takes the index from the argument; a missing or other argument leaves -1 (no cut-scene).
    void Initialize(const std::any& param) override;
    int CutsceneIndex() const { return _cutsceneIndex; }

    void SetMatteColor(const engine::Color& color);
    void SetButtonSkipActive(bool enable);
    void SetButtonSkipCallback(std::function<void()> callback);
    void ResetButtonSkipCallback();
    // Deactivates the object spawned before, then clones the template of that name under the
    // animation parent; false, logged, when no template has that name.
    bool SpawnAnimationObject(std::string_view templateName);
    void ResetAnimations();
    engine::GameObject* SpawnedAnimationObject() const { return _spawnedAnimationGo.Get(); }
    // Plays the outro of `data` on the spawned object and calls `hideAll` once it has run to its
    // end (a trigger outro: the first state at normalised time 1; a state outro: that state at
    // normalised time 1). Returns false, doing nothing, when no object is spawned.
    bool PlayOutro(const CutsceneData& data, std::function<void()> hideAll);
    bool IsWatchingOutro() const { return m_outroWatch.IsConnected(); }

    engine::Engine* jEngine = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    assets::TemplateRegistry* jTemplates = nullptr;  // when bound

private:
    engine::GameObject* Part(std::string_view name) const;
    void WatchOutro(const engine::FrameTime& time);

    int _cutsceneIndex = -1;
    engine::ObjectRef<engine::GameObject> _spawnedAnimationGo;
    signals::ScopedConnection m_skipClick;
    signals::ScopedConnection m_outroWatch;
    std::function<void()> m_hideAll;
    bool m_outroIsTrigger = false;
    std::string m_outroState;
};

// Builds the panel's template ("CutscenePanelView"): a full-screen matte that takes every touch,
// the animation parent and the skip button.
void BuildCutscenePanel(engine::GameObject& root);

}  // namespace fd
