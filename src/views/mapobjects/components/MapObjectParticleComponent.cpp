#include "views/mapobjects/components/MapObjectParticleComponent.h"

#include "core/logging/Logging.h"
#include "core/utilities/ParticleSystemCallback.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

MapObjectParticleComponent::MapObjectParticleComponent() = default;
MapObjectParticleComponent::~MapObjectParticleComponent() = default;

void MapObjectParticleComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewFocusingComponent::InitializeComponent(target);
    m_stopped = true;
}

void MapObjectParticleComponent::DisposeComponent() {
    MapObjectViewFocusingComponent::DisposeComponent();
    if (m_particleSystem.Get() != nullptr || m_instance.Get() != nullptr) {
        m_stopListener.Disconnect();
        DestroyInstance();
    }
}

void MapObjectParticleComponent::SetFocusingInternal() {
    m_stopListener.Disconnect();
    if (m_stopped) {
        if (const std::shared_ptr<assets::TemplateAsset> prefab = GetFocusPrefab()) {
            engine::GameObject* instance = prefab->Instantiate(&Target()->GetGameObject());
            if (instance != nullptr) {
                instance->GetTransform().SetLocalPosition(engine::Vector3::Zero());
                m_instance = instance;
                m_particleSystem = instance->GetComponentInChildren<engine::ParticleSystem>(true);
                m_particleSystemCallback = instance->GetComponentInChildren<ParticleSystemCallback>(true);
            }
        } else {
            FD_LOG_WARNING(LoggingChannel::Debug, "FocusPrefab is null");
        }
    } else if (engine::ParticleSystem* particles = m_particleSystem.Get()) {
        particles->Play();
    }
    m_stopped = false;
}

void MapObjectParticleComponent::RemoveFocusingInternal() {
    engine::ParticleSystem* particles = m_particleSystem.Get();
    if (particles == nullptr) {
        // An instance without a particle system has nothing to let finish.
        if (m_instance.Get() != nullptr) {
            DestroyInstance();
        }
        return;
    }
    ParticleSystemCallback* callback = m_particleSystemCallback.Get();
    if (!particles->IsPlaying() || callback == nullptr) {
        DestroyInstance();
        return;
    }
    m_stopListener = callback->OnStopped().AddListener([this] {
        m_stopListener.Disconnect();
        DestroyInstance();
    });
    particles->Stop();
}

void MapObjectParticleComponent::DestroyInstance() {
    m_stopped = true;
    engine::GameObject* instance = m_instance.Get();
    m_instance.Reset();
    m_particleSystem.Reset();
    m_particleSystemCallback.Reset();
    if (instance != nullptr) {
        engine::Destroy(instance);
    }
}

}  // namespace fd
