#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "citylife/orbs/OrbModels.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
}

class IOrbConfigsStorage;
class OrbView;

// Makes and destroys orb views: the template named by the orb config of the art id, built once
// and kept, instantiated under `parent` with the next free sorting id (LayerId). Orb views are
// never reused. Main thread only.
class OrbObjectGenerator {
public:
    static constexpr int kMaxLayerId = 0x7fff;

    OrbObjectGenerator(const assets::TemplateRegistry& templates, const IOrbConfigsStorage& storage);
    ~OrbObjectGenerator();
    OrbObjectGenerator(const OrbObjectGenerator&) = delete;
    OrbObjectGenerator& operator=(const OrbObjectGenerator&) = delete;

    // A new orb view of the art id; null, logged, for an art id without a config or template, or
    // with every sorting id taken.
    OrbView* Pop(std::string_view artId, engine::GameObject& parent);
    // Frees the view's sorting id and destroys its object; nothing for a view already gone.
    void Push(OrbView* orbView);

    OrbLayerIdGenerator& LayerIds() { return m_layerIds; }

private:
    const engine::GameObject* Prototype(const std::string& name);

    const assets::TemplateRegistry& m_templates;
    const IOrbConfigsStorage& m_storage;
    OrbLayerIdGenerator m_layerIds{kMaxLayerId};
    std::map<std::string, std::unique_ptr<engine::GameObject>, std::less<>> m_prototypes;
};

}  // namespace fd
