/*
 * Keeps one impostor item for each registered root object and drives the items from two sources.
 * The update tick drops items whose root is gone and renders those in view; the camera zoom picks
 * a level for each render group, which passes it on to its items. Init loads the settings and
 * PostInit subscribes, so Inject has to run before both. Items are keyed by the root's address,
 * and the object reference in each entry tells whether that root still lives. Dispose only ends
 * the subscriptions; the destructor also destroys the items.
 */
#include "views/rendering/CameraRendererManager.h"

#include <algorithm>
#include <string>

#include "contracts/app/startup/UpdateTickSignal.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/camera/IGameCameraModel.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/input/Camera.h"
#include "platform/input/Frustum.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/ReactiveProperty.h"
#include "views/rendering/CameraRendererItem.h"
#include "views/rendering/CameraRendererSettings.h"

namespace fd {

CameraRendererManager::CameraRendererManager() = default;

CameraRendererManager::~CameraRendererManager() {
    // Both callbacks capture this manager, so they are cut off before the items are taken down.
    _onZoomHandle.Dispose();
    _tick.Disconnect();
    for (auto& [root, entry] : _items) {
        entry.item->Destroy();
    }
}

void CameraRendererManager::Inject(ioc::Injector& in) {
    // Any of the four may stay null, which is why each is tested before use.
    in.IfBound(jUpdateTickSignal).IfBound(jSettingsSource).IfBound(jGameCameraModel).IfBound(jCameraView);
}

void CameraRendererManager::LoadSettings() {
    _settings = jSettingsSource != nullptr ? jSettingsSource->Load() : nullptr;
}

void CameraRendererManager::Init() {
    LoadSettings();
}

void CameraRendererManager::PostInit() {
    if (jUpdateTickSignal != nullptr) {
        _tick = jUpdateTickSignal->AddListener([this] { OnUpdate(); });
    }
    if (jGameCameraModel != nullptr) {
        if (rx::ReactiveProperty<float>* zoom = jGameCameraModel->CurrentZoomProperty()) {
            _onZoomHandle = zoom->AsObservable().Subscribe([this](float) { OnZoom(); });
        }
    }
}

void CameraRendererManager::Dispose() {
    _onZoomHandle.Dispose();
    _tick.Disconnect();
}

// An unknown name falls back to the first group, so a misspelt name still gets an impostor. Null
// comes back without settings, with an empty list, or when that first entry is itself null.
RenderGroup* CameraRendererManager::GroupNamed(std::string_view name) const {
    if (_settings == nullptr || _settings->groups.empty()) {
        return nullptr;
    }
    for (const std::shared_ptr<RenderGroup>& group : _settings->groups) {
        if (group != nullptr && group->name == name) {
            return group.get();
        }
    }
    return _settings->groups.front().get();
}

BaseRendererItem* CameraRendererManager::AddRendererItem(engine::GameObject& root, engine::Renderer* target,
                                                         std::string_view groupName) {
    if (const auto found = _items.find(&root); found != _items.end()) {
        // The object is already registered: its item is returned as it stands, and the target and
        // group name of this call are ignored.
        if (found->second.root.Get() == &root) {
            return found->second.item.get();
        }
        // The object that was registered at this address is gone: its item goes with it.
        found->second.item->Destroy();
        _items.erase(found);
    }
    // Tries again here, because the source may have had nothing to give when Init ran.
    if (_settings == nullptr) {
        LoadSettings();
    }
    RenderGroup* group = GroupNamed(groupName);
    if (group == nullptr || root.GetScene() == nullptr) {
        Logging::LogWarning(LoggingChannel::Debug, "[Camera Renderer Manager] No render group for " +
                                                       std::string(groupName) + ": " + root.Name() +
                                                       " is drawn as it is.");
        return nullptr;
    }
    auto item = std::make_unique<CameraRendererItem>();
    item->Init(*group, root, target);
    BaseRendererItem* made = item.get();
    _items.emplace(&root, Entry{engine::ObjectRef<engine::GameObject>(&root), std::move(item)});
    return made;
}

void CameraRendererManager::RemoveRendererItem(engine::GameObject& root) {
    const auto found = _items.find(&root);
    if (found == _items.end()) {
        return;
    }
    // The item leaves the map before it is shown and destroyed, so the map never holds a destroyed
    // item. Show has to come first: Destroy does not switch the object's renderers back on.
    std::unique_ptr<BaseRendererItem> item = std::move(found->second.item);
    _items.erase(found);
    item->Show();
    item->Destroy();
}

BaseRendererItem* CameraRendererManager::ItemOf(const engine::GameObject& root) const {
    const auto found = _items.find(&root);
    return found != _items.end() ? found->second.item.get() : nullptr;
}

void CameraRendererManager::OnUpdate() {
    if (_items.empty()) {
        return;
    }
    const input::Camera* main = jCameraView != nullptr ? jCameraView->Camera() : nullptr;
    if (main == nullptr) {
        main = input::Camera::Main();
    }
    if (main == nullptr) {
        return;
    }
    // Computed once per tick and used for all items.
    const input::FrustumPlanes planes = input::CalculateFrustumPlanes(*main);
    const engine::Engine* engine = main->GetEngine();
    const float deltaTime = engine != nullptr ? engine->Time().deltaTime : 0.0f;
    for (auto it = _items.begin(); it != _items.end();) {
        Entry& entry = it->second;
        if (!entry.root) {
            // The object went without being removed: nothing is left to switch back on.
            entry.item->Destroy();
            // erase returns the following entry, so the increment at the end of the loop is
            // skipped.
            it = _items.erase(it);
            continue;
        }
        BaseRendererItem& item = *entry.item;
        const engine::Renderer* output = item.outputMeshRenderer.Get();
        // The bounds tested are those of the output, which is what the player sees, not of the
        // hidden object. A skipped item gathers no time and resumes with the count it had.
        if (item.options != nullptr && item.options->enabled && output != nullptr &&
            item.IsActiveAndEnabled() && input::TestPlanesAABB(planes, output->WorldBounds())) {
            item.Render(deltaTime);
        }
        ++it;
    }
}

void CameraRendererManager::OnZoom() {
    if (_settings == nullptr || jGameCameraModel == nullptr) {
        return;
    }
    // Turns the zoom percentage round to the scale of maxZoomLevel, where 0 is closest: 0.7 gives
    // 0.3, and 1 gives 0.
    const float reach = std::clamp(1.0f - jGameCameraModel->CurrentZoomPercent(), 0.0f, 1.0f);
    for (const std::shared_ptr<RenderGroup>& group : _settings->groups) {
        if (group == nullptr) {
            continue;
        }
        int index = -1;
        for (std::size_t i = 0; i < group->renderGroupLODs.size(); ++i) {
            // The first match wins, so levels should be listed by rising maxZoomLevel. With levels
            // 0.5 and 1.0, a reach of 0.3 picks index 0 and 0.8 picks index 1. If 0.5 were the
            // only level, 0.8 would leave -1, the group's own values.
            if (group->renderGroupLODs[i].maxZoomLevel >= reach) {
                index = static_cast<int>(i);
                break;
            }
        }
        // Zoom changes that stay within one level do not disturb the listeners.
        if (index != group->LastLODIndex()) {
            group->SetLastLODIndex(index);
        }
    }
}

}  // namespace fd
