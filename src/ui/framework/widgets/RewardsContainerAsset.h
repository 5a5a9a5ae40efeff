#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/framework/widgets/RewardsContainer.h"

namespace fd::assets {
class Asset;
class TemplateAsset;
class TemplateRegistry;
enum class AssetKind;
}  // namespace fd::assets

namespace fd {

// The address of the shipped rewards container in the content catalogue.
inline constexpr std::string_view kRewardsContainerAddress =
    "Assets/Art/Prefabs/Rewards/RewardsContainer.asset";

// A rewards container read from its settings assets, with the sub-containers, fallbacks and icon
// templates it names, all kept while it lives.
//
// The container's record names its three sub-containers by address ("_currencyContainer",
// "_productsContainer", "_buildingsContainer"); a sub-container's maps are serialised as key and
// value lists ({"keys": [...], "values": [...]}), each value the address of an icon template (for
// buildings a nested map of visual levels), and "_fallbackContainer" the address of another
// container of its class, or empty. A sub-container or template that does not load is left out
// (logged by the resources policy); a sub-container of another class, keys and values of different
// lengths, or a fallback that names a container already read, are logged and cut off there.
class LoadedRewardsContainer {
public:
    LoadedRewardsContainer();
    ~LoadedRewardsContainer();
    LoadedRewardsContainer(const LoadedRewardsContainer&) = delete;
    LoadedRewardsContainer& operator=(const LoadedRewardsContainer&) = delete;

    // Loads one asset of the content by address and kind; null when there is none.
    using AssetLoader = std::function<std::shared_ptr<const assets::Asset>(const std::string& address,
                                                                           assets::AssetKind kind)>;

    // Reads the container at `address`; null when it does not load or is no rewards container
    // (logged when `logMissing`). The building lookups ask `services` (may be null: no building
    // icons).
    static std::unique_ptr<LoadedRewardsContainer> Load(const AssetLoader& load, const std::string& address,
                                                        const RewardsContainerServiceProvider* services,
                                                        bool logMissing = true);

    const RewardsContainer& Container() const { return m_container; }

private:
    struct Reader;

    RewardsContainer m_container;
    std::map<std::string, std::unique_ptr<IconContainer<int>>> m_iconContainers;
    std::map<std::string, std::unique_ptr<BuildingsContainer>> m_buildingContainers;
    std::map<std::string, std::shared_ptr<const assets::TemplateAsset>> m_templates;
};

// The placeholder icon templates of the sample content: a currency icon per WorthType the
// container maps, one product icon and one building icon, each an image under its name.
void RegisterRewardIconTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
