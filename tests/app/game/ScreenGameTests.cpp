// What the screen of the assembled game shows: the draw list of the loaded city with its HUD and of
// the agreement popup against the event system, and, in a build with the SDL2 back end, the city's
// screen drawn offscreen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiQueries.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HudView.h"
#include "ui/popups/AgreementPopupView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/IsoShapes.h"
#include "views/mapobjects/MapObjectView.h"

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

// How bright a colour looks (relative luminance of its red, green and blue as given).
float Luminance(const engine::Color& color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

// Where a template's label would sit on a plain picture of its own brightness: the label, and what
// lies under its centre.
struct Unreadable {
    std::string label;
    std::string under;
};

// The labels of a template tree that lie on a plain-colour image of about their own brightness
// (white on white): for each label, the last image drawn before it whose rectangle holds its
// centre, in the drawing order of a canvas (hierarchy order). Parts switched off in the template
// count too: the views switch them on (a badge, a state's page); a faint tint (alpha under one
// half) lets what lies under it show through.
// Pictures with a sprite or texture are left out: they are drawn in colours of their names.
std::vector<Unreadable> UnreadableLabels(const engine::GameObject& root) {
    struct Drawn {
        const engine::GameObject* object;
        ui::Rect rect;
        engine::Color color;
        bool plain;
    };
    std::vector<Drawn> pictures;
    std::vector<Unreadable> found;
    const auto visit = [&](const auto& self, const engine::GameObject& object) -> void {
        const auto* rect = object.GetComponent<ui::RectTransform>();
        if (rect != nullptr) {
            const ui::Rect screen = rect->ScreenRect().Normalized();
            for (const ui::Graphic* graphic : object.GetComponents<ui::Graphic>()) {
                if (!graphic->IsEnabled() || graphic->GetColor().a <= 0.0f) {
                    continue;
                }
                if (const auto* image = dynamic_cast<const ui::Image*>(graphic)) {
                    pictures.push_back({&object, screen, image->GetColor(), !image->GetSprite().has_value()});
                } else if (const auto* raw = dynamic_cast<const ui::RawImage*>(graphic)) {
                    pictures.push_back({&object, screen, raw->GetColor(), !raw->GetTexture().has_value()});
                } else if (dynamic_cast<const ui::Label*>(graphic) != nullptr && screen.Width() > 0.0f &&
                           screen.Height() > 0.0f) {
                    const Vector2 centre = screen.Center();
                    const auto under =
                        std::find_if(pictures.rbegin(), pictures.rend(), [&](const Drawn& picture) {
                            return picture.color.a >= 0.5f && picture.rect.Contains(centre);
                        });
                    if (under != pictures.rend() && under->plain &&
                        std::abs(Luminance(under->color) - Luminance(graphic->GetColor())) < 0.25f) {
                        found.push_back({object.Name(), under->object->Name()});
                    }
                }
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            self(self, object.GetChild(i));
        }
    };
    visit(visit, root);
    return found;
}

// Every template the game registers, put on a screen-sized canvas: no label is drawn on a plain
// picture of its own brightness, so the panels, popups, HUD parts and boxes over the map read as
// text on a background. The canvas is switched off, so no view of a template wakes.
TEST(ScreenGameTest, EveryTemplatesLabelsStandOutFromWhatLiesUnderThem) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    engine::GameObject& probe = game.Engine().CreateGameObject("Probe");
    probe.SetActive(false);
    probe.AddComponent<ui::Canvas>();
    probe.AddComponent<ui::RectTransform>();
    const assets::TemplateRegistry& templates = game.Platform().Templates();
    int labelled = 0;
    for (const std::string& name : templates.Names()) {
        const std::unique_ptr<engine::GameObject> tree = templates.Build(name);
        ASSERT_NE(tree, nullptr) << name;
        engine::GameObject* instance = engine::Instantiate(*tree, &probe);
        ASSERT_NE(instance, nullptr) << name;
        labelled += instance->GetComponentsInChildren<ui::Label>(true).empty() ? 0 : 1;
        std::set<std::pair<std::string, std::string>> said;  // each kind of row once
        for (const Unreadable& fault : UnreadableLabels(*instance)) {
            if (said.emplace(fault.label, fault.under).second) {
                ADD_FAILURE() << "template " << name << ": the label " << fault.label << " lies on "
                              << fault.under << " in about its own brightness";
            }
        }
        engine::DestroyImmediate(instance);
    }
    EXPECT_GT(labelled, 10) << "the templates with labels were read";
}

// The first world item drawn for `object` or something under it (a map view's sprite, its site);
// null when the screen shows none.
const DrawItem* ItemOf(const DrawList& list, const engine::GameObject& object) {
    for (std::size_t i = 0; i < list.firstUiItem; ++i) {
        for (const engine::GameObject* at = list.items[i].object; at != nullptr; at = at->Parent()) {
            if (at == &object && list.items[i].kind == render::DrawKind::Sprite) {
                return &list.items[i];
            }
        }
    }
    return nullptr;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Looks at a map view: the main camera moved across its view so the view's position is at the
// screen's centre (an orthographic camera: only the move across its view counts).
void LookAt(const MapObjectView& view) {
    input::Camera* camera = input::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Transform& transform = camera->GetTransform();
    const engine::Vector3 forward = (transform.Rotation() * engine::Vector3::Forward()).Normalized();
    const engine::Vector3 target = view.GetTransform().Position();
    const float along = engine::Vector3::Dot(transform.Position() - target, forward);
    transform.SetPosition(target + forward * along);
}

// After ready the screen shows the city on its ground: ground tiles drawn before every building,
// each building labelled with its shown name and level (never its art id), roads flat and
// uncaptioned, and the HUD's buttons with something to read.
TEST(ScreenGameTest, TheReadyCityShowsItsGroundBuildingsByNameAndHudTexts) {
    const std::unique_ptr<WholeGame> game = ReadyCity();
    const DrawList list = render::BuildDrawList(game->Engine());
    std::size_t lastTile = 0;
    std::size_t tiles = 0;
    std::size_t firstBuilding = list.items.size();
    int buildings = 0;
    for (std::size_t i = 0; i < list.firstUiItem; ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind == render::DrawKind::Tiles) {
            lastTile = i;
            tiles += item.points.size() / 4;
            continue;
        }
        const auto* view = item.object != nullptr ? item.object->GetComponent<MapObjectView>() : nullptr;
        const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
        if (model == nullptr) {
            continue;
        }
        EXPECT_EQ(item.caption.rfind("Art_", 0), std::string::npos)
            << "an art id as a caption: " << item.caption;
        const ui::PlaceholderLook* look = view->SpriteRenderer()->Look();
        ASSERT_NE(look, nullptr) << "map object " << model->MapID().Value() << " has no placeholder look";
        if (look->flat) {
            EXPECT_TRUE(item.caption.empty()) << "a road says " << item.caption;
            continue;
        }
        firstBuilding = std::min(firstBuilding, i);
        ++buildings;
        // The shipped table names no building yet: the catalogue's own name stands in, and
        // without one the key the table lacks.
        std::string name = model->Name().empty() ? model->BalanceName() : model->Name();
        if (name.empty()) {
            // An object with no catalogue type (a character) goes by its view's name.
            name = model->ObjectTypeID().Value() != 0
                       ? "Building/OBJECT_BUILDING_" + std::to_string(model->ObjectTypeID().Value())
                       : view->GetGameObject().Name();
        }
        const std::string expected = name + (model->Level() > 0 ? " " + std::to_string(model->Level()) : "");
        EXPECT_EQ(item.caption, expected) << "map object " << model->MapID().Value();
        EXPECT_FALSE(name.empty()) << "map object " << model->MapID().Value() << " has no name";
    }
    EXPECT_GT(tiles, 100u) << "the ground's cells are drawn";
    EXPECT_GT(buildings, 3) << "the screen shows buildings";
    EXPECT_LT(lastTile, firstBuilding) << "the ground lies under every building";

    // The HUD's shop button says what it is: a label under it with text, or its picture's name.
    const auto* hud = game->Find<HudView>();
    ASSERT_NE(hud, nullptr);
    const engine::GameObject* shop = &hud->BuildingShopButton()->GetGameObject();
    bool readable = false;
    for (std::size_t i = list.firstScreenItem; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        for (const engine::GameObject* at = item.object; at != nullptr && !readable; at = at->Parent()) {
            readable = at == shop && (!item.text.empty() || !item.caption.empty());
        }
    }
    EXPECT_TRUE(readable) << "the shop button shows nothing to read";
}

// A building under construction has its timer bar over it: drawn from a world-space canvas after
// the building's own item, where the building shows, with the time left as text.
TEST(ScreenGameTest, TheTimerBarOfABuildingUnderConstructionIsDrawnOverIt) {
    const std::unique_ptr<WholeGame> game = ReadyCity();
    MapObjectView* view = game->Get<IGameManager>()->GetMapObjectView(
        game->Get<IGameManager>()->GetMapObjectByMapId<IMapObject>(Id_IMapObject(109)));
    ASSERT_NE(view, nullptr);
    LookAt(*view);
    const DrawList list = render::BuildDrawList(game->Engine());
    const DrawItem* building = ItemOf(list, view->GetGameObject());
    ASSERT_NE(building, nullptr) << "building 109 is on the screen";
    const auto index = static_cast<std::size_t>(building - list.items.data());
    bool bar = false;
    bool time = false;
    for (std::size_t i = list.firstUiItem; i < list.firstScreenItem; ++i) {
        const DrawItem& item = list.items[i];
        EXPECT_TRUE(item.worldSpace);
        EXPECT_GT(i, index);
        if (Overlap(item.bounds, building->bounds) ||
            Overlap(item.bounds,
                    {building->bounds.min - Vector2{0, 200}, building->bounds.max + Vector2{0, 200}})) {
            bar = true;
            time = time || (item.kind == render::DrawKind::Label &&
                            item.text.find_first_of("0123456789") != std::string::npos);
        }
    }
    EXPECT_TRUE(bar) << "nothing of a world-space canvas is drawn over building 109 (the list has "
                     << list.firstScreenItem - list.firstUiItem << " world-space items)";
    EXPECT_TRUE(time) << "no time left is shown over building 109";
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
        // A pictureless image writes its caption over its centre.
        if (item.kind != render::DrawKind::Image || !item.name.empty() || !item.caption.empty() ||
            item.color.a < 1.0f || centre.x < 0.0f || centre.y < 0.0f || centre.x >= 1080.0f ||
            centre.y >= 1920.0f) {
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

// A colour as the screen writes it, 0xRRGGBBAA, opaque.
std::uint32_t Written(const engine::Color& color) {
    const auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return (channel(color.r) << 24) | (channel(color.g) << 16) | (channel(color.b) << 8) | 0xffu;
}

// Whether `point` lies inside the filled shape of `item`.
bool InsideShape(const DrawItem& item, Vector2 point) {
    const auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (std::size_t i = 0; i + 2 < item.triangles.size(); i += 3) {
        const Vector2 a = item.points[item.triangles[i]];
        const Vector2 b = item.points[item.triangles[i + 1]];
        const Vector2 c = item.points[item.triangles[i + 2]];
        const float ab = side(a, b, point);
        const float bc = side(b, c, point);
        const float ca = side(c, a, point);
        if ((ab >= 0.0f && bc >= 0.0f && ca >= 0.0f) || (ab <= 0.0f && bc <= 0.0f && ca <= 0.0f)) {
            return true;
        }
    }
    return false;
}

// The loaded city: of two building views of one sector whose isometric silhouettes and pictures
// overlap, the one the depth sort numbered in front is the one seen where they overlap (its placeholder
// colour there, never the colour of the one behind), wherever nothing else is drawn over them.
TEST(ScreenGameTest, ABuildingInFrontCoversTheOneBehind) {
    const std::unique_ptr<WholeGame> game = ReadyCity();
    const DrawList list = render::BuildDrawList(game->Engine());
    render::OffscreenScreen screen;
    ASSERT_EQ(screen.Error(), "");
    const render::RgbaImage image = screen.Draw(list);
    struct Building {
        std::size_t item;
        const MapObjectView* view;
    };
    std::vector<Building> buildings;
    for (std::size_t i = 0; i < list.firstUiItem; ++i) {
        const DrawItem& item = list.items[i];
        const auto* view = item.object->GetComponent<MapObjectView>();
        if (view != nullptr && view->SpriteRenderer() != nullptr &&
            &view->SpriteRenderer()->GetGameObject() == item.object) {
            buildings.push_back({i, view});
        }
    }
    ASSERT_FALSE(buildings.empty()) << "the city shows its buildings";
    int pairs = 0;
    for (const Building& a : buildings) {
        for (const Building& b : buildings) {
            const auto& front = list.items[a.item];
            const auto& back = list.items[b.item];
            const std::uint32_t frontColour = Written(render::FillColor(front));
            const std::uint32_t backColour = Written(render::FillColor(back));
            // Each sector's map view numbers its own views, and orders only those whose isometric
            // silhouettes overlap.
            const IsoHexagon& ha = a.view->IsoHexagon();
            const IsoHexagon& hb = b.view->IsoHexagon();
            const bool related = ha.XMin < hb.XMax && hb.XMin < ha.XMax && ha.YMin < hb.YMax &&
                                 hb.YMin < ha.YMax && ha.HMin < hb.HMax && hb.HMin < ha.HMax;
            if (a.view->GetGameObject().Parent() != b.view->GetGameObject().Parent() || !related ||
                a.view->IsoDepth() <= b.view->IsoDepth() || frontColour == backColour) {
                continue;
            }
            const Vector2 low{std::max(front.bounds.min.x, back.bounds.min.x),
                              std::max(front.bounds.min.y, back.bounds.min.y)};
            const Vector2 high{std::min(front.bounds.max.x, back.bounds.max.x),
                               std::min(front.bounds.max.y, back.bounds.max.y)};
            int seenFront = 0;
            for (float y = std::max(low.y, 0.0f) + 1.5f; y < std::min(high.y, 1919.0f); y += 3.0f) {
                for (float x = std::max(low.x, 0.0f) + 1.5f; x < std::min(high.x, 1079.0f); x += 3.0f) {
                    const Vector2 point{x, y};
                    // Two pixels clear of both shapes' edges, where a pixel is wholly inside.
                    const auto wellInside = [&](const DrawItem& item) {
                        return InsideShape(item, {x - 2.0f, y - 2.0f}) &&
                               InsideShape(item, {x + 2.0f, y - 2.0f}) &&
                               InsideShape(item, {x - 2.0f, y + 2.0f}) &&
                               InsideShape(item, {x + 2.0f, y + 2.0f});
                    };
                    if (!wellInside(front) || !wellInside(back)) {
                        continue;
                    }
                    const bool coveredByAnother = std::any_of(
                        list.items.begin() + static_cast<std::ptrdiff_t>(std::min(a.item, b.item)) + 1,
                        list.items.end(), [&](const DrawItem& other) {
                            return &other != &front && &other != &back && other.bounds.min.x <= x + 2.0f &&
                                   other.bounds.max.x >= x - 2.0f && other.bounds.min.y <= y + 2.0f &&
                                   other.bounds.max.y >= y - 2.0f;
                        });
                    if (coveredByAnother) {
                        continue;
                    }
                    const std::uint32_t pixel = image.At(static_cast<int>(x), static_cast<int>(y));
                    EXPECT_NE(pixel, backColour)
                        << a.view->GetGameObject().Name() << " in front of " << b.view->GetGameObject().Name()
                        << " at " << x << ", " << y;
                    seenFront += pixel == frontColour ? 1 : 0;
                }
            }
            if (seenFront > 0) {
                ++pairs;
            }
        }
    }
    EXPECT_GT(pairs, 0) << "no two buildings overlap where the screen shows them";
}

// Mean red, green and blue of the pixels of `rect` (screen pixels from the bottom left).
std::array<double, 3> MeanColour(const render::RgbaImage& image, const ui::Rect& rect) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = static_cast<int>(std::ceil(rect.min.y)); y < static_cast<int>(rect.max.y); ++y) {
        for (int x = static_cast<int>(std::ceil(rect.min.x)); x < static_cast<int>(rect.max.x); ++x) {
            const std::uint32_t pixel = image.At(x, y);
            sum[0] += static_cast<double>((pixel >> 24) & 0xffu);
            sum[1] += static_cast<double>((pixel >> 16) & 0xffu);
            sum[2] += static_cast<double>((pixel >> 8) & 0xffu);
            ++count;
        }
    }
    for (double& channel : sum) {
        channel /= std::max(count, 1);
    }
    return sum;
}

// On a fresh device: the agreement popup's confirm button stands out from the popup's backdrop
// where nothing else is drawn (a strip across the top of the screen), and its caption's rectangle
// holds text pixels, light on the button's colour.
TEST(ScreenGameTest, TheAgreementPopupsConfirmButtonAndItsCaptionCanBeRead) {
    AgreementPopupView* popup = nullptr;
    const std::unique_ptr<WholeGame> game = AgreementShown(popup);
    ASSERT_NE(popup, nullptr);
    engine::GameObject* confirm =
        ui::FindDescendant(popup->GetGameObject(), AgreementPopupView::kConfirmButton);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->ActiveInHierarchy());
    engine::GameObject* caption = ui::FindDescendant(*confirm, "Text");
    ASSERT_NE(caption, nullptr);
    const ui::Rect button = confirm->GetComponent<ui::RectTransform>()->ScreenRect();
    const ui::Rect text = caption->GetComponent<ui::RectTransform>()->ScreenRect();

    const DrawList list = render::BuildDrawList(game->Engine());
    render::OffscreenScreen screen;
    ASSERT_EQ(screen.Error(), "");
    const render::RgbaImage image = screen.Draw(list);
    const ui::Rect backdrop{{0.0f, 1800.0f}, {1080.0f, 1900.0f}};
    for (float x = 5.0f; x < backdrop.max.x; x += 50.0f) {
        for (float y = backdrop.min.y + 5.0f; y < backdrop.max.y; y += 30.0f) {
            const DrawItem* top = nullptr;
            for (const DrawItem& item : list.items) {
                top = item.bounds.Contains({x, y}) ? &item : top;
            }
            ASSERT_NE(top, nullptr);
            ASSERT_EQ(top->object, &popup->GetGameObject())
                << top->object->Name() << " lies over the strip taken as the backdrop, at " << x << ", " << y;
        }
    }
    const std::array<double, 3> buttonMean = MeanColour(image, button);
    const std::array<double, 3> backdropMean = MeanColour(image, backdrop);
    double difference = 0.0;
    for (std::size_t c = 0; c < 3; ++c) {
        difference += std::abs(buttonMean[c] - backdropMean[c]);
    }
    EXPECT_GT(difference, 60.0) << "the confirm button looks like the backdrop around it";

    const DrawItem* buttonItem = nullptr;
    for (const DrawItem& item : list.items) {
        if (item.object == confirm && item.kind == render::DrawKind::Image) {
            buttonItem = &item;
        }
    }
    ASSERT_NE(buttonItem, nullptr);
    const std::uint32_t fill = Written(render::FillColor(*buttonItem));
    int light = 0;
    for (int y = static_cast<int>(std::ceil(text.min.y)); y < static_cast<int>(text.max.y); ++y) {
        for (int x = static_cast<int>(std::ceil(text.min.x)); x < static_cast<int>(text.max.x); ++x) {
            const std::uint32_t pixel = image.At(x, y);
            const int brightness = static_cast<int>((pixel >> 24) & 0xffu) +
                                   static_cast<int>((pixel >> 16) & 0xffu) +
                                   static_cast<int>((pixel >> 8) & 0xffu);
            light += pixel != fill && brightness > 600 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 20) << "the caption's rectangle holds no text";
}

#endif

}  // namespace screen_game_tests
}  // namespace fd::testing
