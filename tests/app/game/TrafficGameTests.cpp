#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "camera/CameraSignals.h"
#include "city/map/BuildingService.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "citylife/attentions/components/CharacterAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/roads/TrafficSignals.h"
#include "contracts/triggers/IDarkModeService.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Camera.h"
#include "platform/input/RenderTexture.h"
#include "platform/ui/SpriteRenderer.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/CarStateMachine.h"
#include "roads/traffic/MapCarView.h"
#include "roads/traffic/MapCharacterNavigator.h"
#include "roads/traffic/RoadIslands.h"
#include "roads/traffic/TrafficService.h"
#include "support/SceneAttentionsController.h"
#include "support/WholeGame.h"
#include "triggers/DarkModeService.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/components/MapObjectDarkComponent.h"
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/rendering/CameraRendererItem.h"
#include "views/rendering/CameraRendererManager.h"
#include "views/rendering/CameraRendererSettings.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace traffic_game_tests {

using engine::Vector2Int;
using engine::Vector3;
using fd::testing::WholeGame;

constexpr const char* kCarsPath = "/v1/game/car";

// The whole game against the local server with the traffic's signals recorded from the start, each
// with the number of cars requests the server had seen when it came.
class TrafficGameTest : public ::testing::Test {
protected:
    struct Event {
        std::string name;
        std::size_t carRequests = 0;
        int frame = 0;
    };

    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        WholeGame::Options options;
        // The cars draw their destinations and waits: the same draws in every run.
        options.randomSeed = 65;
        options.channels = options.channels | LoggingChannel::Map;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            if (sceneAttentions) {
                // Bubbles for every model, the cars' too, kept by their keys.
                attentions = std::make_unique<fd::testing::SceneAttentionsController>(*context.Engine);
                attentions->kinds = AttentionsTypes::Road;
                binder.Bind<IBuildingAttentionsController>().ToValue(
                    static_cast<IBuildingAttentionsController&>(*attentions));
            }
            m_connections +=
                binder.GetInstance<SignalOnRoadsUpdated>()->AddListener([this] { Record("roads"); });
            m_connections +=
                binder.GetInstance<SignalOnTrafficServiceReady>()->AddListener([this] { Record("ready"); });
            m_connections +=
                binder.GetInstance<SignalOnCarsUpdated>()->AddListener([this] { Record("cars"); });
        };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        traffic = game->Get<TrafficService>().get();
        ASSERT_NE(traffic, nullptr);
        ASSERT_EQ(game->Get<ITrafficService>().get(), traffic);
        ASSERT_TRUE(game->RunUntil([this] { return Count("ready") == 1; }, 600)) << game->LogText();
    }
    void TearDown() override {
        m_connections.DisconnectAll();
        game.reset();
        attentions.reset();
    }

    void Record(const char* name) {
        events.push_back({name, game != nullptr ? game->RequestCount(kCarsPath) : 0, frameCount});
    }
    std::size_t Count(const std::string& name) const {
        return static_cast<std::size_t>(std::count_if(
            events.begin(), events.end(), [&name](const Event& event) { return event.name == name; }));
    }
    void Frame() {
        ++frameCount;
        game->Tick();
    }
    std::vector<int> CarIds() const {
        std::vector<int> ids;
        for (const MapCarView* car : traffic->Cars()) {
            ids.push_back(car->CharacterId());
        }
        return ids;
    }
    const CarWithConditions* CarData(int id) const {
        for (const CarWithConditions& car : traffic->Data().Cars) {
            if (car.Id == id) {
                return &car;
            }
        }
        return nullptr;
    }
    // Unlocks the 3D coupe (car 2, of three level conditions).
    MapCarView* UnlockCoupe() {
        for (const int level : {2, 3, 4}) {
            ReachLevel(level);
            game->RunFrames(2);
        }
        return traffic->GetCarView(2);
    }
    void ReachLevel(int level) {
        const auto profile = game->Get<IPlayerProfile>();
        profile->CurrentLevelData().CurrentLevel(level);
        profile->CurrentLevelData().LevelUpAnimationFinished().Dispatch();
    }

    // Set before SetUp: the game's attention bubbles come from a SceneAttentionsController.
    bool sceneAttentions = false;
    std::unique_ptr<fd::testing::SceneAttentionsController> attentions;
    std::unique_ptr<WholeGame> game;
    TrafficService* traffic = nullptr;
    std::vector<Event> events;
    // The frames run through Frame().
    int frameCount = 0;

private:
    signals::ConnectionGroup m_connections;
};

// The start-up: the roads are baked before the cars are asked for, once; the cars come one per look
// first (in reverse), the unlocked ones are remembered and the Town's car drives corner to corner
// over road cells only. The industry's one road tile is too short for a car.
TEST_F(TrafficGameTest, TheStartBakesTheRoadsAsksForTheCarsOnceAndDrivesTheUnlockedOnes) {
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].name, "roads");
    EXPECT_EQ(events[0].carRequests, 0u);
    const auto ready =
        std::find_if(events.begin(), events.end(), [](const Event& event) { return event.name == "ready"; });
    EXPECT_EQ(ready->carRequests, 1u);
    EXPECT_EQ(game->RequestCount(kCarsPath), 1u);
    EXPECT_EQ(Count("roads"), 1u);

    std::vector<int> order;
    for (const CarWithConditions& car : traffic->Data().Cars) {
        order.push_back(car.Id);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(traffic->Data().Config.MinTilesPerCar, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TrafficService::UnlockedCarKey(1)), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TrafficService::UnlockedCarKey(3)), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TrafficService::UnlockedCarKey(2)));
    EXPECT_TRUE(game->Logged("Car with id: 3 couldn't be spawned. No coord found")) << game->LogText();
    ASSERT_EQ(CarIds(), std::vector<int>{1});

    MapCarView& car = *traffic->Cars().front();
    ASSERT_NE(car.Island(), nullptr);
    ASSERT_NE(car.Navigator(), nullptr) << "the car is made from the car template";
    ASSERT_NE(car.Behaviour(), nullptr);
    const MapCharacterNavigator& navigator = *car.Navigator();
    const engine::Animator& animator = *car.Behaviour();
    const std::vector<Vector2Int>& tiles = car.Island()->Coords();
    const std::vector<Vector2Int>& corners = car.Island()->Corners();
    const auto onIsland = [&tiles](Vector2Int cell) {
        return std::find(tiles.begin(), tiles.end(), cell) != tiles.end();
    };
    EXPECT_TRUE(onIsland(car.CityGridPosition()));
    // A drive to the corner the car stands on ends at once; only drives that moved are counted.
    int drives = 0;
    int steps = 0;
    int stepsAtDriveStart = 0;
    for (int frame = 0; frame < 3000 && drives < 2; ++frame) {
        const bool wasDriving = animator.IsCurrentState(car_states::kMoveTo);
        Frame();
        // Every cell the car stands on or heads for is a road tile of its island.
        ASSERT_TRUE(onIsland(car.CityGridPosition()))
            << car.CityGridPosition().x << ", " << car.CityGridPosition().y << " at frame " << frame;
        if (navigator.IsRunning()) {
            for (const Vector2Int cell : navigator.Path()) {
                ASSERT_TRUE(onIsland(navigator.MapToGrid(cell)));
            }
            ++steps;
        }
        if (wasDriving && animator.IsCurrentState(car_states::kIdle)) {
            drives += steps > stepsAtDriveStart ? 1 : 0;
            stepsAtDriveStart = steps;
            const Vector2Int destination{animator.GetInteger(car_parameters::kDestinationPosX),
                                         animator.GetInteger(car_parameters::kDestinationPosY)};
            EXPECT_EQ(car.CityGridPosition(), navigator.MapToGrid(destination));
            ASSERT_NE(std::find(corners.begin(), corners.end(), car.CityGridPosition()), corners.end());
        }
    }
    EXPECT_EQ(drives, 2) << "the car reached two destinations";
    EXPECT_GT(steps, 0) << "the car drove";
    EXPECT_FLOAT_EQ(car.Alpha(), 1.0f);
}

// A car the game hides stands where it is without its picture while the others' time runs on, and
// drives again once shown; the camera's focus on a car brings the car to the middle of the screen.
TEST_F(TrafficGameTest, AHiddenCarStandsWithoutItsPictureAndTheCameraFocusesOnACar) {
    ASSERT_EQ(CarIds(), std::vector<int>{1});
    MapCarView& car = *traffic->Cars().front();
    ASSERT_TRUE(car.IsVisible());
    ASSERT_TRUE(game->RunUntil([&car] { return car.Navigator()->IsRunning(); }, 600));
    Frame();

    car.SetVisible(false);
    const Vector3 at = car.GetTransform().Position();
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
    }
    EXPECT_FALSE(car.IsVisible());
    EXPECT_FALSE(car.OffsetTrs()->ActiveInHierarchy()) << "its picture is not drawn";
    EXPECT_EQ(car.GetTransform().Position(), at) << "a hidden car does not drive";

    car.SetVisible(true);
    EXPECT_TRUE(car.IsVisible());
    ASSERT_TRUE(game->RunUntil([&car, at] { return car.GetTransform().Position() != at; }, 600))
        << "a car shown again drives on";

    // The camera flies from far away to the car.
    car.SetVisible(false);
    const auto camera = game->Get<IGameCamera>();
    const auto state = game->Get<IGameCameraModel>();
    state->PositionProperty()->SetValue({-300.0f, state->Position().y, -300.0f});
    game->RunFrames(2);
    const auto offCentre = [&camera, &car] {
        const Vector3 seen = camera->WorldToViewportPoint(car.OffsetTrs()->GetTransform().Position());
        return std::hypot(seen.x - 0.5f, seen.y - 0.5f);
    };
    ASSERT_GT(offCentre(), 0.5f);
    int ended = 0;
    signals::ScopedConnection end =
        game->Get<SignalOnCameraAutoSwipeEnded>()->AddListener([&ended] { ++ended; });
    camera->FocusByStaticPosition(car);
    ASSERT_TRUE(game->RunUntil([&ended] { return ended > 0; }, 600)) << "the fly ends";
    EXPECT_LT(offCentre(), 0.1f) << "the car is in the middle of the screen";
}

// A car of three conditions: each level-up meets one, which leaves its list; the third unlocks it.
TEST_F(TrafficGameTest, ACarOfThreeConditionsSpawnsAfterTheThird) {
    ASSERT_NE(CarData(2), nullptr);
    ASSERT_EQ(CarData(2)->Conditions.size(), 3u);
    for (const int level : {2, 3}) {
        ReachLevel(level);
        game->RunFrames(2);
        EXPECT_EQ(CarData(2)->Conditions.size(), static_cast<std::size_t>(4 - level));
        EXPECT_EQ(traffic->GetCarView(2), nullptr);
    }
    EXPECT_EQ(CarData(2)->Conditions.front().ConditionId, 704);
    ReachLevel(4);
    game->RunFrames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TrafficService::UnlockedCarKey(2)), 1);
    ASSERT_NE(traffic->GetCarView(2), nullptr);
    EXPECT_EQ(CarIds(), (std::vector<int>{1, 2}));
}

// Entering edit mode with a rebuild pending cancels it: the cars go a frame later and the notice

// The coupe is drawn by a 3D model: the impostor renderer's group "cars" refreshes it at the
// group's rate while it is shown, its fades tint the impostor, its sprite stays off, and hidden
// it is not refreshed. When the
// cars go (edit mode) it leaves the impostor renderer, its model's renderer back as it was.
TEST_F(TrafficGameTest, TheThreeDCarIsDrawnByItsImpostorInTheCarsGroup) {
    for (const int level : {2, 3, 4}) {
        ReachLevel(level);
        game->RunFrames(2);
    }
    MapCarView* coupe = traffic->GetCarView(2);
    ASSERT_NE(coupe, nullptr);
    ASSERT_TRUE(coupe->Is3DModelInsteadOfSprite());
    auto* item = dynamic_cast<CameraRendererItem*>(coupe->RendererItem());
    ASSERT_NE(item, nullptr) << game->LogText();
    ASSERT_NE(item->options, nullptr);
    EXPECT_EQ(item->options->name, "cars");
    const auto impostors = game->Get<CameraRendererManager>();
    engine::GameObject* model = coupe->OffsetTrs()->FindChild(MapCarView::kModel3DName);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(impostors->ItemOf(*model), item);
    EXPECT_FALSE(coupe->OffsetTrs()->GetComponent<ui::SpriteRenderer>()->IsEnabled());
    EXPECT_FALSE(traffic->GetCarView(1)->Is3DModelInsteadOfSprite()) << "the van is a sprite car";

    EXPECT_TRUE(coupe->IsVisible());
    const int before = item->Camera()->Renders();
    game->RunFrames(60);
    const int renders = item->Camera()->Renders() - before;
    EXPECT_GE(renders, item->TargetFPS() - 1) << "about its rate in one second";
    EXPECT_LE(renders, item->TargetFPS() + 2);
    // Its fades (its own and the overlap groups') tint the impostor.
    const engine::MaterialPtr& impostor = item->outputMeshRenderer->SharedMaterial();
    ASSERT_NE(impostor, nullptr);
    EXPECT_FLOAT_EQ(impostor->GetColor("_Color").a, coupe->Alpha());
    coupe->FadeTo(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(impostor->GetColor("_Color").a, 0.5f);
    EXPECT_FLOAT_EQ(impostor->GetColor("_Color").r, 1.0f) << "only the alpha changes";

    coupe->SetVisible(false);
    EXPECT_FALSE(coupe->IsVisible());
    EXPECT_FALSE(item->outputMeshRenderer->IsEnabled());
    const int hidden = item->Camera()->Renders();
    game->RunFrames(30);
    EXPECT_EQ(item->Camera()->Renders(), hidden) << "a hidden car is not refreshed";
    coupe->SetVisible(true);

    engine::Renderer* body = model->GetChild(0).GetComponent<engine::Renderer>();
    game->Get<SignalOnConstructControllerChangeState>()->Dispatch(true);
    ASSERT_TRUE(game->RunUntil([this] { return traffic->Cars().empty(); }, 10));
    EXPECT_EQ(impostors->ItemOf(*model), nullptr);
    EXPECT_EQ(coupe->RendererItem(), nullptr);
    EXPECT_TRUE(body->IsEnabled()) << "the model's renderer is back as it was";
}

// follows a frame after that; leaving edit mode rebuilds from the record held, without a request.
TEST_F(TrafficGameTest, EditModeCancelsThePendingRebuildAndLeavingItRebuildsWithoutARequest) {
    auto changeState = game->Get<SignalOnConstructControllerChangeState>();
    const std::size_t roadsBefore = Count("roads");
    // The start-up's set-up took the (no) cars off first.
    const std::size_t noticesBefore = Count("cars");
    traffic->UpdateRoads(BusinessSectorsTypes::Town);
    changeState->Dispatch(true);
    EXPECT_EQ(CarIds(), std::vector<int>{1});
    const int entered = frameCount;
    Frame();
    EXPECT_TRUE(traffic->Cars().empty());
    EXPECT_EQ(Count("cars"), noticesBefore);
    Frame();
    ASSERT_EQ(Count("cars"), noticesBefore + 1);
    EXPECT_EQ(events.back().frame, entered + 2);
    game->RunFrames(30);
    EXPECT_EQ(Count("roads"), roadsBefore) << "the pending rebuild ran";
    EXPECT_EQ(game->RequestCount(kCarsPath), 1u);
    EXPECT_FALSE(traffic->HasPendingRebuild());

    changeState->Dispatch(false);
    ASSERT_TRUE(game->RunUntil([this] { return !traffic->Cars().empty(); }, 600));
    EXPECT_EQ(Count("roads"), roadsBefore + 1);
    EXPECT_EQ(game->RequestCount(kCarsPath), 1u);
    EXPECT_EQ(CarIds(), std::vector<int>{1});
}

// Two road changes in one frame give two rebuilds, one after the other, and two cars requests.
TEST_F(TrafficGameTest, TwoRoadChangesInOneFrameGiveTwoRebuildsAndTwoRequests) {
    traffic->UpdateRoads(BusinessSectorsTypes::Town);
    traffic->UpdateRoads(BusinessSectorsTypes::Farm);
    ASSERT_TRUE(game->RunUntil([this] { return Count("ready") == 3; }, 600)) << game->LogText();
    EXPECT_EQ(Count("roads"), 3u);
    EXPECT_EQ(game->RequestCount(kCarsPath), 3u);
    EXPECT_EQ(CarIds(), std::vector<int>{1});
}

// Cars the game cannot drive: a look without a config is logged and skipped, a condition of an
// unknown kind leaves its car waiting (the trigger framework logs it), and a car without conditions
// is never unlocked by triggers.
TEST_F(TrafficGameTest, CarsWithoutALookOrWithAnUnknownConditionAreLeftOut) {
    game->Server().SetCars(R"({"config": {"min_tiles_per_car": 2, "min_distance": 1}, "data": [
        {"id": 1, "art_id": 1, "bss_id": 1, "conditions": [{"condition_id": 701, "condition_type": 1,
         "params": [{"attribute_name": "value_1", "value": "0"}]}]},
        {"id": 10, "art_id": 9, "bss_id": 1, "conditions": [{"condition_id": 710, "condition_type": 1,
         "params": [{"attribute_name": "value_1", "value": "0"}]}]},
        {"id": 11, "art_id": 2, "bss_id": 1, "conditions": [{"condition_id": 711, "condition_type": 9999}]},
        {"id": 12, "art_id": 2, "bss_id": 1, "conditions": []}]})");
    traffic->UpdateRoads(BusinessSectorsTypes::Town);
    ASSERT_TRUE(game->RunUntil([this] { return Count("ready") == 2; }, 600)) << game->LogText();
    EXPECT_TRUE(game->Logged("[RoadsSystem] No car config for art id 9; car 10 is skipped"))
        << game->LogText();
    EXPECT_TRUE(game->Logged("conditionType 9999 is not exist")) << game->LogText();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TrafficService::UnlockedCarKey(10)), 1)
        << "its conditions were met";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TrafficService::UnlockedCarKey(11)));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TrafficService::UnlockedCarKey(12)));
    EXPECT_EQ(CarIds(), std::vector<int>{1});
}

// A car is a map object view: each spawn makes a character model from the game's container with
// the car's id as map id and character id, its art id, kind Character and its sector; the view's
// four components are the game's, made once per car object and kept when the car comes out of its
// pool again for a new model.
TEST_F(TrafficGameTest, ACarIsAMapObjectViewOfACharacterModelWithItsComponentsKeptAcrossItsPool) {
    ASSERT_EQ(CarIds(), std::vector<int>{1});
    MapCarView* van = traffic->Cars().front();
    const std::shared_ptr<ICharacterMapObject> model = van->CharacterModel();
    ASSERT_NE(model, nullptr) << game->LogText();
    EXPECT_EQ(van->MapObjectModel(), model);
    EXPECT_EQ(model->MapID().Value(), 1);
    EXPECT_EQ(model->CharacterId(), 1);
    EXPECT_EQ(model->ArtId(), CarData(1)->ArtId);
    EXPECT_EQ(model->MapObjectType(), MapObjectintTypes::Character);
    EXPECT_EQ(model->SectorId().Value(), static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_FALSE(van->IsMovable());
    EXPECT_EQ(van->GridDimensions(), (Vector2Int{static_cast<int>(std::nearbyint(model->Dimensions().X)),
                                                 static_cast<int>(std::nearbyint(model->Dimensions().Y))}));

    const auto types = [](const MapCarView& view) {
        std::vector<std::type_index> made;
        for (const ViewComponentEntry& entry : view.Components()) {
            made.push_back(entry.Type());
        }
        return made;
    };
    EXPECT_EQ(types(*van), (std::vector<std::type_index>{
                               typeid(CharacterAttentionComponent), typeid(MapObjectProgressBarComponent),
                               typeid(MapObjectStaticAnimations), typeid(MapObjectDarkComponent)}));
    EXPECT_FALSE(game->Logged("No component class is bound for MapObjectDarkComponent")) << game->LogText();
    std::vector<const IMapObjectViewComponent*> components;
    for (const ViewComponentEntry& entry : van->Components()) {
        components.push_back(entry.component);
    }
    EXPECT_EQ(van->SemiTransparentComponent()->Target(), van) << "initialised for the spawn";
    EXPECT_TRUE(van->Animator() == nullptr) << "the state machine is no clip of the art";
    ASSERT_TRUE(van->Behaviour()->IsEnabled());

    // Edit mode sends the cars back to their pools; leaving it spawns them anew.
    const auto editMode = game->Get<SignalOnConstructControllerChangeState>();
    editMode->Dispatch(true);
    ASSERT_TRUE(game->RunUntil([this] { return traffic->Cars().empty(); }, 10));
    EXPECT_EQ(van->SemiTransparentComponent()->Target(), nullptr) << "disposed with the spawn";
    EXPECT_EQ(van->CharacterModel(), nullptr);
    editMode->Dispatch(false);
    ASSERT_TRUE(game->RunUntil([this] { return !traffic->Cars().empty(); }, 600)) << game->LogText();
    ASSERT_EQ(traffic->Cars().front(), van) << "the pooled object again";
    ASSERT_NE(van->CharacterModel(), nullptr);
    EXPECT_NE(van->CharacterModel(), model) << "a new model";
    ASSERT_EQ(van->Components().size(), components.size());
    for (std::size_t index = 0; index < components.size(); ++index) {
        EXPECT_EQ(van->Components()[index].component, components[index]) << index;
    }
    EXPECT_EQ(van->SemiTransparentComponent()->Target(), van);
}

// Dark mode, through the game's service, darkens the cars: the van's picture takes the Dark
// mode's material; the 3D coupe's impostor takes a copy of it that shows the impostor's texture,
// and gets its own material back when dark mode ends.
TEST_F(TrafficGameTest, DarkModeDarkensASpriteCarAndAThreeDCarsImpostor) {
    MapCarView* coupe = UnlockCoupe();
    ASSERT_NE(coupe, nullptr);
    MapCarView* van = traffic->GetCarView(1);
    ASSERT_NE(van, nullptr);
    ASSERT_TRUE(game->RunUntil([coupe] { return coupe->HasImpostorMaterialModes(); }, 10));
    auto* item = dynamic_cast<CameraRendererItem*>(coupe->RendererItem());
    ASSERT_NE(item, nullptr);
    engine::Renderer& quad = *item->outputMeshRenderer;
    const engine::MaterialPtr own = quad.SharedMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(coupe->Material(), own);
    EXPECT_EQ(coupe->DefaultMaterial(), own);
    MapObjectSemiTransparentComponent& coupeModes = *coupe->SemiTransparentComponent();
    MapObjectSemiTransparentComponent& vanModes = *van->SemiTransparentComponent();
    const engine::MaterialPtr dark = coupeModes.GetMaterial(MaterialMode::Dark);
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(vanModes.GetMaterial(MaterialMode::Dark), nullptr) << "the shipped Dark material";
    EXPECT_NE(dark, vanModes.GetMaterial(MaterialMode::Dark)) << "the coupe's is a copy of its own";
    EXPECT_EQ(dark->mainTexture, item->outputRenderTexture.get());

    const auto darkMode = game->Get<IDarkModeService>();
    ASSERT_NE(dynamic_cast<DarkModeService*>(darkMode.get()), nullptr) << "the game's own service";
    darkMode->EnterDarkMode(true);
    game->RunFrames(60);
    EXPECT_EQ(coupeModes.TransparencyCurrentMode(), MaterialMode::Dark);
    EXPECT_EQ(quad.SharedMaterial(), dark) << "the impostor is dark";
    EXPECT_EQ(quad.SharedMaterial()->mainTexture, item->outputRenderTexture.get()) << "and shows the car";
    EXPECT_FLOAT_EQ(quad.SharedMaterial()->GetColor("_Color").a, coupe->Alpha());
    EXPECT_LT(quad.SharedMaterial()->GetColor("_Color").r, 1.0f);
    EXPECT_EQ(van->SpriteRenderer()->SharedMaterial(), vanModes.GetMaterial(MaterialMode::Dark));

    // Another level of detail replaces the impostor's texture (the old one is destroyed): every
    // mode's material follows, the one not shown too.
    RenderGroup& group = *item->options;
    ASSERT_EQ(group.renderGroupLODs.size(), 2u);
    const int other = group.LastLODIndex() == 0 ? 1 : 0;
    ASSERT_NE(group.renderGroupLODs[0].textureSize, group.renderGroupLODs[1].textureSize);
    const input::RenderTexture* replaced = item->outputRenderTexture.get();
    group.SetLastLODIndex(other);
    game->RunFrames(3);
    ASSERT_NE(item->outputRenderTexture.get(), replaced);
    EXPECT_EQ(dark->mainTexture, item->outputRenderTexture.get());
    EXPECT_EQ(own->mainTexture, item->outputRenderTexture.get());

    // A road change while dark mode is on spawns the cars anew: the coupe starts dark and shows
    // its impostor's texture once its modes have it.
    const std::size_t readyBefore = Count("ready");
    traffic->UpdateRoads(BusinessSectorsTypes::Town);
    ASSERT_TRUE(
        game->RunUntil([&] { return Count("ready") > readyBefore && !traffic->Cars().empty(); }, 600));
    MapCarView* again = traffic->GetCarView(2);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(game->RunUntil([again] { return again->HasImpostorMaterialModes(); }, 10));
    game->RunFrames(60);
    auto* respawned = dynamic_cast<CameraRendererItem*>(again->RendererItem());
    ASSERT_NE(respawned, nullptr);
    MapObjectSemiTransparentComponent& againModes = *again->SemiTransparentComponent();
    EXPECT_EQ(againModes.TransparencyCurrentMode(), MaterialMode::Dark);
    EXPECT_EQ(respawned->outputMeshRenderer->SharedMaterial(), againModes.GetMaterial(MaterialMode::Dark));
    EXPECT_EQ(respawned->outputMeshRenderer->SharedMaterial()->mainTexture,
              respawned->outputRenderTexture.get());
    EXPECT_EQ(vanModes.GetMaterial(MaterialMode::Dark)->mainTexture, nullptr)
        << "the shared Dark material never showed the impostor, nor took its texture";
    coupe = again;
    item = respawned;

    darkMode->EnterDarkMode(false);
    game->RunFrames(60);
    EXPECT_EQ(coupe->SemiTransparentComponent()->TransparencyCurrentMode(), MaterialMode::Default);
    EXPECT_EQ(item->outputMeshRenderer->SharedMaterial(), coupe->DefaultMaterial())
        << "its own material back";
    EXPECT_EQ(coupe->DefaultMaterial()->mainTexture, item->outputRenderTexture.get());
    EXPECT_NE(van->SpriteRenderer()->SharedMaterial(), vanModes.GetMaterial(MaterialMode::Dark));
}

// A car whose id is a building's map id: each keeps its own attention bubble, the city map still
// answers the id with the building, and the car going back to its pool takes only its own bubble.
class TrafficSharedIdGameTest : public TrafficGameTest {
protected:
    TrafficSharedIdGameTest() { sceneAttentions = true; }
};

TEST_F(TrafficSharedIdGameTest, ACarNeverAnswersForOrHidesTheBuildingOfItsMapId) {
    ASSERT_EQ(CarIds(), std::vector<int>{1});
    MapCarView* van = traffic->Cars().front();
    const Id_IMapObject shared(1);
    CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    MapObjectView* building = town->GetMapObjectById(shared);
    if (building == nullptr) {
        // The sample city has no building of that id: a house is built and given it.
        const auto house = game->Get<IMapObjectsData>()->GetByBuildingIdAndLevel(1, 1)->Clone();
        std::shared_ptr<IMapObject> built;
        const auto service = game->Get<BuildingService>();
        ICityMap* townMap = town->CityMapModel();
        ASSERT_NE(townMap, nullptr);
        service->ConstructMapObjectLocal(
            *townMap, house, Vector2Int{5, 6},
            [&built](std::shared_ptr<IMapObject> made) { built = std::move(made); });
        ASSERT_NE(built, nullptr) << game->LogText();
        const auto record = house->Clone();
        record->MapPosition(Vector2F(5.0f, 6.0f));
        record->MapID(shared);
        service->SyncBuildings({{Vector2Int{5, 6}, std::dynamic_pointer_cast<IMapBuilding>(built)}},
                               {MapObjectData{record}});
        building = town->GetMapObjectById(shared);
    }
    ASSERT_NE(building, nullptr) << game->LogText();
    ASSERT_NE(building, van);
    auto* buildingAttention = dynamic_cast<BuildingAttentionComponent*>(building->AttentionComponent());
    auto* carAttention = dynamic_cast<BuildingAttentionComponent*>(van->AttentionComponent());
    ASSERT_NE(buildingAttention, nullptr);
    ASSERT_NE(carAttention, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return buildingAttention->IsShown() && carAttention->IsShown(); }, 60))
        << game->LogText();
    BuildingStatesAttentionView* buildingBubble = buildingAttention->StatesAttentionView();
    BuildingStatesAttentionView* carBubble = carAttention->StatesAttentionView();
    EXPECT_NE(buildingBubble, carBubble);
    EXPECT_EQ(attentions->GetAttentionView(AttentionViewKey(AttentionTargetKind::MapObject, 1)),
              buildingBubble);
    EXPECT_EQ(attentions->GetAttentionView(AttentionViewKey(AttentionTargetKind::Car, 1)), carBubble);
    EXPECT_EQ(buildingBubble->CurrentTarget(), building);
    EXPECT_EQ(carBubble->CurrentTarget(), van);
    EXPECT_EQ(town->GetMapObjectById(shared), building) << "the map answers the id with the building";

    // The cars go back to their pools (edit mode) and come again: the building's bubble stays.
    const auto editMode = game->Get<SignalOnConstructControllerChangeState>();
    editMode->Dispatch(true);
    ASSERT_TRUE(game->RunUntil([this] { return traffic->Cars().empty(); }, 10));
    EXPECT_EQ(attentions->GetAttentionView(AttentionViewKey(AttentionTargetKind::Car, 1)), nullptr);
    editMode->Dispatch(false);
    ASSERT_TRUE(game->RunUntil([this] { return !traffic->Cars().empty(); }, 600));
    ASSERT_TRUE(game->RunUntil([&] { return buildingAttention->IsShown() && carAttention->IsShown(); }, 60));
    EXPECT_EQ(attentions->GetAttentionView(AttentionViewKey(AttentionTargetKind::MapObject, 1)),
              buildingAttention->StatesAttentionView());
    EXPECT_EQ(buildingAttention->StatesAttentionView()->CurrentTarget(), building);
    EXPECT_EQ(town->GetMapObjectById(shared), building);
}

}  // namespace traffic_game_tests
}  // namespace fd::test
