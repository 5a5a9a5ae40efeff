#include "app/root/GameScenes.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "analytics/AppsFlyerInitializer.h"
#include "app/root/ApplicationEventsView.h"
#include "app/root/FarrowdaleGameRoot.h"
#include "app/root/GameSceneSettings.h"
#include "app/root/GameSceneUi.h"
#include "app/root/GameSubsystems.h"
#include "app/root/InitialSceneController.h"
#include "app/root/LogErrorReporter.h"
#include "app/root/PlatformServices.h"
#include "app/root/ProcessState.h"
#include "app/root/SubsystemOrder.h"
#include "camera/CameraBounds.h"
#include "camera/CameraEffects.h"
#include "camera/CameraView.h"
#include "camera/GameCameraSettings.h"
#include "camera/input/InputLayerChecker.h"
#include "camera/states/CameraStateMachine.h"
#include "citylife/bubbles/BubbleSpawnerView.h"
#include "citylife/orbs/OrbSpawnerPlaceHolderView.h"
#include "core/input/TouchInputController.h"
#include "core/sound/SoundClipsStorage.h"
#include "core/sound/SoundSettings.h"
#include "core/sound/SoundSource.h"
#include "core/utilities/MapObjectGeometry.h"
#include "data/resources/AssetBundleManager.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/SettingsAssetStore.h"
#include "platform/assets/SettingsAssetStoreJson.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/prefs/DataFolders.h"
#include "trade/seaport/SeaportShipsView.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "ui/framework/LoadRawImageFromResourcesEffect.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/prompts/PromptCanvases.h"
#include "ui/hud/worldspace/ArrowsComponent.h"
#include "ui/popups/PopupsManager.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/map/MapObjectViewTemplates.h"
#include "views/map/overlays/ConstructingCellsIndicator.h"
#include "views/map/overlays/GroundGrid.h"
#include "views/map/overlays/SectorGridVew.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "views/rendering/EnvironmentViews.h"
#include "views/rendering/GlobalMapPlaceholder.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/NetworkSettings.h"

namespace fd {

// The sound of the game: a mixer with the music and effects groups, the template of the sound
// sources, and the clips the data folder lists (recorded by the headless audio system).
struct GameAudio {
    explicit GameAudio(engine::Engine& engine) : system(engine) {
        mixer.ExposeParameter(SoundSettings::kMusicChannelName, 0.0f);
        mixer.ExposeParameter(SoundSettings::kSfxChannelName, 0.0f);
        musicGroup = &mixer.AddGroup("Music", SoundSettings::kMusicChannelName);
        effectsGroup = &mixer.AddGroup("SFX", SoundSettings::kSfxChannelName);
        clips.ResourcesRoot = (prefs::DataFolders::ReadOnlyDataPath() / "audio").string();
        clips._soundsPath = std::string(SoundClipsStorage::kResourcesPrefix) + "Sounds";
        clips._playlistsPath = std::string(SoundClipsStorage::kResourcesPrefix) + "Music";
        clips._playlists = {SoundtrackPlaylist("GameScenePlaylist", {})};
        sourceTemplate.AddComponent<audio::AudioSource>();
        source = &sourceTemplate.AddComponent<SoundSource>();
    }

    // Each game scene gets settings of its own (they keep their channel state), over the same mixer.
    std::shared_ptr<SoundSettings> MakeSettings() {
        auto settings = std::make_shared<SoundSettings>();
        settings->_channelGroupBindings = {{SoundChannel::Music, musicGroup},
                                           {SoundChannel::SoundFX, effectsGroup}};
        settings->_soundChannelsMixerNames = {{SoundChannel::Music, SoundSettings::kMusicChannelName},
                                              {SoundChannel::SoundFX, SoundSettings::kSfxChannelName}};
        settings->_fadeDurations = {{SoundChannel::Music, 1.0f}, {SoundChannel::SoundFX, 0.5f}};
        settings->_soundClipsStorage = &clips;
        settings->_soundSourcePrefab = source;
        settings->_mixer = &mixer;
        return settings;
    }

    audio::AudioSystem system;
    audio::AudioMixer mixer;
    audio::AudioMixerGroup* musicGroup = nullptr;
    audio::AudioMixerGroup* effectsGroup = nullptr;
    SoundClipsStorage clips;
    engine::GameObject sourceTemplate{"SoundSourceTemplate"};
    SoundSource* source = nullptr;
};

namespace {

// The characters that stand on the Town's map, one per character of the sample: the splitter
// (character 9), on whom a building of level 2 or more is dropped to split it, stands below the
// Town's mill; the seaport's captain (character 4, the ships' character) on free ground to its right shows
// when a ship order is ready and opens the seaport's orders then.
struct MapCharacterPlace {
    int id;
    MapCharacterView::CharacterType type;
    engine::Vector2Int cell;
};
constexpr std::array<MapCharacterPlace, 2> kTownCharacters = {{
    {9, MapCharacterView::CharacterType::None, {18, 22}},
    {4, MapCharacterView::CharacterType::Seaport, {24, 19}},
}};

void BuildMapCharacters(engine::Engine& engine, engine::GameObject& town) {
    for (const MapCharacterPlace& place : kTownCharacters) {
        engine::GameObject& object =
            engine.CreateGameObject("MapCharacter " + std::to_string(place.id), &town);
        MapCharacterView& view = BuildMapCharacterView(object);
        view._characterId = place.id;
        view._businessSectorType = BusinessSectorsTypes::Town;
        view.CharType = place.type;
        view.StartCell = place.cell;
    }
}

// The global map beside the sectors (west of them, where no sector lies), with a marker for each
// global building type of the sample that stands on it alone, the castle 70, the seaport 71, the
// trading shop 12 and the intercity road 84 (the warehouses 27 share their type and stand at no
// marker), and the seaport's two ship places.
struct GlobalMapPlace {
    int id;
    engine::Vector3 position;
};
constexpr std::array<GlobalMapPlace, 5> kGlobalBuildingMarkers = {{
    {70, {-10.0f, 0.0f, 8.0f}},
    {71, {-10.0f, 0.0f, 24.0f}},
    {12, {-4.0f, 0.0f, 16.0f}},
    {84, {-5.0f, 0.0f, 19.0f}},
    {90, {2.0f, 0.0f, 16.0f}},
}};
constexpr std::array<GlobalMapPlace, 2> kShipPlaces = {{
    {1, {-1.0f, 0.0f, 23.0f}},
    {2, {1.0f, 0.0f, 25.0f}},
}};

void BuildGlobalCityMapView(engine::Engine& engine, engine::GameObject& city) {
    engine::GameObject& object = engine.CreateGameObject("GlobalCityMapView", &city);
    auto& view = object.AddComponent<GlobalCityMapView>();
    for (const GlobalMapPlace& place : kGlobalBuildingMarkers) {
        engine::GameObject& marker = engine.CreateGameObject("Marker " + std::to_string(place.id), &object);
        marker.GetTransform().SetPosition(place.position);
        view.GlobalObjectsInitDatas.push_back({place.id, engine::ObjectRef<engine::GameObject>(&marker)});
    }
    for (const GlobalMapPlace& place : kShipPlaces) {
        engine::GameObject& marker =
            engine.CreateGameObject("ShipPlace " + std::to_string(place.id), &object);
        marker.GetTransform().SetPosition(place.position);
        view.ShipObjectsInitDatas.push_back({place.id, engine::ObjectRef<engine::GameObject>(&marker)});
    }
    // The seaport's ships and buoys stand at those places, under the global map.
    engine.CreateGameObject("SeaportShipsView", &object).AddComponent<SeaportShipsView>();
}

// A grid mesh over a sector (hidden until asked for, one world unit a cell) and where it stands for
// each sector: the placement grid and the dark overlay. The sector map views stand at the world's
// origin, so the grids do too.
template <typename GridView>
void BuildSectorOverlayGrid(engine::Engine& engine, engine::GameObject& city, const char* name,
                            std::span<const std::pair<BusinessSectorsTypes, const char*>> sectors) {
    engine::GameObject& object = engine.CreateGameObject(name, &city);
    engine::GameObject& grid = engine.CreateGameObject("Grid", &object);
    grid.SetActive(false);
    auto material = std::make_shared<engine::Material>(name, std::string("Farrowdale/") + name);
    grid.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    auto& view = object.AddComponent<GridView>();
    view.Grid = &grid.GetTransform();
    view.GridMaterial = material;
    for (const auto& [sector, sectorName] : sectors) {
        view._gridPositions.push_back({sector, engine::Vector3{0.0f, 0.0f, 0.0f}});
    }
}

// The city's map views: one per business sector, the global map around them and the placeholder of
// the global map's scenery. They register with the running context when they wake, after the root
// has started it.
void BuildCityMapViews(engine::Engine& engine, engine::GameObject& root) {
    engine::GameObject& city = engine.CreateGameObject("City", &root);
    const std::pair<BusinessSectorsTypes, const char*> sectors[] = {
        {BusinessSectorsTypes::Town, "CityMapView Town"},
        {BusinessSectorsTypes::HeavyIndustry, "CityMapView HeavyIndustry"},
        {BusinessSectorsTypes::Farm, "CityMapView Farm"}};
    for (const auto& [sector, name] : sectors) {
        engine::GameObject& map = engine.CreateGameObject(name, &city);
        map.AddComponent<CityMapView>().BusinessSector = sector;
        if (sector == BusinessSectorsTypes::Town) {
            BuildMapCharacters(engine, map);
        }
    }
    BuildSectorOverlayGrid<SectorGridVew>(engine, city, "SectorGrid", sectors);
    BuildSectorOverlayGrid<DarkOverlayGridVew>(engine, city, "DarkOverlayGrid", sectors);
    BuildConstructingCellsIndicator(engine, city);
    // The ground under each sector's buildings, named after its sector ("GridDrawer Town").
    constexpr std::string_view kMapViewPrefix = "CityMapView ";
    for (const auto& [sector, name] : sectors) {
        BuildGroundGridDrawer(engine, city, sector,
                              std::string(std::string_view(name).substr(kMapViewPrefix.size())));
    }
    BuildGlobalCityMapView(engine, city);
    engine.CreateGameObject("GlobalMapPlaceholder", &city).AddComponent<GlobalMapPlaceholder>();
    // The orb spawner is made under it once the resources are loaded. Its plane lies over the
    // ground a few units up, over the Town, so that the orb settings' point groups (in the
    // spawner's plane) frame the sample city. An orb starts at the group point nearest the camera
    // (which stands far back, towards the spawner plane's -y): from the start camera that is the
    // group at -30 on y, at its point x = -15, and the orb flies along y, within the settings'
    // spread (1) of x = -15. The plane is placed so that this line crosses the start view from its
    // right edge to its top through the upper right, the screen point (760, 1400): every orb of the
    // opening batches flies well inside the view, clear of the middle and the lower left, where the
    // example scripts pan, press and tap and the gift bubbles gather.
    engine::GameObject& orbs = engine.CreateGameObject("OrbSpawnerPlaceHolder", &city);
    orbs.GetTransform().SetLocalPosition({37.5f, 3.0f, 18.3f});
    orbs.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    orbs.AddComponent<OrbSpawnerPlaceHolderView>();
    // The bubble spawner is made under it once the resources are loaded: where the bubbles gather,
    // at their height, in the upper half of the start camera's view, each of the player's bubbles
    // within reach of a touch there, clear of where the other example scripts press, tap and pan.
    engine::GameObject& bubbles = engine.CreateGameObject("BubbleSpawnerPlaceHolder", &city);
    bubbles.GetTransform().SetLocalPosition({20.7f, 1.0f, 24.5f});
    bubbles.AddComponent<BubbleSpawnerPlaceHolderView>();
}

// The city camera: the engine camera tagged main, looking down on the city at the camera's pitch
// and yaw, with the box the centre of its view stays in (on an object of its own, so that it stays
// where the camera moves) and an inactive screenshot camera below it. The camera view moves the
// object as the camera service asks; when it registers, its mediator initialises the service and
// sets the settings' default zoom, and each map that starts its initialisation has the camera
// aligned on its centre. The state machine of the camera's modes (the settings asset
// "CameraStateMachine") runs on the same object.
void BuildCityCamera(engine::Engine& engine, engine::GameObject& root, const GameCameraSettings* settings,
                     const std::shared_ptr<const engine::AnimatorController>& states) {
    // Above every view: the views stand higher the nearer they are drawn (their depth order).
    constexpr float kHeight = 200.0f;
    constexpr float kBoxSize = 1000.0f;
    auto& bounds = engine.CreateGameObject("CameraBounds", &root).AddComponent<CameraBounds>();
    bounds.Bounds = {{0.0f, 0.0f, 0.0f}, {kBoxSize, 1.0f, kBoxSize}};
    engine::GameObject& object = engine.CreateGameObject("Main Camera", &root);
    object.SetTag(std::string(input::Camera::kMainCameraTag));
    object.GetTransform().SetRotation(engine::Quaternion::Euler(MapObjectGeometry::kCameraPitchDegrees,
                                                                MapObjectGeometry::kCameraYawDegrees, 0.0f));
    object.GetTransform().SetPosition({0.0f, kHeight, 0.0f});
    auto& camera = object.AddComponent<input::Camera>();
    if (settings != nullptr) {
        camera.orthographicSize =
            settings->DefaultZoom() > 0.0f ? settings->DefaultZoom() : settings->MaxZoom();
    }
    engine::GameObject& screenshot = engine.CreateGameObject("ScreenshotCamera", &object);
    screenshot.SetActive(false);
    auto& screenshotCamera = screenshot.AddComponent<input::Camera>();
    auto& effects = object.AddComponent<CameraEffects>();
    effects._camera = &camera;
    auto& view = object.AddComponent<CameraView>();
    view.cameraBounds = &bounds;
    view._screenshotCamera = &screenshotCamera;
    // The camera's modes: the behaviours register with the context at their state's first entry.
    if (states != nullptr) {
        object.AddComponent<engine::Animator>().SetController(states);
    }
}

// The physics layers the city's colliders sit on and the input layer ray-casts, by name.
constexpr std::pair<int, const char*> kInputLayers[] = {{8, "Buildings"},
                                                        {9, "Ground"},
                                                        {10, "GroundBlock"},
                                                        {11, "LockedSubSector"},
                                                        {12, "NonPlayableBuild"},
                                                        {13, "Arrow"},
                                                        {14, "Orb"},
                                                        {15, "Character"},
                                                        {16, "Cars"},
                                                        {17, "Ships"},
                                                        {18, "Bubble"}};
// Half the side of the ground plane under the city, in world units: wider than any map.
constexpr float kGroundHalfSide = 2000.0f;

// The colours of the ground's area map: ground, and water in the quarter of the plane below and left
// of the maps (the art's own map comes with the assets).
constexpr engine::Color kGroundAreaColor{0.45f, 0.4f, 0.3f, 1.0f};
constexpr engine::Color kWaterAreaColor{0.2f, 0.4f, 0.8f, 1.0f};
constexpr engine::Color kCloudsColor{0.95f, 0.97f, 1.0f, 1.0f};

// What a tap on the ground plane shows (its terrain effects), and the environment's shader values.
void BuildGroundInteractor(engine::GameObject& ground) {
    auto& interactor = ground.AddComponent<MapInteractorObjectView>();
    interactor._targetTransform = &ground.GetTransform();
    auto areas = std::make_shared<engine::RuntimeTexture>(2, 2, engine::TextureFormat::RGBA32);
    areas->filterMode = engine::FilterMode::Point;
    areas->SetPixel(0, 0, kWaterAreaColor);
    areas->SetPixel(1, 0, kGroundAreaColor);
    areas->SetPixel(0, 1, kGroundAreaColor);
    areas->SetPixel(1, 1, kGroundAreaColor);
    interactor._texture = std::move(areas);
    interactor._config = {{kGroundAreaColor, AreaType::Ground}, {kWaterAreaColor, AreaType::Water}};
    // The clouds over the locked land: a white texture turning slowly, as the art's scene sets it.
    auto& environment = ground.AddComponent<EnvironmentMatsInitializer>();
    auto clouds = std::make_shared<engine::RuntimeTexture>(1, 1, engine::TextureFormat::RGBA32);
    clouds->SetPixel(0, 0, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    environment._cloudsTexture = std::move(clouds);
    environment._cloudsColor = kCloudsColor;
    environment._cloudUvX = 1.0f;
    environment._cloudUvY = 1.0f;
    environment._twinkleIntensity = 0.2f;
    environment._twinkleScale = 1.0f;
    environment._twinkleSpeed = 0.5f;
    environment._wiggleScale = 1.0f;
    environment._wiggleIntensity = 0.1f;
    environment._cloudsSpeed = 1.0f;
    ground.AddComponent<CloudsSpeedSender>();
    ground.AddComponent<ShaderVariantsWarmer>();
}

// The input of the game scene: the named layers, the ground plane under the maps, the touch
// controller (the root hands it to the context) and the input layer checker that polls the touch controller
// each frame. The checker and the controllers are views that register once the root has started the context.
void BuildInput(engine::Engine& engine, engine::GameObject& root, FarrowdaleGameRoot& gameRoot) {
    for (const auto& [layer, name] : kInputLayers) {
        input::LayerMask::SetLayerName(layer, name);
    }
    engine::GameObject& controllers = engine.CreateGameObject("InputControllers", &root);
    // The mouse controller is switched off in the game: it is not made (switching off a component
    // wakes its object before the context has its bindings).
    gameRoot.UseInputControllers(&controllers.AddComponent<TouchInputController>(), nullptr);
    engine::GameObject& ground = engine.CreateGameObject("Ground", &root);
    ground.SetLayer(input::LayerMask::NameToLayer("Ground"));
    ground.AddComponent<input::BoxCollider>().size = {2.0f * kGroundHalfSide, 0.02f, 2.0f * kGroundHalfSide};
    BuildGroundInteractor(ground);
    engine.CreateGameObject("InputLayerChecker", &root).AddComponent<InputLayerChecker>();
}

}  // namespace

struct GameProcessState {
    GameProcessState(engine::Engine& engine, const std::vector<Subsystem>& extra)
        : platform(engine),
          panelTemplates(platform.Templates()),
          audio(engine),
          rawImageTextures(&platform.Content()) {
        // The templates built in code (the popups, the map object views, the map, the spawners, the
        // HUD's): content loads build them from here, whichever resources policy the build selects.
        // Each subsystem registers its own, in the derived order of the subsystems.
        std::vector<Subsystem> subsystems = GameSubsystems();
        subsystems.insert(subsystems.end(), extra.begin(), extra.end());
        const DerivedOrder order = DeriveOrder(subsystems);
        for (const Subsystem* subsystem : order.subsystems) {
            if (subsystem->templates != nullptr) {
                subsystem->templates(platform.Templates());
            }
        }
        // The resource managers reach the content systems through these for the whole run.
        process.Resources().UseContent(&platform.Content());
        process.Resources().Bundles().UseBundleSystem(&platform.Bundles());
    }
    ~GameProcessState() {
        process.Resources().UseContent(nullptr);
        process.Resources().Bundles().UseBundleSystem(nullptr);
        rawImageTextures.UseAddressables(nullptr);
    }
    GameProcessState(const GameProcessState&) = delete;
    GameProcessState& operator=(const GameProcessState&) = delete;

    PlatformServices platform;
    ProcessState process;
    assets::SettingsAssetStore settingsAssets;
    RegistryPanelTemplates panelTemplates;
    GameAudio audio;
    // The one texture slot of the raw image effects of the run, loading from its content system.
    RawImageTextureSlot rawImageTextures;
};

GameProcess::GameProcess(engine::Engine& engine, Options options)
    : m_engine(engine),
      m_options(std::move(options)),
      m_state(std::make_unique<GameProcessState>(engine, m_options.subsystems)) {
    m_state->process.ServerChoice() = ServerAddressChoice{m_options.serverUrl, m_options.serverUrlGivenBy};
}

GameProcess::~GameProcess() {
    // Every scene object goes while the services it uses still exist: an empty scene replaces ours.
    if (m_scenesRegistered) {
        m_engine.Scenes().LoadScene(kClosedScene);
    }
}

PlatformServices& GameProcess::Platform() {
    return m_state->platform;
}

void GameProcess::RegisterScenes() {
    m_scenesRegistered = true;
    m_engine.Scenes().RegisterScene("Initial", [this](engine::Scene& scene) {
        scene.GetEngine()
            .CreateGameObject("InitialSceneController")
            .AddComponent<InitialSceneController>(&m_state->platform);
    });
    m_engine.Scenes().RegisterScene("Game", [this](engine::Scene& scene) {
        engine::Engine& current = scene.GetEngine();
        FarrowdaleGameRootFields fields = LoadGameSceneSettings(m_state->settingsAssets);
        const std::shared_ptr<GameCameraSettings> cameraSettings = fields.cameraSettings;
        const std::shared_ptr<IBuildSettings> buildSettings = fields.buildSettings;
        fields.activeLogChannels = m_options.logChannels;
        fields.platformServices = &m_state->platform;
        fields.processState = &m_state->process;
        fields.soundSettings = m_state->audio.MakeSettings();
        fields.afterBindings = m_options.afterBindings;
        fields.subsystems = m_options.subsystems;
        if (!m_options.serverUrl.empty() && fields.networkSettings) {
            ServerSettings server = fields.networkSettings->ServerSettings().value_or(ServerSettings{});
            server.GameServerUrl = m_options.serverUrl;
            server.AssetBundlesUrl = m_options.serverUrl + "/bundles/";
            fields.networkSettings->ServerSettings(std::move(server));
        }
        const GameSceneUi ui = BuildGameSceneUi(current, m_state->panelTemplates);
        engine::GameObject& root = current.CreateGameObject("FarrowdaleGameRoot");
        fields.uiManager = ui.uiManager;
        fields.popupManager = ui.popupManager;
        // The scene's objects wake when this builder has returned; the UI waits for the context.
        fields.onContextStarted = [ui] { ui.Activate(); };
        // The problem-report log of this scene, served to its context.
        engine::GameObject& reporter = current.CreateGameObject("LogErrorReporter", &root);
        fields.logErrorReporter = &reporter.AddComponent<LogErrorReporter>();
        FarrowdaleGameRoot& gameRoot = root.AddComponent<FarrowdaleGameRoot>(std::move(fields));
        BuildInput(current, root, gameRoot);
        BuildConstructionArrows(current, root);
        gameRoot.UsePromptController(&BuildPromptCanvases(current, root));
        auto& attribution =
            current.CreateGameObject("AppsFlyerInitializer", &root).AddComponent<AppsFlyerInitializer>();
        if (buildSettings) {
            attribution.devKey = buildSettings->AppsFlyerDevKey();
            attribution.appID = buildSettings->AppsFlyerAppId();
        }
        gameRoot.UseAppsFlyerInitializer(&attribution);
        current.CreateGameObject("ApplicationEvents", &root).AddComponent<ApplicationEventsView>();
        BuildTutorialMapObjects(root);
        BuildCityMapViews(current, root);
        const std::shared_ptr<CameraStateMachine> cameraStates =
            assets::Get<CameraStateMachine>(m_state->settingsAssets, CameraStateMachine::kAssetName);
        BuildCityCamera(current, root, cameraSettings.get(),
                        cameraStates != nullptr ? cameraStates->controller : nullptr);
    });
    m_engine.Scenes().RegisterScene(kClosedScene, [](engine::Scene& /*scene*/) {});
}

}  // namespace fd
