#include "data/serialization/JsonStringSerializer.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/logging/Logging.h"
#include "data/serialization/ConversionLog.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tasks/WorkerPool.h"

namespace fd {

JsonStringSerializer::JsonStringSerializer() : m_shared(std::make_shared<Shared>()) {}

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
    // Someone may keep the serializer past its context: the factory still ends with the context.
    binder.WhenDisposed([factory = std::weak_ptr<ModelFactory>(m_factory)] {
        if (const std::shared_ptr<ModelFactory> alive = factory.lock()) {
            alive->Invalidate();
        }
    });
}

std::size_t JsonStringSerializer::PendingCompletions() const {
    const std::lock_guard lock(m_shared->locker);
    return m_shared->queue.size();
}

void JsonStringSerializer::RunExclusive(const std::function<void()>& work) {
    const std::lock_guard lock(m_shared->classLocker);
    const ModelFactory::Scope scope(m_factory.get());
    work();
}

std::function<void()> JsonStringSerializer::MakeFailureCompletion(JsonStringSerializer* owner,
                                                                  DeserializationFailure failure,
                                                                  FailureCallback onFailure) {
    return [owner, failure = std::move(failure), onFailure = std::move(onFailure)] {
        FD_LOG_ERROR(LoggingChannel::Core, "JsonStringSerializer.DeserializationWorker : " + failure.path +
                                               ". Error: " + failure.reason);
        owner->m_conversionFailed.Dispatch(failure);
        if (onFailure) {
            onFailure(failure);
        }
    };
}

void JsonStringSerializer::StartConversion(std::function<Outcome()> conversion, std::string path,
                                           FailureCallback onFailure) {
    if (jWorkerPool == nullptr) {
        // A wiring mistake; the caller still hears of it at a later tick, as of any failure.
        const std::lock_guard lock(m_shared->locker);
        m_shared->queue.push_back(MakeFailureCompletion(
            this, DeserializationFailure{std::move(path), "the serializer has no worker pool"},
            std::move(onFailure)));
        return;
    }
    std::shared_ptr<Shared> shared = m_shared;
    // Taken here, on the main thread: the worker makes its models through this context only.
    std::shared_ptr<ModelFactory> factory = m_factory;
    jWorkerPool->Run([owner = this, shared = std::move(shared), factory = std::move(factory),
                      conversion = std::move(conversion), path = std::move(path),
                      onFailure = std::move(onFailure)]() mutable {
        Outcome outcome;
        std::vector<ConversionLog::Line> lines;
        {
            ConversionLog::Collect collect;
            try {
                const std::lock_guard lock(shared->classLocker);
                const ModelFactory::Scope scope(factory.get());
                outcome = conversion();
            } catch (const std::exception& error) {
                outcome = Outcome{};
                outcome.failed = true;
                outcome.failure = DeserializationFailure{path, error.what()};
            } catch (...) {
                outcome = Outcome{};
                outcome.failed = true;
                outcome.failure = DeserializationFailure{path, "unknown error"};
            }
            lines = collect.Take();
        }
        conversion = nullptr;
        std::function<void()> completion;
        if (outcome.failed) {
            completion = [lines = std::move(lines),
                          report =
                              MakeFailureCompletion(owner, std::move(outcome.failure), std::move(onFailure)),
                          discarded = std::move(outcome.deliver)] {
                ConversionLog::Replay(lines);
                report();
            };
        } else {
            completion = [lines = std::move(lines), deliver = std::move(outcome.deliver),
                          discarded = std::move(onFailure)] {
                ConversionLog::Replay(lines);
                if (deliver) {
                    deliver();
                }
            };
        }
        const std::lock_guard lock(shared->locker);
        shared->queue.push_back(std::move(completion));
    });
}

void JsonStringSerializer::DispatcherWorker() {
    std::function<void()> completion;
    {
        const std::lock_guard lock(m_shared->locker);
        if (m_shared->queue.empty()) {
            return;
        }
        completion = std::move(m_shared->queue.front());
        m_shared->queue.pop_front();
    }
    // Run outside the queue lock: a completion may start conversions or tick again.
    try {
        completion();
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
