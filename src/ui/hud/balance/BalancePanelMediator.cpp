/*
 * Keeps the balance panel in step with the game. Service signals run the refresh methods, which
 * read the context, blink a label, shake images and write the value into the reactive properties
 * of PanelModel. The model's switches and click commands come back through subscriptions that
 * change the view or open windows. Building previews take another path: SetCounterInfo splits a
 * price into parts and passes them through ShowPriceCounter to SetCounter. OnShown connects all
 * this and OnHidden disconnects it. Some calls act on the mediator's own view, others on a
 * temporary panel when one is set.
 */
#include "ui/hud/balance/BalancePanelMediator.h"

#include <any>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/store/IWorkersShopPanelView.h"
#include "contracts/ui/hud/BalancePanelSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "player/EnergySignals.h"
#include "player/IEnergyService.h"
#include "player/IPlayerResources.h"
#include "store/IBankView.h"
#include "store/IEnergyShopPanelView.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/hud/SignalBalancePanelViewChangeState.h"
#include "ui/hud/balance/BalancePanelContext.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalanceViewStateChangers.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {
namespace {

constexpr engine::Color kRisen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kFell{1.0f, 0.0f, 0.0f, 1.0f};
// The length of one leg of a blink. Blink runs three of them (to the signal colour, back, then to
// the default colour), so a whole blink takes about 0.75 seconds.
constexpr double kBlinkSeconds = 0.25;
// Shake uses this both for the punch and for the wait before the images are put back, so the two
// stay equal.
constexpr double kShakeSeconds = 1.0;
constexpr float kShakeStrength = 5.0f;
constexpr int kShakeVibrato = 10;
// The product id under which bricks stand in prices and stock questions.
constexpr int kBricksProductId = 572;

// A whole number without a decimal part ("12"), any other with the digits it needs ("12.5").
std::string FormatNumber(float value) {
    // The size limit keeps the cast in range: 3000000000 falls through to the other format and
    // reads "3e+09". It also stops infinity, which equals its own floor.
    if (std::floor(value) == value && std::fabs(value) < 2.0e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[32];
    // This format rounds to six significant digits and drops trailing zeros, so 1234.567 reads
    // "1234.57". The buffer has ample room for that.
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

// Null is accepted, so callers can pass a view part straight in. An object already in the wanted
// state is left alone, which avoids a needless activation.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

// Hides through opacity and blocked input while the game object itself stays active.
void SetGroup(ui::CanvasGroup* group, bool on) {
    if (group != nullptr) {
        group->SetAlpha(on ? 1.0f : 0.0f);
        group->SetInteractable(on);
    }
}

// Links a counter to the price part it displays. Elements without a price behind them, such as
// Population and Experience, give nullopt, and SetCounterInfo then finds no part for them.
std::optional<PriceType> PriceTypeOfCounter(BalancePanelElement element) {
    switch (element) {
        case BalancePanelElement::SoftCurrency: return PriceType::Soft;
        case BalancePanelElement::HardCurrency: return PriceType::Hard;
        case BalancePanelElement::KeyCurrency: return PriceType::Key;
        case BalancePanelElement::Workers: return WorthData::kWorkersPriceType;
        case BalancePanelElement::ResourcesCurrency: return PriceType::Resources;
        default: return std::nullopt;
    }
}

// Lets SetCounterInfo tell a repeat of the stored preview from a new one, whose price is added to
// the stored price.
bool SamePreview(const CounterBuildingInfo& a, const CounterBuildingInfo& b) {
    return a.Population == b.Population && a.AvaibleWorkers == b.AvaibleWorkers &&
           a.Experience == b.Experience && a.Price == b.Price && a.Comparative == b.Comparative;
}

}  // namespace

BalancePanelMediator::BalancePanelMediator() = default;
BalancePanelMediator::~BalancePanelMediator() {
    // The routine's callback captures this, so it must not fire after the mediator is gone.
    m_tooltipRoutine.Kill();
    // These are the nine groups OnShown fills. A new shake group has to be added here too, or its
    // pending reset outlives the panel.
    for (std::optional<ShakeData>* data :
         {&_energyShakeData, &_softShakeData, &_hardShakeData, &_keysShakeData, &_bricksShakeData,
          &_populationShakeData, &_warehouseShakeData, &_experienceShakeData, &_worksShakeData}) {
        if (*data) {
            (*data)->TweenResetPositionAfterShake.Kill();
        }
    }
}

void BalancePanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(PanelContext)(PanelModel)(jUserLevelUpSignal)(jSignalExperienceUpdate)(jSignalBalancePanelViewChangeState)(jSignalHardCurrencyUpdate)(jSignalSoftCurrencyUpdate)(jSignalGoldCurrencyUpdate)(jSignalBrickCurrencyUpdate)(jSignalEnergyCapacityUpdate)(jSignalEnergyCurrencyUpdate)(jSignalWarehouseProductsAmountChanged)(jSignalOnUpdatedHappiness)(jHideTooltipSignal)(jPlayerProfile)(jGameManager)(jOnHudButtonsIsClickableSignal)(jSetBalancePanelElementActiveSignal)(jSetBalanceCounterSignal)(jResetBalanceCounterSignal)(jSetBalanceCounterInfoSignal)(jSignalPopulationUpdate)(jSignalOnEnergyTimerTick)(jSignalUpdateEnergyTimerVisibility)(jEnergyService)(jSignalWorksUpdate)(jIconProvider)(jTweener);
}

// Null while the view is not visible, so a caller's null check also covers a hidden panel.
BalancePanelView* BalancePanelMediator::OwnView() const {
    return ViewVisible() ? View() : nullptr;
}

// A panel set in TempBalancePanel takes precedence over the own view. Element switches, the
// tooltip overlay and button clickability go through here, while blinks and preview counters use
// OwnView.
BalancePanelView* BalancePanelMediator::CurrentBalancePanelView() const {
    if (BalancePanelView* temp = PanelModel->TempBalancePanel.Value()) {
        return temp;
    }
    return OwnView();
}

// ---- showing and hiding ----

void BalancePanelMediator::OnShown() {
    UIMediator::OnShown();
    ViewChangeState(true);
    SubscribeSwitches();
    ResetCounters(true);

    // Being shown twice without a hide in between would otherwise connect each handler a second
    // time.
    m_listeners.DisconnectAll();
    m_listeners += jSignalSoftCurrencyUpdate->AddListener([this] { RefreshSoft(); });
    m_listeners += jSignalHardCurrencyUpdate->AddListener([this] { RefreshHard(); });
    m_listeners += jSignalGoldCurrencyUpdate->AddListener([this] { RefreshKey(); });
    m_listeners += jSignalBrickCurrencyUpdate->AddListener([this] { RefreshBricks(); });
    m_listeners += jSignalEnergyCurrencyUpdate->AddListener([this] { RefreshEnergy(); });
    m_listeners += jSignalEnergyCapacityUpdate->AddListener([this] { RefreshEnergyCapacity(); });
    m_listeners += jSignalWorksUpdate->AddListener([this] { RefreshWorkers(); });
    m_listeners += jSignalExperienceUpdate->AddListener([this] { RefreshExperience(); });
    m_listeners += jUserLevelUpSignal->AddListener([this] { RefreshLevel(); });
    m_listeners += jSignalOnUpdatedHappiness->AddListener([this] { RefreshHappiness(); });
    m_listeners += jSignalWarehouseProductsAmountChanged->AddListener([this] { RefreshWarehouse(); });
    m_listeners += jSignalPopulationUpdate->AddListener([this] { RefreshPopulation(); });
    // The timer's text and visibility come with the signals themselves, so they go straight to the
    // model without a refresh method.
    m_listeners += jSignalOnEnergyTimerTick->AddListener(
        [this](const std::string& text) { PanelModel->EnergyTimerText.SetValue(text); });
    m_listeners += jSignalUpdateEnergyTimerVisibility->AddListener(
        [this](bool visible) { PanelModel->EnergyTimerVisibility.SetValue(visible); });
    m_listeners += PanelContext->jFoodSupplyService->FoodSupplyAmountChanged().AddListener(
        [this](float amount) { PanelModel->FoodSupplyValue.SetValue(amount); });
    m_listeners +=
        jSignalBalancePanelViewChangeState->AddListener([this](bool visible) { ViewChangeState(visible); });
    m_listeners += jHideTooltipSignal->AddListener([this] { HideCurrentTooltip(); });
    m_listeners += jOnHudButtonsIsClickableSignal->AddListener([this](bool clickable) {
        if (BalancePanelView* view = CurrentBalancePanelView()) {
            view->SetButtonsClickable(clickable);
        }
    });
    m_listeners += jSetBalancePanelElementActiveSignal->AddListener(
        [this](BalancePanelElement element, bool active) { SetBalancePanelElementActive(element, active); });
    m_listeners +=
        jSetBalanceCounterSignal->AddListener([this](const CounterInfo& info) { SetCounter(info); });
    m_listeners += jSetBalanceCounterInfoSignal->AddListener(
        [this](const CounterBuildingInfo& info) { SetCounterInfo(info); });
    m_listeners += jResetBalanceCounterSignal->AddListener(
        [this](bool needToReset, bool) { ResetCounters(needToReset); });

    // Signals report later changes only, so the current values are pulled once by hand. On later
    // shows these calls do shake the images, because the shake data exists by then.
    RefreshSoft();
    RefreshHard();
    RefreshKey();
    RefreshBricks();
    RefreshPopulation();
    PanelModel->FoodSupplyValue.SetValue(PanelContext->FoodSupplyAmount());
    RefreshHappiness();
    RefreshWarehouse();
    RefreshLevel();
    RefreshExperience();
    RefreshEnergy();
    RefreshEnergyCapacity();
    PanelModel->EnergyTimerVisibility.SetValue(jEnergyService->TimerIsActive());
    RefreshWorkers();

    BalancePanelView* view = OwnView();
    if (view == nullptr) {
        return;
    }
    // Init comes after the refreshes, so the view is handed a model that is already filled.
    view->Init(*PanelModel);
    // Made last, so the refreshes of the first show shake nothing; their start places are the
    // images' places then, kept for the panel's life.
    const auto shakeData = [view](BalancePanelView::HighlightGroup group) {
        ShakeData data;
        for (engine::GameObject* image : view->HighlightElements(group)) {
            // Images and StartPositions grow together, since Shake pairs them by index.
            data.Images.emplace_back(image);
            data.StartPositions.push_back(image->GetTransform().LocalPosition());
        }
        return data;
    };
    using Group = BalancePanelView::HighlightGroup;
    // One group stands for all nine, as they are filled together. Reading the places again on a
    // later show could catch an image in the middle of a shake and take the displaced spot for its
    // home.
    if (!_energyShakeData) {
        _energyShakeData = shakeData(Group::Energy);
        _softShakeData = shakeData(Group::Soft);
        _hardShakeData = shakeData(Group::Hard);
        _keysShakeData = shakeData(Group::Key);
        _bricksShakeData = shakeData(Group::Bricks);
        _populationShakeData = shakeData(Group::Population);
        _warehouseShakeData = shakeData(Group::Warehouse);
        _experienceShakeData = shakeData(Group::Experience);
        _worksShakeData = shakeData(Group::Workers);
    }
}

// Besides the signal handlers this drops the product listener of the resources slot and cancels a
// tooltip that is still waiting to open. The shake resets are not killed here, so displaced images
// can still return to their places.
void BalancePanelMediator::OnHidden() {
    UIMediator::OnHidden();
    m_listeners.DisconnectAll();
    m_compositeDisposable.Clear();
    m_productListener.Disconnect();
    m_tooltipRoutine.Kill();
}

void BalancePanelMediator::SubscribeSwitches() {
    // Cleared first, so calling this again on the next show does not run each action twice per
    // click.
    m_compositeDisposable.Clear();
    BalancePanelModel& model = *PanelModel;
    // The action is moved into the subscription, which owns it until m_compositeDisposable is
    // cleared.
    const auto on = [this](BalancePanelCommand& command, std::function<void()> action) {
        m_compositeDisposable +=
            command.Executed().Subscribe([action = std::move(action)](const rx::Unit&) { action(); });
    };
    // The bank receives its tab in the std::any argument. The windows opened further down get an
    // empty one.
    on(model.SoftClick,
       [this] { jShowWindowSignal->Dispatch(typeid(IBankView), std::any(BankTabType::Soft)); });
    on(model.HardClick,
       [this] { jShowWindowSignal->Dispatch(typeid(IBankView), std::any(BankTabType::Hard)); });
    on(model.EnergyClick, [this] { jShowWindowSignal->Dispatch(typeid(IEnergyShopPanelView), std::any()); });
    on(model.WorkersClick,
       [this] { jShowWindowSignal->Dispatch(typeid(IWorkersShopPanelView), std::any()); });
    on(model.WarehouseClick, [this] {
        // The tooltip is closed first, so that it and its overlay do not stay open when the
        // warehouse window comes up.
        HideCurrentTooltip();
        jShowWindowSignal->Dispatch(typeid(IWarehouseView), std::any());
    });
    on(model.OverlayClick, [this] { HideCurrentTooltip(); });
    on(model.CloseButton, [this] { HideCurrentTooltip(); });

    const auto follow = [this](const rx::ReactiveProperty<bool>& property, std::function<void(bool)> action) {
        m_compositeDisposable += property.AsObservable().Subscribe(
            [action = std::move(action)](const bool& value) { action(value); });
    };
    // The view is asked for when the value arrives, not when the subscription is made. A temporary
    // panel set later is therefore picked up by the switches that use CurrentBalancePanelView; the
    // plus images stay with the own view.
    follow(model.BankPlusButtonsEnabled, [this](bool enabled) {
        if (BalancePanelView* view = OwnView()) {
            SetShown(view->HardPlusImage(), enabled);
            SetShown(view->SoftPlusImage(), enabled);
        }
    });
    follow(model.EnergyPlusButtonsEnabled, [this](bool enabled) {
        if (BalancePanelView* view = OwnView()) {
            SetShown(view->EnergyPlusImage(), enabled);
        }
    });
    follow(model.WorkersPlusButtonsEnabled(), [this](bool enabled) {
        if (BalancePanelView* view = OwnView()) {
            SetShown(view->WorkersPlusImage(), enabled);
        }
    });
    follow(model.LevelModelActive, [this](bool active) {
        if (BalancePanelView* view = CurrentBalancePanelView()) {
            SetShown(view->LevelPanel(), active);
            // The profile button is switched along with the level panel, so it cannot be pressed
            // while the level is hidden.
            if (ui::Button* profile = view->ProfileTooltipButton()) {
                profile->SetInteractable(active);
            }
        }
    });
    follow(model.PopulationHappinessModelActive, [this](bool active) {
        if (BalancePanelView* view = CurrentBalancePanelView()) {
            SetShown(view->GetPanelElement(BalancePanelElement::Population), active);
        }
    });
    follow(model.BalanceBar, [this](bool active) {
        if (BalancePanelView* view = CurrentBalancePanelView()) {
            SetGroup(view->BalanceBarCanvasGroup(), active);
        }
    });
    follow(model.WarehouseModelActive, [this](bool active) {
        if (BalancePanelView* view = CurrentBalancePanelView()) {
            SetShown(view->GetPanelElement(BalancePanelElement::Warehouse), active);
            if (ui::Button* button = view->WarehouseTooltipButton()) {
                button->SetInteractable(active);
            }
        }
    });
    follow(model.FullBalancePanelModelActive, [this](bool active) {
        if (BalancePanelView* view = CurrentBalancePanelView()) {
            SetGroup(view->CanvasGroup(), active);
        }
    });
}

void BalancePanelMediator::ViewChangeState(bool visible) {
    // Changes the own view even while a temporary panel is set, unlike the
    // FullBalancePanelModelActive switch, which acts on the current panel.
    if (BalancePanelView* view = OwnView()) {
        SetGroup(view->CanvasGroup(), visible);
    }
}

// ---- refreshing the values ----

void BalancePanelMediator::Blink(ui::Label* label, bool risen) {
    BalancePanelView* view = OwnView();
    if (label == nullptr || view == nullptr) {
        return;
    }
    // A local copy lets the callbacks capture the tweener instead of this, so a running blink does
    // not depend on the mediator being alive.
    tween::Tweener* tweener = jTweener;
    const engine::Color back = view->DefaultColor();
    const engine::ObjectRef<ui::Label> ref(label);
    // Both functions run while the tween plays, when the label may already be destroyed, so they
    // ask the reference each time instead of holding the raw pointer.
    const auto get = [ref] { return ref.Get() != nullptr ? ref->GetColor() : engine::Color{}; };
    const auto set = [ref](const engine::Color& color) {
        if (ui::Label* live = ref.Get()) {
            live->SetColor(color);
        }
    };
    // Ends a blink still running on this label. Two tweens writing the same colour would fight
    // each other.
    tweener->Kill(label);
    // The second loop returns to the colour the label had at the start. If an earlier blink was
    // cut off halfway, that is a mixed colour, so the completion step goes on to the view's
    // default colour.
    tweener->To(get, set, risen ? kRisen : kFell, kBlinkSeconds)
        .SetLoops(2, tween::LoopType::Yoyo)
        .SetTarget(label)
        .SetLink(*label)
        .OnComplete([tweener, ref, get, set, back] {
            if (ui::Label* live = ref.Get()) {
                tweener->To(get, set, back, kBlinkSeconds).SetTarget(live).SetLink(*live);
            }
        });
}

void BalancePanelMediator::Shake(std::optional<ShakeData>& data) {
    // The groups are empty until the first show has finished, and a shake then does nothing.
    if (!data) {
        return;
    }
    tween::Tweener* tweener = jTweener;
    for (std::size_t index = 0; index < data->Images.size(); ++index) {
        engine::GameObject* image = data->Images[index].Get();
        if (image == nullptr) {
            continue;
        }
        // The order matters: the old punch is stopped, then the image goes home, then the new
        // punch starts. Punching from a displaced place would let the image drift a little with
        // each shake.
        tweener->Kill(image);
        image->GetTransform().SetLocalPosition(data->StartPositions[index]);
        const engine::ObjectRef<engine::GameObject> ref(image);
        tweener
            ->Punch(
                [ref] {
                    return ref.Get() != nullptr ? ref->GetTransform().LocalPosition() : engine::Vector3{};
                },
                [ref](const engine::Vector3& position) {
                    if (engine::GameObject* live = ref.Get()) {
                        live->GetTransform().SetLocalPosition(position);
                    }
                },
                {kShakeStrength, kShakeStrength, 0.0f}, kShakeSeconds, kShakeVibrato, 1.0f)
            .SetTarget(image)
            .SetLink(*image);
    }
    // An earlier reset would cut the new shake short. With shakes at 0 and 0.6 seconds, the first
    // reset would fire at 1.0, although the second shake runs until 1.6.
    data->TweenResetPositionAfterShake.Kill();
    tween::Sequence reset = tweener->NewSequence();
    // The callback carries copies of both lists, so it does not reach back into data when it fires
    // a second later.
    reset.AppendInterval(kShakeSeconds)
        .AppendCallback([tweener, images = data->Images, starts = data->StartPositions] {
            for (std::size_t index = 0; index < images.size(); ++index) {
                if (engine::GameObject* image = images[index].Get()) {
                    // A punch still alive at this moment would overwrite the position set on the
                    // next line.
                    tweener->Kill(image);
                    image->GetTransform().SetLocalPosition(starts[index]);
                }
            }
        });
    // The handle is kept so that the next shake or the destructor can cancel the reset.
    data->TweenResetPositionAfterShake = reset.AsTween();
    data->TweenResetPositionAfterShake.SetUpdate(true);
}

namespace {
// The label of the own view, or none before the panel has a view.
template <typename F>
ui::Label* LabelOf(BalancePanelView* view, F part) {
    // The argument is a pointer to one of the view's label getters, which lets one helper serve
    // all refresh methods. Blink accepts the null that results when there is no view.
    return view != nullptr ? (view->*part)() : nullptr;
}
}  // namespace

// The pattern of the currency refreshes: compare with the last value seen, remember the new one,
// animate, then write the model. Going from 100 to 80 blinks red; a repeated 80 counts as risen
// and blinks green. The model is written even when no view is visible to blink.
void BalancePanelMediator::RefreshSoft() {
    const int value = PanelContext->SoftCurrency();
    const bool risen = value >= _oldSoftValue;
    _oldSoftValue = value;
    Blink(LabelOf(OwnView(), &BalancePanelView::SoftCurrencyText), risen);
    Shake(_softShakeData);
    PanelModel->SoftCurrency.SetValue(value);
}

void BalancePanelMediator::RefreshHard() {
    const int value = PanelContext->HardCurrency();
    const bool risen = value >= _oldHardValue;
    _oldHardValue = value;
    Blink(LabelOf(OwnView(), &BalancePanelView::HardCurrencyText), risen);
    Shake(_hardShakeData);
    PanelModel->HardCurrency.SetValue(value);
}

// One currency goes by two names here: GoldCurrency in the context and the model is the service's
// KeyCurrency.
void BalancePanelMediator::RefreshKey() {
    const int value = PanelContext->GoldCurrency();
    const bool risen = value >= _oldKeyValue;
    _oldKeyValue = value;
    Blink(LabelOf(OwnView(), &BalancePanelView::GoldCurrencyText), risen);
    Shake(_keysShakeData);
    PanelModel->GoldCurrency.SetValue(value);
}

void BalancePanelMediator::RefreshBricks() {
    const int value = PanelContext->BricksCurrency();
    const bool risen = value >= _oldBricksValue;
    _oldBricksValue = value;
    Blink(LabelOf(OwnView(), &BalancePanelView::BrickCurrencyText), risen);
    Shake(_bricksShakeData);
    PanelModel->BrickCurrency.SetValue(value);
}

void BalancePanelMediator::RefreshEnergy() {
    const int value = PanelContext->EnergyCurrency();
    const bool risen = value >= _oldEnergyValue;
    _oldEnergyValue = value;
    Blink(LabelOf(OwnView(), &BalancePanelView::EnergyCurrentText), risen);
    Shake(_energyShakeData);
    PanelModel->EnergyCurrency.SetValue(value);
}

// Shares its images with RefreshEnergy, so when OnShown calls both in a row the second restarts
// the shake begun by the first.
void BalancePanelMediator::RefreshEnergyCapacity() {
    const int value = PanelContext->EnergyCapacity();
    const bool risen = value >= _oldEnergyCapacity;
    _oldEnergyCapacity = value;
    Blink(LabelOf(OwnView(), &BalancePanelView::EnergyCapacityText), risen);
    Shake(_energyShakeData);
    PanelModel->EnergyCapacity.SetValue(value);
}

void BalancePanelMediator::RefreshWorkers() {
    const int maximum = PanelContext->MaxWorkersCapacity();
    const int available = PanelContext->AvailableWorkersCapacity();
    const bool risen = maximum >= _oldMaxWorkers || available >= _oldAvailableWorkers;
    _oldMaxWorkers = maximum;
    _oldAvailableWorkers = available;
    Blink(LabelOf(OwnView(), &BalancePanelView::WorkersCurrencyText), risen);
    Shake(_worksShakeData);
    // The available count can be below zero, and the label then stops at 0: -2 of 10 reads "0/10".
    // The unclamped number is what the next comparison uses.
    PanelModel->WorkersCurrencyText.SetValue(std::to_string(available < 0 ? 0 : available) + "/" +
                                             std::to_string(maximum));
}

void BalancePanelMediator::RefreshPopulation() {
    // The label's colour follows the happiness, not the head count.
    IUserCity* city = jGameManager->CurrentUserCity();
    // Without a city the happiness counts as 0. RefreshHappiness does not update
    // _oldHappinessValue, so the comparison is with the happiness at the last population refresh:
    // a fall from 60 to 50 blinks red even if more people moved in.
    const int happiness = city != nullptr ? city->Happiness() : 0;
    const bool risen = happiness >= _oldHappinessValue;
    _oldHappinessValue = happiness;
    Blink(LabelOf(OwnView(), &BalancePanelView::PopulationCounter), risen);
    Shake(_populationShakeData);
    PanelModel->PopulationTextValue.SetValue(FormatNumber(PanelContext->TotalPopulation()));
}

void BalancePanelMediator::RefreshWarehouse() {
    const float products = PanelContext->ProductsCount();
    const float capacity = PanelContext->MaxWarehouseCapacity();
    // The old amount is stored as a whole number, so an amount with the same whole part counts as
    // unchanged and blinks green. After 12, a 12 is green and an 11 is red.
    const bool risen =
        products > static_cast<float>(_oldWarehouseValue) || static_cast<int>(products) == _oldWarehouseValue;
    _oldWarehouseValue = static_cast<int>(products);
    Blink(LabelOf(OwnView(), &BalancePanelView::WarehouseCounter), risen);
    Shake(_warehouseShakeData);
    PanelModel->WarehouseTextValue.SetValue(FormatNumber(products) + " / " + FormatNumber(capacity));
    UpdateWarehouseState();
}

void BalancePanelMediator::UpdateWarehouseState() {
    const bool full = PanelContext->ProductsCount() >= PanelContext->MaxWarehouseCapacity();
    // The forced notification reaches observers even when the state is the same as before.
    // Reaching the capacity exactly already counts as full.
    PanelModel->WarehouseViewState.SetValueAndForceNotify(full ? WarehouseState::Full
                                                               : WarehouseState::Normal);
    // Set second so that it wins: a full warehouse that can be upgraded reports Full first and
    // ends on Upgrade.
    if (IsWarehouseReadyToUpgrade()) {
        PanelModel->WarehouseViewState.SetValueAndForceNotify(WarehouseState::Upgrade);
    }
}

bool BalancePanelMediator::IsWarehouseReadyToUpgrade() const {
    // The filter accepts everything, so the first warehouse found decides the answer.
    const std::shared_ptr<IMapObject> warehouse = jGameManager->FindMapObjectByType(
        MapObjectintTypes::Warehouse, [](const IMapObject&) { return true; });
    // A warehouse with no levels to buy (the global map's) has nothing to upgrade.
    if (warehouse == nullptr ||
        !PanelContext->jBuildingsUnlockService->HasInstanceUnlocks(warehouse->ObjectTypeID().Value())) {
        return false;
    }
    // Asks for the price of the next level, so a warehouse at level 2 looks up level 3. No price
    // means there is no upgrade to announce.
    const std::optional<Price> price = PanelContext->jBuildingsUnlockService->GetUnlockBuildingPrice(
        warehouse->ObjectTypeID().Value(), warehouse->Level() + 1, warehouse->InstanceIndex());
    if (!price) {
        return false;
    }
    // Only products are weighed here. A price without a product part counts as ready whatever else
    // it asks for.
    if (!price->ProductsPrice) {
        return true;
    }
    // One product in short supply is enough to fail: 4 in stock against 5 needed gives false,
    // while exactly 5 passes.
    for (const auto& [product, amount] : *price->ProductsPrice) {
        if (PanelContext->jPlayerResources->GetProductCount(Id<Product>(product)) < amount) {
            return false;
        }
    }
    return true;
}

// A new level brings a new experience threshold, so the experience text and bar have to be redone
// as well.
void BalancePanelMediator::RefreshLevel() {
    PanelModel->UserLevel.SetValue(PanelContext->CurrentLevel());
    RefreshExperience();
}

void BalancePanelMediator::RefreshExperience() {
    const int current = PanelContext->CurrentExp();
    const int next = PanelContext->NextExp();
    Shake(_experienceShakeData);
    PanelModel->ExperienceCurrent.SetValue(std::to_string(current) + "/" + std::to_string(next));
    float ratio = 0.0f;
    // NextExp gives 0 when there is no level table, and dividing by it has to be avoided.
    // Otherwise 150 of 200 gives a bar of 0.75.
    if (next != 0) {
        ratio = static_cast<float>(current) / static_cast<float>(next);
    } else if (!m_zeroThresholdLogged) {
        // Experience is refreshed often, so the flag limits the warning to one per mediator.
        m_zeroThresholdLogged = true;
        FD_LOG_WARNING(LoggingChannel::Ui,
                       "[BalancePanel] The level's experience threshold is 0: the bar reads 0");
    }
    PanelModel->ExperienceCorrelation.SetValue(ratio);
}

void BalancePanelMediator::RefreshHappiness() {
    IUserCity* city = jGameManager->CurrentUserCity();
    PanelModel->HappinessValue().SetValue(city != nullptr ? city->Happiness() : 0);
}

// ---- elements and tooltips ----

void BalancePanelMediator::SetBalancePanelElementActive(BalancePanelElement element, bool isActive) {
    BalancePanelView* view = CurrentBalancePanelView();
    if (view == nullptr) {
        return;
    }
    // AllElements stands for the whole panel, so it takes the group overload and returns before
    // the call for a single element.
    if (element == BalancePanelElement::AllElements) {
        view->SetPanelElementActive(isActive, {BalancePanelElement::ResourcesCurrency});
        return;
    }
    view->SetPanelElementActive(element, isActive);
}

void BalancePanelMediator::HideCurrentTooltip() {
    // Null when no tooltip is open or when the open one has been destroyed; in both cases there is
    // nothing to close.
    UIPanelView* tooltip = m_activeTooltipPanel.Get();
    if (tooltip == nullptr) {
        return;
    }
    // Runs the opening steps in reverse: Hide is called while the object is still active, and the
    // reference is dropped last, so a second call returns early.
    tooltip->Hide();
    tooltip->GetGameObject().SetActive(false);
    if (BalancePanelView* view = CurrentBalancePanelView()) {
        SetShown(view->OverlayButton(), false);
    }
    m_activeTooltipPanel.Reset();
}

void BalancePanelMediator::DelayedShowTooltip(UIPanelView& tooltip) {
    // Has to be read before HideCurrentTooltip, which clears the active tooltip. Asking for the
    // tooltip that is already open therefore just closes it.
    const bool same = m_activeTooltipPanel.Get() == &tooltip;
    HideCurrentTooltip();
    // Cancels a tooltip still waiting to open: if A and then B are requested in quick succession,
    // only B appears.
    m_tooltipRoutine.Kill();
    if (same) {
        return;
    }
    const engine::ObjectRef<UIPanelView> ref(&tooltip);
    tween::Sequence routine = jTweener->NewSequence();
    // The zero interval moves the opening out of this call and into the tweener's run. The tooltip
    // may be destroyed by then, hence the reference. The callback also uses this, which is why
    // OnHidden and the destructor kill the routine.
    routine.AppendInterval(0.0).AppendCallback([this, ref] {
        UIPanelView* shown = ref.Get();
        if (shown == nullptr) {
            return;
        }
        // Recorded only when the tooltip really opens, so a request that is still waiting does not
        // count as the open one.
        m_activeTooltipPanel = ref;
        shown->GetGameObject().SetActive(true);
        if (BalancePanelView* view = CurrentBalancePanelView()) {
            SetShown(view->OverlayButton(), true);
        }
        shown->Show();
    });
    m_tooltipRoutine = routine.AsTween();
}

// ---- preview counters ----

void BalancePanelMediator::ShowResourcesSlot(int productId) {
    // The listener of the product shown before has to go, or its next stock change would write the
    // wrong amount into the slot.
    m_productListener.Disconnect();
    const RewardsContainer* rewards = jIconProvider->Rewards();
    // Bricks are held as a currency and not in the product stock, so their icon is found by price
    // type and their amount comes from the currency getter. Without a rewards container the icon
    // is null but the amount is still set.
    if (productId == kBricksProductId) {
        PanelModel->ResourcesCurrencyIcon.SetValue(
            rewards != nullptr ? rewards->GetViewOfPriceType(static_cast<int>(PriceType::Brick)) : nullptr);
        PanelModel->ResourcesCurrencyValue.SetValue(PanelContext->BricksCurrency());
    } else {
        PanelModel->ResourcesCurrencyIcon.SetValue(rewards != nullptr ? rewards->GetViewOfProduct(productId)
                                                                      : nullptr);
        PanelModel->ResourcesCurrencyValue.SetValue(
            PanelContext->jPlayerResources->GetProductCount(Id<Product>(productId)));
        // Keeps the amount current while the warehouse changes. The id is captured by value, and
        // the listener stays until the next call of this method or until the panel is hidden.
        m_productListener = jSignalWarehouseProductsAmountChanged->AddListener([this, productId] {
            PanelModel->ResourcesCurrencyValue.SetValue(
                PanelContext->jPlayerResources->GetProductCount(Id<Product>(productId)));
        });
    }
    SetBalancePanelElementActive(BalancePanelElement::ResourcesCurrency, true);
}

void BalancePanelMediator::SetCounter(const CounterInfo& info) {
    // The shared resources slot must first be pointed at the right product; the counter's number
    // follows below. A price of type None leaves both untouched.
    if (info.ElementType == BalancePanelElement::ResourcesCurrency) {
        if (info.Price.PriceType == PriceType::None) {
            return;
        }
        if (info.Price.HasType(PriceType::Brick)) {
            ShowResourcesSlot(kBricksProductId);
        }
        // When a price holds both bricks and products, this second call replaces the bricks in the
        // slot. Only the first product of the list is shown.
        if (info.Price.HasType(PriceType::Resources) && info.Price.ProductsPrice &&
            !info.Price.ProductsPrice->empty()) {
            ShowResourcesSlot(info.Price.ProductsPrice->front().first);
        }
    }
    BalancePanelView* view = OwnView();
    if (view == nullptr) {
        return;
    }
    for (BalancePanelCounter* counter : view->BalanceCounters()) {
        // The first counter of the right type is updated and the search ends there. A value of 0
        // hides it.
        if (counter->ElementType() != info.ElementType) {
            continue;
        }
        SetShown(&counter->GetGameObject(), info.Value != 0);
        counter->SetNewValue(info.Value, info.Comparative);
        return;
    }
}

void BalancePanelMediator::ShowPriceCounter(const Price& part) {
    CounterInfo info;
    info.Comparative = true;
    // The whole part is passed along, because SetCounter reads the product from it to fill the
    // resources slot.
    info.Price = part;
    // Expects a part with a single type, as SplitByFlags delivers. Amounts are negated because the
    // preview shows what will be spent: a price of 100 becomes -100. Types without a case leave
    // the counters as they are.
    switch (part.PriceType) {
        case PriceType::Soft:
            info.ElementType = BalancePanelElement::SoftCurrency;
            info.Value = -part.SoftPrice;
            break;
        case PriceType::Hard:
            info.ElementType = BalancePanelElement::HardCurrency;
            info.Value = -part.HardPrice;
            break;
        case PriceType::Resources:
            info.ElementType = BalancePanelElement::ResourcesCurrency;
            info.Value =
                part.ProductsPrice && !part.ProductsPrice->empty() ? -part.ProductsPrice->front().second : 0;
            break;
        case PriceType::Key:
            info.ElementType = BalancePanelElement::KeyCurrency;
            info.Value = -part.KeysPrice;
            break;
        default: return;
    }
    SetCounter(info);
}

void BalancePanelMediator::SetCounterInfo(const std::optional<CounterBuildingInfo>& info) {
    // With no preview or no price, all counters are hidden and the stored preview is forgotten.
    if (!info || !info->Price) {
        ResetCounters(true);
        FD_LOG(LoggingChannel::Ui, "not good hot fix to not catch null");
        return;
    }
    // The sum below is built on a copy, leaving the caller's price as it was.
    Price price = info->Price->Clone();
    // The first preview is stored and stays the base until a reset. With 100 soft stored, a
    // different preview of 50 shows 150, and one of 30 after that shows 130, not 180. Repeating
    // the stored preview adds nothing.
    if (!m_counterBuildingInfo) {
        m_counterBuildingInfo = info;
    } else if (!SamePreview(*m_counterBuildingInfo, *info) && m_counterBuildingInfo->Price) {
        price = price + *m_counterBuildingInfo->Price;
    }
    const CounterBuildingInfo preview = *info;
    // Separates a combined price into parts of one type each, so every counter can look for its
    // own.
    const std::vector<Price> parts = price.SplitByFlags();
    if (BalancePanelView* view = OwnView()) {
        for (BalancePanelCounter* counter : view->BalanceCounters()) {
            const std::optional<PriceType> type = PriceTypeOfCounter(counter->ElementType());
            const Price* found = nullptr;
            for (const Price& part : parts) {
                if (type && part.PriceType == *type) {
                    found = &part;
                    break;
                }
            }
            if (found != nullptr) {
                ShowPriceCounter(*found);
                continue;
            }
            // Experience and Population have no price type and never match a part. They are left
            // visible when the preview has a number for them, which is filled in after the loop.
            const bool kept =
                (counter->ElementType() == BalancePanelElement::Experience && preview.Experience != 0) ||
                (counter->ElementType() == BalancePanelElement::Population && preview.Population != 0);
            if (!kept) {
                SetShown(&counter->GetGameObject(), false);
            }
        }
    }
    // Zero values are skipped. Unlike the price parts, which are always comparative, these
    // counters take that setting from the preview.
    const auto show = [this, &preview](BalancePanelElement element, int value) {
        if (value != 0) {
            CounterInfo counter;
            counter.ElementType = element;
            counter.Value = value;
            counter.Comparative = preview.Comparative;
            SetCounter(counter);
        }
    };
    show(BalancePanelElement::Population, preview.Population);
    // The loop above may have hidden the workers counter for want of a price part; a non-zero
    // number brings it back.
    show(BalancePanelElement::Workers, preview.AvaibleWorkers);
    show(BalancePanelElement::Experience, preview.Experience);
}

void BalancePanelMediator::ResetCounters(bool needToReset) {
    if (!needToReset) {
        // SetCounterInfo takes a reference and may clear m_counterBuildingInfo while it runs, so
        // it is given a copy. With nothing stored it calls back with true, and that branch calls
        // no further, so the two methods cannot loop.
        const std::optional<CounterBuildingInfo> stored = m_counterBuildingInfo;
        SetCounterInfo(stored);
        return;
    }
    if (BalancePanelView* view = OwnView()) {
        for (BalancePanelCounter* counter : view->BalanceCounters()) {
            SetShown(&counter->GetGameObject(), false);
        }
    }
    // Forgetting the stored preview makes the next one start a new sum instead of being added to
    // an old price.
    m_counterBuildingInfo.reset();
}

}  // namespace fd
