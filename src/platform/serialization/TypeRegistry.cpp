/*
 * Records types under a name and a type index, and tells whether one type derives from another by
 * following the registered bases. The name map owns each TypeInfo and the type map points to the
 * same object, so both change together under m_lock. Pointers handed out stay valid only until
 * Unregister removes the entry.
 */
#include "platform/serialization/TypeRegistry.h"

#include <utility>

namespace fd::serialization {
namespace {

// Class hierarchies are shallow; the limit only guards against a cycle of wrong registrations.
constexpr int kMaxBaseDepth = 64;

}  // namespace

// Built on the first call, so static initializers in other files can register types whatever order
// they run in.
TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Add(std::string qualifiedName, std::type_index type, bool isAbstract,
                                  std::vector<std::type_index> bases) {
    if (qualifiedName.empty()) {
        return nullptr;
    }
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto byName = m_byName.find(qualifiedName);
    const auto byType = m_byType.find(type);
    if (byName != m_byName.end() || byType != m_byType.end()) {
        // Registering the same name and type again gives the existing entry, and the new flag and
        // bases are ignored. A name held by another type, or a type held under another name, gives
        // null.
        const bool same =
            byName != m_byName.end() && byType != m_byType.end() && byName->second.get() == byType->second;
        return same ? byType->second : nullptr;
    }
    auto info = std::make_unique<TypeInfo>(qualifiedName, type, isAbstract, std::move(bases));
    // Taken before the move below empties `info`.
    const TypeInfo* added = info.get();
    m_byName.emplace(std::move(qualifiedName), std::move(info));
    m_byType.emplace(type, added);
    return added;
}

const TypeInfo* TypeRegistry::Resolve(std::string_view qualifiedName) const {
    if (qualifiedName.empty()) {
        return nullptr;
    }
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_byName.find(qualifiedName);
    return it != m_byName.end() ? it->second.get() : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_byType.find(type);
    return it != m_byType.end() ? it->second : nullptr;
}

// Starts from the bases in `type` itself, so `type` need not be registered; going beyond a base
// takes that base's own entry.
bool TypeRegistry::IsAssignableTo(const TypeInfo& type, std::type_index target) const {
    if (type.Type() == target) {
        return true;
    }
    const std::lock_guard<std::mutex> guard(m_lock);
    for (const std::type_index base : type.Bases()) {
        if (IsAssignableLocked(base, target, 0)) {
            return true;
        }
    }
    return false;
}

// Expects m_lock to be held: it calls itself, and a std::mutex must not be locked again by the
// thread that holds it.
bool TypeRegistry::IsAssignableLocked(std::type_index type, std::type_index target, int depth) const {
    if (type == target) {
        return true;
    }
    if (depth >= kMaxBaseDepth) {
        return false;
    }
    const auto it = m_byType.find(type);
    // An unregistered base can still match as the target above, but its own bases are unknown, so
    // this branch ends.
    if (it == m_byType.end()) {
        return false;
    }
    for (const std::type_index base : it->second->Bases()) {
        if (IsAssignableLocked(base, target, depth + 1)) {
            return true;
        }
    }
    return false;
}

bool TypeRegistry::Unregister(std::string_view qualifiedName) {
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_byName.find(qualifiedName);
    if (it == m_byName.end()) {
        return false;
    }
    // The type entry goes first, because its key is read from the TypeInfo that the next erase
    // releases.
    m_byType.erase(it->second->Type());
    m_byName.erase(it);
    return true;
}

}  // namespace fd::serialization
