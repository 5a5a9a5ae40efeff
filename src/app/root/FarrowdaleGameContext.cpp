#include "app/root/FarrowdaleGameContext.h"

#include "analytics/AppsFlyerInitializer.h"
#include "app/root/ApplicationVersion.h"
#include "app/root/GameSubsystems.h"
#include "app/root/LogErrorReporter.h"
#include "app/root/PlatformServices.h"
#include "app/root/ProcessState.h"
#include "app/startup/StartInitApplicationSignal.h"
#include "camera/GameCameraSettings.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/input/IInputController.h"
#include "core/sound/SoundSettings.h"
#include "data/settings/TutorialFlowSettings.h"
#include "data/signals/SignalOnApplicationQuit.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/localization/TranslationTable.h"
#include "platform/tween/Tween.h"
#include "server/DeviceClientEnvironment.h"
#include "triggers/views/IPromptController.h"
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

// What a context without the process's platform services makes for itself: the services that
// run in-process on the engine's frames alone. The content system reads the registry: declared
// after it, destroyed before it.
struct OwnPlatformServices {
    explicit OwnPlatformServices(engine::Engine& engine)
        : tweener(engine), content(addressables::AddressablesOptions{}, engine, templates) {}

    tween::Tweener tweener;
    assets::TemplateRegistry templates;
    addressables::Addressables content;
};

}  // namespace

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
    BindValue<fd::TutorialFlowSettings>(binder, TutorialFlowSettings);
    BindValue<IGlobalMapObjectViewSettings>(binder, MapObjectViewSettings);
    BindValue<IUIManager>(binder, UIManagerObject);
    BindValue<IPopupManager>(binder, PopupManager);
    BindValue<IInputController>(binder, InputController);
    BindValue<IPromptController>(binder, PromptController);
    BindValue<AppsFlyerInitializer>(binder, AppsFlyerInitializerObject);
    BindValue<fd::LogErrorReporter>(binder, LogErrorReporter);
    if (Platform != nullptr) {
        Platform->BindTo(binder);
        // Every request names this build by the version the login checks against the server's.
        Platform->Environment().ClientVersion(kApplicationVersion);
    } else {
        // A context of a few subsystems: a table of its own, which its binder owns, and, where it
        // has an engine, a tweener on the engine's frames, an empty template registry and a local
        // content system over them (nothing is read from disk before its catalogue is loaded).
        binder.Bind<localization::TranslationTable>().ToValue(
            std::make_shared<localization::TranslationTable>());
        if (Engine != nullptr) {
            auto own = std::make_shared<OwnPlatformServices>(*Engine);
            binder.Bind<OwnPlatformServices>().ToValue(own);
            binder.Bind<tween::Tweener>().ToValue(own->tweener);
            binder.Bind<assets::TemplateRegistry>().ToValue(own->templates);
            binder.Bind<addressables::IAddressables>().ToValue(own->content);
        }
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
    if (Subsystems.empty()) {
        Subsystems = GameSubsystems();
    }
    try {
        m_order = DeriveOrder(Subsystems);
    } catch (const SubsystemOrderError& error) {
        engine::Log::Error(std::string("[Context] The subsystems cannot be ordered: ") + error.what());
        throw;
    }
    ioc::InjectionBinder& binder = GetInjectionBinder();
    // The lifecycle order the game service commands walk.
    binder.Bind<GameServiceOrder>().ToValue(
        std::make_shared<GameServiceOrder>(GameServiceOrder{m_order.services, &binder}));
    for (const Subsystem* subsystem : m_order.subsystems) {
        if (subsystem->bind != nullptr) {
            subsystem->bind(*this);
        }
        if (subsystem->endpoints != nullptr) {
            subsystem->endpoints(binder);
        }
    }
    if (AfterBindings) {
        AfterBindings(*this);
    }
}

}  // namespace fd
