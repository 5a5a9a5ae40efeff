#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/tutorial/configurable/SimpleCutsceneSignals.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"

namespace fd {

class ITimer;
class ShowWindowSignal;
class SignalOnCutsceneCompleted;
class SignalOnCutsceneSkipped;
class WindowClosedSignal;

// Plays cut-scene `CutsceneIndex` of the collection in the full-screen cut-scene panel, with the
// HUD hidden, and completes one second after the panel has finished (played to its end, skipped
// or closed), with the HUD back. Reports of other cut-scenes and closings of other panels are
// ignored. The finalize timers belong to the action: its deactivation ends them, and a late one
// does nothing.
class TutorialActionCutscene final : public TutorialAction {
public:
    ~TutorialActionCutscene() override;
    void Inject(ioc::Injector& in) override;
    void SetCutsceneId(int cutsceneId) { CutsceneIndex = cutsceneId; }
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionCutscene"; }

    void OnCutsceneCompleted(int index);
    void OnCutsceneSkipped(int index);
    void OnWindowClosed(std::type_index closedWindowType);
    void FinalizeAction();

    int CutsceneIndex = 0;

    ShowWindowSignal* jShowWindowSignal = nullptr;
    WindowClosedSignal* jWindowClosedSignal = nullptr;
    SignalOnCutsceneCompleted* jSignalOnCutsceneCompleted = nullptr;
    SignalOnCutsceneSkipped* jSignalOnCutsceneSkipped = nullptr;

private:
    void CancelTimers();

    signals::ConnectionGroup m_listeners;
    std::vector<std::shared_ptr<ITimer>> m_finalizeTimers;
};

// Asks the map to play simple cut-scene `SimpleCutsceneId` and completes when the map reports that
// same scene ended; other ids are ignored. The listener is in place before the request goes out.
class TutorialActionSimpleCutscene final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionSimpleCutscene"; }
    void OnSimpleCutsceneEnded(fd::SimpleCutsceneId id);

    fd::SimpleCutsceneId SimpleCutsceneId = fd::SimpleCutsceneId::Duvi_InTheTower;

    SignalStartSimpleCutscene* jSignalStartSimpleCutscene = nullptr;
    SignalOnSimpleCutsceneEnded* jSignalOnSimpleCutsceneEnded = nullptr;

private:
    signals::ScopedConnection m_ended;
};

}  // namespace fd
