#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/startup/LoadingStep.h"
#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class IMemoryObserver;

// Start-up command: loads the balance data by endpoint (LoadGameDataCommand), then runs four
// groups of loading steps at the same time (the balance catalogues, the start city with the
// player's quests, achievements and clouds, the panel templates, the order history) and releases
// once all four have finished. Each run makes its own steps. Main thread only.
class LoadGameBalanceCommand final : public AGameCommand {
public:
    static constexpr const char* kMemoryStage = "LoadGameBalanceCommand";

    void Inject(ioc::Injector& in);
    void Execute() override;

    // A new step of type T, injected from the context.
    template <typename T>
    std::shared_ptr<T> GetCommand() {
        return MakeLoadingStep<T>(*m_binder);
    }

    IMemoryObserver* jMemoryObserver = nullptr;

private:
    void LoadHashBalance();
    void LoadOtherBalance();
    rx::Observable<rx::Unit> LoadGameBalance();
    // The building service's swaps ("InitSwapBuildingData"): it sends its request and ends at once.
    rx::Observable<rx::Unit> InitSwapBuildingData();
    // The discoveries ("InitDiscoveryData"): ends once the server's answer is in.
    rx::Observable<rx::Unit> InitDiscoveryData();
    rx::Observable<rx::Unit> LoadCityMap();
    rx::Observable<rx::Unit> LoadUi();
    rx::Observable<rx::Unit> LoadOrderDesk();
    // The loading step of the balance data set T.
    template <typename T>
    rx::Observable<rx::Unit> LoadBalance();
    // A step that is not built yet: logged and done at once.
    rx::Observable<rx::Unit> Skip(const char* name, const char* what);
    // Keeps `step` until the run ends and gives its completion.
    rx::Observable<rx::Unit> Keep(std::shared_ptr<LoadingStep> step, rx::Observable<rx::Unit> completion);
    // Runs `then` once `sources` have all completed, while the command is alive.
    void Join(std::vector<rx::Observable<rx::Unit>> sources, std::function<void()> then);

    ioc::InjectionBinder* m_binder = nullptr;
    std::vector<std::shared_ptr<LoadingStep>> m_steps;
    std::vector<std::shared_ptr<LoadingStep>> m_groups;
    std::vector<rx::Disposable> m_joins;
    bool m_released = false;
};

}  // namespace fd
