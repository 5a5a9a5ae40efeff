/*
 * Checks how ChoosePoints picks where an orb enters and leaves, given groups of positions, a
 * reference point and a spread. Each group carries a normal, by which the opposite side is found.
 * A successful choice holds the bare start and end positions as well as the spawn and destiny
 * points, which the spread may shift; without a start or an end the result is empty.
 */
#include <memory>
#include <string>
#include <vector>

#include "citylife/orbs/OrbSpawnerView.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "views/rendering/IOrbConfigsStorage.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace orb_points_tests {

OrbPointGroup Group(engine::Vector2 normal, std::vector<engine::Vector2> positions) {
    return {normal, std::move(positions)};
}

TEST(OrbPointsTest, TheOrbEntersNearestTheReferenceAndLeavesThroughTheOppositeGroup) {
    // From (-29, 0) both left positions are about 10.05 away and the bottom one about 41.7, so the
    // orb enters on the left. Against the left normal (1, 0) the bottom normal has a dot product
    // of 0 and the right one of -1, the most opposite.
    const OrbPointGroup left = Group({1, 0}, {{-30, -10}, {-30, 10}});
    const OrbPointGroup bottom = Group({0, 1}, {{0, -30}});
    const OrbPointGroup right = Group({-1, 0}, {{30, -10}, {30, 10}});
    // The reference lies between the left group's two positions: the earlier one wins.
    const auto choice = ChoosePoints({&left, &bottom, &right}, {-29, 0}, 0.0f);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->start.x, -30.0f);
    EXPECT_EQ(choice->start.y, -10.0f);
    EXPECT_EQ(choice->end.x, 30.0f) << "the right group faces most nearly the opposite way";
    EXPECT_EQ(choice->end.y, -10.0f);
    ASSERT_EQ(choice->points.SpawnPointsStringID.size(), 1u);
    EXPECT_EQ(choice->points.SpawnPointsStringID[0].y, -10.0f) << "no spread: exactly on the position";
    EXPECT_EQ(choice->points.DestinyPointsStringID[0].x, 30.0f);
}

TEST(OrbPointsTest, TheSpreadMovesThePointsAlongTheirGroupsOnly) {
    const OrbPointGroup left = Group({1, 0}, {{-30, 0}});
    const OrbPointGroup right = Group({-1, 0}, {{30, 0}});
    // The shift is drawn anew on each call, so one draw within the limits would prove little. Both
    // normals point along x, so only y may change.
    for (int draw = 0; draw < 20; ++draw) {
        const auto choice = ChoosePoints({&left, &right}, {0, 0}, 4.0f);
        ASSERT_TRUE(choice.has_value());
        const engine::Vector3 spawn = choice->points.SpawnPointsStringID[0];
        EXPECT_EQ(spawn.x, -30.0f);
        EXPECT_LE(spawn.y, 4.0f);
        EXPECT_GE(spawn.y, -4.0f);
    }
}

TEST(OrbPointsTest, OneGroupFindsNoEndAndNoGroupNoStart) {
    engine::ScopedLogCapture capture;
    // The messages are looked for in the captured log, so the Orbs channel must be on before the
    // calls.
    Logging::ActiveChannels(LoggingChannel::Orbs);
    const OrbPointGroup only = Group({1, 0}, {{-30, 0}});
    // A single group serves as the start and leaves none for the end; an empty set fails already
    // at the start.
    EXPECT_FALSE(ChoosePoints({&only}, {0, 0}, 4.0f).has_value());
    EXPECT_FALSE(ChoosePoints({}, {0, 0}, 4.0f).has_value());
    std::string log;
    for (const engine::LogEntry& entry : capture.Entries()) {
        log += entry.message + "\n";
    }
    EXPECT_NE(log.find("[GetPointsByCameraPosition] Couldn't find a end group"), std::string::npos) << log;
    EXPECT_NE(log.find("[GetPointsByCameraPosition] Couldn't find a start group"), std::string::npos) << log;
    Logging::ActiveChannels(LoggingChannel::None);
}

}  // namespace orb_points_tests
}  // namespace fd::test
