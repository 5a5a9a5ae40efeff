#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "city/merge/IDragAndDropService.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/CameraSwipeMode.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IPlatformSlots.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ITimer.h"
#include "core/pools/MObjectsPull.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/signals/Signal.h"
#include "support/WholeGame.h"
#include "trade/orderdesk/OrderDeskService.h"
#include "ui/hud/panels/HideBuildingsButtonView.h"
#include "ui/hud/worldspace/OrderMapObjectIconView.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewWindow.h"
#include "views/map/VantorMapObjectsGenerator.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/ConstructionComponent.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace view_window_game_tests {

using fd::testing::WholeGame;

constexpr BusinessSectorsTypes kSectors[] = {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry,
                                             BusinessSectorsTypes::Farm};
// The local server numbers a copy of a grown city's map object from here (copy × 1000 + the
// sample's id).
constexpr int kCopyIdBase = 1'000'000;
// The sample Town's house still being built.
constexpr int kHouseMidBuild = 109;
// The sample Town's rubble, the moss hut that collects its deposit and lists it, and the reed hut
// that needs it.
constexpr int kRubble = 212;
constexpr int kMossHut = 210;
constexpr int kReedHut = 211;
// The statue type the sample's new city orders ask for.
constexpr int kOrderedStatue = 21;

std::unique_ptr<WholeGame> StartWhole(WholeGame::Options options) {
    options.startUpStopsBefore = WholeGame::kWholeStart;
    auto game = std::make_unique<WholeGame>(std::move(options));
    EXPECT_TRUE(game->ServerStarted()) << game->Server().LastError();
    EXPECT_TRUE(game->StartUpToTheChainsEnd());
    EXPECT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
    return game;
}

// What a view shows of its model that a view made late must show the same way.
struct Shown {
    bool site = false;
    bool attention = false;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownBy(const MapObjectView& view) {
    Shown shown;
    if (const auto* construction = view.FindComponent<ConstructionComponent>()) {
        shown.site = construction->ConstructView() != nullptr;
    }
    if (const IBuildingAttentionComponent* attention = view.AttentionComponent()) {
        shown.attention = attention->AttentionView() != nullptr;
    }
    return shown;
}

// The sample city at the default camera lies whole in every sector's window: no object waits for
// its view, as before there was a window.
TEST(ViewWindowGameTest, TheSampleCityLiesWholeInTheWindow) {
    const auto game = StartWhole({});
    const auto manager = game->Get<IGameManager>();
    for (const BusinessSectorsTypes sector : kSectors) {
        const CityMapView* view = manager->GetMapView(sector);
        ASSERT_NE(view, nullptr) << static_cast<int>(sector);
        EXPECT_TRUE(view->Window().Known()) << "the map view found the camera";
        EXPECT_EQ(view->WaitingCount(), 0U) << static_cast<int>(sector);
        EXPECT_GT(view->ObjectCount(), 0U) << static_cast<int>(sector);
    }
}

// The grown city the pans run over, under the window's settings when given (the defaults
// otherwise, under which the tenfold Town lies whole in the window).
std::unique_ptr<WholeGame> StartGrown(MapViewWindowSettings* settings) {
    WholeGame::Options options;
    options.server.cityScale = 10;
    if (settings != nullptr) {
        options.rebind = [settings](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<MapViewWindowSettings>().ToValue(*settings);
        };
    }
    return StartWhole(std::move(options));
}

void PanTo(WholeGame& game, Vector2F cell) {
    game.Get<IGameCamera>()->SwipeTo(cell, CameraSwipeMode::Jump, std::nullopt, true);
}

// The object of `map` farthest from `cell` that waits for its view in `town`; null when none waits.
std::shared_ptr<IMapObject> FarthestWaitingFrom(const ICityMap& map, const CityMapView& town, Vector2F cell) {
    std::shared_ptr<IMapObject> farthestObject;
    float farthest = -1.0f;
    for (const std::shared_ptr<IMapObject>& model : map.GetMapObjects()) {
        const Vector2F offset = model->MapPosition() - cell;
        const float distance = offset.X * offset.X + offset.Y * offset.Y;
        if (town.IsWaitingForView(model->MapID()) && distance > farthest) {
            farthest = distance;
            farthestObject = model;
        }
    }
    return farthestObject;
}

// A grown city under a narrow window: what lies far from the camera waits for its view; panning to
// it gives the objects there their views, each showing its model as the view made at the start of
// a run without the window shows it after as many frames (the house mid-build its site, the
// attentions their bubbles); a far object asked for by id gets its view at once, on its cell, and
// keeps it.
TEST(ViewWindowGameTest, ViewsAppearAsTheCameraPansAndShowTheirModelsAsTheyAreNow) {
    MapViewWindowSettings narrow{0.0f, 0, 2, 8};
    std::map<int, Shown> late;
    Vector2F houseCell;
    int frames = 0;
    {
        const auto game = StartGrown(&narrow);
        const auto manager = game->Get<IGameManager>();
        CityMapView* town = manager->GetMapView(BusinessSectorsTypes::Town);
        const ICityMap* map = manager->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        ASSERT_NE(map, nullptr);
        ASSERT_GT(town->WaitingCount(), 0U) << "the grown Town reaches past the narrow window";

        std::shared_ptr<IMapObject> house;
        for (const std::shared_ptr<IMapObject>& model : map->GetMapObjects()) {
            if (model->MapID().Value() >= kCopyIdBase && model->MapID().Value() % 1000 == kHouseMidBuild &&
                town->IsWaitingForView(model->MapID())) {
                house = model;
                break;
            }
        }
        ASSERT_NE(house, nullptr) << "a copy of the house mid-build waits";
        houseCell = house->MapPosition();
        // The waiting object farthest from the house, to be asked for by id.
        const std::shared_ptr<IMapObject> asked = FarthestWaitingFrom(*map, *town, houseCell);
        ASSERT_NE(asked, nullptr);

        std::vector<engine::ObjectRef<MapObjectView>> madeLate;
        const signals::ScopedConnection listening = town->OnViewMadeLate().AddListener(
            [&madeLate](MapObjectView* view) { madeLate.emplace_back(view); });
        PanTo(*game, houseCell);
        for (; frames < 120 && town->IsWaitingForView(house->MapID()); ++frames) {
            game->RunFrames(1);
        }
        MapObjectView* houseView = town->GetShownMapObjectById(house->MapID());
        ASSERT_NE(houseView, nullptr) << "the pan reached the house";
        EXPECT_EQ(houseView->MapObjectModel(), house);
        EXPECT_EQ(houseView->GridPosition(), (engine::Vector2Int{houseCell.intX(), houseCell.intY()}));
        EXPECT_TRUE(ShownBy(*houseView).site) << "the house still being built shows its site";
        game->RunFrames(3);
        frames += 3;
        // The views made late of the statues the sample's orders ask for carry order icons too.
        std::vector<const MapObjectView*> iconTargets;
        for (IOrderMapObjectIcon* icon : game->Get<OrderDeskService>()->OrderIcons()) {
            if (const auto* shown = dynamic_cast<const OrderMapObjectIconView*>(icon)) {
                iconTargets.push_back(shown->Target());
            }
        }
        std::size_t lateStatues = 0;
        for (const engine::ObjectRef<MapObjectView>& ref : madeLate) {
            const MapObjectView* view = ref.Get();
            if (view == nullptr || view->MapObjectModel() == nullptr) {
                continue;
            }
            late[view->MapObjectModel()->MapID().Value()] = ShownBy(*view);
            if (view->MapObjectModel()->ObjectTypeID().Value() == kOrderedStatue) {
                ++lateStatues;
                EXPECT_EQ(std::count(iconTargets.begin(), iconTargets.end(), view), 1)
                    << view->MapObjectModel()->MapID().Value();
            }
        }
        EXPECT_GT(lateStatues, 0U);

        ASSERT_TRUE(town->IsWaitingForView(asked->MapID())) << "the pan did not reach the other side";
        MapObjectView* askedView = manager->GetMapObjectView(asked);
        ASSERT_NE(askedView, nullptr);
        EXPECT_EQ(askedView->MapObjectModel(), asked);
        EXPECT_EQ(askedView->GridPosition(),
                  (engine::Vector2Int{asked->MapPosition().intX(), asked->MapPosition().intY()}));
        game->RunFrames(5);
        EXPECT_EQ(town->GetShownMapObjectById(asked->MapID()), askedView) << "a view asked for stays";
    }
    ASSERT_GT(late.size(), 5U);
    int sites = 0;
    int attentions = 0;
    for (const auto& [mapId, shown] : late) {
        sites += shown.site ? 1 : 0;
        attentions += shown.attention ? 1 : 0;
    }
    // What is compared holds both looks.
    EXPECT_GT(sites, 0);
    EXPECT_GT(attentions, 0);

    const auto whole = StartGrown(nullptr);
    CityMapView* town = whole->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    ASSERT_EQ(town->WaitingCount(), 0U);
    PanTo(*whole, houseCell);
    whole->RunFrames(frames);
    for (const auto& [mapId, shown] : late) {
        const MapObjectView* view = town->GetShownMapObjectById(Id_IMapObject(mapId));
        ASSERT_NE(view, nullptr) << mapId;
        EXPECT_EQ(shown.site, ShownBy(*view).site) << mapId;
        EXPECT_EQ(shown.attention, ShownBy(*view).attention) << mapId;
    }
}

// Every order icon stands over a listed view of an object the orders ask for: none is left over a
// view handed back (which may show another object later).
void ExpectIconsOverListedStatues(WholeGame& game, const CityMapView& town) {
    for (IOrderMapObjectIcon* icon : game.Get<OrderDeskService>()->OrderIcons()) {
        const auto* shown = dynamic_cast<const OrderMapObjectIconView*>(icon);
        ASSERT_NE(shown, nullptr);
        const MapObjectView* target = shown->Target();
        ASSERT_NE(target, nullptr);
        const std::shared_ptr<IMapObject> model = target->MapObjectModel();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(target->GetGameObject().ActiveInHierarchy()) << "an icon over a view in its pool";
        if (model->SectorId().Value() == static_cast<int>(BusinessSectorsTypes::Town)) {
            EXPECT_EQ(town.GetShownMapObjectById(model->MapID()), target) << model->MapID().Value();
        }
    }
}

// The views of objects that wait when far all lie near the window: none was left behind.
void ExpectViewsOnlyNearTheWindow(const CityMapView& town) {
    const CellRect kept = town.Window().Kept();
    for (const MapObjectView* view : town.Objects()) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        ASSERT_NE(model, nullptr);
        const MapObjectintTypes kind = model->MapObjectType();
        if (kind == MapObjectintTypes::Road || kind == MapObjectintTypes::IntercityRoad ||
            kind == MapObjectintTypes::Walls || kind == MapObjectintTypes::Tiles ||
            dynamic_cast<const IPlatformSlots*>(model.get()) != nullptr) {
            continue;
        }
        EXPECT_TRUE(kept.Intersects(CellRect::Of(view->GridPosition(), view->GridDimensions())))
            << model->MapID().Value();
    }
}

// A grown city under a narrow window: as the camera pans away, the views it leaves far behind go
// back to their pools (their sites and icons with them) and their objects wait again; a returned
// object asked for by id gets a view at once; panning back makes the views anew, showing their
// models as they are then (the house that finished meanwhile shows no site). While an object is
// selected, nothing goes back.
TEST(ViewWindowGameTest, ViewsLeftBehindGoBackAndComeBackShowingTheirModelsAsTheyAreNow) {
    MapViewWindowSettings narrow{0.0f, 0, 2, 8, 4, 16};
    const auto game = StartGrown(&narrow);
    const auto manager = game->Get<IGameManager>();
    CityMapView* town = manager->GetMapView(BusinessSectorsTypes::Town);
    const ICityMap* map = manager->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    ASSERT_NE(map, nullptr);

    // A copy of the house mid-build, shown where the camera looks first; the farthest object from it.
    std::shared_ptr<IMapObject> house;
    for (const std::shared_ptr<IMapObject>& model : map->GetMapObjects()) {
        if (model->MapID().Value() % 1000 == kHouseMidBuild && town->GetShownMapObjectById(model->MapID())) {
            house = model;
            break;
        }
    }
    ASSERT_NE(house, nullptr) << "a house mid-build has its view at the start";
    const Vector2F houseCell = house->MapPosition();
    const std::shared_ptr<IMapObject> far = FarthestWaitingFrom(*map, *town, houseCell);
    ASSERT_NE(far, nullptr);
    MapObjectView* houseView = town->GetShownMapObjectById(house->MapID());
    ASSERT_TRUE(ShownBy(*houseView).site);
    const auto* construction = houseView->FindComponent<ConstructionComponent>();
    ASSERT_NE(construction, nullptr);
    const std::size_t placedAtStart = town->PlacedModels().size();
    std::vector<engine::ObjectRef<MapObjectView>> atStart;
    std::size_t bubblesAtStart = 0;
    for (MapObjectView* view : town->Objects()) {
        atStart.emplace_back(view);
        bubblesAtStart += ShownBy(*view).attention ? 1 : 0;
    }
    ASSERT_GT(bubblesAtStart, 0U);

    // Selected, the house keeps its view and so does every other while the camera pans away.
    const auto select = game->Get<SignalOnMapObjectChangedSelect>();
    select->Dispatch(houseView, true);
    PanTo(*game, far->MapPosition());
    game->RunFrames(10);
    EXPECT_EQ(town->ReturnedCount(), 0U);
    EXPECT_EQ(town->GetShownMapObjectById(house->MapID()), houseView);
    select->Dispatch(houseView, false);

    // Deselected, the next move of the window sends the views left behind back, a few a frame.
    std::vector<int> returned;
    const signals::ScopedConnection hearing = town->OnViewReturned().AddListener(
        [&returned](MapObjectView* view) { returned.push_back(view->MapObjectModel()->MapID().Value()); });
    PanTo(*game, far->MapPosition() + Vector2F(3.0f, 0.0f));
    game->RunFrames(1);
    EXPECT_LE(returned.size(), 16U) << "within the frame's budget";
    for (int frame = 0; frame < 200 && !town->IsWaitingForView(house->MapID()); ++frame) {
        game->RunFrames(1);
    }
    ASSERT_TRUE(town->IsWaitingForView(house->MapID())) << "the house's view went back";
    EXPECT_EQ(town->GetShownMapObjectById(house->MapID()), nullptr);
    EXPECT_EQ(construction->ConstructView(), nullptr) << "its site went with it";
    game->RunFrames(20);
    EXPECT_GT(town->ReturnedCount(), 16U);
    EXPECT_EQ(town->ReturnedCount(), returned.size());
    EXPECT_EQ(std::count(returned.begin(), returned.end(), house->MapID().Value()), 1);
    ExpectViewsOnlyNearTheWindow(*town);
    EXPECT_EQ(town->PlacedModels().size(), placedAtStart) << "every object stays placed";
    // A view from the start is listed under the object it shows now, or idle in its pool with
    // nothing of its object left on it: no bubble, no site, out of the scene's touches.
    std::size_t idle = 0;
    for (const engine::ObjectRef<MapObjectView>& ref : atStart) {
        const MapObjectView* view = ref.Get();
        ASSERT_NE(view, nullptr) << "a view went back to its pool, not away";
        if (view->GetGameObject().ActiveInHierarchy()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(town->GetShownMapObjectById(model->MapID()), view);
            continue;
        }
        ++idle;
        EXPECT_FALSE(view->Interactable);
        EXPECT_FALSE(ShownBy(*view).attention);
        EXPECT_FALSE(ShownBy(*view).site);
    }
    EXPECT_GT(idle, 0U);
    ExpectIconsOverListedStatues(*game, *town);

    // The house finishes while it waits; a returned object asked for by id gets its view at once.
    const std::shared_ptr<ITimer> build = house->BuildTimer();
    ASSERT_NE(build, nullptr);
    build->CancelTimer(true);  // finished now
    for (int frame = 0; frame < 120 && !house->IsConstructed(); ++frame) {
        game->RunFrames(1);
    }
    ASSERT_TRUE(house->IsConstructed());
    const std::shared_ptr<IMapObject> asked = map->GetMapObject(Id_IMapObject(returned.front()));
    ASSERT_NE(asked, nullptr);
    MapObjectView* askedView = manager->GetMapObjectView(asked);
    ASSERT_NE(askedView, nullptr);
    EXPECT_EQ(askedView->MapObjectModel(), asked);
    EXPECT_EQ(askedView->GridPosition(),
              (engine::Vector2Int{asked->MapPosition().intX(), asked->MapPosition().intY()}));
    EXPECT_TRUE(askedView->GetGameObject().ActiveInHierarchy());

    // Back at the house: a view of its own, without the site it no longer needs.
    PanTo(*game, houseCell);
    for (int frame = 0; frame < 200 && town->IsWaitingForView(house->MapID()); ++frame) {
        game->RunFrames(1);
    }
    MapObjectView* again = town->GetShownMapObjectById(house->MapID());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->MapObjectModel(), house);
    EXPECT_EQ(again->GridPosition(), (engine::Vector2Int{houseCell.intX(), houseCell.intY()}));
    EXPECT_TRUE(again->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(ShownBy(*again).site) << "it shows its model as it is now";
    game->RunFrames(20);
    ExpectViewsOnlyNearTheWindow(*town);
    EXPECT_EQ(town->PlacedModels().size(), placedAtStart);
    ExpectIconsOverListedStatues(*game, *town);
    // Every listed view shows a placed model of its own.
    for (const MapObjectView* view : town->Objects()) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(town->GetShownMapObjectById(model->MapID()), view) << model->MapID().Value();
        EXPECT_FALSE(town->IsWaitingForView(model->MapID()));
    }
}

// Houses hidden by the HUD's toggle go back to their pools shown again (their components drop
// the mode), so a view taken from the pool later for another house is not see-through once the
// toggle is off; the houses still shown stay hidden.
TEST(ViewWindowGameTest, HiddenHousesGoBackShown) {
    MapViewWindowSettings narrow{0.0f, 0, 2, 8, 4, 48};
    const auto game = StartGrown(&narrow);
    CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    auto* button = game->Find<HideBuildingsButtonView>(true);
    ASSERT_NE(button, nullptr);
    HideBuildingsButtonMediator* toggle = nullptr;
    for (ioc::Mediator* mediator : button->Mediators()) {
        if (auto* found = dynamic_cast<HideBuildingsButtonMediator*>(mediator)) {
            toggle = found;
        }
    }
    ASSERT_NE(toggle, nullptr);
    const auto seeThrough = [](const MapObjectView& view) {
        const MapObjectSemiTransparentComponent* modes = view.SemiTransparentComponent();
        return modes != nullptr && modes->ActiveMods().contains(MaterialMode::HideEye);
    };
    std::vector<engine::ObjectRef<MapObjectView>> hiddenHouses;
    for (MapObjectView* shown : town->Objects()) {
        if (std::dynamic_pointer_cast<IDwellingHouseMapObject>(shown->MapObjectModel()) != nullptr) {
            hiddenHouses.emplace_back(shown);
        }
    }
    ASSERT_FALSE(hiddenHouses.empty());
    toggle->OnClick();
    ASSERT_TRUE(toggle->BuildingsAreHidden());
    const bool modeHasMaterial = seeThrough(*hiddenHouses.front());

    std::size_t went = 0;
    const ICityMap* map = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    const std::shared_ptr<IMapObject> far = map->GetMapObjects().back();
    PanTo(*game, far->MapPosition());
    game->RunFrames(30);
    ASSERT_TRUE(toggle->BuildingsAreHidden());
    for (const engine::ObjectRef<MapObjectView>& ref : hiddenHouses) {
        const MapObjectView* house = ref.Get();
        ASSERT_NE(house, nullptr);
        if (!house->GetGameObject().ActiveInHierarchy()) {
            ++went;
            EXPECT_FALSE(seeThrough(*house)) << "a hidden house went to its pool see-through";
        } else if (modeHasMaterial) {
            EXPECT_TRUE(seeThrough(*house));
        }
    }
    EXPECT_GT(went, 0U) << "the pan sent houses back";
}

// Lifting debris over a grown city highlights the dwellings that need it among those that have
// views and makes none for the far ones (a grown city has thousands); a far one whose view is made
// during the lift is highlighted as well, and the lift's end lets go of every highlight.
TEST(ViewWindowGameTest, ALiftHighlightsTheTargetsWithViewsAndMakesNoneForFarOnes) {
    MapViewWindowSettings narrow{0.0f, 0, 2, 8};
    const auto game = StartGrown(&narrow);
    CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    const ICityMap* map = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    ASSERT_NE(map, nullptr);
    MapObjectView* rubble = nullptr;
    for (const std::shared_ptr<IMapObject>& model : map->GetMapObjects()) {
        if (model->MapID().Value() % 1000 == kRubble && rubble == nullptr) {
            rubble = town->GetShownMapObjectById(model->MapID());
        }
    }
    ASSERT_NE(rubble, nullptr) << "a rubble near the camera";
    // The huts that wait for their views, the farthest from the rubble last.
    std::vector<std::shared_ptr<IMapObject>> farHuts;
    for (const std::shared_ptr<IMapObject>& model : map->GetMapObjects()) {
        const int sampleId = model->MapID().Value() % 1000;
        if ((sampleId == kReedHut || sampleId == kMossHut) && town->IsWaitingForView(model->MapID())) {
            farHuts.push_back(model);
        }
    }
    const engine::Vector2Int from = rubble->GridPosition();
    const auto distance = [&from](const std::shared_ptr<IMapObject>& model) {
        const float dx = model->MapPosition().X - static_cast<float>(from.x);
        const float dy = model->MapPosition().Y - static_cast<float>(from.y);
        return dx * dx + dy * dy;
    };
    std::sort(farHuts.begin(), farHuts.end(),
              [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    std::shared_ptr<IMapObject> farReedHut;
    std::shared_ptr<IMapObject> farMossHut;
    for (const std::shared_ptr<IMapObject>& hut : farHuts) {
        (hut->MapID().Value() % 1000 == kReedHut ? farReedHut : farMossHut) = hut;
    }
    ASSERT_NE(farReedHut, nullptr);
    ASSERT_NE(farMossHut, nullptr);
    ASSERT_GT(farHuts.size(), 10U);
    auto* service = game->Get<IDragAndDropService>().get();
    const auto* requirements = service->GetBehavior<DwellingRequirementsDragAndDropBehaviour>();
    const auto* deposit = service->GetBehavior<DwellingDepositDragAndDropBehaviour>();
    ASSERT_NE(requirements, nullptr);
    ASSERT_NE(deposit, nullptr);

    const auto controller = game->Get<IConstructionController>();
    controller->ActivateBuildingMode(*rubble);
    ASSERT_TRUE(controller->IsBuildModeEnabled());
    game->RunFrames(2);
    std::size_t stillWaiting = 0;
    for (const std::shared_ptr<IMapObject>& hut : farHuts) {
        stillWaiting += town->IsWaitingForView(hut->MapID()) ? 1 : 0;
    }
    EXPECT_GT(stillWaiting, farHuts.size() / 2) << "no view is made for a far target";
    EXPECT_TRUE(town->IsWaitingForView(farReedHut->MapID()));
    EXPECT_TRUE(town->IsWaitingForView(farMossHut->MapID()));
    const auto shownUnderItsId = [&](const MapObjectView* view) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        return model != nullptr && town->GetShownMapObjectById(model->MapID()) == view;
    };
    const std::vector<MapObjectView*> needing = requirements->HighlightedViews();
    const std::vector<MapObjectView*> listing = deposit->HighlightedViews();
    EXPECT_FALSE(needing.empty());
    EXPECT_FALSE(listing.empty());
    for (const MapObjectView* view : needing) {
        EXPECT_TRUE(shownUnderItsId(view));
    }
    for (const MapObjectView* view : listing) {
        EXPECT_TRUE(shownUnderItsId(view));
    }

    // Views made during the lift (as the camera reaches them, or asked for) are highlighted.
    MapObjectView* reedHut = town->GetMapObjectById(farReedHut->MapID());
    MapObjectView* mossHut = town->GetMapObjectById(farMossHut->MapID());
    ASSERT_NE(reedHut, nullptr);
    ASSERT_NE(mossHut, nullptr);
    const auto contains = [](const std::vector<MapObjectView*>& views, const MapObjectView* view) {
        return std::find(views.begin(), views.end(), view) != views.end();
    };
    EXPECT_TRUE(contains(requirements->HighlightedViews(), reedHut));
    EXPECT_TRUE(contains(requirements->HighlightedViews(), mossHut)) << "the moss hut lists the rubble too";
    EXPECT_TRUE(contains(deposit->HighlightedViews(), mossHut));
    EXPECT_FALSE(contains(deposit->HighlightedViews(), reedHut)) << "the reed hut collects no deposit";

    controller->CancelChangeObject();
    game->RunFrames(30);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_TRUE(requirements->HighlightedViews().empty());
    EXPECT_TRUE(deposit->HighlightedViews().empty());
}

// What a pan must leave as it found it when it comes back over the same ground.
struct Held {
    std::size_t objects = 0;      // game objects in the scene, active or not, but the idle world buttons
    std::size_t buttonsOut = 0;   // reward buttons out of the canvas's pool
    std::size_t buttonsMade = 0;  // reward buttons the pool made
    std::size_t views = 0;        // map object views in the scene, active or idle in their pools
    std::size_t idleViews = 0;    // views idle in the factory's pools
    std::size_t listed = 0;       // views the Town lists
    std::size_t disposing = 0;    // views going
    friend bool operator==(const Held&, const Held&) = default;
};

std::ostream& operator<<(std::ostream& out, const Held& held) {
    return out << "{objects " << held.objects << ", buttons out " << held.buttonsOut << " of "
               << held.buttonsMade << ", views " << held.views << ", idle " << held.idleViews << ", listed "
               << held.listed << ", disposing " << held.disposing << "}";
}

// The objects of the tree, without those under `skipped`.
std::size_t CountObjects(const engine::GameObject& object, const engine::GameObject* skipped) {
    if (&object == skipped) {
        return 0;
    }
    std::size_t count = 1;
    for (std::size_t child = 0; child < object.ChildCount(); ++child) {
        count += CountObjects(object.GetChild(child), skipped);
    }
    return count;
}

Held HeldBy(WholeGame& game, const CityMapView& town) {
    Held held;
    // The world buttons given back wait under their parent to be reused: the pool grows to the
    // most buttons shown at once, which the counts of the reward pool hold.
    const auto canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(game.Get<IWorldSpaceCanvas>());
    const engine::GameObject* idleButtons = canvas != nullptr ? canvas->WorldButtonParent() : nullptr;
    if (canvas != nullptr) {
        held.buttonsOut = canvas->RewardButtons().inUse;
        held.buttonsMade = canvas->RewardButtons().made;
    }
    const engine::Scene& scene = game.Engine().Scenes().ActiveScene();
    for (std::size_t root = 0; root < scene.RootCount(); ++root) {
        held.objects += CountObjects(scene.GetRoot(root), idleButtons);
    }
    for (const MapObjectView* view : game.Engine().FindObjectsOfType<MapObjectView>(true)) {
        ++held.views;
        held.disposing += view->IsDisposing ? 1 : 0;
    }
    const auto* factory =
        dynamic_cast<const VantorMapObjectsGenerator*>(game.Get<IMapObjectsGenerator>().get());
    if (factory != nullptr) {
        for (const auto& [type, pulls] : factory->ObjectViewsPulls()) {
            for (const VantorMapObjectsGenerator::ViewPull& pull : pulls) {
                held.idleViews += pull.Pull->IdleCount();
            }
        }
    }
    held.listed = town.ObjectCount();
    return held;
}

// A camera panning back and forth over the same ground of a grown city, in small steps one way and
// in one jump (a slow frame) the other, holds no more after each round than after the first: the
// views handed back are the ones the next views are made from, and whatever a view brings with it
// goes back with it.
TEST(ViewWindowGameTest, PanningBackAndForthHoldsWhatTheFirstRoundHeld) {
    MapViewWindowSettings narrow{0.0f, 0, 2, 8, 4, 16};
    const auto game = StartGrown(&narrow);
    CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const Vector2F from(4.0f, 4.0f);
    const Vector2F to(static_cast<float>(town->MapWidth - 4), static_cast<float>(town->MapHeight - 4));
    constexpr int kSteps = 40;
    const auto panRound = [&] {
        for (int step = 1; step <= kSteps; ++step) {
            const float share = static_cast<float>(step) / kSteps;
            PanTo(*game, from + (to - from) * share);
            game->RunFrames(2);
        }
        PanTo(*game, from);
        game->Tick(0.5f);
        game->RunFrames(40);
    };
    std::vector<Held> rounds;
    for (int pass = 0; pass < 4; ++pass) {
        panRound();
        rounds.push_back(HeldBy(*game, *town));
    }
    EXPECT_GT(town->ReturnedCount(), 0U);
    for (std::size_t pass = 1; pass < rounds.size(); ++pass) {
        EXPECT_LE(rounds[pass].objects, rounds[0].objects) << "round " << pass << ": " << rounds[pass];
        EXPECT_LE(rounds[pass].buttonsOut, rounds[0].buttonsOut) << "round " << pass << ": " << rounds[pass];
        EXPECT_EQ(rounds[pass].buttonsMade, rounds[1].buttonsMade)
            << "round " << pass << ": " << rounds[pass];
        EXPECT_LE(rounds[pass].views, rounds[0].views) << "round " << pass << ": " << rounds[pass];
        EXPECT_EQ(rounds[pass].listed, rounds[0].listed) << "round " << pass << ": " << rounds[pass];
        EXPECT_EQ(rounds[pass].disposing, 0U) << "round " << pass << ": " << rounds[pass];
    }
}

}  // namespace view_window_game_tests
}  // namespace fd::test
