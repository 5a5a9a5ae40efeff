#pragma once

#include <concepts>
#include <unordered_map>

#include "platform/engine/Object.h"

namespace fd::engine {

// During instantiation: which clone each original object and component became. A cloned component
// uses it in Component::OnCloned to point its references at the cloned tree; references to objects
// outside the cloned tree stay as they are.
class CloneMap {
public:
    void Add(const Object& original, Object& clone) { m_clones[&original] = &clone; }

    // The clone of `original`, or nullptr when it was not part of the cloned tree.
    Object* Find(const Object* original) const {
        const auto it = m_clones.find(original);
        return it != m_clones.end() ? it->second : nullptr;
    }

    // The clone of `reference` when it lies in the cloned tree, else `reference` itself.
    template <typename T>
    T* Remap(T* reference) const {
        if (reference == nullptr) {
            return nullptr;
        }
        if constexpr (std::derived_from<T, Object>) {
            Object* clone = Find(reference);
            return clone != nullptr ? static_cast<T*>(clone) : reference;
        } else {
            Object* clone = Find(dynamic_cast<const Object*>(reference));
            T* cast = clone != nullptr ? dynamic_cast<T*>(clone) : nullptr;
            return cast != nullptr ? cast : reference;
        }
    }

    template <typename T>
    ObjectRef<T> Remap(const ObjectRef<T>& reference) const {
        T* object = reference.Get();
        if (object == nullptr) {
            return reference;
        }
        const Object* owner = nullptr;
        if constexpr (std::derived_from<T, Object>) {
            owner = object;
        } else {
            owner = dynamic_cast<const Object*>(object);
        }
        Object* clone = Find(owner);
        if (clone == nullptr) {
            return reference;
        }
        return ObjectRef<T>(clone, Remap(object));
    }

private:
    std::unordered_map<const Object*, Object*> m_clones;
};

}  // namespace fd::engine
