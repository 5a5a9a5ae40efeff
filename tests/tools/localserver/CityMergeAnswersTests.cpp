/*
 * Drives CityAnswers::Merge directly and checks its effect from two sides: the Town map read back
 * through Handle, and the profile JSON that Merge is given and changes in place. The fixture holds
 * the loaded city, the catalogue and the profile as plain text, plus a shop price function, so a
 * test can alter an input before the merge. Both tests are tables whose rows share one fixture
 * object, so each row calls SetUp again before it merges; without that reload, the changes of one
 * row would leak into the next.
 */
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/CityAnswers.h"
#include "localserver/LocalServer.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace city_merge_answers_tests {

using Json = nlohmann::json;

// A file that cannot be opened yields an empty string and no error, so SetUp asserts that both
// texts are not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The merges of the sample city's two level-2 statues (type 21, map ids 111 and 112 in the Town),
// applied to the stored city and to the profile's wallet and experience.
class CityMergeAnswersTest : public ::testing::Test {
protected:
    // Also called by the tests at the start of each row, so it has to overwrite the state a merge
    // changes. It reloads the city, the catalogue and the profile but leaves shopPriceOf as it is.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(city.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
        catalogue = ReadFile(LocalServer::DefaultDataDir() + "/building.json");
        profile = ReadFile(LocalServer::DefaultDataDir() + "/profile.json");
        ASSERT_FALSE(catalogue.empty());
        ASSERT_FALSE(profile.empty());
    }

    // The coordinates are the same for each call, whatever the source, so rows differ just in
    // target, action, source and sector. The action goes in twice, as an argument and as a request
    // field, as does the profile's owner role: the member passed last is the text that Profile
    // reads afterwards.
    CityAnswers::Answer Merge(int target, const std::string& action, const std::string& source,
                              const std::string& sector = "1") {
        return city.Merge(target, action,
                          {{"action", action},
                           {"source_building_id", source},
                           {"source_x", "5"},
                           {"source_y", "20"},
                           {"target_x", "9"},
                           {"target_y", "20"},
                           {"bss_id", sector}},
                          catalogue, shopPriceOf, profile);
    }
    // The statues of the Town as "id:level".
    std::vector<std::string> Statues() {
        // Reading through the map request checks what a client would be sent. The entries keep the
        // order of the map answer, so the expected lists have to name 111 before 112.
        const auto answer = city.Handle("GET", "/v1/user/map", {{"type", "1"}, {"player_id", "1"}}, {});
        const Json map = Json::parse(answer->text);
        std::vector<std::string> found;
        for (const Json& building : map["map_buildings"]) {
            if (building["building_id"] == 21) {
                found.push_back(std::to_string(building["building_map_id"].get<int>()) + ":" +
                                std::to_string(building["building_level"].get<int>()));
            }
        }
        return found;
    }
    // Parses the current text on each call, so it sees what the last merge wrote. A missing member
    // reads as -1.
    int Profile(const char* member) const { return Json::parse(profile).value(member, -1); }

public:
    // Public because the prepare lambdas reach these members through a CityMergeAnswersTest
    // reference, and inside a TEST_F class, which derives from the fixture, protected access
    // through a base reference does not compile.
    CityAnswers city;
    std::string catalogue;
    std::string profile;
    // The shop sells the statue for 30 coins and 1 hard currency.
    std::function<std::string(int)> shopPriceOf = [](int type) {
        // An empty string means that the shop does not sell the type.
        return type == 21 ? std::string(R"({"cost_soft": 30, "cost_hard": 1, "cost_type": 3})")
                          : std::string();
    };
};

// Each action with what it does to the city and the wallet: the instant merges raise the target
// to level 3 and charge the level's cost (90 coins), the shop merges the shop price too; only the
// instant merges credit the level's merge experience (12); every merge removes a standing source.
TEST_F(CityMergeAnswersTest, EachActionChangesTheCityAndTheWalletAsTheClientDoes) {
    struct Row {
        const char* name;
        const char* action;
        const char* source;
        std::vector<std::string> statues;
        int coins, hard, experience, level;
    };
    // Read once before the loop; they hold for each row because SetUp restores the same sample
    // profile.
    const int coins = Profile("quelt_coins");
    const int hard = Profile("premium_coins");
    const int experience = Profile("experience");
    // The source -7 stands for no building on the map, so 111 is still there after the two shop
    // merges. For build_merge the coins are the level's 90 plus the shop's 30, hence 120, and 1
    // hard currency. The timer merges leave the target at level 2: timer_merge costs nothing, and
    // timer_build_merge costs just the shop price.
    const Row rows[] = {
        {"merge", "merge", "111", {"112:3"}, coins - 90, hard, experience + 12, 3},
        {"build_merge", "build_merge", "-7", {"111:2", "112:3"}, coins - 120, hard - 1, experience + 12, 3},
        {"timer_merge", "timer_merge", "111", {"112:2"}, coins, hard, experience, 2},
        {"timer_build_merge",
         "timer_build_merge",
         "-7",
         {"111:2", "112:2"},
         coins - 30,
         hard - 1,
         experience,
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        const CityAnswers::Answer answer = Merge(112, row.action, row.source);
        ASSERT_EQ(answer.status, 200) << answer.text;
        // The answer describes the target, which keeps its map id 112 through the merge.
        const Json model = Json::parse(answer.text).at("model");
        EXPECT_EQ(model.value("building_map_id", 0), 112);
        EXPECT_EQ(model.value("building_level", 0), row.level);
        EXPECT_EQ(Statues(), row.statues);
        EXPECT_EQ(Profile("quelt_coins"), row.coins);
        EXPECT_EQ(Profile("premium_coins"), row.hard);
        EXPECT_EQ(Profile("experience"), row.experience);
    }
}

// A merge the server cannot apply is refused with an error status, and neither the city nor the
// wallet changes.
TEST_F(CityMergeAnswersTest, AnImpossibleMergeIsRefusedAndChangesNothing) {
    struct Row {
        const char* name;
        int target;
        const char* action;
        const char* source;
        const char* sector;
        int status;
        // Optional change to the inputs, run after SetUp and before the merge; an empty function
        // means the row needs none.
        std::function<void(CityMergeAnswersTest&)> prepare;
    };
    // Rows start from a merge that would work, such as 111 onto 112 in sector 1, and spoil one
    // thing. A sector that cannot be read as a number is a malformed request and gets 400; the
    // others are well formed but do not fit the state and get 409.
    const Row rows[] = {
        {"a house onto a statue", 112, "merge", "105", "1", 409, {}},
        {"a source that does not stand there", 112, "merge", "999", "1", 409, {}},
        {"a target in another sector", 112, "merge", "111", "3", 409, {}},
        {"the building onto itself", 112, "merge", "112", "1", 409, {}},
        {"no next level in the catalogue", 112, "merge", "111", "1", 409,
         [](CityMergeAnswersTest& t) {
             // Rebuilds the list without type 21 at level 3, the entry that a merge of two level-2
             // statues needs for its result and its cost.
             Json read = Json::parse(t.catalogue);
             Json kept = Json::array();
             for (const Json& entry : read["buildings"]) {
                 if (!(entry["building_id"] == 21 && entry["building_level"] == 3)) {
                     kept.push_back(entry);
                 }
             }
             read["buildings"] = kept;
             t.catalogue = read.dump();
         }},
        {"a wallet that cannot pay", 112, "merge", "111", "1", 409,
         [](CityMergeAnswersTest& t) {
             Json read = Json::parse(t.profile);
             // One coin short of the 90 that the level costs, so this pins the boundary.
             read["quelt_coins"] = 89;
             t.profile = read.dump();
         }},
        {"a shop merge of a type the shop does not sell", 112, "build_merge", "-7", "1", 409,
         [](CityMergeAnswersTest& t) { t.shopPriceOf = [](int) { return std::string(); }; }},
        {"a sector that is no number", 112, "merge", "111", "town", 400, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        // SetUp does not restore the price function, and the row with the unsold type replaces it,
        // so it is set anew here; otherwise later rows would run with a shop that sells nothing.
        shopPriceOf = [](int type) {
            return type == 21 ? std::string(R"({"cost_soft": 30, "cost_type": 1})") : std::string();
        };
        if (row.prepare) {
            row.prepare(*this);
        }
        // Taken after prepare, so the comparison is with the wallet the merge was given, including
        // the one cut to 89 coins.
        const std::string before = profile;
        const CityAnswers::Answer answer = Merge(row.target, row.action, row.source, row.sector);
        EXPECT_EQ(answer.status, row.status) << answer.text;
        EXPECT_EQ(Statues(), (std::vector<std::string>{"111:2", "112:2"}));
        EXPECT_EQ(profile, before);
    }
}

}  // namespace city_merge_answers_tests
}  // namespace fd::localserver::test
