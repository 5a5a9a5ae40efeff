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

std::shared_ptr<const ModeMaterialTable> ModeMaterialLoads::Intern(const ModeMaterialTable& table) {
    std::erase_if(m_tables,
                  [](const std::weak_ptr<const ModeMaterialTable>& held) { return held.expired(); });
    for (const std::weak_ptr<const ModeMaterialTable>& held : m_tables) {
        if (std::shared_ptr<const ModeMaterialTable> shared = held.lock();
            shared != nullptr && *shared == table) {
            return shared;
        }
    }
    auto made = std::make_shared<const ModeMaterialTable>(table);
    m_tables.emplace_back(made);
    return made;
}

}  // namespace fd
