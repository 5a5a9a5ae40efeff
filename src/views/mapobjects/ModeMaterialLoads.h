#pragma once

#include <map>
#include <memory>

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}
template <typename T>
class LocalAddressableCache;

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

private:
    std::map<const addressables::IAddressables*, std::weak_ptr<LocalAddressableCache<assets::MaterialAsset>>>
        m_caches;
};

}  // namespace fd
