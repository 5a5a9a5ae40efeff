#pragma once

#include <memory>

#include "tutorial/guide/story/CutscenePanelView.h"
#include "ui/framework/UIMediator.h"

namespace fd {

class IGameSettings;
class ISoundManager;
class ScriptableObjectsManager;
class SignalOnCutsceneSkipped;
struct CutscenesCollectionsAsset;

// Plays the cut-scene whose index the panel is opened with: the matte's colour, the skip button
// when skippable, its clip (unless it mutes the music while the player's music is off), the
// music off while it shows, the animated object. A skip plays the outro when the cut-scene has one
// and a spawned object, then hides the panel and dispatches SignalOnCutsceneSkipped with the
// index; without either it hides and reports at once. An index outside the collection is logged
// and reported as skipped at once, so that the step waiting for it goes on.
class CutscenePanelMediator final : public UIMediator<CutscenePanelView> {
public:
    void Inject(ioc::Injector& in) override;

    ISoundManager* jSoundManager = nullptr;
    IGameSettings* jGameSettings = nullptr;
    ScriptableObjectsManager* jScriptableObjects = nullptr;
    // A collection bound in the context stands for the settings asset (the game binds none).
    CutscenesCollectionsAsset* jCollection = nullptr;
    SignalOnCutsceneSkipped* jSignalOnCutsceneSkipped = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void PlayCutscene(int index);
    void OnSkip();
    void HideAndSendEvent();
    // The game's collection, loaded on first use and kept; an empty one when the store has none.
    const CutscenesCollectionsAsset& Collection();

    std::shared_ptr<const CutsceneData> _lastCutsceneData;
    std::shared_ptr<CutscenesCollectionsAsset> m_collection;
    signals::ScopedConnection m_deferredHide;
};

}  // namespace fd
