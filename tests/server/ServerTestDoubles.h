#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "contracts/server/IErrorData.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/prefs/GamePrefs.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/SerializationConverters.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/tasks/WorkerPool.h"
#include "server/FacadeUnderTest.h"
#include "server/IClientEnvironment.h"
#include "server/IServerTransport.h"
#include "server/MServerRequest.h"
#include "server/ServerCommunicator.h"
#include "server/ServerFakes.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {

// Records every request; the test answers them one by one, in any order.
class RecordingTransport final : public IServerTransport {
public:
    struct Call {
        TransportRequest request;
        Completion completion;
        bool answered = false;
    };

    void Send(TransportRequest request, Completion completion) override {
        calls.push_back({std::move(request), std::move(completion), false});
    }

    void Answer(std::size_t call, TransportResponse response) {
        ASSERT_LT(call, calls.size()) << "no request " << call << " was sent";
        ASSERT_FALSE(calls[call].answered) << "request " << call << " answered twice";
        calls[call].answered = true;
        auto completion = calls[call].completion;  // the completion may send more requests
        completion(std::move(response));
    }
    void AnswerLast(long status, std::string body,
                    std::vector<std::pair<std::string, std::string>> headers = {}) {
        ASSERT_FALSE(calls.empty()) << "nothing was sent";
        Answer(calls.size() - 1, Reply(status, std::move(body), std::move(headers)));
    }
    static TransportResponse Reply(long status, std::string body,
                                   std::vector<std::pair<std::string, std::string>> headers = {}) {
        TransportResponse response;
        response.statusCode = status;
        response.hasHeaders = true;
        response.headers = std::move(headers);
        response.headers.emplace_back("Content-Type", "application/json");
        response.body = std::move(body);
        return response;
    }
    static TransportResponse NoAnswer(std::string error) {
        TransportResponse response;
        response.error = std::move(error);
        return response;
    }

    const TransportRequest& Last() const { return calls.back().request; }
    std::string HeaderOf(std::size_t call, std::string_view name) const {
        for (const auto& [key, value] : calls.at(call).request.headers) {
            if (key == name) {
                return value;
            }
        }
        return "<absent>";
    }

    std::vector<Call> calls;
};

class ScriptedClientEnvironment final : public IClientEnvironment {
public:
    std::string ClientVersion() const override { return "1.2.3"; }
    std::string BuildSource() const override { return "test-store"; }
    std::string DeviceModel() const override { return "TestPhone"; }
    std::string DeviceType() const override { return "EDITOR"; }
    std::string FirebaseAnalyticId() const override { return "Not Initialized"; }
    std::int64_t UtcMilliseconds() const override { return millis; }
    double MonotonicMilliseconds() const override { return monotonic; }
    std::string NewUuid() override {
        ++uuids;
        char text[37];
        std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", uuids);
        return text;
    }

    std::int64_t millis = 1'700'000'000'123;
    double monotonic = 1000.0;
    int uuids = 0;
};

class RecordingPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view popupKind) const override { return popupKind == activeKind; }
    bool HasNoActivePopup() const override { return activeKind.empty(); }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        activeKind = std::string(settings->PopupKind());
        shown.push_back(std::move(settings));
    }

    std::string activeKind;
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

// The local data file in memory.
class MemoryLocalDataManager final : public ILocalDataManager {
public:
    void Init(std::string, std::string) override {}
    bool IsDataNew() const override { return entries.empty(); }
    void SaveData() override { ++saves; }
    void LoadData() override {}
    void AddData(std::shared_ptr<ILocalDataEntry> data) override { entries.push_back(std::move(data)); }
    bool isContains(const ILocalDataEntry& data) const override {
        return std::any_of(entries.begin(), entries.end(),
                           [&data](const auto& entry) { return entry.get() == &data; });
    }
    void Remove(const ILocalDataEntry& data) override {
        std::erase_if(entries, [&data](const auto& entry) { return entry.get() == &data; });
    }
    void ClearData() override { entries.clear(); }
    const std::vector<std::shared_ptr<ILocalDataEntry>>& Entries() const override { return entries; }

    std::vector<std::shared_ptr<ILocalDataEntry>> entries;
    int saves = 0;
};

// A request queue and facade wired to the fakes above, with a fresh preference store.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::All);
        prefs.DeviceId("device-1");
        build.BundleVersion(12);
        network._currentServer.emplace();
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
    void TearDown() override {
        pool.WaitIdle();
        Logging::ActiveChannels(LoggingChannel::None);
        engine::PlayerPrefs::DeleteAll();
    }

    // Lets the workers finish the answers' conversions and delivers every result, one per frame
    // tick as the game does; fails the test when they do not all arrive within `limit` ticks.
    void DeliverConversions(int limit = 20) {
        ASSERT_TRUE(pool.WaitIdleFor(std::chrono::seconds(30))) << "conversions did not finish";
        for (int tick = 0; tick < limit && serializer.PendingCompletions() > 0; ++tick) {
            serializer.DispatcherWorker();
        }
        ASSERT_EQ(serializer.PendingCompletions(), 0u)
            << "conversions still waiting after " << limit << " ticks";
    }

    // A GET on the common route whose answers land in `answers`.
    void QueueGet(const std::string& path,
                  std::optional<RequestParameters> parameters = RequestParameters{}) {
        queue.SendRequest(
            RequestMethod::GET, std::move(parameters), path,
            [this](const std::string& answer) { answers.push_back(answer); },
            [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
    }

    RecordingTransport transport;
    ScriptedClientEnvironment environment;
    FixedTimerManager timers;
    FixedPlayer player;
    RecordingPopupManager popups;
    GamePrefs prefs;
    BuildSettings build;
    NetworkSettings network;
    MemoryLocalDataManager localData;
    SignalReloadApplication reload;
    tasks::WorkerPool pool{1};
    JsonStringSerializer serializer;
    MServerRequest queue;
    FacadeUnderTest communicator;
    signals::ScopedConnection conversionFailures;
    std::vector<DeserializationFailure> failedConversions;
    signals::ScopedConnection errorConnection;
    std::vector<std::string> answers;
    std::vector<std::shared_ptr<IErrorData>> errors;
};

}  // namespace fd::test
