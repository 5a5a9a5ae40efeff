/*
 * Shows a particle effect on a view while it is focused and lets it play out when the focus goes.
 * SetFocusingInternal instantiates the focus prefab under the view, or restarts the effect that is
 * still there. RemoveFocusingInternal stops the particles and leaves the destruction to the stop
 * callback, or destroys the instance at once when there is nothing to wait for. m_shown holds the
 * current instance and its listener, and m_stopped tells whether the next focus needs a new one.
 */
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

// What belongs to one shown effect, kept together so that DestroyInstance drops it in one step.
struct MapObjectParticleComponent::Shown {
    engine::ObjectRef<engine::GameObject> instance;
    engine::ObjectRef<engine::ParticleSystem> particleSystem;
    engine::ObjectRef<ParticleSystemCallback> particleSystemCallback;
    signals::ScopedConnection stopListener;
};

// Constructor and destructor are defined here, where Shown is a complete type, as the unique_ptr
// that holds it requires.
MapObjectParticleComponent::MapObjectParticleComponent() = default;
MapObjectParticleComponent::~MapObjectParticleComponent() = default;

engine::GameObject* MapObjectParticleComponent::Instance() const {
    return m_shown != nullptr ? m_shown->instance.Get() : nullptr;
}

engine::ParticleSystem* MapObjectParticleComponent::Particles() const {
    return m_shown != nullptr ? m_shown->particleSystem.Get() : nullptr;
}

void MapObjectParticleComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewFocusingComponent::InitializeComponent(target);
    m_stopped = true;
}

void MapObjectParticleComponent::DisposeComponent() {
    MapObjectViewFocusingComponent::DisposeComponent();
    if (m_shown != nullptr) {
        // Disposal does not wait for the particles to end: the listener goes first, then whatever
        // is left of the effect.
        m_shown->stopListener.Disconnect();
        if (Particles() != nullptr || Instance() != nullptr) {
            DestroyInstance();
        }
    }
}

void MapObjectParticleComponent::SetFocusingInternal() {
    // A focus that returns while the old particles are fading out cancels their pending
    // destruction; m_stopped is still false then, so the same instance plays again.
    if (m_shown != nullptr) {
        m_shown->stopListener.Disconnect();
    }
    if (m_stopped) {
        if (const std::shared_ptr<assets::TemplateAsset> prefab = GetFocusPrefab()) {
            engine::GameObject* instance = prefab->Instantiate(&Target()->GetGameObject());
            if (instance != nullptr) {
                instance->GetTransform().SetLocalPosition(engine::Vector3::Zero());
                if (m_shown == nullptr) {
                    m_shown = std::make_unique<Shown>();
                }
                m_shown->instance = instance;
                m_shown->particleSystem = instance->GetComponentInChildren<engine::ParticleSystem>(true);
                m_shown->particleSystemCallback =
                    instance->GetComponentInChildren<ParticleSystemCallback>(true);
            }
        } else {
            FD_LOG_WARNING(LoggingChannel::Debug, "FocusPrefab is null");
        }
    } else if (engine::ParticleSystem* particles = Particles()) {
        particles->Play();
    }
    m_stopped = false;
}

void MapObjectParticleComponent::RemoveFocusingInternal() {
    engine::ParticleSystem* particles = Particles();
    if (particles == nullptr) {
        // An instance without a particle system has nothing to let finish.
        if (Instance() != nullptr) {
            DestroyInstance();
        }
        return;
    }
    ParticleSystemCallback* callback = m_shown->particleSystemCallback.Get();
    // Without running particles or without a callback no stop would be reported, so the instance
    // goes now.
    if (!particles->IsPlaying() || callback == nullptr) {
        DestroyInstance();
        return;
    }
    // Connected before Stop(), so that a stop reported from within that call is heard too. Nothing
    // after Stop() touches the particles, which may be gone by then.
    m_shown->stopListener = callback->OnStopped().AddListener([this] {
        m_shown->stopListener.Disconnect();
        DestroyInstance();
    });
    particles->Stop();
}

void MapObjectParticleComponent::DestroyInstance() {
    m_stopped = true;
    // Read before the reset below, since Instance() goes through m_shown.
    engine::GameObject* instance = Instance();
    // Its stop listener may be the caller: it is let go of, not destroyed, here.
    signals::ScopedConnection listener =
        m_shown != nullptr ? std::move(m_shown->stopListener) : signals::ScopedConnection{};
    m_shown.reset();
    if (instance != nullptr) {
        engine::Destroy(instance);
    }
}

}  // namespace fd
