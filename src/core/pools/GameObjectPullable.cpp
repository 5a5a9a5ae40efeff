#include "core/pools/GameObjectPullable.h"

#include "core/pools/CloneLookup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd {
namespace {

constexpr const char* kDestroyedWarning = "Can't get gameObject, seems to object has been destroyed just now";

}  // namespace

engine::GameObject* GameObjectPullable::CacheGameObject() {
    if (!m_cached) {
        m_cached = true;
        m_cacheGameObject = &GetGameObject();
    }
    return m_cacheGameObject.Get();
}

IPullableObject* GameObjectPullable::CloneObject() {
    if (CacheGameObject() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<GameObjectPullable*>(pools::internal::CloneOwnerOf(*this));
}

void GameObjectPullable::OnPop() {
    engine::GameObject* owner = CacheGameObject();
    if (owner == nullptr) {
        engine::Log::Warning(kDestroyedWarning);
        return;
    }
    SetEnabled(true);
    owner->SetActive(true);
}

void GameObjectPullable::OnPush() {
    engine::GameObject* owner = CacheGameObject();
    if (owner == nullptr) {
        engine::Log::Warning(kDestroyedWarning);
        return;
    }
    SetEnabled(false);
    owner->SetActive(false);
}

void GameObjectPullable::FreeObject() {
    if (m_pullSource != nullptr) {
        m_pullSource->PushInstance(this);
    } else {
        DestroyObject();
    }
}

void GameObjectPullable::DestroyObject() {
    engine::Destroy(CacheGameObject());
}

}  // namespace fd
