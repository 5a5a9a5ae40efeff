#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/types/Result.h"
#include "platform/signals/Signal.h"

namespace fd {

// Why an answer could not be converted: the request path it belonged to (may be empty) and the
// reason. Neither holds the answer itself.
struct DeserializationFailure {
    std::string path;
    std::string reason;
};

// The game's one JSON text serializer.
//
// The template operations are defined in StringSerializerJson.h, which the .cpp files that call
// them include (it brings the JSON library).
//
// Threads: DeserializeAsync converts on a worker; every result -- value or failure -- comes back
// through the completion queue, and the main thread runs one completion per frame tick
// (JsonStringSerializer::DispatcherWorker), in the order in which the workers finished. At most one
// conversion of a serializer runs at a time, on any thread.
class IStringSerializer {
public:
    using FailureCallback = std::function<void(const DeserializationFailure&)>;

    IStringSerializer() = default;
    IStringSerializer(const IStringSerializer&) = delete;
    IStringSerializer& operator=(const IStringSerializer&) = delete;
    virtual ~IStringSerializer() = default;

    // The indented JSON of `value`; a member that would lead back to an object already being
    // written is left out. Under the conversion lock.
    template <typename T>
    Result<std::string> Serialize(const T& value);

    // Converts `text` into a T on the calling thread, under the conversion lock.
    template <typename T>
    Result<T> Deserialize(std::string_view text);

    // Starts the conversion on a worker and returns at once. On success `onSuccess` (when set)
    // receives the value on the main thread at a later tick. A failure never reaches `onSuccess`:
    // it is logged with `path` and the reason (never the answer), raised on ConversionFailed(), and
    // handed to `onFailure` when set -- all at a later tick on the main thread.
    template <typename T>
    void DeserializeAsync(std::string text, std::function<void(T)> onSuccess, FailureCallback onFailure = {},
                          std::string path = {});

    // Every failed asynchronous conversion, for the central error handler. Main thread.
    virtual signals::Signal<DeserializationFailure>& ConversionFailed() = 0;

    // Completions waiting for their tick.
    virtual std::size_t PendingCompletions() const = 0;

protected:
    // What a worker hands back: the main-thread work that delivers the value, or a failure.
    struct Outcome {
        std::function<void()> deliver;
        bool failed = false;
        DeserializationFailure failure;
        FailureCallback onFailure;
    };

    // Runs `work` on this thread under the conversion lock.
    virtual void RunExclusive(const std::function<void()>& work) = 0;
    // Runs `conversion` on a worker under the conversion lock and queues its outcome.
    virtual void StartConversion(std::function<Outcome()> conversion, std::string path,
                                 FailureCallback onFailure) = 0;
};

}  // namespace fd
