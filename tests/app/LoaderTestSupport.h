/*
 * Gives loader panel tests a UI scene with the platform's services, in which the sound, settings
 * and tutorial services are doubles that a test can set or read. SetUp binds these doubles, makes
 * the UI manager and the mediator container, and starts counting post-loading actions. A test then
 * shows the panel by signal, advances the engine in fixed frames, and reads the view through the
 * manager and the progress through the mediator. The mediator is reached through the container's
 * object, so its progress stays readable after the panel hides.
 */
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/loader/LoaderPanelMediator.h"
#include "app/loader/LoaderPanelView.h"
#include "app/loader/SignalOnRequestError.h"
#include "app/root/PlatformServices.h"
#include "app/startup/SignalPostLoadingAction.h"
#include "contracts/app/startup/AuthorizationStartedSignal.h"
#include "contracts/app/startup/AuthorizationSuccessSignal.h"
#include "contracts/app/startup/GameDataLoadedSignal.h"
#include "contracts/app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/sound/ISoundManager.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/IGameSettings.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Label.h"
#include "support/GameContext.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd::test {

// Records what is played, stopped and switched; plays nothing.
class SoundCallRecorder final : public ISoundManager {
public:
    // Writes the call as "play <clip> <channel>", with " looped" added when it loops. The finished
    // callback is dropped, so nothing that waits for a clip to end will be called, and callers get
    // a null source.
    SoundSource* Play(const std::string& clip, SoundChannel channel, bool looped, FinishedCallback) override {
        calls.push_back("play " + clip + " " + ToString(channel) + (looped ? " looped" : ""));
        return nullptr;
    }
    // Same format with the enum's number in place of a name; expected strings must be built with
    // the same cast.
    SoundSource* Play(SfxSoundTypes clip, SoundChannel channel, bool looped, FinishedCallback) override {
        calls.push_back("play " + std::to_string(static_cast<int>(clip)) + " " + ToString(channel) +
                        (looped ? " looped" : ""));
        return nullptr;
    }
    // Solo plays leave no entry, nor do the empty stop methods below, so a test cannot conclude
    // from `calls` that they did not happen.
    SoundSource* PlaySolo(SfxSoundTypes, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    void StopChannel(SoundChannel) override {}
    void Stop(SfxSoundTypes clip, SoundChannel channel) override {
        calls.push_back("stop " + std::to_string(static_cast<int>(clip)) + " " + ToString(channel));
    }
    void Stop(const std::string&, SoundChannel) override {}
    void StopSolo(SfxSoundTypes, SoundChannel) override {}
    void PlayPlaylist(const std::string&, bool) override {}
    void StopPlaylist() override { calls.emplace_back("stop playlist"); }
    // Records "on " or "off " and the channel, for example "off SoundFX".
    void SetChannelActive(bool isOn, SoundChannel channel) override {
        calls.push_back(std::string(isOn ? "on " : "off ") + ToString(channel));
    }
    // In call order, and growing for the whole test unless the test clears it.
    std::vector<std::string> calls;
};

// Only the effects and graphic-changed flags are stored; the other getters give fixed answers and
// their setters ignore the value.
class FakeGameSettings final : public IGameSettings {
public:
    bool IsMusicEnabled() override { return true; }
    void IsMusicEnabled(bool) override {}
    bool IsEffectsEnabled() override { return effects; }
    void IsEffectsEnabled(bool value) override { effects = value; }
    bool IsPushNotificationsEnabled() override { return true; }
    void IsPushNotificationsEnabled(bool) override {}
    bool IsHighQualityGraphic() override { return false; }
    void IsHighQualityGraphic(bool) override {}
    bool GraphicWasChanged() override { return graphicWasChanged; }
    void GraphicWasChanged(bool value) override { graphicWasChanged = value; }
    bool HighQualityAvailable() const override { return true; }
    bool IsEnabled(SettingsToggleType) override { return false; }
    void SetEnabled(SettingsToggleType, bool) override {}
    bool effects = true;
    bool graphicWasChanged = false;
};

// A general tutorial whose pending step data the test sets (null: no data).
class FakeGeneralTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    // Null and an empty list are different answers: null means no data, whatever `steps` holds.
    // The pointer leads to the member itself, so later changes to `steps` are visible through it.
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override {
        return hasData ? &steps : nullptr;
    }
    bool NeedDisableHighlightSector() const override { return disableSector; }
    void NeedDisableHighlightSector(bool value) override { disableSector = value; }
    bool NeedDisableHighlightProductForSector() const override { return disableProduct; }
    void NeedDisableHighlightProductForSector(bool value) override { disableProduct = value; }
    bool disableSector = false;
    bool disableProduct = false;
    bool hasData = false;
    std::vector<std::shared_ptr<StepData>> steps;
};

// The services of the loader panel's mediator; they outlive the scene, which may hide the panel
// while it goes.
struct LoaderServices {
    // These sit in a struct of their own because base classes are destroyed in reverse order: as
    // the fixture's first base, it goes after the scene and after the fixture's members.
    SoundCallRecorder sound;
    FakeGameSettings gameSettings;
    BuildSettings buildSettings;
    FakeGeneralTutorial tutorial;
};

// The UI scene in a game context with the platform's services: its binding groups register the
// loader panel (its template and its mediator on the mediator container) and bind its signals;
// the services its mediator takes are doubles. The UI manager takes its panels from the
// platform's templates, as in the game. Frames are 0.1 s.
class LoaderPanelFixture : protected LoaderServices, public testing::UiSceneFixture {
protected:
    // Tests count on this value: they take 80 frames for 8 seconds and work out the bar's step
    // with the same 0.1. Changing it here alone would break them.
    static constexpr float kFrame = 0.1f;

    PlatformServices* Platform() override { return &platform; }
    void BeforeContextStarts(testing::GameContextValues& values) override {
        // The context gets a pointer without ownership; the object stays with LoaderServices, so a
        // test can still switch its flags after the start.
        values.buildSettings = testing::Unowned<IBuildSettings>(buildSettings);
        SceneUiManager().SetTemplates(&platformTemplates);
    }

    // The base goes first because the bindings below need its context. The doubles are bound
    // before a test can show the panel, so its mediator is built with them.
    void SetUp() override {
        UiSceneFixture::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // Binds the fixture's own objects, which lets a test change a setting or read the recorded
        // calls at any moment.
        binder.Bind<ISoundManager>().ToValue(sound);
        binder.Bind<IGameSettings>().ToValue(gameSettings);
        binder.Bind<IGeneralTutorial>().ToValue(tutorial);
        MakeManager();
        container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
        postLoading = Instance<SignalPostLoadingAction>().AddListener([this]() { ++postLoadingActions; });
    }

    // An empty argument means a plain show. An action has to be passed as std::function<void()>,
    // since std::any keeps the exact type and a bare lambda would be stored as its own closure
    // type.
    void ShowLoader(std::any argument = {}) {
        Instance<ShowWindowSignal>().Dispatch(typeid(LoaderPanelView), std::move(argument));
    }
    LoaderPanelView* Loader() const { return manager->GetActiveView<LoaderPanelView>(); }
    bool LoaderVisible() const { return manager->IsViewVisible(typeid(LoaderPanelView)); }
    // Dereferences without a check, so the panel must have been shown once before this, Progress
    // or SettleBar is used.
    LoaderPanelMediator& Mediator() const {
        return *container->GetGameObject().GetComponent<LoaderPanelMediator>();
    }
    float Progress() const { return Mediator().CurrentProgress(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }
    // Ticks until the bar stands still (two equal frames), at most `limit` frames.
    void SettleBar(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            const float before = Progress();
            engine.Tick(kFrame);
            // A bar that has not begun to move also counts as still, so call this after the signal
            // that starts the run. A full run from 0 to 1 takes about 67 frames at 0.015, well
            // below the limit.
            if (Progress() == before) {
                return;
            }
        }
        ADD_FAILURE() << "the bar did not stop within " << limit << " frames";
    }
    // The text of the label at `path`, shown or not.
    std::string Text(std::string_view path) const {
        engine::GameObject* part = ui::FindDescendant(Loader()->GetGameObject(), path);
        const ui::Label* label = part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
        // A missing label yields a text that names the path, so the comparison fails readably
        // instead of crashing.
        return label != nullptr ? label->Text() : std::string("<no label at " + std::string(path) + ">");
    }
    // Whether the part at `path` is active in the hierarchy.
    bool PartShown(std::string_view path) const {
        engine::GameObject* part = ui::FindDescendant(Loader()->GetGameObject(), path);
        // False for a missing part as well as for one that is inactive or below an inactive
        // parent.
        return part != nullptr && part->ActiveInHierarchy();
    }

    // Built on the engine of the base fixture, and declared before the templates, which take a
    // reference from it.
    PlatformServices platform{engine};
    RegistryPanelTemplates platformTemplates{platform.Templates()};
    UIMediatorContainer* container = nullptr;
    // Declared before the connection whose listener raises it, so the connection is closed first
    // when the fixture goes.
    int postLoadingActions = 0;
    signals::ScopedConnection postLoading;
};

}  // namespace fd::test
