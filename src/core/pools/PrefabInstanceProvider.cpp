/*
 * Serves one fresh clone per request, turning down any key but engine::Component before cloning,
 * so that a refused request leaves no extra object in the scene.
 */
#include "core/pools/PrefabInstanceProvider.h"

#include "core/pools/CloneLookup.h"
#include "platform/ioc/BindingError.h"
#include "platform/ioc/TypeName.h"

namespace fd {

std::shared_ptr<void> PrefabInstanceProvider::GetInstance(std::type_index key,
                                                          const ioc::BindingName& /*name*/) {
    if (key != std::type_index(typeid(engine::Component))) {
        throw ioc::BindingError("PrefabInstanceProvider serves clones as engine::Component, not as " +
                                ioc::TypeName(key));
    }
    engine::Component* clone = CloneItem();
    if (clone == nullptr) {
        return nullptr;
    }
    // The aliasing constructor shares the token's reference count while pointing at the clone, so
    // dropping the last copy never deletes the component.
    return std::shared_ptr<void>(clone->AliveToken(), clone);
}

engine::Component* PrefabInstanceProvider::CloneItem() const {
    const engine::Component* source = m_itemSource.Get();
    return source != nullptr ? pools::internal::CloneOwnerOf(*source) : nullptr;
}

}  // namespace fd
