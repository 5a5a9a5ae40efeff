#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "data/serialization/IStringSerializer.h"
#include "platform/signals/Signal.h"

namespace fd {

class ModelFactory;

namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc
namespace tasks {
class WorkerPool;
}

// IStringSerializer over the converter registry, bound as a single instance.
//
// Two locks: one around the completion queue, one that lets only one conversion run at a time; a
// worker never holds both. DispatcherWorker is the per-frame entry point (the application wires it
// to UpdateTickSignal): it takes the oldest completion out of the queue and runs it, one per
// call. A completion that throws is logged and raised on CompletionFailed (the application shows
// the restart popup, reports it to analytics and sends the problem report from there); the queue
// goes on at the next tick.
//
// The queue and its locks live in a shared state that running conversions keep alive, so the
// serializer may be destroyed while a worker still converts: the late result is dropped.
// Completions still queued at destruction are dropped with it.
//
// Models are made through the serializer's ModelFactory over the binder that injected it (its
// own context): each conversion takes the factory with it to the worker, and the context's end
// (or the destructor, if that comes first) invalidates it, so a conversion that outlives the context fails
// instead of reaching the context's binder after its end, or another context's.
class JsonStringSerializer final : public IStringSerializer {
public:
    JsonStringSerializer();
    ~JsonStringSerializer() override;

    void Inject(ioc::Injector& in);

    // Makes models through `binder` from now on (Inject does it with the injecting binder).
    // Main thread, before the first conversion.
    void MakeModelsWith(ioc::InjectionBinder& binder);

    // Main thread, once per frame.
    void DispatcherWorker();

    signals::Signal<DeserializationFailure>& ConversionFailed() override { return m_conversionFailed; }
    // The text of an exception that escaped a completion.
    signals::Signal<std::string>& CompletionFailed() { return m_completionFailed; }
    std::size_t PendingCompletions() const override;

    tasks::WorkerPool* jWorkerPool = nullptr;  // not owned

protected:
    void RunExclusive(const std::function<void()>& work) override;
    void StartConversion(std::function<Outcome()> conversion, std::string path,
                         FailureCallback onFailure) override;

private:
    struct Shared {
        mutable std::mutex locker;  // guards queue
        std::mutex classLocker;     // one conversion at a time
        std::deque<std::function<void()>> queue;
    };

    // Builds (on any thread) the completion that reports a failure; it runs only from `owner`'s
    // DispatcherWorker, so `owner` is alive whenever it runs.
    static std::function<void()> MakeFailureCompletion(JsonStringSerializer* owner,
                                                       DeserializationFailure failure,
                                                       FailureCallback onFailure);

    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<ModelFactory> m_factory;  // null until a binder is given
    signals::Signal<DeserializationFailure> m_conversionFailed;
    signals::Signal<std::string> m_completionFailed;
};

}  // namespace fd
