#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/logging/LoggingChannel.h"
#include "data/serialization/ConversionLog.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

class ModelFactory;
class SerializationConverters;

// What one conversion reads through: the game context's models (through the serializer's
// ModelFactory), the context's converter registry (the factory's, or the one given; a context with
// neither reads through the library's built-in converters only) and where its log lines go. Whoever starts a
// conversion makes one and hands it to every reader that builds injected models or reads polymorphic records;
// a reader never looks one up, so a conversion taken to a worker carries its context with it and two
// conversions on one thread never share one.
//
// As an IInstanceProvider it serves the factory's instances as this conversion may have them: a
// context made `asWorker` (every conversion of the serializer, inline or not) never makes a single
// instance. Without a factory nothing can be made: Make returns null, GetInstance throws.
class ConversionContext final : public ioc::IInstanceProvider {
public:
    enum class Lines {
        LogAtOnce,  // the game's log, on the thread the conversion runs on (the main thread)
        Collect,    // kept for the owner to replay on the main thread (TakeLines)
    };

    // A context that makes nothing and logs at once: for records read outside the serializer.
    ConversionContext();
    // Reads through the registry of `factory`'s context (the built-in converters without one).
    ConversionContext(ModelFactory* factory, bool asWorker, Lines lines = Lines::LogAtOnce);
    // Reads through `converters`, which outlive the conversion.
    ConversionContext(const SerializationConverters& converters, ModelFactory* factory, bool asWorker,
                      Lines lines = Lines::LogAtOnce);
    // A context that makes nothing and reads through `converters`.
    explicit ConversionContext(const SerializationConverters& converters);

    // The converter registry this conversion reads through.
    const SerializationConverters& Converters() const { return *m_converters; }

    // The factory of this conversion, or null.
    ModelFactory* Factory() const { return m_factory; }

    using ioc::IInstanceProvider::GetInstance;
    // The game context's instance for `key`; throws JsonSerializationError without a factory or
    // once the factory has been invalidated, and ioc::BindingError as the binder does.
    std::shared_ptr<void> GetInstance(std::type_index key, const ioc::BindingName& name) override;
    // Whether the game context binds `key` (false without a factory).
    bool HasBinding(std::type_index key) const;

    // The game context's instance of T, or null when the context has no factory.
    template <typename T>
    std::shared_ptr<T> Make() {
        if (m_factory == nullptr) {
            return nullptr;
        }
        return GetInstance<T>();
    }

    // A log line of this conversion.
    void Log(ConversionLog::Level level, LoggingChannel channel, std::string message);
    // The lines collected so far, handed over.
    std::vector<ConversionLog::Line> TakeLines();

private:
    ModelFactory* m_factory = nullptr;
    const SerializationConverters* m_converters;
    bool m_asWorker = false;
    Lines m_lines = Lines::LogAtOnce;
    std::vector<ConversionLog::Line> m_collected;
};

}  // namespace fd
