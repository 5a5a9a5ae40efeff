/*
 * Checks when the status effect service asks the server for its list, whom it tells, and how it
 * times the next reload. The fixture sets the clock and the happiness ranges, starts the service
 * and answers its requests by hand: first the catalogue, whose answer sends the first request for
 * active effects, then the lists of effects. A list with effects in it reaches the listeners, then
 * the caller, and leaves one timer running whose end asks again. The helper that sorts happiness
 * values into ranges is also tested alone.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CityServicesRig.h"
#include "city/production/CityStatusEffectService.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "data/config/GameConfigRecords.h"
#include "platform/engine/Log.h"
#include "support/LogCounts.h"

#include <gtest/gtest.h>

namespace fd::test::city_services {
namespace {

CityStatusEffect Effect(int id, std::int64_t end) {
    return CityStatusEffect{id, id, end};
}

// The service of the rig, initialised, at the server time 100, over the ranges [0..49] and
// [50..100]; its catalogue is answered with the effects 1 and 2, so one reload is asked.
class StatusEffects {
public:
    StatusEffects() {
        // Clock and ranges are set before Get makes the service, so neither its construction nor
        // Init can read the defaults.
        rig.clock.now = 100;
        rig.config.boosts = {ProductionBoostConfig{1, 0, 49}, ProductionBoostConfig{2, 50, 100}};
        service = &dynamic_cast<CityStatusEffectService&>(rig.Get<ICityStatusEffectService>());
        changedHandle = service->AddStatusEffectsChangedListener([this] { ++changed; });
        service->Init();
    }
    ~StatusEffects() { service->Dispose(); }
    StatusEffects(const StatusEffects&) = delete;
    StatusEffects& operator=(const StatusEffects&) = delete;

    void AnswerCatalogue() {
        ASSERT_EQ(rig.endpoints.catalogueAsks.size(), 1u);
        rig.endpoints.catalogueAsks[0](
            {{1, StatusEffect::ProductionSpeed, StatusEffectInfluence::Increase, 10.0f},
             {2, StatusEffect::Happiness, StatusEffectInfluence::Increase, 5.0f}});
    }
    // Answers the latest reload, once, with `effects`.
    void AnswerEffects(std::vector<CityStatusEffect> effects) {
        ASSERT_FALSE(rig.endpoints.effectAsks.empty());
        ASSERT_TRUE(rig.endpoints.effectAsks.back()) << "the latest reload was answered already";
        // The callback is moved out before it runs: it may send a new request, and push_back could
        // then move the vector's storage under the function being called.
        const auto answer = std::move(rig.endpoints.effectAsks.back());
        // A moved-from std::function has an unspecified state, so the slot is cleared by hand; the
        // assert above reads an empty slot as answered.
        rig.endpoints.effectAsks.back() = nullptr;
        answer(std::move(effects));
    }
    // Asks for the list again and answers it with `effects`.
    void Reload(std::vector<CityStatusEffect> effects) {
        service->LoadActiveStatusEffects({});
        AnswerEffects(std::move(effects));
    }
    // Counts the requests sent, answered or not, since the slots are cleared but never erased.
    std::size_t Reloads() const { return rig.endpoints.effectAsks.size(); }

    Rig rig;
    CityStatusEffectService* service = nullptr;
    int changed = 0;
    int changedHandle = 0;
};

TEST(CityStatusEffectServiceTest, TheCatalogueComesFirstThenTheActiveEffectsWithTheTimerAtTheEarliestEnd) {
    StatusEffects effects;
    EXPECT_EQ(effects.Reloads(), 0u) << "the active effects wait for the catalogue";
    effects.AnswerCatalogue();
    ASSERT_EQ(effects.Reloads(), 1u);
    ASSERT_NE(effects.service->GetStatusEffectSettings(2), nullptr);
    EXPECT_EQ(effects.service->GetStatusEffectSettings(2)->EffectType, StatusEffect::Happiness);

    bool completed = false;
    // A second request, sent while the one from the catalogue is still open. Only this one gets an
    // answer, so changed is 1 and not 2.
    effects.service->LoadActiveStatusEffects([&] {
        completed = true;
        EXPECT_EQ(effects.changed, 1) << "the listeners hear of the list before the caller";
    });
    effects.AnswerEffects({Effect(1, 1000), Effect(2, 900)});
    EXPECT_TRUE(completed);
    EXPECT_EQ(effects.changed, 1);
    EXPECT_EQ(effects.service->ActiveStatusEffects().size(), 2u);
    ASSERT_EQ(effects.rig.clock.Running().size(), 1u);
    EXPECT_EQ(effects.rig.clock.Running()[0]->end, 900);

    // A new list restarts the timer, never stacks it; its end reloads the list.
    effects.Reload({Effect(1, 1000)});
    ASSERT_EQ(effects.rig.clock.Running().size(), 1u);
    EXPECT_EQ(effects.rig.clock.Running()[0]->end, 1000);
    const std::size_t before = effects.Reloads();
    effects.rig.clock.Running()[0]->RunOut();
    EXPECT_EQ(effects.Reloads(), before + 1);
}

TEST(CityStatusEffectServiceTest, AnEmptyAnswerIsHeardAndLeavesTheRunningTimer) {
    StatusEffects effects;
    effects.AnswerCatalogue();
    effects.AnswerEffects({Effect(1, 500)});
    // An empty list has no end to time by, so the timer set for 500 keeps running and is what
    // brings the next reload.
    effects.Reload({});
    EXPECT_EQ(effects.changed, 2);
    EXPECT_TRUE(effects.service->ActiveStatusEffects().empty());
    ASSERT_EQ(effects.rig.clock.Running().size(), 1u);
    const std::size_t before = effects.Reloads();
    effects.rig.clock.Running()[0]->RunOut();
    EXPECT_EQ(effects.Reloads(), before + 1);
}

TEST(CityStatusEffectServiceTest, ARepeatedCatalogueIdKeepsItsFirstEntryAndAnUnknownIdIsNone) {
    StatusEffects effects;
    engine::ScopedLogCapture log;
    // Both entries carry id 3: the TaxIncome one stays and the other is dropped with one log line.
    // Looking up id 7 gives null and logs a line of its own.
    effects.rig.endpoints.catalogueAsks[0](
        {{3, StatusEffect::TaxIncome, StatusEffectInfluence::Increase, 1.0f},
         {3, StatusEffect::CitizenGift, StatusEffectInfluence::Ability, 2.0f}});
    ASSERT_NE(effects.service->GetStatusEffectSettings(3), nullptr);
    EXPECT_EQ(effects.service->GetStatusEffectSettings(3)->EffectType, StatusEffect::TaxIncome);
    EXPECT_EQ(CountLogged(log, "lists id 3 twice"), 1);
    EXPECT_EQ(effects.service->GetStatusEffectSettings(7), nullptr);
    EXPECT_EQ(CountLogged(log, "Status effect balance data with id [7] not found."), 1);
}

// Which range a happiness value falls in, in list order, both ends included.
TEST(CityStatusEffectServiceTest, TheHappinessRangeIsTheFirstThatHoldsTheValue) {
    struct Case {
        const char* name;
        std::vector<ProductionBoostConfig> ranges;
        std::vector<int> values;
        // Whether each value changes the level. The first value only sets the start, so it is
        // false even for 5, which lies in no range.
        std::vector<bool> moved;
    };
    // In the overlapping case 55 lies in both ranges and counts as the first, 61 lies only in the
    // second, and 60 is back in the first. In the last case 35 moves from level 0 to 2, and 200
    // moves back to 0.
    const Case cases[] = {
        {"a start in the first range, then across and back",
         {{1, 0, 49}, {2, 50, 100}},
         {30, 60, 70, 40},
         {false, true, false, true}},
        {"the ends belong to their range",
         {{1, 0, 49}, {2, 50, 100}},
         {49, 50, 100, 49},
         {false, true, false, true}},
        {"overlapping ranges: the first wins", {{1, 0, 60}, {2, 50, 100}}, {55, 61, 60}, {false, true, true}},
        {"a value in no range is level 0", {{1, 10, 20}, {2, 30, 40}}, {5, 35, 200}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One helper takes all the values of a case, as each result depends on the level left by
        // the value before.
        EffectsByHappinessHelper helper(c.ranges);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(helper.UpdateStatusEffects(c.values[i]), c.moved[i]) << "value " << c.values[i];
        }
    }
}

TEST(CityStatusEffectServiceTest, TheReloadCausesAreTheHappinessRangeTheFoodSupplyAndALevelUpWhileItIsOpen) {
    StatusEffects effects;
    effects.AnswerCatalogue();
    std::size_t reloads = effects.Reloads();
    for (const auto& [happiness, reloaded] :
         std::vector<std::pair<int, bool>>{{30, false}, {60, true}, {70, false}, {40, true}}) {
        // With the ranges [0..49] and [50..100], 60 and 40 cross the border and reload; 70 stays
        // in the range of 60 and does not.
        effects.rig.panel.happiness.SetValue(happiness);
        reloads += reloaded ? 1 : 0;
        EXPECT_EQ(effects.Reloads(), reloads) << "happiness " << happiness;
    }
    effects.rig.foodSupply.infoChanged.Dispatch();
    EXPECT_EQ(effects.Reloads(), ++reloads) << "a new food supply status record";
    effects.rig.foodSupply.available = false;
    effects.rig.LevelUp();
    EXPECT_EQ(effects.Reloads(), reloads) << "a level-up below the food supply's unlock level";
    effects.rig.foodSupply.available = true;
    effects.rig.LevelUp();
    EXPECT_EQ(effects.Reloads(), ++reloads);
}

// Ends that have passed by the answer ask again after a delay that doubles while the server keeps
// listing them, up to a minute; the earliest end ahead of the clock times the reload otherwise.
TEST(CityStatusEffectServiceTest, PastEndsReloadAfterADoublingDelay) {
    StatusEffects effects;
    effects.AnswerCatalogue();
    effects.rig.clock.now = 1000;
    // The clock stands at 1000 and effect 1 ended at 990, so the answers wait 1, 2, 4, 8, 16 and
    // 32 seconds in turn. The next step would be 64 and is held at 60. The end at 5000 is always
    // later than the delay.
    const std::int64_t expected[] = {1001, 1002, 1004, 1008, 1016, 1032, 1060, 1060};
    for (const std::int64_t end : expected) {
        effects.Reload({Effect(1, 990), Effect(2, 5000)});
        ASSERT_EQ(effects.rig.clock.Running().size(), 1u);
        EXPECT_EQ(effects.rig.clock.Running()[0]->end, end);
    }
    effects.Reload({Effect(1, 1200), Effect(2, 5000)});
    EXPECT_EQ(effects.rig.clock.Running()[0]->end, 1200)
        << "an answer without past ends times by the earliest";
    // An end equal to the clock counts as past. The delay of 1 second gives 1001, ahead of 1030.
    effects.Reload({Effect(2, 1000), Effect(3, 1030)});
    EXPECT_EQ(effects.rig.clock.Running()[0]->end, 1001) << "the delay starts again at a second";
    // The doubled delay would give 1002, so the end at 1001 wins.
    effects.Reload({Effect(2, 1000), Effect(3, 1001)});
    EXPECT_EQ(effects.rig.clock.Running()[0]->end, 1001) << "an end ahead before the delay comes first";
}

TEST(CityStatusEffectServiceTest, DisposeEndsTheListenersTheHappinessSubscriptionAndTheTimer) {
    StatusEffects effects;
    effects.AnswerCatalogue();
    effects.AnswerEffects({Effect(1, 500)});
    ASSERT_EQ(effects.rig.clock.Running().size(), 1u);
    const std::shared_ptr<FakeServerTimer> timer = effects.rig.clock.Running()[0];
    // Leaves one request open across Dispose, to be answered at the end of the test.
    effects.service->LoadActiveStatusEffects({});
    const std::size_t reloads = effects.Reloads();
    effects.service->Dispose();
    EXPECT_TRUE(timer->cancelled);
    effects.rig.panel.happiness.SetValue(70);
    effects.rig.foodSupply.infoChanged.Dispatch();
    effects.rig.LevelUp();
    EXPECT_EQ(effects.Reloads(), reloads);
    const int changed = effects.changed;
    // The open request still has its callback; running it must neither tell the listeners nor
    // start a timer.
    effects.AnswerEffects({Effect(1, 900)});
    EXPECT_EQ(effects.changed, changed) << "an answer after Dispose is dropped";
    EXPECT_TRUE(effects.rig.clock.Running().empty());
}

}  // namespace
}  // namespace fd::test::city_services
