/*
 * Hands a loaded texture page to sprites that were made without one. What shows such a sprite
 * joins one process-wide list, and registering an atlas offers it to those on the list, dropping
 * the ones that report being served. The list holds plain pointers, so a waiter has to leave it
 * before it is destroyed.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace fd::ui {

namespace {

std::vector<SpriteAtlasWaiter*>& Waiters() {
    static std::vector<SpriteAtlasWaiter*> waiters;
    return waiters;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture,
                         std::vector<std::string> spriteNames)
    : m_name(std::move(name)), m_texture(std::move(texture)), m_spriteNames(std::move(spriteNames)) {}

bool SpriteAtlas::CanBindTo(const Sprite& sprite) const {
    return m_texture != nullptr &&
           std::find(m_spriteNames.begin(), m_spriteNames.end(), sprite.name) != m_spriteNames.end();
}

bool SpriteAtlas::Bind(Sprite& sprite) const {
    if (!CanBindTo(sprite)) {
        return false;
    }
    // Only the page is set; textureOffset must already hold the sprite's place on it, since
    // OuterUv() adds it before dividing by the page size.
    sprite.texture = m_texture;
    return true;
}

void SpriteAtlasManager::Wait(SpriteAtlasWaiter& waiter) {
    if (!IsWaiting(waiter)) {
        Waiters().push_back(&waiter);
    }
}

void SpriteAtlasManager::StopWaiting(SpriteAtlasWaiter& waiter) {
    std::erase(Waiters(), &waiter);
}

bool SpriteAtlasManager::IsWaiting(const SpriteAtlasWaiter& waiter) {
    const auto& waiters = Waiters();
    return std::find(waiters.begin(), waiters.end(), &waiter) != waiters.end();
}

void SpriteAtlasManager::Register(const SpriteAtlas& atlas) {
    std::vector<SpriteAtlasWaiter*>& waiters = Waiters();
    // From the last to the first; a waiter told may stop another from waiting, so each step looks
    // the list up again.
    for (std::size_t i = waiters.size(); i > 0; --i) {
        // With three waiting, if the third removes the second and is itself served, one is left:
        // step 2 is skipped and step 1 still reaches the first.
        if (i > waiters.size()) {
            continue;
        }
        SpriteAtlasWaiter* waiter = waiters[i - 1];
        if (waiter->OnAtlasRegistered(atlas)) {
            // Erased by value, because the call may have shifted positions in the list.
            std::erase(waiters, waiter);
        }
    }
}

}  // namespace fd::ui
