#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace fd {

// Which declared model types can hold an object made for a base type: C++ has no run-time
// "is assignable" test, so each class or interface that a JSON member may be declared as, and
// that derives from a converted base, is registered once (by the code that binds it).
// Registration and lookups are guarded; registration normally happens at start.
class TypeRelations final {
public:
    // Turns a pointer to the base into a pointer to the derived type (null when the object is not
    // one), as a type-erased pointer adjusted to the derived type.
    using Caster = std::function<std::shared_ptr<void>(const std::shared_ptr<void>& base)>;

    template <typename Derived, typename Base>
    static void Register() {
        static_assert(std::is_base_of_v<Base, Derived>, "Derived must derive from Base");
        Add(typeid(Derived), typeid(Base), [](const std::shared_ptr<void>& base) -> std::shared_ptr<void> {
            return std::dynamic_pointer_cast<Derived>(std::static_pointer_cast<Base>(base));
        });
    }

    // True for the base itself and for every registered derived type.
    static bool IsAssignable(std::type_index declared, std::type_index base);
    // The caster from `base` to `declared`; empty when not registered.
    static Caster CasterFor(std::type_index declared, std::type_index base);
    // Forgets every registration (tests).
    static void Clear();

private:
    static void Add(std::type_index derived, std::type_index base, Caster caster);
};

}  // namespace fd
