/*
 * Runs the whole game to check three pieces of its interface: a building panel that opens during a
 * touch and closes at the next ground tap, the highlight that follows the building shown or chosen
 * last, and the warehouse selection popup. The panel tests add a small panel and mediator through
 * the rebind hook, open it with ShowWindowSignal and drive a scripted finger over empty ground.
 * Their fixture must find a building and aim the camera before a tap can be made. The popup test
 * needs none of this and starts a game of its own.
 */
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/WarehouseSelectionPopupSettings.h"
#include "contracts/views/map/IHighlightController.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerScript.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/BuildingPanelView.h"
#include "ui/popups/WarehouseSelectionPopupView.h"
#include "ui/popups/WarehouseSelectionProductView.h"
#include "views/map/CityMapView.h"
#include "views/map/HighlightController.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_panel_game_tests {

using engine::Vector2;
using engine::Vector3;
using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;

// A building panel of the test's own on the game's base: it greys the city out while it is open.
class GreyOutPanelView final : public engine::CloneableComponent<GreyOutPanelView, BuildingPanelView<>> {
public:
    // Declaring the copy constructor removes the implicit default one, which AddComponent needs,
    // so it is asked for explicitly. The copy constructor hands the source to the cloneable base.
    GreyOutPanelView() = default;
    GreyOutPanelView(const GreyOutPanelView& other) : CloneableComponent(other) {}
};
class GreyOutPanelMediator final : public BuildingPanelMediator<IMapBuilding, GreyOutPanelView> {
protected:
    // The base shows the panel before the city turns grey, and OnHidden undoes this in the
    // opposite order: the grey goes first, then the base hides.
    void OnShown() override {
        BuildingPanelMediator::OnShown();
        SetGrayscaleMode(true);
    }
    void OnHidden() override {
        SetGrayscaleMode(false);
        BuildingPanelMediator::OnHidden();
    }
};

WholeGame::Options PanelOptions() {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.rebind = [](FarrowdaleGameContext& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // Without a template registry in the binder there is nowhere to put the panel's template,
        // so neither the template nor the mediator is added.
        if (!binder.HasBinding<assets::TemplateRegistry>()) {
            return;
        }
        // The template is stored under the view type's short name and builds the panel's root
        // object: a rect transform first, then the view.
        binder.GetInstance<assets::TemplateRegistry>()->Register(ioc::ShortTypeName(typeid(GreyOutPanelView)),
                                                                 [](engine::GameObject& root) {
                                                                     root.AddComponent<ui::RectTransform>();
                                                                     root.AddComponent<GreyOutPanelView>();
                                                                 });
        context.GetMediationBinder().Bind<UIMediatorContainer>().To<GreyOutPanelMediator>();
    };
    return options;
}

// The whole game at GameReady, the main camera straight above a movable building of the Town and
// the ground beside it.
class BuildingPanelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.emplace(PanelOptions());
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        // The panels that open once the game is ready end any touch: let them open first.
        game->RunFrames(120);
        ASSERT_TRUE(FindBuilding());
        // Connected last, so taps made while the game settles are not counted and each test starts
        // from 0.
        connections += game->Get<SignalOnGroundTap>()->AddListener([this]() { ++groundTaps; });
    }

    // Takes the first Town view that has a building model with a positive map id, is no road and
    // carries a highlight component. The building member is overwritten for each view tried, even
    // with null, so it may be used only after a true result.
    bool FindBuilding() {
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        if (town == nullptr) {
            return false;
        }
        for (MapObjectView* view : town->Objects()) {
            building = std::dynamic_pointer_cast<IMapBuilding>(view->MapObjectModel());
            if (building != nullptr && building->MapID().Value() > 0 &&
                dynamic_cast<RoadMapObjectView*>(view) == nullptr &&
                view->GetCachedComponent<ColorHighlightComponent>() != nullptr) {
                buildingView = view;
                // Far beside the city: only the ground is under the finger there.
                const Vector3 aside = view->GetTransform().Position() + Vector3{-500.0f, 0.0f, -500.0f};
                // The camera is pitched 90 degrees to look straight down from 100 above the chosen
                // ground point. For a building at (10, 0, 20) that point is (-490, 0, -480) and
                // the camera stands at (-490, 100, -480).
                input::Camera& camera = fd::testing::SceneMainCamera(game->Engine());
                camera.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
                camera.GetTransform().SetPosition(aside + Vector3{0.0f, 100.0f, 0.0f});
                // The pointer takes the camera's pixel size so that both use the same screen
                // coordinates. The point is projected only now, because the result depends on the
                // camera's new position and rotation.
                game->Platform().Pointer().SetScreenSize(camera.pixelWidth, camera.pixelHeight);
                const Vector3 point = camera.WorldToScreenPoint(aside);
                ground = {point.x, point.y};
                return true;
            }
        }
        return false;
    }

    bool PanelOpen() const {
        return game->Get<IUIManager>()->GetActiveView(typeid(GreyOutPanelView)) != nullptr;
    }
    bool Grey() const { return game->Get<IGameCameraModel>()->GrayscaleActive(); }

    // A tap on the ground; `whileHeld` runs once the finger is down.
    void TapGround(const std::function<void()>& whileHeld = nullptr) {
        // The script steps before the tick, so each frame of the game sees that frame's finger
        // state. The callback runs after the third step and tick, at index 2, while the finger is
        // still held. The limit of 600 frames ends the loop even if the script never finishes.
        input::PointerScript script(game->Platform().Pointer());
        script.Press(ground).Hold(4).Release();
        for (int frame = 0; frame < 600 && !script.Done(); ++frame) {
            script.Step();
            game->Tick(kFrame);
            if (frame == 2 && whileHeld) {
                whileHeld();
            }
        }
        game->RunFrames(3);
    }

    // Built in SetUp, hence the optional. It is declared first and so destroyed last, after the
    // connections and the building taken from it.
    std::optional<WholeGame> game;
    std::shared_ptr<IMapBuilding> building;
    MapObjectView* buildingView = nullptr;
    Vector2 ground;
    signals::ConnectionGroup connections;
    int groundTaps = 0;
};

// A building panel opened with ShowWindowSignal during a touch stays open when that finger lifts,
// and the next tap on the ground closes it; the city it greyed out is grey no more.
TEST_F(BuildingPanelGameTest, ABuildingPanelOpenedByATouchClosesAtTheNextGroundTap) {
    // The signal names the view type and carries the building in a std::any. The any keeps the
    // exact type put in, here std::shared_ptr<IMapBuilding>, so a pointer to a derived class would
    // be a different argument.
    TapGround(
        [this]() { game->Get<ShowWindowSignal>()->Dispatch(typeid(GreyOutPanelView), std::any(building)); });
    ASSERT_TRUE(PanelOpen()) << "the game's mediator container maps the panel";
    EXPECT_EQ(groundTaps, 0) << "the opening touch is no tap on the ground";
    EXPECT_TRUE(Grey());

    TapGround();
    EXPECT_EQ(groundTaps, 1);
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Grey()) << "closing the panel ends the grey-out";
}

// The game's highlight controller lights the building of an open panel and only the building
// highlighted last: a panel for A, closed, then one for B, then A and B highlighted directly as
// the mediators do, leave B alone lit with the one selected-building material.
TEST_F(BuildingPanelGameTest, TheHighlightControllerLightsOnlyTheBuildingHighlightedLast) {
    // Both bindings must give the same object: the test calls the concrete class, while other code
    // may ask for the interface.
    auto controller = game->Get<HighlightController>();
    ASSERT_EQ(static_cast<IHighlightController*>(controller.get()), game->Get<IHighlightController>().get());
    MapObjectView* other = nullptr;
    for (MapObjectView* view : game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town)->Objects()) {
        if (view != buildingView && view->GetCachedComponent<ColorHighlightComponent>() != nullptr &&
            std::dynamic_pointer_cast<IMapBuilding>(view->MapObjectModel()) != nullptr &&
            dynamic_cast<RoadMapObjectView*>(view) == nullptr) {
            other = view;
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    // The component is dereferenced unchecked, so this may be given only views that have one; the
    // searches for both buildings require it.
    auto lit = [](const MapObjectView& view) {
        return view.GetCachedComponent<ColorHighlightComponent>()->IsHighlightActive();
    };
    std::vector<std::pair<MapObjectView*, bool>> heard;
    signals::ScopedConnection changes = game->Get<SignalOnHighlightChanged>()->AddListener(
        [&heard](MapObjectView* view, bool on) { heard.emplace_back(view, on); });

    TapGround(
        [this]() { game->Get<ShowWindowSignal>()->Dispatch(typeid(GreyOutPanelView), std::any(building)); });
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(lit(*buildingView));
    // Opening the panel must announce the highlight exactly once; a repeated signal would add a
    // second entry and fail here.
    EXPECT_EQ(heard, (std::vector<std::pair<MapObjectView*, bool>>{{buildingView, true}}));
    TapGround();
    EXPECT_FALSE(lit(*buildingView)) << "the closing panel takes the highlight off";
    EXPECT_EQ(controller->LastHighlightComponent(),
              buildingView->GetCachedComponent<ColorHighlightComponent>())
        << "and the view stays the last one";

    // The first building is lit again without a panel, and nothing removes that highlight
    // explicitly. Highlighting the other one must put it out.
    controller->Highlight(*buildingView);
    controller->Highlight(*other);
    EXPECT_FALSE(lit(*buildingView));
    EXPECT_TRUE(lit(*other));
    const auto* modes = other->SemiTransparentComponent();
    ASSERT_NE(modes, nullptr);
    // The Highlight mode is expected to be active exactly when the view has a material for it, so
    // a view without one passes too.
    EXPECT_EQ(modes->ActiveMods().contains(MaterialMode::Highlight),
              modes->HasMaterial(MaterialMode::Highlight));
    const engine::MaterialPtr& material =
        other->GetCachedComponent<ColorHighlightComponent>()->HighlightMaterial;
    ASSERT_NE(material, nullptr) << "the shipped selected-building material";
    EXPECT_EQ(buildingView->GetCachedComponent<ColorHighlightComponent>()->HighlightMaterial, material)
        << "loaded once, shared by every highlight";
    // The second call finds the highlight already off and must change nothing.
    controller->RemoveLastHighlight();
    EXPECT_FALSE(lit(*other));
    controller->RemoveLastHighlight();
    EXPECT_FALSE(lit(*other));
}

// The game's popup manager shows the warehouse selection from its own template: a card pressed
// and the confirm button pressed call back with that product and close it with Ok.
TEST(WarehouseSelectionPopupGameTest, TheGameShowsTheSelectionAndHandsBackTheChosenProduct) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    std::vector<int> chosen;
    std::optional<PopupResult> result;
    game.Get<IPopupManager>()->ShowForResult(
        std::make_shared<WarehouseSelectionPopupSettings>(
            WarehouseSelectionPopupSettings::Products{{250, 3}, {251, 1}},
            [&](int productId) { chosen.push_back(productId); }),
        [&](PopupResult answer) { result = answer; });
    auto* popup = game.Find<WarehouseSelectionPopupView>();
    ASSERT_NE(popup, nullptr) << "the selection is shown";
    game.RunFrames(30);
    ASSERT_EQ(popup->VisibleProductViews().size(), 2U);
    // The button is looked up under the second card's own object, which picks product 251 and not
    // 250. Confirming is a separate press on the popup itself.
    EXPECT_TRUE(game.Press(popup->VisibleProductViews()[1]->GetGameObject(),
                           WarehouseSelectionProductView::kSelectButton));
    EXPECT_TRUE(game.Press(popup->GetGameObject(), WarehouseSelectionPopupView::kConfirmButton));
    // The result arrives some frames after the press. By then the product callback must have run
    // once, with 251 alone.
    ASSERT_TRUE(game.RunUntil([&] { return result.has_value(); }, 300));
    EXPECT_EQ(result, PopupResult::Ok);
    EXPECT_EQ(chosen, std::vector<int>{251});
}

}  // namespace building_panel_game_tests
}  // namespace fd::test
