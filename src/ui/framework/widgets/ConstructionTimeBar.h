#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "vocabulary/WorthData.h"

namespace fd::engine {
class Animator;
class GameObject;
}  // namespace fd::engine
namespace fd::ui {
class Button;
class Image;
class Label;
}  // namespace fd::ui
namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class IBaseConsumer;
class IPlayerProfile;
class ITimer;
class ITimerService;
class IWorkersService;
class MapObjectView;
class RewardsContainer;
class SignalOnCurrencyStateChanged;
class IIconProvider;
enum class PriceType : std::int32_t;

// The name of the time bar's template (built in code).
inline constexpr const char* kConstructionTimeBarTemplate = "ConstructionTimeBar";

// The timer strip under the state label over a building. The label puts it in one of three states:
// timer (a draining bar, the time left and a skip button), clear (a button that pays the start
// price, with its icon and amount tinted by affordability) and take (a button that opens the
// building once its timer has run). The bar acts through the target's consumer interface; a target
// without one logs an error and nothing happens (a click never throws). Main thread only.
class ConstructionTimeBar final : public engine::CloneableComponent<ConstructionTimeBar, ioc::View> {
public:
    static constexpr const char* kIsSkip = "isSkip";
    static constexpr const char* kIsTake = "isTake";
    static constexpr const char* kIsClear = "isClear";

    // The parts of the bar, set by its template.
    struct Parts {
        engine::Animator* animator = nullptr;
        engine::GameObject* background = nullptr;
        engine::GameObject* readyFolder = nullptr;
        engine::GameObject* progressGo = nullptr;
        ui::Image* imageProgress = nullptr;
        ui::Label* textTime = nullptr;
        ui::Image* imageWorkersTimer = nullptr;
        engine::GameObject* buttonSkipGo = nullptr;
        ui::Button* buttonSkip = nullptr;
        ui::Button* buttonSkipInvisible = nullptr;
        ui::Button* buttonTake = nullptr;
        ui::Label* textTakeTitle = nullptr;
        ui::Button* buttonClear = nullptr;
        engine::GameObject* priceClearGo = nullptr;
        ui::Label* textClearTitle = nullptr;
        ui::Label* textClearPrice = nullptr;
        ui::Label* textClearLabel = nullptr;
        engine::GameObject* productClearRoot = nullptr;
        ui::Image* imageWorkers = nullptr;
    };

    engine::Color ColorPriceDefault{1, 1, 1, 1};
    engine::Color ColorPriceNotEnough{1, 0, 0, 1};
    engine::Color ColorTimeLeft{0.3f, 0.8f, 0.3f, 1};
    engine::Color ColorTimeLeftFree{0.9f, 0.8f, 0.2f, 1};

    ConstructionTimeBar() = default;
    // A clone keeps the colours; its parts are remapped by the template's clone and its listeners
    // are its own.
    ConstructionTimeBar(const ConstructionTimeBar& other);
    ConstructionTimeBar& operator=(const ConstructionTimeBar&) = delete;
    ~ConstructionTimeBar() override;

    void Inject(ioc::Injector& in) override;

    Parts& GetParts() { return m_parts; }
    ui::Button* ButtonClear() const { return m_parts.buttonClear; }
    ui::Button* ButtonSkip() const { return m_parts.buttonSkip; }
    ui::Button* ButtonTake() const { return m_parts.buttonTake; }
    void SetRewardsContainer(const RewardsContainer* container) { m_rewardsContainer = container; }

    void SetTarget(MapObjectView* target);
    MapObjectView* Target() const { return m_target.Get(); }
    void SetProgressVisible(bool visible);
    void SetDefaultProgressColor();
    void SetTimeRatio(float value);
    void SetTimeLeft(int timeLeft);
    // Shows the timer's ratio and time left and listens to its ticks and end (once each). A
    // duration of 0 or less is logged and shows an empty bar.
    void SetTimer(const std::shared_ptr<ITimer>& timer);
    void SetButtonSkipVisibility(bool visible);
    void SetButtonSkipPrice(const WorthData& worthData);
    void HideButtonSkipPrice();
    void SetButtonClearVisibility(bool visible, const std::string& title);
    void SetButtonTakeVisibility(bool visible, const std::string& title);
    void SetButtonClearPrice(const WorthData& worthData);
    void RemoveButtonClearPrice();
    void HideAll();
    void Show(bool hasTimerEnabled);
    void Hide();
    void ResetAnimatorState();

    void OnButtonClear();
    void OnButtonSkip();
    void OnButtonTake();
    // After a finished or skipped timer: the attention asks again for the take state; with
    // `dispatchEnded` it also tells the consumer that its timer ended. A finished timer does not:
    // the consumer hears its own timer's end.
    void ShowTakeButton(bool dispatchEnded);

    // Whether a pay-and-start waits for the not-enough-resources popup.
    bool IsClearPending() const { return m_clearPending != nullptr; }
    // The clear price's icon made from the rewards container's template; null without one.
    engine::GameObject* SpawnedClearProduct() const { return m_spawnedClearProduct.Get(); }
    const std::optional<WorthData>& LastWorthData() const { return m_worthData; }

    IPlayerProfile* jPlayerProfile = nullptr;
    ITimerService* jTimerService = nullptr;
    SignalOnCurrencyStateChanged* jSignalOnCurrencyStateChanged = nullptr;
    IWorkersService* jWorkersService = nullptr;
    IIconProvider* jIconProvider = nullptr;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    IBaseConsumer* Consumer() const;
    std::string TargetTypeName() const;
    void SaveAnimatorBools();
    bool AnimatorActive() const;
    void TintPrice();
    void OnCurrencyStateChanged(int count, PriceType type);
    void ListenToTimer(const std::shared_ptr<ITimer>& timer);
    void OnTimerTick();
    void OnTimerFinished();
    void StartTimer();
    void FinishClear(bool enough);
    void WireButtons();

    Parts m_parts;
    const RewardsContainer* m_rewardsContainer = nullptr;
    engine::ObjectRef<MapObjectView> m_target;
    engine::ObjectRef<engine::GameObject> m_spawnedClearProduct;
    std::optional<WorthData> m_worthData;
    bool m_skipIsVisible = false;
    bool m_takeIsActive = false;
    bool m_clearIsVisible = false;
    signals::ScopedConnection m_currency;
    signals::ScopedConnection m_tick;
    signals::ScopedConnection m_finished;
    signals::ScopedConnection m_landing;
    signals::ConnectionGroup m_buttons;
    // The pay-and-start waiting for the popup: cleared (the answer then counts as no) when the bar
    // is switched off or destroyed.
    std::shared_ptr<bool> m_clearPending;
    // Lives as long as the bar, for the answers that may come after it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Registers the time bar's template: the bar with its parts as child objects.
void RegisterConstructionTimeBarTemplate(assets::TemplateRegistry& registry);
// Adds the bar and its parts to `root` (the template's builder; the attention bubble's template
// builds its bar so).
ConstructionTimeBar& BuildConstructionTimeBar(engine::GameObject& root);

}  // namespace fd
