#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/serialization/ConversionLog.h"
#include "data/serialization/IStringSerializer.h"
#include "platform/signals/Signal.h"

namespace fd {

class ModelFactory;
class SerializationConverters;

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
// worker never holds both. Each conversion takes its place in the completion queue when it is
// started and is marked done once read, inline or on a worker. DispatcherWorker is the per-frame
// entry point (the application wires it to UpdateTickSignal): it delivers the oldest conversion
// when that one is done, one per call; a later one that is done waits for it. A completion that
// throws is logged and raised on CompletionFailed (the application shows the restart popup,
// reports it to analytics and sends the problem report from there); the queue goes on at the next
// tick. A conversion whose worker job the pool drops at its own end gives up its place unheard.
//
// The queue and its locks live in a shared state that running conversions keep alive, so the
// serializer may be destroyed while a worker still converts: the late result is dropped.
// Completions still queued at destruction are dropped with it.
//
// Models are made through the serializer's ModelFactory over the binder that injected it (its
// own context): each conversion takes the factory with it to the worker, and the context's end
// (or the destructor, if that comes first) invalidates it, so a conversion that outlives the context fails
// instead of reaching the context's binder after its end, or another context's. A conversion run
// inline is served as on a worker (it makes no single instance), so its result does not depend on
// where it ran.
//
// The converters are the registry of the same context (SerializationConverters::Of the binder),
// which the serializer holds from MakeModelsWith on (a registry of its own before that). The subsystems
// register theirs while they bind; the serializer seals the registry on the main thread before it starts its
// first conversion (and before Serialize), so every worker reads a complete registry that no one writes any
// more, and a registration that comes later throws instead of being missed by the conversions under way.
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

    // The converter registry of the serializer's context; registrations only before the first
    // conversion.
    SerializationConverters& Converters() { return *m_converters; }

    signals::Signal<DeserializationFailure>& ConversionFailed() override { return m_conversionFailed; }
    // The text of an exception that escaped a completion.
    signals::Signal<std::string>& CompletionFailed() { return m_completionFailed; }
    // Conversions started and not delivered yet (those still being read included).
    std::size_t PendingCompletions() const override;

    tasks::WorkerPool* jWorkerPool = nullptr;  // not owned

protected:
    void RunExclusive(const std::function<void(ConversionContext&)>& work) override;
    void StartConversion(std::unique_ptr<Conversion> conversion, bool inlineAllowed) override;

private:
    // A conversion's place in the completion queue.
    struct Pending {
        std::unique_ptr<Conversion> conversion;
        std::vector<ConversionLog::Line> lines;
        bool done = false;     // read (or failed); written under the queue lock
        bool dropped = false;  // its worker job never ran
    };
    struct Shared {
        mutable std::mutex locker;  // guards queue and the flags of its entries
        std::mutex classLocker;     // one conversion at a time
        // Entries are only added at the back and taken from the front, so a worker may keep a
        // pointer to its own entry while it converts.
        std::deque<Pending> queue;
        // Entries of the queue that are done (or dropped): written under the queue lock, read
        // without it by the per-frame tick, which has nothing to deliver while it is 0.
        std::atomic<std::size_t> doneEntries{0};
    };

    // Seals the converter registry of the factory. Main thread.
    void SealConverters() const;
    // Reads `conversion` with the conversion lock held by the caller, collecting its log lines.
    static std::vector<ConversionLog::Line> Convert(Conversion& conversion, ModelFactory* factory,
                                                    const SerializationConverters& converters);
    // Logs and reports a failed conversion. Main thread.
    void ReportFailure(Conversion& conversion);

    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<ModelFactory> m_factory;                // null until a binder is given
    std::shared_ptr<SerializationConverters> m_converters;  // never null
    signals::Signal<DeserializationFailure> m_conversionFailed;
    signals::Signal<std::string> m_completionFailed;
};

}  // namespace fd
