/*
 * Draws a map object into a texture with a camera of its own and shows that texture on an output
 * renderer. Init builds the camera, texture and output, then hides the object's own renderers.
 * Render adds up frame time and, once a tick is due, switches those renderers on, renders the
 * camera by hand and switches them off again. A change of level arrives through a listener on the
 * RenderGroup and only stores a rate and a size, which the next Render applies. That listener
 * holds a raw pointer to the item, so Destroy or the destructor has to remove it.
 */
#include "views/rendering/CameraRendererItem.h"

#include <limits>
#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/RenderTexture.h"
#include "views/mapobjects/IMapObjectView.h"
#include "views/rendering/CameraRendererSettings.h"

namespace fd {
namespace {

// The impostor camera looks down on its object as the city camera does.
constexpr float kCameraPitch = 30.0f;
constexpr float kCameraYaw = 45.0f;

// Walks the whole subtree, because the impostor camera draws a single layer and a child left on
// another one would be missing from the picture.
void MoveToLayer(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        MoveToLayer(object.GetChild(i), layer);
    }
}

std::unique_ptr<input::RenderTexture> MakeTexture(int size) {
    auto texture = std::make_unique<input::RenderTexture>(size, size, CameraRendererItem::DefaultDepth,
                                                          input::RenderTextureFormat::ARGB32);
    texture->useMipMap = false;
    texture->autoGenerateMips = false;
    return texture;
}

}  // namespace

void CameraRenderLooker::SetTarget(engine::GameObject* target, const engine::Vector3& offset) {
    _target = target;
    distanceOffset = offset;
}

// Only the position is written; the rotation is read to turn the offset into world space. With
// offset {0, 0, -5} the object ends up 5 units behind the target along its own forward axis. A
// target that is gone leaves it where it stands.
void CameraRenderLooker::Place() {
    const engine::GameObject* target = _target.Get();
    if (target == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Quaternion rotation = transform.Rotation();
    transform.SetPosition(target->GetTransform().Position() +
                          rotation * engine::Vector3::Right() * distanceOffset.x +
                          rotation * engine::Vector3::Up() * distanceOffset.y +
                          rotation * engine::Vector3::Forward() * distanceOffset.z);
}

CameraRendererItem::CameraRendererItem() = default;

CameraRendererItem::~CameraRendererItem() {
    // Destroy sets the id to 0, so an item that went through it does not unregister a second time
    // here.
    if (options != nullptr && _lodListener != 0) {
        options->RemoveLODListener(_lodListener);
    }
}

void CameraRendererItem::Init(RenderGroup& group, engine::GameObject& root, engine::Renderer* target) {
    options = &group;
    // Listener ids start at 1, which leaves 0 free to mean "not registered".
    _lodListener = group.AddLODListener([this](int index) { OnLODChanged(index); });
    // An item made after the zoom chose a level starts at that level, not at the group's values.
    if (group.LastLODIndex() >= 0) {
        OnLODChanged(group.LastLODIndex());
    }

    // Created in the root's scene but not under the root, so the root must already belong to a
    // scene; AddRendererItem checks this before calling Init.
    engine::GameObject* cameraObject = &root.GetScene()->CreateGameObject("Camera");
    _cameraObject = cameraObject;
    auto& camera = cameraObject->AddComponent<input::Camera>();
    camera.SetEnabled(false);
    // The mask has one bit set: layer 15 gives 1 << 15 = 32768. The layer therefore has to be a
    // valid bit position.
    camera.cullingMask = 1 << group.layer;
    camera.clearFlags = input::CameraClearFlags::SolidColor;
    camera.useOcclusionCulling = false;
    camera.orthographic = true;
    camera.orthographicSize = group.cameraSize;
    // Must come before looker.Place() below, which reads this rotation to find where "back" is.
    cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(kCameraPitch, kCameraYaw, 0.0f));
    _camera = &camera;

    if (root.Layer() != group.layer) {
        Logging::LogWarning(LoggingChannel::Debug,
                            "[Camera Renderer Manager] Invalid object layer " +
                                input::LayerMask::LayerToName(root.Layer()) + "! Need " +
                                input::LayerMask::LayerToName(group.layer) + ". Fixing...");
        MoveToLayer(root, group.layer);
    }

    auto& looker = cameraObject->AddComponent<CameraRenderLooker>();
    looker.SetTarget(&root, {0.0f, 0.0f, -group.distance});
    // Placed at once, so that the camera is in position without waiting for the first LateUpdate.
    looker.Place();
    _looker = &looker;

    if (auto* view = root.GetComponentInParent<IMapObjectView>(true)) {
        // The reference tracks the life of an engine::Object, which the view interface does not
        // offer itself. If the cast fails the reference stays empty and IsActiveAndEnabled falls
        // back to the first renderer.
        if (auto* owner = dynamic_cast<engine::Object*>(view)) {
            _mapObjectView = engine::ObjectRef<IMapObjectView>(owner, view);
        }
    }

    engine::Renderer* output = target;
    if (output == nullptr) {
        engine::GameObject& quad = cameraObject->CreateChild("Quad");
        quad.SetLayer(group.layer);
        quad.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        quad.GetTransform().SetLocalScale({group.scale, group.scale, 0.0f});
        // The camera stands `distance` behind the root and the quad `distance` ahead of the
        // camera, so with 5 and 5 the quad lands on the root's own position.
        quad.GetTransform().SetLocalPosition({0.0f, 0.0f, group.distance});
        auto& renderer = quad.AddComponent<engine::QuadRenderer>();
        if (group.material != nullptr) {
            // A copy for each quad, since the texture is set on the material: quads sharing one
            // would all show the texture assigned last.
            renderer.SetSharedMaterial(std::make_shared<engine::Material>(*group.material));
        } else {
            renderer.SetSharedMaterial(std::make_shared<engine::Material>("Impostor", "Unlit/Transparent"));
        }
        output = &renderer;
    }
    outputMeshRenderer = output;

    outputRenderTexture = MakeTexture(group.textureSize);
    outputRenderTexture->Create();
    if (const engine::MaterialPtr& material = output->SharedMaterial()) {
        material->mainTexture = outputRenderTexture.get();
    }
    camera.targetTexture = outputRenderTexture.get();

    // The quad made above hangs under the camera object, so it is not collected here and stays on
    // when Hide runs.
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>(true)) {
        _renderers.emplace_back(renderer, renderer->IsEnabled());
    }
    Hide();
}

// The map object's view decides when there is one. Otherwise the first renderer's object is asked
// whether it is active; the renderer's enabled flag would not do, as Hide keeps it off between
// refreshes.
bool CameraRendererItem::IsActiveAndEnabled() const {
    if (_mapObjectView) {
        return _mapObjectView->IsVisible();
    }
    if (_renderers.empty()) {
        return false;
    }
    const engine::Renderer* first = _renderers.front().first.Get();
    return first != nullptr && first->GetGameObject().ActiveInHierarchy();
}

void CameraRendererItem::Hide() {
    // A second Hide in a row would record the flags the first one had just cleared, and Show would
    // then bring nothing back.
    if (!_visible) {
        return;
    }
    for (auto& [renderer, wasEnabled] : _renderers) {
        if (engine::Renderer* live = renderer.Get()) {
            // Recorded anew at each hide, so a renderer that other code turned off in the meantime
            // stays off after the next Show.
            wasEnabled = live->IsEnabled();
            live->SetEnabled(false);
        }
    }
    _visible = false;
}

void CameraRendererItem::Show() {
    if (_visible) {
        return;
    }
    for (auto& [renderer, wasEnabled] : _renderers) {
        if (engine::Renderer* live = renderer.Get(); live != nullptr && wasEnabled) {
            live->SetEnabled(true);
        }
    }
    _visible = true;
}

int CameraRendererItem::TargetFPS() const {
    // Only -1 means that no level applies. A level's 0 is a real value and is returned, which
    // stops the refreshing.
    if (_lodFrameRate != -1) {
        return _lodFrameRate;
    }
    return options != nullptr ? options->frameRate : 0;
}

int CameraRendererItem::TargetSize() const {
    if (_lodTextureSize != -1) {
        return _lodTextureSize;
    }
    return options != nullptr ? options->textureSize : 0;
}

// The camera and the material hold plain pointers to the texture, so both are moved to the new one
// before the last line releases the old.
void CameraRendererItem::ReplaceTexture(int size) {
    input::Camera* camera = _camera.Get();
    std::unique_ptr<input::RenderTexture> texture = MakeTexture(size);
    if (camera != nullptr) {
        camera->targetTexture = texture.get();
        camera->Render();
    }
    if (engine::Renderer* output = outputMeshRenderer.Get()) {
        if (const engine::MaterialPtr& material = output->SharedMaterial()) {
            material->mainTexture = texture.get();
        }
    }
    outputRenderTexture = std::move(texture);
}

void CameraRendererItem::Render(float deltaTime) {
    // The group's own rate of 0 stops the item before any level's rate is looked at.
    if (options == nullptr || options->frameRate == 0) {
        return;
    }
    if (TargetFPS() != _frameRate) {
        _frameRate = TargetFPS();
        if (_frameRate > 0) {
            _timePerTick = 1.0f / static_cast<float>(_frameRate);
            // Starts with a full tick elapsed, so a new rate takes effect with a refresh in this
            // same call.
            _timeElapsed = _timePerTick;
        } else {
            // A level of rate 0 never refreshes.
            _timePerTick = std::numeric_limits<float>::infinity();
            _timeElapsed = 0.0f;
        }
    }
    if (TargetSize() != _textureSize) {
        _textureSize = TargetSize();
        ReplaceTexture(_textureSize);
    }
    // Reached when the first Render finds a level rate of 0, equal to the initial _frameRate, so
    // the block above was skipped. With a group rate of 12 the tick becomes 1/12 and this call
    // renders; the next one compares 0 with 12 and sets the endless tick.
    if (_timePerTick == 0.0f) {
        _frameRate = options->frameRate;
        _timePerTick = 1.0f / static_cast<float>(options->frameRate);
        _timeElapsed = _timePerTick;
        _cameraSize = options->cameraSize;
        _scale = options->scale;
        _distance = options->distance;
        _textureSize = options->textureSize;
    }
    _timeElapsed += deltaTime;
    // At 12 refreshes a second the tick is about 0.083 s. With frames of 0.016 s, five add up to
    // 0.080 and return here, and the sixth reaches 0.096 and renders. The surplus is dropped, as
    // the count restarts from 0.
    if (_timeElapsed < _timePerTick) {
        return;
    }
    Show();
    _timeElapsed = 0.0f;
    if (input::Camera* camera = _camera.Get()) {
        camera->Render();
    }
    Hide();
}

void CameraRendererItem::OnLODChanged(int index) {
    if (options != nullptr && index >= 0 &&
        static_cast<std::size_t>(index) < options->renderGroupLODs.size()) {
        const RenderGroupLOD& level = options->renderGroupLODs[static_cast<std::size_t>(index)];
        _lodFrameRate = level.frameRate;
        _lodTextureSize = level.textureSize;
        return;
    }
    // An index of -1, or one past the list, returns the item to the group's own rate and size.
    _lodFrameRate = -1;
    _lodTextureSize = -1;
}

// Detaches the texture from the camera and the material before the item, which owns it, goes away.
// The object's renderers are left as they are: a caller that wants them visible calls Show first.
void CameraRendererItem::Destroy() {
    BaseRendererItem::Destroy();
    if (input::Camera* camera = _camera.Get()) {
        camera->targetTexture = nullptr;
    }
    if (engine::Renderer* output = outputMeshRenderer.Get()) {
        if (const engine::MaterialPtr& material = output->SharedMaterial()) {
            material->mainTexture = nullptr;
        }
    }
    if (engine::GameObject* cameraObject = _cameraObject.Get()) {
        engine::Destroy(cameraObject);
    }
    if (options != nullptr && _lodListener != 0) {
        options->RemoveLODListener(_lodListener);
        _lodListener = 0;
    }
}

void RenderGroup::SetLastLODIndex(int index) {
    // Stored before anyone is told, so a listener that asks for LastLODIndex gets the new level.
    m_lastLOD = index;
    // A listener may remove itself (its item destroyed) while the level is told.
    const std::vector<std::pair<int, LODListener>> listeners = m_listeners;
    for (const auto& [id, listener] : listeners) {
        listener(index);
    }
}

int RenderGroup::AddLODListener(LODListener listener) {
    // Ids only count up, so a stale id does not remove a listener added later.
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void RenderGroup::RemoveLODListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace fd
