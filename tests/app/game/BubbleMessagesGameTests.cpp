#include <string>
#include <vector>

#include "contracts/ui/hud/BubbleMessageSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/RectTransform.h"
#include "support/WholeGame.h"
#include "ui/hud/bubbles/BubbleMessages.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace bubble_messages_game_tests {

using fd::testing::WholeGame;

constexpr const char* kKey = "NONPLAYABLEBUILD_COMING_SOON";

// The started game's bubble messages, asked for through their signals beside two UI anchors.
class BubbleMessagesGameTest : public ::testing::Test {
protected:
    BubbleMessagesGameTest() : game(Options()) {}
    static WholeGame::Options Options() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        return options;
    }
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
        controller = game.Find<BubbleMessagesController>();
        ASSERT_NE(controller, nullptr) << "a mediator of the UI mediator container";
        ASSERT_TRUE(controller->TemplatesLoaded()) << "loaded with the game's resources";
        for (engine::GameObject** anchor : {&first, &second}) {
            *anchor = &game.Engine().CreateGameObject("Anchor");
            (*anchor)->AddComponent<ui::RectTransform>();
        }
    }
    // A one-line message beside `anchor` for `seconds`, its hiding and tap noted under `name`.
    void Show(engine::GameObject* anchor, const std::string& name, float seconds) {
        game.Get<ShowBubbleMessageSignal>()->Dispatch(ShowBubbleMessageParametrs(
            BubbleMessageType::OneLineText, kKey, anchor, {10.0f, 20.0f}, seconds,
            [this, name] { events.push_back("tap " + name); },
            [this, name] { events.push_back("hid " + name); }));
    }
    void RunSeconds(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += 0.1f) {
            game.Tick(0.1f);
        }
    }

    WholeGame game;
    BubbleMessagesController* controller = nullptr;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    std::vector<std::string> events;
};

// A message stands under its anchor at its shift with its text in the current language, a press runs
// its click callback and its time hides it; a second message for the same anchor hides the first
// at once and is the only one running there; another anchor's runs beside it from a second view.
TEST_F(BubbleMessagesGameTest, OneBubblePerAnchorAndEachHidesAfterItsTime) {
    Show(first, "a", 2.0f);
    BubbleMessageView* shown = controller->Running(first);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
    EXPECT_EQ(shown->GetGameObject().Parent(), first);
    EXPECT_EQ(shown->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition(),
              (engine::Vector2{10.0f, 20.0f}));
    const std::string text = LocalizationUtils::Localize(*game.Get<localization::TranslationTable>(), kKey);
    EXPECT_EQ(shown->Text(), text) << "the current language's text";
    shown->OnButtonClick();
    EXPECT_EQ(events, (std::vector<std::string>{"tap a"}));

    Show(first, "b", 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"tap a", "hid a"})) << "the first hid at once";
    ASSERT_NE(controller->Running(first), nullptr);
    EXPECT_EQ(controller->Running(first)->Text(), text);
    Show(second, "c", 4.0f);
    ASSERT_NE(controller->Running(second), nullptr);
    EXPECT_NE(controller->Running(second), controller->Running(first)) << "two views side by side";

    RunSeconds(2.5f);
    EXPECT_EQ(controller->Running(first), nullptr);
    EXPECT_NE(controller->Running(second), nullptr);
    RunSeconds(2.0f);
    EXPECT_EQ(controller->Running(second), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"tap a", "hid a", "hid b", "hid c"}));
    EXPECT_EQ(controller->FreeCount(BubbleMessageType::OneLineText), 2u) << "both back in the pool";
}

// A bubble taken down early and reused for another anchor outlives the first message's timer; a
// hide for an anchor without a bubble does nothing.
TEST_F(BubbleMessagesGameTest, ABubbleHiddenEarlyAndReusedOutlivesTheFirstTimer) {
    Show(first, "a", 1.0f);
    BubbleMessageView* view = controller->Running(first);
    ASSERT_NE(view, nullptr);
    game.Get<HideBubbleMessageSignal>()->Dispatch(HideBubbleMessageParameters{first});
    EXPECT_EQ(controller->Running(first), nullptr);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    game.Get<HideBubbleMessageSignal>()->Dispatch(HideBubbleMessageParameters{second});
    EXPECT_EQ(events, (std::vector<std::string>{"hid a"}));

    Show(second, "b", 5.0f);
    EXPECT_EQ(controller->Running(second), view) << "the same view, reused";
    RunSeconds(2.0f);
    EXPECT_EQ(controller->Running(second), view) << "the first message's second has long passed";
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    RunSeconds(3.5f);
    EXPECT_EQ(controller->Running(second), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"hid a", "hid b"}));
}

}  // namespace bubble_messages_game_tests
}  // namespace fd::test
