#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Material.h"

namespace fd {

// One level of detail of a render group: used while the camera's zoom (0 at the closest, 1 at the
// farthest) is at most `maxZoomLevel`.
struct RenderGroupLOD {
    float maxZoomLevel = 1.0f;
    int frameRate = 12;
    int textureSize = 512;
};

// How the impostors of one kind of object are drawn. The values come from the settings asset; the
// current level (LastLODIndex) and its listeners are run-time state. Main thread only.
class RenderGroup {
public:
    using LODListener = std::function<void(int)>;

    std::string name;
    // Impostors of a disabled group are never refreshed.
    bool enabled = true;
    // The layer the impostor camera draws; the object is moved to it.
    int layer = 0;
    // Side of the square render texture, in pixels.
    int textureSize = 512;
    // Orthographic half-height of the impostor camera.
    float cameraSize = 2.0f;
    // Side of the output quad.
    float scale = 4.0f;
    // Between camera and object, and between camera and quad.
    float distance = 5.0f;
    // Refreshes a second; 0 means never refreshed.
    int frameRate = 12;
    // Template of the output quad's material (each quad draws with a copy of its own).
    engine::MaterialPtr material;
    // Tried in list order.
    std::vector<RenderGroupLOD> renderGroupLODs;

    // The current level's index, -1 for none (the group's own values).
    int LastLODIndex() const { return m_lastLOD; }
    // Stores the index and tells the listeners of OnLODChanged.
    void SetLastLODIndex(int index);

    // OnLODChanged: a listener hears each new level index until removed by the id returned.
    int AddLODListener(LODListener listener);
    void RemoveLODListener(int id);
    std::size_t LODListenerCount() const { return m_listeners.size(); }

private:
    int m_lastLOD = -1;
    int m_nextListenerId = 1;
    std::vector<std::pair<int, LODListener>> m_listeners;
};

// The impostor settings asset "CameraRendererSettings": the render groups. Its stored form
// ({"groups": [{"name": "characters", "layer": 15, "material": {"name": "...", "shader": "..."},
// "renderGroupLODs": [{"maxZoomLevel": 0.5, "frameRate": 4, "textureSize": 128}], ...}]}) is read
// by data/resources.
struct CameraRendererSettings {
    static constexpr const char* kAssetName = "CameraRendererSettings";

    std::vector<std::shared_ptr<RenderGroup>> groups;
};

// Where the impostor renderer gets its settings: the loaded asset, or null while it cannot be
// loaded (the loader logs why). Bound by the resources; main thread only.
class ICameraRendererSettingsSource {
public:
    virtual ~ICameraRendererSettingsSource() = default;
    virtual std::shared_ptr<CameraRendererSettings> Load() = 0;
};

}  // namespace fd
