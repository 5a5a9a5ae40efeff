/*
 * Covers how a JSON list of prompts becomes a PromptsAnswer and how PromptData and PromptTip
 * behave once built. The reading tests go through ReadPrompts and then compare the kept entries in
 * Prompts with the messages in LeftOut. The other tests set up the objects directly and check the
 * lower bound of the delay, what Reset clears or keeps, and the timed tap skip, whose clock is
 * moved by hand through ManualFrameHooks. The tests share no state, so their order does not
 * matter.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/tutorial/VeilParams.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "triggers/prompts/PromptData.h"
#include "triggers/prompts/PromptDataJson.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace prompt_data_tests {

// Can throw at two stages: parse throws on malformed text, and get throws when the conversion
// refuses the root value. Bad entries inside a list do not throw; they end up in LeftOut.
PromptsAnswer ReadPrompts(const std::string& text) {
    return nlohmann::json::parse(text).get<PromptsAnswer>();
}

// Keeps list order, so comparing the result with an expected vector checks the count, the order
// and the ids of the kept prompts at once.
std::vector<int> IdsOf(const PromptsAnswer& answer) {
    std::vector<int> ids;
    for (const auto& prompt : answer.Prompts) {
        ids.push_back(prompt->PromptId);
    }
    return ids;
}

TEST(PromptDataJsonTest, AWholePromptIsReadWithItsConditionsTipsAndTargets) {
    const PromptsAnswer answer = ReadPrompts(R"([{"id": 7, "name": "PROMPT_A", "recounting": true,
        "is_active": true, "delay": 250, "allow_condition_index": true,
        "conditions_on": [{"condition_id": 1, "condition_type": 68,
                           "params": [{"attribute_name": "value_1", "value": "568"}]},
                          {"condition_id": 2, "condition_type": 68, "params": []}],
        "conditions_off": [{"condition_id": 3, "condition_type": 4, "params": []}],
        "prompt_tip": [{"target": [{"type": 3, "target_id": 12, "level": 2}, {"type": 2, "target_id": 1}],
                        "tip_data": {"pointer": 2, "highlight": 3, "text": "T", "type": 3}, "action": 4}]}])");
    // ASSERT stops the test here, because the lines below index the first prompt and reading an
    // empty vector would be undefined behaviour.
    ASSERT_EQ(answer.Prompts.size(), 1u);
    EXPECT_TRUE(answer.LeftOut.empty());
    const PromptData& prompt = *answer.Prompts[0];
    EXPECT_EQ(prompt.PromptId, 7);
    EXPECT_EQ(prompt.Name, "PROMPT_A");
    EXPECT_TRUE(prompt.Recounting);
    EXPECT_TRUE(prompt.IsActive);
    EXPECT_TRUE(prompt.AllowIndexCondition);
    EXPECT_EQ(prompt.Delay, 250);
    ASSERT_EQ(prompt.TriggerConditions.size(), 2u);
    EXPECT_EQ(prompt.TriggerConditions[0].ConditionId, 1);
    EXPECT_EQ(prompt.TriggerConditionsOff.size(), 1u);
    ASSERT_EQ(prompt.PromptTips.size(), 1u);
    const PromptTip& tip = *prompt.PromptTips[0];
    // The second target in the text has no level and is still read, so a missing level does not
    // cost the tip.
    ASSERT_EQ(tip.Targets.size(), 2u);
    EXPECT_EQ(tip.Targets[0].TargetType, PromptTargetType::Orb);
    EXPECT_EQ(tip.Targets[0].Id, 12);
    EXPECT_EQ(tip.Targets[0].Level, 2);
    EXPECT_EQ(tip.Targets[1].TargetType, PromptTargetType::Building);
    EXPECT_EQ(tip.Data.PointerType, PromptPointerType::Finger);
    EXPECT_EQ(tip.Data.HighlightType, PromptHighlightType::Scale);
    EXPECT_EQ(tip.Data.Text, "T");
    // The type under tip_data is a set of flags: 3 sets Pointer and HighLight together and leaves
    // Text clear. The 3 under target is a plain enumeration value, Orb.
    EXPECT_TRUE(HasPromptFlag(tip.Data.Type, PromptType::Pointer));
    EXPECT_TRUE(HasPromptFlag(tip.Data.Type, PromptType::HighLight));
    EXPECT_FALSE(HasPromptFlag(tip.Data.Type, PromptType::Text));
    EXPECT_EQ(tip.ActionType, PromptActionType::Merge);
}

// Bad entries leave out only themselves: a prompt without its id or out of its enumerations, a tip
// without targets or with a value out of its enumeration; the rest of the list is kept.
TEST(PromptDataJsonTest, ABadEntryIsLeftOutAloneAndNamed) {
    // The ids are those of the prompts that stay, and tipsPerPrompt lines up with these kept
    // prompts, not with the entries of the text. The strings in namedInLeftOut are fragments to be
    // found in the messages; an empty list demands that nothing was left out.
    struct Case {
        const char* name;
        const char* json;
        std::vector<int> ids;
        std::vector<std::size_t> tipsPerPrompt;
        std::vector<std::string> namedInLeftOut;
    };
    // A prompt whose id cannot be read is named by its position, a tip by its own position and its
    // prompt's id. In the case without targets the prompt stands at position 0 but has id 1, so
    // the messages say "prompt 1"; tips 0 and 2 go and tip 1 stays, which gives a count of 1. The
    // value 1e100 does not fit an int, so that prompt must be refused rather than converted.
    const std::vector<Case> cases = {
        {"empty list", "[]", {}, {}, {}},
        {"prompt without id", R"([{"name": "x"}, {"id": 2}])", {2}, {0}, {"prompt 0"}},
        {"prompt that is no object", R"([3, {"id": 2}])", {2}, {0}, {"prompt 0"}},
        {"tip without targets",
         R"([{"id": 1, "prompt_tip": [{"target": []}, {"target": [{"type": 1}]}, {"action": 1}]}])",
         {1},
         {1},
         {"tip 0 of prompt 1", "tip 2 of prompt 1"}},
        {"target type out of its values",
         R"([{"id": 1, "prompt_tip": [{"target": [{"type": 12}]}]}])",
         {1},
         {0},
         {"tip 0 of prompt 1", "\"type\" is 12"}},
        {"action out of its values",
         R"([{"id": 1, "prompt_tip": [{"target": [{"type": 1}], "action": 7}]}])",
         {1},
         {0},
         {"\"action\" is 7"}},
        {"pointer out of its values",
         R"([{"id": 4, "prompt_tip": [{"target": [{"type": 1}], "tip_data": {"pointer": -1}}]}])",
         {4},
         {0},
         {"\"pointer\" is -1"}},
        {"flags out of their set",
         R"([{"id": 4, "prompt_tip": [{"target": [{"type": 1}], "tip_data": {"type": 8}}]}])",
         {4},
         {0},
         {"\"type\" is 8"}},
        {"a number too large for its field", R"([{"id": 1e100}, {"id": 5}])", {5}, {}, {"prompt 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PromptsAnswer answer = ReadPrompts(c.json);
        EXPECT_EQ(IdsOf(answer), c.ids);
        // Bounded by both sizes because a failed id comparison above does not stop the test, and
        // Prompts may then be shorter than expected. The row with 1e100 lists no counts, so its
        // tips go unchecked.
        for (std::size_t index = 0; index < c.tipsPerPrompt.size() && index < answer.Prompts.size();
             ++index) {
            EXPECT_EQ(answer.Prompts[index]->PromptTips.size(), c.tipsPerPrompt[index]);
        }
        // The messages are joined so that a fragment may match in whichever line holds it, and a
        // failure prints them all.
        std::string leftOut;
        for (const std::string& line : answer.LeftOut) {
            leftOut += line + "\n";
        }
        for (const std::string& named : c.namedInLeftOut) {
            EXPECT_NE(leftOut.find(named), std::string::npos) << named << " not in:\n" << leftOut;
        }
        // Works in both directions: a row that names nothing fails on an unexpected message, and a
        // row with names fails if nothing was reported.
        EXPECT_EQ(answer.LeftOut.empty(), c.namedInLeftOut.empty()) << leftOut;
    }
}

TEST(PromptDataJsonTest, AnAnswerThatIsNoListFails) {
    // Both texts are valid JSON, so the throw comes from the conversion and not from the parser. A
    // null root is refused too, not read as an empty list.
    EXPECT_ANY_THROW(ReadPrompts(R"({"id": 7})"));
    EXPECT_ANY_THROW(ReadPrompts("null"));
}

TEST(PromptDataTest, ADelayOfZeroOrLessWaitsOneMillisecond) {
    PromptData prompt;
    // Pairs of the delay set and the delay expected. The 1 is the boundary: 0 and -40 are raised
    // to it, while 1 and 300 pass unchanged.
    for (const auto& [delay, effective] :
         std::vector<std::pair<int, int>>{{0, 1}, {-40, 1}, {1, 1}, {300, 300}}) {
        prompt.Delay = delay;
        EXPECT_EQ(prompt.EffectiveDelayMilliseconds(), effective) << delay;
    }
}

// Each field checked after Reset first gets a value that differs from its cleared state, so a kept
// mark and a cleared one can be told apart.
TEST(PromptTipTest, ResetClearsThePreparationButKeepsTheMarksThatOutliveIt) {
    engine::Engine engine;
    engine::GameObject& target = engine.CreateGameObject("Target");
    PromptTip tip;
    tip.Targets.push_back({PromptTargetType::Building, 3, 1});
    tip.ActionType = PromptActionType::Tap;
    tip.Id = 12;
    tip.TargetObject = &target;
    tip.ErrorDuringInit = true;
    tip.TryToRestart = true;
    tip.SkipTapOnView = true;
    tip.TargetIsEnergyShopButton = true;
    tip.IsCompleted = true;
    tip.IsShowing = true;
    tip.DragTarget = &target;
    tip.CanvasType = &typeid(int);
    tip.TargetIsRock = true;
    tip.VeilParameters = std::make_shared<VeilParams>();
    tip.TargetIsMarketPlaceButton = true;

    tip.Reset();

    // The kept fields come first, the cleared ones from IsCompleted on. The marks about the target
    // are split: TargetIsEnergyShopButton survives, TargetIsRock and TargetIsMarketPlaceButton do
    // not.
    EXPECT_EQ(tip.Id, 12);
    EXPECT_EQ(tip.TargetObject.Get(), &target);
    EXPECT_TRUE(tip.ErrorDuringInit);
    EXPECT_TRUE(tip.TryToRestart);
    EXPECT_TRUE(tip.SkipTapOnView);
    EXPECT_TRUE(tip.TargetIsEnergyShopButton);
    EXPECT_EQ(tip.Targets.size(), 1u);
    EXPECT_EQ(tip.ActionType, PromptActionType::Tap);
    EXPECT_FALSE(tip.IsCompleted);
    EXPECT_FALSE(tip.IsShowing);
    EXPECT_EQ(tip.DragTarget.Get(), nullptr);
    EXPECT_EQ(tip.CanvasType, nullptr);
    EXPECT_FALSE(tip.TargetIsRock);
    EXPECT_EQ(tip.VeilParameters, nullptr);
    EXPECT_FALSE(tip.TargetIsMarketPlaceButton);
}

// A second call within the wait starts it again: the skip ends 100 ms after the last call, not
// with the first call's wait.
TEST(PromptTipTest, TheTapSkipEndsOneHundredMillisecondsAfterTheLastCall) {
    engine::ManualFrameHooks frames;
    PromptTip tip;
    tip.TemporarySkipTapOnView(frames);
    EXPECT_TRUE(tip.SkipTapOnView);
    // Ticks are in seconds. The second call comes at 60 ms; at 120 ms the first wait would be
    // over, but only 60 ms of the second have passed.
    frames.Tick(0.06f);
    tip.TemporarySkipTapOnView(frames);
    frames.Tick(0.06f);
    EXPECT_TRUE(tip.SkipTapOnView) << "the first call's wait has passed, the second's has not";
    // Now 90 ms after the last call, and the next tick makes it 110 ms. Checking on either side of
    // 100 ms keeps float rounding from deciding the result.
    frames.Tick(0.03f);
    EXPECT_TRUE(tip.SkipTapOnView);
    frames.Tick(0.02f);
    EXPECT_FALSE(tip.SkipTapOnView);
}

}  // namespace prompt_data_tests
}  // namespace fd::test
