#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>

#include "platform/ioc/InjectionBinder.h"

namespace fd {

class SerializationConverters;

// Where the converters get the models they fill: the game context's instances, reached through a
// factory that the serializer makes on the main thread from its own context's injection binder.
// Each conversion's ConversionContext holds the factory and goes with the conversion to its
// worker (JsonStringSerializer::StartConversion), so a converter never looks for "the" context
// and cannot reach another one during a reload. It also holds the context's converter registry
// (SerializationConverters::Of its binder), taken when it is made, which outlives the context for
// as long as a conversion holds the factory.
//
// Invalidate (at the end of the serializer's context, or in its destructor) waits for a request
// under way and makes every later one fail with a JsonSerializationError, so a conversion that
// outlives its context fails cleanly. On any thread but the one that made the factory, and for a
// request made `asWorker`, a request that would create a single instance is refused: workers use
// the context's single instances that exist and never make one.
class ModelFactory final : public ioc::IInstanceProvider {
public:
    explicit ModelFactory(ioc::InjectionBinder& binder);

    using ioc::IInstanceProvider::GetInstance;
    // The context's instance for `key`; throws JsonSerializationError once invalidated and
    // ioc::BindingError as the binder does.
    std::shared_ptr<void> GetInstance(std::type_index key, const ioc::BindingName& name) override;
    // The same; `asWorker` serves the request as on a worker (no single instance is made) also on
    // the thread that made the factory, for conversions that may run on either.
    std::shared_ptr<void> GetInstance(std::type_index key, const ioc::BindingName& name, bool asWorker);

    // True when the context binds `key` (false once invalidated).
    bool HasBinding(std::type_index key, const ioc::BindingName& name = {});
    // The context's value or existing single instance of T, as GetInstance serves it; the
    // context keeps it alive while it lasts.
    template <typename T>
    T& Get() {
        return *std::static_pointer_cast<T>(GetInstance(typeid(T), {}));
    }

    // Main thread. Waits for a request under way on another thread; every later request fails.
    void Invalidate();

    // The converter registry of the factory's context.
    const SerializationConverters& Converters() const { return *m_converters; }

private:
    std::mutex m_mutex;
    ioc::InjectionBinder* m_binder;  // null once invalidated
    std::thread::id m_owner;
    std::shared_ptr<const SerializationConverters> m_converters;
};

}  // namespace fd
