#include "server/ServerBindings.h"

#include "contracts/app/startup/UpdateTickSignal.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "data/localdata/LocalDataEntryTypes.h"
#include "data/serialization/JsonStringSerializer.h"
#include "platform/ioc/Command.h"
#include "platform/ioc/Context.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/MServerRequest.h"
#include "server/SerializedAnswerFailureHandler.h"
#include "server/ServerCommunicator.h"

namespace fd {
namespace {

// Hands out one finished conversion of the string serializer per frame tick. Asking for the
// failure handler makes it listen before the first completion runs.
class DispatchSerializedAnswersCommand final : public ioc::Command {
public:
    void Inject(ioc::Injector& in) { in(jSerializer)(jFailureHandler); }
    void Execute() override { jSerializer->DispatcherWorker(); }

    JsonStringSerializer* jSerializer = nullptr;
    SerializedAnswerFailureHandler* jFailureHandler = nullptr;
};

}  // namespace

void ServerBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ServerFacadeKeys::Bind(binder).To<ServerCommunicator>().ToSingleton();
    binder.Bind<IServerRequest>().To<MServerRequest>().ToSingleton();
    // The ETag cache of the balance answers lives in the local data file.
    LocalDataEntryTypes::Register<LocalReuqestDataKeeper>(LocalReuqestDataKeeper::kKind);
    binder.Bind<IStringSerializer, JsonStringSerializer>().To<JsonStringSerializer>().ToSingleton();
    binder.Bind<SerializedAnswerFailureHandler>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<ServerTimeTickSignal>();
    commands.Bind<UpdateTickSignal>().To<DispatchSerializedAnswersCommand>();
}

}  // namespace fd
