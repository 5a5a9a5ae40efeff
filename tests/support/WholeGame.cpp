/*
 * Runs a whole game inside the test program against a local server. The constructor prepares the
 * process-wide state and starts the server; StartWith then makes the process and loads scene 0,
 * and from there each frame, whether asked for by RunUntil, RunFrames or Tap, passes through Tick.
 * Platform, and with it Press, Tap and FirebaseEvents, dereferences the process, so one of the
 * start methods has to come first. Log queries by text share one cache of plain lines, and request
 * queries read the server's own record.
 */
#include "support/WholeGame.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/RichText.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/input/PointerScript.h"
#include "platform/random/Random.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#ifndef FD_SHIPPED_DATA_DIR
#error "the whole-game fixture is built with FD_SHIPPED_DATA_DIR (the source tree's data/)"
#endif

namespace fd::testing {

WholeGame::Options::Options() = default;
WholeGame::Options::~Options() = default;
WholeGame::Options::Options(const Options& other) = default;
WholeGame::Options::Options(Options&& other) noexcept = default;
WholeGame::Options& WholeGame::Options::operator=(const Options& other) = default;
WholeGame::Options& WholeGame::Options::operator=(Options&& other) noexcept = default;

WholeGame::WholeGame() : WholeGame(Options{}) {}

// m_options is declared before m_server, so the server's options are read from the member already
// filled and not from the moved-from parameter.
WholeGame::WholeGame(Options options)
    : m_options(std::move(options)), m_server(WithSubsystemAnswers(m_options)) {
    engine::PlayerPrefs::DeleteAll();
    random::Random::InitState(m_options.randomSeed);
    prefs::DataFolders::SetReadOnlyDataPath(FD_SHIPPED_DATA_DIR);
    prefs::DataFolders::SetPersistentDataPath(DataFolder());
    m_started = m_server.Start();
    // Opened before the flags are set, so the file's values cannot replace them. A flag that is
    // off is not written at all: a value already in the file of a reused data folder stays.
    m_prefs = std::make_unique<prefs::FilePlayerPrefs>(PrefsPath());
    m_prefs->Open();
    if (m_options.agreementAccepted) {
        engine::PlayerPrefs::SetInt("UserAgreementFlagKey", 1);
    }
    if (m_options.dataCollectionAccepted) {
        engine::PlayerPrefs::SetInt("CollectingDataFlagKey", 1);
    }
}

WholeGame::~WholeGame() {
    // The process goes first, while the server, the preferences and the data folders it runs on
    // are still there. Left to member destruction, it would outlast the clean-up below.
    m_process.reset();
    m_server.Stop();
    m_prefs.reset();
    prefs::DataFolders::Reset();
    engine::PlayerPrefs::DeleteAll();
    Logging::ActiveChannels(LoggingChannel::None);
}

void WholeGame::Start() {
    StartWith(m_server.BaseUrl());
    // Turns waiting on at each start, so FramesDoNotWait has an effect only when it is called
    // after this.
    m_framesWaitForAnswers = true;
}

void WholeGame::StartAgainst(const std::string& serverUrl) {
    StartWith(serverUrl);
    m_framesWaitForAnswers = false;
}

void WholeGame::StartWith(const std::string& serverUrl) {
    GameProcess::Options process;
    process.logChannels = m_options.channels;
    process.serverUrl = serverUrl;
    process.afterBindings = AfterBindings();
    process.subsystems = m_options.subsystems;
    m_process = std::make_unique<GameProcess>(m_engine, std::move(process));
    m_process->RegisterScenes();
    m_engine.Scenes().LoadScene(0);
}

void WholeGame::ReopenPreferences() {
    // Released before the new store is made, as assigning over it would keep two stores on the
    // same file for a moment.
    m_prefs.reset();
    m_prefs = std::make_unique<prefs::FilePlayerPrefs>(PrefsPath());
    m_prefs->Open();
}

::testing::AssertionResult WholeGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    const auto deadline = std::chrono::steady_clock::now() + m_options.deadline;
    // The condition is asked after each Tick: one that already holds still costs a frame, and with
    // maxFrames 0 the run fails without asking. The deadline is checked between frames, so a frame
    // that waits in Tick can end past it.
    for (int frame = 0; frame < maxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
        Tick();
        if (done()) {
            return ::testing::AssertionSuccess();
        }
        std::this_thread::yield();
    }
    return ::testing::AssertionFailure() << "the game never got there; its log:\n" << LogText();
}

::testing::AssertionResult WholeGame::StartUntil(const std::function<bool()>& done) {
    Start();
    return RunUntil(done);
}

std::size_t WholeGame::StartUpEnds() const {
    const std::vector<std::string>& lines = PlainLines();
    // Only lines added since the last call are searched. With one ready line among the first 5,
    // the total is 1 and reading resumes at index 5; when a reload brings the log to 8 lines with
    // a second ready line, indexes 5 to 7 are searched and the total becomes 2.
    for (; m_startUpLinesRead < lines.size(); ++m_startUpLinesRead) {
        const std::string& line = lines[m_startUpLinesRead];
        m_startUpEnds += (line.find(kGameReadyLine) != std::string::npos ? 1u : 0u) +
                         (line.find(kStartUpStopLine) != std::string::npos ? 1u : 0u);
    }
    return m_startUpEnds;
}

::testing::AssertionResult WholeGame::StartUpToTheChainsEnd() {
    return StartUntil([this] { return StartUpEnds() > 0; });
}

::testing::AssertionResult WholeGame::StartUntilReady() {
    // A server that is not up is reported at once. After that only the ready line ends the wait;
    // unlike in StartUpToTheChainsEnd, the line of a chain that stops early does not.
    if (!m_started) {
        return ::testing::AssertionFailure() << "the local server did not start: " << m_server.LastError();
    }
    ::testing::AssertionResult ready = StartUntil([this] { return Logged(kGameReadyLine); });
    if (!ready) {
        ready << "\n" << LogText();
    }
    return ready;
}

void WholeGame::Tick(float seconds) {
    // A frame starts once every request sent so far has its answer waiting on the main thread and
    // every worker job has ended, so how many frames pass before an answer is read does not depend
    // on how fast the machine is. Frames do not wait while the local server keeps answers back (a
    // test that holds or delays them), nor for a server in front of it (StartAgainst), nor for a
    // pool the test runs by hand. A wait that runs past its bound (a job that waits for the test)
    // ends the waiting for the rest of the run, so such a test runs as the game does.
    if (m_process != nullptr && m_framesWaitForAnswers && !m_server.MayHoldAnswers()) {
        constexpr std::chrono::seconds kWaitBound{5};
        PlatformServices& platform = m_process->Platform();
        const bool idle = platform.Http().WaitIdleFor(kWaitBound) &&
                          (platform.Workers().IsManual() || platform.Workers().WaitIdleFor(kWaitBound));
        if (!idle) {
            m_framesWaitForAnswers = false;
            std::cerr << "[whole game] a request or worker job ran past " << kWaitBound.count()
                      << " s; frames no longer wait for answers in this run\n";
        }
    }
    m_engine.Tick(seconds);
}

void WholeGame::RunFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        Tick();
    }
}

void WholeGame::RunServerSeconds(std::int64_t serverStart, int seconds) {
    for (int second = 0; second < seconds; ++second) {
        // serverStart stands for the server's time at unscaled time zero, not at this call. With
        // serverStart 1000 and an unscaled time of 4.5, the fraction is cut off and the clock is
        // set to 1000 + 4 + 1 = 1005. It is set before the frame, so requests sent during that
        // frame meet the new time.
        m_server.SetServerTime(serverStart + static_cast<std::int64_t>(m_engine.Time().unscaledTime) + 1);
        Tick(1.0f);
    }
}

::testing::AssertionResult WholeGame::WaitForRequests(std::string_view method, std::string_view path,
                                                      std::size_t count, int maxFrames) {
    // Requests recorded before this call count too; to wait for one more, pass the earlier number
    // plus one.
    return RunUntil([&] { return RequestsTo(method, path).size() >= count; }, maxFrames);
}

FarrowdaleGameRoot* WholeGame::Root() const {
    return m_engine.FindObjectOfType<FarrowdaleGameRoot>();
}

FarrowdaleGameContext* WholeGame::Context() const {
    FarrowdaleGameRoot* root = Root();
    return root != nullptr ? root->GameContext() : nullptr;
}

bool WholeGame::Press(const engine::GameObject& target) {
    return Platform().Events().Click(target);
}

bool WholeGame::Tap(const engine::GameObject& target, int holdFrames) {
    const ui::RectTransform* rect = target.GetComponent<ui::RectTransform>();
    const std::optional<engine::Vector2> centre =
        rect != nullptr ? ui::ShownScreenCenter(*rect) : std::nullopt;
    const std::optional<ui::Rect> bounds = rect != nullptr ? ui::ShownScreenBounds(*rect) : std::nullopt;
    if (!centre || !bounds) {
        return false;
    }
    // The centre, else the nearest point of a grid over the shown rectangle where it lies on top
    // (a player taps the part of a bubble that another does not cover).
    std::vector<engine::Vector2> points{*centre};
    constexpr int kSteps = 4;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            // The 25 points lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of each side, clear of the edges.
            // For a rectangle that starts at x 100 and is 200 wide, the columns are at 120, 160,
            // 200, 240 and 280.
            const float u = 0.1f + 0.8f * static_cast<float>(i) / kSteps;
            const float v = 0.1f + 0.8f * static_cast<float>(j) / kSteps;
            points.push_back({bounds->min.x + bounds->Width() * u, bounds->min.y + bounds->Height() * v});
        }
    }
    // The centre stays first because sorting starts at the second point. Points equally far away
    // keep their grid order, so ties are tried in the same order in every run.
    std::stable_sort(points.begin() + 1, points.end(), [&](engine::Vector2 a, engine::Vector2 b) {
        return (a - *centre).Magnitude() < (b - *centre).Magnitude();
    });
    for (const engine::Vector2& point : points) {
        const engine::GameObject* hit = Platform().Events().RaycastTop(point);
        if (hit == nullptr || !hit->IsChildOf(target)) {
            continue;
        }
        input::PointerScript script(Platform().Pointer());
        script.Press(point).Hold(holdFrames).Release();
        // Each step sets the pointer before the frame that reads it. From here on the result is
        // true, whatever the target does with the touch.
        while (!script.Done()) {
            script.Step();
            Tick();
        }
        RunFrames(1);
        return true;
    }
    return false;
}

bool WholeGame::Press(engine::GameObject& root, std::string_view path) {
    engine::GameObject* target = ui::FindDescendant(root, path);
    return target != nullptr && Press(*target);
}

const std::vector<std::string>& WholeGame::PlainLines() const {
    const std::vector<engine::LogEntry>& entries = m_capture.Entries();
    // The cache's size is the index of the first entry not yet converted. This holds as long as
    // the capture only grows, so ClearLog has to empty both together.
    for (std::size_t index = m_plainLines.size(); index < entries.size(); ++index) {
        m_plainLines.push_back(engine::StripRichText(entries[index].message));
    }
    return m_plainLines;
}

std::vector<std::string> WholeGame::LogLines() const {
    return PlainLines();
}

const std::vector<engine::LogEntry>& WholeGame::LogEntries() const {
    return m_capture.Entries();
}

bool WholeGame::Logged(std::string_view text) const {
    return LogCount(text) > 0;
}

std::size_t WholeGame::LogCount(std::string_view text) const {
    const std::vector<std::string>& lines = PlainLines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

::testing::AssertionResult WholeGame::Reload() {
    // Held until the end, so the new signal cannot take the old one's address and the comparison
    // below tells the two contexts apart. Get gives null while no context is there, so null does
    // not count as reloaded.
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

std::string WholeGame::LogText() const {
    std::string text;
    for (const std::string& line : PlainLines()) {
        text += line;
        text += '\n';
    }
    return text;
}

void WholeGame::ClearLog() {
    m_capture.Clear();
    m_plainLines.clear();
    m_startUpLinesRead = 0;
    m_startUpEnds = 0;
}

std::vector<localserver::RecordedRequest> WholeGame::Requests() const {
    return m_server.Requests();
}

std::vector<localserver::RecordedRequest> WholeGame::RequestsTo(std::string_view method,
                                                                std::string_view path) const {
    std::vector<localserver::RecordedRequest> found;
    for (localserver::RecordedRequest& request : m_server.Requests()) {
        if (request.method == method && request.path == path) {
            found.push_back(std::move(request));
        }
    }
    return found;
}

std::size_t WholeGame::RequestCount(std::string_view path) const {
    const auto requests = m_server.Requests();
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(),
                                                  [&](const auto& request) { return request.path == path; }));
}

bool WholeGame::Received(std::string_view path) const {
    return RequestCount(path) > 0;
}

std::vector<analytics::FirebaseEvent> WholeGame::FirebaseEvents(std::string_view name) {
    std::vector<analytics::FirebaseEvent> events;
    for (const auto& event : Platform().FirebaseAnalytics().Events()) {
        if (event.name == name) {
            events.push_back(event);
        }
    }
    return events;
}

std::filesystem::path WholeGame::DataFolder() const {
    return m_options.dataFolder.empty() ? m_home.Path() / "persistent" : m_options.dataFolder;
}

WholeGame::Options WholeGame::AgainOnTheSameDevice(const Options& first) {
    // An empty dataFolder is copied as empty and would give the second game a fresh folder, not
    // the first one's.
    Options again = first;
    again.agreementAccepted = true;
    again.dataCollectionAccepted = true;
    return again;
}

std::filesystem::path WholeGame::PrefsPath() const {
    return DataFolder() / prefs::FilePlayerPrefs::kDefaultFileName;
}

localserver::LocalServer::Options WholeGame::WithSubsystemAnswers(const Options& options) {
    localserver::LocalServer::Options server = options.server;
    for (const Subsystem& subsystem : options.subsystems) {
        if (subsystem.localServerAnswers != nullptr) {
            server.families.emplace_back(subsystem.localServerAnswers);
        }
    }
    return server;
}

std::function<void(FarrowdaleGameContext&)> WholeGame::AfterBindings() const {
    // Captures copies and not the fixture, so the function handed to the process does not depend
    // on its members.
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
            // With stopBefore 11, step 11 loses its add and carries the reason, while the other
            // steps stay as they are. A number that no step has leaves the list unchanged, so
            // nothing is cut.
            if (step.number == stopBefore) {
                step.add = nullptr;
                step.missing = kLeftOut;
            }
        }
        // The regular sequence is already bound to this signal by now, so it is taken off before
        // the altered one is bound.
        context.GetCommandBinder().Unbind<StartInitApplicationSignal>();
        BindStartUpSequence(context.GetCommandBinder(), context.GetInjectionBinder(), steps);
    };
}

}  // namespace fd::testing
