#pragma once

#include <functional>
#include <string>

#include "contracts/ui/hud/IConstructionProgressBar.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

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

class IBuildingService;
class IConstructionController;
class IMapBuilding;
class IGameCamera;
class IRoadConstructorContext;
class IUIManager;
class MapObjectLooker;
class PriceButton;
class ServerTimeTickSignal;
class SignalOnFastFinishButtonActivated;
class SignalOnMapMovedUnderTouch;

// The construction bar over a building while it is built, upgraded or runs its timer: a pooled view
// of the world-space canvas. Its template ("ConstructionProgressBar") is a root with this view and a
// MapObjectLooker, a "Background" image, a "Fill" image, a "Time" label, a "Name" label and an
// inactive "SpeedUpButton" price button (its "Price" label reads the free label: the speed-up costs
// nothing). While shown, at each server-time tick (once a second) it shows the time left ("25s")
// and fills by the part of the full duration that is done; the label and the fill change only when
// the seconds left change. While a building or a road is being placed its parts are hidden.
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
    static constexpr const char* kPriceLabel = "Price";

    ConstructionProgressBar() = default;
    // A clone starts hidden with no target; its listeners are its own.
    ConstructionProgressBar(const ConstructionProgressBar& other);
    ConstructionProgressBar& operator=(const ConstructionProgressBar&) = delete;
    ~ConstructionProgressBar() override = default;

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

    // Stops listening to the ticks and switches the bar and its speed-up button off (nothing when
    // not shown).
    void Hide();
    // Rereads the target's time left: the visibility of the parts, the label, the fill and the
    // button's price. Nothing without a target. Runs at each server-time tick while shown.
    void UpdateView();
    // The speed-up button's click: the target's building skips its construction (nothing for a
    // target that is no building).
    void OnSpeedUp();
    // The speed-up never costs anything.
    static int GetSkipPrice(const IMapBuilding& building);
    // The full construction time of the target in seconds (0 when unknown, which shows a full bar).
    int Duration() const { return m_duration; }
    // The part of the duration that is done, as shown (0 .. 1).
    float FillAmount() const;
    // The time label's text.
    std::string TimeText() const;
    // Whether the bar's parts show (off while a building or a road is placed).
    bool ArePartsVisible() const { return m_partsVisible; }
    PriceButton* SpeedUpPriceButton() const;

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
    ServerTimeTickSignal* jServerTimeTickSignal = nullptr;
    SignalOnFastFinishButtonActivated* jSignalOnFastFinishButtonActivated = nullptr;
    SignalOnMapMovedUnderTouch* jSignalOnMapMovedUnderTouch = nullptr;  // when bound
    IGameCamera* jGameCamera = nullptr;                                 // when bound
    IBuildingService* jBuildingService = nullptr;                       // when bound

protected:
    void Awake() override;

private:
    MapObjectLooker* Looker() const;
    void SetProgressBarVisibility(bool visible);
    bool IsPlacing() const;
    void SetFill(float amount);

    std::function<void(ConstructionProgressBar&)> m_free;
    // The seconds left last shown; -1 before the first.
    int m_cachedTimeLeft = -1;
    // The price last put on the button; -1 each time the bar shows.
    int m_cachedPrice = -1;
    int m_duration = 0;
    bool m_retained = false;
    bool m_shown = false;
    bool m_partsVisible = true;
    signals::ScopedConnection m_tick;
    signals::ScopedConnection m_speedUpClick;
};

// Registers the bar's template, built in code.
void RegisterConstructionProgressBarTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
