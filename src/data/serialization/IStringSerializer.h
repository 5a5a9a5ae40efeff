#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/signals/Signal.h"
#include "vocabulary/Result.h"

namespace fd {

class ConversionContext;

namespace detail {
template <typename T, typename Text>
class TypedConversion;
}  // namespace detail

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
// Threads: DeserializeAsync converts on a worker, DeserializeAnswer converts a small text at once on
// the calling thread (when no other conversion runs) and a larger one on a worker; every result --
// value or failure -- comes back through the completion queue, and the main thread runs one
// completion per frame tick (JsonStringSerializer::DispatcherWorker), in the order in which the
// conversions were started: a result waits for the results of the conversions started before it.
// At most one conversion of a serializer runs at a time, on any thread.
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
    // The same for JSON the caller has parsed already.
    template <typename T>
    Result<T> DeserializeParsed(const nlohmann::json& json);

    // Starts the conversion on a worker and returns at once. On success `onSuccess` (when set)
    // receives the value, moved, on the main thread at a later tick. A failure never reaches
    // `onSuccess`: it is logged with `path` and the reason (never the answer), raised on
    // ConversionFailed(), and handed to `onFailure` when set -- all at a later tick on the main
    // thread. The text is taken over (move it in) and released once read.
    template <typename T>
    void DeserializeAsync(std::string text, std::function<void(T)> onSuccess, FailureCallback onFailure = {},
                          std::string path = {});

    // DeserializeAsync for a server answer: a text of at most kInlineAnswerBytes is converted at
    // once on the calling thread when no other conversion runs (a worker's fixed cost is larger
    // than the conversion), a longer one on a worker. Either way the result is delivered as
    // DeserializeAsync delivers it: at a later tick, in the order the conversions were started.
    template <typename T>
    void DeserializeAnswer(std::string text, std::function<void(T)> onSuccess, FailureCallback onFailure = {},
                           std::string path = {});
    // The same for a text the caller shares; the conversion lets go of it once read.
    template <typename T>
    void DeserializeAnswer(std::shared_ptr<const std::string> text, std::function<void(T)> onSuccess,
                           FailureCallback onFailure = {}, std::string path = {});

    // The longest answer DeserializeAnswer converts on the calling thread. Measured: handing an
    // answer to a worker costs the main thread about 8 to 11 us (and the answer a thread wake-up),
    // reading it at once about 12 us up to 512 bytes, 24 us at 1 KB and 60 us at 2 KB.
    static constexpr std::size_t kInlineAnswerBytes = 1024;

    // Every failed asynchronous conversion, for the central error handler. Main thread.
    virtual signals::Signal<DeserializationFailure>& ConversionFailed() = 0;

    // Completions waiting for their tick.
    virtual std::size_t PendingCompletions() const = 0;

protected:
    // One asynchronous conversion: made on the calling thread, converted (Convert, under the
    // conversion lock) inline or on a worker, and delivered or reported on the main thread, where
    // it is also destroyed, so that what its callbacks hold is released there.
    class Conversion {
    public:
        Conversion(FailureCallback failureCallback, std::string answerPath)
            : onFailure(std::move(failureCallback)), path(std::move(answerPath)) {}
        Conversion(const Conversion&) = delete;
        Conversion& operator=(const Conversion&) = delete;
        virtual ~Conversion() = default;

        // Reads the text into the value within `context`; a failure is left in `failed` and
        // `failure` (or thrown).
        virtual void Convert(ConversionContext& context) = 0;
        // Hands the value to the success callback. Main thread, only after a successful Convert.
        virtual void Deliver() = 0;

        FailureCallback onFailure;
        std::string path;
        bool failed = false;
        DeserializationFailure failure;
    };

    // Runs `work` on this thread under the conversion lock, with a context over the serializer's
    // game context whose lines are logged at once.
    virtual void RunExclusive(const std::function<void(ConversionContext&)>& work) = 0;
    // Converts on a worker, or at once on this thread when `inlineAllowed` and no conversion
    // runs, and queues the delivery in the order of the calls.
    virtual void StartConversion(std::unique_ptr<Conversion> conversion, bool inlineAllowed) = 0;

private:
    template <typename T, typename Text>
    friend class detail::TypedConversion;

    template <typename T, typename Text>
    void StartTypedConversion(Text text, std::function<void(T)> onSuccess, FailureCallback onFailure,
                              std::string path, bool inlineAllowed);
};

}  // namespace fd
