#include "city/mapobjects/MapBuildingFixture.h"

#include <gtest/gtest.h>

namespace fd::test::map_building_tests {

using namespace map_building_fixture;

// The bindings make a map building, a new one per request, injected.
TEST_F(MapBuildingTest, TheBuildingSystemMakesAMapBuildingPerRequest) {
    const auto first = context.GetInjectionBinder().GetInstance<IMapBuilding>();
    const auto second = context.GetInjectionBinder().GetInstance<IMapBuilding>();
    EXPECT_NE(dynamic_cast<MapBuilding*>(first.get()), nullptr);
    EXPECT_NE(first, second);
    const auto clone = first->Clone();
    EXPECT_NE(dynamic_cast<MapBuilding*>(clone.get()), nullptr) << "the clone is a building too";
}

// --- Experience ------------------------------------------------------------------------------

// The experience of a construction is granted once, whichever of the local finish and the
// server's confirmation comes first, and by the confirmation alone when the local finish never ran.
TEST_F(MapBuildingTest, AConstructionGrantsItsExperienceOnce) {
    struct Case {
        const char* name;
        std::function<void(IMapBuilding&, MapBuildingTest&)> run;
    };
    const std::vector<Case> cases = {
        {"local finish, then the confirmation",
         [](IMapBuilding& building, MapBuildingTest& test) {
             building.FinishBuildingLocal();
             ASSERT_EQ(test.buildings->finalized.size(), 1u);
             test.buildings->finalized[0](test.Answer(1));
         }},
        {"confirmation, then the local finish",
         [](IMapBuilding& building, MapBuildingTest& test) {
             building.BuildFinishVerified(test.Answer(1));
             building.FinishBuildingLocal();
         }},
        {"confirmation only",
         [](IMapBuilding& building, MapBuildingTest& test) { building.BuildFinishVerified(test.Answer(1)); }},
        {"local finish only",
         [](IMapBuilding& building, MapBuildingTest&) { building.FinishBuildingLocal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        experience->experience = 0;
        analytics->experience.clear();
        const auto building = Placed(1);
        building->SetExperienceType(ExperienceType::Placing);
        c.run(*building, *this);
        EXPECT_EQ(experience->experience, 5);
        EXPECT_EQ(analytics->experience,
                  (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::FinishBuilding, 5}}));
        EXPECT_TRUE(building->IsVerificated());
        EXPECT_TRUE(building->IsConstructFinished());
    }
}

// The amount is the first entry of the grant's type; the analytics place follows the type; a
// type without an entry, or with an amount below 1, grants and reports nothing.
TEST_F(MapBuildingTest, ExperienceFollowsTheEntryOfItsType) {
    struct Case {
        ExperienceType type;
        int amount;
        std::optional<AwardSourcePlace> place;
    };
    const std::vector<Case> cases = {
        {ExperienceType::Placing, 5, AwardSourcePlace::FinishBuilding},
        {ExperienceType::Upgrade, 7, AwardSourcePlace::FinishBuilding},
        {ExperienceType::Discovery, 3, AwardSourcePlace::Discovered},
        {ExperienceType::Merging, 4, AwardSourcePlace::Merged},
        {ExperienceType::Collecting, 2, AwardSourcePlace::Collect},
        {ExperienceType::UnlockSector, 6, AwardSourcePlace::None},
        {ExperienceType::None, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        experience->experience = 0;
        analytics->experience.clear();
        const auto building = Placed(1);
        building->ExperienceSource(std::make_shared<std::vector<ExperienceData>>(kExperience));
        building->AddRewardAfterCreatedBuilding(c.type);
        EXPECT_EQ(experience->experience, c.amount);
        if (c.place) {
            EXPECT_EQ(analytics->experience,
                      (std::vector<std::pair<AwardSourcePlace, int>>{{*c.place, c.amount}}));
        } else {
            EXPECT_TRUE(analytics->experience.empty());
        }
    }
    // A list without the type grants nothing.
    const auto building = Placed(1);
    building->ExperienceSource(std::make_shared<std::vector<ExperienceData>>(
        std::vector<ExperienceData>{{ExperienceType::Merging, "merging", 8}}));
    experience->experience = 0;
    building->RewardDiscovery();
    EXPECT_EQ(experience->experience, 0);
}

// The experience flies from the building's view on its sector's map with the rewards container's
// icon; without the view or the container only the flying item is left out.
TEST_F(MapBuildingTest, ExperienceFliesFromTheBuildingsViewWhenItHasOne) {
    engine::Engine engine;
    engine::GameObject& map = engine.CreateGameObject("Town");
    CityMapView& mapView = map.AddComponent<CityMapView>();
    engine::GameObject& other = engine.CreateGameObject("Other");
    other.SetParent(&map);
    other.AddComponent<MapObjectView>().MapObjectModel(Placed(1, 21));
    engine::GameObject& own = engine.CreateGameObject("Bakery");
    own.SetParent(&map);
    own.GetTransform().SetPosition({3, 4, 5});
    const engine::GameObject& icon = engine.CreateGameObject("ExperienceIcon");
    auto icons = std::make_shared<RewardIcons>();
    icons->icon = &icon;
    context.GetInjectionBinder().Bind<IIconProvider>().ToValue(icons);
    context.GetInjectionBinder().Bind<IRewardService>().ToValue(std::make_shared<ConvertingRewards>());
    context.GetCommandBinder().BindSignal<AddRewardItemSignal>();
    std::vector<AddItemSettings> flown;
    const signals::ScopedConnection listening =
        Signal<AddRewardItemSignal>().AddListener([&](AddItemSettings item) { flown.push_back(item); });

    struct Case {
        const char* name;
        bool mapView, ownView, container, flies;
    };
    // Without a rewards container the icon still flies, without a template, so that what waits for
    // its landing goes on.
    const std::vector<Case> cases = {
        {"view and container", true, true, true, true},
        {"no view of the building", true, false, true, false},
        {"no map view", false, true, true, false},
        {"no rewards container", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flown.clear();
        experience->experience = 0;
        gameManager->townView = c.mapView ? &mapView : nullptr;
        icons->container = c.container;
        const auto building = Placed(1);
        auto* view = own.GetComponent<MapObjectView>();
        if (view == nullptr) {
            view = &own.AddComponent<MapObjectView>();
        }
        view->MapObjectModel(c.ownView ? building : nullptr);
        building->RewardDiscovery();
        EXPECT_EQ(experience->experience, 3) << "the experience is granted in every case";
        ASSERT_EQ(flown.size(), c.flies ? 1u : 0u);
        if (c.flies) {
            EXPECT_EQ(flown[0].Target(), FlyDestinationType::Experience);
            EXPECT_EQ(flown[0].AmountText, "3");
            EXPECT_EQ(flown[0].Prefab, c.container ? &icon : nullptr);
            EXPECT_EQ(flown[0].Position().X, 3);
            EXPECT_EQ(flown[0].Position().Z, 5);
        }
    }
}

// A building without its own list takes the catalogue entry's and keeps it; without any there is
// nothing to grant.
TEST_F(MapBuildingTest, ExperienceListComesFromTheCatalogueWhenTheBuildingHasNone) {
    const auto building = Placed(2);
    building->RewardDiscovery();
    EXPECT_EQ(experience->experience, 3);
    EXPECT_EQ(building->ExperienceSource(), (catalogue->entries[{kBakery, 2}]->ExperienceSource()));

    const auto unknown = Placed(9);
    unknown->RewardDiscovery();
    EXPECT_EQ(experience->experience, 3);
    EXPECT_EQ(unknown->ExperienceSource(), nullptr);
}

}  // namespace fd::test::map_building_tests
