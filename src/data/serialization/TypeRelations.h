#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace fd {

// Which declared model types can hold an object made for a base type: C++ has no run-time
// "is assignable" test, so each class or interface that a JSON member may be declared as, and
// that derives from a converted base, is registered once (by the code that binds it, or by the
// converter of the base). A part of its converter registry (SerializationConverters), which
// writes it only before it is sealed and reads it only afterwards, so it takes no lock itself.
class TypeRelations final {
public:
    // Turns a pointer to the base into a pointer to the derived type (null when the object is not
    // one), as a type-erased pointer adjusted to the derived type.
    using Caster = std::function<std::shared_ptr<void>(const std::shared_ptr<void>& base)>;

    template <typename Derived, typename Base>
    void Register() {
        static_assert(std::is_base_of_v<Base, Derived>, "Derived must derive from Base");
        Add(typeid(Derived), typeid(Base), [](const std::shared_ptr<void>& base) -> std::shared_ptr<void> {
            return std::dynamic_pointer_cast<Derived>(std::static_pointer_cast<Base>(base));
        });
    }

    // True for the base itself and for every registered derived type.
    bool IsAssignable(std::type_index declared, std::type_index base) const;
    // The caster from `base` to `declared`; empty when not registered.
    Caster CasterFor(std::type_index declared, std::type_index base) const;

private:
    void Add(std::type_index derived, std::type_index base, Caster caster);

    std::map<std::pair<std::type_index, std::type_index>, Caster> m_casters;
};

}  // namespace fd
