#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/root/ScriptedInput.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HudView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace hud_through_drag_game_tests {

using fd::testing::WholeGame;

// What the screen shows of one HUD graphic.
struct Shown {
    engine::Color color;
    std::string text;
};

// The HUD's graphics on the screen, by their path below the HUD's root: colour, visible alpha,
// and a label's text.
std::map<std::string, Shown> HudOnScreen(const engine::Engine& engine) {
    std::map<std::string, Shown> shown;
    for (const render::DrawItem& item : render::BuildDrawList(engine).items) {
        if (item.object == nullptr || item.graphic == nullptr) {
            continue;
        }
        std::string path;
        bool inHud = false;
        for (const engine::GameObject* at = item.object; at != nullptr; at = at->Parent()) {
            if (at->GetComponent<HudView>() != nullptr) {
                inHud = true;
                break;
            }
            path = path.empty() ? at->Name() : at->Name() + "/" + path;
        }
        if (inHud) {
            shown[path] = {item.color, item.text};
        }
    }
    return shown;
}

std::string Describe(const Shown& shown) {
    std::ostringstream text;
    text << "(" << shown.color.r << ", " << shown.color.g << ", " << shown.color.b << ", " << shown.color.a
         << ") \"" << shown.text << "\"";
    return text.str();
}

// The game started on a fresh device, then a building lifted by a long press, dragged onto free
// ground and dropped there (the HUD hides while it is carried and comes back when it is put down):
// every HUD graphic shown before the lift is shown again after the drop, in the same colour and
// alpha and, for a label, with the same text. Only what counts down on its own is let through by
// name: the marketplace's offer timer, whose text is the time left.
TEST(HudThroughDragGameTest, TheHudKeepsItsColoursAndLabelsThroughALiftAndADrop) {
    WholeGame::Options options;
    options.agreementAccepted = false;
    options.dataCollectionAccepted = false;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.deadline = std::chrono::seconds(60);
    auto game = std::make_unique<WholeGame>(std::move(options));
    ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
    game->Start();
    ScriptedInputScript script = ParseScriptedInput(R"(1 press AgreementPopupView/PrivacyPolicyToggle
1 press AgreementPopupView/TermsOfUseToggle
1 press AgreementPopupView/CollectingDataToggle
1 press AgreementPopupView/ConfirmButton
ready+120 drag map:113 1079 1919 hold 60 30
)",
                                                    "hud");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ScriptedInput input(std::move(script.entries), game->Engine(), game->Platform().Events(),
                        game->Platform().Pointer());
    std::int64_t frames = 0;
    std::optional<std::int64_t> readyAt;
    std::map<std::string, Shown> before;
    bool lifted = false;
    ASSERT_TRUE(game->RunUntil([&] {
        input.OnFrame(++frames);
        if (!readyAt.has_value() && game->Logged(WholeGame::kGameReadyLine)) {
            readyAt = frames;
        }
        // Just before the drag's finger goes down, once the panels of the start have opened.
        if (readyAt.has_value() && frames == *readyAt + 115) {
            before = HudOnScreen(game->Engine());
        }
        lifted = lifted || game->Logged("Scripted input: dragged from map:113");
        return input.Done();
    })) << game->LogText();
    ASSERT_TRUE(lifted);
    ASSERT_FALSE(before.empty()) << "the HUD is on the screen at the start";
    // The drop's request answered and the HUD's return played out.
    for (int frame = 0; frame < 180; ++frame) {
        game->Tick();
        input.OnFrame(++frames);
    }
    ASSERT_TRUE(game->Logged("Request Received: PUT /v1/user/building/113  Code:200")) << game->LogText();

    const std::set<std::string> changesOnItsOwn = {"HidingUIHolder/MarketButton/Timer",
                                                   "HidingUIHolder/OffersButton/OffersTimer/OffersTimerText"};
    const std::map<std::string, Shown> after = HudOnScreen(game->Engine());
    for (const auto& [path, was] : before) {
        SCOPED_TRACE(path);
        const auto now = after.find(path);
        ASSERT_NE(now, after.end()) << "no longer on the screen; it showed " << Describe(was);
        EXPECT_EQ(now->second.color, was.color)
            << Describe(now->second) << " after, " << Describe(was) << " before";
        if (!changesOnItsOwn.contains(path)) {
            EXPECT_EQ(now->second.text, was.text);
        } else {
            EXPECT_FALSE(now->second.text.empty()) << "the timer still shows the time left";
        }
    }
}

}  // namespace hud_through_drag_game_tests
}  // namespace fd::test
