/*
 * Starts the whole game against a local server and checks how prompts are loaded, looked up,
 * reported as ended and shown. Start is the common entry: it hooks the signal that hides the
 * preloader, can replace the server's prompts, runs the start-up to its end and leaves the game
 * and the service in the fixture. The hook stores the service's state at that moment, so a test
 * can tell what was ready before the preloader went from what came later.
 */
#include <memory>
#include <string>
#include <vector>

#include "contracts/app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "data/tutorial/VeilParams.h"
#include "localserver/LocalServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/WholeGame.h"
#include "triggers/prompts/CompletePromptSignal.h"
#include "triggers/prompts/IPromptService.h"
#include "triggers/prompts/PromptData.h"
#include "triggers/prompts/PromptService.h"
#include "triggers/views/IPromptController.h"
#include "ui/hud/prompts/PromptCanvases.h"
#include "ui/hud/prompts/UIPointer.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace prompt_service_game_tests {

using fd::testing::WholeGame;

constexpr const char* kPromptsPath = "/v1/user/prompt";

// The whole game started against the local server's "prompt.json" (prompts 7 to 10), recording
// what the service held when the preloader was hidden.
class PromptServiceGameTest : public ::testing::Test {
public:
    // An empty argument keeps the server's own prompts, so a test that wants none passes the text
    // "[]".
    void Start(const std::string& prompts = {}) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Prompts;
        options.rebind = [this](FarrowdaleGameContext& context) {
            auto& hide = context.GetInjectionBinder().Get<HidePreloaderAfterGameLaunchSignal>();
            // The listener uses game only when the signal fires. By then make_unique has returned
            // and the pointer is set; a dispatch from inside the WholeGame constructor would find
            // it null.
            hidden = hide.AddListener([this] {
                ++hides;
                initializedAtHide = game->Get<IPromptService>()->IsInitialized();
                getsAtHide = game->RequestsTo("GET", kPromptsPath).size();
            });
        };
        game = std::make_unique<WholeGame>(options);
        if (!prompts.empty()) {
            // Replaced before the start-up runs, since the game asks for the prompts during the
            // start.
            game->Server().SetPrompts(prompts);
        }
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        // Both the ready line and the hiding are awaited, as the tests read values that the hook
        // writes.
        ASSERT_TRUE(game->StartUntil([this] { return game->Logged(WholeGame::kGameReadyLine) && hides > 0; }))
            << game->LogText();
        service = game->Get<PromptService>();
        ASSERT_NE(service, nullptr);
    }

    // Members are destroyed from the last to the first, so the connection goes before the service
    // and the game that its listener uses.
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<PromptService> service;
    signals::ScopedConnection hidden;
    int hides = 0;
    bool initializedAtHide = false;
    std::size_t getsAtHide = 0;
};

TEST_F(PromptServiceGameTest, TheStartLoadsThePromptsBeforeThePreloaderHides) {
    Start();
    EXPECT_EQ(game->Get<IPromptService>().get(), service.get()) << "one service under both keys";
    // One request at the hiding and still one at the end: the prompts were asked for before the
    // preloader went and not again afterwards.
    EXPECT_EQ(getsAtHide, 1u);
    EXPECT_TRUE(initializedAtHide);
    EXPECT_EQ(game->RequestsTo("GET", kPromptsPath).size(), 1u);
    EXPECT_TRUE(game->Logged("No map character service: the prompts are asked for at once"));

    const std::shared_ptr<PromptData> prompt = service->GetPromptData(7);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Name, "PROMPT_BUILD_HOUSE");
    EXPECT_TRUE(prompt->IsActive);
    EXPECT_EQ(prompt->TriggerConditions.size(), 2u);
    ASSERT_EQ(prompt->PromptTips.size(), 2u);
    EXPECT_EQ(prompt->PromptTips[0]->Targets[0].TargetType, PromptTargetType::UIElement);
    EXPECT_EQ(service->GetPromptData(99), nullptr);
    EXPECT_FALSE(service->GetPromptData(9)->IsActive) << "an inactive prompt is kept";
    EXPECT_TRUE(service->GetPromptData(8)->Recounting);
    EXPECT_EQ(service->GetPromptData(10)->EffectiveDelayMilliseconds(), 1);

    // Tip ids run on across the prompts and do not start again for each one: the two tips of
    // prompt 7 take 1 and 2, and the next prompt's tips go on from 3.
    std::vector<int> tipIds;
    for (const auto& record : service->AllPrompts()) {
        for (const auto& tip : record->PromptTips) {
            tipIds.push_back(tip->Id);
        }
    }
    EXPECT_EQ(tipIds, (std::vector<int>{1, 2, 3, 4, 5})) << "tips numbered in the list's order from 1";
}

TEST_F(PromptServiceGameTest, AnEndedPromptIsReportedOnceAndTheServerKeepsItOff) {
    Start();
    std::vector<int> completed;
    signals::ScopedConnection listening = game->Get<CompletePromptSignal>()->AddListener(
        [&completed](const std::shared_ptr<PromptData>& prompt) { completed.push_back(prompt->PromptId); });

    // The signal and the change to inactive happen within this call, before any further frame
    // runs; only the PUT has to be waited for.
    service->ReportPromptCompleted(service->GetPromptData(7));
    EXPECT_EQ(completed, std::vector<int>{7});
    EXPECT_FALSE(service->GetPromptData(7)->IsActive);
    ASSERT_TRUE(
        game->RunUntil([this] { return !game->RequestsTo("PUT", "/v1/user/prompt/7").empty(); }, 600));
    // Thirty more frames give a second PUT time to show up, so that the count of 1 proves
    // something.
    game->RunFrames(30);
    const auto puts = game->RequestsTo("PUT", "/v1/user/prompt/7");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_TRUE(puts[0].parameters.empty());
    EXPECT_TRUE(puts[0].problems.empty());
    EXPECT_EQ(puts[0].status, 200);

    bool answered = false;
    PromptsAnswer again;
    // Asks the endpoint directly, past the service, whose own copy is already inactive and would
    // prove nothing about the server. The ended prompt stays in the list of four with its flag
    // off.
    game->Get<ICityLifeEndpoints>()->GetPrompts([&](PromptsAnswer answer) {
        again = std::move(answer);
        answered = true;
    });
    ASSERT_TRUE(game->RunUntil([&answered] { return answered; }, 600));
    ASSERT_EQ(again.Prompts.size(), 4u);
    EXPECT_EQ(again.Prompts[0]->PromptId, 7);
    EXPECT_FALSE(again.Prompts[0]->IsActive) << "the next start gets it off";
    EXPECT_TRUE(again.Prompts[3]->IsActive);
}

TEST_F(PromptServiceGameTest, BadEntriesAreLeftOutNamedAndTheRestKept) {
    // Prompt 3 loses tip 0, which has no targets, and keeps tip 1. The second entry has no id, so
    // the log names it by its position, 1. Prompt 4 loses its only tip, whose target has type 40,
    // but is kept without tips, and its delay of -20 is read as 1.
    Start(R"([{"id": 3, "prompt_tip": [{"target": []}, {"target": [{"type": 1}]}]},
              {"name": "no id"}, {"id": 4, "delay": -20, "prompt_tip": [{"target": [{"type": 40}]}]}])");
    EXPECT_TRUE(initializedAtHide);
    ASSERT_EQ(service->AllPrompts().size(), 2u);
    EXPECT_EQ(service->GetPromptData(3)->PromptTips.size(), 1u);
    EXPECT_TRUE(service->GetPromptData(4)->PromptTips.empty());
    EXPECT_TRUE(game->Logged("tip 0 of prompt 3 is left out: the tip has no targets"));
    EXPECT_TRUE(game->Logged("prompt 1 is left out"));
    EXPECT_TRUE(game->Logged("tip 0 of prompt 4 is left out"));
    EXPECT_TRUE(game->Logged("Prompt 4 has a delay of -20 ms, read as 1 ms."));
    EXPECT_EQ(service->GetPromptData(4)->EffectiveDelayMilliseconds(), 1);
}

TEST_F(PromptServiceGameTest, AnEmptyListStillInitializes) {
    // An empty list is still an answer: the service counts as initialised, and a lookup gives
    // null.
    Start("[]");
    EXPECT_TRUE(initializedAtHide);
    EXPECT_TRUE(service->AllPrompts().empty());
    EXPECT_EQ(service->GetPromptData(7), nullptr);
}

// The root puts the prompt display in the game scene and the context serves it as the prompt
// controller; an overlay tip shown through it gets its marker and arrow on the game's frames.
TEST_F(PromptServiceGameTest, TheScenesPromptControllerShowsAnOverlayArrow) {
    Start();
    auto* scene = game->Find<PromptCanvasController>();
    ASSERT_NE(scene, nullptr);
    // The scene object is cast to the interface first, so that two pointers of the same type are
    // compared, whatever the layout of the class.
    EXPECT_EQ(game->Get<IPromptController>().get(), static_cast<IPromptController*>(scene));

    engine::GameObject& button = game->Engine().CreateGameObject("PromptedButton");
    PromptTip tip;
    // A type_info lives as long as the program, so its address may be kept in the tip.
    tip.CanvasType = &typeid(PromptOverlay);
    tip.TargetObject = &button;
    game->Get<IPromptController>()->Show(
        std::make_shared<VeilParams>(PointerMode::Tap, TutorialPointerType::Arrow), tip);
    // Ten frames fall short of the 0.3 s delay; twelve more, 22 in all, are past it.
    game->RunFrames(10);
    EXPECT_EQ(scene->Overlay()->PointerOf(tip), nullptr) << "not before 0.3 s";
    game->RunFrames(12);
    auto* arrow = dynamic_cast<AnimatedArrow*>(scene->Overlay()->PointerOf(tip));
    ASSERT_NE(arrow, nullptr) << game->LogText();
    EXPECT_TRUE(arrow->GetGameObject().ActiveInHierarchy());
    game->Get<IPromptController>()->HidePrompt(tip);
    // The arrow is still read after the hiding: it is switched off, not destroyed.
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());
}

}  // namespace prompt_service_game_tests
}  // namespace fd::test
