#include "views/mapobjects/ModeMaterialLoads.h"

#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"

namespace fd {

ModeMaterialLoads::ModeMaterialLoads() = default;

ModeMaterialLoads::~ModeMaterialLoads() = default;

std::shared_ptr<LocalAddressableCache<assets::MaterialAsset>> ModeMaterialLoads::Share(
    addressables::IAddressables& system) {
    std::erase_if(m_caches, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<LocalAddressableCache<assets::MaterialAsset>>& slot = m_caches[&system];
    if (std::shared_ptr<LocalAddressableCache<assets::MaterialAsset>> shared = slot.lock()) {
        return shared;
    }
    auto created = std::make_shared<LocalAddressableCache<assets::MaterialAsset>>(system);
    slot = created;
    return created;
}

}  // namespace fd
