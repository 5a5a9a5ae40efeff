#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace fd::ui {

// A texture page that sprites are packed into, known by the names of its sprites. A sprite made
// before its atlas is loaded has no texture; once the atlas registers, what shows such a sprite
// binds it to the page.
class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture,
                std::vector<std::string> spriteNames);

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<const Texture>& Page() const { return m_texture; }
    // Whether the sprite (by name) is packed into this atlas.
    bool CanBindTo(const Sprite& sprite) const;
    // Gives the sprite this atlas's page; false when it is not packed here.
    bool Bind(Sprite& sprite) const;

private:
    std::string m_name;
    std::shared_ptr<const Texture> m_texture;
    std::vector<std::string> m_spriteNames;
};

// What waits for the atlas of a sprite it shows (an image made before the atlas loaded).
class SpriteAtlasWaiter {
public:
    // Told of each atlas that registers while it waits; true when it is done waiting (the atlas
    // bound its sprite), which takes it off the waiting list.
    virtual bool OnAtlasRegistered(const SpriteAtlas& atlas) = 0;

protected:
    SpriteAtlasWaiter() = default;
    SpriteAtlasWaiter(const SpriteAtlasWaiter&) = default;
    SpriteAtlasWaiter& operator=(const SpriteAtlasWaiter&) = default;
    ~SpriteAtlasWaiter() = default;
};

// Where atlases register when they are loaded, and where what shows a sprite without a texture
// waits for one. Process-wide, as atlases are loaded once for the whole application.
class SpriteAtlasManager {
public:
    // Puts the waiter at the end of the waiting list (once).
    static void Wait(SpriteAtlasWaiter& waiter);
    // Takes the waiter off the list (nothing when it does not wait).
    static void StopWaiting(SpriteAtlasWaiter& waiter);
    static bool IsWaiting(const SpriteAtlasWaiter& waiter);
    // Tells the waiters, from the last to the first, that `atlas` is loaded; those it served leave
    // the list.
    static void Register(const SpriteAtlas& atlas);
};

}  // namespace fd::ui
