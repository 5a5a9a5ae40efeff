#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// Makes instances by cloning the whole scene object of a template component and handing out the
// clone's counterpart of that component. Clones become root objects of the active scene, which owns
// them: the returned pointers do not own and must be checked for destruction through the component.
class PrefabInstanceProvider final : public ioc::IInstanceProvider {
public:
    explicit PrefabInstanceProvider(engine::Component& itemSource) : m_itemSource(&itemSource) {}

    // A new clone as `engine::Component`; nullptr when the template is gone or could not be cloned.
    // Only the component base can be served through this untyped form, since the pointer must be
    // adjusted to the requested type; use GetInstance<T>() for the template's own classes. Any other
    // key raises ioc::BindingError.
    std::shared_ptr<void> GetInstance(std::type_index key, const ioc::BindingName& name) override;

    // A new clone as `T`: nullptr when no clone could be made; std::bad_cast when the clone is not a
    // `T`.
    template <typename T>
    std::shared_ptr<T> GetInstance(const ioc::BindingName& /*name*/ = {}) {
        engine::Component* clone = CloneItem();
        if (clone == nullptr) {
            return nullptr;
        }
        T& typed = dynamic_cast<T&>(*clone);
        return std::shared_ptr<T>(clone->AliveToken(), &typed);
    }

    engine::Component* ItemSource() const { return m_itemSource.Get(); }

private:
    engine::Component* CloneItem() const;

    engine::ObjectRef<engine::Component> m_itemSource;
};

}  // namespace fd
