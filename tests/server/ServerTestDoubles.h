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

// The path of a request the test transport saw, without the base address and the query.
inline std::string PathOf(const TransportRequest& request) {
    std::string path = request.url.substr(std::string("https://game.example").size());
    // Without a '?', find returns npos and the whole path is kept.
    return path.substr(0, path.find('?'));
}

// Records every request; the test answers them one by one, in any order.
class RecordingTransport final : public IServerTransport {
public:
    RecordingTransport();
    ~RecordingTransport() override;
    // One sent request with the completion that is still owed an answer; the flag lets Answer
    // refuse a second one.
    struct Call {
        TransportRequest request;
        Completion completion;
        bool answered = false;
    };

    void Send(TransportRequest request, Completion completion) override;

    void Answer(std::size_t call, TransportResponse response);
    void AnswerLast(long status, std::string body, TransportHeaders headers = {});
    static TransportResponse Reply(long status, std::string body, TransportHeaders headers = {});
    static TransportResponse NoAnswer(std::string error);

    // Needs at least one recorded call, so tests assert the size of calls first. The reference
    // points into calls, so a later Send or a clear() can leave it dangling.
    const TransportRequest& Last() const { return calls.back().request; }
    std::string HeaderOf(std::size_t call, std::string_view name) const;

    // In sending order; the position here is the index that Answer and HeaderOf take.
    std::vector<Call> calls;
};

// Fixed identity texts, and clocks that stand still until a test writes to their fields, so what
// is built from them is repeatable.
class ScriptedClientEnvironment final : public IClientEnvironment {
public:
    ScriptedClientEnvironment();
    ~ScriptedClientEnvironment() override;
    std::string ClientVersion() const override { return "1.2.3"; }
    std::string BuildSource() const override { return "test-store"; }
    std::string DeviceModel() const override { return "TestPhone"; }
    std::string DeviceType() const override { return "EDITOR"; }
    std::string FirebaseAnalyticId() const override { return "Not Initialized"; }
    std::int64_t UtcMilliseconds() const override { return millis; }
    double MonotonicMilliseconds() const override { return monotonic; }
    std::string NewUuid() override;

    // Ends in 123 and not on a whole second, so a value cut down to seconds can be told from the
    // full one.
    std::int64_t millis = 1'700'000'000'123;
    double monotonic = 1000.0;
    int uuids = 0;
};

// Remembers the popups shown and treats the latest as active. Nothing here closes a popup: a test
// clears activeKind itself, and the result callback is dropped without being called.
class RecordingPopupManager final : public IPopupManager {
public:
    RecordingPopupManager();
    ~RecordingPopupManager() override;
    bool IsPopupActive(std::string_view popupKind) const override { return popupKind == activeKind; }
    bool HasNoActivePopup() const override { return activeKind.empty(); }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        // The kind is read before the next line moves the settings away; the settings must not be
        // null.
        activeKind = std::string(settings->PopupKind());
        shown.push_back(std::move(settings));
    }

    std::string activeKind;
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

// The local data file in memory.
class MemoryLocalDataManager final : public ILocalDataManager {
public:
    MemoryLocalDataManager();
    ~MemoryLocalDataManager() override;
    void Init(std::string, std::string) override {}
    // Data counts as new while there are no entries, so ClearData makes it new again.
    bool IsDataNew() const override { return entries.empty(); }
    // Counts the call and writes nothing; LoadData is equally empty, so entries stay as they are
    // in memory.
    void SaveData() override { ++saves; }
    void LoadData() override {}
    void AddData(std::shared_ptr<ILocalDataEntry> data) override { entries.push_back(std::move(data)); }
    // Compares addresses, not contents: an equal copy of a stored entry is not found.
    bool isContains(const ILocalDataEntry& data) const override {
        return std::any_of(entries.begin(), entries.end(),
                           [&data](const auto& entry) { return entry.get() == &data; });
    }
    void Remove(const ILocalDataEntry& data) override {
        // Goes by address as well, and an entry added twice loses both places.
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
    ServerFixture();
    ~ServerFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Lets the workers finish the answers' conversions and delivers every result, one per frame
    // tick as the game does; fails the test when they do not all arrive within `limit` ticks.
    void DeliverConversions(int limit = 20);

    // A GET on the common route whose answers land in `answers`.
    void QueueGet(const std::string& path, std::optional<RequestParameters> parameters = RequestParameters{});

    // The order of the members matters. The queue, serializer and facade hold pointers to the
    // fakes above them, and members are destroyed in reverse, so the users go before what they
    // use.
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
    // Declared ahead of the serializer, which points to it, so that it is destroyed later.
    tasks::WorkerPool pool{1};
    JsonStringSerializer serializer;
    MServerRequest queue;
    FacadeUnderTest communicator;
    signals::ScopedConnection conversionFailures;
    std::vector<DeserializationFailure> failedConversions;
    signals::ScopedConnection errorConnection;
    // In order of arrival, which need not be the order of sending.
    std::vector<std::string> answers;
    std::vector<std::shared_ptr<IErrorData>> errors;
};

}  // namespace fd::test
