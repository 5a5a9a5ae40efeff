// Costs of the messaging and injection paths that every subsystem takes. Each goal reports the
// figure it measured and the bound it must stay under, both in nanoseconds: `measured` and `goal`.
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"

#include <benchmark/benchmark.h>

namespace {

// Runs `work` for the benchmark's iterations and reports the nanoseconds per unit (an iteration
// does `unitsPerIteration` units) against the goal.
template <typename Work>
void MeasureGoal(benchmark::State& state, double unitsPerIteration, double goalNs, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        work();
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    const double units = static_cast<double>(state.iterations()) * unitsPerIteration;
    state.counters["measured"] = units > 0 ? elapsed.count() / units : 0.0;
    state.counters["goal"] = goalNs;
}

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

// The goals' listeners each count into a counter of their own, so that what is measured is the
// dispatch rather than a chain of additions to one memory cell.
void AddCountingListeners(TickSignal& signal, std::vector<long long>& counters) {
    for (long long& counter : counters) {
        signal.AddListener([&counter](int value) { counter += value; }).Forget();
    }
}

// Goal: a dispatch to one listener under 5 ns.
void GoalSignalDispatchOneListener(benchmark::State& state) {
    TickSignal signal;
    std::vector<long long> counters(1);
    AddCountingListeners(signal, counters);
    MeasureGoal(state, 1.0, 5.0, [&] {
        signal.Dispatch(1);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(GoalSignalDispatchOneListener);

// Goal: a dispatch to 100 listeners under 2 ns per listener.
void GoalSignalDispatchPerListenerOfHundred(benchmark::State& state) {
    constexpr int kListeners = 100;
    TickSignal signal;
    std::vector<long long> counters(kListeners);
    AddCountingListeners(signal, counters);
    MeasureGoal(state, kListeners, 2.0, [&] {
        signal.Dispatch(1);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(GoalSignalDispatchPerListenerOfHundred);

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

// Services of their own type each, so that the binder holds a table the size of a small game's
// rather than the one entry a lookup would find at once.
template <int N>
class Service {
public:
    int value = N;
};

template <int... N>
void BindServices(fd::ioc::InjectionBinder& binder, std::integer_sequence<int, N...> /*unused*/) {
    (binder.Bind<Service<N>>().ToSingleton(), ...);
}

constexpr int kServices = 120;

void BindGameSizedTable(fd::ioc::InjectionBinder& binder) {
    BindServices(binder, std::make_integer_sequence<int, kServices>{});
    binder.Bind<IClock>().To<Clock>().ToSingleton().ToName("wall");
    binder.Bind<IClock>().To<Clock>().ToSingleton();
}

// Goal: a single instance that exists resolved through the container under 30 ns: the object a
// non-owning member receives, which the container keeps alive.
void GoalResolveSingleton(benchmark::State& state) {
    fd::ioc::InjectionBinder binder;
    BindGameSizedTable(binder);
    (void)binder.GetInstance<IClock>();
    MeasureGoal(state, 1.0, 30.0, [&] { benchmark::DoNotOptimize(&binder.Get<IClock>()); });
}
BENCHMARK(GoalResolveSingleton);

// The same request for a shared handle (a reference count taken and dropped, under the lock).
void ResolveSingletonAsSharedHandle(benchmark::State& state) {
    fd::ioc::InjectionBinder binder;
    BindGameSizedTable(binder);
    (void)binder.GetInstance<IClock>();
    MeasureGoal(state, 1.0, 30.0, [&] { benchmark::DoNotOptimize(binder.GetInstance<IClock>()); });
}
BENCHMARK(ResolveSingletonAsSharedHandle);

class FiveMembers {
public:
    void Inject(fd::ioc::Injector& in) { in(jClock)(jFirst)(jSecond)(jThird)(jFourth); }
    IClock* jClock = nullptr;
    Service<3>* jFirst = nullptr;
    Service<30>* jSecond = nullptr;
    Service<60>* jThird = nullptr;
    std::shared_ptr<Service<90>> jFourth;
};

// Goal: an object with five injected members created and injected (and released) under 1 µs.
void GoalCreateWithFiveMembers(benchmark::State& state) {
    fd::ioc::InjectionBinder binder;
    BindGameSizedTable(binder);
    binder.Bind<FiveMembers>().To<FiveMembers>();
    (void)binder.GetInstance<FiveMembers>();
    MeasureGoal(state, 1.0, 1000.0, [&] { benchmark::DoNotOptimize(binder.GetInstance<FiveMembers>()); });
}
BENCHMARK(GoalCreateWithFiveMembers);

}  // namespace
