/*
 * Drives one showing of the cut-scene panel, from opening to the report that it was skipped.
 * OnShown connects the skip button and starts the record; OnSkip either hands HideAndSendEvent to
 * the view, to run after the outro, or calls it directly; OnHidden undoes what the start changed.
 * The copied record in _lastCutsceneData links these steps, and it is null when nothing was
 * played.
 */
#include "tutorial/guide/story/CutscenePanelMediator.h"

#include <string>

#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "data/resources/ScriptableObjectsManagerJson.h"
#include "data/settings/IGameSettings.h"
#include "platform/engine/Animator.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "tutorial/guide/story/CutsceneData.h"
#include "tutorial/guide/story/CutsceneDataJson.h"
#include "tutorial/guide/story/CutsceneSignals.h"

namespace fd {

void CutscenePanelMediator::Inject(ioc::Injector& in) {
    UIMediator<CutscenePanelView>::Inject(in);
    in(jSoundManager)(jGameSettings)(jSignalOnCutsceneSkipped)(jFrameHooks);
    in.IfBound(jScriptableObjects).IfBound(jCollection);
}

const CutscenesCollectionsAsset& CutscenePanelMediator::Collection() {
    // A bound collection is looked at on each call and is not copied into m_collection.
    if (jCollection != nullptr) {
        return *jCollection;
    }
    if (m_collection == nullptr && jScriptableObjects != nullptr) {
        m_collection = jScriptableObjects->Get<CutscenesCollectionsAsset>();
    }
    // The empty collection is kept too, so the store is not asked again, and the returned
    // reference has an object behind it. Each index then finds no record.
    if (m_collection == nullptr) {
        m_collection = std::make_shared<CutscenesCollectionsAsset>();
    }
    return *m_collection;
}

void CutscenePanelMediator::OnShown() {
    UIMediator<CutscenePanelView>::OnShown();
    CutscenePanelView* view = View();
    if (view == nullptr) {
        return;
    }
    view->SetButtonSkipCallback([this] { OnSkip(); });
    PlayCutscene(view->CutsceneIndex());
}

void CutscenePanelMediator::PlayCutscene(int index) {
    CutscenePanelView* view = View();
    const CutsceneData* data = Collection().GetSceneByIndex(index);
    if (data == nullptr) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "[CutscenePanel] No cut-scene " + std::to_string(index) + " in the collection of " +
                              std::to_string(Collection().Cutscenes.size()) + ": reported as skipped");
        // Without a record OnHidden leaves the music channel and the sound effects alone, as
        // nothing was started here.
        _lastCutsceneData.reset();
        // Hidden at the next frame, once the panel's opening has been reported.
        m_deferredHide =
            jFrameHooks->OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime&) {
                m_deferredHide.Disconnect();
                HideAndSendEvent();
            });
        return;
    }
    // A copy, so that OnSkip and OnHidden do not depend on a pointer into the collection's vector.
    _lastCutsceneData = std::make_shared<const CutsceneData>(*data);
    view->SetMatteColor(data->BackgroundColor);
    view->SetButtonSkipActive(data->Skippable);
    if (!data->clipToPlay.empty() && (!data->MuteBackgroundMusic || jGameSettings->IsMusicEnabled())) {
        jSoundManager->Play(data->clipToPlay, SoundChannel::SoundFX, false);
    }
    if (data->MuteBackgroundMusic) {
        jSoundManager->SetChannelActive(false, SoundChannel::Music);
    }
    // The order of the conditions matters: the object is spawned even when the clip name is empty,
    // and only the playing is left out.
    if (!data->AnimationObject.empty() && view->SpawnAnimationObject(data->AnimationObject) &&
        !data->AnimationClipName.empty()) {
        // Our templates carry no controller that starts them: the intro is played by its name.
        if (auto* animator = view->SpawnedAnimationObject()->GetComponentInChildren<engine::Animator>(true)) {
            animator->Play(data->AnimationClipName, 0);
        }
    }
}

void CutscenePanelMediator::OnSkip() {
    CutscenePanelView* view = View();
    // A second press during the outro is ignored; it would start the outro over.
    if (view == nullptr || view->IsWatchingOutro()) {
        return;
    }
    // Without an outro, or without a spawned object to play it, the skip hides at once.
    if (_lastCutsceneData == nullptr || _lastCutsceneData->OutroAnimationClipName.empty() ||
        !view->PlayOutro(*_lastCutsceneData, [this] { HideAndSendEvent(); })) {
        HideAndSendEvent();
    }
}

// The index is read before Hide, while the view is at hand, and is -1 without one. The signal goes
// out last, so its listeners run after the hide call.
void CutscenePanelMediator::HideAndSendEvent() {
    CutscenePanelView* view = View();
    const int index = view != nullptr ? view->CutsceneIndex() : -1;
    Hide();
    jSignalOnCutsceneSkipped->Dispatch(index);
}

void CutscenePanelMediator::OnHidden() {
    // Drops a hide still waiting for its frame, so a panel hidden earlier by another route does
    // not report a skip afterwards.
    m_deferredHide.Disconnect();
    if (CutscenePanelView* view = View()) {
        view->ResetAnimations();
        view->ResetButtonSkipCallback();
    }
    if (_lastCutsceneData != nullptr && _lastCutsceneData->MuteBackgroundMusic) {
        // The setting is read now rather than at the start, so a player whose music is off does
        // not get it back.
        if (jGameSettings->IsMusicEnabled()) {
            jSoundManager->SetChannelActive(true, SoundChannel::Music);
        }
        if (!_lastCutsceneData->clipToPlay.empty()) {
            jSoundManager->Stop(_lastCutsceneData->clipToPlay, SoundChannel::SoundFX);
        }
    }
    // Cleared only here because the music and clip steps above read it.
    _lastCutsceneData.reset();
    UIMediator<CutscenePanelView>::OnHidden();
}

}  // namespace fd
