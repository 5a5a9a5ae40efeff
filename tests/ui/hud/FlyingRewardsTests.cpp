/*
 * Sends gained and spent reward requests through the fixture and checks which icons appear, where
 * they fly and what is reported on landing. Gain or a dispatched AddRewardItemSignal shows an item
 * at once, while Spend waits for a throttle window that passes with the engine's ticks. Tests read
 * the icons in use from ItemsOut, finish their flights with LandAll and compare the fixture's
 * records: landed for signals, landedAt for places and sounds->effects for sounds. HudUp has to
 * come before a request that should fly to a balance counter, since without it the item has
 * nowhere to fly.
 */
#include "ui/hud/FlyingRewardsFixture.h"

#include <gtest/gtest.h>

namespace fd::test::flying_rewards_tests {

using namespace flying_rewards_fixture;

// ---- gained items ----

struct DroppedRow {
    const char* name;
    FlyDestinationType target;
    const char* amount;
};

class DroppedRequestTest : public FlyingRewardsTest, public ::testing::WithParamInterface<DroppedRow> {};

TEST_P(DroppedRequestTest, ShowsAndSendsNothing) {
    HudUp();
    Gain(GetParam().target, GetParam().amount);
    EXPECT_EQ(mediator->MadeInUse(), 0u);
    EXPECT_EQ(list->InFlightCount(), 0u);
    // Time has to pass here, so that a landing that was merely delayed would also be caught.
    engine.Tick(0.1f);
    EXPECT_TRUE(landed.empty());
    EXPECT_TRUE(sounds->effects.empty());
}

// The zero rows name a real target and the last row a real amount, so every row has a single
// reason to be dropped.
INSTANTIATE_TEST_SUITE_P(FlyingRewards, DroppedRequestTest,
                         ::testing::Values(DroppedRow{"ZeroAmount", FlyDestinationType::SoftCoins, "0"},
                                           DroppedRow{"ZeroAmountOfExperience",
                                                      FlyDestinationType::Experience, "0"},
                                           DroppedRow{"NoTarget", FlyDestinationType::NoTarget, "5"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct LandingRow {
    const char* name;
    FlyDestinationType target;
    std::string_view counter;  // the balance element it flies to
    const char* signal;        // what it sends on landing
    SfxSoundTypes sound;
};

class LandingTest : public FlyingRewardsTest, public ::testing::WithParamInterface<LandingRow> {};

// Follows one item per row from request to pool. The checks before LandAll cover the flying state,
// those after it the effects of landing, and the order matters because landing puts the item out
// of use.
TEST_P(LandingTest, FliesToItsCounterAndSendsItsSignalOnlyOnLanding) {
    const LandingRow& row = GetParam();
    HudUp();
    Gain(row.target, "7");

    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 1u);
    ASSERT_NE(out[0]->AmountLabel(), nullptr);
    EXPECT_EQ(out[0]->AmountLabel()->Text(), "+7");
    ExpectNear(out[0]->GetTransform().Position(), {1010.0f, 2020.0f, 0.0f});  // the camera's screen point
    EXPECT_EQ(out[0]->Effect()->DestinationRect(), balance->Element(row.counter));
    // A short frame moves the icon without ending its flight, so an empty list here ties the
    // signal to arrival and not to the request.
    engine.Tick(0.1f);
    EXPECT_TRUE(landed.empty()) << "the counter waits for the icon";

    ASSERT_TRUE(LandAll());
    EXPECT_EQ(landed, std::vector<std::string>{row.signal});
    EXPECT_EQ(Sounds(), std::vector<SfxSoundTypes>{row.sound});
    ASSERT_EQ(landedAt.size(), 1u);
    // The expected place comes from the effect's own end point for the counter's object, so the
    // check follows the panel's layout and needs no fixed coordinates.
    ExpectNear(landedAt[0],
               SceneObjectFlyEffect::EndPoint(balance->Element(row.counter)->GetGameObject(), 0.0f));
    EXPECT_EQ(mediator->MadeInUse(), 0u) << "back in its pool";
    // The pointer taken before landing can still be read, because a landed item is switched off
    // and kept in its pool, not destroyed.
    EXPECT_FALSE(out[0]->GetGameObject().ActiveSelf());
}

// Brick and Coins share the soft counter but must send "brick" and "soft", so the signal follows
// the reward type and not the destination. Experience and Citizens show the reverse for sounds:
// two counters, one sound.
INSTANTIATE_TEST_SUITE_P(
    FlyingRewards, LandingTest,
    ::testing::Values(LandingRow{"BrickToTheSoftCounter", FlyDestinationType::Brick,
                                 BalancePanelView::kSoftCurrency, "brick", SfxSoundTypes::FlyCurrencies},
                      LandingRow{"Experience", FlyDestinationType::Experience, BalancePanelView::kLevelPanel,
                                 "experience", SfxSoundTypes::FlyExpstars},
                      LandingRow{"Coins", FlyDestinationType::SoftCoins, BalancePanelView::kSoftCurrency,
                                 "soft", SfxSoundTypes::FlyCurrencies},
                      LandingRow{"Keys", FlyDestinationType::KeyCurrency, BalancePanelView::kKeyCurrency,
                                 "gold", SfxSoundTypes::FlyCurrencies},
                      LandingRow{"FoodToTheWarehouse", FlyDestinationType::FoodSupply,
                                 BalancePanelView::kWarehousePanel, "warehouse", SfxSoundTypes::FlyGoods},
                      LandingRow{"Citizens", FlyDestinationType::Citizens, BalancePanelView::kPopulationPanel,
                                 "population", SfxSoundTypes::FlyExpstars},
                      LandingRow{"EnergyCapacity", FlyDestinationType::EnergyCapacity,
                                 BalancePanelView::kEnergyCurrency, "capacity",
                                 SfxSoundTypes::FlyCurrencies}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FlyingRewardsTest, ScaleOnStartShrinksToNormalOverTheFirstSecond) {
    HudUp();
    // The `true` asks for the enlarged start: the item appears at scale 2 and shrinks to 1.
    Instance<AddRewardItemSignal>().Dispatch(
        AddItemSettings(FlyDestinationType::SoftCoins, {0.0f, 0.0f, 0.0f}, "3", true, nullptr));
    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0]->GetTransform().LocalScale().x, 2.0f);
    out[0]->Effect()->_speed = 1.0f / 3.0f;  // still in the air when the shrinking ends
    engine.Tick(0.5f);
    // Half a second in, the scale only has to lie strictly between 1 and 2, which leaves the shape
    // of the curve free.
    EXPECT_LT(out[0]->GetTransform().LocalScale().x, 2.0f);
    EXPECT_GT(out[0]->GetTransform().LocalScale().x, 1.0f);
    // These two frames bring the total to 1.5 s, past the end of the shrinking, so the exact 1
    // below is the settled scale.
    engine.Tick(0.5f);
    engine.Tick(0.5f);
    // A landed item would be back in its pool, where its scale proves nothing about the shrinking,
    // so it must still be in use.
    ASSERT_TRUE(out[0]->IsRetained());
    EXPECT_FLOAT_EQ(out[0]->GetTransform().LocalScale().x, 1.0f);
}

// WeeklyPoints gets its target from the request itself. Landing there still plays a sound although
// no counter signal is sent.
TEST_F(FlyingRewardsTest, AnExplicitDestinationWinsOverTheCounter) {
    HudUp();
    engine::GameObject& target = Child(*canvasObject, "WeeklyGoal");
    ui::RectTransform* rect = target.GetComponent<ui::RectTransform>();
    Instance<AddRewardItemSignal>().Dispatch(
        AddItemSettings(FlyDestinationType::WeeklyPoints, {0.0f, 0.0f, 0.0f}, 4, nullptr, rect));
    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->Effect()->DestinationRect(), rect);
    ASSERT_TRUE(LandAll());
    EXPECT_TRUE(landed.empty()) << "weekly points refresh no counter";
    EXPECT_EQ(Sounds(), std::vector<SfxSoundTypes>{SfxSoundTypes::FlyExpstars});
}

TEST_F(FlyingRewardsTest, ATemporaryBalanceViewTakesTheFlightsUntilItIsGone) {
    HudUp();
    std::unique_ptr<engine::GameObject> copyTemplate = registry.Build("BalancePanelView");
    ASSERT_NE(copyTemplate, nullptr);
    engine::GameObject* copy = engine::Instantiate(*copyTemplate, canvasObject);
    auto* copyView = copy->GetComponent<BalancePanelView>();
    ASSERT_NE(copyView, nullptr);

    // Setting the model's value is enough to redirect the flights: the mediator's answer changes
    // without another signal or a frame, and a null value gives the HUD's own panel back.
    Instance<BalancePanelModel>().TempBalancePanel.SetValue(copyView);
    EXPECT_EQ(mediator->DestinationOf(FlyDestinationType::SoftCoins),
              copyView->Element(BalancePanelView::kSoftCurrency));
    Instance<BalancePanelModel>().TempBalancePanel.SetValue(nullptr);
    EXPECT_EQ(mediator->DestinationOf(FlyDestinationType::SoftCoins),
              balance->Element(BalancePanelView::kSoftCurrency));
}

// A gained item whose target has no counter does not fly, but what its landing does still happens.
struct UnboundRow {
    const char* name;
    // When false, HudUp is skipped, so even SoftCoins, which normally has a counter, has no place
    // to fly to.
    bool hudUp;
    FlyDestinationType target;
    const char* signal;
};

class UnboundTargetTest : public FlyingRewardsTest, public ::testing::WithParamInterface<UnboundRow> {};

// No frame runs between the request and the checks, so the signal and the sound must come out of
// the request itself.
TEST_P(UnboundTargetTest, LandsAtOnceWithoutFlying) {
    const UnboundRow& row = GetParam();
    if (row.hudUp) {
        HudUp();
    }
    Gain(row.target, "12");
    EXPECT_EQ(mediator->MadeInUse(), 0u);
    EXPECT_EQ(list->InFlightCount(), 0u);
    EXPECT_EQ(landed, std::vector<std::string>{row.signal});
    EXPECT_EQ(sounds->effects.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    FlyingRewards, UnboundTargetTest,
    ::testing::Values(UnboundRow{"GemsHaveNoCounter", true, FlyDestinationType::QueltGems, "gems"},
                      UnboundRow{"ExperienceBeforeTheHudIsUp", false, FlyDestinationType::Experience,
                                 "experience"},
                      UnboundRow{"CoinsBeforeTheHudIsUp", false, FlyDestinationType::SoftCoins, "soft"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FlyingRewardsTest, BeforeTheHudIsUpAnItemWithADestinationStandsAndGoesWithoutLanding) {
    engine::GameObject& target = Child(*canvasObject, "Goal");
    Instance<AddRewardItemSignal>().Dispatch(AddItemSettings(FlyDestinationType::WeeklyPoints,
                                                             {5.0f, 6.0f, 7.0f}, 4, nullptr,
                                                             target.GetComponent<ui::RectTransform>()));
    ASSERT_EQ(mediator->MadeInUse(), 1u);
    // In use but not in flight: the item is shown at its start and does not move towards its
    // destination.
    EXPECT_EQ(list->InFlightCount(), 0u);
    // x and y are taken over as given, while the start's z of 7 becomes 0.
    ExpectNear(ItemsOut()[0]->GetTransform().Position(), {5.0f, 6.0f, 0.0f}, 0.001f);
    engine.Tick(0.5f);
    EXPECT_EQ(mediator->MadeInUse(), 1u);
    // The item is still there after 0.5 s and gone after 1.1 s, and leaving this way must trigger
    // neither signal nor sound.
    engine.Tick(0.6f);
    EXPECT_EQ(mediator->MadeInUse(), 0u);
    EXPECT_TRUE(landed.empty());
    EXPECT_TRUE(sounds->effects.empty());
}

// ---- spent items ----

TEST_F(FlyingRewardsTest, SpentProductsOfOneRequestStandSideBySideAboveTheStart) {
    HudUp();
    Spend({1000.0f, 500.0f, 0.0f}, {{Id<Product>(3), 2}, {Id<Product>(4), 5}, {Id<Product>(5), 1}});
    EXPECT_TRUE(ItemsOut().empty()) << "spent items wait for the throttle window";
    engine.Tick(0.1f);

    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 3u);
    std::vector<float> xs;
    for (FlyingObject* item : out) {
        EXPECT_EQ(item->Target(), FlyDestinationType::Spend);
        // The start's y is 500, so the spent items stand 300 above it.
        EXPECT_FLOAT_EQ(item->GetTransform().Position().y, 800.0f);
        EXPECT_EQ(item->AmountLabel()->Text().substr(0, 1), "-");
        xs.push_back(item->GetTransform().Position().x);
    }
    // ItemsOut promises no order here, so the places are sorted before comparing. Three items
    // stand 200 apart, centred on the start's x of 1000: 800, 1000 and 1200.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{800.0f, 1000.0f, 1200.0f}));

    ASSERT_TRUE(LandAll());
    // Every spent item reports its own landing, so three products of one request give three
    // signals.
    EXPECT_EQ(landed, (std::vector<std::string>{"warehouse", "warehouse", "warehouse"}));
    EXPECT_EQ(mediator->SpentInUse(), 0u);
}

TEST_F(FlyingRewardsTest, TwoRequestsOfOneProductWithinTheWindowMergeAtTheSecondsPlace) {
    HudUp();
    Spend({100.0f, 0.0f, 0.0f}, {{Id<Product>(7), 2}});
    engine.Tick(0.05f);
    // Product 7 adds up to 2 + 3 = 5. Product 8 has amount 0 and gets no icon, yet it still takes
    // a place in the row.
    Spend({400.0f, 0.0f, 0.0f}, {{Id<Product>(7), 3}, {Id<Product>(8), 0}});
    engine.Tick(0.05f);
    EXPECT_TRUE(ItemsOut().empty()) << "the second request restarted the window";
    // The clock now stands at 0.16 s, which is 0.11 s after the second request. At 0.10 s only
    // 0.05 s had passed since then, so nothing was shown.
    engine.Tick(0.06f);

    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->AmountLabel()->Text(), "-5");
    // The second request had two entries (the zero one counts): the item is its first, 100 right.
    ExpectNear(out[0]->GetTransform().Position(), {500.0f, 300.0f, 0.0f}, 0.001f);

    // Lets the merged item's window lie well behind, so the next request for product 7 cannot join
    // it. The first icon is still out, hence two items.
    engine.Tick(0.2f);
    Spend({0.0f, 0.0f, 0.0f}, {{Id<Product>(7), 1}});
    engine.Tick(0.1f);
    EXPECT_EQ(ItemsOut().size(), 2u) << "after the window a new request is a new item";
}

}  // namespace fd::test::flying_rewards_tests
