#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/FarrowdaleGameRoot.h"
#include "app/root/GameScenes.h"
#include "app/root/PlatformServices.h"
#include "app/startup/StartUpSequence.h"
#include "core/logging/Logging.h"
#include "localserver/LocalServer.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Process.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/DataFolders.h"
#include "platform/prefs/FilePlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiQueries.h"
#include "support/TempFolder.h"
#include "support/TestTreeSubsystems.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

#ifndef FD_SHIPPED_DATA_DIR
#error "a test program that uses the whole game defines FD_SHIPPED_DATA_DIR (the source tree's data/)"
#endif

namespace fd::testing {

// The game as the executable runs it, for tests: `GameProcess` with both scenes, the shipped data,
// the platform stand-ins and the real context with every subsystem (the game's and the test
// tree's), against the local game server started in-process on a loopback port, with the
// preferences in a file of a fresh data folder. The test drives frames, presses buttons through the event
// system and reads the log (without markup), the analytics records and the server's recorded requests.
//
// A test double replaces a bound service by binding its key again in `Options::rebind`, which runs
// once the real groups have bound. Main thread only; one at a time (the engine log, the preference
// store and the data folders are process-wide).
class WholeGame {
public:
    // The start-up step that loads the player's profile; the balance and the city follow it.
    static constexpr int kBeforeThePlayersData = 11;
    static constexpr int kWholeStart = 0;

    struct Options {
        // The player accepted the agreement and data collection on an earlier start; without it
        // the chain waits at the agreement.
        bool agreementAccepted = true;
        bool dataCollectionAccepted = true;
        LoggingChannel channels =
            LoggingChannel::Debug | LoggingChannel::Core | LoggingChannel::Commands | LoggingChannel::Network;
        // Runs in every game context after its subsystems have bound (see GameProcess::Options).
        std::function<void(FarrowdaleGameContext&)> rebind;
        // Set up the server before it starts (its options); the default serves the sample data.
        // The local server answers of the subsystems below are added to its families.
        localserver::LocalServer::Options server;
        // The subsystems the game runs beside its own: by default those the folders of this test
        // program declare (fd_subsystem with PROGRAM), each with its templates, its registration in
        // every context and its local server answers.
        std::vector<Subsystem> subsystems = TestTreeSubsystems();
        // When above 0, the start-up chain ends before this step, saying so ("Start-up stops before
        // step N"). By default it stops before the player's profile and the balance are loaded, and
        // the test drives the loads it is about itself; 0 runs the whole start to the game being
        // ready, as the executable does.
        int startUpStopsBefore = kBeforeThePlayersData;
        // Bound of the wall-clock time a RunUntil waits for answers of real sockets.
        std::chrono::seconds deadline{20};
    };

    WholeGame() : WholeGame(Options{}) {}
    explicit WholeGame(Options options)
        : m_options(std::move(options)), m_server(WithSubsystemAnswers(m_options)) {
        engine::PlayerPrefs::DeleteAll();
        prefs::DataFolders::SetReadOnlyDataPath(FD_SHIPPED_DATA_DIR);
        prefs::DataFolders::SetPersistentDataPath(m_home.Path() / "persistent");
        m_started = m_server.Start();
        m_prefs = std::make_unique<prefs::FilePlayerPrefs>(PrefsPath());
        m_prefs->Open();
        if (m_options.agreementAccepted) {
            engine::PlayerPrefs::SetInt("UserAgreementFlagKey", 1);
        }
        if (m_options.dataCollectionAccepted) {
            engine::PlayerPrefs::SetInt("CollectingDataFlagKey", 1);
        }
    }
    ~WholeGame() {
        m_process.reset();
        m_server.Stop();
        m_prefs.reset();
        prefs::DataFolders::Reset();
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::None);
    }
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    // Whether the local server is serving (its `LastError` says why not).
    bool ServerStarted() const { return m_started; }

    // Makes the process and loads the first scene; the game runs as frames are ticked.
    void Start() {
        GameProcess::Options process;
        process.logChannels = m_options.channels;
        process.serverUrl = m_server.BaseUrl();
        process.afterBindings = AfterBindings();
        process.subsystems = m_options.subsystems;
        m_process = std::make_unique<GameProcess>(m_engine, std::move(process));
        m_process->RegisterScenes();
        m_engine.Scenes().LoadScene(0);
    }

    // Makes the process as Start does, with `serverUrl` as the game server's address instead of the
    // local server's (a stand-in in front of it, for example).
    void StartAgainst(const std::string& serverUrl) {
        GameProcess::Options process;
        process.logChannels = m_options.channels;
        process.serverUrl = serverUrl;
        process.afterBindings = AfterBindings();
        process.subsystems = m_options.subsystems;
        m_process = std::make_unique<GameProcess>(m_engine, std::move(process));
        m_process->RegisterScenes();
        m_engine.Scenes().LoadScene(0);
    }

    // Reads the preferences file again, as the next start of the game would (after the test wrote
    // it); what the fixture set before is replaced by the file's values.
    void ReopenPreferences() {
        m_prefs.reset();
        m_prefs = std::make_unique<prefs::FilePlayerPrefs>(PrefsPath());
        m_prefs->Open();
    }

    // Ticks frames of 1/60 s until `done` holds, bounded by the wall clock (real sockets answer in
    // wall time) and by `maxFrames`.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, int maxFrames = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + m_options.deadline;
        for (int frame = 0; frame < maxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
            Tick();
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            std::this_thread::yield();
        }
        return ::testing::AssertionFailure() << "the game never got there; its log:\n" << LogText();
    }
    // Starts the game and runs it until `done` holds.
    ::testing::AssertionResult StartUntil(const std::function<bool()>& done) {
        Start();
        return RunUntil(done);
    }
    // The line the game writes when its start has ended: the post-loading chain has made the game
    // ready, or, in a game whose start-up chain cannot run every step, the chain stopped there.
    static constexpr std::string_view kGameReadyLine = "The game is ready";
    static constexpr std::string_view kStartUpStopLine = "Start-up stops before step";
    // How many times a start has ended in this run (a reload starts again).
    std::size_t StartUpEnds() const { return LogCount(kGameReadyLine) + LogCount(kStartUpStopLine); }
    // Runs until the start-up has reached its end.
    ::testing::AssertionResult StartUpToTheChainsEnd() {
        return StartUntil([this] { return StartUpEnds() > 0; });
    }
    void Tick(float seconds = 1.0f / 60.0f) { m_engine.Tick(seconds); }
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Tick();
        }
    }

    engine::Engine& Engine() { return m_engine; }
    GameProcess& Process() { return *m_process; }
    PlatformServices& Platform() { return m_process->Platform(); }
    localserver::LocalServer& Server() { return m_server; }

    // The root and context of the game scene now loaded; null before it is (or after it went).
    FarrowdaleGameRoot* Root() const { return m_engine.FindObjectOfType<FarrowdaleGameRoot>(); }
    FarrowdaleGameContext* Context() const {
        FarrowdaleGameRoot* root = Root();
        return root != nullptr ? root->GameContext() : nullptr;
    }
    // What the running context serves for `T` (throws ioc::BindingError when it is not bound).
    template <typename T>
    std::shared_ptr<T> Get(const ioc::BindingName& name = {}) const {
        FarrowdaleGameContext* context = Context();
        if (context == nullptr) {
            return nullptr;
        }
        return context->GetInjectionBinder().GetInstance<T>(name);
    }
    // The first active component of type T in the loaded scene, or null.
    template <typename T>
    T* Find(bool includeInactive = false) const {
        return m_engine.FindObjectOfType<T>(includeInactive);
    }

    // Clicks `target` through the UI event system, as a finger would; false when it is not hit.
    bool Press(const engine::GameObject& target) { return Platform().Events().Click(target); }
    // Clicks the descendant of `root` at `path` (names separated by '/'); false when missing.
    bool Press(engine::GameObject& root, std::string_view path) {
        engine::GameObject* target = ui::FindDescendant(root, path);
        return target != nullptr && Press(*target);
    }

    // The log since the start, without markup, one entry per line.
    std::vector<std::string> LogLines() const { return m_capture.PlainMessages(); }
    const std::vector<engine::LogEntry>& LogEntries() const { return m_capture.Entries(); }
    bool Logged(std::string_view text) const { return LogCount(text) > 0; }
    std::size_t LogCount(std::string_view text) const {
        const std::vector<std::string> lines = LogLines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    // Dispatches a reload of the game scene and runs until the new context has started again (its
    // start-up chain has reached its end once more).
    ::testing::AssertionResult Reload() {
        const std::shared_ptr<SignalReloadApplication> reload = Get<SignalReloadApplication>();
        if (reload == nullptr) {
            return ::testing::AssertionFailure() << "no reload signal";
        }
        const std::size_t starts = StartUpEnds();
        reload->Dispatch();
        if (!RunUntil([&] {
                return Get<SignalReloadApplication>() != nullptr && Get<SignalReloadApplication>() != reload;
            })) {
            return ::testing::AssertionFailure() << "the scene was not loaded again";
        }
        if (!RunUntil([&] { return StartUpEnds() > starts; })) {
            return ::testing::AssertionFailure() << "the game did not start again";
        }
        return ::testing::AssertionSuccess();
    }

    std::string LogText() const {
        std::string text;
        for (const std::string& line : LogLines()) {
            text += line;
            text += '\n';
        }
        return text;
    }
    void ClearLog() { m_capture.Clear(); }

    // The requests the server received, and whether one went to `path` (without query).
    std::vector<localserver::RecordedRequest> Requests() const { return m_server.Requests(); }
    std::size_t RequestCount(std::string_view path) const {
        const auto requests = m_server.Requests();
        return static_cast<std::size_t>(std::count_if(
            requests.begin(), requests.end(), [&](const auto& request) { return request.path == path; }));
    }
    bool Received(std::string_view path) const { return RequestCount(path) > 0; }

    // Firebase Analytics events recorded so far with the name `name`.
    std::vector<analytics::FirebaseEvent> FirebaseEvents(std::string_view name) {
        std::vector<analytics::FirebaseEvent> events;
        for (const auto& event : Platform().FirebaseAnalytics().Events()) {
            if (event.name == name) {
                events.push_back(event);
            }
        }
        return events;
    }

    // The folder of the game's persistent data and its preferences file.
    std::filesystem::path DataFolder() const { return m_home.Path() / "persistent"; }
    std::filesystem::path PrefsPath() const {
        return DataFolder() / prefs::FilePlayerPrefs::kDefaultFileName;
    }

private:
    // The test's rebinding, then the start-up chain cut short when the test asks for it.
    // The server's options with the local server answers of the subsystems added to its families.
    static localserver::LocalServer::Options WithSubsystemAnswers(const Options& options) {
        localserver::LocalServer::Options server = options.server;
        for (const Subsystem& subsystem : options.subsystems) {
            if (subsystem.localServerAnswers != nullptr) {
                server.families.emplace_back(subsystem.localServerAnswers);
            }
        }
        return server;
    }

    std::function<void(FarrowdaleGameContext&)> AfterBindings() const {
        return [rebind = m_options.rebind,
                stopBefore = m_options.startUpStopsBefore](FarrowdaleGameContext& context) {
            if (rebind) {
                rebind(context);
            }
            if (stopBefore <= 0) {
                return;
            }
            static constexpr std::string_view kLeftOut = "left out by this test";
            std::vector<StartUpStep> steps(StartUpSteps().begin(), StartUpSteps().end());
            for (StartUpStep& step : steps) {
                if (step.number == stopBefore) {
                    step.add = nullptr;
                    step.missing = kLeftOut;
                }
            }
            context.GetCommandBinder().Unbind<StartInitApplicationSignal>();
            BindStartUpSequence(context.GetCommandBinder(), context.GetInjectionBinder(), steps);
        };
    }

    // This game's process-wide state (the log's channels), made first and gone last, so a game
    // starts with nothing of the one before it.
    engine::Process m_run;
    Options m_options;
    TempFolder m_home;
    localserver::LocalServer m_server;
    bool m_started = false;
    std::unique_ptr<prefs::FilePlayerPrefs> m_prefs;
    engine::ScopedLogCapture m_capture;
    engine::Engine m_engine;
    std::unique_ptr<GameProcess> m_process;
};

}  // namespace fd::testing
