/*
 * Draws one production slot and turns its clicks and drags into signals and callbacks for the
 * owning panel. SetSlot stores the slot, UpdateView derives a SlotCondition from it through
 * ConditionOf, and the view draws that condition: FactoryProduceSlotView through animator
 * parameters, ProduceSlotView by switching named child objects. While a product is being made, the
 * view listens to the slot's timer tick and refreshes the time and skip price through the shared
 * base. Restore strips a view of its slot, tick listener and look so that it can serve another
 * slot.
 */
#include "city/production/panels/ProduceSlotViews.h"

#include <stdexcept>

#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/localization/LocalizationUtils.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "trade/DraggableItem.h"
#include "vocabulary/WorthData.h"

namespace fd {

// The order of the tests matters: remaining time wins over the finished flag. A slot with an item
// and 12.5 seconds left is MakingProduct; at 0 seconds it is Finished if the slot says so, and
// otherwise WaitingResponse. No slot and a slot without an item both read as Standby.
SlotCondition ConditionOf(const IProduceSlot* slot) {
    if (slot == nullptr || slot->ItemDataIsProducing() == nullptr) {
        return SlotCondition::Standby;
    }
    if (slot->CurrentProducingTime() > 0.0f) {
        return SlotCondition::MakingProduct;
    }
    return slot->IsFinishedProduce() ? SlotCondition::Finished : SlotCondition::WaitingResponse;
}

int SlotSkipPrice(const ISkipTimerHelper* skip, const IProduceSlot& slot) {
    // In production slots the price is that of the seconds left, truncated to int.
    const int seconds = static_cast<int>(slot.CurrentProducingTime());
    // With 0.9 seconds left the truncated value is 0, so the helper is not asked and the price is
    // 0. A missing helper or a null price gives 0 as well.
    if (skip == nullptr || seconds <= 0) {
        return 0;
    }
    const std::shared_ptr<WorthData> price = skip->GetWorthDataForTime(seconds);
    return price != nullptr ? price->Amount : 0;
}

// ---- ProduceSlotViewBase ----

ProduceSlotViewBase::~ProduceSlotViewBase() = default;

void ProduceSlotViewBase::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    // The skip helper is optional: where it is not bound the pointer keeps its value, and
    // SlotSkipPrice copes with null.
    in(jTranslationTable)(jSoundManager).IfBound(jSkipTimerHelper);
}

void ProduceSlotViewBase::OnDestroy() {
    // The tick listeners capture the view's raw pointer and the slot can outlive the view, so the
    // connection has to go before the view does.
    m_ticks.Disconnect();
    ioc::View::OnDestroy();
}

// Only stores the flag and redraws nothing; the timer and state code read it the next time they
// run.
void ProduceSlotViewBase::IsFirstInSlotQueue(bool value) {
    m_isFirstInSlotQueue = value;
}

// Like the lookups below, searches by name on every call and caches nothing; the result is null
// when the layout lacks the part or its component, so callers have to check it.
ui::Button* ProduceSlotViewBase::CollectButton() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kCollectButton);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

ui::Button* ProduceSlotViewBase::SkipButton() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kSkipButton);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

ui::Label* ProduceSlotViewBase::SkipCostValue() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kSkipCost);
    return object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
}

ui::Label* ProduceSlotViewBase::TimeValue() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kTime);
    // The label may sit on a child of the time element, unlike the skip cost, whose label must be
    // on the named object itself.
    return object != nullptr ? object->GetComponentInChildren<ui::Label>(true) : nullptr;
}

ui::Image* ProduceSlotViewBase::ProductIcon() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kProductIcon);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

std::string ProduceSlotViewBase::TimeText() const {
    const ui::Label* label = TimeValue();
    return label != nullptr ? label->Text() : std::string();
}

std::string ProduceSlotViewBase::SkipCostText() const {
    const ui::Label* label = SkipCostValue();
    return label != nullptr ? label->Text() : std::string();
}

// Needs a slot but does not check the queue position; callers do that first.
void ProduceSlotViewBase::UpdateTimer() {
    if (m_slot == nullptr) {
        return;
    }
    if (ui::Label* time = TimeValue()) {
        time->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(
            static_cast<int>(m_slot->CurrentProducingTime())));
    }
    // Kept in a field so that the price shown and the price remembered come from the same
    // calculation.
    m_shownSkipPrice = SlotSkipPrice(jSkipTimerHelper, *m_slot);
    if (ui::Label* cost = SkipCostValue()) {
        // A price of 0 is shown as the free label rather than as a digit. Without a translation
        // table the label's key is shown as it is.
        if (m_shownSkipPrice > 0) {
            cost->SetText(std::to_string(m_shownSkipPrice));
        } else {
            cost->SetText(jTranslationTable != nullptr
                              ? LocalizationUtils::LocalizeL2(*jTranslationTable, kFreeLabel)
                              : std::string(kFreeLabel));
        }
    }
}

// Replaces the earlier listener, so repeated updates of a running slot never stack up callbacks.
// Without a slot the old listener is still dropped and none takes its place.
void ProduceSlotViewBase::ListenToTicks(std::function<void()> onTick) {
    m_ticks.Disconnect();
    if (m_slot != nullptr) {
        m_ticks = m_slot->OnTimerTick().AddListener(std::move(onTick));
    }
}

void ProduceSlotViewBase::StopTicks() {
    m_ticks.Disconnect();
}

// Accepts null, so the results of the button lookups can be passed straight in.
void ProduceSlotViewBase::SetButtonClickable(ui::Button* button, bool clickable) const {
    if (button != nullptr) {
        button->SetInteractable(clickable);
    }
}

// New signal objects leave the old listeners behind on the old ones, so whoever listened to a
// view's skip and add before its reuse no longer hears from it through them.
void ProduceSlotViewBase::ReplaceSignals() {
    m_onSkip = std::make_shared<ViewSignal>();
    m_onAdd = std::make_shared<ViewSignal>();
}

void ProduceSlotViewBase::PlayClick() const {
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::ClickButton, SoundChannel::SoundFX);
    }
}

// The flag and the object's active state change together here and in Release: a retained view is
// switched on, a released one off.
void ProduceSlotViewBase::Retain() {
    retain = true;
    GetGameObject().SetActive(true);
}

void ProduceSlotViewBase::Release() {
    retain = false;
    GetGameObject().SetActive(false);
}

// ---- FactoryProduceSlotView ----

void FactoryProduceSlotView::Inject(ioc::Injector& in) {
    ProduceSlotViewBase::Inject(in);
}

void FactoryProduceSlotView::Awake() {
    ProduceSlotViewBase::Awake();
    // Clears earlier connections first, so that running Awake again does not make one click fire
    // twice.
    m_buttons.DisconnectAll();
    if (ui::Button* skip = SkipButton()) {
        m_buttons += skip->OnClick().AddListener([this] { SkipButtonClick(); });
    }
    if (ui::Button* collect = CollectButton()) {
        m_buttons += collect->OnClick().AddListener([this] { CollectButtonClick(); });
    }
    _isInitialized = true;
    // A slot set before Awake could not be drawn; UpdateView noted the attempt, and it is made
    // good here.
    if (_didTryInitialize) {
        UpdateView();
    }
}

engine::Animator* FactoryProduceSlotView::Animator() const {
    return GetGameObject().GetComponent<engine::Animator>();
}

// Without scaling the view is drawn at once. With it, the first-time flag is raised, the drawing
// follows one frame later, and the flag falls a second after that.
void FactoryProduceSlotView::SetSlot(std::shared_ptr<IProduceSlot> produceSlot,
                                     bool isNeedToScaleActiveSlots) {
    SetSlotValue(std::move(produceSlot));
    if (!isNeedToScaleActiveSlots) {
        UpdateView();
        return;
    }
    // A routine still running from an earlier call would lower the flag in the middle of the new
    // one's second.
    StopRoutine(m_firstTime);
    // The lambda captures nothing and takes the view as a parameter, because a coroutine copies
    // its parameters into its own frame, while captures would die with the temporary lambda.
    m_firstTime = StartRoutine([](FactoryProduceSlotView* view) -> engine::Routine {
        view->IsFirstTime(true);
        co_await engine::NextFrame{};
        view->UpdateView();
        co_await engine::WaitForSeconds(1.0f);
        view->IsFirstTime(false);
    }(this));
}

void FactoryProduceSlotView::UpdateView() {
    if (!_isInitialized) {
        _didTryInitialize = true;
        return;
    }
    CurrentSlotCondition(ConditionOf(ProduceSlot().get()));
    // Only the head of the queue shows a running time, so the other views skip the timer.
    if (IsFirstInSlotQueue() && ProduceSlot() != nullptr) {
        UpdateTimer();
    }
}

// Sets the animator's state on each call but fires the change trigger only when the condition
// differs from the stored one, so redrawing the same condition does not restart the transition.
void FactoryProduceSlotView::CurrentSlotCondition(SlotCondition condition) {
    if (engine::Animator* animator = Animator()) {
        animator->SetInteger(paramFieldState, static_cast<int>(condition));
        if (condition != ProduceSlotViewBase::CurrentSlotCondition()) {
            animator->SetTrigger(paramTriggerChangeState);
        }
    }
    if (condition == SlotCondition::Finished) {
        SetButtonClickable(CollectButton(), true);
        StopTicks();
    } else if (condition == SlotCondition::MakingProduct && ProduceSlot() != nullptr &&
               ProduceSlot()->ItemDataIsProducing() != nullptr) {
        // Also undoes the lock that SkipButtonClick puts on the button, as entering this condition
        // again makes it clickable.
        SetButtonClickable(SkipButton(), true);
        ListenToTicks([this] {
            // Checked on each tick rather than when subscribing, so a view that moves to the head
            // of the queue starts to show its time without a new listener.
            if (IsFirstInSlotQueue() && ProduceSlot() != nullptr) {
                UpdateTimer();
            }
        });
    }
    // Stored last: the comparison above needs the previous condition.
    SetConditionValue(condition);
}

// The animator gets the flag as well as the base, since the look of a queued slot is chosen by its
// parameters.
void FactoryProduceSlotView::IsFirstInSlotQueue(bool value) {
    if (engine::Animator* animator = Animator()) {
        animator->SetBool(paramIsFirstInQueue, value);
    }
    ProduceSlotViewBase::IsFirstInSlotQueue(value);
}

void FactoryProduceSlotView::IsFirstTime(bool value) {
    if (engine::Animator* animator = Animator()) {
        animator->SetBool(paramIsFirstTime, value);
    }
    _isFirstTime = value;
}

void FactoryProduceSlotView::SkipButtonClick() {
    if (ProduceSlotViewBase::CurrentSlotCondition() != SlotCondition::MakingProduct) {
        return;
    }
    PlayClick();
    // Clickable again when the panel refuses the skip.
    SetButtonClickable(SkipButton(), false);
    SignalOnSkip().Dispatch(this);
}

void FactoryProduceSlotView::CollectButtonClick() {
    PlayClick();
    // Locked before the dispatch, so a second tap cannot collect again and a listener that unlocks
    // the button during the dispatch is not overruled. Entering Finished again or Restore also
    // unlocks it.
    SetButtonClickable(CollectButton(), false);
    SignalOnCollect().Dispatch(this);
}

void FactoryProduceSlotView::AddButtonClick() {
    if (ProduceSlotViewBase::CurrentSlotCondition() != SlotCondition::Standby) {
        return;
    }
    PlayClick();
    SignalOnAdd().Dispatch(this);
}

void FactoryProduceSlotView::ShowProductPreview(const std::optional<ui::Sprite>& sprite) {
    if (ui::Image* icon = ProductIcon()) {
        // Remembers the sprite that the preview covers, for HideProductPreview to put back.
        _savedProductTexture = icon->GetSprite();
        icon->SetSprite(sprite);
    }
    if (engine::Animator* animator = Animator()) {
        animator->SetTrigger(paramTriggerStartPreview);
        animator->SetBool(paramIsPreviewing, true);
    }
}

void FactoryProduceSlotView::HideProductPreview() {
    if (ui::Image* icon = ProductIcon()) {
        icon->SetSprite(_savedProductTexture);
    }
    if (engine::Animator* animator = Animator()) {
        animator->SetBool(paramIsPreviewing, false);
    }
}

// Resets the view for its next slot. Standby does not drop the tick listener by itself, hence the
// explicit StopTicks, and stopping the routine keeps a delayed UpdateView from running on the
// emptied view. Both buttons are unlocked because a click may have left them locked.
void FactoryProduceSlotView::Restore() {
    IsFirstInSlotQueue(false);
    CurrentSlotCondition(SlotCondition::Standby);
    StopTicks();
    StopRoutine(m_firstTime);
    SetSlotValue(nullptr);
    ReplaceSignals();
    SetButtonClickable(SkipButton(), true);
    SetButtonClickable(CollectButton(), true);
}

// ---- ProduceSlotView ----

void ProduceSlotView::Inject(ioc::Injector& in) {
    ProduceSlotViewBase::Inject(in);
    in(jGlobalMapObjectViewSettings)(jTweener);
}

void ProduceSlotView::Awake() {
    ProduceSlotViewBase::Awake();
    m_own.DisconnectAll();
    if (auto* receiver = GetGameObject().GetComponentInChildren<DragReceiver>(true)) {
        // The callbacks are looked up when the event arrives, not now, so the panel may set them
        // after Awake and clear them at any time; an empty one is skipped.
        m_own += receiver->jSignalOnDragObjectEnter.AddListener([this](IDraggableItem*, DragReceiver*) {
            if (DragObjectEnter) {
                DragObjectEnter(this);
            }
        });
        m_own += receiver->jSignalOnDragObjectExit.AddListener([this](IDraggableItem*, DragReceiver*) {
            if (DragObjectExit) {
                DragObjectExit(this);
            }
        });
        m_own += receiver->jSignalOnDragObjectPutted.AddListener([this](IDraggableItem*, DragReceiver*) {
            if (DragObjectPutted) {
                DragObjectPutted(this);
            }
        });
    }
    _isInitialized = true;
    if (ui::Button* collect = CollectButton()) {
        m_own += collect->OnClick().AddListener([this] { CollectButtonClick(); });
    }
    if (ui::Button* skip = SkipButton()) {
        m_own += skip->OnClick().AddListener([this] { SkipButtonClick(); });
    }
}

// Draws a slot that was set before Awake, when UpdateView returned early.
void ProduceSlotView::Start() {
    ProduceSlotViewBase::Start();
    UpdateView();
}

void ProduceSlotView::SetSlot(std::shared_ptr<IProduceSlot> produceSlot, bool isNeedToScaleActiveSlots) {
    // Set before UpdateView, which reads it when it decides whether to resize the view.
    NeedToScale = isNeedToScaleActiveSlots;
    SetSlotValue(std::move(produceSlot));
    UpdateView();
}

void ProduceSlotView::UpdateView() {
    if (!_isInitialized) {
        return;
    }
    // The condition must be stored before UpdateSlotState reads it. TimerUpdate comes last and
    // settles whether the skip button can be clicked.
    SetConditionValue(ConditionOf(ProduceSlot().get()));
    UpdateSlotState();
    TimerUpdate();
}

// Forces a condition without asking the slot and leaves the timer texts alone; Restore uses it to
// return to Standby.
void ProduceSlotView::CurrentSlotCondition(SlotCondition condition) {
    SetConditionValue(condition);
    UpdateSlotState();
}

// A part that the layout lacks is passed over, so layouts may leave parts out.
void ProduceSlotView::SetPartShown(std::string_view name, bool shown) const {
    if (engine::GameObject* part = ui::FindDescendant(GetGameObject(), name)) {
        part->SetActive(shown);
    }
}

bool ProduceSlotView::PartShown(std::string_view name) const {
    const engine::GameObject* part = ui::FindDescendant(GetGameObject(), name);
    // Reads the part's own switch, so a shown part under an inactive parent still counts as shown.
    return part != nullptr && part->ActiveSelf();
}

// The width alone is enough, since resizing sets width and height to the same value.
float ProduceSlotView::SlotSize() const {
    const auto* rect = GetGameObject().GetComponent<ui::RectTransform>();
    return rect != nullptr ? rect->SizeDelta().x : 0.0f;
}

// Switches the parts to match the stored condition, then settles the collect button and the size
// in one place at the end. The size is big for a finished or waiting slot and for a running one at
// the head of its queue; an idle slot or one queued behind is small.
void ProduceSlotView::UpdateSlotState() {
    if (!_isInitialized) {
        return;
    }
    const SlotCondition condition = ProduceSlotViewBase::CurrentSlotCondition();
    const bool first = IsFirstInSlotQueue();
    bool big = false;
    bool collectShown = false;
    bool collectClickable = true;
    switch (condition) {
        case SlotCondition::Standby:
            SetPartShown(kProductIcon, false);
            SetPartShown(kIdle, true);
            SetPartShown(kProduction, false);
            SetPartShown(kProduced, false);
            SetPartShown(kSkipButton, false);
            SetPartShown(kTimeElement, false);
            collectClickable = false;
            break;
        case SlotCondition::MakingProduct:
            // The condition can be forced from outside, so the item is checked again; without one
            // the parts stay as they were.
            if (ProduceSlot() == nullptr || ProduceSlot()->ItemDataIsProducing() == nullptr) {
                return;
            }
            SetPartShown(kProductIcon, true);
            SetPartShown(kIdle, false);
            SetPartShown(kProduction, true);
            SetPartShown(kProduced, false);
            // The skip button and the time belong to the head of the queue; a running slot behind
            // it shows only its product and the production part.
            SetPartShown(kSkipButton, first);
            SetPartShown(kTimeElement, first);
            SetPartShown(kProductSlotBG, first);
            big = first;
            ListenToTicks([this] { TimerUpdate(); });
            break;
        case SlotCondition::Finished:
            SetPartShown(kProductIcon, true);
            SetPartShown(kIdle, false);
            SetPartShown(kProduction, false);
            SetPartShown(kProduced, true);
            SetPartShown(kSkipButton, false);
            SetPartShown(kTimeElement, false);
            collectShown = true;
            big = true;
            StopTicks();
            break;
        // Shares the produced look with Finished but keeps the collect button hidden.
        case SlotCondition::WaitingResponse:
            SetPartShown(kProductIcon, true);
            SetPartShown(kIdle, false);
            SetPartShown(kProduction, false);
            SetPartShown(kProduced, true);
            SetPartShown(kSkipButton, false);
            SetPartShown(kTimeElement, false);
            big = true;
            break;
        // Reached only by a value outside the four conditions.
        default: throw std::out_of_range("SlotCondition");
    }
    SetPartShown(kCollectButton, collectShown);
    SetButtonClickable(CollectButton(), collectClickable);
    // Views set without scaling keep the size from their layout.
    if (NeedToScale && jGlobalMapObjectViewSettings != nullptr) {
        if (auto* rect = GetGameObject().GetComponent<ui::RectTransform>()) {
            const float size = big ? jGlobalMapObjectViewSettings->SlotSizeBig()
                                   : jGlobalMapObjectViewSettings->SlotSizeSmall();
            rect->SetSizeDelta({size, size});
        }
    }
}

void ProduceSlotView::TimerUpdate() {
    if (!IsFirstInSlotQueue() || ProduceSlot() == nullptr) {
        return;
    }
    // Refreshes the texts on every tick, while the parts are switched only when the state is
    // updated.
    UpdateTimer();
    // Skippable once the server has confirmed the start (the run has its id).
    SetButtonClickable(SkipButton(), ProduceSlot()->Id() != 0);
}

void ProduceSlotView::SkipButtonClick() {
    SignalOnSkip().Dispatch(this);
}

void ProduceSlotView::CollectButtonClick() {
    // The button can outlast the condition it was shown for, so a click counts only while the slot
    // is finished.
    if (ProduceSlotViewBase::CurrentSlotCondition() != SlotCondition::Finished) {
        return;
    }
    SetButtonClickable(CollectButton(), false);
    SignalOnCollect().Dispatch(this);
}

void ProduceSlotView::ShowProductPreview(const std::optional<ui::Sprite>& sprite) {
    ui::Image* icon = ProductIcon();
    if (icon == nullptr) {
        return;
    }
    if (jTweener != nullptr) {
        // Ends an earlier pulse on the icon first, so that entering the slot repeatedly does not
        // stack endless tweens on one transform.
        jTweener->Kill(&icon->GetTransform(), true);
    }
    icon->SetSprite(sprite);
    // An opacity of 0.6 marks the icon as a preview; HideProductPreview sets it back to 1.
    icon->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.6f});
    icon->GetGameObject().SetActive(true);
    SetPartShown(kArrow, false);
    engine::GameObject* idle = ui::FindDescendant(GetGameObject(), kIdle);
    if (jTweener != nullptr) {
        // Loops without end, so it runs until HideProductPreview or the next preview kills it by
        // the icon's transform.
        tween::PunchScale(*jTweener, icon->GetTransform(),
                          {_previewAnimationScale, _previewAnimationScale, _previewAnimationScale},
                          _previewAnimationDuration, 1, 0.0f)
            .SetLoops(-1, tween::LoopType::Yoyo);
        if (idle != nullptr) {
            // The idle part may still be shrinking or growing from the last preview, and two scale
            // tweens on one transform would fight each other.
            jTweener->Kill(&idle->GetTransform(), true);
            tween::ScaleTo(*jTweener, idle->GetTransform(),
                           {_emptySlotScale, _emptySlotScale, _emptySlotScale}, _emptyAnimationDuration)
                .SetEase(tween::Ease::OutElastic);
        }
    }
}

// Undoes the preview: the icon ends up empty, opaque and switched off, the arrow returns, and the
// idle part eases back to its normal scale. Without a tweener the idle part is left alone, as the
// preview did not scale it either.
void ProduceSlotView::HideProductPreview() {
    engine::Log::Info("HideProductPreview");
    ui::Image* icon = ProductIcon();
    if (icon != nullptr) {
        icon->SetSprite(std::nullopt);
        icon->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        icon->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (jTweener != nullptr) {
            jTweener->Kill(&icon->GetTransform(), true);
        }
        icon->GetGameObject().SetActive(false);
    }
    SetPartShown(kArrow, true);
    if (engine::GameObject* idle = ui::FindDescendant(GetGameObject(), kIdle);
        idle != nullptr && jTweener != nullptr) {
        jTweener->Kill(&idle->GetTransform(), true);
        tween::ScaleTo(*jTweener, idle->GetTransform(), {1.0f, 1.0f, 1.0f}, _emptyAnimationDuration)
            .SetEase(tween::Ease::OutExpo);
    }
}

void ProduceSlotView::Restore() {
    IsFirstInSlotQueue(false);
    CurrentSlotCondition(SlotCondition::Standby);
    // The Standby branch keeps the tick listener, so it is dropped here before the slot is let go.
    StopTicks();
    SetSlotValue(nullptr);
    if (ui::Image* icon = ProductIcon()) {
        icon->SetSprite(std::nullopt);
    }
    ReplaceSignals();
    // The callbacks may point into a panel that is done with this view, so none may survive into
    // its next use.
    DragObjectPutted = nullptr;
    DragObjectEnter = nullptr;
    DragObjectExit = nullptr;
    if (engine::GameObject* idle = ui::FindDescendant(GetGameObject(), kIdle)) {
        // Set directly, without a tween, so the view does not start its next use in the middle of
        // an animation.
        idle->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

}  // namespace fd
