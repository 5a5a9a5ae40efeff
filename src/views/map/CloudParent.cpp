/*
 * Copies clouds from a config's template and keeps their sprite renderers in the material of the
 * current mode. AddNewCloud lists the new renderer and raises a signal; the mediator listens to
 * that signal and to mode changes, and both paths end in Apply, which works the material out
 * afresh each time. Clouds made before the mediator registers are covered by its first pass over
 * the list.
 */
#include "views/map/CloudParent.h"

#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"

namespace fd {

engine::GameObject* CloudParent::AddNewCloud(const engine::Vector3& position,
                                             const CloudConfigsStorage& storage) {
    // Kept before Config() is called, since Config() looks the art id up in it. Only the pointer
    // is held, so the storage has to outlive its use here.
    m_storage = &storage;
    const CloudConfig* config = Config();
    if (config == nullptr || config->Cloud == nullptr) {
        return nullptr;
    }
    engine::GameObject* cloud = engine::Instantiate(*config->Cloud, &GetGameObject());
    if (cloud == nullptr) {
        return nullptr;
    }
    cloud->GetTransform().SetPosition(position);
    cloud->GetTransform().SetRotation(config->Cloud->GetTransform().Rotation());
    auto* renderer = cloud->GetComponent<ui::SpriteRenderer>();
    // Listed before the signal goes out, so a listener that reads Clouds() already finds the new
    // one.
    m_clouds.emplace_back(renderer);
    m_onCloudAdded.Dispatch(renderer);
    return cloud;
}

std::vector<ui::SpriteRenderer*> CloudParent::Clouds() const {
    std::vector<ui::SpriteRenderer*> clouds;
    clouds.reserve(m_clouds.size());
    // Entries are never removed, so the result can hold nulls: three clouds made and one destroyed
    // still give three entries. Apply skips the null ones.
    for (const engine::ObjectRef<ui::SpriteRenderer>& cloud : m_clouds) {
        clouds.push_back(cloud.Get());
    }
    return clouds;
}

void CloudParentMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    in(jDarkModeStateChangedSignal).IfBound(jDarkModeService);
}

CloudParent* CloudParentMediator::Parent() const {
    return dynamic_cast<CloudParent*>(GetView());
}

engine::MaterialPtr CloudParentMediator::CurrentMaterial() const {
    const CloudParent* parent = Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    const bool dark = jDarkModeService != nullptr && jDarkModeService->IsDarkMode();
    return dark ? parent->DarkModeMaterial : parent->DefaultMaterial;
}

void CloudParentMediator::Apply(ui::SpriteRenderer* renderer) const {
    if (renderer != nullptr) {
        renderer->SetSharedMaterial(CurrentMaterial());
    }
}

void CloudParentMediator::OnRegister() {
    CloudParent* parent = Parent();
    if (parent == nullptr) {
        return;
    }
    const auto applyAll = [this] {
        if (const CloudParent* view = Parent()) {
            for (ui::SpriteRenderer* renderer : view->Clouds()) {
                Apply(renderer);
            }
        }
    };
    applyAll();
    // The signal's bool is ignored: CurrentMaterial asks the service, so what it reports at that
    // moment decides.
    m_connections += jDarkModeStateChangedSignal->AddListener([applyAll](bool) { applyAll(); });
    m_connections +=
        parent->OnCloudAdded().AddListener([this](ui::SpriteRenderer* renderer) { Apply(renderer); });
}

void CloudParentMediator::OnRemove() {
    // Both listeners capture this mediator, so they must not outlive it.
    m_connections.DisconnectAll();
}

}  // namespace fd
