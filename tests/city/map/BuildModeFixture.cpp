#include "city/map/BuildModeFixture.h"

namespace fd::test::buildmode {

EditMode::EditMode() = default;
EditMode::~EditMode() = default;
Merge::Merge() = default;
Merge::~Merge() = default;
ConfirmPanel::ConfirmPanel() = default;
ConfirmPanel::~ConfirmPanel() = default;

BuildModeTest::BuildModeTest() {
    Logging::ActiveChannels(LoggingChannel::All);
    // The neighbours' signals the build mode and the edit mode hear, which the camera's and the
    // HUD's registrations bind in the game (neither unit is in this program).
    context.GetCommandBinder().BindSignal<SignalSimulateLongTap>();
    context.GetCommandBinder().BindSignal<SignalOnMapObjectChangedSelect>();
    context.GetCommandBinder().BindSignal<SignalOnRestartToOriginalPosition>();
    context.GetCommandBinder().BindSignal<GetScreenshotSignal>();
    context.GetCommandBinder().BindSignal<SignalOnConfirmConstractInView>();
    context.GetCommandBinder().BindSignal<SignalWarehouseCapacityUpgrade>();
    // The tap and the tutorial's road signals the map views hear and send, which the input
    // layer's and the tutorial's registrations bind in the game.
    context.GetCommandBinder().BindSignal<SignalOnMapObjectViewTap>();
    context.GetCommandBinder().BindSignal<SignalTutorialRoadCreate>();
    context.GetCommandBinder().BindSignal<SignalTutorialRoadRemove>();
    // The debug service the map views warn through.
    CoreServicesBinds(context);
    // The tutorial's step signal, which its registration binds in the game.
    context.GetCommandBinder().BindSignal<CurrentTutorialStepFinishSignal>();
    // The locked sectors' highlight signal, which the player's registration binds in the game.
    context.GetCommandBinder().BindSignal<SignalHighlightDebrisNeededForLockedSector>();
    BuildingsBinds(context);
    BuildingSystemBinds(context);
    // The map views' registrations (their components, rendering services and mediators).
    for (const Subsystem& registration :
         {ViewsMapObjectsSubsystem(), ViewsRenderingSubsystem(), ViewsMapSubsystem()}) {
        registration.bind(context);
    }
    ioc::InjectionBinder& binder = Binder();
    binder.Bind<IUserCity>().To<MUserCity>().ToSingleton();
    binder.Bind<ICityMapSettings>().ToValue(std::make_shared<FakeCityMapSettings>());
    binder.Bind<IMapObjectsData>().ToValue(std::make_shared<StubMapObjectsData>());
    binder.Bind<ICityMapEndpoints>().ToValue(std::make_shared<CityMapEndpointsStub<>>());
    binder.Bind<IBuildingEndpoints>().ToValue(std::make_shared<BuildingEndpointsStub<>>());
    // The shop's registration (ui/panels) is not in this program.
    binder.Bind<IBuildingShopService>().ToValue(std::make_shared<fd::testing::BuildingShopServiceStub>());
    // The UI manager and the camera, which the game root and the camera's registration bind.
    binder.Bind<IUIManager>().ToValue(std::make_shared<PanelsUiManager>());
    binder.Bind<IGameCamera>().ToValue(std::make_shared<fd::testing::GameCameraStub>());
    binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
    tasks.BindTo(binder);
    binder.Bind<IEditModeService>().ToValue(std::static_pointer_cast<IEditModeService>(editMode));
    binder.Bind<IMergeService>().ToValue(std::static_pointer_cast<IMergeService>(merge));
    binder.Bind<IPlayerExperience>().ToValue(experience);
    binder.Bind<IBuildConfirmPanelModel>().ToValue(std::static_pointer_cast<IBuildConfirmPanelModel>(panel));
    context.GetCommandBinder().BindSignal<SignalOnFinishRestoreCity>();
    // The touch signals the drag component listens to, as the camera and edit mode groups bind them.
    context.GetCommandBinder().BindSignal<SignalMapObjectViewTouchDown>();
    context.GetCommandBinder().BindSignal<SignalMapObjectViewDrag>();
    context.GetCommandBinder().BindSignal<SignalMoveDragObject>();
    context.GetCommandBinder().BindSignal<SignalMoveObjectEnd>();
    context.GetCommandBinder().BindSignal<MapObjectMovedSignal>();
    context.GetCommandBinder().BindSignal<SignalOnSwipeEnd>();
    fd::testing::CityGameManager::BindInto(context);
    viewServices.BindMissing(binder);

    city = &binder.Get<IUserCity>();
    town = binder.GetInstance<ICityMap>();
    town->BusinessSector(BusinessSectorsTypes::Town);
    town->SetMapSize({20, 20});
    city->CityMaps().push_back(town);
    placed = Building(kHouse, 1, 2);
    placed->MapID(Id_IMapObject(kPlacedId));
    placed->MapPosition(Vector2F(4.0f, 4.0f));
    town->SetMapObjects({placed});
    bool initialised = false;
    town->InitMap([&initialised] { initialised = true; });
    // The map initialises on a frame of its own.
    for (int frame = 0; frame < 10 && !initialised; ++frame) {
        engine.Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(initialised);
    editMode->map = town.get();

    generator = &binder.Get<IMapObjectsGenerator>();
    AddPrototype(kHouse, 1, 2);
    controller = &binder.Get<IConstructionController>();
    constructor = &binder.Get<BuildingConstructor>();
    placement = &binder.Get<IMapObjectPlacementService>();
    views = std::make_unique<fd::testing::MapViewStandIn>(engine, binder);
}

BuildModeTest::~BuildModeTest() {
    views.reset();
    // The group registers the building kinds of the converters, which are global.
    Logging::ActiveChannels(LoggingChannel::None);
}

std::shared_ptr<IMapBuilding> BuildModeTest::Building(int typeId, int level, int width) {
    auto building = Binder().GetInstance<IMapBuilding>();
    building->ObjectTypeID(Id_IMapObjectType(typeId));
    building->Level(level);
    building->MapObjectType(MapObjectintTypes::DwellingHouse);
    building->Dimensions(Vector2F(static_cast<float>(width), static_cast<float>(width)));
    building->IsMovable(true);
    building->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    return building;
}

void BuildModeTest::AddPrototype(int typeId, int level, int width) {
    generator->AddObjectModel(Building(typeId, level, width));
}

int BuildModeTest::Logged(const std::string& text) const {
    const auto messages = log.Messages();
    return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
        return message.find(text) != std::string::npos;
    }));
}

}  // namespace fd::test::buildmode
