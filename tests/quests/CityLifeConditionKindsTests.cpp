/*
 * Runs quest conditions about city life against small test doubles: orbs, meals, food bars,
 * characters, population and happiness. A typical test builds a CityLifeContext, reads a condition
 * from a record, starts it, then dispatches signals and compares the condition's state with the
 * expected one. Where notifications matter, a Heard counts achievements and progress updates. The
 * context and the test share the doubles, so a value has to be set before the signal that makes a
 * condition look at it. A restored condition takes its prototype first, then its saved state, and
 * starts last.
 */
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/map/PopulationBindings.h"
#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "citylife/IOrbView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/quests/conditions/IConditionKinds.h"
#include "data/config/GameConfigRecords.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConditionKinds.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "quests/CityLifeTradeKindContext.h"
#include "quests/HeardCondition.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/Condition.h"
#include "support/FoodSupplyServiceStub.h"

#include <gtest/gtest.h>

namespace fd::test::city_life_condition_kinds_tests {

using city_life_trade_kind_context::Expected;
using city_life_trade_kind_context::ExpectProgress;
using city_life_trade_kind_context::KindContext;
using city_life_trade_kind_context::Params;

// --- Orbs, characters, population and food supply ---

// The city life services that the game does not have yet, and the population's.
using FakeFoodSupply = testing::FoodSupplyServiceStub;

// Stands in for the tapped object on the map. The id is fixed by the constructor and is all that
// tells one view from another.
class FakeCharacterView final : public IMapCharacterView {
public:
    explicit FakeCharacterView(int characterId) : id(characterId) {}
    void PlayFx(bool) override {}
    int CharacterId() const override { return id; }
    int id;
};

// Answers from two containers that a test fills directly. Dispatching a signal does not change
// them: with visible set to {7}, a Visible event for character 4 leaves IsVisibilityCharacter(4)
// false, so a condition achieved by that event must have used the id in the signal.
class FakeCharacters final : public IMapCharacterService {
public:
    std::optional<CharacterActiveBooster> GetActiveBooster() const override { return std::nullopt; }
    // No id has a view here, so a claim at generator 9 has to be recognised by the character's
    // type and not through its view.
    IMapCharacterView* GetObjectView(int) override { return nullptr; }
    void UpdateCharacterAttention(int) override {}
    void UpdateCharacterData(std::function<void()>) override {}
    void InitCharacters() override {}
    bool IsVisibilityCharacter(int id) const override { return visible.contains(id); }
    MapCharacterData::Type GetCharacterTypeById(int id) const override {
        // Looking up with find leaves the map unchanged and turns an id that is not listed into
        // None. Character 6 in the tests below is such an id.
        const auto found = types.find(id);
        return found != types.end() ? found->second : MapCharacterData::Type::None;
    }
    std::set<int> visible;
    std::map<int, MapCharacterData::Type> types;
};

// ArtId returns a reference to the member, so the orb has to live at least as long as a listener
// uses that text. The tests keep each orb on the stack around its dispatch.
class FakeOrb final : public IOrbView {
public:
    explicit FakeOrb(std::string artId) : art(std::move(artId)) {}
    const std::string& ArtId() const override { return art; }
    std::string art;
};

// The total and the HasPopulation test answer from one field, so the shown count and the reached
// goal cannot disagree. Equality counts as reached: 100 people satisfy a goal of 100.
class FakePopulation final : public ICityPopulation {
public:
    int CurrentDistinctionLimit() const override { return 0; }
    int GetPopulationCapacity() const override { return 0; }
    int GetTotalCityPopulation() const override { return population; }
    bool CanBeBuilding(int) override { return true; }
    bool HasPopulation(int count) const override { return population >= count; }
    int population = 0;
};

// Writing the percent, directly or through UpdateData, dispatches nothing. A test that wants
// listeners to react uses MakeHappy.
class FakeHappiness final : public IHappinessData {
public:
    int TotalHappinessPercent() const override { return percent; }
    void UpdateData(int value) override { percent = value; }
    int PreviousHappinessPercent() const override { return 0; }
    void PreviousHappinessPercent(int) override {}
    void UpdateHappiness() override {}
    int percent = 0;
};

// The kind context with the population's own bindings and the city life doubles bound.
class CityLifeContext : public KindContext {
public:
    // The base class and the default member initializers have run before this body, so the binder
    // is ready and the four doubles already exist when they are bound. The members stay public so
    // that tests can change the bound objects in place.
    CityLifeContext() {
        PopulationBinds(context);
        Binder().Bind<ICityPopulation>().ToValue(population);
        Binder().Bind<IHappinessData>().ToValue(happiness);
        Binder().Bind<IFoodSupplyService>().ToValue(foodSupply);
        Binder().Bind<IMapCharacterService>().ToValue(characters);
    }

    void Populate(int people) {
        // The signal carries no number, so the field must be written first; a listener that asks
        // for the population during the dispatch would otherwise get the old one.
        population->population = people;
        Signal<SignalOnCityPopulationUpdated>().Dispatch();
    }
    void MakeHappy(int percent) {
        // This signal hands over the happiness object itself, so its percent has to be current
        // before the dispatch.
        happiness->percent = percent;
        Signal<UpdatePopulationSatisfactionSignal>().Dispatch(happiness);
    }

    std::shared_ptr<FakePopulation> population = std::make_shared<FakePopulation>();
    std::shared_ptr<FakeHappiness> happiness = std::make_shared<FakeHappiness>();
    std::shared_ptr<FakeFoodSupply> foodSupply = std::make_shared<FakeFoodSupply>();
    std::shared_ptr<FakeCharacters> characters = std::make_shared<FakeCharacters>();
};

// The type decides how events is read. For 51 each entry must begin with a number, since std::stoi
// throws on other text; for 62 the entries carry no data and just their number matters.
struct CountCase {
    const char* name;
    int type;
    Params params;
    // Orbs caught (their art ids), meals cooked (their recipe ids) or bars filled, by the kind.
    std::vector<std::string> events;
    Expected expected;
};

class CityLifeCountingKindsTest : public ::testing::TestWithParam<CountCase> {};

// Orbs of the kind's art id (all with none), meals of any recipe and filled bars count one each;
// only the orbs announce the progress.
TEST_P(CityLifeCountingKindsTest, CountOneForEachEvent) {
    const CountCase& row = GetParam();
    CityLifeContext context;
    auto condition = context.Read(KindContext::Record(row.type, row.params));
    // Attached before the condition is started, so that anything announced during the start is
    // counted too.
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const std::string& event : row.events) {
        if (row.type == 81) {
            FakeOrb orb(event);
            context.Signal<OrbCollectedSignal>().Dispatch(&orb);
        } else if (row.type == 51) {
            // The recipe id is passed on although the condition counts meals of any recipe; the
            // case with 5, 9 and 5 shows that different ids add to one count.
            context.foodSupply->productCooked.Dispatch(std::stoi(event));
        } else {
            context.foodSupply->barFilled.Dispatch();
        }
    }
    ExpectProgress(*condition, heard, row.expected);
}

// In OrbsOfOneArtExactly the goal is 2 and the filter is "blue". "Blue" fails because case
// matters, "red" fails as well, the first "blue" gives 1 with one update, the second gives 2 and
// achieves, and the third changes nothing. In BarsFilledToTheTarget the second bar comes after the
// goal of 1, so the count stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Counting, CityLifeCountingKindsTest,
    ::testing::Values(
        CountCase{"OrbsOfAnyArt", 81, {{"value_2", "3"}}, {"blue", "red"}, {false, 2, 0, 3, 2}},
        CountCase{"OrbsOfOneArtExactly",
                  81,
                  {{"value_3", "blue"}, {"value_2", "2"}},
                  {"Blue", "red", "blue", "blue", "blue"},
                  {true, 1, 0, 2, 2}},
        CountCase{"MealsOfAnyRecipe", 51, {{"value_1", "2"}}, {"5", "9", "5"}, {true, 0, 0, 2, 2}},
        CountCase{"BarsFilledBelowTheTarget", 62, {{"value_1", "3"}}, {"", ""}, {false, 0, 0, 3, 2}},
        CountCase{"BarsFilledToTheTarget", 62, {{"value_1", "1"}}, {"", ""}, {true, 0, 0, 1, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

// Each pair holds a fraction to dispatch and the best percent expected right after it, so the
// order of the pairs is part of the case.
struct FillCase {
    const char* name;
    int goal;
    std::vector<std::pair<float, int>> fractionsAndBest;
    bool achieved;
};

class FoodSupplyFillBarTest : public ::testing::TestWithParam<FillCase> {};

// Each fill fraction becomes a whole percent rounded up; the best percent never decreases.
TEST_P(FoodSupplyFillBarTest, KeepsTheBestPercent) {
    const FillCase& row = GetParam();
    CityLifeContext context;
    auto condition = context.Started(52, {{"value_1", std::to_string(row.goal)}});
    for (const auto& [fraction, best] : row.fractionsAndBest) {
        // The best percent is checked after every step and not just at the end, since a drop in
        // the middle could be hidden by a later high fill. The fraction is streamed into the
        // message to show which step failed.
        context.foodSupply->amountChanged.Dispatch(fraction);
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, best) << fraction;
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(condition->GetConditionRequirement().NeededCount, row.goal);
}

// 0.494 is 49.4 percent and rounds up to the goal of 50. 0.07f is stored slightly above 0.07, so
// multiplying it in double gives about 7.00000003; a plain ceiling would make that 8 and achieve
// the goal too early, while the case expects 7. With the goal of 8 the next fill shows 50, so this
// count is not cut to the goal. A NaN leaves the best at 10.
INSTANTIATE_TEST_SUITE_P(
    Fill, FoodSupplyFillBarTest,
    ::testing::Values(FillCase{"RoundsUpToTheGoal", 50, {{0.25f, 25}, {0.494f, 50}}, true},
                      FillCase{"NeverDecreases", 80, {{0.6f, 60}, {0.3f, 60}}, false},
                      FillCase{"AFloatsNoiseIsNotAPercent", 8, {{0.07f, 7}, {0.5f, 50}}, true},
                      FillCase{"NotANumberIsIgnored",
                               50,
                               {{0.1f, 10}, {std::numeric_limits<float>::quiet_NaN(), 10}},
                               false}),
    [](const auto& row) { return std::string(row.param.name); });

// Visible, Tap and Claim use the number paired with them as a character id. TapWithoutView sends a
// null view, so its number has no effect on the signal.
enum class CharacterEvent { Visible, Tap, TapWithoutView, Claim };

// The rows leave the id in expected at 0, because the test fills it in from character.
struct CharacterCase {
    const char* name;
    int type;
    int character;  // the kind's character
    std::set<int> visibleAtStart;
    std::vector<std::pair<CharacterEvent, int>> events;
    Expected expected;
};

class CharacterKindsTest : public ::testing::TestWithParam<CharacterCase> {};

// Character 9 is a generator, 5 a seaport character, 4 a quest character and 6 has no view.
TEST_P(CharacterKindsTest, WaitForTheirCharacter) {
    const CharacterCase& row = GetParam();
    CityLifeContext context;
    // Visibility and types are set before the condition starts, since a condition of type 103 can
    // already be achieved at the start by a visible character.
    context.characters->visible = row.visibleAtStart;
    context.characters->types = {{9, MapCharacterData::Type::Generator},
                                 {5, MapCharacterData::Type::Seaport},
                                 {4, MapCharacterData::Type::Quest}};
    const int id = row.character;
    auto condition = context.Read(KindContext::Record(row.type, {{"value_1", std::to_string(id)}}));
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    for (const auto& [event, character] : row.events) {
        // A new view is made for each event and destroyed at the end of the iteration, so its
        // address is valid just for this dispatch.
        FakeCharacterView view(character);
        switch (event) {
            case CharacterEvent::Visible:
                context.Signal<SignalSwitchVisibleCharacter>().Dispatch(character);
                break;
            case CharacterEvent::Tap: context.Signal<SignalOnCharacterAttentionTap>().Dispatch(&view); break;
            case CharacterEvent::TapWithoutView:
                context.Signal<SignalOnCharacterAttentionTap>().Dispatch(nullptr);
                break;
            // The first argument is the same in all claims; the cases differ in the character
            // alone.
            case CharacterEvent::Claim: context.Signal<SignalOnSeedCollected>().Dispatch(2, character); break;
        }
    }
    Expected expected = row.expected;
    expected.id = id;
    ExpectProgress(*condition, heard, expected);
}

// In ATapOfItsCharacter a tap on 5 and a tap without a view do not achieve, the first tap on 4
// does, and the second adds no achievement; two updates are expected in total. A claim achieves
// type 67 only when the character is both its own and a generator: 9 waiting for 9 passes, while 4
// waiting for 4 fails because 4 is a quest character.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterKindsTest,
    ::testing::Values(
        CharacterCase{"VisibleAtTheStart", 103, 4, {4}, {{CharacterEvent::Visible, 4}}, {true, 0, 0, 1, 1}},
        CharacterCase{
            "AnotherCharacterOnlyAnnounces",
            103,
            4,
            {7},
            {{CharacterEvent::Visible, 7}, {CharacterEvent::Visible, 4}, {CharacterEvent::Visible, 4}},
            {true, 1, 0, 1, 1}},
        CharacterCase{"NotYetVisible", 103, 4, {}, {{CharacterEvent::Tap, 4}}, {false, 0, 0, 1, 0}},
        CharacterCase{"ATapOfItsCharacter",
                      67,
                      4,
                      {},
                      {{CharacterEvent::Tap, 5},
                       {CharacterEvent::TapWithoutView, 0},
                       {CharacterEvent::Tap, 4},
                       {CharacterEvent::Tap, 4}},
                      {true, 2, 0, 1, 1}},
        CharacterCase{"AClaimAtItsGenerator", 67, 9, {}, {{CharacterEvent::Claim, 9}}, {true, 0, 0, 1, 1}},
        CharacterCase{"AClaimAtAnotherKindOfCharacter",
                      67,
                      4,
                      {},
                      {{CharacterEvent::Claim, 4}, {CharacterEvent::Claim, 6}, {CharacterEvent::Claim, 9}},
                      {false, 0, 0, 1, 0}},
        CharacterCase{
            "AClaimAtACharacterWithoutView", 67, 6, {}, {{CharacterEvent::Claim, 6}}, {false, 0, 0, 1, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

// The population is tested at each update; the progress is announced only when the result
// changes, so growing below the goal announces nothing.
TEST(CityLifeConditionKindsTest, ReachPopulation) {
    CityLifeContext context;
    // Set before the start, so the first check can expect 80 without an update signal.
    context.population->population = 80;
    auto condition = context.Started(9, {{"value_1", "100"}});
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 80);
    for (const int people : {90, 99}) {
        context.Populate(people);
    }
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_EQ(heard.updateCount, 0);
    EXPECT_EQ(condition->GetConditionRequirement().NeededCount, 100);
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 99);
    context.Populate(100);
    context.Populate(120);
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
    EXPECT_EQ(heard.updateCount, 1);
    // The field changes without a signal. An achieved condition must show its goal of 100 here and
    // not the 10 people now in the city.
    context.population->population = 10;
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 100);

    context.population->population = 100;
    // A condition that starts when the goal is already met is achieved at once, with no signal
    // needed.
    EXPECT_TRUE(context.Started(9, {{"value_1", "100"}})->IsAchived());
}

// The happiness shows until it reaches the level; from then on the level shows, also when the
// happiness falls again.
TEST(CityLifeConditionKindsTest, SatisfactionLevel) {
    CityLifeContext context;
    context.happiness->percent = 45;
    auto condition = context.Started(10, {{"value_1", "60"}});
    Heard heard(*condition, context.Signal<AchievementConditionUpdateSignal>());
    EXPECT_EQ(condition->Description(), "happiness 45/60");
    context.MakeHappy(59);
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 59);
    context.MakeHappy(60);
    // The fall to 30 comes after the level of 60 was reached, so neither the achievement nor the
    // shown 60 may be taken back.
    context.MakeHappy(30);
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(heard.achievedCount, 1);
    // Unlike the population condition, which gives one update when its result changes, this one is
    // expected to give none.
    EXPECT_EQ(heard.updateCount, 0);
    EXPECT_EQ(condition->Description(), "happiness 60/60");
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 60);

    context.happiness->percent = 75;
    EXPECT_TRUE(context.Started(10, {{"value_1", "60"}})->IsAchived());
}

struct DescriptionCase {
    int type;
    Params params;
    int events;  // bars filled or meals cooked before the text is read
    const char* text;
};

class CityLifeDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(CityLifeDescriptionTest, FormatsTheKindsText) {
    const DescriptionCase& row = GetParam();
    CityLifeContext context;
    auto condition = context.Started(row.type, row.params);
    for (int i = 0; i < row.events; ++i) {
        // Both signals go out in each round, so one loop serves types 62 and 51; each condition
        // counts its own signal and ignores the other.
        context.foodSupply->barFilled.Dispatch();
        context.foodSupply->productCooked.Dispatch(1);
    }
    EXPECT_EQ(condition->Description(), row.text);
}

// Type 62 has one text for a goal of 1 and another, with count and goal, for a goal of 3. Five
// meals against a goal of 3 read "cook 3/3", so the text does not go past the goal. Without a name
// function, googletest names these cases by their index.
INSTANTIATE_TEST_SUITE_P(
    Texts, CityLifeDescriptionTest,
    ::testing::Values(DescriptionCase{62, {{"value_1", "1"}}, 0, "fill the bar 1 time"},
                      DescriptionCase{62, {{"value_1", "3"}}, 2, "fill the bar 2/3"},
                      DescriptionCase{51, {{"value_1", "3"}}, 5, "cook 3/3"},
                      DescriptionCase{52, {{"value_1", "40"}}, 0, "fill 0/40%"},
                      DescriptionCase{81, {{"value_3", "blue"}, {"value_2", "3"}}, 0, "catch 3 blue orbs"},
                      DescriptionCase{103, {{"value_1", "4"}}, 0, "find the baker"}));

// A saved orb state without its art id keeps the balance's filter and continues from its count.
TEST(CityLifeConditionKindsTest, ASavedOrbStateKeepsTheArtId) {
    CityLifeContext context;
    const auto balance = context.Read(KindContext::Record(81, {{"value_3", "blue"}, {"value_2", "3"}}));
    balance->InitServerBalanceData();
    // In a saved state "value_2" is the count reached so far, while in the balance record it is
    // the goal. Here 2 of 3 orbs are already caught.
    auto restored = context.Read(KindContext::Record(81, {{"value_2", "2"}}));
    restored->InitFromPrototype(*balance);
    restored->InitServerStatesData();
    restored->StartEvaluateCondition();
    FakeOrb red("red");
    // If the filter had been lost with the saved state, this red orb would be the third one and
    // achieve the condition.
    context.Signal<OrbCollectedSignal>().Dispatch(&red);
    EXPECT_FALSE(restored->IsAchived());
    FakeOrb blue("blue");
    context.Signal<OrbCollectedSignal>().Dispatch(&blue);
    EXPECT_TRUE(restored->IsAchived());
    // The cast to a reference throws std::bad_cast if the condition does not offer this interface,
    // which fails the test.
    EXPECT_EQ(dynamic_cast<ICatchOrbCondition&>(*restored).OrbsType(), "blue");
}

// The food supply kinds continue from their saved count, and a disposed one hears nothing more.
TEST(CityLifeConditionKindsTest, SavedCountsAndDispose) {
    CityLifeContext context;
    const auto balance = context.Read(KindContext::Record(51, {{"value_1", "3"}}));
    balance->InitServerBalanceData();
    auto restored = context.Read(KindContext::Record(51, {{"value_1", "2"}}));
    restored->InitFromPrototype(*balance);
    restored->InitServerStatesData();
    restored->StartEvaluateCondition();
    // One more meal takes the saved 2 to the goal of 3.
    context.foodSupply->productCooked.Dispatch(8);
    EXPECT_TRUE(restored->IsAchived());

    const auto orbs = context.Started(81, {{"value_2", "1"}});
    const auto tap = context.Started(67, {{"value_1", "4"}});
    for (const auto& condition : {orbs, tap}) {
        // Disposed twice on purpose: the second call must do no harm.
        condition->Dispose();
        condition->Dispose();
    }
    FakeOrb orb("blue");
    FakeCharacterView view(4);
    // Either event would achieve its condition if it were still listening: the goal is one orb of
    // any art, and the view has the awaited id 4.
    context.Signal<OrbCollectedSignal>().Dispatch(&orb);
    context.Signal<SignalOnCharacterAttentionTap>().Dispatch(&view);
    EXPECT_FALSE(orbs->IsAchived());
    EXPECT_FALSE(tap->IsAchived());
}

}  // namespace fd::test::city_life_condition_kinds_tests
