/*
 * Checks how TimerUtils turns a map object into the timer it waits on: a timer kind with three
 * out-parameters, and an optional TargetData that names the timer for the server. The first two
 * tests put fakes into a given state, give them the same ids and compare the answers row by row.
 * The last one uses a real MapLockedSector made by an injection binder. The second test also
 * counts log lines, for which it changes the shared logging channels and has to put them back.
 */
#include <memory>
#include <vector>

#include "city/map/MapLockedSector.h"
#include "city/map/TimerUtils.h"
#include "city/mapobjects/MapObjectServices.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/AttentionModelFakes.h"

#include <gtest/gtest.h>

namespace fd {
namespace timer_utils_tests {

// The timer kind of a model comes from its class and its state now: objects of one class in
// different states get different kinds, whichever of them was asked first.
TEST(TimerUtilsTest, TheKindFollowsTheClassAndTheStateOfEachObject) {
    struct Row {
        const char* name;
        std::shared_ptr<test::AttentionModelState> model;
        TimerType expected;
    };
    const auto dwelling = [](bool merging, bool needWorker) {
        auto made = std::make_shared<test::AttentionDwelling>();
        made->mergeInProgress = merging;
        made->needWorker = needWorker;
        return made;
    };
    const auto decoration = [](bool merging) {
        auto made = std::make_shared<test::AttentionDecoration>();
        made->mergeInProgress = merging;
        return made;
    };
    // The order matters. A plain dwelling is asked first and again after the merging one and the
    // one needing a worker, so a kind remembered per class would fail the rows that follow the
    // first.
    const std::vector<Row> rows = {
        {"a dwelling", dwelling(false, false), TimerType::UpgradeTimer},
        {"a merging dwelling", dwelling(true, false), TimerType::MergeTimer},
        {"a dwelling that needs a worker", dwelling(false, true), TimerType::MergeTimer},
        {"a dwelling again", dwelling(false, false), TimerType::UpgradeTimer},
        {"a decoration", decoration(false), TimerType::Non},
        {"a merging decoration", decoration(true), TimerType::MergeTimer},
        {"a ruin", std::make_shared<test::AttentionRuin>(), TimerType::UpgradeTimer},
        {"a castle to repair", std::make_shared<test::AttentionCastle>(), TimerType::UpgradeTimer},
        {"a car", std::make_shared<test::AttentionCar>(), TimerType::Non},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Three different numbers, so that swapped out-parameters show up in the comparison.
        row.model->mapId = Id_IMapObject(31);
        row.model->typeId = 4;
        row.model->level = 2;
        // Zero is neither the expected id nor the -1 of an object without a timer, so the checks
        // prove that the call writes all three values in both cases.
        int typeId = 0;
        int mapId = 0;
        int level = 0;
        EXPECT_EQ(TimerUtils::GetTimerTypeFromModel(*row.model, typeId, mapId, level), row.expected);
        const bool none = row.expected == TimerType::Non;
        EXPECT_EQ(typeId, none ? -1 : 4);
        EXPECT_EQ(mapId, none ? -1 : 31);
        EXPECT_EQ(level, none ? -1 : 2);
    }
}

// The target data name the timer on the server by the object's kind: a merge only once it runs
// (one waiting for its workers is a dwelling's upgrade), the ruin record for the upgrade kinds,
// and none, logged, for an object that has no timer.
TEST(TimerUtilsTest, TargetDataFollowTheKindAndAMergeOnlyWhileItRuns) {
    engine::ScopedLogCapture log;
    // The active channels are shared state and are restored on the last line. The checks in
    // between are EXPECTs, which do not leave the test early; an ASSERT here could skip the
    // restore.
    const LoggingChannel channels = Logging::ActiveChannels();
    // All channels are on, so that the message counted at the end is not filtered out.
    Logging::ActiveChannels(LoggingChannel::All);
    struct Row {
        const char* name;
        std::shared_ptr<test::AttentionModelState> model;
        bool merge;
        bool ruin;
    };
    const auto dwelling = [](bool merging, bool needWorker) {
        auto made = std::make_shared<test::AttentionDwelling>();
        made->mergeInProgress = merging;
        made->needWorker = needWorker;
        return made;
    };
    // The dwelling waiting for workers shows the difference between the two calls: its timer kind
    // is MergeTimer in the test before, yet its target carries the ruin record and no merge
    // record.
    const std::vector<Row> rows = {
        {"a merging dwelling", dwelling(true, false), true, false},
        {"a dwelling waiting for workers to merge", dwelling(false, true), false, true},
        {"a ruin", std::make_shared<test::AttentionRuin>(), false, true},
        {"a castle to repair", std::make_shared<test::AttentionCastle>(), false, true},
        {"a plain decoration", std::make_shared<test::AttentionDecoration>(), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.model->mapId = Id_IMapObject(31);
        row.model->typeId = 4;
        row.model->level = 2;
        const std::optional<TargetData> target = TimerUtils::GetTargetDataByModel(*row.model);
        EXPECT_EQ(target.has_value(), row.merge || row.ruin);
        // HasTimerFromModel must agree with the presence of the target data for the same object.
        EXPECT_EQ(TimerUtils::HasTimerFromModel(*row.model), row.merge || row.ruin);
        // The plain decoration ends here, as the checks that follow read through the optional.
        if (!target) {
            continue;
        }
        EXPECT_EQ(target->MergeTargetData.has_value(), row.merge);
        EXPECT_EQ(target->RuinTargetData.has_value(), row.ruin);
        EXPECT_EQ(target->TypeId, 4);
        EXPECT_EQ(target->GetLevel(), 2);
        EXPECT_EQ(target->GetId(), 31);
    }
    std::size_t logged = 0;
    for (const std::string& line : log.PlainMessages()) {
        logged += line.find("Can not get target type for model: ") != std::string::npos ? 1 : 0;
    }
    // The decoration is asked twice, for its target data and by HasTimerFromModel, and the two
    // calls together may log one line.
    EXPECT_EQ(logged, 1u) << "the decoration, and nothing thrown";
    Logging::ActiveChannels(channels);
}

// A locked sector is keyed by its sector's id, as type and as map id, at level 0.
TEST(TimerUtilsTest, ALockedSectorIsKeyedByItsSectorTwice) {
    ioc::InjectionBinder binder;
    // The services are bound before the instance is requested, so the binder can supply them when
    // it makes the sector model.
    binder.Bind<MapObjectServices>().ToValue(std::make_shared<MapObjectServices>(binder));
    binder.Bind<MapLockedSector>().To<MapLockedSector>();
    auto sector = std::make_shared<LockedSector>();
    sector->Id = 6;
    sector->Width = 3;
    sector->Height = 2;
    sector->Init();
    const std::shared_ptr<MapLockedSector> model = binder.GetInstance<MapLockedSector>();
    model->LockedSector = sector;
    int typeId = 0;
    int mapId = 0;
    // Starts at 9 because the expected level is 0: an untouched variable must not pass the check.
    int level = 9;
    EXPECT_EQ(TimerUtils::GetTimerTypeFromModel(*model, typeId, mapId, level), TimerType::LockedSectorTimer);
    EXPECT_EQ(typeId, 6);
    EXPECT_EQ(mapId, 6);
    EXPECT_EQ(level, 0);
    const std::optional<TargetData> target = TimerUtils::GetTargetDataByModel(*model);
    ASSERT_TRUE(target.has_value());
    EXPECT_TRUE(target->LockedAreaTargetData.has_value());
    EXPECT_EQ(target->TypeId, 6);
}

}  // namespace timer_utils_tests
}  // namespace fd
