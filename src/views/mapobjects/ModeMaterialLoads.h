#pragma once

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Material.h"
#include "views/mapobjects/components/MaterialMode.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}

template <typename T>
class LocalAddressableCache;
class ModeMaterialSettings;

// The material of each mode, by the mode's number, and which modes have one (a mode given a null
// material has one).
struct ModeMaterialTable {
    std::array<engine::MaterialPtr, kAllMaterialModes.size()> materials{};
    std::bitset<kAllMaterialModes.size()> present;
    // The loads the materials came from, held while a view holds the table.
    std::shared_ptr<LocalAddressableCache<assets::MaterialAsset>> loads;

    bool operator==(const ModeMaterialTable& other) const = default;
};

// The loads of the mode materials (dark, transparent, construction, ...), which are the same few
// for every map object view: the views of one context over one content system share one cache, and
// its loads are released when the last view lets go of it (disposed or destroyed). A load of its
// own for each view and mode cost about 6 KB a view. Main thread only.
class ModeMaterialLoads {
public:
    ModeMaterialLoads();
    ModeMaterialLoads(const ModeMaterialLoads&) = delete;
    ModeMaterialLoads& operator=(const ModeMaterialLoads&) = delete;
    ~ModeMaterialLoads();

    // The cache the views over `system` share, made when none of them holds one.
    std::shared_ptr<LocalAddressableCache<assets::MaterialAsset>> Share(addressables::IAddressables& system);

    // A table equal to `table`, shared with the views that hold the same materials: the views of
    // one kind load the same few, and a table of its own cost each view about 180 bytes. Kept
    // while a view holds it.
    std::shared_ptr<const ModeMaterialTable> Intern(const ModeMaterialTable& table);

    // The table a view over `system` with `settings` (and no material of its own) loaded last,
    // while a view holds it and the settings name the same material for each mode as then; null
    // otherwise. Every view of a template has the same settings: the views after the first take
    // the table without asking the cache for each mode.
    std::shared_ptr<const ModeMaterialTable> Loaded(const ModeMaterialSettings& settings,
                                                    const addressables::IAddressables& system) const;
    // Remembers `table` as what `settings` over `system` load to; only a table whose every named
    // material loaded, so that a failed load is tried (and logged) again by the next view.
    void Remember(const ModeMaterialSettings& settings, const addressables::IAddressables& system,
                  const std::shared_ptr<const ModeMaterialTable>& table);

private:
    struct Remembered {
        const addressables::IAddressables* system = nullptr;
        // The material each mode's setting named (empty for a mode without a setting).
        std::array<std::string, kAllMaterialModes.size()> guids;
        std::bitset<kAllMaterialModes.size()> named;
        std::weak_ptr<const ModeMaterialTable> table;
    };
    std::unordered_map<const ModeMaterialSettings*, Remembered> m_remembered;

    std::map<const addressables::IAddressables*, std::weak_ptr<LocalAddressableCache<assets::MaterialAsset>>>
        m_caches;
    std::vector<std::weak_ptr<const ModeMaterialTable>> m_tables;
};

}  // namespace fd
