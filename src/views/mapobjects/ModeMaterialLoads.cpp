/*
 * Lets map object views share material loads and the tables made from them. The members keep only
 * weak references, so a cache or table lives just as long as someone outside holds it. Loaded
 * answers from what Remember stored earlier, and returns null when that record no longer fits.
 * Share, Intern and Remember first sweep out expired entries, while Loaded is const and leaves
 * them in place.
 */
#include "views/mapobjects/ModeMaterialLoads.h"

#include <cstddef>

#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"
#include "views/mapobjects/components/ModeMaterialSettings.h"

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
    // The map gets only a weak reference, so the returned pointer is the owner and dropping it
    // frees the cache.
    slot = created;
    return created;
}

std::shared_ptr<const ModeMaterialTable> ModeMaterialLoads::Intern(const ModeMaterialTable& table) {
    std::erase_if(m_tables,
                  [](const std::weak_ptr<const ModeMaterialTable>& held) { return held.expired(); });
    for (const std::weak_ptr<const ModeMaterialTable>& held : m_tables) {
        // Equality also compares the loads pointer, so equal materials from two different caches
        // stay two tables.
        if (std::shared_ptr<const ModeMaterialTable> shared = held.lock();
            shared != nullptr && *shared == table) {
            return shared;
        }
    }
    auto made = std::make_shared<const ModeMaterialTable>(table);
    m_tables.emplace_back(made);
    return made;
}

std::shared_ptr<const ModeMaterialTable> ModeMaterialLoads::Loaded(
    const ModeMaterialSettings& settings, const addressables::IAddressables& system) const {
    const auto found = m_remembered.find(&settings);
    if (found == m_remembered.end() || found->second.system != &system) {
        return nullptr;
    }
    const Remembered& remembered = found->second;
    std::shared_ptr<const ModeMaterialTable> table = remembered.table.lock();
    if (table == nullptr) {
        return nullptr;
    }
    // The record is keyed by address, so a changed settings object, or a new one at an old
    // address, is caught here mode by mode.
    for (std::size_t index = 0; index < kAllMaterialModes.size(); ++index) {
        const MaterialModeSetting* setting = settings.GetSetting(kAllMaterialModes[index]);
        if ((setting != nullptr) != remembered.named.test(index) ||
            (setting != nullptr && setting->ReferenceMaterial.AssetGuid() != remembered.guids[index])) {
            return nullptr;
        }
    }
    return table;
}

void ModeMaterialLoads::Remember(const ModeMaterialSettings& settings,
                                 const addressables::IAddressables& system,
                                 const std::shared_ptr<const ModeMaterialTable>& table) {
    std::erase_if(m_remembered, [](const auto& entry) { return entry.second.table.expired(); });
    // There is one record for each settings object: remembering it over a second system replaces
    // the first.
    Remembered& remembered = m_remembered[&settings];
    remembered.system = &system;
    remembered.named.reset();
    for (std::size_t index = 0; index < kAllMaterialModes.size(); ++index) {
        const MaterialModeSetting* setting = settings.GetSetting(kAllMaterialModes[index]);
        remembered.guids[index] = setting != nullptr ? setting->ReferenceMaterial.AssetGuid() : std::string();
        // The bit, not the string, records whether the mode had a setting.
        remembered.named.set(index, setting != nullptr);
    }
    remembered.table = table;
}

}  // namespace fd
