#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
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
        // Bound of the wall-clock time a RunUntil waits for answers of real sockets: generous, as a
        // sanitized game on a loaded machine takes many seconds to start.
        std::chrono::seconds deadline{60};
        // The engine's shared random source is seeded with this before anything starts, so that
        // every draw (offsets of bubbles, destinations of cars, hints) is the same in every run.
        std::uint32_t randomSeed = 1;
        // The device: the folder of the game's persistent data (preferences, cached answers). Empty
        // gives a fresh one of this game's own; a second game on the folder of a first one that has
        // gone is the same device started again. With `server.stateDir` shared too, the second
        // game meets the city the first left (see AgainOnTheSameDevice).
        std::filesystem::path dataFolder;

        // Out of line, so that the server's options and the subsystem list are made and copied in
        // WholeGame.cpp and not in every test file.
        Options();
        ~Options();
        Options(const Options& other);
        Options(Options&& other) noexcept;
        Options& operator=(const Options& other);
        Options& operator=(Options&& other) noexcept;
    };

    WholeGame();
    explicit WholeGame(Options options);

    // The options of a game that starts again where the game of `first` stopped: the same device
    // (data folder) and the same server state folder, the agreement already accepted. The folders
    // belong to the caller (the first game's own fresh one goes with it), so both must be set in
    // `first`; the game of those options may only be made once the first is gone.
    static Options AgainOnTheSameDevice(const Options& first);
    ~WholeGame();
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    // Whether the local server is serving (its `LastError` says why not).
    bool ServerStarted() const { return m_started; }

    // Makes the process and loads the first scene; the game runs as frames are ticked.
    void Start();

    // Makes the process as Start does, with `serverUrl` as the game server's address instead of the
    // local server's (a stand-in in front of it, for example).
    void StartAgainst(const std::string& serverUrl);

    // Reads the preferences file again, as the next start of the game would (after the test wrote
    // it); what the fixture set before is replaced by the file's values.
    void ReopenPreferences();

    // Ticks frames of 1/60 s until `done` holds, bounded by the wall clock (real sockets answer in
    // wall time) and by `maxFrames`.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, int maxFrames = 20000);
    // Starts the game and runs it until `done` holds.
    ::testing::AssertionResult StartUntil(const std::function<bool()>& done);
    // The line the game writes when its start has ended: the post-loading chain has made the game
    // ready, or, in a game whose start-up chain cannot run every step, the chain stopped there.
    static constexpr std::string_view kGameReadyLine = "The game is ready";
    static constexpr std::string_view kStartUpStopLine = "Start-up stops before step";
    // How many times a start has ended in this run (a reload starts again).
    std::size_t StartUpEnds() const;
    // Runs until the start-up has reached its end.
    ::testing::AssertionResult StartUpToTheChainsEnd();
    // Starts the game against the local server and runs it until it is ready; a failure names the
    // server's error or carries the game's log.
    ::testing::AssertionResult StartUntilReady();
    // Ticks one frame. A frame first waits for the requests and worker jobs under way to end (see
    // the comment in Tick); a test that holds a worker job itself says so with FramesDoNotWait.
    void Tick(float seconds = 1.0f / 60.0f);
    void FramesDoNotWait() { m_framesWaitForAnswers = false; }
    void RunFrames(int frames);
    // Ticks `seconds` frames of one second each; before each, the local server's clock is set to
    // `serverStart` plus the game's unscaled time and one second, so the server's time moves with
    // the game's.
    void RunServerSeconds(std::int64_t serverStart, int seconds);

    engine::Engine& Engine() { return m_engine; }
    GameProcess& Process() { return *m_process; }
    PlatformServices& Platform() { return m_process->Platform(); }
    localserver::LocalServer& Server() { return m_server; }

    // The root and context of the game scene now loaded; null before it is (or after it went).
    FarrowdaleGameRoot* Root() const;
    FarrowdaleGameContext* Context() const;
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
    bool Press(const engine::GameObject& target);
    // Clicks the descendant of `root` at `path` (names separated by '/'); false when missing.
    bool Press(engine::GameObject& root, std::string_view path);
    // A finger's tap where `target`'s rectangle shows (through the game camera for a widget of a
    // world-space canvas), at its centre or else the nearest point where it lies on top: down, held
    // `holdFrames` frames, up, fed to the platform's pointer state and run frame by frame, so the
    // UI event system's input module and the touch controller hear it as a player's. False, with
    // no touch, when it shows nowhere or is covered wherever it shows.
    bool Tap(const engine::GameObject& target, int holdFrames = 2);

    // The log since the start, without markup, one entry per line.
    std::vector<std::string> LogLines() const;
    const std::vector<engine::LogEntry>& LogEntries() const;
    bool Logged(std::string_view text) const;
    std::size_t LogCount(std::string_view text) const;
    // Dispatches a reload of the game scene and runs until the new context has started again (its
    // start-up chain has reached its end once more).
    ::testing::AssertionResult Reload();

    std::string LogText() const;
    void ClearLog();

    // The requests the server received, and whether one went to `path` (without query).
    std::vector<localserver::RecordedRequest> Requests() const;
    // The requests sent to `path` (without query) with `method`, in order.
    std::vector<localserver::RecordedRequest> RequestsTo(std::string_view method,
                                                         std::string_view path) const;
    std::size_t RequestCount(std::string_view path) const;
    // Runs until the server has seen `count` requests to `path` with `method` (they travel in wall
    // time), bounded by `maxFrames`.
    ::testing::AssertionResult WaitForRequests(std::string_view method, std::string_view path,
                                               std::size_t count, int maxFrames = 3000);
    bool Received(std::string_view path) const;

    // Firebase Analytics events recorded so far with the name `name`.
    std::vector<analytics::FirebaseEvent> FirebaseEvents(std::string_view name);

    // The folder of the game's persistent data and its preferences file.
    std::filesystem::path DataFolder() const;
    std::filesystem::path PrefsPath() const;

private:
    // The server's options with the local server answers of the subsystems added to its families.
    static localserver::LocalServer::Options WithSubsystemAnswers(const Options& options);
    // The test's rebinding, then the start-up chain cut short when the test asks for it.
    std::function<void(FarrowdaleGameContext&)> AfterBindings() const;
    // Makes the process with `serverUrl` as the game server's address and loads the first scene.
    void StartWith(const std::string& serverUrl);

    // This game's process-wide state (the log's channels), made first and gone last, so a game
    // starts with nothing of the one before it.
    engine::Process m_run;
    Options m_options;
    TempFolder m_home;
    localserver::LocalServer m_server;
    bool m_started = false;
    std::unique_ptr<prefs::FilePlayerPrefs> m_prefs;
    engine::ScopedLogCapture m_capture;
    // The captured log without markup, converted once per entry as it grows (a whole-game test
    // asks after every frame whether its start has ended), and how far StartUpEnds has read it.
    const std::vector<std::string>& PlainLines() const;
    mutable std::vector<std::string> m_plainLines;
    mutable std::size_t m_startUpLinesRead = 0;
    mutable std::size_t m_startUpEnds = 0;
    // Whether a frame first waits for the answers and jobs under way (see Tick).
    bool m_framesWaitForAnswers = false;
    engine::Engine m_engine;
    std::unique_ptr<GameProcess> m_process;
};

}  // namespace fd::testing
