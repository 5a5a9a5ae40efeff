#pragma once

// A facade that sends nothing and never calls back, for tests of code that talks to the server:
// a test derives from it and overrides the operations it cares about. It is the family stubs of
// ServerEndpointStubs.h stacked over the whole facade; bind it with
// `ServerFacadeKeys::Bind(binder).ToValue(stub)`, so that classes that inject one family get it
// too. No test framework here, so tests and benchmarks share it.
#include "contracts/server/IServerCommunicator.h"
#include "server/ServerEndpointStubs.h"

namespace fd::test {

class ServerCommunicatorStub
    : public ServerSessionStub<LoginEndpointsStub<SocialAccountEndpointsStub<MigrationEndpointsStub<
          BalanceEndpointsStub<ProfileEndpointsStub<TimerEndpointsStub<NotificationEndpointsStub<
              StoreEndpointsStub<EventEndpointsStub<BuildingEndpointsStub<CityMapEndpointsStub<
                  EditModeEndpointsStub<QuestEndpointsStub<IServerCommunicator>>>>>>>>>>>>>> {};

}  // namespace fd::test
