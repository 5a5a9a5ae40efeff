#pragma once

#include <string_view>

namespace fd::engine {
class GameObject;
class Renderer;
}  // namespace fd::engine

namespace fd {

class BaseRendererItem;

// The impostor renderer: each registered 3D object is drawn by a small camera of its own, at a low
// rate, into a texture shown on a flat quad where the object stands; the object's own renderers
// stay off between those renders. Main thread only.
class ICameraRendererManager {
public:
    virtual ~ICameraRendererManager() = default;

    // Registers `root` (the object's scene object) under the render group `groupName` (the first
    // group when none bears that name), showing the texture on `target` when given, else on a quad
    // of its own. The item lives until RemoveRendererItem; a root registered already keeps its
    // item, which is returned again. Null when no render group is set up at all.
    virtual BaseRendererItem* AddRendererItem(engine::GameObject& root, engine::Renderer* target,
                                              std::string_view groupName) = 0;
    // Turns the object's renderers back on as they were and forgets its item; nothing for a root
    // that has none.
    virtual void RemoveRendererItem(engine::GameObject& root) = 0;
};

}  // namespace fd
