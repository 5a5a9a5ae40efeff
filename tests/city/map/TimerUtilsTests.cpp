#include <memory>
#include <vector>

#include "city/map/TimerUtils.h"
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
        row.model->mapId = Id_IMapObject(31);
        row.model->typeId = 4;
        row.model->level = 2;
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

}  // namespace timer_utils_tests
}  // namespace fd
