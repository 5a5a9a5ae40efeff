/*
 * Drives the population limit popup through its buttons and checks where its go-to button leads.
 * SetUp binds fakes for the services, the population, the game manager and the camera, and records
 * taps on map views. A test adjusts those fakes, shows the popup, lets its effects end, presses a
 * button, and then reads the recorded results, camera moves, taps and opened windows. A finished
 * building leads to the map, one that is only in the shop leads to the shop panel, and a missing
 * one closes the popup.
 */
#include "ui/popups/ShortagePopupsFixture.h"

#include <gtest/gtest.h>

namespace fd::population_limit_popup_tests {

using namespace shortage_popups_fixture;

// ---- the population limit popup ----

class PopulationLimitTest : public ShortagePopupsTest {
protected:
    // The base SetUp goes first; the fakes are then bound before a test shows its popup.
    void SetUp() override {
        ShortagePopupsTest::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IServicesBuildingsService>().ToValue(services);
        binder.Bind<ICityPopulation>().ToValue(population);
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IGameCamera>().ToValue(camera);
        building = std::make_shared<test::FakeBuilding>(41, 1, engine::Vector2Int{2, 2});
        // The default for all tests here; the test without a service building resets it to null
        // before showing the popup.
        services.service = building;
        tapped = Instance<SignalOnMapObjectViewTap>().AddListener(
            [this](MapObjectView* view) { taps.push_back(view); });
    }

    // Returns null when no popup of this kind is active or the active one has another type, so
    // callers that use the view assert on it first.
    PopulationLimitPopupView* ShowLimit() {
        ShowPopup(std::make_shared<PopulationLimitPopupSettings>());
        return dynamic_cast<PopulationLimitPopupView*>(
            popups->GetActivePopupByType(PopulationLimitPopupSettings::kPopupKind));
    }

    FakeServicesBuildings services;
    FakePopulation population;
    OneViewGameManager gameManager;
    RecordingCamera camera;
    std::shared_ptr<test::FakeBuilding> building;
    // Members are destroyed in reverse order, so the connection below goes before this list, which
    // its listener writes to.
    std::vector<MapObjectView*> taps;
    signals::ScopedConnection tapped;
};

TEST_F(PopulationLimitTest, ThePopupTellsThePopulationAndTheLimitingService) {
    PopulationLimitPopupView* view = ShowLimit();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ServiceBuilding(), building);
    EXPECT_EQ(TextOf(*view, PopulationLimitPopupView::kNotificationText),
              "150 people need more Hospital: 30 too many.");
    EXPECT_EQ(TextOf(*view, PopulationLimitPopupView::kPopulationCountText), "110/120");
}

TEST_F(PopulationLimitTest, GoToOnAFinishedBuildingFliesTheCameraThereAndTapsItsView) {
    // This flag and the game manager's object and view set up the map branch. The shop test below
    // leaves all three as SetUp made them.
    building->IsConstructFinished(true);
    engine::GameObject& house = engine.CreateGameObject("Hospital");
    gameManager.object = building;
    gameManager.view = &house.AddComponent<MapObjectView>();
    PopulationLimitPopupView* view = ShowLimit();
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, PopulationLimitPopupView::kGoToButton));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    // Must stop the test on failure, since the checks below index the first entry.
    ASSERT_EQ(camera.focused.size(), 1u);
    EXPECT_EQ(camera.focused[0], building);
    EXPECT_EQ(camera.zooms[0], std::nullopt);
    EXPECT_TRUE(camera.activeZooms[0]);
    EXPECT_EQ(taps, std::vector<MapObjectView*>{gameManager.view});
    EXPECT_TRUE(windows.empty());
}

TEST_F(PopulationLimitTest, GoToOnABuildingOnlyInTheShopOpensTheShopAtIt) {
    PopulationLimitPopupView* view = ShowLimit();
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, PopulationLimitPopupView::kGoToButton));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_TRUE(camera.focused.empty());
    EXPECT_TRUE(taps.empty());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IBuildingsShopPanelView)));
    // any_cast matches the exact stored type: a shared_ptr to FakeBuilding would give null here,
    // although it points to the same building.
    const auto* argument = std::any_cast<std::shared_ptr<IMapObject>>(&windows[0].second);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(*argument, building);
}

TEST_F(PopulationLimitTest, WithoutAServiceBuildingThePopupLogsAndClosesWithCancel) {
    services.service = nullptr;
    // Opened before the popup is shown, since the message may come while it is being set up.
    engine::ScopedLogCapture log;

    ShowLimit();
    FinishEffects();

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(popups->GetActivePopupByType(PopulationLimitPopupSettings::kPopupKind), nullptr);
    bool logged = false;
    for (const std::string& message : log.PlainMessages()) {
        logged = logged || message.find("There is no service building to interact with") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(PopulationLimitTest, TheCloseAndOverlayButtonsCloseWithCancel) {
    for (const std::string_view button :
         {PopulationLimitPopupView::kCloseButton, PopulationLimitPopupView::kOverlayButton}) {
        // Both buttons share one fixture, so the first pass's Cancel must be cleared or the second
        // comparison would see two results.
        results.clear();
        PopulationLimitPopupView* view = ShowLimit();
        ASSERT_NE(view, nullptr);
        FinishEffects();
        ASSERT_TRUE(Press(*view, button)) << button;
        // Lets the closing popup finish before the next pass shows one of the same kind.
        FinishEffects();
        EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel}) << button;
    }
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(camera.focused.empty());
}

}  // namespace fd::population_limit_popup_tests
