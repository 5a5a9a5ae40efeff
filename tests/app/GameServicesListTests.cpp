#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/GameServicesCommand.h"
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

class GameServicesListTest : public ::testing::Test {
protected:
    template <typename Command>
    std::vector<std::string> Run() {
        journal.clear();
        ioc::Context context;
        context.GetInjectionBinder().Bind<IEnergyService>().ToValue(static_cast<IEnergyService&>(energy));
        context.GetInjectionBinder().Bind<IGeneratorBoosterService>().ToValue(
            static_cast<IGeneratorBoosterService&>(boosters));
        context.GetCommandBinder().Bind<GameServicesSignal>().template To<Command>();
        context.GetInjectionBinder().GetInstance<GameServicesSignal>()->Dispatch();
        return journal;
    }

    std::vector<std::string> journal;
    RecordingGameService<FakeEnergyService> energy{"Energy", journal};
    RecordingGameService<FakeGeneratorBoosterService> boosters{"Boosters", journal};
};

TEST_F(GameServicesListTest, TheBoosterServiceGetsOnlyItsInitAndThatAfterTheWholeList) {
    EXPECT_EQ(Run<InitGameServicesCommand>(), (std::vector<std::string>{"Energy.Init", "Boosters.Init"}));
    EXPECT_EQ(Run<PostInitGameServicesCommand>(), std::vector<std::string>{"Energy.PostInit"});
    EXPECT_EQ(Run<DisposeGameServicesCommand>(), std::vector<std::string>{"Energy.Dispose"});
}

TEST_F(GameServicesListTest, AThrowingBoosterInitIsLoggedWithItsName) {
    engine::ScopedLogCapture capture;
    boosters.throwOnInit = true;
    EXPECT_EQ(Run<InitGameServicesCommand>(), (std::vector<std::string>{"Energy.Init", "Boosters.Init"}));
    bool logged = false;
    for (const std::string& line : capture.PlainMessages()) {
        logged =
            logged || line.find("jGeneratorBoosterService.Init failed: broken Boosters") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(GameServicesListTest, ABoundEnergyServiceThatIsNoGameServiceIsLeftOut) {
    FakeEnergyService plain;
    ioc::Context context;
    context.GetInjectionBinder().Bind<IEnergyService>().ToValue(static_cast<IEnergyService&>(plain));
    context.GetCommandBinder().Bind<GameServicesSignal>().To<InitGameServicesCommand>();
    context.GetInjectionBinder().GetInstance<GameServicesSignal>()->Dispatch();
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
    context.GetCommandBinder().Bind<GameServicesSignal>().To<InitGameServicesCommand>();
    context.GetInjectionBinder().GetInstance<GameServicesSignal>()->Dispatch();
    EXPECT_EQ(journal, std::vector<std::string>{"Boosters.Init"});
    bool logged = false;
    for (const std::string& line : capture.PlainMessages()) {
        logged = logged || line.find("jEnergyService cannot be made") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace game_services_list_tests
}  // namespace fd::test
