#pragma once

#include <memory>

#include "contracts/views/map/IHighlightController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}
namespace engine {
class Renderer;
}
namespace ioc {
class Injector;
}

class ColorHighlightComponent;
class IGameCamera;
class IGlobalMapObjectViewSettings;
class IMapObject;
template <typename T>
class LocalAddressableCache;

// A view became highlighted (true) by the highlight controller.
class SignalOnHighlightChanged : public signals::Signal<MapObjectView*, bool> {};

// Keeps the one building shown highlighted for an open panel: highlighting a view takes the
// highlight off the view highlighted before, gives the new one's colour highlight component the
// selected-building material (loaded once through the controller's own cache) and switches its
// Highlight mode on with its effect particles off. It also switches the pick focus of debris on
// and off. A view without the component concerned is left alone. The loaded material goes with
// the controller. Main thread only.
class HighlightController final : public IHighlightController {
public:
    HighlightController();
    ~HighlightController() override;

    void Inject(ioc::Injector& in);

    void Highlight(MapObjectView& view) override;
    void SetGrayscale(MapObjectView& view) override;
    void RemoveLastHighlight() override;
    // Takes the highlight off that view (not necessarily the last one).
    void RemoveHighlight(MapObjectView& view);
    void ChangeHighlightForProduct(MapObjectView& view, bool on) override;
    void ChangeHighlightForQuest(MapObjectView& view, bool on) override;
    void EnableBuildingsAnimation(MapObjectView& view) override;
    // Whether a model may be highlighted: no model, or one that is constructed and verified.
    static bool HighlightAllowed(const IMapObject* model);

    // The component highlighted last; null when none was or its view is gone.
    ColorHighlightComponent* LastHighlightComponent() const { return m_lastHighlightComponent.Get(); }

    IGameCamera* jGameCamera = nullptr;
    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
    addressables::IAddressables* jAddressables = nullptr;
    SignalOnHighlightChanged* jOnHighlightChanged = nullptr;

private:
    engine::MaterialPtr SelectedMaterial();

    // Held through its view's life token: a view destroyed while remembered is simply forgotten.
    engine::ObjectRef<ColorHighlightComponent> m_lastHighlightComponent;
    std::unique_ptr<LocalAddressableCache<assets::MaterialAsset>> m_cache;
};

// Writes a renderer's outline parameters ("_OutlineWidth", "_Clipping") into its property block
// when it starts, and again on Apply (an edit of the values).
class HighlightEffectOverride final : public engine::Component {
public:
    static constexpr const char* kParamOutlineWidth = "_OutlineWidth";
    static constexpr const char* kParamOutlineClipping = "_Clipping";

    float Outline = 0.03f;
    float Clipping = 0.05f;
    // The renderer written; the one on this object when not set.
    engine::Renderer* TargetRenderer = nullptr;

    void Start() override { Apply(); }
    void Apply();
};

}  // namespace fd
