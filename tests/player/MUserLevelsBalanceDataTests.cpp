/*
 * Reads level tables from JSON through the model factory and conversion context, then checks what
 * survives: a bad award is dropped alone, while a structural error fails the whole answer. The
 * fixture binds the award types first, because the factory creates awards through the context's
 * injection binder. The load test passes a parsed table through a server stub into a second holder
 * object, so it covers both reading and loading. Index clamping is tested on tables built
 * directly, without JSON.
 */
#include <memory>
#include <string>
#include <vector>

#include "contracts/quests/awards/IAwardAction.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/MUserLevelsBalanceDataJson.h"
#include "quests/AwardBindings.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerTestDoubles.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace m_user_levels_balance_data_tests {

// A level table whose second level holds one award of every failing sort between good ones.
constexpr std::string_view kTable = R"({
  "config": 4,
  "levels": [
    {"id": 1, "experience": 50, "award_actions": [
      {"id": 11, "action_type": 2, "params": [{"attribute_name": "value_1", "value": "100"}]}]},
    {"id": 2, "experience": 90, "award_actions": [
      {"id": 21, "action_type": 2, "params": [{"attribute_name": "value_1", "value": "5"}]},
      {"id": 22, "action_type": 8, "params": []},
      null,
      {"id": 23, "action_type": 17},
      {"id": 24, "action_type": 11, "params": [{"attribute_name": "value_1", "value": "lots"}]},
      {"id": 25, "action_type": 14, "params": [{"attribute_name": "value_1", "value": "3"}]}]}
  ]
})";

// Lists the award ids of a level in their stored order. It dereferences each award, so the level
// must hold no null entries.
std::vector<int> Ids(const UserLevel& level) {
    std::vector<int> ids;
    for (const auto& award : level.awards) {
        ids.push_back(award->AwardId());
    }
    return ids;
}

struct AllChannels {
    // Initialised before the constructor body runs, so it holds the channels as they were before
    // all were switched on; the destructor puts them back.
    LoggingChannel saved = Logging::ActiveChannels();
    AllChannels() { Logging::SetChannels(LoggingChannel::All); }
    ~AllChannels() { Logging::SetChannels(saved); }
    AllChannels(const AllChannels&) = delete;
    AllChannels& operator=(const AllChannels&) = delete;
};

// The server stub answers the level table request with a table read from kTable.
class LevelsServer final : public ServerCommunicatorStub {
public:
    std::shared_ptr<IUserLevelsData> answer;
    int asked = 0;
    void LoadUserLevels(std::shared_ptr<IUserLevelsData>,
                        std::function<void(std::shared_ptr<IUserLevelsData>)> callback) override {
        ++asked;
        // Answers before LoadUserLevels returns, so a test can check the result right after
        // LoadData. The answer has to be set beforehand.
        callback(answer);
    }
};

class LevelTableTest : public ::testing::Test {
protected:
    void SetUp() override { AwardBinds(context); }

    // Returns null when the text does not read, after recording a failure that does not stop the
    // test. Callers check the pointer before they use it.
    std::shared_ptr<MUserLevelsBalanceData> Read(std::string_view text) {
        ModelFactory factory(context.GetInjectionBinder());
        ConversionContext conversion(&factory, true);
        Result<MUserLevelsBalanceData> read = DeserializeObject<MUserLevelsBalanceData>(text, conversion);
        EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Error().message);
        return read.Ok() ? std::make_shared<MUserLevelsBalanceData>(std::move(read).Value()) : nullptr;
    }

    ioc::Context context;
};

// One bad award (kind 8, kind 17, a strict parameter that does not read) or a JSON null costs only
// itself: the other awards of its level and the other levels load whole, in order.
TEST_F(LevelTableTest, ABadAwardCostsOnlyItself) {
    // The channels and the capture are in place before Read, so messages from parsing are counted
    // along with those from loading.
    const AllChannels channels;
    engine::ScopedLogCapture log;
    LevelsServer server;
    server.answer = Read(kTable);
    ASSERT_NE(server.answer, nullptr);
    MUserLevelsBalanceData holder;
    // Set before loading to show that LoadData leaves the holder's hash alone.
    holder.DataHash("etag");
    int called = 0;
    MemoryLocalDataManager localData;
    holder.LoadData(server, localData, [&](IGameBalanceData& loaded) {
        ++called;
        // The callback receives the object that was asked to load, not the table the server handed
        // over.
        EXPECT_EQ(&loaded, &holder);
    });
    EXPECT_EQ(server.asked, 1);
    EXPECT_EQ(called, 1);
    ASSERT_EQ(holder.Levels().size(), 2u);
    // Comes from the "config" member of the table.
    EXPECT_EQ(holder.LevelToOpenHappiness(), 4);
    EXPECT_EQ(holder.DataHash(), "etag");
    EXPECT_EQ(Ids(holder.Levels()[0]), (std::vector<int>{11}));
    // Of six entries, 22 (kind 8), the null, 23 (kind 17) and 24 (the text "lots" as its value)
    // are gone, and the rest keep their order.
    EXPECT_EQ(Ids(holder.Levels()[1]), (std::vector<int>{21, 25}));
    EXPECT_EQ(holder.Levels()[1].awards[1]->AwardCount(), 3) << "prepared from its server data";
    int wrongConfig = 0;
    bool invalidKind = false;
    for (const auto& entry : log.Entries()) {
        wrongConfig += entry.message.find("WRONG CONFIG!") != std::string::npos ? 1 : 0;
        invalidKind =
            invalidKind || entry.message.find("Not valid AwardActionType [17]") != std::string::npos;
    }
    // Four entries were dropped but only three are logged this way: the JSON null disappears
    // without this message.
    EXPECT_EQ(wrongConfig, 3) << "kind 8, kind 17 and the unreadable parameter";
    EXPECT_TRUE(invalidKind);
}

// A record without "action_type" fails the whole answer.
TEST_F(LevelTableTest, AnAwardWithoutItsKindFailsTheAnswer) {
    ModelFactory factory(context.GetInjectionBinder());
    ConversionContext conversion(&factory, true);
    // Unlike an unknown kind, which costs one award, a missing kind makes the whole read fail.
    EXPECT_FALSE(DeserializeObject<MUserLevelsBalanceData>(
                     R"({"levels":[{"id":1,"award_actions":[{"id":3}]}]})", conversion)
                     .Ok());
}

// The table and each level are JSON objects: a list or a plain value in their place fails the
// answer, naming what was expected, instead of reading as an empty table.
TEST_F(LevelTableTest, AValueOfTheWrongKindFailsTheAnswer) {
    struct Row {
        const char* text;
        const char* reason;
    };
    // The first two rows break the table itself, the next two a single level. The last gives an
    // object where the list of levels belongs and is refused with the JSON library's own wording.
    for (const Row& row :
         {Row{"[]", "Error reading MUserLevelsBalanceData: expected a JSON object, got array"},
          Row{"7", "Error reading MUserLevelsBalanceData: expected a JSON object, got number"},
          Row{R"({"levels":[[]]})", "Error reading UserLevel: expected a JSON object, got array"},
          Row{R"({"levels":["one"]})", "Error reading UserLevel: expected a JSON object, got string"},
          Row{R"({"levels":{}})", "must be array, but is object"}}) {
        SCOPED_TRACE(row.text);
        ModelFactory factory(context.GetInjectionBinder());
        ConversionContext conversion(&factory, true);
        const Result<MUserLevelsBalanceData> read =
            DeserializeObject<MUserLevelsBalanceData>(row.text, conversion);
        ASSERT_FALSE(read.Ok());
        EXPECT_NE(read.Error().message.find(row.reason), std::string::npos) << read.Error().message;
    }
}

TEST(LevelTableGetLevelTest, ClampsToTheTable) {
    const MUserLevelsBalanceData empty;
    // With no levels there is nothing to clamp to, so the result is null even for index 0.
    EXPECT_EQ(empty.GetLevel(0), nullptr);
    std::vector<UserLevel> levels(3);
    for (int i = 0; i < 3; ++i) {
        // Ids run one ahead of the index, so returning the wrong neighbour shows up in the id.
        levels[static_cast<std::size_t>(i)].ID = i + 1;
    }
    const MUserLevelsBalanceData table(std::move(levels), 0);
    // Pairs of index and expected id. Index -5 is raised to 0 and gives id 1; index 3 is one past
    // the end, is lowered to 2 and gives id 3.
    const std::pair<int, int> rows[] = {{-5, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 3}, {100, 3}};
    for (const auto& [index, id] : rows) {
        // Stops before the next line would dereference a null level.
        ASSERT_NE(table.GetLevel(index), nullptr) << index;
        EXPECT_EQ(table.GetLevel(index)->ID.Value(), id) << index;
    }
}

}  // namespace m_user_levels_balance_data_tests
}  // namespace fd::test
