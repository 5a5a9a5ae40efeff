/*
 * Joins the session core and the endpoint families in one object that tests can call directly.
 * Session calls are passed to the core, while an endpoint call runs in the family it is inherited
 * from and goes out through the queue that Wire gave it. Wiring and lookup both walk the families
 * through ForEachFamily, so its list decides which ones take part. Wire has to run before an
 * operation is called, and the analytics and the city are set separately where a test needs them.
 */
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "contracts/server/IServerCommunicator.h"
#include "server/BalanceEndpoints.h"
#include "server/BuildingEndpoints.h"
#include "server/CityLifeEndpoints.h"
#include "server/CityMapEndpoints.h"
#include "server/CityServicesEndpoints.h"
#include "server/DepositEndpoints.h"
#include "server/EditModeEndpoints.h"
#include "server/EventEndpoints.h"
#include "server/LoginEndpoints.h"
#include "server/MarketplaceEndpoints.h"
#include "server/MigrationEndpoints.h"
#include "server/NotificationEndpoints.h"
#include "server/ProductionEndpoints.h"
#include "server/ProfileEndpoints.h"
#include "server/QuestEndpoints.h"
#include "server/ServerCommunicator.h"
#include "server/SocialAccountEndpoints.h"
#include "server/StoreEndpoints.h"
#include "server/TimerEndpoints.h"
#include "server/TradeEndpoints.h"
#include "server/TutorialEndpoints.h"

namespace fd::test {

// The whole facade made by hand for the tests of its families: the core and every family of the
// game as one object, so that a test calls any operation on it. The fixture wires each family to its
// fakes (ServerFixture::SetUp); the core is the session every family reports to.
class FacadeUnderTest final : public IServerCommunicator,
                              public LoginEndpoints,
                              public SocialAccountEndpoints,
                              public MigrationEndpoints,
                              public BalanceEndpoints,
                              public ProfileEndpoints,
                              public TimerEndpoints,
                              public NotificationEndpoints,
                              public StoreEndpoints,
                              public EventEndpoints,
                              public BuildingEndpoints,
                              public CityMapEndpoints,
                              public EditModeEndpoints,
                              public QuestEndpoints,
                              public ProductionEndpoints,
                              public CityLifeEndpoints,
                              public DepositEndpoints,
                              public CityServicesEndpoints,
                              public TradeEndpoints,
                              public MarketplaceEndpoints,
                              public TutorialEndpoints {
public:
    // The session calls from here on hold no state of their own. Token, authorisation and error
    // signal live in `core`, which the families also point to, so a token set through the facade
    // is the one they see.
    const std::string& AccessToken() const override { return core.AccessToken(); }
    void AccessToken(std::string value) override { core.AccessToken(std::move(value)); }
    bool IsAuthorized() const override { return core.IsAuthorized(); }
    ErrorReceivedSignal& ErrorReceived() override { return core.ErrorReceived(); }
    // A test can pass this as the error callback of a request, and the error then takes the same
    // way as one reported by a family.
    void OnRequestError(const std::shared_ptr<IErrorData>& errorData) override {
        core.OnRequestError(errorData);
    }
    void StopAndClearServerQueue() override { core.StopAndClearServerQueue(); }
    void ClearQueue() override { core.ClearQueue(); }

    // What the families send with and read, as the fixtures make them.
    struct Fakes {
        // All of these are borrowed pointers, so the objects behind them have to outlive their use
        // by the facade. A field left null is still assigned, and the families that have that
        // member then hold null.
        IServerRequest* queue = nullptr;
        IStringSerializer* serializer = nullptr;
        ILocalDataManager* localData = nullptr;
        IGamePrefs* prefs = nullptr;
        IBuildSettings* build = nullptr;
        NetworkSettings* network = nullptr;
        SignalReloadApplication* reload = nullptr;
        ITimerManager* timers = nullptr;
    };
    // Wires the core and every family as the context would bind them, to `fakes`.
    void Wire(const Fakes& fakes) {
        // The core gets the same queue as the families, so clearing it through the session affects
        // the requests they have sent.
        core.jServerRequest = fakes.queue;
        // The lambda is generic because the families share no common type here. It is compiled
        // once per family, which is what lets the checks below differ from one to the next.
        ForEachFamily([this, &fakes](auto& family) {
            // These three members are assigned without a check, so a family lacking one of them
            // does not compile.
            family.jSession = &core;
            family.jServerRequest = fakes.queue;
            family.jStringSerializer = fakes.serializer;
            // The assignment is compiled only for families that have the member. A member that is
            // renamed or not accessible is therefore skipped without an error and keeps its old
            // value, so the name has to be changed here too.
            if constexpr (requires { family.jCore; }) {
                family.jCore = &core;
            }
            if constexpr (requires { family.jLogin; }) {
                // The login is the facade itself and not the core, as the login operations are
                // inherited from LoginEndpoints. The pointer is converted to the type of the
                // member.
                family.jLogin = this;
            }
            if constexpr (requires { family.jLocalDataManager; }) {
                family.jLocalDataManager = fakes.localData;
            }
            if constexpr (requires { family.jGamePrefs; }) {
                family.jGamePrefs = fakes.prefs;
            }
            if constexpr (requires { family.jBuildSettings; }) {
                family.jBuildSettings = fakes.build;
            }
            if constexpr (requires { family.jNetworkSettings; }) {
                family.jNetworkSettings = fakes.network;
            }
            if constexpr (requires { family.jSignalReloadApplication; }) {
                family.jSignalReloadApplication = fakes.reload;
            }
            if constexpr (requires { family.jTimerManager; }) {
                family.jTimerManager = fakes.timers;
            }
        });
    }

    // Calls `wire` with each family, as its implementation class.
    template <typename Wire>
    void ForEachFamily(Wire&& wire) {
        // The casts select the base class, so `wire` receives the family's own type and sees that
        // family's members rather than those of the whole facade. A family missing from this list
        // would still compile as a base, but would be neither wired nor found by FindEndpoints.
        wire(static_cast<LoginEndpoints&>(*this));
        wire(static_cast<SocialAccountEndpoints&>(*this));
        wire(static_cast<MigrationEndpoints&>(*this));
        wire(static_cast<BalanceEndpoints&>(*this));
        wire(static_cast<ProfileEndpoints&>(*this));
        wire(static_cast<TimerEndpoints&>(*this));
        wire(static_cast<NotificationEndpoints&>(*this));
        wire(static_cast<StoreEndpoints&>(*this));
        wire(static_cast<EventEndpoints&>(*this));
        wire(static_cast<BuildingEndpoints&>(*this));
        wire(static_cast<CityMapEndpoints&>(*this));
        wire(static_cast<EditModeEndpoints&>(*this));
        wire(static_cast<QuestEndpoints&>(*this));
        wire(static_cast<ProductionEndpoints&>(*this));
        wire(static_cast<CityLifeEndpoints&>(*this));
        wire(static_cast<DepositEndpoints&>(*this));
        wire(static_cast<CityServicesEndpoints&>(*this));
        wire(static_cast<TradeEndpoints&>(*this));
        wire(static_cast<MarketplaceEndpoints&>(*this));
        wire(static_cast<TutorialEndpoints&>(*this));
    }
    // The analytics every family that reports to it uses.
    void QueltAnalytics(IQueltAnalytics* analytics) {
        // Kept apart from Wire, which does not touch this member, so the two calls can come in
        // either order. Families without the member are left alone, and passing null takes the
        // analytics away again.
        ForEachFamily([analytics](auto& family) {
            if constexpr (requires { family.jQueltAnalytics; }) {
                family.jQueltAnalytics = analytics;
            }
        });
    }

    // The city every family that sends a city id reads.
    void UserCity(IUserCity* city) {
        // Works like the analytics above: the pointer is borrowed and replaces the earlier city in
        // all families that have the member.
        ForEachFamily([city](auto& family) {
            if constexpr (requires { family.jUserCity; }) {
                family.jUserCity = city;
            }
        });
    }

    // The families are base classes and are built before this member, so they get its address in
    // Wire and not on construction. A copy of a wired facade would have families pointing at the
    // first object's core, so pass the facade by reference.
    ServerCommunicator core;

protected:
    // Finds a family by the type of its interface and returns it untyped. The result has to be
    // cast back to exactly the interface that was asked for, and it is null when no family
    // matches.
    void* FindEndpoints(std::type_index family) override {
        void* found = nullptr;
        // The loop does not stop at a match. That is harmless, as each overload tests a different
        // interface and leaves `found` alone when the key is another one. Overload resolution
        // picks the function by the family's type, so a new family in the list needs its own
        // overload.
        ForEachFamily([&](auto& implementation) { ServerFamilyOf(implementation, family, found); });
        return found;
    }

private:
    static void ServerFamilyOf(TutorialEndpoints& f, std::type_index key, void*& found) {
        // The key is the interface, not the implementing class. Asking for ITutorialEndpoints
        // succeeds, while typeid(TutorialEndpoints) matches nothing and gives null.
        if (key == std::type_index(typeid(ITutorialEndpoints))) {
            // The cast to the interface comes before the conversion to void*. With several base
            // classes the interface may sit at another address than the family object, and once
            // the type is lost that offset can no longer be corrected.
            found = static_cast<ITutorialEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(MarketplaceEndpoints& f, std::type_index key, void*& found) {
        // The interface is called IMarketplaceCommunicator, so the key cannot be guessed from the
        // family's name as it can for most of the others.
        if (key == std::type_index(typeid(IMarketplaceCommunicator))) {
            found = static_cast<IMarketplaceCommunicator*>(&f);
        }
    }
    static void ServerFamilyOf(TradeEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(ITradeEndpoints))) {
            found = static_cast<ITradeEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(CityServicesEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(ICityServicesEndpoints))) {
            found = static_cast<ICityServicesEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(LoginEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(ILoginEndpoints))) {
            found = static_cast<ILoginEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(SocialAccountEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(ISocialAccountEndpoints))) {
            found = static_cast<ISocialAccountEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(MigrationEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(IMigrationEndpoints))) {
            found = static_cast<IMigrationEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(BalanceEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(IBalanceEndpoints))) {
            found = static_cast<IBalanceEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(ProfileEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(IProfileEndpoints))) {
            found = static_cast<IProfileEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(TimerEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(ITimerEndpoints))) {
            found = static_cast<ITimerEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(NotificationEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(INotificationEndpoints))) {
            found = static_cast<INotificationEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(StoreEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(IStoreEndpoints))) {
            found = static_cast<IStoreEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(EventEndpoints& f, std::type_index key, void*& found) {
        // Events are looked up as IEventBaseDataProvider. The type in the comparison and the type
        // in the cast have to stay the same, or the caller would cast the pointer back to the
        // wrong interface.
        if (key == std::type_index(typeid(IEventBaseDataProvider))) {
            found = static_cast<IEventBaseDataProvider*>(&f);
        }
    }
    static void ServerFamilyOf(BuildingEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(IBuildingEndpoints))) {
            found = static_cast<IBuildingEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(CityMapEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(ICityMapEndpoints))) {
            found = static_cast<ICityMapEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(EditModeEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(IEditModeEndpoints))) {
            found = static_cast<IEditModeEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(QuestEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(IQuestEndpoints))) {
            found = static_cast<IQuestEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(ProductionEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(IProductionEndpoints))) {
            found = static_cast<IProductionEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(CityLifeEndpoints& f, std::type_index key, void*& found) {
        if (key == std::type_index(typeid(ICityLifeEndpoints))) {
            found = static_cast<ICityLifeEndpoints*>(&f);
        }
    }
    static void ServerFamilyOf(DepositEndpoints& f, std::type_index key, void*& found) {
        // The same three parts have to agree in each of these overloads: the family in the
        // parameter, the interface in the key and the interface in the cast. The compiler checks
        // that the cast is possible, but not that the key names the same type.
        if (key == std::type_index(typeid(IDepositEndpoints))) {
            found = static_cast<IDepositEndpoints*>(&f);
        }
    }
};

}  // namespace fd::test
