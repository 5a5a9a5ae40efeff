#pragma once

#include <optional>
#include <vector>

#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UIMediator.h"
#include "ui/hud/balance/BalancePanelView.h"

namespace fd::ui {
class Label;
}
namespace fd::tween {
class Tweener;
}

namespace fd {

class BalancePanelContext;
class BalancePanelModel;
class HideBalancePanelTooltipSignal;
class IEnergyService;
class IGameManager;
class IIconProvider;
class IPlayerProfile;
class OnHudButtonsIsClickableSignal;
class SignalBalancePanelViewChangeState;
class SignalBrickCurrencyUpdate;
class SignalEnergyCapacityUpdate;
class SignalEnergyCurrencyUpdate;
class SignalExperienceUpdate;
class SignalGoldCurrencyUpdate;
class SignalHardCurrencyUpdate;
class SignalOnEnergyTimerTick;
class SignalOnUpdatedHappiness;
class SignalPopulationUpdate;
class SignalSoftCurrencyUpdate;
class SignalUpdateEnergyTimerVisibility;
class SignalWarehouseProductsAmountChanged;
class SignalWorksUpdate;
class UIPanelView;
class UserLevelUpSignal;

// Keeps the HUD's balance panel in step with the game: on each change signal it reads the number
// from the context, writes it into the model, blinks the label green (rose or stayed) or red (fell)
// and shakes the counter's highlight images; it works out the warehouse icon, opens the bank, the
// shops and the warehouse from the buttons, applies the model's switches, keeps one tooltip, and
// shows the preview counters. Listeners and switch subscriptions live while the panel is shown and
// are released when it hides, so showing it again never doubles them. Main thread only.
class BalancePanelMediator final : public UIMediator<BalancePanelView> {
public:
    BalancePanelMediator();
    ~BalancePanelMediator() override;

    void Inject(ioc::Injector& in) override;

    // The view switches, element activation, tooltips act on: the full-screen panel's copy while
    // one is set, else the HUD's own.
    BalancePanelView* CurrentBalancePanelView() const;

    void SetBalancePanelElementActive(BalancePanelElement element, bool isActive);
    void HideCurrentTooltip();
    // Opens `tooltip` at the end of the frame, behind it the overlay; the tooltip already open is
    // closed instead (a second tap closes it).
    void DelayedShowTooltip(UIPanelView& tooltip);

    // The preview counters.
    void SetCounter(const CounterInfo& info);
    void SetCounterInfo(const std::optional<CounterBuildingInfo>& info);
    void ResetCounters(bool needToReset);

    BalancePanelContext* PanelContext = nullptr;
    BalancePanelModel* PanelModel = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SignalExperienceUpdate* jSignalExperienceUpdate = nullptr;
    SignalBalancePanelViewChangeState* jSignalBalancePanelViewChangeState = nullptr;
    SignalHardCurrencyUpdate* jSignalHardCurrencyUpdate = nullptr;
    SignalSoftCurrencyUpdate* jSignalSoftCurrencyUpdate = nullptr;
    SignalGoldCurrencyUpdate* jSignalGoldCurrencyUpdate = nullptr;
    SignalBrickCurrencyUpdate* jSignalBrickCurrencyUpdate = nullptr;
    SignalEnergyCapacityUpdate* jSignalEnergyCapacityUpdate = nullptr;
    SignalEnergyCurrencyUpdate* jSignalEnergyCurrencyUpdate = nullptr;
    SignalWarehouseProductsAmountChanged* jSignalWarehouseProductsAmountChanged = nullptr;
    SignalOnUpdatedHappiness* jSignalOnUpdatedHappiness = nullptr;
    HideBalancePanelTooltipSignal* jHideTooltipSignal = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IGameManager* jGameManager = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SetBalancePanelElementActiveSignal* jSetBalancePanelElementActiveSignal = nullptr;
    SetBalanceCounterSignal* jSetBalanceCounterSignal = nullptr;
    ResetBalanceCountersSignal* jResetBalanceCounterSignal = nullptr;
    SetBalanceCounterInfoSignal* jSetBalanceCounterInfoSignal = nullptr;
    SignalPopulationUpdate* jSignalPopulationUpdate = nullptr;
    SignalOnEnergyTimerTick* jSignalOnEnergyTimerTick = nullptr;
    SignalUpdateEnergyTimerVisibility* jSignalUpdateEnergyTimerVisibility = nullptr;
    IEnergyService* jEnergyService = nullptr;
    SignalWorksUpdate* jSignalWorksUpdate = nullptr;
    IIconProvider* jIconProvider = nullptr;
    tween::Tweener* jTweener = nullptr;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    // The highlight images of one counter, their places when the panel was first shown, and the
    // pending call that puts them back after a shake.
    struct ShakeData {
        std::vector<engine::ObjectRef<engine::GameObject>> Images;
        std::vector<engine::Vector3> StartPositions;
        tween::Tween TweenResetPositionAfterShake;
    };

    void RefreshSoft();
    void RefreshHard();
    void RefreshKey();
    void RefreshBricks();
    void RefreshEnergy();
    void RefreshEnergyCapacity();
    void RefreshWorkers();
    void RefreshPopulation();
    void RefreshWarehouse();
    void RefreshLevel();
    void RefreshExperience();
    void RefreshHappiness();
    void UpdateWarehouseState();
    bool IsWarehouseReadyToUpgrade() const;

    void ViewChangeState(bool visible);
    void Blink(ui::Label* label, bool risen);
    void Shake(std::optional<ShakeData>& data);
    void SubscribeSwitches();
    void ShowResourcesSlot(int productId);
    void ShowPriceCounter(const Price& part);

    BalancePanelView* OwnView() const;

    signals::ConnectionGroup m_listeners;
    rx::CompositeDisposable m_compositeDisposable;
    engine::ObjectRef<UIPanelView> m_activeTooltipPanel;
    std::optional<CounterBuildingInfo> m_counterBuildingInfo;
    signals::ScopedConnection m_productListener;
    tween::Tween m_tooltipRoutine;
    bool m_zeroThresholdLogged = false;

    int _oldEnergyValue = 0;
    int _oldEnergyCapacity = 0;
    int _oldSoftValue = 0;
    int _oldHardValue = 0;
    int _oldKeyValue = 0;
    int _oldBricksValue = 0;
    int _oldHappinessValue = 0;
    int _oldWarehouseValue = 0;
    int _oldMaxWorkers = 0;
    int _oldAvailableWorkers = 0;

    std::optional<ShakeData> _energyShakeData;
    std::optional<ShakeData> _softShakeData;
    std::optional<ShakeData> _hardShakeData;
    std::optional<ShakeData> _keysShakeData;
    std::optional<ShakeData> _bricksShakeData;
    std::optional<ShakeData> _populationShakeData;
    std::optional<ShakeData> _warehouseShakeData;
    std::optional<ShakeData> _experienceShakeData;
    std::optional<ShakeData> _worksShakeData;
};

}  // namespace fd
