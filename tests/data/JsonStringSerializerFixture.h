/*
 * Supplies small records with their JSON functions, a building stub and a fixture that connects
 * one serializer to a pool of two threads. Tests start conversions through m_interface, then
 * TickUntil lets the pool finish and runs the completions on the test thread. The Probe counters
 * are shared by the whole process, and nothing in this header resets them.
 */
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DataTestSupport.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/TypeRelations.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/tasks/WorkerPool.h"
#include "support/MapObjectStubs.h"

#include <gtest/gtest.h>

// What the tests of the JSON string serializer share: the records they convert and a serializer
// with a worker pool on a context.
namespace fd::json_string_serializer_fixture {

struct Answer {
    int id = 0;
    std::string name;
};

inline void from_json(const nlohmann::json& json, Answer& answer) {
    ReadMember(json, "id", answer.id);
    ReadMember(json, "name", answer.name);
}

inline void to_json(nlohmann::json& json, const Answer& answer) {
    json = {{"id", answer.id}, {"name", answer.name}};
}

// Counts how many conversions run at once.
inline std::atomic<int> g_inFlight{0};
inline std::atomic<int> g_maxInFlight{0};

struct Probe {
    int value = 0;
};

inline void from_json(const nlohmann::json& json, Probe& probe) {
    const int now = ++g_inFlight;
    int seen = g_maxInFlight.load();
    // Raises the maximum without losing a higher one. With now 2 and seen 1 it stores 2; if
    // another thread stored 3 first, the failed exchange loads 3 into seen and the loop ends.
    while (now > seen && !g_maxInFlight.compare_exchange_weak(seen, now)) {
    }
    for (int i = 0; i < 1000; ++i) {
        probe.value += json.get<int>() % 7;  // some work while counted
    }
    --g_inFlight;
}

class SerializerMapBuilding final : public test::StubMapBuilding, public IJsonReadable {
public:
    void ReadJson(const nlohmann::json&, ConversionContext&) override {}
};

struct Buildings {
    std::vector<std::shared_ptr<IMapObject>> list;
};

inline void Read(const nlohmann::json& json, Buildings& value, ConversionContext& context) {
    ReadMember(json, "map_buildings", value.list, context);
}

class JsonStringSerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProcessState();
        m_serializer.jWorkerPool = &m_pool;
    }
    void TearDown() override { m_pool.WaitIdle(); }

    // Waits for the workers, then ticks until `done` holds, at most `limit` ticks; returns the ticks.
    int TickUntil(const std::function<bool()>& done, int limit = 10) {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(m_pool.WaitIdleFor(std::chrono::seconds(30))) << "workers did not finish";
        for (int tick = 1; tick <= limit; ++tick) {
            // A tick delivers at most one completion, so waiting for two answers takes at least
            // two ticks. The condition is asked only after a tick, never before the first.
            m_serializer.DispatcherWorker();
            if (done()) {
                return tick;
            }
        }
        ADD_FAILURE() << "condition not reached within " << limit << " ticks";
        return limit;
    }

    // Declared before the serializer, which holds a pointer to it, so it is destroyed after the
    // serializer.
    tasks::WorkerPool m_pool{2};
    JsonStringSerializer m_serializer;
    IStringSerializer& m_interface = m_serializer;
};

}  // namespace fd::json_string_serializer_fixture
