#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/input/PointerInput.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd::test::screen_tests {

using render::DrawItem;
using render::DrawKind;
using render::DrawList;

std::uint32_t Opaque(const engine::Color& color) {
    const auto channel = [](float value) { return static_cast<std::uint32_t>(value * 255.0f + 0.5f); };
    return (channel(color.r) << 24) | (channel(color.g) << 16) | (channel(color.b) << 8) | 0xffu;
}

DrawItem Quad(DrawKind kind, std::string name, ui::Rect rect, engine::Color color) {
    DrawItem item;
    item.kind = kind;
    item.name = std::move(name);
    item.bounds = rect;
    item.color = color;
    item.points = {{rect.min.x, rect.min.y},
                   {rect.min.x, rect.max.y},
                   {rect.max.x, rect.max.y},
                   {rect.max.x, rect.min.y}};
    item.triangles = {0, 1, 2, 2, 3, 0};
    return item;
}

// A 200 x 100 screen: a placeholder sprite, a plain image over part of it that a mask clips, a
// half-transparent one and a label.
DrawList Scene() {
    DrawList list;
    list.width = 200;
    list.height = 100;
    list.items.push_back(
        Quad(DrawKind::Sprite, "house", {{10.0f, 10.0f}, {110.0f, 90.0f}}, {1.0f, 1.0f, 1.0f, 1.0f}));
    list.firstUiItem = 1;
    DrawItem clipped = Quad(DrawKind::Image, "", {{60.0f, 10.0f}, {190.0f, 30.0f}}, {0.0f, 0.0f, 1.0f, 1.0f});
    clipped.clip = ui::Rect{{0.0f, 0.0f}, {150.0f, 100.0f}};
    list.items.push_back(clipped);
    list.items.push_back(
        Quad(DrawKind::Image, "", {{120.0f, 50.0f}, {140.0f, 70.0f}}, {1.0f, 0.0f, 0.0f, 0.5f}));
    DrawItem label = Quad(DrawKind::Label, "", {{120.0f, 75.0f}, {200.0f, 100.0f}}, {1.0f, 1.0f, 1.0f, 1.0f});
    label.text = "<b>Shop</b>";
    label.fontSize = 20.0f;
    list.items.push_back(label);
    return list;
}

TEST(ScreenTest, DrawsPlaceholdersInOrderClippedAndBlended) {
    render::OffscreenScreen screen;
    ASSERT_EQ(screen.Error(), "");
    const DrawList list = Scene();
    const render::RgbaImage image = screen.Draw(list);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    const std::uint32_t background = image.At(5, 5);
    const std::uint32_t house = Opaque(render::PlaceholderColor("house"));
    EXPECT_EQ(image.At(30, 60), house);
    EXPECT_EQ(image.At(80, 20), 0x0000ffffu) << "the image drawn later is on top";
    EXPECT_EQ(image.At(170, 20), background) << "the mask clips the image";
    EXPECT_NE(image.At(10, 50), house) << "the sprite is outlined";
    const std::uint32_t blended = image.At(130, 60);
    EXPECT_NE(blended, background);
    EXPECT_NE(blended, 0xff0000ffu) << "half transparent";
    int textPixels = 0;
    for (int x = 120; x < 200; ++x) {
        for (int y = 75; y < 100; ++y) {
            textPixels += image.At(x, y) != background ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 20);
    EXPECT_EQ(screen.Draw(list).pixels, image.pixels) << "drawn twice, the same pixels";
    const render::RgbaImage half = screen.Draw(list, 0.5f);
    EXPECT_EQ(half.width, 100);
    EXPECT_EQ(half.At(15, 30), house);
}

// What a look, a tile layer and a badge come to in pixels: tiles in their own colours (a
// see-through one blended over what lies under it), a look's fill times each face's shade, a
// site's hatching across its fill, a resource's disc of its badge colour inside its rectangle.
TEST(ScreenTest, DrawsLooksTilesAndBadges) {
    render::OffscreenScreen screen;
    ASSERT_EQ(screen.Error(), "");
    DrawList list;
    list.width = 200;
    list.height = 100;
    DrawItem tiles = Quad(DrawKind::Tiles, "", {{0.0f, 0.0f}, {100.0f, 50.0f}}, {1.0f, 1.0f, 1.0f, 1.0f});
    tiles.points.insert(tiles.points.end(), {{0.0f, 0.0f}, {0.0f, 50.0f}, {50.0f, 50.0f}, {50.0f, 0.0f}});
    tiles.triangles.insert(tiles.triangles.end(), {4, 5, 6, 6, 7, 4});
    tiles.colors.assign(4, {0.0f, 0.0f, 1.0f, 1.0f});
    tiles.colors.insert(tiles.colors.end(), 4, {1.0f, 0.0f, 0.0f, 0.5f});
    list.items.push_back(tiles);
    DrawItem shaded =
        Quad(DrawKind::Sprite, "Art_1_0", {{110.0f, 0.0f}, {150.0f, 40.0f}}, {1.0f, 1.0f, 1.0f, 1.0f});
    shaded.fill = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    shaded.shades.assign(4, 0.5f);
    list.items.push_back(shaded);
    DrawItem site =
        Quad(DrawKind::Sprite, "Art_2_0", {{155.0f, 0.0f}, {199.0f, 44.0f}}, {1.0f, 1.0f, 1.0f, 1.0f});
    site.fill = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    site.style = ui::PlaceholderStyle::Site;
    list.items.push_back(site);
    list.firstUiItem = list.firstScreenItem = list.items.size();
    DrawItem coins =
        Quad(DrawKind::Image, "icon_coins", {{110.0f, 55.0f}, {150.0f, 95.0f}}, {1.0f, 1.0f, 1.0f, 1.0f});
    coins.badge = render::ResourceBadgeOf(coins.name);
    ASSERT_EQ(coins.badge, 'C');
    list.items.push_back(coins);

    const render::RgbaImage image = screen.Draw(list);
    const std::uint32_t background = image.At(199, 99);
    EXPECT_EQ(image.At(80, 25), 0x0000ffffu) << "an opaque tile in its colour";
    const std::uint32_t mixed = image.At(25, 25);
    EXPECT_GT(mixed >> 24, 0x40u) << "a see-through red tile over blue shows red";
    EXPECT_GT((mixed >> 8) & 0xffu, 0x40u) << "and the blue under it";
    EXPECT_EQ(image.At(130, 20), 0x800000ffu) << "the fill times the face's shade";
    int hatched = 0;
    for (int x = 160; x < 195; ++x) {
        hatched += image.At(x, 22) != 0x00ff00ffu ? 1 : 0;
    }
    EXPECT_GT(hatched, 2) << "a site's fill is crossed by strokes";
    EXPECT_EQ(image.At(130, 61) & 0xffffff00u, Opaque(render::ResourceBadgeColor('C')) & 0xffffff00u)
        << "the coin badge's colour around its letter";
    EXPECT_EQ(image.At(111, 56), background) << "the badge is round: its rectangle's corner stays clear";
}

TEST(ScreenTest, PngFilesRoundTripAndErrorsAreSaid) {
    testing::TempFolder folder;
    render::OffscreenScreen screen;
    const render::RgbaImage image = screen.Draw(Scene());
    const std::string path = (folder.Path() / "screen.png").string();
    std::string error;
    ASSERT_TRUE(render::WritePng(image, path, error)) << error;
    render::RgbaImage read;
    ASSERT_TRUE(render::ReadPng(path, read, error)) << error;
    EXPECT_EQ(read.width, image.width);
    EXPECT_EQ(read.pixels, image.pixels);

    EXPECT_FALSE(render::WritePng(image, (folder.Path() / "missing" / "screen.png").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(render::ReadPng((folder.Path() / "none.png").string(), read, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    render::OffscreenScreen noFont("/nonexistent/font.ttf");
    EXPECT_NE(noFont.Error().find("cannot open the font"), std::string::npos) << noFont.Error();
}

// SDL's dummy video driver stands in for a display. A window at half the screen's size feeds
// the mouse in screen pixels from the bottom left, its buttons, the wheel and Escape; closing it
// ends the polling.
TEST(WindowScreenTest, FeedsTheMouseAndKeysIntoThePointerInput) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    render::WindowScreen window(1080, 1920, 0.5f);
    ASSERT_EQ(window.Error(), "");
    input::PointerInput pointer;
    const auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 60;  // from the window's top
    push(press);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    push(wheel);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    push(escape);
    EXPECT_TRUE(window.Poll(pointer));
    EXPECT_FLOAT_EQ(pointer.MousePosition().x, 200.0f);
    EXPECT_FLOAT_EQ(pointer.MousePosition().y, 1920.0f - 120.0f);
    EXPECT_TRUE(pointer.GetMouseButton(input::MouseButton::Left));
    EXPECT_FALSE(pointer.GetMouseButton(input::MouseButton::Right));
    EXPECT_FLOAT_EQ(pointer.GetAxis(input::PointerInput::kScrollWheelAxis), 0.2f);
    EXPECT_TRUE(pointer.GetKey(input::KeyCode::Escape));

    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    push(release);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 540;
    motion.motion.y = 960;
    push(motion);
    EXPECT_TRUE(window.Poll(pointer));
    EXPECT_FALSE(pointer.GetMouseButton(input::MouseButton::Left));
    EXPECT_FLOAT_EQ(pointer.MousePosition().x, 1080.0f);
    EXPECT_FLOAT_EQ(pointer.MousePosition().y, 0.0f);
    window.Draw(Scene());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window.Poll(pointer));
}

// The window draws on a thread of its own: Draw returns at once, a list not yet begun gives way to
// a newer one, Flush waits for what was handed over, a window without its font reports it and
// still draws the shapes, and one that cannot open reports why and takes lists without drawing.
TEST(WindowScreenTest, DrawsHandedListsOnItsOwnThread) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        render::WindowScreen window(1080, 1920, 0.5f);
        ASSERT_EQ(window.Error(), "");
        constexpr int kLists = 40;
        for (int i = 0; i < kLists; ++i) {
            window.Draw(Scene());
        }
        window.Flush();
        const std::int64_t drawn = window.ListsDrawn();
        EXPECT_GE(drawn, 1);
        EXPECT_LE(drawn, kLists);
        const DrawList list = Scene();
        window.Draw(list);
        window.Flush();
        EXPECT_EQ(window.ListsDrawn(), drawn + 1);
        window.Draw(Scene());  // still waiting, or being drawn, when the window closes
    }
    {
        render::WindowScreen noFont(1080, 1920, 0.5f, "/nonexistent/font.ttf");
        EXPECT_NE(noFont.Error().find("cannot open the font"), std::string::npos) << noFont.Error();
        noFont.Draw(Scene());
        noFont.Flush();
        EXPECT_EQ(noFont.ListsDrawn(), 1);
    }

    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);  // read when SDL's video starts, with no window open
    render::WindowScreen closed(1080, 1920, 0.5f);
    EXPECT_NE(closed.Error().find("cannot open a window"), std::string::npos) << closed.Error();
    closed.Draw(Scene());
    closed.Flush();
    EXPECT_EQ(closed.ListsDrawn(), 0);
    input::PointerInput pointer;
    EXPECT_TRUE(closed.Poll(pointer));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

}  // namespace fd::test::screen_tests
