#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"

namespace fd::engine {
class GameObject;
}

namespace fd::ui {
class Button;
class Label;
}  // namespace fd::ui

namespace fd {

class IProduceSlot;

// What a slot view shows of its slot.
enum class SlotCondition { Standby = 0, MakingProduct = 1, Finished = 2, WaitingResponse = 3 };

// One slot of a production panel's slot row (see ProductionPanelMediator).
class IProduceSlotView {
public:
    IProduceSlotView() = default;
    IProduceSlotView(const IProduceSlotView&) = default;
    virtual ~IProduceSlotView() = default;

    virtual engine::GameObject& SlotObject() const = 0;
    virtual SlotCondition CurrentSlotCondition() const = 0;
    virtual void CurrentSlotCondition(SlotCondition condition) = 0;
    virtual const std::shared_ptr<IProduceSlot>& ProduceSlot() const = 0;
    virtual bool IsFirstInSlotQueue() const = 0;
    virtual void IsFirstInSlotQueue(bool value) = 0;
    virtual void SetSlot(std::shared_ptr<IProduceSlot> produceSlot, bool isNeedToScaleActiveSlots) = 0;
};

// A slot view that takes drops and shows a preview of the dragged good.
class IDragSlotView {
public:
    IDragSlotView() = default;
    IDragSlotView(const IDragSlotView&) = default;
    virtual ~IDragSlotView() = default;

    using SlotCallback = std::function<void(IProduceSlotView*)>;
    SlotCallback DragObjectPutted;
    SlotCallback DragObjectEnter;
    SlotCallback DragObjectExit;

    virtual void HideProductPreview() = 0;
    virtual void ShowProductPreview(const std::optional<ui::Sprite>& sprite) = 0;
};

// A slot view with skip, collect and add buttons.
class IProduceControlsView {
public:
    IProduceControlsView() = default;
    IProduceControlsView(const IProduceControlsView&) = default;
    virtual ~IProduceControlsView() = default;

    using ViewSignal = signals::Signal<IProduceSlotView*>;
    virtual ViewSignal& SignalOnSkip() = 0;
    virtual ViewSignal& SignalOnCollect() = 0;
    virtual ViewSignal& SignalOnAdd() = 0;
    virtual ui::Button* CollectButton() const = 0;
    virtual ui::Button* SkipButton() const = 0;
    virtual ui::Button* AddButton() const = 0;
    virtual ui::Label* SkipCostValue() const = 0;
    virtual ui::Label* TimeValue() const = 0;
    virtual void SkipButtonClick() = 0;
    virtual void CollectButtonClick() = 0;
    virtual void AddButtonClick() = 0;
};

}  // namespace fd
