/*
 * Serves a binder's instances to conversions on several threads, with one mutex ordering the
 * requests against Invalidate, which clears the binder pointer that both lookups test first.
 */
#include "data/serialization/ModelFactory.h"

#include <optional>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConverters.h"

namespace fd {
// The calling thread becomes the owner, the one whose plain requests may create single instances.
ModelFactory::ModelFactory(ioc::InjectionBinder& binder)
    : m_binder(&binder),
      m_owner(std::this_thread::get_id()),
      m_converters(SerializationConverters::SharedOf(binder)) {}

std::shared_ptr<void> ModelFactory::GetInstance(std::type_index key, const ioc::BindingName& name) {
    return GetInstance(key, name, false);
}

std::shared_ptr<void> ModelFactory::GetInstance(std::type_index key, const ioc::BindingName& name,
                                                bool asWorker) {
    // Held for the whole request, so that Invalidate cannot return while the binder is in use.
    const std::lock_guard lock(m_mutex);
    if (m_binder == nullptr) {
        throw JsonSerializationError("the game context of this conversion has ended");
    }
    // Stays empty for a plain request on the owner thread. Once filled, it lives until the binder
    // call below has returned, so the refusal covers the whole request, nested instances included.
    std::optional<ioc::InjectionBinder::SingletonCreationRefused> refused;
    if (asWorker || std::this_thread::get_id() != m_owner) {
        refused.emplace();
    }
    return m_binder->GetInstance(key, name);
}

bool ModelFactory::HasBinding(std::type_index key, const ioc::BindingName& name) {
    const std::lock_guard lock(m_mutex);
    return m_binder != nullptr && m_binder->HasBinding(key, name);
}

void ModelFactory::Invalidate() {
    const std::lock_guard lock(m_mutex);
    m_binder = nullptr;
}

}  // namespace fd
