/*
 * Turns an art id into an orb view in the scene: the config is looked up, its template is built or
 * taken from the cache, and a copy is instantiated with a sorting id of its own. Pop and Push are
 * a pair around the id pool, since a view handed out holds its id until Push returns it.
 */
#include "citylife/orbs/OrbObjectGenerator.h"

#include <optional>
#include <string>

#include "citylife/orbs/OrbView.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "views/rendering/IOrbConfigsStorage.h"

namespace fd {

OrbObjectGenerator::OrbObjectGenerator(const assets::TemplateRegistry& templates,
                                       const IOrbConfigsStorage& storage)
    : m_templates(templates), m_storage(storage) {}

// Defined here, where GameObject is a complete type: the unique_ptrs in the prototype map need
// that to delete what they own.
OrbObjectGenerator::~OrbObjectGenerator() = default;

const engine::GameObject* OrbObjectGenerator::Prototype(const std::string& name) {
    if (const auto found = m_prototypes.find(name); found != m_prototypes.end()) {
        return found->second.get();
    }
    std::unique_ptr<engine::GameObject> built = m_templates.Has(name) ? m_templates.Build(name) : nullptr;
    if (built != nullptr && built->GetComponent<OrbView>() == nullptr) {
        built = nullptr;
    }
    // A failed build is stored as null as well, so a broken template is logged once and later
    // calls get the null from the cache without another build.
    if (built == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[OrbsSpawner] No orb template " + name);
    }
    return m_prototypes.emplace(name, std::move(built)).first->second.get();
}

OrbView* OrbObjectGenerator::Pop(std::string_view artId, engine::GameObject& parent) {
    // An art id without a config of its own is left out: another kind's look would show a reward
    // the server did not mean.
    const std::shared_ptr<const OrbConfig> config = m_storage.GetOrbConfig(artId);
    if (config == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Couldn't find orb config: '" + std::string(artId) + "'");
        return nullptr;
    }
    const engine::GameObject* prototype = Prototype(config->OrbRef.RuntimeKey());
    if (prototype == nullptr) {
        return nullptr;
    }
    // Taken only after the config and the template are known, so a failure there uses up no id.
    // From here on a failure has to give it back.
    const std::optional<int> layerId = m_layerIds.GenerateId();
    if (!layerId) {
        FD_LOG_ERROR(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] No available IDs left.");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*prototype, &parent);
    OrbView* view = object != nullptr ? object->GetComponent<OrbView>() : nullptr;
    if (view == nullptr) {
        m_layerIds.ReleaseId(*layerId);
        return nullptr;
    }
    view->LayerId = *layerId;
    return view;
}

void OrbObjectGenerator::Push(OrbView* orbView) {
    if (orbView == nullptr) {
        return;
    }
    m_layerIds.ReleaseId(orbView->LayerId);
    orbView->LayerId = 0;
    engine::Destroy(&orbView->GetGameObject());
}

}  // namespace fd
