#pragma once

#include <functional>

#include "contracts/ui/hud/IConstructionProgressBar.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
}
namespace ioc {
class Injector;
}

class IConstructionController;
class IRoadConstructorContext;
class IUIManager;
class MapObjectLooker;

// The construction bar over a building while it is built, upgraded or runs its timer: a pooled view
// of the world-space canvas. Its template ("ConstructionProgressBar") is a root with this view and a
// MapObjectLooker, a "Background" image, a "Fill" image, a "Time" label, a "Name" label and an
// inactive "SpeedUpButton" button. While it follows a building under construction, each frame it
// shows the time left ("01m 05s") and fills by the part of the build that is done; the label and
// the fill change only when the whole seconds left change.
//
// Pooling: Retain switches it on; Restore hides the skip button, follows nothing and switches it
// off. FreeObject hands it back through the canvas that gave it out. Main thread only.
class ConstructionProgressBar final : public engine::CloneableComponent<ConstructionProgressBar, ioc::View>,
                                      public IConstructionProgressBar,
                                      public IPoolable {
public:
    static constexpr const char* kTemplateName = "ConstructionProgressBar";
    static constexpr const char* kNameLabel = "Name";
    static constexpr const char* kFillImage = "Fill";
    static constexpr const char* kTimeLabel = "Time";
    static constexpr const char* kBackgroundImage = "Background";
    static constexpr const char* kSpeedUpButton = "SpeedUpButton";

    void Inject(ioc::Injector& in) override;

    // IConstructionProgressBar.
    MapObjectView* Target() const override;
    void StartTiming(MapObjectView& view) override;
    void Show() override;
    void TurnSpeedUpButton(bool enable) override;
    void TrySetActiveSkipButton() override;
    bool IsSpeedUpButtonActive() const override;
    IBuildingAttentionsController* AttentionsController() const override { return jAttentionsController; }
    void FreeObject() override;

    // Set by the canvas that hands the bar out: how FreeObject gives it back.
    void SetFreeAction(std::function<void(ConstructionProgressBar&)> action) { m_free = std::move(action); }
    engine::GameObject* SpeedUpButton() const;
    bool IsShown() const { return m_shown; }

    // IPoolable.
    void Retain() override;
    void Release() override;
    void Restore() override;

    bool IsRetained() const override { return m_retained; }

    IConstructionController* jConstructionController = nullptr;      // not owned; when bound
    IRoadConstructorContext* jRoadConstructorContext = nullptr;      // not owned; when bound
    IUIManager* jUIManager = nullptr;                                // not owned; when bound
    IBuildingAttentionsController* jAttentionsController = nullptr;  // not owned; when bound

protected:
    void Update() override;

private:
    MapObjectLooker* Looker() const;

    std::function<void(ConstructionProgressBar&)> m_free;
    // The whole seconds left last shown; -1 before the first.
    int m_shownSecondsLeft = -1;
    bool m_retained = false;
    bool m_shown = false;
};

// Registers the bar's template, built in code.
void RegisterConstructionProgressBarTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
