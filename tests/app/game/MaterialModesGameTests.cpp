#include <algorithm>
#include <memory>
#include <optional>

#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/CityGameManager.h"
#include "support/CityLoad.h"
#include "support/MapObjectViewTemplates.h"
#include "support/MapViewStandIn.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/DwellingSemiTransparentComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace material_modes_game_tests {

using fd::testing::CityGameManager;
using fd::testing::MapViewStandIn;
using fd::testing::WholeGame;

class StillCameraModel final : public IGameCameraModel {
public:
    float MaxZoom() const override { return 30.0f; }
    float MinZoom() const override { return 10.0f; }
    float DefaultZoom() const override { return 15.0f; }
    float AngleDegrees() const override { return 30.0f; }
    engine::Vector3 Position() const override { return {}; }
};

class StillCamera final : public IGameCamera {
public:
    // The overloads this double does not record keep the interface's bodies.
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::GetMapObjectPosition;
    using IGameCamera::SwipeTo;
    using IGameCamera::ZoomTo;
    void ZoomTo(const std::shared_ptr<IMapObject>&, CameraSwipeMode, float, std::optional<CameraDuration>,
                bool) override {}
    void ZoomTo(Vector2F, CameraSwipeMode, float, std::optional<CameraDuration>, bool, bool) override {}
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>&, std::optional<float>, bool) override {
        return {};
    }
};

// The sample city loaded against the local server, with one of its town buildings shown by a view
// of the test dwelling template (the game's component classes, the shipped view settings and
// materials) and the others by the stand-in map views.
class MaterialModesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
            CityGameManager::BindInto(context);
            context.GetInjectionBinder().Bind<IGameCamera>().ToValue(camera);
        };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(fd::testing::LoadSectors(*game, maps));
        ioc::InjectionBinder& binder = game->Context()->GetInjectionBinder();
        game->Get<CityGameManager>()->camera = &cameraModel;
        views = std::make_unique<MapViewStandIn>(game->Engine(), binder);
        controller = game->Get<IConstructionController>().get();

        const auto& objects = maps.at(BusinessSectorsTypes::Town)->GetMapObjects();
        std::vector<std::shared_ptr<IMapObject>> movable;
        std::copy_if(objects.begin(), objects.end(), std::back_inserter(movable), [](const auto& object) {
            // Buildings only: a selected road, wall or tile makes the road constructor current.
            const MapObjectintTypes kind = object->MapObjectType();
            const bool road = kind == MapObjectintTypes::Road || kind == MapObjectintTypes::Walls ||
                              kind == MapObjectintTypes::Tiles;
            return object->MapID().Value() > 0 && object->IsMovable() && !object->IsBlocked() && !road;
        });
        ASSERT_GE(movable.size(), 2u);
        house = movable[0];
        other = movable[1];

        fd::testing::RegisterMapObjectViewTemplates(game->Platform().Templates());
        const std::unique_ptr<engine::GameObject> dwelling =
            game->Platform().Templates().Build(fd::testing::kDwellingViewTemplate);
        ASSERT_NE(dwelling, nullptr);
        view = engine::Instantiate(*dwelling, &views->MapView(BusinessSectorsTypes::Town).GetGameObject())
                   ->GetComponent<MapObjectView>();
        ASSERT_NE(view, nullptr);
        binder.InjectInto(*view);  // as the factory does each time a view leaves its pool
        view->InitializeView(house);
        view->SetGridPosition({house->MapPosition().intX(), house->MapPosition().intY()});
        view->OnPositionSet();
        modes = view->SemiTransparentComponent();
        ASSERT_NE(modes, nullptr);
    }
    void TearDown() override {
        if (view != nullptr) {
            view->Dispose();
        }
    }

    engine::MaterialPtr Shown() const { return view->SpriteRenderer()->SharedMaterial(); }

    StillCamera camera;
    StillCameraModel cameraModel;
    std::unique_ptr<WholeGame> game;
    fd::testing::SectorMaps maps;
    std::unique_ptr<MapViewStandIn> views;
    IConstructionController* controller = nullptr;
    std::shared_ptr<IMapObject> house;
    std::shared_ptr<IMapObject> other;
    MapObjectView* view = nullptr;
    MapObjectSemiTransparentComponent* modes = nullptr;
};

// While another building is lifted in build mode the placed house shows the construction material
// of the shipped settings, and its own material of the Default mode once the build mode ends.
TEST_F(MaterialModesGameTest, APlacedBuildingShowsConstructionWhileTheBuildModeIsOn) {
    ASSERT_NE(dynamic_cast<DwellingSemiTransparentComponent*>(modes), nullptr);
    ASSERT_NE(modes->GetMaterial(MaterialMode::Construction), nullptr) << game->LogText();
    EXPECT_EQ(modes->GetMaterial(MaterialMode::Construction)->Name(), "BuildingConstruction");
    EXPECT_EQ(modes->TransparencyCurrentMode(), MaterialMode::Default);

    controller->ActivateBuildingMode(views->Show(other));
    ASSERT_TRUE(controller->IsBuildModeEnabled());
    EXPECT_EQ(modes->TransparencyCurrentMode(), MaterialMode::Construction);
    EXPECT_EQ(Shown(), modes->GetMaterial(MaterialMode::Construction));

    controller->ConfirmChangeObject();
    game->RunFrames(5);
    ASSERT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(modes->TransparencyCurrentMode(), MaterialMode::Default);
    EXPECT_EQ(Shown(), modes->GetMaterial(MaterialMode::Default));
    EXPECT_EQ(Shown()->Name(), "BuildingDefault");
}

// The dark focus mode's signal dims the house through the shipped fade of the Dark mode, frame by
// frame, and brings it back the same way.
TEST_F(MaterialModesGameTest, TheDarkModeFadesTheHouseOnFrames) {
    const engine::MaterialPtr dark = modes->GetMaterial(MaterialMode::Dark);
    ASSERT_NE(dark, nullptr) << game->LogText();
    DarkModeStateChangedSignal& signal = *game->Get<DarkModeStateChangedSignal>();
    // The test template's sprite has no material of its own: it gets the one the game's templates
    // are authored with, whose colour the fade starts from.
    view->SpriteRenderer()->SetSharedMaterial(modes->GetMaterial(MaterialMode::Default));

    signal.Dispatch(true);
    EXPECT_EQ(modes->TransparencyCurrentMode(), MaterialMode::Dark);
    EXPECT_TRUE(modes->IsFading());
    EXPECT_NE(Shown(), dark) << "a copy fades first";
    game->Tick(0.25f);
    const engine::Color half = Shown()->GetColor("_Color");
    EXPECT_LT(half.r, 1.0f);
    EXPECT_GT(half.r, dark->GetColor("_Color").r);
    game->Tick(0.25f);
    EXPECT_FALSE(modes->IsFading());
    EXPECT_EQ(Shown(), dark);

    signal.Dispatch(false);
    EXPECT_EQ(modes->TransparencyCurrentMode(), MaterialMode::Default);
    EXPECT_TRUE(modes->IsFading());
    game->RunFrames(60);
    EXPECT_EQ(Shown(), modes->GetMaterial(MaterialMode::Default));
}

}  // namespace material_modes_game_tests
}  // namespace fd::test
