#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/SubsystemOrder.h"
#include "app/startup/GameServicesCommand.h"
#include "contracts/app/Subsystem.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/PlayerFakes.h"
#include "vocabulary/IGameService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace game_services_list_tests {

// A game service under an interface key, recording its lifecycle calls in a shared journal.
template <typename Fake>
class RecordingGameService final : public Fake, public IGameService {
public:
    RecordingGameService(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void Init() override {
        m_journal.push_back(m_name + ".Init");
        if (throwOnInit) {
            throw std::runtime_error("broken " + m_name);
        }
    }
    void PostInit() override { m_journal.push_back(m_name + ".PostInit"); }
    void Dispose() override { m_journal.push_back(m_name + ".Dispose"); }

    bool throwOnInit = false;

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class GameServicesSignal : public signals::Signal<> {};

// Two subsystems as the game declares them: the energy service is declared first, but it names the
// booster service, so the derived order calls the boosters first.
constexpr std::string_view kEnergyNeeds[] = {"jGeneratorBoosterService"};
constexpr GameServiceDeclaration kPlayerServices[] = {
    {"jEnergyService", kEnergyNeeds, &FindGameService<IEnergyService>},
};
constexpr GameServiceDeclaration kBoosterServices[] = {
    {"jGeneratorBoosterService", {}, &FindGameService<IGeneratorBoosterService>},
};

std::vector<Subsystem> Declared() {
    Subsystem player;
    player.name = "player";
    player.services = kPlayerServices;
    Subsystem boosters;
    boosters.name = "boosters";
    boosters.services = kBoosterServices;
    return {player, boosters};
}

class GameServicesListTest : public ::testing::Test {
protected:
    // Runs `Command` in `context` with the derived order of Declared() bound, as the game context
    // binds it.
    template <typename Command>
    std::vector<std::string> Run(ioc::Context& context) {
        journal.clear();
        context.GetInjectionBinder().Bind<GameServiceOrder>().ToValue(std::make_shared<GameServiceOrder>(
            GameServiceOrder{DeriveOrder(declared).services, &context.GetInjectionBinder()}));
        context.GetCommandBinder().Bind<GameServicesSignal>().template To<Command>();
        context.GetInjectionBinder().GetInstance<GameServicesSignal>()->Dispatch();
        context.GetCommandBinder().Unbind<GameServicesSignal>();
        return journal;
    }
    template <typename Command>
    std::vector<std::string> Run() {
        ioc::Context context;
        BindBoth(context);
        return Run<Command>(context);
    }
    void BindBoth(ioc::Context& context) {
        context.GetInjectionBinder().Bind<IEnergyService>().ToValue(static_cast<IEnergyService&>(energy));
        context.GetInjectionBinder().Bind<IGeneratorBoosterService>().ToValue(
            static_cast<IGeneratorBoosterService&>(boosters));
    }

    std::vector<Subsystem> declared = Declared();
    std::vector<std::string> journal;
    RecordingGameService<FakeEnergyService> energy{"Energy", journal};
    RecordingGameService<FakeGeneratorBoosterService> boosters{"Boosters", journal};
};

// Init, PostInit and Dispose all walk the derived order, first to last (Dispose too).
TEST_F(GameServicesListTest, EveryCallWalksTheDerivedOrder) {
    EXPECT_EQ(Run<InitGameServicesCommand>(), (std::vector<std::string>{"Boosters.Init", "Energy.Init"}));
    EXPECT_EQ(Run<PostInitGameServicesCommand>(),
              (std::vector<std::string>{"Boosters.PostInit", "Energy.PostInit"}));
    EXPECT_EQ(Run<DisposeGameServicesCommand>(),
              (std::vector<std::string>{"Boosters.Dispose", "Energy.Dispose"}));
}

TEST_F(GameServicesListTest, AThrowingInitIsLoggedWithItsNameAndTheNextServiceStillGetsItsCall) {
    engine::ScopedLogCapture capture;
    boosters.throwOnInit = true;
    EXPECT_EQ(Run<InitGameServicesCommand>(), (std::vector<std::string>{"Boosters.Init", "Energy.Init"}));
    bool logged = false;
    for (const std::string& line : capture.PlainMessages()) {
        logged =
            logged || line.find("jGeneratorBoosterService.Init failed: broken Boosters") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// An unbound key, or a bound object that is no game service (a test double), is left out; a
// context that was given no derived order has no game services at all.
TEST_F(GameServicesListTest, WhatIsNoBoundGameServiceIsLeftOut) {
    FakeEnergyService plain;
    ioc::Context context;
    context.GetInjectionBinder().Bind<IEnergyService>().ToValue(static_cast<IEnergyService&>(plain));
    EXPECT_TRUE(Run<InitGameServicesCommand>(context).empty());

    ioc::Context bare;
    BindBoth(bare);
    bare.GetCommandBinder().Bind<GameServicesSignal>().To<InitGameServicesCommand>();
    bare.GetInjectionBinder().GetInstance<GameServicesSignal>()->Dispatch();
    EXPECT_TRUE(journal.empty());
}

// An energy service whose own dependency is unbound cannot be made.
class NeedsAnUnboundService final : public FakeEnergyService {
public:
    void Inject(ioc::Injector& in) { in(jMissing); }
    FakePlayerProfile* jMissing = nullptr;
};

TEST_F(GameServicesListTest, AServiceThatCannotBeMadeIsLoggedAndTheOthersStillGetTheirCalls) {
    engine::ScopedLogCapture capture;
    ioc::Context context;
    context.GetInjectionBinder().Bind<IEnergyService>().To<NeedsAnUnboundService>().ToSingleton();
    context.GetInjectionBinder().Bind<IGeneratorBoosterService>().ToValue(
        static_cast<IGeneratorBoosterService&>(boosters));
    EXPECT_EQ(Run<InitGameServicesCommand>(context), std::vector<std::string>{"Boosters.Init"});
    bool logged = false;
    for (const std::string& line : capture.PlainMessages()) {
        logged = logged || line.find("jEnergyService cannot be made") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace game_services_list_tests
}  // namespace fd::test
