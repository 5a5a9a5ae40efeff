#include "data/serialization/JsonStringSerializer.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConversionLog.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tasks/WorkerPool.h"

namespace fd {

JsonStringSerializer::JsonStringSerializer()
    : m_shared(std::make_shared<Shared>()), m_converters(std::make_shared<SerializationConverters>()) {}

JsonStringSerializer::~JsonStringSerializer() {
    if (m_factory) {
        m_factory->Invalidate();
    }
}

void JsonStringSerializer::Inject(ioc::Injector& in) {
    in(jWorkerPool);
    MakeModelsWith(in.Binder());
}

void JsonStringSerializer::MakeModelsWith(ioc::InjectionBinder& binder) {
    if (m_factory) {
        m_factory->Invalidate();
    }
    m_factory = std::make_shared<ModelFactory>(binder);
    m_converters = SerializationConverters::SharedOf(binder);
    // Someone may keep the serializer past its context: the factory still ends with the context.
    binder.WhenDisposed([factory = std::weak_ptr<ModelFactory>(m_factory)] {
        if (const std::shared_ptr<ModelFactory> alive = factory.lock()) {
            alive->Invalidate();
        }
    });
}

std::size_t JsonStringSerializer::PendingCompletions() const {
    const std::lock_guard lock(m_shared->locker);
    return static_cast<std::size_t>(std::count_if(m_shared->queue.begin(), m_shared->queue.end(),
                                                  [](const Pending& entry) { return !entry.dropped; }));
}

void JsonStringSerializer::SealConverters() const {
    m_converters->Seal();
}

void JsonStringSerializer::RunExclusive(const std::function<void(ConversionContext&)>& work) {
    SealConverters();
    const std::lock_guard lock(m_shared->classLocker);
    ConversionContext context(*m_converters, m_factory.get(), false);
    work(context);
}

std::vector<ConversionLog::Line> JsonStringSerializer::Convert(Conversion& conversion, ModelFactory* factory,
                                                               const SerializationConverters& converters) {
    ConversionContext context(converters, factory, true, ConversionContext::Lines::Collect);
    try {
        conversion.Convert(context);
    } catch (const std::exception& error) {
        conversion.failed = true;
        conversion.failure = DeserializationFailure{conversion.path, error.what()};
    } catch (...) {
        conversion.failed = true;
        conversion.failure = DeserializationFailure{conversion.path, "unknown error"};
    }
    return context.TakeLines();
}

void JsonStringSerializer::ReportFailure(Conversion& conversion) {
    const DeserializationFailure& failure = conversion.failure;
    FD_LOG_ERROR(LoggingChannel::Core, "JsonStringSerializer.DeserializationWorker : " + failure.path +
                                           ". Error: " + failure.reason);
    m_conversionFailed.Dispatch(failure);
    if (conversion.onFailure) {
        conversion.onFailure(failure);
    }
}

namespace {

// Gives up the entry of a worker job that the pool drops without running it.
template <typename SharedState, typename Entry>
class DroppedJobGuard {
public:
    DroppedJobGuard(std::shared_ptr<SharedState> shared, Entry* entry)
        : m_shared(std::move(shared)), m_entry(entry) {}
    DroppedJobGuard(const DroppedJobGuard&) = default;
    DroppedJobGuard(DroppedJobGuard&& other) noexcept
        : m_shared(std::move(other.m_shared)), m_entry(std::exchange(other.m_entry, nullptr)) {}
    DroppedJobGuard& operator=(const DroppedJobGuard&) = delete;
    DroppedJobGuard& operator=(DroppedJobGuard&&) = delete;
    ~DroppedJobGuard() {
        if (m_entry != nullptr && m_shared) {
            const std::lock_guard lock(m_shared->locker);
            m_entry->dropped = true;
            m_entry->done = true;
            m_shared->doneEntries.fetch_add(1, std::memory_order_release);
        }
    }
    // The job runs: the entry is its own from now on.
    Entry* Take() { return std::exchange(m_entry, nullptr); }
    SharedState& State() const { return *m_shared; }

private:
    std::shared_ptr<SharedState> m_shared;
    Entry* m_entry;
};

}  // namespace

void JsonStringSerializer::StartConversion(std::unique_ptr<Conversion> conversion, bool inlineAllowed) {
    SealConverters();
    if (inlineAllowed) {
        std::unique_lock exclusive(m_shared->classLocker, std::try_to_lock);
        if (exclusive.owns_lock()) {
            // Cheaper here than a worker's hand-over; delivered at a tick all the same, behind
            // every conversion started before it.
            Pending entry;
            entry.lines = Convert(*conversion, m_factory.get(), *m_converters);
            exclusive.unlock();
            entry.conversion = std::move(conversion);
            entry.done = true;
            const std::lock_guard lock(m_shared->locker);
            m_shared->queue.push_back(std::move(entry));
            m_shared->doneEntries.fetch_add(1, std::memory_order_release);
            return;
        }
    }
    Pending* entry = nullptr;
    {
        const std::lock_guard lock(m_shared->locker);
        m_shared->queue.emplace_back();
        entry = &m_shared->queue.back();
        if (jWorkerPool == nullptr) {
            // A wiring mistake; the caller still hears of it at a later tick, as of any failure.
            conversion->failed = true;
            conversion->failure =
                DeserializationFailure{conversion->path, "the serializer has no worker pool"};
            entry->conversion = std::move(conversion);
            entry->done = true;
            m_shared->doneEntries.fetch_add(1, std::memory_order_release);
            return;
        }
        entry->conversion = std::move(conversion);
    }
    // The factory and the sealed registry are taken here, on the main thread: the worker makes its
    // models through this context only, and reads a registry that no one writes any more.
    jWorkerPool->Run([guard = DroppedJobGuard<Shared, Pending>(m_shared, entry), factory = m_factory,
                      converters = std::shared_ptr<const SerializationConverters>(m_converters)]() mutable {
        Pending* const own = guard.Take();
        Shared& shared = guard.State();
        std::vector<ConversionLog::Line> lines;
        {
            const std::lock_guard exclusive(shared.classLocker);
            lines = Convert(*own->conversion, factory.get(), *converters);
        }
        const std::lock_guard lock(shared.locker);
        own->lines = std::move(lines);
        own->done = true;
        shared.doneEntries.fetch_add(1, std::memory_order_release);
    });
}

void JsonStringSerializer::DispatcherWorker() {
    // Most frames have nothing done: they do not take the lock. An entry marked done after this
    // read is delivered at the next tick, as if its conversion had ended a moment later.
    if (m_shared->doneEntries.load(std::memory_order_acquire) == 0) {
        return;
    }
    Pending entry;
    {
        const std::lock_guard lock(m_shared->locker);
        std::deque<Pending>& queue = m_shared->queue;
        while (!queue.empty() && queue.front().dropped) {
            queue.pop_front();
            m_shared->doneEntries.fetch_sub(1, std::memory_order_relaxed);
        }
        if (queue.empty() || !queue.front().done) {
            return;
        }
        entry = std::move(queue.front());
        queue.pop_front();
        m_shared->doneEntries.fetch_sub(1, std::memory_order_relaxed);
    }
    // Run outside the queue lock: a completion may start conversions or tick again.
    try {
        ConversionLog::Replay(entry.lines);
        if (entry.conversion->failed) {
            ReportFailure(*entry.conversion);
        } else {
            entry.conversion->Deliver();
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        std::string text = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            text = exception.what();
        } catch (...) {
        }
        FD_LOG_EXCEPTION(error, LoggingChannel::Debug);
        FD_LOG_ERROR(LoggingChannel::Core, "JsonStringSerializer Exception:\n" + text);
        m_completionFailed.Dispatch(text);
    }
}

}  // namespace fd
