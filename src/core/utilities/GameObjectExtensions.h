#pragma once

#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"

namespace fd {

// Finding scene components by an interface they implement. `T` must be an interface (an abstract
// class); anything else is refused at compile time with "Specified type is not an interface!".
class GameObjectExtensions final {
public:
    GameObjectExtensions() = delete;

    // Every component of the object that implements `T`, in component order.
    template <typename T>
    static std::vector<T*> GetInterfaces(const engine::GameObject& gObj) {
        static_assert(std::is_abstract_v<T>, "Specified type is not an interface!");
        return gObj.GetComponents<T>();
    }

    // The same over the object and its active descendants, depth first.
    template <typename T>
    static std::vector<T*> GetInterfacesInChildren(const engine::GameObject& gObj) {
        static_assert(std::is_abstract_v<T>, "Specified type is not an interface!");
        return gObj.GetComponentsInChildren<T>(false);
    }

    // The first of GetInterfaces, or nullptr.
    template <typename T>
    static T* GetInterface(const engine::GameObject& gObj) {
        static_assert(std::is_abstract_v<T>, "Specified type is not an interface!");
        return gObj.GetComponent<T>();
    }

    // The first of GetInterfacesInChildren, or nullptr.
    template <typename T>
    static T* GetInterfaceInChildren(const engine::GameObject& gObj) {
        static_assert(std::is_abstract_v<T>, "Specified type is not an interface!");
        return gObj.GetComponentInChildren<T>(false);
    }
};

}  // namespace fd
