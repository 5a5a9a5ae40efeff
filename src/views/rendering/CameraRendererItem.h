#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "contracts/views/rendering/BaseRendererItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace fd::engine {
class GameObject;
class Renderer;
}  // namespace fd::engine

namespace fd::input {
class Camera;
}  // namespace fd::input

namespace fd {

class IMapObjectView;
class RenderGroup;

// Keeps its object at a target: every late frame at the target's position, then moved by the offset
// along its own axes (an impostor camera stands `distance` back along its view axis).
class CameraRenderLooker final : public engine::CloneableComponent<CameraRenderLooker> {
public:
    // The object whose transform is followed; null stops the following.
    void SetTarget(engine::GameObject* target, const engine::Vector3& offset);
    void Place();

    engine::Vector3 distanceOffset;

protected:
    void LateUpdate() override { Place(); }

private:
    engine::ObjectRef<engine::GameObject> _target;
};

// An impostor drawn by a camera of its own, disabled, that renders only when asked.
class CameraRendererItem final : public BaseRendererItem {
public:
    static constexpr int DefaultDepth = 24;

    CameraRendererItem();
    ~CameraRendererItem() override;

    void Init(RenderGroup& group, engine::GameObject& root, engine::Renderer* target) override;
    bool IsActiveAndEnabled() const override;
    void Show() override;
    void Hide() override;
    void Render(float deltaTime) override;
    void Destroy() override;

    int TargetFPS() const;
    int TargetSize() const;
    bool Visible() const { return _visible; }
    input::Camera* Camera() const { return _camera.Get(); }
    // The renderers the item switches, with the enabled flag each had when last hidden.
    std::size_t RendererCount() const { return _renderers.size(); }

private:
    void OnLODChanged(int index);
    void ReplaceTexture(int size);

    engine::ObjectRef<input::Camera> _camera;
    engine::ObjectRef<engine::GameObject> _cameraObject;
    engine::ObjectRef<CameraRenderLooker> _looker;
    std::vector<std::pair<engine::ObjectRef<engine::Renderer>, bool>> _renderers;
    engine::ObjectRef<IMapObjectView> _mapObjectView;
    bool _visible = true;
    float _timePerTick = 0.0f;
    float _timeElapsed = 0.0f;
    float _cameraSize = 0.0f;
    float _scale = 0.0f;
    float _distance = 0.0f;
    int _frameRate = 0;
    int _textureSize = 0;
    int _lodFrameRate = -1;
    int _lodTextureSize = -1;
    int _lodListener = 0;
};

}  // namespace fd
