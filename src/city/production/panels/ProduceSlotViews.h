#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "ui/panels/ProduceSlotInterfaces.h"

namespace fd::engine {
class Animator;
class GameObject;
}  // namespace fd::engine

namespace fd::localization {
class TranslationTable;
}

namespace fd::tween {
class Tweener;
}

namespace fd::ui {
class Button;
class Image;
class Label;
}  // namespace fd::ui

namespace fd {

class DragReceiver;
class IDraggableItem;
class IGlobalMapObjectViewSettings;
class IProduceSlot;
class ISkipTimerHelper;
class ISoundManager;

// The condition of `slot`: Standby without a recipe; MakingProduct with time left; Finished when
// the time ran out and the server confirmed; WaitingResponse while it has not.
SlotCondition ConditionOf(const IProduceSlot* slot);

// The price in hard currency of skipping `slot` now: the skip price table's price for its seconds
// left (truncated to whole seconds); 0 without a table or a row, or without time left.
int SlotSkipPrice(const ISkipTimerHelper* skip, const IProduceSlot& slot);

// What both slot views share: the slot, the head-of-queue flag, the buttons and their signals, the
// time and the skip price of the head slot (the price of the seconds left, refreshed each tick;
// "FREE_LABEL" at 0), and the pool's hooks.
//
// Its parts, found by name: the buttons "CollectButton" and "SkipButton", the labels
// "SkipButton/Cost" (the skip price) and "Time", the image "ProductIcon".
class ProduceSlotViewBase : public ioc::View,
                            public IProduceSlotView,
                            public IDragSlotView,
                            public IProduceControlsView,
                            public IPoolable {
public:
    static constexpr std::string_view kCollectButton = "CollectButton";
    static constexpr std::string_view kSkipButton = "SkipButton";
    static constexpr std::string_view kSkipCost = "SkipButton/Cost";
    static constexpr std::string_view kTime = "Time";
    static constexpr std::string_view kProductIcon = "ProductIcon";
    static constexpr std::string_view kFreeLabel = "FREE_LABEL";

    ProduceSlotViewBase() = default;
    ProduceSlotViewBase(const ProduceSlotViewBase& other) : ioc::View(other) {}
    ~ProduceSlotViewBase() override;

    void Inject(ioc::Injector& in) override;
    // When bound: the skip prices; without it the skip is free.
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    // When bound: the "FREE_LABEL" text.
    localization::TranslationTable* jTranslationTable = nullptr;
    // When bound: the click sounds.
    ISoundManager* jSoundManager = nullptr;

    // IProduceSlotView.
    engine::GameObject& SlotObject() const override { return GetGameObject(); }
    const std::shared_ptr<IProduceSlot>& ProduceSlot() const override { return m_slot; }
    bool IsFirstInSlotQueue() const override { return m_isFirstInSlotQueue; }
    void IsFirstInSlotQueue(bool value) override;
    SlotCondition CurrentSlotCondition() const override { return m_condition; }
    void CurrentSlotCondition(SlotCondition condition) override = 0;

    // IProduceControlsView.
    ViewSignal& SignalOnSkip() override { return *m_onSkip; }
    ViewSignal& SignalOnCollect() override { return *m_onCollect; }
    ViewSignal& SignalOnAdd() override { return *m_onAdd; }
    ui::Button* CollectButton() const override;
    ui::Button* SkipButton() const override;
    ui::Label* SkipCostValue() const override;
    ui::Label* TimeValue() const override;

    // The price the skip button shows now (0 reads "FREE_LABEL").
    int ShownSkipPrice() const { return m_shownSkipPrice; }
    std::string TimeText() const;
    std::string SkipCostText() const;

    // IPoolable: Retain activates the view, Release deactivates it, Restore cleans it for reuse.
    void Retain() override;
    void Release() override;
    bool IsRetained() const override { return retain; }
    bool retain = false;

protected:
    void OnDestroy() override;
    // The time and the skip price of the head slot.
    void UpdateTimer();
    void ListenToTicks(std::function<void()> onTick);
    void StopTicks();
    void SetButtonClickable(ui::Button* button, bool clickable) const;
    void ReplaceSignals();
    void PlayClick() const;
    void SetSlotValue(std::shared_ptr<IProduceSlot> slot) { m_slot = std::move(slot); }
    void SetConditionValue(SlotCondition condition) { m_condition = condition; }
    ui::Image* ProductIcon() const;

    bool m_isFirstInSlotQueue = true;

private:
    std::shared_ptr<IProduceSlot> m_slot;
    SlotCondition m_condition = SlotCondition::Standby;
    std::shared_ptr<ViewSignal> m_onSkip = std::make_shared<ViewSignal>();
    std::shared_ptr<ViewSignal> m_onCollect = std::make_shared<ViewSignal>();
    std::shared_ptr<ViewSignal> m_onAdd = std::make_shared<ViewSignal>();
    signals::ScopedConnection m_ticks;
    int m_shownSkipPrice = 0;
};

// The slot view of the factory and animals panels. Its Animator plays its states from the
// parameters "status" (the condition), "changeStatus" (fired on a change), "isFirstInQueue",
// "isFirstTime" (the first second after a drop started it) and "isPreviewing" (with the trigger
// "startPreview"). It never raises the drag callbacks: drops in its panels arrive through the
// panel's drop areas. The buttons' clicks lead to SkipButtonClick and CollectButtonClick.
class FactoryProduceSlotView final
    : public engine::CloneableComponent<FactoryProduceSlotView, ProduceSlotViewBase> {
public:
    static constexpr std::string_view paramFieldState = "status";
    static constexpr std::string_view paramTriggerChangeState = "changeStatus";
    static constexpr std::string_view paramTriggerStartPreview = "startPreview";
    static constexpr std::string_view paramIsFirstInQueue = "isFirstInQueue";
    static constexpr std::string_view paramIsFirstTime = "isFirstTime";
    static constexpr std::string_view paramIsPreviewing = "isPreviewing";

    FactoryProduceSlotView() = default;
    FactoryProduceSlotView(const FactoryProduceSlotView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;

    void SetSlot(std::shared_ptr<IProduceSlot> produceSlot, bool isNeedToScaleActiveSlots) override;
    using ProduceSlotViewBase::CurrentSlotCondition;
    void CurrentSlotCondition(SlotCondition condition) override;
    void IsFirstInSlotQueue(bool value) override;
    using ProduceSlotViewBase::IsFirstInSlotQueue;
    bool IsFirstTime() const { return _isFirstTime; }
    void IsFirstTime(bool value);
    void UpdateView();

    ui::Button* AddButton() const override { return CollectButton(); }
    void SkipButtonClick() override;
    void CollectButtonClick() override;
    void AddButtonClick() override;
    void HideProductPreview() override;
    void ShowProductPreview(const std::optional<ui::Sprite>& sprite) override;
    void Restore() override;

    engine::Animator* Animator() const;

protected:
    void Awake() override;

private:
    bool _isFirstTime = true;
    bool _isInitialized = false;
    bool _didTryInitialize = false;
    std::optional<ui::Sprite> _savedProductTexture;
    engine::RoutineHandle m_firstTime;
    signals::ConnectionGroup m_buttons;
};

// The slot view of the mine panel: it switches its own children ("Idle", "Production",
// "Produced", the arrow "Arrow", the time "TimeElement", the background "ProductSlotBG") and sizes
// (its rectangle, small or big by the map object view settings), tweens its preview, and takes
// drops through its own DragReceiver.
class ProduceSlotView final : public engine::CloneableComponent<ProduceSlotView, ProduceSlotViewBase> {
public:
    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kProduction = "Production";
    static constexpr std::string_view kProduced = "Produced";
    static constexpr std::string_view kArrow = "Arrow";
    static constexpr std::string_view kTimeElement = "TimeElement";
    static constexpr std::string_view kProductSlotBG = "ProductSlotBG";

    ProduceSlotView() = default;
    ProduceSlotView(const ProduceSlotView& other)
        : CloneableComponent(other),
          _previewAnimationScale(other._previewAnimationScale),
          _previewAnimationDuration(other._previewAnimationDuration) {}

    void Inject(ioc::Injector& in) override;
    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
    tween::Tweener* jTweener = nullptr;

    float _emptySlotScale = 1.1f;
    float _emptyAnimationDuration = 0.7f;
    float _previewAnimationScale = 0.1f;
    float _previewAnimationDuration = 0.5f;
    bool NeedToScale = false;

    void SetSlot(std::shared_ptr<IProduceSlot> produceSlot, bool isNeedToScaleActiveSlots) override;
    using ProduceSlotViewBase::CurrentSlotCondition;
    void CurrentSlotCondition(SlotCondition condition) override;
    void UpdateView();
    void UpdateSlotState();

    ui::Button* AddButton() const override { return nullptr; }
    void SkipButtonClick() override;
    void CollectButtonClick() override;
    void AddButtonClick() override {}
    void HideProductPreview() override;
    void ShowProductPreview(const std::optional<ui::Sprite>& sprite) override;
    void Restore() override;

    bool PartShown(std::string_view name) const;
    float SlotSize() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetPartShown(std::string_view name, bool shown) const;
    void TimerUpdate();

    bool _isInitialized = false;
    signals::ConnectionGroup m_own;
};

}  // namespace fd
