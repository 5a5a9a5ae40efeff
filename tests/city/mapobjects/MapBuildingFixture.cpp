/*
 * Prepares the container before a test body runs: the building system's own bindings, then the
 * fixture's doubles in place of the neighbour services. The catalogue is filled last, because its
 * entries are made by that same container and need the bindings to be there.
 */
#include "city/mapobjects/MapBuildingFixture.h"

#include "data/helpers/HelpersBindings.h"

namespace fd::test::map_building_fixture {

void MapBuildingTest::SetUp() {
    Logging::ActiveChannels(LoggingChannel::All);
    BuildingsBinds(context);
    BuildingSystemBinds(context);
    ProductsBinds(context);
    HelpersBinds(context);
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IMapObjectsData>().ToValue(catalogue);
    binder.Bind<IMapObjectsGenerator>().ToValue(generator);
    binder.Bind<IBuildingService>().ToValue(buildings);
    // SetUp runs on the complete object, so a derived fixture's override decides here whether the
    // endpoints double is bound.
    if (BindsEndpoints()) {
        binder.Bind<IBuildingEndpoints>().ToValue(endpoints);
    }
    binder.Bind<ITimerManager>().ToValue(clock);
    binder.Bind<IPlayerResources>().ToValue(wallet);
    binder.Bind<IPlayerExperience>().ToValue(experience);
    binder.Bind<IQueltAnalytics>().ToValue(analytics);
    binder.Bind<IHappinessData>().ToValue(happiness);
    binder.Bind<IBuildingsUnlockService>().ToValue(unlock);
    binder.Bind<IGameManager>().ToValue(gameManager);
    binder.Bind<IPlayerProfile>().ToValue(profile);
    binder.Bind<TestMergeable>().To<TestMergeable>();
    context.GetCommandBinder().BindSignal<SignalOnSkipBuilding>();
    // Level 3 is the highest key, so a lookup for level 4 finds no next level.
    for (const int level : {1, 2, 3}) {
        catalogue->entries[{kBakery, level}] = Entry(level);
    }
}

std::shared_ptr<IMapBuilding> MapBuildingTest::Entry(int level) {
    auto entry = context.GetInjectionBinder().GetInstance<IMapBuilding>();
    entry->ObjectTypeID(kBakery);
    entry->Level(level);
    entry->BalanceName("bakery");
    entry->Dimensions({2, 2});
    // Each entry gets its own copy of the table, so a change through one entry reaches neither
    // kExperience nor another level.
    entry->ExperienceSource(std::make_shared<std::vector<ExperienceData>>(kExperience));
    entry->Art(std::make_shared<ArtLevelData>(11, level));
    return entry;
}

}  // namespace fd::test::map_building_fixture
