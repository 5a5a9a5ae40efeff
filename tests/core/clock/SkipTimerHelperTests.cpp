/*
 * Checks the price SkipTimerHelper asks for skipping the time left on a timer. The helper looks
 * the time up in the table of the game config and then asks the tutorial for its current step,
 * which can make the price zero. The fixture wires it to fakes whose table and step a test may
 * change before a call, and it captures the log, since a missing price is reported there as an
 * error as well as by a null result.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/data/IGameConfigData.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/clock/SkipTimerHelper.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "support/GameConfigStub.h"
#include "tutorial/configurable/SkipTimerActionStep.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace skip_timer_helper_tests {

class FakeGameConfigData final : public GameConfigStub {
public:
    // A table is present by default; the test of the missing table switches it off again.
    FakeGameConfigData() { hasTable = true; }
};

class FakeGeneralTutorial final : public IGeneralTutorial {
public:
    // Hands out whatever step the test has stored, and null stands for no current step.
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return step; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return disableSector; }
    void NeedDisableHighlightSector(bool value) override { disableSector = value; }
    bool NeedDisableHighlightProductForSector() const override { return disableProduct; }
    void NeedDisableHighlightProductForSector(bool value) override { disableProduct = value; }
    bool disableSector = false;
    bool disableProduct = false;
    std::shared_ptr<ActionStep> step;
};

// These two steps probe the type check: one is unrelated to the skip step, the other derives from
// it and must count as one.
class OtherActionStep final : public ActionStep {};
class DerivedSkipStep final : public SkipTimerActionStep {};

// Every row's price has the same type, id 3 and level 1, so a test can tell rows apart by the
// amount alone.
TimerConfig Row(float from, float to, int amount) {
    return TimerConfig{from, to, std::make_shared<WorthData>(WorthType::Hard, 3, amount, 1)};
}

class SkipTimerHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        // Neighbouring rows share the bounds 60 and 3600, so the order of the rows decides which
        // price such a time gets.
        config.table = {Row(0, 60, 1), Row(60, 3600, 5), Row(3600, 86400, 20)};
        helper.jGameConfigData = &config;
        helper.jGeneralTutorial = &tutorial;
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    engine::ScopedLogCapture log;
    FakeGameConfigData config;
    FakeGeneralTutorial tutorial;
    SkipTimerHelper helper;
};

struct PriceRow {
    const char* name;
    float secondsLeft;
    int amount;  // -1: no price
};

class SkipTimerPriceTest : public SkipTimerHelperTest, public ::testing::WithParamInterface<PriceRow> {};

TEST_P(SkipTimerPriceTest, FollowsThePriceTable) {
    const auto price = helper.GetWorthDataForTime(GetParam().secondsLeft);
    // A time without a price must give null and exactly one error. The return keeps the checks
    // below from reading through the null pointer.
    if (GetParam().amount < 0) {
        EXPECT_EQ(price, nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
        EXPECT_NE(log.Entries()[0].message.find("[Mechanics]"), std::string::npos);
        EXPECT_NE(log.Entries()[0].message.find("not found timer config, time left : "), std::string::npos);
        return;
    }
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->Amount, GetParam().amount);
    EXPECT_EQ(price->Type, WorthType::Hard);
    EXPECT_EQ(price->Id, 3);
    EXPECT_EQ(price->Level, 1);
    EXPECT_EQ(price->Sector, BusinessSectorsTypes::Town);
    EXPECT_TRUE(log.Entries().empty());
}

// Both bounds of a row count as inside. 60 seconds fit the first two rows and the earlier one wins
// with 1, while 60.5 fit only the second and cost 5. 86400 still belongs to the last row; half a
// second more, or a negative time, belongs to none.
INSTANTIATE_TEST_SUITE_P(Rows, SkipTimerPriceTest,
                         ::testing::Values(PriceRow{"Zero", 0.0f, 1},
                                           PriceRow{"SharedBoundFirstRowWins", 60.0f, 1},
                                           PriceRow{"JustAboveTheBound", 60.5f, 5},
                                           PriceRow{"Hour", 3600.0f, 5}, PriceRow{"LastBound", 86400.0f, 20},
                                           PriceRow{"AboveTheLastRow", 86400.5f, -1},
                                           PriceRow{"Negative", -1.0f, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SkipTimerHelperTest, IntegerSecondsUseTheSameTable) {
    // Whole seconds give the same result at the shared bound: 60 still costs 1 and 61 already
    // costs 5.
    EXPECT_EQ(helper.GetWorthDataForTime(61)->Amount, 5);
    EXPECT_EQ(helper.GetWorthDataForTime(60)->Amount, 1);
}

TEST_F(SkipTimerHelperTest, GapAndMissingTableHaveNoPrice) {
    // 15 seconds fall into the gap between 10 and 20. The same miss is logged again on every call,
    // so the count reaches 2 here and 3 once the table is gone.
    config.table = {Row(0, 10, 1), Row(20, 30, 2)};
    EXPECT_EQ(helper.GetWorthDataForTime(15.0f), nullptr);
    EXPECT_EQ(helper.GetWorthDataForTime(15.0f), nullptr);
    EXPECT_EQ(log.Entries().size(), 2u);  // one error per call
    config.hasTable = false;
    EXPECT_EQ(helper.GetWorthDataForTime(5.0f), nullptr);
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(SkipTimerHelperTest, EachCallReturnsAFreshCopy) {
    const auto first = helper.GetWorthDataForTime(10.0f);
    const auto second = helper.GetWorthDataForTime(10.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Each copy also gets a LocalId of its own, so two prices for the same time remain distinct
    // objects.
    EXPECT_NE(first->LocalId, second->LocalId);
    // Changing a returned price must not reach the table, or the next caller would be asked for 99
    // instead of 1.
    first->Amount = 99;
    EXPECT_EQ(helper.GetWorthDataForTime(10.0f)->Amount, 1);
}

struct TutorialRow {
    const char* name;
    std::shared_ptr<ActionStep> step;
    int amount;
};

class SkipTimerTutorialTest : public SkipTimerHelperTest,
                              public ::testing::WithParamInterface<TutorialRow> {};

TEST_P(SkipTimerTutorialTest, SkipStepMakesThePriceFree) {
    tutorial.step = GetParam().step;
    // 100 seconds fall into the second row, which costs 5. A skip step sets only the amount to 0;
    // the type and id still come from the row.
    const auto price = helper.GetWorthDataForTime(100.0f);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->Amount, GetParam().amount);
    EXPECT_EQ(price->Type, WorthType::Hard);
    EXPECT_EQ(price->Id, 3);
    // The zero goes into the returned copy. Written into the row itself, it would leave the price
    // free after the tutorial step is over.
    EXPECT_EQ(config.table[1].SkipTimePrice->Amount, 5);  // the table keeps its price
    // The check for an empty log comes first, because the first entry is read right after it. The
    // message must appear exactly when the price was made free.
    const bool logged = !log.Entries().empty() &&
                        log.Entries()[0].message.find(
                            "timer price will be 0 because of SkipTimerActionStep") != std::string::npos;
    EXPECT_EQ(logged, GetParam().amount == 0);
}

// The last row passes an object of a derived class, so a comparison for the exact type would
// wrongly charge 5 there.
INSTANTIATE_TEST_SUITE_P(
    Rows, SkipTimerTutorialTest,
    ::testing::Values(TutorialRow{"NoStep", nullptr, 5},
                      TutorialRow{"OtherStep", std::make_shared<OtherActionStep>(), 5},
                      TutorialRow{"SkipStep", std::make_shared<SkipTimerActionStep>(), 0},
                      TutorialRow{"DerivedSkipStep", std::make_shared<DerivedSkipStep>(), 0}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace skip_timer_helper_tests
}  // namespace fd::test
