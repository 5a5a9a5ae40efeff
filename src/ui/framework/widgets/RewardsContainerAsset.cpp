/*
 * Builds a rewards container in memory from settings assets that name each other by address. Load
 * checks the root record, then a Reader follows its sub-container addresses, their fallbacks and
 * their icon template addresses, filling maps owned by the LoadedRewardsContainer. The plain
 * pointers used by the lookups point to what those maps hold, so they last only as long as that
 * object. An entry that cannot be read is logged and skipped while the rest still loads.
 * Separately, placeholder icon templates can be registered by name.
 */
#include "ui/framework/widgets/RewardsContainerAsset.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/assets/Asset.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fd {

namespace {

void LogRewardsAsset(const std::string& message) {
    FD_LOG_ERROR(LoggingChannel::Ui, "[RewardsContainer] " + message);
}

// The entries of a serialised dictionary ({"keys": [...], "values": [...]}); none, logged, when
// its lists are missing or of different lengths.
std::vector<std::pair<int, const nlohmann::json*>> DictionaryEntries(const nlohmann::json& data,
                                                                     const char* field,
                                                                     const std::string& owner) {
    // The pointers in the result refer into `data`, so the caller must keep that json alive while
    // it uses the entries.
    std::vector<std::pair<int, const nlohmann::json*>> entries;
    const auto found = data.find(field);
    // An absent or null field counts as an empty dictionary and is not logged; a field of the
    // wrong shape is.
    if (found == data.end() || found->is_null()) {
        return entries;
    }
    const nlohmann::json& map = *found;
    const auto keys = map.find("keys");
    const auto values = map.find("values");
    if (!map.is_object() || keys == map.end() || values == map.end() || !keys->is_array() ||
        !values->is_array() || keys->size() != values->size()) {
        LogRewardsAsset(std::string(field) + " of " + owner + " is no list of keys and values of one length");
        return entries;
    }
    // A key that is no integer drops only its own pair: keys [1, "x", 3] with three values give
    // entries for 1 and 3, still matched to the first and third value.
    for (std::size_t i = 0; i < keys->size(); ++i) {
        if (!(*keys)[i].is_number_integer()) {
            LogRewardsAsset("a key of " + std::string(field) + " of " + owner + " is no whole number");
            continue;
        }
        entries.emplace_back((*keys)[i].get<int>(), &(*values)[i]);
    }
    return entries;
}

// A missing field and one that is not a string both become the empty address, which Icons and
// Buildings take as "no container".
std::string AddressField(const nlohmann::json& data, const char* field) {
    const auto found = data.find(field);
    return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// The recursive read behind Load. It holds references only and writes straight into the maps of
// `loaded`, which double as its record of what was already read.
struct LoadedRewardsContainer::Reader {
    LoadedRewardsContainer& loaded;
    const AssetLoader& load;

    std::shared_ptr<const assets::SettingsAsset> Settings(const std::string& address, const char* className,
                                                          bool logMissing = true) {
        const auto asset = std::dynamic_pointer_cast<const assets::SettingsAsset>(
            load(address, assets::AssetKind::Settings));
        // The cast gives null both when nothing loads and when the asset is of another type.
        // `logMissing` silences this case only; a wrong class name below is still logged.
        if (asset == nullptr) {
            if (logMissing) {
                LogRewardsAsset("no " + std::string(className) + " at " + address);
            }
            return nullptr;
        }
        if (asset->ClassName() != className) {
            LogRewardsAsset(address + " is a " + asset->ClassName() + ", not a " + className);
            return nullptr;
        }
        return asset;
    }

    const engine::GameObject* Template(const nlohmann::json& value, const std::string& owner) {
        if (!value.is_string()) {
            LogRewardsAsset("an icon of " + owner + " is no template address");
            return nullptr;
        }
        const std::string address = value.get<std::string>();
        // Icons with the same address share one template. The slot stays null after a failed load,
        // so the next use of the address tries again and logs its own owner.
        auto& kept = loaded.m_templates[address];
        if (kept == nullptr) {
            kept = std::dynamic_pointer_cast<const assets::TemplateAsset>(
                load(address, assets::AssetKind::Template));
            if (kept == nullptr) {
                LogRewardsAsset("no icon template at " + address + " for " + owner);
            }
        }
        return kept != nullptr ? &kept->Root() : nullptr;
    }

    // A currency, products or character container and its fallbacks; a fallback already read is
    // linked, so the lookup's guard ends the loop.
    const IconContainer<int>* Icons(const std::string& address, const char* className) {
        if (address.empty()) {
            return nullptr;
        }
        if (const auto read = loaded.m_iconContainers.find(address); read != loaded.m_iconContainers.end()) {
            return read->second.get();
        }
        const auto asset = Settings(address, className);
        if (asset == nullptr) {
            return nullptr;
        }
        // Entered in the map before the fallback is read, which is what ends a loop. With A
        // falling back to B and B to A, reading B finds A here and links to it, although A's own
        // Fallback is set only once B returns.
        auto& container = loaded.m_iconContainers[address];
        container = std::make_unique<IconContainer<int>>();
        IconContainer<int>* made = container.get();
        // A repeated key keeps the last icon that loaded. A key whose template fails gets no
        // entry, so it counts as lacking here and is left to the fallback.
        for (const auto& [key, value] : DictionaryEntries(asset->Data(), "_map", address)) {
            if (const engine::GameObject* icon = Template(*value, address)) {
                made->Map[key] = icon;
            }
        }
        made->Fallback = Icons(AddressField(asset->Data(), "_fallbackContainer"), className);
        return made;
    }

    void Levels(const nlohmann::json& data, const char* field, const std::string& owner,
                std::map<int, BuildingsContainer::LevelViewMap>& into) {
        for (const auto& [art, levels] : DictionaryEntries(data, field, owner)) {
            // An art listed twice has its levels merged, the later icon winning for a level given
            // in both. An art whose icons all fail still leaves an empty level map.
            auto& byLevel = into[art];
            // DictionaryEntries finds its dictionary by field name, so the nested one is wrapped
            // in an object with one field. This is a copy, and it must outlive the inner loop,
            // whose values point into it.
            const nlohmann::json wrapped = nlohmann::json{{"levels", *levels}};
            for (const auto& [level, value] : DictionaryEntries(wrapped, "levels", owner)) {
                if (const engine::GameObject* icon = Template(*value, owner)) {
                    byLevel[level] = icon;
                }
            }
        }
    }

    const BuildingsContainer* Buildings(const std::string& address) {
        if (address.empty()) {
            return nullptr;
        }
        if (const auto read = loaded.m_buildingContainers.find(address);
            read != loaded.m_buildingContainers.end()) {
            return read->second.get();
        }
        const auto asset = Settings(address, "BuildingsContainer");
        if (asset == nullptr) {
            return nullptr;
        }
        // As in Icons, the entry is made before the fallback is followed, so a loop ends at the
        // container already in the map.
        auto& container = loaded.m_buildingContainers[address];
        container = std::make_unique<BuildingsContainer>();
        BuildingsContainer* made = container.get();
        Levels(asset->Data(), "_map", address, made->Map);
        Levels(asset->Data(), "_customMap", address, made->CustomMap);
        made->Fallback = Buildings(AddressField(asset->Data(), "_fallbackContainer"));
        return made;
    }
};

LoadedRewardsContainer::LoadedRewardsContainer() = default;
LoadedRewardsContainer::~LoadedRewardsContainer() = default;

std::unique_ptr<LoadedRewardsContainer> LoadedRewardsContainer::Load(
    const AssetLoader& load, const std::string& address, const RewardsContainerServiceProvider* services,
    bool logMissing) {
    auto loaded = std::make_unique<LoadedRewardsContainer>();
    Reader reader{*loaded, load};
    const auto asset = reader.Settings(address, "RewardsContainer", logMissing);
    if (asset == nullptr) {
        return nullptr;
    }
    const nlohmann::json& data = asset->Data();
    // A sub-container that cannot be read leaves its pointer null and Load still succeeds; only a
    // failed root record makes the result null.
    loaded->m_container.Currencies =
        reader.Icons(AddressField(data, "_currencyContainer"), "CurrencyContainer");
    loaded->m_container.Products =
        reader.Icons(AddressField(data, "_productsContainer"), "ProductsContainer");
    loaded->m_container.Buildings = reader.Buildings(AddressField(data, "_buildingsContainer"));
    loaded->m_container.Services = services;
    return loaded;
}

namespace {

// The placeholder icons' template names.
constexpr std::array kRewardIconTemplates = {
    "SoftCurrencyIcon", "HardCurrencyIcon", "KeyCurrencyIcon", "BricksIcon",
    "ExperienceIcon",   "EnergyIcon",       "WorkersIcon",     "EnergyBonusIcon",
    "PopulationIcon",   "WeeklyPointsIcon", "ProductIcon",     "BuildingIcon",
};

}  // namespace

void RegisterRewardIconTemplates(assets::TemplateRegistry& registry) {
    for (const char* name : kRewardIconTemplates) {
        // A name that is already registered keeps its template, so a second call changes nothing.
        if (!registry.Has(name)) {
            registry.Register(name, [](engine::GameObject& root) {
                root.AddComponent<ui::RectTransform>();
                root.CreateChild("Image").AddComponent<ui::Image>();
            });
        }
    }
}

}  // namespace fd
