#include "app/root/FarrowdaleGameContext.h"

#include <array>

#include "app/bindings/ContextBindingGroups.h"
#include "app/root/PlatformServices.h"
#include "app/root/ProcessState.h"
#include "app/startup/StartInitApplicationSignal.h"
#include "data/signals/SignalOnApplicationQuit.h"
#include "platform/engine/Engine.h"

namespace fd {
namespace {

// Every group in its fixed place; the groups of the subsystems still to come are named here and
// filled as their classes land.
constexpr std::array<BindingGroup, 45> kGroups{{
    {"SettingsBinds", &SettingsBinds},
    {"BindResources", &BindResourcesGroup},
    {"DebugBinds", &DebugBinds},
    {"GameManagerBinds", &GameManagerBinds},
    {"UserCityBinds", nullptr},
    {"UtilitiesBinds", &UtilitiesBinds},
    {"GameSettingsBinds", &GameSettingsBinds},
    {"MapObjectViewBinds", nullptr},
    {"CommonBinds", &CommonBinds},
    {"PlayerProfileBinds", nullptr},
    {"ServerBinds", &ServerBinds},
    {"BusinessSectorsBinds", nullptr},
    {"AnalyticsBinds", &AnalyticsBinds},
    {"LocalNotificationsBinds", nullptr},
    {"BuildingSystemBinds", &BuildingSystemBinds},
    {"InputControllersBinds", nullptr},
    {"CommonLevelsBinds", nullptr},
    {"UIsBinds", &UIsBinds},
    {"QuestsBinds", nullptr},
    {"AwardBinds", nullptr},
    {"DailyBonusBinds", nullptr},
    {"AchievementsBinds", nullptr},
    {"PopulationBinds", nullptr},
    {"ProductsBinds", nullptr},
    {"MonetizationBinds", nullptr},
    {"SocialNetworksBinds", nullptr},
    {"TutorialBinds", &TutorialBinds},
    {"LocalizationBinds", nullptr},
    {"HappinessBinds", nullptr},
    {"VfxBinds", nullptr},
    {"ConfigsBinds", nullptr},
    {"BindingCamera", nullptr},
    {"PickButtonBinds", nullptr},
    {"UseDepositButtonBinds", nullptr},
    {"RepairSeaportPanelBinds", nullptr},
    {"MineButtonBinds", nullptr},
    {"HighlightDebrisBinds", nullptr},
    {"LongTapProgressBinds", nullptr},
    {"StartApplicationSequenceBinds", &StartApplicationSequenceBinds},
    {"AppsFlyerSettingsBind", nullptr},
    {"LoadWaitingServerBinds", nullptr},
    {"BindActionCommands", nullptr},
    {"VfxManagerBinds", nullptr},
    {"CloudParentBinds", nullptr},
    {"MarketplaceBinds", nullptr},
}};

}  // namespace

ioc::InjectionBinder* FarrowdaleGameContext::InjectionBinder() {
    return ioc::Context::CurrentInjectionBinder();
}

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
    if (Platform != nullptr) {
        Platform->BindTo(binder);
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
