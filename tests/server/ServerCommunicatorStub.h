#pragma once

// A facade that sends nothing and never calls back, for tests of code that talks to the server:
// a test derives from it and overrides the operations it cares about. It is the family stubs of
// ServerEndpointStubs.h stacked over the facade's session; bind it with
// `ServerFacadeKeys::Bind(binder).ToValue(stub)`, so that classes that inject one family get it,
// and it hands out the same families from `Endpoints<F>()`. No test framework here, so tests and
// benchmarks share it.
#include <typeindex>
#include <typeinfo>

#include "contracts/server/IServerCommunicator.h"
#include "server/ServerEndpointStubs.h"

namespace fd {

// The keys a whole-facade test double is bound under: the facade and the families it stands in for.
// Only the doubles use it; the game binds each family by its own registration.
template <typename... Keys>
struct ServerFacadeKeyList {
    // `binder.Bind<Keys...>()`, to be completed with what the keys yield.
    template <typename Binder>
    static auto Bind(Binder& binder) {
        return binder.template Bind<Keys...>();
    }
    // `self` as the key named by `family`, when it is one of Keys; else null.
    template <typename Self>
    static void* Find(Self& self, std::type_index family) {
        void* found = nullptr;
        ((found = found == nullptr && family == std::type_index(typeid(Keys))
                      ? static_cast<void*>(static_cast<Keys*>(&self))
                      : found),
         ...);
        return found;
    }
};
using ServerFacadeKeys =
    ServerFacadeKeyList<IServerCommunicator, IServerSession, ILoginEndpoints, ISocialAccountEndpoints,
                        IMigrationEndpoints, IBalanceEndpoints, IProfileEndpoints, ITimerEndpoints,
                        INotificationEndpoints, IStoreEndpoints, IEventBaseDataProvider, IBuildingEndpoints,
                        ICityMapEndpoints, IEditModeEndpoints, IQuestEndpoints, IProductionEndpoints,
                        ICityLifeEndpoints, IDepositEndpoints, ITradeEndpoints>;

namespace test {

// The facade and every family as one abstract object, for the stubs below to stand on.
class ServerFacadeInterfaces : public IServerCommunicator,
                               public ILoginEndpoints,
                               public ISocialAccountEndpoints,
                               public IMigrationEndpoints,
                               public IBalanceEndpoints,
                               public IProfileEndpoints,
                               public ITimerEndpoints,
                               public INotificationEndpoints,
                               public IStoreEndpoints,
                               public IEventBaseDataProvider,
                               public IBuildingEndpoints,
                               public ICityMapEndpoints,
                               public IEditModeEndpoints,
                               public IQuestEndpoints,
                               public IProductionEndpoints,
                               public ICityLifeEndpoints,
                               public IDepositEndpoints,
                               public ITradeEndpoints {};

class ServerCommunicatorStub
    : public ServerSessionStub<LoginEndpointsStub<SocialAccountEndpointsStub<MigrationEndpointsStub<
          BalanceEndpointsStub<ProfileEndpointsStub<TimerEndpointsStub<NotificationEndpointsStub<
              StoreEndpointsStub<EventEndpointsStub<BuildingEndpointsStub<CityMapEndpointsStub<
                  EditModeEndpointsStub<QuestEndpointsStub<ProductionEndpointsStub<CityLifeEndpointsStub<
                      DepositEndpointsStub<TradeEndpointsStub<ServerFacadeInterfaces>>>>>>>>>>>>>>>>>> {
protected:
    void* FindEndpoints(std::type_index family) override { return ServerFacadeKeys::Find(*this, family); }
};

}  // namespace test
}  // namespace fd
