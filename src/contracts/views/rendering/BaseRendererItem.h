#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/input/RenderTexture.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class RenderGroup;

// One object drawn as an impostor (see ICameraRendererManager): how its texture is made and shown.
// What registers an object keeps the item to switch what shows it (outputMeshRenderer). Main thread
// only.
class BaseRendererItem {
public:
    BaseRendererItem() = default;
    virtual ~BaseRendererItem() = default;
    BaseRendererItem(const BaseRendererItem&) = delete;
    BaseRendererItem& operator=(const BaseRendererItem&) = delete;

    // `group` must outlive the item (the manager keeps the settings).
    virtual void Init(RenderGroup& group, engine::GameObject& root, engine::Renderer* target) = 0;
    virtual bool IsActiveAndEnabled() const = 0;
    // The object's own renderers on as they were, or off.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // One frame of `deltaTime` seconds: refreshes the texture when its time has come.
    virtual void Render(float deltaTime) = 0;
    // Destroys the render texture.
    virtual void Destroy() { outputRenderTexture.reset(); }

    RenderGroup* options = nullptr;
    // What shows the texture.
    engine::ObjectRef<engine::Renderer> outputMeshRenderer;
    std::unique_ptr<input::RenderTexture> outputRenderTexture;
};

}  // namespace fd
