/*
 * Shows the timer, the price and the skip, take and clear buttons of one building and passes the
 * presses on to the building's consumer. The consumer is looked up from the current target
 * whenever it is needed, so the bar keeps no state of its own about it. A clear press runs from
 * the price check through the payment to the start of the timer, whose tick and end then refresh
 * the building's attention view. Which buttons show is held in animator flags; copies of them are
 * saved so that Show can put them back. Callbacks that can arrive late are guarded by tokens which
 * the bar gives up when it is switched off or destroyed.
 */
#include "ui/framework/widgets/ConstructionTimeBar.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>

#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"

namespace fd {

namespace {

// Takes null, so that parts a bar was built without can be passed straight in.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void RefreshAttention(MapObjectView* view) {
    if (view == nullptr) {
        return;
    }
    if (IBuildingAttentionComponent* attention = view->AttentionComponent()) {
        attention->UpdateAttentionView();
    }
}

}  // namespace

// Only the colours, the parts and the rewards container go over. Target, connections, saved flags
// and the spawned icon stay with the original.
ConstructionTimeBar::ConstructionTimeBar(const ConstructionTimeBar& other)
    : CloneableComponent(other),
      ColorPriceDefault(other.ColorPriceDefault),
      ColorPriceNotEnough(other.ColorPriceNotEnough),
      ColorTimeLeft(other.ColorTimeLeft),
      ColorTimeLeftFree(other.ColorTimeLeftFree),
      m_parts(other.m_parts),
      m_rewardsContainer(other.m_rewardsContainer) {}

ConstructionTimeBar::~ConstructionTimeBar() = default;

void ConstructionTimeBar::Inject(ioc::Injector& in) {
    in(jPlayerProfile)(jTimerService)(jSignalOnCurrencyStateChanged)(jWorkersService);
    // Optional: without an icon provider the rewards container is not fetched, and
    // SetButtonClearPrice returns early unless the bar already has one.
    in.IfBound(jIconProvider);
}

void ConstructionTimeBar::OnCloned(const engine::CloneMap& clones) {
    View::OnCloned(clones);
    // The copied parts still point into the original's hierarchy. A part added to the struct needs
    // a line here too, or the clone would drive the original's object. The rewards container is
    // shared and is left as it is.
    Parts& p = m_parts;
    p.animator = clones.Remap(p.animator);
    p.background = clones.Remap(p.background);
    p.readyFolder = clones.Remap(p.readyFolder);
    p.progressGo = clones.Remap(p.progressGo);
    p.imageProgress = clones.Remap(p.imageProgress);
    p.textTime = clones.Remap(p.textTime);
    p.imageWorkersTimer = clones.Remap(p.imageWorkersTimer);
    p.buttonSkipGo = clones.Remap(p.buttonSkipGo);
    p.buttonSkip = clones.Remap(p.buttonSkip);
    p.buttonSkipInvisible = clones.Remap(p.buttonSkipInvisible);
    p.buttonTake = clones.Remap(p.buttonTake);
    p.textTakeTitle = clones.Remap(p.textTakeTitle);
    p.buttonClear = clones.Remap(p.buttonClear);
    p.priceClearGo = clones.Remap(p.priceClearGo);
    p.textClearTitle = clones.Remap(p.textClearTitle);
    p.textClearPrice = clones.Remap(p.textClearPrice);
    p.textClearLabel = clones.Remap(p.textClearLabel);
    p.productClearRoot = clones.Remap(p.productClearRoot);
    p.imageWorkers = clones.Remap(p.imageWorkers);
}

void ConstructionTimeBar::Awake() {
    View::Awake();
    WireButtons();
}

void ConstructionTimeBar::WireButtons() {
    // Dropping the earlier connections first lets this run again after the parts have changed
    // without one press being handled twice. The parts must be set by then, as an empty one is
    // passed over.
    m_buttons.DisconnectAll();
    if (m_parts.buttonClear != nullptr) {
        m_buttons += m_parts.buttonClear->OnClick().AddListener([this] { OnButtonClear(); });
    }
    for (ui::Button* skip : {m_parts.buttonSkip, m_parts.buttonSkipInvisible}) {
        if (skip != nullptr) {
            m_buttons += skip->OnClick().AddListener([this] { OnButtonSkip(); });
        }
    }
    if (m_parts.buttonTake != nullptr) {
        m_buttons += m_parts.buttonTake->OnClick().AddListener([this] { OnButtonTake(); });
    }
}

// Only the price tint and a waiting clear press end here; the timer connections stay, so the end
// of the timer is still noticed while the bar is off. SetButtonClearPrice listens to the currency
// again.
void ConstructionTimeBar::OnDisable() {
    m_currency.Disconnect();
    m_clearPending.reset();
    View::OnDisable();
}

void ConstructionTimeBar::OnDestroy() {
    m_currency.Disconnect();
    m_tick.Disconnect();
    m_finished.Disconnect();
    m_landing.Disconnect();
    m_buttons.DisconnectAll();
    m_clearPending.reset();
    // The skip callback is held by the consumer and not by a connection of the bar, so this token
    // is what tells it that the bar is gone.
    m_alive.reset();
    View::OnDestroy();
}

// Null without a target, without a model, or when the model is no consumer; callers have to check.
IBaseConsumer* ConstructionTimeBar::Consumer() const {
    MapObjectView* target = m_target.Get();
    return target != nullptr ? dynamic_cast<IBaseConsumer*>(target->MapObjectModel().get()) : nullptr;
}

std::string ConstructionTimeBar::TargetTypeName() const {
    MapObjectView* target = m_target.Get();
    // The target is dereferenced only after the null check, since typeid of a dereferenced null
    // pointer throws. It yields the type of the actual object, in the compiler's spelling, and
    // serves the log messages.
    return target != nullptr ? typeid(*target).name() : "none";
}

void ConstructionTimeBar::SetTarget(MapObjectView* target) {
    m_target = target;
}

void ConstructionTimeBar::SetProgressVisible(bool visible) {
    SetActive(m_parts.background, visible);
    SetActive(m_parts.progressGo, visible);
    if (m_parts.imageWorkersTimer != nullptr) {
        const IBaseConsumer* consumer = Consumer();
        // Follows the consumer's need for workers and not `visible`; in the built hierarchy the
        // image lies under the progress object and disappears with it.
        m_parts.imageWorkersTimer->SetEnabled(consumer != nullptr && consumer->IsNeedWorkers());
    }
}

void ConstructionTimeBar::SetDefaultProgressColor() {
    if (m_parts.imageProgress != nullptr) {
        m_parts.imageProgress->SetColor(ColorTimeLeft);
    }
}

void ConstructionTimeBar::SetTimeRatio(float value) {
    if (m_parts.imageProgress != nullptr) {
        m_parts.imageProgress->SetFillAmount(value);
    }
}

void ConstructionTimeBar::SetTimeLeft(int timeLeft) {
    if (m_parts.textTime != nullptr) {
        m_parts.textTime->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(timeLeft));
    }
}

void ConstructionTimeBar::SetTimer(const std::shared_ptr<ITimer>& timer) {
    if (timer == nullptr) {
        return;
    }
    const float duration = timer->TimeoutDuration();
    const float left = timer->TimeLeft();
    float ratio = 0.0f;
    // Written as a negation so that a NaN duration is caught as well.
    if (!(duration > 0.0f)) {
        // The ratio would be 0 / 0: an empty bar rather than whatever that gives.
        FD_LOG_ERROR(LoggingChannel::Debug, "Can not have timer with 0 duration!");
    } else if (left >= 0.0f) {
        // 30 seconds left of 120 give 0.25; time left beyond the duration is held at a full bar.
        ratio = std::clamp(left / duration, 0.0f, 1.0f);
    }
    SetTimeRatio(ratio);
    // Converting a value that is not finite to int is undefined, so such a time shows as 0.
    // Fractions are cut: 59.9 shows as 59.
    SetTimeLeft(left > 0.0f && std::isfinite(left) ? static_cast<int>(left) : 0);
    ListenToTimer(timer);
}

// The bar follows one timer at a time: the new connections take the place of those to an earlier
// timer. SetTimer and StartTimer both end here.
void ConstructionTimeBar::ListenToTimer(const std::shared_ptr<ITimer>& timer) {
    m_tick = timer->OnTickAction().AddListener([this](float /*passed*/) { OnTimerTick(); });
    m_finished = timer->OnFinishedAction().AddListener([this] { OnTimerFinished(); });
}

void ConstructionTimeBar::OnTimerTick() {
    // The fill and the time text are not moved by the tick; they change through SetTimer,
    // SetTimeRatio and SetTimeLeft.
    RefreshAttention(m_target.Get());
}

void ConstructionTimeBar::OnTimerFinished() {
    m_tick.Disconnect();
    m_finished.Disconnect();
    if (jWorkersService != nullptr) {
        jWorkersService->ChangeAnimationsTweeti(m_target.Get(), false);
    }
    // The consumer announces the end of its own timer (it listens to the same timer): telling it
    // again would end it twice.
    ShowTakeButton(false);
}

// Switches no button itself: it has the target's attention component update, now and once more
// after the landing if the building is still in an animation.
void ConstructionTimeBar::ShowTakeButton(bool dispatchEnded) {
    if (dispatchEnded) {
        if (IBaseConsumer* consumer = Consumer()) {
            if (signals::Signal<>* ended = consumer->OnTimerEnded()) {
                ended->Dispatch();
            }
        }
    }
    MapObjectView* target = m_target.Get();
    RefreshAttention(target);
    if (target == nullptr) {
        return;
    }
    BuildingAnimationsComponent* animations = target->BuildingAnimationsComponent();
    if (animations != nullptr && animations->Status() != BuildingStatus::Default) {
        // Captured now, so the refresh reaches the building that was landing even if the bar has
        // been given another target since. The listener disconnects itself, as it is meant for one
        // landing.
        const engine::ObjectRef<MapObjectView> landing = target;
        m_landing = animations->OnLandingFinished.AddListener([this, landing] {
            m_landing.Disconnect();
            RefreshAttention(landing.Get());
        });
    }
}

bool ConstructionTimeBar::AnimatorActive() const {
    return m_parts.animator != nullptr && m_parts.animator->IsActiveAndEnabled();
}

void ConstructionTimeBar::SaveAnimatorBools() {
    // With an inactive animator the flags saved last are kept rather than overwritten, so they are
    // still there for the next Show.
    if (!AnimatorActive()) {
        return;
    }
    m_skipIsVisible = m_parts.animator->GetBool(kIsSkip);
    m_takeIsActive = m_parts.animator->GetBool(kIsTake);
    m_clearIsVisible = m_parts.animator->GetBool(kIsClear);
}

void ConstructionTimeBar::SetButtonSkipVisibility(bool visible) {
    // The object has to be on before the animator is asked: under an inactive object the animator
    // does not count as active, and the flag would not be set.
    if (visible && !GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(true);
    }
    if (AnimatorActive()) {
        m_parts.animator->SetBool(kIsSkip, visible);
    }
}

// The counterpart of HideButtonSkipPrice: normal progress colour and the object for the free skip
// off, where the other sets the free colour and turns that object on.
void ConstructionTimeBar::SetButtonSkipPrice(const WorthData& worthData) {
    SetDefaultProgressColor();
    m_worthData = worthData;
    SetActive(m_parts.buttonSkipGo, false);
    SaveAnimatorBools();
}

void ConstructionTimeBar::HideButtonSkipPrice() {
    m_currency.Disconnect();
    if (m_parts.imageProgress != nullptr) {
        m_parts.imageProgress->SetColor(ColorTimeLeftFree);
    }
    SetActive(m_parts.background, true);
    SetActive(m_parts.buttonSkipGo, true);
    SaveAnimatorBools();
}

void ConstructionTimeBar::SetButtonClearVisibility(bool visible, const std::string& title) {
    if (visible) {
        if (m_parts.textClearTitle != nullptr) {
            m_parts.textClearTitle->SetText(title);
        }
        if (m_parts.buttonClear != nullptr) {
            // FinishClear locks the button after a press; showing it again is what unlocks it.
            m_parts.buttonClear->SetInteractable(true);
        }
        if (!GetGameObject().ActiveSelf()) {
            GetGameObject().SetActive(true);
        }
    }
    if (AnimatorActive()) {
        m_parts.animator->SetBool(kIsClear, visible);
    }
    SaveAnimatorBools();
}

// Hiding clears only the animator's flag and leaves the ready folder and the background as they
// are; HideAll switches those off. The title is read only when showing.
void ConstructionTimeBar::SetButtonTakeVisibility(bool visible, const std::string& title) {
    if (visible) {
        if (m_parts.textTakeTitle != nullptr) {
            m_parts.textTakeTitle->SetText(title);
        }
        SetActive(m_parts.readyFolder, true);
        SetActive(m_parts.background, true);
        if (m_parts.buttonTake != nullptr) {
            m_parts.buttonTake->SetInteractable(true);
        }
        if (!GetGameObject().ActiveSelf()) {
            GetGameObject().SetActive(true);
        }
    }
    // Done for showing and hiding alike, so the free skip goes off with either call.
    SetActive(m_parts.buttonSkipGo, false);
    if (AnimatorActive()) {
        m_parts.animator->SetBool(kIsTake, visible);
    }
    SaveAnimatorBools();
}

void ConstructionTimeBar::SetButtonClearPrice(const WorthData& worthData) {
    // The icon of the last price goes first, or the icons would pile up under the same root.
    if (engine::GameObject* previous = m_spawnedClearProduct.Get()) {
        engine::Destroy(previous);
        m_spawnedClearProduct.Reset();
    }
    // The rewards container is read the first time a price is shown, not when the bar is made.
    if (m_rewardsContainer == nullptr && jIconProvider != nullptr) {
        m_rewardsContainer = jIconProvider->Rewards();
    }
    const engine::GameObject* icon =
        m_rewardsContainer != nullptr ? m_rewardsContainer->GetView(worthData) : nullptr;
    // Without an icon the method ends before the amount, the stored worth and the currency
    // listener are touched.
    if (icon == nullptr) {
        return;
    }
    m_spawnedClearProduct = engine::Instantiate(*icon, m_parts.productClearRoot);
    if (m_parts.textClearPrice != nullptr) {
        m_parts.textClearPrice->SetText(std::to_string(worthData.Amount));
    }
    SetActive(m_parts.background, true);
    SetActive(m_parts.priceClearGo, true);
    if (m_parts.imageWorkers != nullptr) {
        MapObjectView* target = m_target.Get();
        const auto* consumer = target != nullptr
                                   ? dynamic_cast<const IMapObjectConsumer*>(target->MapObjectModel().get())
                                   : nullptr;
        // A dynamic_cast of a null pointer gives null, so a missing target, a missing model and a
        // model of another kind all end with the image off.
        const auto* base = dynamic_cast<const IBaseConsumer*>(consumer);
        m_parts.imageWorkers->SetEnabled(base != nullptr && base->IsNeedWorkers());
    }
    // Stored before the tint, which compares this worth with the player's resources.
    m_worthData = worthData;
    TintPrice();
    if (m_parts.textClearLabel != nullptr) {
        // Label and price take turns: the label goes off here and comes back in
        // RemoveButtonClearPrice.
        m_parts.textClearLabel->GetGameObject().SetActive(false);
    }
    if (jSignalOnCurrencyStateChanged != nullptr) {
        m_currency = jSignalOnCurrencyStateChanged->AddListener(
            [this](int count, PriceType type) { OnCurrencyStateChanged(count, type); });
    }
    SaveAnimatorBools();
}

void ConstructionTimeBar::TintPrice() {
    if (m_parts.textClearPrice == nullptr || !m_worthData.has_value() || jPlayerProfile == nullptr) {
        return;
    }
    // Asked with false and no callback, as only the answer is wanted here; OnButtonClear passes
    // true and takes a popup's result.
    const bool enough = jPlayerProfile->PlayerResources().IsEnoughForBuy(&*m_worthData, false, {});
    m_parts.textClearPrice->SetColor(enough ? ColorPriceDefault : ColorPriceNotEnough);
}

// The count and the type are not used: the whole price is checked anew whatever changed.
void ConstructionTimeBar::OnCurrencyStateChanged(int /*count*/, PriceType /*type*/) {
    if (!m_worthData.has_value()) {
        m_currency.Disconnect();
        return;
    }
    TintPrice();
}

void ConstructionTimeBar::RemoveButtonClearPrice() {
    // Ends the listening first, as there is no price left on display to tint.
    m_currency.Disconnect();
    if (engine::GameObject* previous = m_spawnedClearProduct.Get()) {
        engine::Destroy(previous);
        m_spawnedClearProduct.Reset();
    }
    if (m_parts.textClearPrice != nullptr) {
        m_parts.textClearPrice->SetText("");
    }
    if (m_parts.textClearLabel != nullptr) {
        m_parts.textClearLabel->GetGameObject().SetActive(true);
    }
    SetActive(m_parts.priceClearGo, false);
}

void ConstructionTimeBar::HideAll() {
    SetActive(m_parts.background, false);
    SetActive(m_parts.readyFolder, false);
    SetButtonClearVisibility(false, {});
    SetButtonTakeVisibility(false, {});
    SetButtonSkipVisibility(false);
}

// Only sets flags and clears none. A ready building shows take and holds back clear even if clear
// was saved as visible; skip shows for a running timer or a saved flag.
void ConstructionTimeBar::Show(bool hasTimerEnabled) {
    if (!AnimatorActive()) {
        return;
    }
    const bool ready = m_parts.readyFolder != nullptr && m_parts.readyFolder->ActiveSelf();
    if (hasTimerEnabled || m_skipIsVisible) {
        m_parts.animator->SetBool(kIsSkip, true);
    }
    if (m_takeIsActive || ready) {
        m_parts.animator->SetBool(kIsTake, true);
    }
    if (m_clearIsVisible && !ready) {
        m_parts.animator->SetBool(kIsClear, true);
    }
}

void ConstructionTimeBar::Hide() {
    // Hides nothing by itself. It has to run while the animator is still active, or nothing is
    // saved for the next Show.
    SaveAnimatorBools();
}

// Clears the saved copies only, not the animator. Without it, flags saved earlier would come back
// with the next Show.
void ConstructionTimeBar::ResetAnimatorState() {
    m_skipIsVisible = false;
    m_takeIsActive = false;
    m_clearIsVisible = false;
}

void ConstructionTimeBar::OnButtonSkip() {
    IBaseConsumer* consumer = Consumer();
    if (consumer == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Can not skip '" + TargetTypeName() + "'");
        return;
    }
    // The consumer's skip tells of the timer's end itself; the take button only follows.
    consumer->SkipTimer([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired()) {
            ShowTakeButton(false);
        }
    });
}

void ConstructionTimeBar::OnButtonTake() {
    IBaseConsumer* consumer = Consumer();
    if (consumer == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can not unlock " + TargetTypeName());
        return;
    }
    consumer->Unlock();
    SetButtonTakeVisibility(false, {});
}

void ConstructionTimeBar::OnButtonClear() {
    if (m_clearPending != nullptr) {
        return;  // the last press still waits for its answer
    }
    IBaseConsumer* consumer = Consumer();
    if (consumer == nullptr) {
        MapObjectView* target = m_target.Get();
        FD_LOG_ERROR(LoggingChannel::Debug, "Not Implemented price for " +
                                                (target != nullptr ? TargetTypeName() : std::string("none")));
        return;
    }
    const std::optional<Price> price = consumer->StartTimerPrice();
    if (!price.has_value() || jPlayerProfile == nullptr) {
        // Nothing to pay or to ask about, so FinishClear follows at once; it still checks the
        // workers.
        FinishClear(true);
        return;
    }
    // After this method returns, m_clearPending is the only owner of the token, because the
    // callback holds it weakly. Resetting it in OnDisable or OnDestroy therefore voids an answer
    // that is still to come.
    auto pending = std::make_shared<bool>(true);
    m_clearPending = pending;
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    const std::weak_ptr<bool> waiting = pending;
    const bool enough =
        resources.IsEnoughForBuy(&*price, true, [this, waiting, price, &resources](PopupResult result) {
            if (waiting.expired()) {
                return;  // the bar was switched off or destroyed meanwhile: no
            }
            // An Ok alone is not enough: the resources are checked again, this time without a
            // popup, before anything is paid.
            const bool ok = result == PopupResult::Ok && resources.IsEnoughForBuy(&*price, false, {});
            // Released before finishing, so that after a refusal the button can be pressed again.
            m_clearPending.reset();
            FinishClear(ok);
        });
    if (enough) {
        // The resources suffice already, so no answer is waited for.
        m_clearPending.reset();
        FinishClear(true);
    }
}

void ConstructionTimeBar::FinishClear(bool enough) {
    // Looked up again because the target may have changed while the popup was open. Workers are
    // checked before the payment, so nothing is charged when none can be spared.
    IBaseConsumer* consumer = Consumer();
    if (!enough || consumer == nullptr || !consumer->IsNeedAndCanDecreaseWorkers()) {
        return;
    }
    if (m_parts.buttonClear != nullptr) {
        // Locked before the payment, so a further press cannot pay a second time;
        // SetButtonClearVisibility unlocks it.
        m_parts.buttonClear->SetInteractable(false);
    }
    if (const std::optional<Price>& price = consumer->StartTimerPrice();
        price.has_value() && jPlayerProfile != nullptr) {
        jPlayerProfile->PlayerResources().RemoveCurrencyOrProduct(&*price);
    }
    // Comes after the payment, so the timer starts on a price already taken.
    StartTimer();
}

void ConstructionTimeBar::StartTimer() {
    IBaseConsumer* consumer = Consumer();
    if (consumer == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can not start timer for " + TargetTypeName());
        return;
    }
    consumer->StartTimer();
    // Asked for after the start, as only then can the timer service have an active timer under
    // this key. A key of type Non means there is none to follow.
    const ConsumerTimerKey key = consumer->TimerKey();
    if (key.Type == TimerType::Non || jTimerService == nullptr) {
        return;
    }
    if (const std::shared_ptr<ITimer> timer = jTimerService->GetActiveTimer(key.Type, key.MapId)) {
        // Only listens: the fill and the time text are left to SetTimer.
        ListenToTimer(timer);
    }
}

// --- Template --------------------------------------------------------------------------------------

void RegisterConstructionTimeBarTemplate(assets::TemplateRegistry& registry) {
    // A repeated call keeps the template registered first.
    if (!registry.Has(kConstructionTimeBarTemplate)) {
        registry.Register(kConstructionTimeBarTemplate,
                          [](engine::GameObject& root) { BuildConstructionTimeBar(root); });
    }
}

namespace {

// A button of the bar: a rectangle at `position` whose image takes the pointer.
ui::Button& AddTimeBarButton(engine::GameObject& parent, std::string name, engine::Vector2 position,
                             engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& button = child.AddComponent<ui::Button>();
    // The image is what the pointer hits and also what the button uses to show its state.
    button.SetTargetGraphic(&child.AddComponent<ui::Image>());
    return button;
}

}  // namespace

// Builds the hierarchy in code and fills in the parts that the bar's methods work on. A root that
// already has a rectangle keeps its own size.
ConstructionTimeBar& BuildConstructionTimeBar(engine::GameObject& root) {
    if (root.GetComponent<ui::RectTransform>() == nullptr) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({240.0f, 60.0f});
    }
    auto& bar = root.AddComponent<ConstructionTimeBar>();
    ConstructionTimeBar::Parts& p = bar.GetParts();
    p.animator = &root.AddComponent<engine::Animator>();
    p.background = &root.CreateChild("Background");
    p.readyFolder = &root.CreateChild("Ready");
    p.readyFolder->AddComponent<ui::RectTransform>();
    p.progressGo = &root.CreateChild("Progress");
    p.imageProgress = &p.progressGo->CreateChild("Fill").AddComponent<ui::Image>();
    // A picture only: with the raycast off it leaves the pointer to the buttons.
    p.imageProgress->SetRaycastTarget(false);
    p.textTime = &p.progressGo->CreateChild("Time").AddComponent<ui::TextLabel>();
    p.imageWorkersTimer = &p.progressGo->CreateChild("WorkersTimer").AddComponent<ui::Image>();
    p.imageWorkersTimer->SetRaycastTarget(false);
    p.buttonSkipGo = &root.CreateChild("SkipFree");
    // The buttons stand apart, so that each is pressed on its own while several show.
    p.buttonSkip = &AddTimeBarButton(root, "Skip", {160.0f, 0.0f}, {80.0f, 60.0f});
    p.buttonSkipInvisible = &AddTimeBarButton(root, "SkipInvisible", {-160.0f, 0.0f}, {80.0f, 60.0f});
    // Lies under the ready folder, so switching that folder off takes the button away too.
    p.buttonTake = &AddTimeBarButton(*p.readyFolder, "Take", {0.0f, -80.0f}, {160.0f, 60.0f});
    p.textTakeTitle = &p.buttonTake->GetGameObject().CreateChild("Title").AddComponent<ui::TextLabel>();
    p.buttonClear = &AddTimeBarButton(root, "Clear", {0.0f, -160.0f}, {160.0f, 60.0f});
    engine::GameObject& clear = p.buttonClear->GetGameObject();
    p.textClearTitle = &clear.CreateChild("Title").AddComponent<ui::TextLabel>();
    p.priceClearGo = &clear.CreateChild("Price");
    p.textClearPrice = &p.priceClearGo->CreateChild("Amount").AddComponent<ui::TextLabel>();
    // The parent that SetButtonClearPrice spawns the icon under.
    p.productClearRoot = &p.priceClearGo->CreateChild("Icon");
    p.imageWorkers = &p.priceClearGo->CreateChild("Workers").AddComponent<ui::Image>();
    p.imageWorkers->SetRaycastTarget(false);
    // Beside the price object and not under it, since the label has to show while the price is
    // hidden.
    p.textClearLabel = &clear.CreateChild("Label").AddComponent<ui::TextLabel>();
    return bar;
}

}  // namespace fd
