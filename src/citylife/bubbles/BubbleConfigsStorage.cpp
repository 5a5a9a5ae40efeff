/*
 * Finds the view template for an art id in a list that is read from a settings asset on first use.
 * A lookup goes through Configs(), so it works the same on the loaded asset and on the empty
 * fallback.
 */
#include "citylife/bubbles/BubbleConfigsStorage.h"

#include <nlohmann/json.hpp>

#include "citylife/bubbles/BubbleConfigsStorageJson.h"
#include "core/logging/Logging.h"
#include "data/resources/ScriptableObjectsManagerJson.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

const BubbleConfig* IBubbleConfigsStorage::GetBubbleConfig(std::string_view artId) const {
    for (const BubbleConfig& config : Configs()) {
        if (config.ArtId == artId) {
            return &config;
        }
    }
    return nullptr;
}

// Clears first, so reading again replaces the rows. An absent or null list leaves it empty; one
// that is not an array throws.
void from_json(const nlohmann::json& json, BubbleConfigsStorage& storage) {
    storage.ConfigsList.clear();
    const auto rows = json.find("Configs");
    if (rows == json.end() || rows->is_null()) {
        return;
    }
    for (const nlohmann::json& row : rows->get_ref<const nlohmann::json::array_t&>()) {
        storage.ConfigsList.push_back(
            {row.at("ArtId").get<std::string>(), row.at("BubbleRef").get<std::string>()});
    }
}

LoadedBubbleConfigsStorage::LoadedBubbleConfigsStorage() = default;
LoadedBubbleConfigsStorage::~LoadedBubbleConfigsStorage() = default;

void LoadedBubbleConfigsStorage::Inject(ioc::Injector& in) {
    in(jScriptableObjects);
}

// A missing asset is asked for again on each call, though logged once. The fallback is a member,
// so the returned reference stays valid.
const std::vector<BubbleConfig>& LoadedBubbleConfigsStorage::Configs() const {
    if (m_loaded == nullptr) {
        m_loaded = jScriptableObjects->Get<BubbleConfigsStorage>();
    }
    if (m_loaded == nullptr) {
        if (!m_missingLogged) {
            m_missingLogged = true;
            FD_LOG_ERROR(
                LoggingChannel::Map,
                "[BubbleSpawner] The settings asset BubbleConfigsStorage is missing: no bubble is shown.");
        }
        return m_none.ConfigsList;
    }
    return m_loaded->ConfigsList;
}

}  // namespace fd
