/*
 * Parses short JSON texts into the orb and discovery answers and checks the objects that come out.
 * Each test goes through Read, which hands the text to the reader of one answer type. A list or
 * discovery entry that cannot be used does not fail the whole answer: the good entries land in the
 * answer's vector and the others each leave a message in LeftOut, so the tests check both sides.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "citylife/discovery/DiscoveryData.h"
#include "citylife/discovery/DiscoveryDataJson.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbModelsJson.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace orb_answers_json_tests {

template <typename Answer>
Answer Read(const char* text) {
    // Answer must be default-constructible, since the reader fills an existing object. The
    // unqualified from_json call picks its overload by that type, and malformed text makes parse
    // throw, which fails the test.
    Answer answer;
    from_json(nlohmann::json::parse(text), answer);
    return answer;
}

TEST(OrbAnswersJsonTest, AListWithoutSubListsIsLeftOutNamed) {
    const auto answer = Read<OrbListsAnswer>(R"([
        {"id": 11, "art_id": "orb_blue", "bss_id": 1, "sub_lists": [
            {"id": 1, "level_min": 0, "level_max": 5, "rewards": [
                {"id": 3, "is_collected": 1, "by_discovery": true, "reward": [{"type": 25, "id": 21, "amount": 1, "level": 2}]}]}]},
        {"id": 12, "art_id": "orb_gold"},
        "no list"])");
    ASSERT_EQ(answer.Lists.size(), 1u);
    const OrbsList& list = *answer.Lists[0];
    EXPECT_EQ(list.ArtId, "orb_blue");
    EXPECT_EQ(list.Speed, 10) << "the default speed";
    ASSERT_EQ(list.SubLists.size(), 1u);
    const OrbReward& reward = list.SubLists[0].Rewards.at(0);
    EXPECT_TRUE(reward.IsCollected());
    EXPECT_TRUE(reward.ByDiscovery);
    EXPECT_EQ(reward.Reward.at(0).Type, WorthType::Building);
    // Messages count entries from zero: the list with id 12 is "orb list 1", and the bare string,
    // which has no id to name, is "orb list 2".
    ASSERT_EQ(answer.LeftOut.size(), 2u);
    EXPECT_NE(answer.LeftOut[0].find("orb list 1 (id 12) is left out: it has no sub-lists"),
              std::string::npos)
        << answer.LeftOut[0];
    EXPECT_NE(answer.LeftOut[1].find("orb list 2"), std::string::npos) << answer.LeftOut[1];
}

TEST(OrbAnswersJsonTest, ABatchWithoutListsHasNoneAndAServerOrbKeepsItsPointsAndPacks) {
    const auto batches = Read<OrbBatchesAnswer>(R"([{"id": 1, "lists": [11, 12]}, {"id": 2}])");
    ASSERT_EQ(batches.Batches.size(), 2u);
    EXPECT_EQ(batches.Batches[0]->Lists, (std::vector<int>{11, 12}));
    EXPECT_TRUE(batches.Batches[1]->Lists.empty());
    const auto orbs = Read<OrbDataAnswer>(R"([{"orb_id": 5, "art_id": "orb_blue", "batch_id": 3, "speed": 2.5,
        "points": {"SpawnPointsStringID": [{"x": 1, "y": 2, "z": 3}], "DestinyPointsStringID": []},
        "packs": [{"id": 9, "items": [{"building_id": 21, "level": 2, "level_from": 1, "level_to": 4, "on_discovery": true}]}]}])");
    ASSERT_EQ(orbs.Orbs.size(), 1u);
    const OrbData& orb = *orbs.Orbs[0];
    EXPECT_EQ(orb.BatchId, 3);
    // The text names a batch but no list, so ListId reads -1.
    EXPECT_EQ(orb.ListId, -1);
    ASSERT_TRUE(orb.Points.has_value());
    EXPECT_EQ(orb.Points->SpawnPointsStringID.at(0).z, 3.0f);
    const ItemData& item = orb.Packs.at(0).Items.at(0);
    EXPECT_EQ(item.LevelRewardUnlockedTo, 4);
    EXPECT_TRUE(item.OnDiscovery);
}

TEST(DiscoveryAnswerJsonTest, AStatusOutOfItsValuesLeavesOnlyThatEntryOut) {
    const auto answer = Read<DiscoveryAnswer>(R"([
        {"building_id": 1, "level": 1, "status": 2},
        {"building_id": 2, "level": 1, "status": 7},
        {"building_id": 3, "level": 2, "status": 1}])");
    // Status 7 drops building 2 alone, so building 3 moves up to index 1.
    ASSERT_EQ(answer.Entries.size(), 2u);
    EXPECT_EQ(answer.Entries[0].Status, PlayerBuildingAvailableStatus::DISCOVERED);
    EXPECT_EQ(answer.Entries[1].Status, PlayerBuildingAvailableStatus::AVAILABLE);
    ASSERT_EQ(answer.LeftOut.size(), 1u);
    EXPECT_NE(answer.LeftOut[0].find("(building 2)"), std::string::npos) << answer.LeftOut[0];
    EXPECT_NE(answer.LeftOut[0].find("\"status\" is 7"), std::string::npos) << answer.LeftOut[0];
}

}  // namespace orb_answers_json_tests
}  // namespace fd::test
