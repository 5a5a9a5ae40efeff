#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/ScriptedInput.h"
#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "contracts/triggers/IConditionsGroup.h"
#include "platform/engine/Log.h"
#include "platform/signals/Signal.h"
#include "quests/QuestsService.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace triggers_game_tests {

using fd::testing::WholeGame;

// The local server's weekly quests open once a house 1 is bought and a statue merged; the daily
// quests have no unlock conditions. A fresh device plays the two example scripts' moves in one run:
// the shop's house dragged onto the ground, then one statue dragged onto its twin.
constexpr std::string_view kBuyThenMerge =
    "1 press AgreementPopupView/PrivacyPolicyToggle\n"
    "1 press AgreementPopupView/TermsOfUseToggle\n"
    "1 press AgreementPopupView/CollectingDataToggle\n"
    "1 press AgreementPopupView/ConfirmButton\n"
    "ready+120 press BuildingShopButton\n"
    "ready+120 press Sectors/Sector2\n"
    "ready+120 drag 190 322 201 1172 hold 0 40\n"
    "ready+600 drag map:111 map:112 hold 60 30\n";

class TriggersGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.agreementAccepted = false;
        options.dataCollectionAccepted = false;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.deadline = std::chrono::seconds(60);
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
    }

    // The errors and warnings of the run.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        for (const engine::LogEntry& entry : game->LogEntries()) {
            if (entry.type != engine::LogType::Log) {
                found.push_back(entry.message);
            }
        }
        return found;
    }

    std::unique_ptr<WholeGame> game;
};

// (That the triggers service starts first of the game's services, GameServicesListGameTests shows.)
// After the services' PostInit the daily tab's empty group holds and the weekly tab's waits; the house bought
// and placed through the shop and the statues merged by the finger satisfy the weekly group, once, and only
// after both.
TEST_F(TriggersGameTest, TheWeeklyQuestsOpenAfterTheHouseIsBoughtAndTheStatuesMerged) {
    const ScriptedInputScript script = ParseScriptedInput(kBuyThenMerge, "test");
    ASSERT_TRUE(script.error.empty()) << script.error;
    game->Start();
    ScriptedInput input(script.entries, game->Engine(), game->Platform().Events(),
                        game->Platform().Pointer());
    std::int64_t frame = 0;
    std::shared_ptr<QuestsService> quests;
    std::shared_ptr<IConditionsGroup> weekly;
    signals::ScopedConnection raised;
    int weeklyRaised = 0;
    bool boughtBeforeOpen = false;
    const auto houseBuilt = [&] {
        for (const auto& request : game->Requests()) {
            if (request.method == "POST" && request.path == "/v1/user/building" && request.status == 200) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(game->RunUntil([&] {
        input.OnFrame(++frame);
        if (weekly == nullptr && game->Logged("The game is ready.")) {
            // The script's points are screen points: the camera does not follow the dragged
            // buildings nor scroll at the screen's border here.
            game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
            if (const std::shared_ptr<ObjectDragSettings>& drag =
                    game->Get<IGameCameraDragSettings>()->ObjectDragCameraSettings().ObjectDragSettings) {
                drag->MoveObjectSmooth = false;
                drag->MoveCropsSmooth = false;
            }
            quests = game->Get<QuestsService>();
            weekly = quests != nullptr ? quests->WeeklyConditionsGroup() : nullptr;
            if (weekly != nullptr) {
                EXPECT_FALSE(weekly->Triggered()) << "nothing bought or merged yet";
                raised =
                    weekly->OnTriggered().AddListener([&](IConditionsGroup* /*group*/) { ++weeklyRaised; });
            }
        }
        if (weekly != nullptr && houseBuilt() && !boughtBeforeOpen) {
            boughtBeforeOpen = true;
            EXPECT_FALSE(weekly->Triggered()) << "the house alone does not open the weekly quests";
        }
        return input.Done() && weeklyRaised > 0;
    })) << game->LogText();
    for (int more = 0; more < 60; ++more) {
        game->Tick();
        input.OnFrame(++frame);
    }
    input.Finish();

    ASSERT_NE(quests, nullptr);
    ASSERT_NE(quests->DailyConditionsGroup(), nullptr);
    EXPECT_TRUE(quests->DailyConditionsGroup()->Triggered()) << "no conditions: open at once";
    ASSERT_NE(weekly, nullptr);
    EXPECT_TRUE(boughtBeforeOpen);
    EXPECT_TRUE(weekly->Triggered());
    EXPECT_EQ(weeklyRaised, 1);
    EXPECT_EQ(weekly->Triggers().size(), 2u);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace triggers_game_tests
}  // namespace fd::test
