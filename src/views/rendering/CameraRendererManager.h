#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "contracts/views/rendering/ICameraRendererManager.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd::ioc {
class Injector;
}

namespace fd {

class BaseRendererItem;
class ICameraRendererSettingsSource;
class ICameraView;
class IGameCameraModel;
class RenderGroup;
class UpdateTickSignal;
struct CameraRendererSettings;

// The impostor renderer (see ICameraRendererManager): a game service that refreshes, on each frame
// tick, the items inside the main camera's view, and chooses each group's level of detail from the
// camera's zoom. Main thread only.
class CameraRendererManager final : public ICameraRendererManager, public IGameService {
public:
    CameraRendererManager();
    ~CameraRendererManager() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override;
    void Dispose() override;

    BaseRendererItem* AddRendererItem(engine::GameObject& root, engine::Renderer* target,
                                      std::string_view groupName) override;
    void RemoveRendererItem(engine::GameObject& root) override;

    // The frame's work: the items in view, of enabled groups and active, render (when their time
    // has come).
    void OnUpdate();
    // The levels of detail for the camera model's present zoom.
    void OnZoom();

    const std::shared_ptr<CameraRendererSettings>& Settings() const { return _settings; }
    BaseRendererItem* ItemOf(const engine::GameObject& root) const;
    std::size_t ItemCount() const { return _items.size(); }

    UpdateTickSignal* jUpdateTickSignal = nullptr;
    IGameCameraModel* jGameCameraModel = nullptr;
    ICameraView* jCameraView = nullptr;
    ICameraRendererSettingsSource* jSettingsSource = nullptr;

private:
    struct Entry {
        engine::ObjectRef<engine::GameObject> root;
        std::unique_ptr<BaseRendererItem> item;
    };

    void LoadSettings();
    RenderGroup* GroupNamed(std::string_view name) const;

    // Before the items, which point into its groups.
    std::shared_ptr<CameraRendererSettings> _settings;
    std::map<const engine::GameObject*, Entry> _items;
    rx::Disposable _onZoomHandle;
    signals::ScopedConnection _tick;
};

}  // namespace fd
