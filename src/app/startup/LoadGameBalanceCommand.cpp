/*
 * Runs the balance stage of the start-up as a tree of completions. LoadHashBalance goes first;
 * when its step completes, LoadOtherBalance starts four groups side by side, and the join over
 * them releases the command. Steps are made from the binder, stored through Keep and awaited
 * through Join, while group ends are stored in m_groups. Because the command owns them all,
 * callbacks can use plain pointers to a group as long as the command lives. A step that does not
 * complete holds up its group and with it the release.
 */
#include "app/startup/LoadGameBalanceCommand.h"

#include <string>
#include <utility>

#include "app/startup/CommandLoadClouds.h"
#include "app/startup/CommandLoadPlayerOrders.h"
#include "app/startup/InitTutorialDataCommand.h"
#include "app/startup/InitWorkersServiceCommand.h"
#include "app/startup/LoadBalanceDataCommand.h"
#include "app/startup/LoadBuildingRewardsCommand.h"
#include "app/startup/LoadGameDataCommand.h"
#include "app/startup/LoadPlayerBuildingsUnlockCommand.h"
#include "app/startup/LoadStartCityMapCommand.h"
#include "app/startup/LoadUserAchievementsCommand.h"
#include "app/startup/LoadUserQuestDataCommand.h"
#include "app/startup/StartTimersServiceCommand.h"
#include "citylife/discovery/DiscoveryService.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/Operators.h"
#include "quests/IDailyQuestsData.h"
#include "quests/ILevelQuestsData.h"
#include "quests/IUserAchievementsData.h"
#include "quests/IWeeklyQuestsData.h"

namespace fd {

namespace {

// The end of one group of steps.
class GroupStep final : public LoadingStep {
public:
    // Lets the command, which is not a step itself, end the group from a join's callback.
    void Done() { Complete(); }
};

// The building service's swaps: it asks for the player's swaps and ends at once.
class InitSwapBuildingDataStep final : public LoadingStep {
public:
    // The service is optional here: InitSwapBuildingData tests the pointer for null and then ends
    // the step without a request.
    void Inject(ioc::Injector& in) { in.IfBound(jBuildingService); }
    void Done() { Complete(); }

    IBuildingService* jBuildingService = nullptr;  // not owned
};

// The discoveries: the discovery service asks the server and ends once they are in.
class InitDiscoveryDataStep final : public LoadingStep {
public:
    // Unlike the building service this one is required, as InitDiscoveryData calls it without a
    // null check.
    void Inject(ioc::Injector& in) { in(jDiscoveryService); }
    void Done() { Complete(); }

    DiscoveryService* jDiscoveryService = nullptr;  // not owned
};

}  // namespace

void LoadGameBalanceCommand::Inject(ioc::Injector& in) {
    // GetCommand and the steps made later inject from this binder, so Inject has to come before
    // Execute and the binder has to outlive the run.
    m_binder = &in.Binder();
    in(jMemoryObserver);
}

void LoadGameBalanceCommand::Execute() {
    AGameCommand::Execute();
    // Comes before the first step starts, since the steps may complete at once and the last join
    // calls Release.
    Retain();
    if (jMemoryObserver != nullptr) {
        jMemoryObserver->LogMemoryEvent({{"stage", std::string(kMemoryStage)}});
    }
    LoadHashBalance();
}

// Storing the step matters for those whose callbacks hold them weakly, such as the balance data
// and discovery steps: without it they would be gone before the answer came.
rx::Observable<rx::Unit> LoadGameBalanceCommand::Keep(std::shared_ptr<LoadingStep> step,
                                                      rx::Observable<rx::Unit> completion) {
    m_steps.push_back(std::move(step));
    return completion;
}

template <typename T>
rx::Observable<rx::Unit> LoadGameBalanceCommand::LoadBalance() {
    const auto step = GetCommand<LoadBalanceDataCommand<T>>();
    return Keep(step, step->Load());
}

rx::Observable<rx::Unit> LoadGameBalanceCommand::Skip(const char* name, const char* what) {
    auto step = std::make_shared<SkippedLoadingStep>(name, what);
    // Taken before the step is moved into Keep. Written as one call, the move could empty the
    // pointer before Completion was read from it.
    rx::Observable<rx::Unit> done = step->Completion();
    return Keep(std::move(step), std::move(done));
}

// Steps may be done before the join subscribes, as a swap step without a service is, so this
// relies on a completion still reaching a late subscriber.
void LoadGameBalanceCommand::Join(std::vector<rx::Observable<rx::Unit>> sources, std::function<void()> then) {
    // The steps' own requests keep them alive; the command is kept by the chain while retained
    // (or by whoever runs it), so the join only looks on.
    std::weak_ptr<ioc::Command> weak = KeepAlive();
    m_joins.push_back(
        rx::WhenAll(std::move(sources)).Subscribe([weak, then = std::move(then)](const rx::Unit&) {
            // Guards the plain `this` and group pointers captured by `then`, and holds the command
            // while `then` runs, even if that calls Release.
            if (const auto self = weak.lock()) {
                then();
            }
        }));
}

void LoadGameBalanceCommand::LoadHashBalance() {
    const auto data = GetCommand<LoadGameDataCommand>();
    // A join over one source, used to put the steps in order: nothing in LoadOtherBalance starts
    // until the game data is in.
    Join({Keep(data, data->GetObservableExecute())}, [this] { LoadOtherBalance(); });
}

void LoadGameBalanceCommand::LoadOtherBalance() {
    std::vector<rx::Observable<rx::Unit>> groups;
    groups.push_back(LoadGameBalance());
    groups.push_back(LoadCityMap());
    groups.push_back(LoadUi());
    groups.push_back(LoadOrderDesk());
    Join(std::move(groups), [this] {
        // Keeps Release to one call, to match the single Retain in Execute.
        if (!m_released) {
            m_released = true;
            Release();
        }
    });
}

// Starts twelve steps without waiting between them. The group's completion is returned at once and
// fires when the last of the twelve is done.
rx::Observable<rx::Unit> LoadGameBalanceCommand::LoadGameBalance() {
    auto group = std::make_shared<GroupStep>();
    m_groups.push_back(group);
    std::vector<rx::Observable<rx::Unit>> steps;
    steps.push_back(LoadBalance<IDailyQuestsData>());
    steps.push_back(LoadBalance<IWeeklyQuestsData>());
    steps.push_back(LoadBalance<ILevelQuestsData>());
    steps.push_back(InitSwapBuildingData());
    const auto timers = GetCommand<StartTimersServiceCommand>();
    steps.push_back(Keep(timers, timers->GetObservableExecute()));
    const auto unlocks = GetCommand<LoadPlayerBuildingsUnlockCommand>();
    steps.push_back(Keep(unlocks, unlocks->GetObservableExecute()));
    const auto rewards = GetCommand<LoadBuildingRewardsCommand>();
    steps.push_back(Keep(rewards, rewards->GetObservableExecute()));
    const auto tutorial = GetCommand<InitTutorialDataCommand>();
    // This step is started through a static call that takes its shared pointer and returns nothing
    // used here, so its completion is fetched separately below.
    InitTutorialDataCommand::Execute(tutorial);
    steps.push_back(Keep(tutorial, tutorial->Completion()));
    steps.push_back(Skip("InitCharactersDataCommand", "the character data"));
    steps.push_back(Skip("InitCharactersInfoCommand", "the character info"));
    steps.push_back(InitDiscoveryData());
    const auto workers = GetCommand<InitWorkersServiceCommand>();
    steps.push_back(Keep(workers, workers->GetObservableExecute()));
    // A plain pointer is enough: m_groups owns the group, and Join runs the callback only while
    // the command is alive.
    GroupStep* end = group.get();
    Join(std::move(steps), [end] { end->Done(); });
    return group->Completion();
}

rx::Observable<rx::Unit> LoadGameBalanceCommand::InitSwapBuildingData() {
    const auto step = MakeLoadingStep<InitSwapBuildingDataStep>(*m_binder);
    rx::Observable<rx::Unit> done = step->Completion();
    if (step->jBuildingService == nullptr) {
        step->Done();
        return Keep(step, std::move(done));
    }
    // Held weakly, so a callback the service still keeps after the run does not keep the step
    // alive.
    std::weak_ptr<InitSwapBuildingDataStep> weak = step;
    step->jBuildingService->InitSwapBuildingsData([weak] {
        if (const auto alive = weak.lock()) {
            alive->Done();
        }
    });
    return Keep(step, std::move(done));
}

rx::Observable<rx::Unit> LoadGameBalanceCommand::InitDiscoveryData() {
    const auto step = MakeLoadingStep<InitDiscoveryDataStep>(*m_binder);
    rx::Observable<rx::Unit> done = step->Completion();
    std::weak_ptr<InitDiscoveryDataStep> weak = step;
    // The step ends in this callback, so the whole balance group waits for the discovery service's
    // answer.
    step->jDiscoveryService->UploadDiscoveryData([weak] {
        if (const auto alive = weak.lock()) {
            alive->Done();
        }
    });
    return Keep(step, std::move(done));
}

// Works in two stages: the start city is loaded first, then quests, achievements and clouds start
// together. The group's completion is handed out before the second stage exists, so the outer join
// can already wait on it.
rx::Observable<rx::Unit> LoadGameBalanceCommand::LoadCityMap() {
    auto group = std::make_shared<GroupStep>();
    m_groups.push_back(group);
    const auto startCity = GetCommand<LoadStartCityMapCommand>();
    GroupStep* end = group.get();
    Join({Keep(startCity, startCity->GetObservableExecute())}, [this, end] {
        std::vector<rx::Observable<rx::Unit>> player;
        const auto quests = GetCommand<LoadUserQuestDataCommand>();
        player.push_back(Keep(quests, quests->GetObservableExecute()));
        // Without a binding for the achievements data a skipped step takes the place of the real
        // one, so the join below still has three sources.
        if (m_binder->HasBinding<IUserAchievementsData>()) {
            const auto achievements = GetCommand<LoadUserAchievementsCommand>();
            player.push_back(Keep(achievements, achievements->GetObservableExecute()));
        } else {
            player.push_back(Skip("LoadUserAchievementsCommand", "the player's achievements"));
        }
        const auto clouds = GetCommand<CommandLoadClouds>();
        player.push_back(Keep(clouds, clouds->GetObservableExecute()));
        Join(std::move(player), [end] { end->Done(); });
    });
    return group->Completion();
}

// One step makes up this group, so its completion stands for the group and no GroupStep is needed;
// LoadOrderDesk does the same.
rx::Observable<rx::Unit> LoadGameBalanceCommand::LoadUi() {
    return Skip("LoadPanelPrefabsCommand", "the panel templates");
}

rx::Observable<rx::Unit> LoadGameBalanceCommand::LoadOrderDesk() {
    const auto orders = GetCommand<CommandLoadPlayerOrders>();
    return Keep(orders, orders->GetObservableExecute());
}

}  // namespace fd
