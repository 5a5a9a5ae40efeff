/*
 * Lets a test decide when each request is answered and when its converted answer arrives. SetUp
 * points the queue, facade and serializer at the fixture's fakes. A request then ends in the
 * transport's Send, which only stores it; Answer later runs the stored completion, and
 * DeliverConversions waits for the pool and ticks the dispatcher. Results gather in the fixture's
 * lists, so a test acts first and looks at those lists afterwards.
 */
#include "server/ServerTestDoubles.h"

namespace fd::test {

RecordingTransport::RecordingTransport() = default;
RecordingTransport::~RecordingTransport() = default;
ScriptedClientEnvironment::ScriptedClientEnvironment() = default;
ScriptedClientEnvironment::~ScriptedClientEnvironment() = default;
RecordingPopupManager::RecordingPopupManager() = default;
RecordingPopupManager::~RecordingPopupManager() = default;
MemoryLocalDataManager::MemoryLocalDataManager() = default;
MemoryLocalDataManager::~MemoryLocalDataManager() = default;
ServerFixture::ServerFixture() = default;
ServerFixture::~ServerFixture() = default;

void ServerFixture::SetUp() {
    engine::PlayerPrefs::DeleteAll();
    Logging::ActiveChannels(LoggingChannel::All);
    prefs.DeviceId("device-1");
    build.BundleVersion(12);
    // The server entry must exist before the next line writes its address through it.
    network._currentServer.emplace();
    // PathOf cuts off this same address by its length, so the two literals must change together.
    network._currentServer->GameServerUrl = "https://game.example";

    queue.jTransport = &transport;
    queue.jServerCommunicator = &communicator;
    queue.jNetworkSettings = &network;
    queue.jTimerManager = &timers;
    queue.jPopupManager = &popups;
    queue.jGamePrefs = &prefs;
    queue.jSignalReloadApplication = &reload;
    queue.jPlayerExperience = &player;
    queue.jPlayerResources = &player;
    queue.jBuildSettings = &build;
    queue.jClientEnvironment = &environment;
    queue.jLocalDataManager = &localData;
    queue.jStringSerializer = &serializer;
    communicator.Wire({&queue, &serializer, &localData, &prefs, &build, &network, &reload, &timers});
    serializer.jWorkerPool = &pool;
    conversionFailures = serializer.ConversionFailed().AddListener(
        [this](const DeserializationFailure& failure) { failedConversions.push_back(failure); });

    errorConnection = communicator.ErrorReceived().AddListener(
        [this](const std::shared_ptr<IErrorData>& error) { errors.push_back(error); });
}

void ServerFixture::TearDown() {
    // Jobs still on the pool end before logging is switched off and the preferences are wiped.
    pool.WaitIdle();
    Logging::ActiveChannels(LoggingChannel::None);
    engine::PlayerPrefs::DeleteAll();
}

void ServerFixture::DeliverConversions(int limit) {
    ASSERT_TRUE(pool.WaitIdleFor(std::chrono::seconds(30))) << "conversions did not finish";
    // Stops at the first tick with nothing pending. A conversion started by a delivered result is
    // not waited for again, as the pool is awaited just once, above.
    for (int tick = 0; tick < limit && serializer.PendingCompletions() > 0; ++tick) {
        serializer.DispatcherWorker();
    }
    ASSERT_EQ(serializer.PendingCompletions(), 0u) << "conversions still waiting after " << limit << " ticks";
}

void ServerFixture::QueueGet(const std::string& path, std::optional<RequestParameters> parameters) {
    queue.SendRequest(
        RequestMethod::GET, std::move(parameters), path,
        [this](const std::string& answer) { answers.push_back(answer); },
        [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
}

void RecordingTransport::Send(TransportRequest request, Completion completion) {
    calls.push_back({std::move(request), std::move(completion), false});
}

void RecordingTransport::Answer(std::size_t call, TransportResponse response) {
    ASSERT_LT(call, calls.size()) << "no request " << call << " was sent";
    ASSERT_FALSE(calls[call].answered) << "request " << call << " answered twice";
    // Set before the completion runs, so a nested Answer for the same call fails too.
    calls[call].answered = true;
    // The copy is needed because a nested Send appends to calls, which may reallocate and destroy
    // the stored function while it runs.
    auto completion = calls[call].completion;  // the completion may send more requests
    completion(std::move(response));
}

void RecordingTransport::AnswerLast(long status, std::string body, TransportHeaders headers) {
    ASSERT_FALSE(calls.empty()) << "nothing was sent";
    Answer(calls.size() - 1, Reply(status, std::move(body), std::move(headers)));
}

TransportResponse RecordingTransport::Reply(long status, std::string body, TransportHeaders headers) {
    TransportResponse response;
    response.statusCode = status;
    response.hasHeaders = true;
    response.headers = std::move(headers);
    // Appended after the caller's headers, so a Content-Type passed in stays first in the list.
    response.headers.emplace_back("Content-Type", "application/json");
    response.body = std::move(body);
    return response;
}

TransportResponse RecordingTransport::NoAnswer(std::string error) {
    TransportResponse response;
    response.error = std::move(error);
    return response;
}

// Names are compared exactly, case included, and the first match wins; an unknown call index
// throws from at().
std::string RecordingTransport::HeaderOf(std::size_t call, std::string_view name) const {
    for (const auto& [key, value] : calls.at(call).request.headers) {
        if (key == name) {
            return value;
        }
    }
    return "<absent>";
}

std::string ScriptedClientEnvironment::NewUuid() {
    ++uuids;
    // 36 characters and the terminator; the first id ends in 000000000001.
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", uuids);
    return text;
}

}  // namespace fd::test
