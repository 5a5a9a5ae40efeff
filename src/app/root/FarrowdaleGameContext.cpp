#include "app/root/FarrowdaleGameContext.h"

#include <array>

#include "analytics/AnalyticsBindings.h"
#include "app/bindings/AppBindings.h"
#include "app/gamemanager/GameManagerBindings.h"
#include "app/root/ApplicationVersion.h"
#include "app/root/LogErrorReporter.h"
#include "app/root/PlatformServices.h"
#include "app/root/ProcessState.h"
#include "app/startup/StartApplicationSequenceBindings.h"
#include "app/startup/StartInitApplicationSignal.h"
#include "camera/CameraBindings.h"
#include "camera/GameCameraSettings.h"
#include "city/map/BusinessSectorsBindings.h"
#include "city/map/CityMapBindings.h"
#include "city/map/HappinessBindings.h"
#include "city/map/PopulationBindings.h"
#include "city/map/UserCityBindings.h"
#include "city/mapobjects/CommonBindings.h"
#include "city/mapobjects/ProductsBindings.h"
#include "city/merge/MergeBindings.h"
#include "citylife/attentions/AttentionsBindings.h"
#include "citylife/effects/VfxManagerBindings.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/input/IInputController.h"
#include "core/localization/LocalizationBindings.h"
#include "core/sound/SoundSettings.h"
#include "data/resources/ResourcesBindings.h"
#include "data/settings/SettingsBindings.h"
#include "data/signals/SignalOnApplicationQuit.h"
#include "debug/DebugBindings.h"
#include "platform/engine/Engine.h"
#include "platform/localization/TranslationTable.h"
#include "player/PlayerBindings.h"
#include "quests/AwardBindings.h"
#include "quests/QuestsBindings.h"
#include "server/DeviceClientEnvironment.h"
#include "server/ServerBindings.h"
#include "server/UtilitiesBindings.h"
#include "store/StoreBindings.h"
#include "tutorial/TutorialBindings.h"
#include "ui/hud/worldbuttons/LongTapProgressBindings.h"
#include "ui/panels/RepairSeaportPanelBindings.h"
#include "ui/popups/UiBindings.h"
#include "vocabulary/NetworkSettings.h"

namespace fd {
namespace {

// Binds `key` to the context's object as a value; an object the root did not provide stays
// unbound, so that a request for it fails naming the type.
template <typename Key, typename Value>
void BindValue(ioc::InjectionBinder& binder, const std::shared_ptr<Value>& value) {
    if (value) {
        binder.Bind<Key>().ToValue(value);
    }
}
// The same for a scene object the root handed over (not owned).
template <typename Key, typename Value>
void BindValue(ioc::InjectionBinder& binder, Value* value) {
    if (value != nullptr) {
        binder.Bind<Key>().ToValue(*value);
    }
}

// Every group in its fixed place; the groups of the subsystems still to come are named here and
// filled as their classes land.
constexpr std::array<BindingGroup, 49> kGroups{{
    {"SettingsBinds", &SettingsBinds},
    {"BindResources", &BindResourcesGroup},
    {"DebugBinds", &DebugBinds},
    {"GameManagerBinds", &GameManagerBinds},
    {"UserCityBinds", &UserCityBinds},
    {"UtilitiesBinds", &UtilitiesBinds},
    {"GameSettingsBinds", &GameSettingsBinds},
    {"MapObjectViewBinds", nullptr},
    {"CommonBinds", &CommonBinds},
    // The store's part of the common services (its unit sits above the common group's).
    {"StoreBinds", &StoreBinds},
    // The merge's part of the common services (its unit sits above the common group's).
    {"MergeBinds", &MergeBinds},
    {"PlayerProfileBinds", &PlayerProfileBinds},
    {"ServerBinds", &ServerBinds},
    {"BusinessSectorsBinds", &BusinessSectorsBinds},
    {"AnalyticsBinds", &AnalyticsBinds},
    {"LocalNotificationsBinds", nullptr},
    {"BuildingSystemBinds", &BuildingSystemBinds},
    {"InputControllersBinds", nullptr},
    {"CommonLevelsBinds", &CommonLevelsBinds},
    {"UIsBinds", &UIsBinds},
    // The attentions' part of the UI, common and building groups (its unit sits above the UI's).
    {"AttentionsBinds", &AttentionsBinds},
    {"QuestsBinds", &QuestsBinds},
    {"AwardBinds", &AwardBinds},
    {"DailyBonusBinds", nullptr},
    {"AchievementsBinds", nullptr},
    {"PopulationBinds", &PopulationBinds},
    {"ProductsBinds", &ProductsBinds},
    {"MonetizationBinds", nullptr},
    {"SocialNetworksBinds", nullptr},
    {"TutorialBinds", &TutorialBinds},
    {"LocalizationBinds", &LocalizationBinds},
    {"HappinessBinds", &HappinessBinds},
    {"VfxBinds", nullptr},
    {"ConfigsBinds", nullptr},
    {"BindingCamera", &BindingCamera},
    {"PickButtonBinds", nullptr},
    {"UseDepositButtonBinds", nullptr},
    {"RepairSeaportPanelBinds", &RepairSeaportPanelBinds},
    {"MineButtonBinds", nullptr},
    {"HighlightDebrisBinds", nullptr},
    {"LongTapProgressBinds", &LongTapProgressBinds},
    {"StartApplicationSequenceBinds", &StartApplicationSequenceBinds},
    {"AppsFlyerSettingsBind", nullptr},
    {"LoadWaitingServerBinds", nullptr},
    {"BindActionCommands", nullptr},
    {"VfxManagerBinds", &VfxManagerBinds},
    {"CloudParentBinds", nullptr},
    {"MarketplaceBinds", nullptr},
    // The app's own bindings of its classes that the groups above name (see AppBindings.h).
    {"AppBinds", &AppBinds},
}};

}  // namespace

std::span<const BindingGroup> FarrowdaleGameContext::BindingGroups() {
    return kGroups;
}

void FarrowdaleGameContext::StartApplication() {
    GetInjectionBinder().GetInstance<StartInitApplicationSignal>()->Dispatch();
}

SignalOnApplicationQuit& FarrowdaleGameContext::GetSignalOnApplicationQuit() {
    return *GetInjectionBinder().GetInstance<SignalOnApplicationQuit>();
}

void FarrowdaleGameContext::AddCoreComponents() {
    ioc::Context::AddCoreComponents();
    ioc::InjectionBinder& binder = GetInjectionBinder();
    binder.Bind<FarrowdaleGameContext>().ToValue(*this);
    binder.Bind<SignalOnApplicationQuit>().ToSingleton();
    if (Engine != nullptr) {
        binder.Bind<engine::Engine>().ToValue(*Engine);
        binder.Bind<engine::IFrameHooks>().ToValue(*Engine);
        binder.Bind<engine::Application>().ToValue(Engine->App());
    }
    // What the root handed over from the scene and the process, for the groups to read.
    BindValue<IBuildSettings>(binder, BuildSettings);
    BindValue<fd::NetworkSettings>(binder, NetworkSettings);
    BindValue<fd::SoundSettings>(binder, SoundSettings);
    BindValue<ICityMapSettings>(binder, CityMapSettings);
    BindValue<GameCameraSettings>(binder, CameraSettings);
    BindValue<IGlobalMapObjectViewSettings>(binder, MapObjectViewSettings);
    BindValue<IUIManager>(binder, UIManagerObject);
    BindValue<IPopupManager>(binder, PopupManager);
    BindValue<IInputController>(binder, InputController);
    BindValue<fd::LogErrorReporter>(binder, LogErrorReporter);
    if (Platform != nullptr) {
        Platform->BindTo(binder);
        // Every request names this build by the version the login checks against the server's.
        Platform->Environment().ClientVersion(kApplicationVersion);
    } else {
        // A context of a few subsystems: a table of its own, which its binder owns.
        binder.Bind<localization::TranslationTable>().ToValue(
            std::make_shared<localization::TranslationTable>());
    }
    ProcessState* process = Process;
    if (process == nullptr) {
        auto own = std::make_shared<ProcessState>();
        binder.Bind<ProcessState>().ToValue(own);
        process = own.get();
    } else {
        binder.Bind<ProcessState>().ToValue(*process);
    }
    process->BindTo(binder);
}

void FarrowdaleGameContext::MapBindings() {
    for (const BindingGroup& group : kGroups) {
        if (group.bind != nullptr) {
            group.bind(*this);
        }
    }
    if (AfterBindings) {
        AfterBindings(*this);
    }
}

}  // namespace fd
