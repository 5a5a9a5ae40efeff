#include "server/ServerBindings.h"

#include <memory>

#include "contracts/app/startup/UpdateTickSignal.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "data/localdata/LocalDataEntryTypes.h"
#include "data/serialization/JsonStringSerializer.h"
#include "platform/ioc/Command.h"
#include "platform/ioc/Context.h"
#include "platform/signals/Signal.h"
#include "server/BalanceEndpoints.h"
#include "server/BuildingEndpoints.h"
#include "server/CityLifeEndpoints.h"
#include "server/CityMapEndpoints.h"
#include "server/CityServicesEndpoints.h"
#include "server/DepositEndpoints.h"
#include "server/EditModeEndpoints.h"
#include "server/EventEndpoints.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/LoginEndpoints.h"
#include "server/MServerRequest.h"
#include "server/MarketplaceEndpoints.h"
#include "server/MigrationEndpoints.h"
#include "server/NotificationEndpoints.h"
#include "server/ProductionEndpoints.h"
#include "server/ProfileEndpoints.h"
#include "server/QuestEndpoints.h"
#include "server/SerializedAnswerFailureHandler.h"
#include "server/ServerCommunicator.h"
#include "server/SocialAccountEndpoints.h"
#include "server/StoreEndpoints.h"
#include "server/TimerEndpoints.h"
#include "server/TradeEndpoints.h"
#include "server/TutorialEndpoints.h"

namespace fd {
namespace {

// Hands out one finished conversion of the string serializer per frame tick, for as long as the
// context lives. It listens to the tick itself, so a frame costs one call rather than a command
// made through injection. Asking for the failure handler makes it listen before the first
// completion runs.
class SerializedAnswersTicker final {
public:
    void Inject(ioc::Injector& in) { in(jSerializer)(jFailureHandler)(jUpdateTickSignal); }
    // Listening from here on: the tick that makes the ticker calls it only from its next dispatch.
    void PostConstruct() {
        m_listening =
            jUpdateTickSignal->AddListener([serializer = jSerializer] { serializer->DispatcherWorker(); });
    }

    JsonStringSerializer* jSerializer = nullptr;
    SerializedAnswerFailureHandler* jFailureHandler = nullptr;
    UpdateTickSignal* jUpdateTickSignal = nullptr;

private:
    signals::ScopedConnection m_listening;
};

// The first frame tick makes the ticker and hands out that tick's conversion itself.
class StartSerializedAnswersCommand final : public ioc::Command {
public:
    void Inject(ioc::Injector& in) { in(jTicker); }
    void Execute() override { jTicker->jSerializer->DispatcherWorker(); }

    SerializedAnswersTicker* jTicker = nullptr;
};

}  // namespace

void RegisterEndpointFamilies(ioc::InjectionBinder& binder) {
    // Each family binds itself under its own interface.
    LoginEndpoints::Register(binder);
    SocialAccountEndpoints::Register(binder);
    MigrationEndpoints::Register(binder);
    BalanceEndpoints::Register(binder);
    ProfileEndpoints::Register(binder);
    TimerEndpoints::Register(binder);
    TutorialEndpoints::Register(binder);
    NotificationEndpoints::Register(binder);
    StoreEndpoints::Register(binder);
    EventEndpoints::Register(binder);
    BuildingEndpoints::Register(binder);
    CityMapEndpoints::Register(binder);
    EditModeEndpoints::Register(binder);
    QuestEndpoints::Register(binder);
    ProductionEndpoints::Register(binder);
    CityLifeEndpoints::Register(binder);
    DepositEndpoints::Register(binder);
    CityServicesEndpoints::Register(binder);
    TradeEndpoints::Register(binder);
    MarketplaceEndpoints::Register(binder);
}

void ServerBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The facade's core, and the finder it hands the families out with.
    binder.Bind<IServerCommunicator, IServerSession, ServerCommunicator>()
        .To<ServerCommunicator>()
        .ToSingleton();
    binder.Bind<ServerFamilyFinder>().ToValue(std::make_shared<ServerFamilyFinder>(binder));
    binder.Bind<IServerRequest>().To<MServerRequest>().ToSingleton();
    // The ETag cache of the balance answers lives in the local data file.
    LocalDataEntryTypes::Of(binder).Register<LocalReuqestDataKeeper>(LocalReuqestDataKeeper::kKind);
    binder.Bind<IStringSerializer, JsonStringSerializer>().To<JsonStringSerializer>().ToSingleton();
    binder.Bind<SerializedAnswerFailureHandler>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<ServerTimeTickSignal>();
    binder.Bind<SerializedAnswersTicker>().ToSingleton();
    commands.Bind<UpdateTickSignal>().To<StartSerializedAnswersCommand>().Once();
}

}  // namespace fd
