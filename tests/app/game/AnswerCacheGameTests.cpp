#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/localdata/ILocalDataManager.h"
#include "localserver/LocalServer.h"
#include "server/LocalReuqestDataKeeper.h"
#include "support/WholeGame.h"
#include "ui/popups/NetworkErrorPopup.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace answer_cache_game_tests {

using fd::testing::WholeGame;

constexpr const char* kLocalDataFile = "AppData.bin";

WholeGame::Options WholeStart() {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    return options;
}

NetworkErrorPopup* ShownErrorPopup(const WholeGame& game) {
    return game.Find<NetworkErrorPopup>();
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Whether the network error handler logged a failure of the request to `path` (its query aside)
// with `status`.
bool LoggedRequestError(const WholeGame& game, std::string_view path, int status) {
    const std::string url = "Request error Url:" + std::string(path);
    const std::string code = " ErrorCode:" + std::to_string(status) + ",";
    for (const std::string& line : game.LogLines()) {
        const std::size_t at = line.find(url);
        if (at == std::string::npos) {
            continue;
        }
        const char next = at + url.size() < line.size() ? line[at + url.size()] : '\0';
        if ((next == ' ' || next == '?') && line.find(code, at) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Runs the game until the error popup shows; false when it never does.
::testing::AssertionResult RunToThePopup(WholeGame& game) {
    return game.RunUntil([&game] { return ShownErrorPopup(game) != nullptr; });
}

// ---------------------------------------------------------------------------------------------
// Each request of a whole start answered 200 with a body of the wrong JSON kind.

enum class Route {
    // The request fails: its error is logged and the error popup offers a reload.
    Popup,
    // The live event's own route: the data is invalid, which is logged; the start goes on.
    InvalidEvent,
    // The answer is not read at all (the push-messaging token's PUT); the start goes on.
    Ignored,
};

struct WrongKind {
    const char* name;
    const char* method;
    const char* path;
    const char* body;
    Route route = Route::Popup;
};

void PrintTo(const WrongKind& row, std::ostream* out) {
    *out << row.name;
}

class WrongKindGameTest : public ::testing::TestWithParam<WrongKind> {};

TEST_P(WrongKindGameTest, IsRefusedThroughItsErrorRoute) {
    const WrongKind& row = GetParam();
    WholeGame game(WholeStart());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    game.Server().AnswerNext(row.method, row.path, 200, row.body);
    game.Start();
    // The request has been answered, and the answer has taken its road.
    const auto answered = [&] { return !game.RequestsTo(row.method, row.path).empty(); };
    ASSERT_TRUE(game.RunUntil([&] {
        return answered() && (ShownErrorPopup(game) != nullptr || game.Logged(WholeGame::kGameReadyLine));
    })) << game.LogText();

    switch (row.route) {
        case Route::Popup:
            ASSERT_TRUE(RunToThePopup(game)) << "the wrong kind was taken silently";
            EXPECT_TRUE(LoggedRequestError(game, row.path, 200)) << game.LogText();
            EXPECT_EQ(game.RequestsTo(row.method, row.path).front().status, 200);
            break;
        case Route::InvalidEvent:
            ASSERT_TRUE(game.RunUntil([&] { return game.Logged(WholeGame::kGameReadyLine); }))
                << game.LogText();
            EXPECT_TRUE(game.Logged("The Event data is not valid")) << game.LogText();
            EXPECT_EQ(ShownErrorPopup(game), nullptr);
            break;
        case Route::Ignored:
            ASSERT_TRUE(game.RunUntil([&] { return game.Logged(WholeGame::kGameReadyLine); }))
                << game.LogText();
            game.RunFrames(60);
            EXPECT_EQ(ShownErrorPopup(game), nullptr) << game.LogText();
            break;
    }
}

// Every request a whole start sends against the sample server, in the order it sends them, each
// with a body of the other JSON kind than its answer's (an object for a list, a list for an object
// or a plain value).
INSTANTIATE_TEST_SUITE_P(
    StartUpRequests, WrongKindGameTest,
    ::testing::Values(
        WrongKind{"WebUrls", "GET", "/v1/auth/web-urls", "[]"},
        WrongKind{"Login", "POST", "/v1/auth/login", "[]"},
        // "[]" is the server's answer for no event; any other list is data the event cannot use.
        WrongKind{"Event", "GET", "/v1/event", R"([{"id":1}])", Route::InvalidEvent},
        WrongKind{"Profile", "GET", "/v1/user", "[]"}, WrongKind{"Etags", "GET", "/v1/game/cache", "[]"},
        WrongKind{"Config", "GET", "/v1/game/config", "[]"},
        WrongKind{"Levels", "GET", "/v1/game/level", "[]"},
        WrongKind{"Products", "GET", "/v1/game/product", "[]"},
        WrongKind{"Buildings", "GET", "/v1/game/building", "[]"},
        WrongKind{"Achievements", "GET", "/v1/game/achieve", "{}"},
        WrongKind{"Areas", "GET", "/v1/game/area", "[]"}, WrongKind{"Swaps", "GET", "/v1/game/swap", "{}"},
        WrongKind{"Orders", "GET", "/v1/game/orders", "{}"},
        WrongKind{"Cliffs", "GET", "/v1/game/cliffs", "{}"},
        WrongKind{"StoryQuests", "GET", "/v1/game/quest/story", "[]"},
        WrongKind{"NotificationReward", "GET", "/v1/notification/reward", "[]"},
        WrongKind{"FactorySlots", "GET", "/v1/game/factory-slots", "{}"},
        WrongKind{"DailyQuests", "GET", "/v1/game/quest/daily", "[]"},
        WrongKind{"DailyChainRewards", "GET", "/v1/quest/player-chain-rewards/daily", "[]"},
        WrongKind{"WeeklyQuests", "GET", "/v1/game/quest/weekly", "[]"},
        WrongKind{"WeeklyChainRewards", "GET", "/v1/quest/player-chain-rewards/weekly", "[]"},
        WrongKind{"LevelQuests", "GET", "/v1/game/quest/level", "[]"},
        WrongKind{"PlayerSwaps", "GET", "/v1/user/swap", "{}"},
        WrongKind{"PlayerTimers", "GET", "/v1/user/timers", "{}"},
        WrongKind{"Timers", "GET", "/v1/game/timers", "{}"},
        WrongKind{"InstanceUnlocks", "GET", "/v1/game/building-instances-unlock", "{}"},
        WrongKind{"BuildingRewards", "GET", "/v1/game/building/reward", "{}"},
        WrongKind{"WorkerOffers", "GET", "/v1/purchase/offer/workers", "[]"},
        WrongKind{"Workers", "GET", "/v1/game/workers", "{}"}, WrongKind{"Map", "GET", "/v1/user/map", "[]"},
        WrongKind{"PlayerOrders", "GET", "/v1/user/orders", "{}"},
        WrongKind{"Debris", "GET", "/v1/user/map/debris", "[]"},
        WrongKind{"Partitions", "GET", "/v1/game/building/partitions", "{}"},
        WrongKind{"LockedSectors", "GET", "/v1/user/locked-sector/1", "[]"},
        WrongKind{"Adornments", "GET", "/v1/user/adornment", "{}"},
        WrongKind{"PlayerQuests", "GET", "/v1/quest/player-quest", "[]"},
        WrongKind{"PlayerAchievements", "GET", "/v1/quest/player-achieve", "[]"},
        WrongKind{"Clouds", "GET", "/v1/user/cloud", "{}"},
        WrongKind{"DisplayedOrders", "POST", "/v1/user/orders/send", "{}"},
        WrongKind{"Energy", "GET", "/v1/user/energy", "[]"},
        WrongKind{"EnergyOffers", "GET", "/v1/purchase/offer/energy", "[]"},
        WrongKind{"Boosters", "GET", "/v1/user/booster", "{}"},
        WrongKind{"UnlockConditions", "GET", "/v1/user/building/unlock-conditions", "[]"},
        WrongKind{"StatusEffects", "GET", "/v1/game/status-effect", "{}"},
        WrongKind{"PlayerShips", "GET", "/v1/user/ship", "{}"},
        WrongKind{"Ships", "GET", "/v1/game/ship", "{}"}, WrongKind{"Souk", "GET", "/v1/user/souk", "[]"},
        WrongKind{"Marketplace", "GET", "/v1/game/marketplace", "[]"},
        WrongKind{"Prompts", "GET", "/v1/user/prompt", "{}"},
        WrongKind{"BuildingShop", "GET", "/v1/user/building-shop", "{}"},
        WrongKind{"AdornmentShop", "GET", "/v1/user/adornment/shop", "{}"},
        WrongKind{"Greeting", "GET", "/v1/greeting", "[]"},
        WrongKind{"RestorePurchases", "POST", "/v1/purchase/offer/restore", "{}"},
        WrongKind{"PushToken", "PUT", "/v1/user/0", "[]", Route::Ignored},
        WrongKind{"Cars", "GET", "/v1/game/car", "[]"},
        WrongKind{"PlayerStatusEffects", "GET", "/v1/user/status-effects", "{}"},
        WrongKind{"PlayerMarketplace", "GET", "/v1/user/marketplace", "{}"},
        WrongKind{"Gifts", "GET", "/v1/user/gift", "{}"}, WrongKind{"ServerTime", "GET", "/v1/user/0", "[]"}),
    [](const ::testing::TestParamInfo<WrongKind>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// The cached balance answers: one that cannot be read is never kept, and one kept by an earlier
// build that cannot be read is dropped and fetched again.

struct BrokenBalance {
    const char* name;
    const char* path;
    const char* body;
};

void PrintTo(const BrokenBalance& row, std::ostream* out) {
    *out << row.name;
}

// Per cached path an answer of the wrong kind, and for some an answer cut short or with members of
// the wrong types.
const auto kBrokenBalances = ::testing::Values(
    BrokenBalance{"Config", "/v1/game/config", "[]"},
    BrokenBalance{"ConfigWithWrongTypes", "/v1/game/config", R"({"service_cap_limit":"many"})"},
    BrokenBalance{"Levels", "/v1/game/level", "[]"},
    BrokenBalance{"LevelsWithWrongTypes", "/v1/game/level", R"({"config":3,"levels":[{"id":"one"}]})"},
    BrokenBalance{"Products", "/v1/game/product", "[]"},
    BrokenBalance{"Buildings", "/v1/game/building", "[]"},
    BrokenBalance{"BuildingsCutShort", "/v1/game/building", R"({"buildings":[{"building_id":1,)"},
    BrokenBalance{"Achievements", "/v1/game/achieve", "{}"}, BrokenBalance{"Areas", "/v1/game/area", "[]"},
    BrokenBalance{"Swaps", "/v1/game/swap", "{}"}, BrokenBalance{"Orders", "/v1/game/orders", "{}"},
    BrokenBalance{"Cliffs", "/v1/game/cliffs", "{}"});

std::string BalanceRowName(const ::testing::TestParamInfo<BrokenBalance>& row) {
    return row.param.name;
}

class BrokenBalanceGameTest : public ::testing::TestWithParam<BrokenBalance> {};

// The server answers the path once with the broken text; the player quits at the error popup; the
// next start, against the server's healthy answers and with the same local data file, is ready.
TEST_P(BrokenBalanceGameTest, IsNotKeptSoTheNextStartAfterAQuitAtThePopupIsReady) {
    const BrokenBalance& row = GetParam();
    std::string stored;
    {
        WholeGame game(WholeStart());
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        game.Server().AnswerNext("GET", row.path, 200, row.body);
        ASSERT_TRUE(game.StartUntil([&] { return ShownErrorPopup(game) != nullptr; })) << game.LogText();
        EXPECT_TRUE(LoggedRequestError(game, row.path, 200)) << game.LogText();
        game.Engine().App().Quit();
        stored = ReadWholeFile(game.DataFolder() / kLocalDataFile);
    }
    ASSERT_FALSE(stored.empty()) << "the quit wrote no local data file";

    WholeGame game(WholeStart());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    WriteWholeFile(game.DataFolder() / kLocalDataFile, stored);
    ASSERT_TRUE(game.StartUntilReady());
    EXPECT_EQ(game.RequestCount(row.path), 1u) << "the path was not asked for again";
    EXPECT_EQ(ShownErrorPopup(game), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CachedPaths, BrokenBalanceGameTest, kBrokenBalances, BalanceRowName);

// The local data file of a start that went well, with the answer of `path` replaced by `body` as
// an earlier build kept it: intact, under the ETag the server announces for the path.
std::string FileWithAStoredBrokenAnswer(const std::string& path, const std::string& body) {
    WholeGame game(WholeStart());
    EXPECT_TRUE(game.StartUntilReady());
    const auto localData = game.Get<ILocalDataManager>();
    const auto keeper = localData != nullptr ? localData->GetData<LocalReuqestDataKeeper>() : nullptr;
    const auto record = keeper != nullptr ? keeper->GetLocalRequestData(path) : nullptr;
    if (record == nullptr || !record->IsCurrent()) {
        ADD_FAILURE() << "no current cache record for " << path;
        return {};
    }
    record->Store(body);
    localData->SaveData();
    return ReadWholeFile(game.DataFolder() / kLocalDataFile);
}

class StoredBrokenBalanceGameTest : public ::testing::TestWithParam<BrokenBalance> {};

// The start reads the broken copy from the cache and fails at the error popup; the copy is dropped
// with its ETag, so the popup's reload fetches the path and the game is ready; a quit then keeps
// the healthy answer, which the next start is served from.
TEST_P(StoredBrokenBalanceGameTest, IsDroppedSoTheReloadFetchesItAgainAndTheNextStartIsServedFromTheCache) {
    const BrokenBalance& row = GetParam();
    const std::string broken = FileWithAStoredBrokenAnswer(row.path, row.body);
    ASSERT_FALSE(broken.empty());

    std::string stored;
    {
        WholeGame game(WholeStart());
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        WriteWholeFile(game.DataFolder() / kLocalDataFile, broken);
        ASSERT_TRUE(game.StartUntil([&] { return ShownErrorPopup(game) != nullptr; })) << game.LogText();
        EXPECT_EQ(game.RequestCount(row.path), 0u) << "the stored copy was not read";
        EXPECT_TRUE(game.Logged("The cached answer of " + std::string(row.path) +
                                " could not be read; it is dropped and fetched again."))
            << game.LogText();
        EXPECT_TRUE(LoggedRequestError(game, row.path, 200)) << game.LogText();

        ASSERT_TRUE(game.Press(ShownErrorPopup(game)->GetGameObject(), NetworkErrorPopup::kReloadButton));
        ASSERT_TRUE(game.RunUntil([&] { return game.Logged(WholeGame::kGameReadyLine); })) << game.LogText();
        EXPECT_EQ(game.RequestCount(row.path), 1u);
        game.Engine().App().Quit();
        stored = ReadWholeFile(game.DataFolder() / kLocalDataFile);
    }

    WholeGame game(WholeStart());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    WriteWholeFile(game.DataFolder() / kLocalDataFile, stored);
    ASSERT_TRUE(game.StartUntilReady());
    EXPECT_EQ(game.RequestCount(row.path), 0u) << "the healthy answer was not kept";
}

INSTANTIATE_TEST_SUITE_P(CachedPaths, StoredBrokenBalanceGameTest, kBrokenBalances, BalanceRowName);

}  // namespace answer_cache_game_tests
}  // namespace fd::test
