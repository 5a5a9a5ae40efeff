// What the screen of the assembled game shows: the draw list of the loaded city with its HUD and of
// the agreement popup against the event system, and, in a build with the SDL2 back end, the city's
// screen drawn offscreen.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "support/WholeGame.h"
#include "ui/popups/AgreementPopupView.h"

#if defined(FD_HAS_RENDERER)
#include "platform/render/Screen.h"
#endif

#include <gtest/gtest.h>

namespace fd::testing {
namespace screen_game_tests {

using engine::Vector2;
using render::DrawItem;
using render::DrawList;

std::unique_ptr<WholeGame> ReadyCity() {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    auto game = std::make_unique<WholeGame>(std::move(options));
    EXPECT_TRUE(game->ServerStarted()) << game->Server().LastError();
    EXPECT_TRUE(game->StartUpToTheChainsEnd());
    EXPECT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
    game->RunFrames(60);  // the loader fades out
    return game;
}

// A fresh device at the agreement popup with all three boxes ticked, so that its confirm button
// shows.
std::unique_ptr<WholeGame> AgreementShown(AgreementPopupView*& popup) {
    WholeGame::Options options;
    options.agreementAccepted = false;
    options.dataCollectionAccepted = false;
    auto game = std::make_unique<WholeGame>(std::move(options));
    EXPECT_TRUE(game->ServerStarted()) << game->Server().LastError();
    EXPECT_TRUE(game->StartUntil([&] {
        popup = game->Find<AgreementPopupView>();
        return popup != nullptr && popup->GetGameObject().ActiveInHierarchy();
    }));
    game->RunFrames(60);  // the fade-in ends
    engine::GameObject& root = popup->GetGameObject();
    for (const std::string_view toggle :
         {AgreementPopupView::kPrivacyPolicyToggle, AgreementPopupView::kTermsOfUseToggle,
          AgreementPopupView::kCollectingDataToggle}) {
        EXPECT_TRUE(game->Press(root, toggle));
    }
    game->RunFrames(2);
    return game;
}

// At points over the whole screen, the topmost UI item that takes rays is what the event system
// hits; returns how many points hit something.
int CompareWithTheEventSystem(WholeGame& game, const DrawList& list) {
    int hits = 0;
    for (float x = 7.0f; x < static_cast<float>(list.width); x += 41.0f) {
        for (float y = 7.0f; y < static_cast<float>(list.height); y += 41.0f) {
            const DrawItem* top = list.TopmostRayTarget({x, y});
            const engine::GameObject* expected = game.Platform().Events().RaycastTop({x, y});
            EXPECT_EQ(top == nullptr ? nullptr : top->object, expected)
                << "at " << x << ", " << y << ": the draw list has "
                << (top == nullptr ? std::string("nothing") : top->object->Name()) << ", the event system "
                << (expected == nullptr ? std::string("nothing") : expected->Name());
            hits += expected != nullptr ? 1 : 0;
        }
    }
    return hits;
}

TEST(ScreenGameTest, TheCityAndItsHudDrawWhatTheEventSystemHits) {
    const std::unique_ptr<WholeGame> game = ReadyCity();
    const DrawList list = render::BuildDrawList(game->Engine());
    EXPECT_GT(list.items.size(), list.firstUiItem) << "the HUD is drawn";
    EXPECT_GT(CompareWithTheEventSystem(*game, list), 0);
}

TEST(ScreenGameTest, TheAgreementPopupDrawsWhatTheEventSystemHits) {
    AgreementPopupView* popup = nullptr;
    const std::unique_ptr<WholeGame> game = AgreementShown(popup);
    ASSERT_NE(popup, nullptr);
    const DrawList list = render::BuildDrawList(game->Engine());
    EXPECT_GT(CompareWithTheEventSystem(*game, list), 0);
}

#if defined(FD_HAS_RENDERER)

// The loaded city at GameReady, drawn offscreen: an image of the screen's size that is not one
// colour (the HUD's buttons over the background), the same pixels when drawn again, and every
// HUD button's image in its colour at its centre.
TEST(ScreenGameTest, TheLoadedCityDrawsTheSameScreenTwice) {
    const std::unique_ptr<WholeGame> game = ReadyCity();
    const DrawList list = render::BuildDrawList(game->Engine());
    render::OffscreenScreen screen;
    ASSERT_EQ(screen.Error(), "");
    const render::RgbaImage image = screen.Draw(list);
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    const std::uint32_t corner = image.At(0, 0);
    int others = 0;
    for (int y = 0; y < image.height; y += 7) {
        for (int x = 0; x < image.width; x += 7) {
            others += image.At(x, y) != corner ? 1 : 0;
        }
    }
    EXPECT_GT(others, 100) << "the screen is one colour";
    for (std::size_t i = list.firstUiItem; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        const Vector2 centre = item.bounds.Center();
        if (item.kind != render::DrawKind::Image || !item.name.empty() || item.color.a < 1.0f ||
            centre.x < 0.0f || centre.y < 0.0f || centre.x >= 1080.0f || centre.y >= 1920.0f) {
            continue;
        }
        const bool coveredLater =
            std::any_of(list.items.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.items.end(),
                        [&](const DrawItem& later) { return later.bounds.Contains(centre); });
        if (!coveredLater) {
            const auto channel = [](float value) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            };
            const std::uint32_t expected = (channel(item.color.r) << 24) | (channel(item.color.g) << 16) |
                                           (channel(item.color.b) << 8) | 0xffu;
            EXPECT_EQ(image.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), expected)
                << item.object->Name();
        }
    }
    render::OffscreenScreen again;
    EXPECT_EQ(again.Draw(render::BuildDrawList(game->Engine())).pixels, image.pixels)
        << "the same scene drawn twice";
}

#endif

}  // namespace screen_game_tests
}  // namespace fd::testing
