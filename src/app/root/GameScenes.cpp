#include "app/root/GameScenes.h"

#include <utility>

#include "app/root/ApplicationEventsView.h"
#include "app/root/FarrowdaleGameRoot.h"
#include "app/root/GameSceneSettings.h"
#include "app/root/GameSceneUi.h"
#include "app/root/InitialSceneController.h"
#include "app/root/LogErrorReporter.h"
#include "app/root/PlatformServices.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AtlasManager.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "data/settings/NetworkSettings.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/SettingsAssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupsManager.h"

namespace fd {

struct GameProcessState {
    explicit GameProcessState(engine::Engine& engine)
        : platform(engine), panelTemplates(platform.Templates()) {
        RegisterPopupTemplates(platform.Templates());
        // The resource managers reach the content systems through these for the whole run.
        AtlasManager::UseAddressables(&platform.Content());
        AssetBundleManager::UseAddressables(&platform.Content());
        AssetBundleManager::UseBundleSystem(&platform.Bundles());
        ScriptableObjectsManager::UseAddressables(&platform.Content());
    }
    ~GameProcessState() {
        AtlasManager::UseAddressables(nullptr);
        AssetBundleManager::UseAddressables(nullptr);
        AssetBundleManager::UseBundleSystem(nullptr);
        ScriptableObjectsManager::UseAddressables(nullptr);
    }
    GameProcessState(const GameProcessState&) = delete;
    GameProcessState& operator=(const GameProcessState&) = delete;

    PlatformServices platform;
    assets::SettingsAssetStore settingsAssets;
    RegistryPanelTemplates panelTemplates;
};

GameProcess::GameProcess(engine::Engine& engine, Options options)
    : m_engine(engine), m_options(std::move(options)), m_state(std::make_unique<GameProcessState>(engine)) {}

GameProcess::~GameProcess() = default;

PlatformServices& GameProcess::Platform() {
    return m_state->platform;
}

void GameProcess::RegisterScenes() {
    m_engine.Scenes().RegisterScene("Initial", [this](engine::Scene& /*scene*/) {
        engine::Engine::Current()
            ->CreateGameObject("InitialSceneController")
            .AddComponent<InitialSceneController>(&m_state->platform);
    });
    m_engine.Scenes().RegisterScene("Game", [this](engine::Scene& /*scene*/) {
        engine::Engine& current = *engine::Engine::Current();
        FarrowdaleGameRootFields fields = LoadGameSceneSettings(m_state->settingsAssets);
        fields.activeLogChannels = m_options.logChannels;
        fields.platformServices = &m_state->platform;
        if (!m_options.serverUrl.empty() && fields.networkSettings) {
            ServerSettings server = fields.networkSettings->ServerSettings().value_or(ServerSettings{});
            server.GameServerUrl = m_options.serverUrl;
            server.AssetBundlesUrl = m_options.serverUrl + "/bundles/";
            fields.networkSettings->ServerSettings(std::move(server));
        }
        engine::GameObject& root = current.CreateGameObject("FarrowdaleGameRoot");
        const GameSceneUi ui = BuildGameSceneUi(root, m_state->panelTemplates);
        fields.uiManager = ui.uiManager;
        fields.popupManager = ui.popupManager;
        root.AddComponent<FarrowdaleGameRoot>(std::move(fields));
        // The context has started: the UI's views can register with it now.
        ui.Activate();
        current.CreateGameObject("ApplicationEvents", &root).AddComponent<ApplicationEventsView>();
        current.CreateGameObject("LogErrorReporter", &root).AddComponent<LogErrorReporter>();
    });
}

}  // namespace fd
