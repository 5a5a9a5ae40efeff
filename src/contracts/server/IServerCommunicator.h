#pragma once

#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IEditModeEndpoints.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/server/ILoginEndpoints.h"
#include "contracts/server/IMigrationEndpoints.h"
#include "contracts/server/INotificationEndpoints.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/server/IServerSession.h"
#include "contracts/server/ISocialAccountEndpoints.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/server/ITimerEndpoints.h"

namespace fd {

// The game server facade: one operation per REST endpoint, declared by endpoint family. It is one
// object, bound under this key and under each family's key, so a class that calls a few endpoints
// injects their family alone. Every operation sends through the serial request queue and never
// retries; its result reaches the caller only through the callback it passes, on the main thread.
// A failed request is reported to the central error handling (ErrorReceived) unless the operation
// names its own error callback, and never calls the success callback. A callback may be empty: the
// request is sent all the same. Main thread only.
class IServerCommunicator : public IServerSession,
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
                            public IQuestEndpoints {
public:
    IServerCommunicator() = default;
    IServerCommunicator(const IServerCommunicator&) = delete;
    IServerCommunicator& operator=(const IServerCommunicator&) = delete;
    ~IServerCommunicator() override = default;
};

// The keys the one facade is bound under: the union and each family. A family that is added to the
// union is added here too, so that the context and the tests' doubles serve it.
template <typename... Keys>
struct ServerFacadeKeyList {
    // `binder.Bind<Keys...>()`, to be completed with what the keys yield.
    template <typename Binder>
    static auto Bind(Binder& binder) {
        return binder.template Bind<Keys...>();
    }
};
using ServerFacadeKeys =
    ServerFacadeKeyList<IServerCommunicator, IServerSession, ILoginEndpoints, ISocialAccountEndpoints,
                        IMigrationEndpoints, IBalanceEndpoints, IProfileEndpoints, ITimerEndpoints,
                        INotificationEndpoints, IStoreEndpoints, IEventBaseDataProvider, IBuildingEndpoints,
                        ICityMapEndpoints, IEditModeEndpoints, IQuestEndpoints>;

}  // namespace fd
