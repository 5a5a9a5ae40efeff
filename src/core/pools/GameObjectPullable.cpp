/*
 * Moves a pooled scene component between idle and in use, clones it, and returns or destroys it
 * when freed. The steps that touch the scene object get it through CacheGameObject, and a null
 * result there means the object is gone. FreeObject decides by the pool pointer that the pool sets
 * on its clones.
 */
#include "core/pools/GameObjectPullable.h"

#include "core/pools/CloneLookup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd {
namespace {

constexpr const char* kDestroyedWarning = "Can't get gameObject, seems to object has been destroyed just now";

}  // namespace

template <typename Base>
engine::GameObject* BasicGameObjectPullable<Base>::CacheGameObject() {
    // A separate flag, because a null reference alone could not tell "not looked up yet" from
    // "destroyed since".
    if (!m_cached) {
        m_cached = true;
        m_cacheGameObject = &this->GetGameObject();
    }
    return m_cacheGameObject.Get();
}

template <typename Base>
IPullableObject* BasicGameObjectPullable<Base>::CloneObject() {
    if (CacheGameObject() == nullptr) {
        return nullptr;
    }
    // Casts from the engine component back to this pooled base; a null result from the clone
    // lookup stays null.
    return dynamic_cast<BasicGameObjectPullable*>(pools::internal::CloneOwnerOf(*this));
}

template <typename Base>
void BasicGameObjectPullable<Base>::OnPop() {
    engine::GameObject* owner = CacheGameObject();
    if (owner == nullptr) {
        engine::Log::Warning(kDestroyedWarning);
        return;
    }
    this->SetEnabled(true);
    owner->SetActive(true);
}

template <typename Base>
void BasicGameObjectPullable<Base>::OnPush() {
    engine::GameObject* owner = CacheGameObject();
    if (owner == nullptr) {
        engine::Log::Warning(kDestroyedWarning);
        return;
    }
    this->SetEnabled(false);
    owner->SetActive(false);
}

template <typename Base>
void BasicGameObjectPullable<Base>::FreeObject() {
    if (m_pullSource != nullptr) {
        // The pool is expected to call OnPush itself, as MObjectsPull does, so the object is not
        // switched off here.
        m_pullSource->PushInstance(this);
    } else {
        DestroyObject();
    }
}

template <typename Base>
void BasicGameObjectPullable<Base>::DestroyObject() {
    engine::Destroy(CacheGameObject());
}

// The member definitions are in this file and the header declares these instantiations extern, so
// another Base needs its own line here to link.
template class BasicGameObjectPullable<engine::Component>;
template class BasicGameObjectPullable<ioc::View>;

}  // namespace fd
