#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class GameObject;
struct Vector3;
}  // namespace engine
namespace ui {
class SpriteRenderer;
}

class DarkModeStateChangedSignal;
class IDarkModeService;

// One kind of decorative cloud: its art id and the template object a cloud of it is made from.
struct CloudConfig {
    std::string ArtId;
    const engine::GameObject* Cloud = nullptr;  // not owned
};

// The decorative clouds' kinds by art id.
class CloudConfigsStorage {
public:
    void Add(const CloudConfig& config) { m_configs[config.ArtId] = config; }
    // The config of the art id; null for none.
    const CloudConfig* Find(const std::string& artId) const {
        const auto found = m_configs.find(artId);
        return found != m_configs.end() ? &found->second : nullptr;
    }

private:
    std::map<std::string, CloudConfig> m_configs;
};

// The parent of the decorative clouds placed over unplayable ground. A new cloud is a copy of the
// template of its art id's config, at the given point with the template's own rotation; its sprite
// renderer joins the list and OnCloudAdded is raised with it. Its mediator gives every cloud the
// material of the current mode. Main thread only.
class CloudParent final : public engine::CloneableComponent<CloudParent, ioc::View> {
public:
    CloudParent() = default;
    CloudParent(const CloudParent& other)
        : CloneableComponent(other),
          ArtId(other.ArtId),
          DefaultMaterial(other.DefaultMaterial),
          DarkModeMaterial(other.DarkModeMaterial) {}

    std::string ArtId = "1";
    engine::MaterialPtr DefaultMaterial;
    engine::MaterialPtr DarkModeMaterial;

    // A new cloud of this parent's art id from `storage`; null (nothing made) when the storage has
    // no config of it or the config no template.
    engine::GameObject* AddNewCloud(const engine::Vector3& position, const CloudConfigsStorage& storage);
    // The config of the art id in the storage last given; null before one is.
    const CloudConfig* Config() const { return m_storage != nullptr ? m_storage->Find(ArtId) : nullptr; }
    // The renderers of the clouds made so far (one gone with its cloud reads null).
    std::vector<ui::SpriteRenderer*> Clouds() const;

    signals::Signal<ui::SpriteRenderer*>& OnCloudAdded() { return m_onCloudAdded; }

private:
    const CloudConfigsStorage* m_storage = nullptr;
    std::vector<engine::ObjectRef<ui::SpriteRenderer>> m_clouds;
    signals::Signal<ui::SpriteRenderer*> m_onCloudAdded;
};

// Gives the clouds of its CloudParent the dark-mode material while dark mode is on and the
// default one otherwise: every cloud when registered and on each change of the mode, each new
// cloud as it comes.
class CloudParentMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    DarkModeStateChangedSignal* jDarkModeStateChangedSignal = nullptr;
    // When bound: the dark focus mode has no service yet; without it dark mode is off.
    IDarkModeService* jDarkModeService = nullptr;

    void OnRegister() override;
    void OnRemove() override;

private:
    CloudParent* Parent() const;
    engine::MaterialPtr CurrentMaterial() const;
    void Apply(ui::SpriteRenderer* renderer) const;

    signals::ConnectionGroup m_connections;
};

}  // namespace fd
