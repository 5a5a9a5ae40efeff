/*
 * Checks that the init, post-init and dispose commands call their services in list order and carry
 * on after one throws. ListedCommand swaps in a fixed list, its services write to one journal, and
 * Run executes the command by dispatching a signal in a fresh context. The services and journal
 * belong to the fixture, so the entries of successive runs add up.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/root/SubsystemOrder.h"
#include "app/startup/GameServicesCommand.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "support/PlayerFakes.h"
#include "vocabulary/IGameService.h"

#include <gtest/gtest.h>

namespace fd {
namespace game_services_lifecycle_tests {

// Records every lifecycle call as "<name>.<operation>" in one shared journal; can be told to throw.
class RecordingService final : public IGameService {
public:
    RecordingService(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void Init() override { Call("Init"); }
    void PostInit() override { Call("PostInit"); }
    void Dispose() override { Call("Dispose"); }

    // The operation to fail at, spelled as Call receives it, such as "Init".
    std::string throwOn;

private:
    void Call(const std::string& operation) {
        // Recorded before the throw, so a failing call still shows in the journal.
        m_journal.push_back(m_name + "." + operation);
        if (operation == throwOn) {
            throw std::runtime_error("broken " + m_name);
        }
    }
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// The list under test: three services, the middle one listed twice as the building shop is.
struct ServiceSet {
    std::vector<std::string> journal;
    RecordingService rock{"Rock", journal};
    RecordingService shop{"Shop", journal};
    RecordingService energy{"Energy", journal};
};

// Works for each of the three commands: the base supplies the operation and the walk, this class
// only the list.
template <typename Base>
class ListedCommand final : public Base {
public:
    void Inject(ioc::Injector& in) {
        Base::Inject(in);
        in(jSet);
    }
    // The five entries give four calls: the null one is passed over and the shop is called twice,
    // the second time after the energy service.
    std::vector<GameServiceEntry> Services() const override {
        return {{"jRock", &jSet->rock},
                {"jShop", &jSet->shop},
                {"jMissing", nullptr},
                {"jEnergy", &jSet->energy},
                {"jShopAgain", &jSet->shop}};
    }
    ServiceSet* jSet = nullptr;
};

class LifecycleSignal : public signals::Signal<> {};

class GameServicesLifecycleTest : public ::testing::Test {
protected:
    template <typename Base>
    void Run() {
        // A new context for each run lets the same signal be bound to a different command each
        // time.
        ioc::Context context;
        context.GetInjectionBinder().Bind<ServiceSet>().ToValue(set);
        // The context's derived order, which the overridden list does not read.
        context.GetInjectionBinder().Bind<GameServiceOrder>().ToValue(std::make_shared<GameServiceOrder>());
        context.GetInjectionBinder().Bind<IRewardService>().ToValue(
            std::make_shared<test::FakeRewardService>());
        context.GetCommandBinder().Bind<LifecycleSignal>().template To<ListedCommand<Base>>();
        // The command must finish within this call, since the context ends with Run and the tests
        // read the journal right after.
        context.GetInjectionBinder().GetInstance<LifecycleSignal>()->Dispatch();
    }

    ServiceSet set;
};

TEST_F(GameServicesLifecycleTest, EachCommandWalksTheListFirstToLast) {
    Run<InitGameServicesCommand>();
    Run<PostInitGameServicesCommand>();
    Run<DisposeGameServicesCommand>();
    // Twelve entries, four from each run, in the order in which the runs were made.
    EXPECT_EQ(set.journal,
              (std::vector<std::string>{"Rock.Init", "Shop.Init", "Energy.Init", "Shop.Init", "Rock.PostInit",
                                        "Shop.PostInit", "Energy.PostInit", "Shop.PostInit", "Rock.Dispose",
                                        "Shop.Dispose", "Energy.Dispose", "Shop.Dispose"}))
        << "Dispose keeps the order of Init; a service listed twice gets each call twice";
}

TEST_F(GameServicesLifecycleTest, AThrowingServiceIsLoggedByNameAndTheLaterOnesStillRun) {
    // The shop is listed twice, so it throws twice; the energy call between the two and the second
    // shop call show that the walk goes on.
    set.shop.throwOn = "Init";
    engine::ScopedLogCapture capture;
    Run<InitGameServicesCommand>();

    EXPECT_EQ(set.journal, (std::vector<std::string>{"Rock.Init", "Shop.Init", "Energy.Init", "Shop.Init"}));
    int errors = 0;
    for (const engine::LogEntry& entry : capture.Entries()) {
        if (entry.type == engine::LogType::Error) {
            ++errors;
            // Also matches "jShopAgain", which contains this text, so the check holds for both of
            // the shop's entries.
            EXPECT_NE(entry.message.find("jShop"), std::string::npos) << entry.message;
            EXPECT_NE(entry.message.find("Init"), std::string::npos) << entry.message;
            EXPECT_NE(entry.message.find("broken Shop"), std::string::npos) << entry.message;
        }
    }
    // Without this count the test would pass with no error logged, as the checks in the loop would
    // not run.
    EXPECT_GE(errors, 1) << "the failing service must be named in the log";
}

}  // namespace game_services_lifecycle_tests
}  // namespace fd
