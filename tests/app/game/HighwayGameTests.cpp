#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/HighwayRoad.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/views/map/IHighwayUpgradeWorldButton.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ITimer.h"
#include "localserver/LocalServer.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/RewardButtonDriver.h"
#include "support/RewardButtonTap.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "support/WorldSpaceCanvasStub.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace highway_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

// The sample Town's highway (type 83): level 2 without a price, level 3 for 20 coins.
constexpr int kHighway = 193;

// A canvas whose pool holds one highway upgrade button.
class HighwayButtonCanvas final : public fd::testing::WorldSpaceCanvasStub {
public:
    class Button final : public IHighwayUpgradeWorldButton {
    public:
        void Show(const HighwayUpgradeOffer& offer) override { shown = offer; }
        void Hide() override { shown.reset(); }
        std::optional<HighwayUpgradeOffer> shown;
    };
    IHighwayUpgradeWorldButton* PopHighwayUpgradeWorldButton() override {
        if (!inPool) {
            return nullptr;
        }
        inPool = false;
        return &button;
    }
    void PushHighwayUpgradeWorldButton(IHighwayUpgradeWorldButton* pushed) override {
        inPool = inPool || pushed == &button;
    }

    Button button;
    bool inPool = true;
};

class HighwayGameTest : public ::testing::Test {
protected:
    explicit HighwayGameTest(bool buttonCanvas = false)
        : ownCanvas(buttonCanvas), game(WholeStart(buttonCanvas ? canvas : nullptr)) {}

    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
        game.RunFrames(30);
        ICityMap* town = game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        highway = std::dynamic_pointer_cast<HighwayRoad>(town->GetMapObjectById(Id_IMapObject(kHighway)));
        ASSERT_NE(highway, nullptr) << game.LogText();
    }
    static WholeGame::Options WholeStart(std::shared_ptr<IWorldSpaceCanvas> canvas = nullptr) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        if (canvas != nullptr) {
            options.rebind = [canvas](FarrowdaleGameContext& context) {
                context.GetInjectionBinder().Bind<IWorldSpaceCanvas>().ToValue(canvas);
            };
        }
        return options;
    }
    // The claims the server received, their "reward" parameter read.
    std::vector<Json> Claims() const {
        std::vector<Json> claims;
        for (const localserver::RecordedRequest& request : game.Requests()) {
            if (request.path != "/v1/user/building/claim") {
                continue;
            }
            for (const auto& [name, value] : request.parameters) {
                if (name == "reward") {
                    claims.push_back(Json::parse(value, nullptr, false));
                }
            }
        }
        return claims;
    }
    // A player's claim through the reward button over the highway (a tap on the highway may have
    // claimed already); the test's own canvas has no reward button, so the driver stands in there.
    void ClaimAll() {
        if (highway->HasUnclaimedRewards() && !highway->Rewards().IsClaiming()) {
            if (ownCanvas) {
                RewardButtonDriver driver(game.Context()->GetInjectionBinder());
                driver.Recalculate(*highway);
                driver.ClaimRewards(highway);
            } else {
                ASSERT_TRUE(fd::testing::TapRewardButton(game, highway));
            }
        }
        ASSERT_TRUE(game.RunUntil([&] {
            return !highway->HasUnclaimedRewards() && !highway->Rewards().IsClaiming();
        })) << game.LogText();
    }
    // What the highway's view does once its upgrade shows the new graphics; a view without an
    // upgrade template raises it at once.
    void FinishUpgradeAsTheViewDoes() { highway->OnFinishedUpgrade().Dispatch(); }
    std::size_t Upgrades() const {
        std::size_t count = 0;
        for (const localserver::RecordedRequest& request : game.Requests()) {
            if (request.path == "/v1/user/building/" + std::to_string(kHighway)) {
                for (const auto& [name, value] : request.parameters) {
                    count += name == "action" && value == "upgrade";
                }
            }
        }
        return count;
    }

    std::shared_ptr<HighwayButtonCanvas> canvas = std::make_shared<HighwayButtonCanvas>();
    bool ownCanvas = false;
    WholeGame game;
    std::shared_ptr<HighwayRoad> highway;
};

// The same, on a canvas of the test's own with a highway upgrade button in its pool.
class HighwayButtonGameTest : public HighwayGameTest {
protected:
    HighwayButtonGameTest() : HighwayGameTest(true) {}
};

TEST_F(HighwayGameTest, ALevelsSetIsClaimedThenAFreeLevelUpgradesOnATapAndAPricedOneThroughItsButton) {
    EXPECT_EQ(highway->MapObjectType(), MapObjectintTypes::IntercityRoad);
    EXPECT_EQ(highway->StyleId(), "2") << "one of the looks the highway view has";
    EXPECT_TRUE(highway->BlockPath()) << "not movable";
    ASSERT_EQ(highway->RewardsToSpawn().size(), 1u) << "level 1's pool: a bench";
    EXPECT_TRUE(highway->HasUnclaimedRewards());

    // A tap with rewards waiting claims them; the claim sends the records.
    highway->OnBuildingTap();
    EXPECT_EQ(highway->Level(), 1);
    ClaimAll();
    ASSERT_FALSE(Claims().empty());
    const Json records = Claims().back();
    ASSERT_EQ(records.size(), 1u) << records.dump();
    EXPECT_EQ(records[0].value("reward_id", 0), 950);
    EXPECT_EQ(records[0].value("claimed", -1), 1);
    EXPECT_FALSE(highway->HasUnclaimedRewards());

    // Level 2 has no price: the tap upgrades at once, timed by level 2 (no time).
    highway->OnBuildingTap();
    EXPECT_FALSE(highway->UpgradeOffer().has_value());
    EXPECT_EQ(highway->Level(), 2);
    EXPECT_EQ(highway->BuildTimer(), nullptr) << "level 2 takes no time";
    ASSERT_TRUE(game.RunUntil([&] { return Upgrades() == 1; }));
    FinishUpgradeAsTheViewDoes();
    EXPECT_EQ(highway->RewardsToSpawn().size(), 2u) << "level 2's set: coins and a bench";
    EXPECT_TRUE(highway->IsRewardAttentionAvailable());
    ClaimAll();

    // Level 3 costs 20 coins: the tap offers it; the button's press pays once and upgrades.
    const int before = game.Get<IPlayerResources>()->SoftCurrency();
    highway->OnBuildingTap();
    ASSERT_TRUE(highway->UpgradeOffer().has_value());
    EXPECT_EQ(highway->UpgradeOffer()->FromLevel, 2);
    EXPECT_EQ(highway->UpgradeOffer()->ToLevel, 3);
    EXPECT_EQ(highway->UpgradeOffer()->NextPrice.SoftPrice, 20);
    EXPECT_EQ(highway->UpgradeOffer()->BuildingId, highway->ObjectTypeID().Value()) << "both icons' building";
    // The game's own button shows the offer: the price in coins and both levels.
    const auto* button =
        dynamic_cast<const HighwayUpgradeWorldButtonView*>(highway->UpgradeWorldButtonView());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShown());
    EXPECT_EQ(button->LabelText(HighwayUpgradeWorldButtonView::kPrice), "20");
    EXPECT_EQ(button->LabelText(HighwayUpgradeWorldButtonView::kLevels), "2 \xe2\x86\x92 3");
    EXPECT_EQ(highway->Level(), 2);
    highway->UpgradeOffer()->Action();
    EXPECT_EQ(game.Get<IPlayerResources>()->SoftCurrency(), before - 20) << "charged once";
    EXPECT_EQ(highway->Level(), 3);
    EXPECT_FALSE(highway->UpgradeOffer().has_value());
    ASSERT_NE(highway->BuildTimer(), nullptr);
    EXPECT_EQ(highway->BuildTimer()->TimeoutDuration(), 30.0f) << "timed by level 3's 30 s";
    ASSERT_TRUE(game.RunUntil([&] { return Upgrades() == 2; }));
    FinishUpgradeAsTheViewDoes();
    EXPECT_EQ(highway->RewardsToSpawn().size(), 1u) << "level 3's set: coins";

    // No level after 3: a tap after the claim does nothing.
    ClaimAll();
    highway->OnBuildingTap();
    EXPECT_EQ(highway->Level(), 3);
    EXPECT_FALSE(highway->UpgradeOffer().has_value());
}

// A finger's tap on the highway, through the pointer state the input layer checker reads, reaches
// the piece: with its rewards waiting and known receivable, it asks its reward button to claim them,
// and the game's button claims once.
TEST_F(HighwayGameTest, AFingersTapOnTheHighwayAsksItsRewardButtonToClaim) {
    ASSERT_TRUE(highway->HasUnclaimedRewards());
    ASSERT_TRUE(game.RunUntil([&] {
        const RewardWorldButtonView* button = fd::testing::ShownRewardButton(game, highway);
        return button != nullptr && button->CanReceiveRewardsNow();
    })) << game.LogText();
    int asked = 0;
    const auto listening = highway->ClickOnRewardButton().AddListener([&asked] { ++asked; });
    ASSERT_TRUE(fd::testing::ScriptedTapOn(game, kHighway)) << game.LogText();
    EXPECT_EQ(asked, 1) << game.LogText();
    ASSERT_TRUE(game.RunUntil([&] {
        return !highway->HasUnclaimedRewards() && !highway->Rewards().IsClaiming();
    })) << game.LogText();
    ASSERT_EQ(Claims().size(), 1u);
    EXPECT_EQ(Claims().back()[0].value("claimed", -1), 1) << "claimed once";
}

// The priced upgrade shows on the canvas's upgrade button with a preview of what the next level
// may pay; the closers give the button back, except while a tutorial step holds it.
TEST_F(HighwayButtonGameTest, ThePricedUpgradeShowsOnTheCanvasButtonWithTheNextLevelsPreview) {
    ClaimAll();
    highway->OnBuildingTap();
    ASSERT_EQ(highway->Level(), 2);
    FinishUpgradeAsTheViewDoes();
    ClaimAll();

    highway->OnBuildingTap();
    ASSERT_TRUE(highway->UpgradeOffer().has_value());
    ASSERT_EQ(highway->UpgradeWorldButtonView(), &canvas->button);
    EXPECT_FALSE(canvas->inPool);
    ASSERT_TRUE(canvas->button.shown.has_value());
    const HighwayUpgradeOffer& shown = *canvas->button.shown;
    EXPECT_EQ(shown.FromLevel, 2);
    EXPECT_EQ(shown.ToLevel, 3);
    EXPECT_EQ(shown.NextPrice.SoftPrice, 20);
    ASSERT_EQ(shown.NextLevelRewards.size(), 1u) << "level 3's pools: one entry";
    EXPECT_EQ(shown.NextLevelRewards[0].EntryId, 952);
    ASSERT_NE(shown.NextLevelRewards[0].Rewards, nullptr);
    ASSERT_EQ(shown.NextLevelRewards[0].Rewards->size(), 1u);
    EXPECT_EQ(shown.NextLevelRewards[0].Rewards->at(0)->Type, WorthType::Soft);
    EXPECT_EQ(shown.NextLevelRewards[0].Rewards->at(0)->Amount, 20);
    EXPECT_EQ(highway->GetNextLevelRewards()[0].Rewards, shown.NextLevelRewards[0].Rewards)
        << "the preview is drawn once";

    // A ground tap closes the button, unless a tutorial step holds it.
    highway->TutorialLock(true);
    game.Get<SignalOnGroundTap>()->Dispatch();
    EXPECT_TRUE(canvas->button.shown.has_value());
    // Shown again while the step holds it: the held button takes the offer, none is lost.
    highway->OnBuildingTap();
    EXPECT_EQ(highway->UpgradeWorldButtonView(), &canvas->button);
    EXPECT_TRUE(canvas->button.shown.has_value());
    highway->TutorialLock(false);
    game.Get<SignalOnGroundTap>()->Dispatch();
    EXPECT_FALSE(highway->UpgradeOffer().has_value());
    EXPECT_FALSE(canvas->button.shown.has_value());
    EXPECT_TRUE(canvas->inPool) << "given back";
    EXPECT_EQ(highway->UpgradeWorldButtonView(), nullptr);

    // Shown again; its press upgrades and gives the button back. The last level has no preview.
    highway->OnBuildingTap();
    ASSERT_TRUE(canvas->button.shown.has_value());
    canvas->button.shown->Action();
    EXPECT_EQ(highway->Level(), 3);
    EXPECT_TRUE(canvas->inPool);
    FinishUpgradeAsTheViewDoes();
    EXPECT_TRUE(highway->GetNextLevelRewards().empty()) << "no level 4";
}

}  // namespace highway_game_tests
}  // namespace fd::test
