// Costs of the messaging and injection paths that every subsystem takes.
#include <memory>

#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"

#include <benchmark/benchmark.h>

namespace {

class TickSignal : public fd::signals::Signal<int> {};

void SignalDispatch(benchmark::State& state) {
    TickSignal signal;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        signal.AddListener([&sum](int value) { sum += value; }).Forget();
    }
    for (auto _ : state) {
        signal.Dispatch(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SignalDispatch)->Arg(1)->Arg(10)->Arg(100);

class IClock {
public:
    IClock() = default;
    IClock(const IClock&) = delete;
    IClock& operator=(const IClock&) = delete;
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};

class Clock final : public IClock {
public:
    int Now() const override { return 1; }
};

class Model {
public:
    void Inject(fd::ioc::Injector& in) { in(jClock); }
    IClock* jClock = nullptr;
};

void ResolveSingleton(benchmark::State& state) {
    fd::ioc::InjectionBinder binder;
    binder.Bind<IClock>().To<Clock>().ToSingleton();
    for (auto _ : state) {
        benchmark::DoNotOptimize(binder.GetInstance<IClock>());
    }
}
BENCHMARK(ResolveSingleton);

void CreatePerRequestInstance(benchmark::State& state) {
    fd::ioc::InjectionBinder binder;
    binder.Bind<IClock>().To<Clock>().ToSingleton();
    binder.Bind<Model>().To<Model>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(binder.GetInstance<Model>());
    }
}
BENCHMARK(CreatePerRequestInstance);

}  // namespace
