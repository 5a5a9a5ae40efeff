#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/pools/VantorPool.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "ui/hud/balance/FlyingObject.h"
#include "vocabulary/FlyDestinationType.h"
#include "vocabulary/Id.h"
#include "vocabulary/Vector3F.h"

namespace fd::engine {
class GameObject;
class IFrameHooks;
}  // namespace fd::engine
namespace fd::ui {
class RectTransform;
}
namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

namespace ioc {
class Injector;
}

class AddItemSettings;
class AddRewardItemSignal;
class BalancePanelModel;
class BalancePanelView;
class FlyingBalanceItemPanel;
class IFlyingObject;
class IFlyingObjectListService;
class IGameManager;
class IIconProvider;
class ISoundManager;
class IUIManager;
class InitFlyingPanelSignal;
class Product;
class ScheduleAfterFlyingObjectSignal;
class SignalAddFlyingObject;
class SignalBrickCurrencyUpdate;
class SignalCancelFlyingRewardAnimation;
class SignalEnergyCapacityUpdate;
class SignalEnergyCurrencyUpdate;
class SignalExperienceUpdate;
class SignalGoldCurrencyUpdate;
class SignalHardCurrencyUpdate;
class SignalInfoQueltGemsCurrencyUpdate;
class SignalOnEffectEndedProcessed;
class SignalPopulationUpdate;
class SignalSoftCurrencyUpdate;
class SignalWarehouseProductsAmountChanged;
class StartSpentProductsAnimationSignal;

// Flies the reward icons: a gained item ("+" and its amount) from the screen point of its world
// position to the balance counter of its target (or to an explicit destination), a spent item ("-"
// and its amount) from a building to the panel's spent destination. On landing it sends the
// target's counter signal, plays its sound and hands the item back to its pool. It hosts the
// flying panel (made from its template on first need) and passes scheduled actions and foreign
// flying objects to the flying object list. A mediator of the UI mediator container.
//
// A gained item whose target has no counter (and that has no destination of its own) does not
// fly: it lands at once, so the counter's signal and sound still happen (the experience counter,
// and a level-up waiting for it, go on). Before the counters are bound, an item with a destination
// of its own stands still and goes after one second, landing nothing.
class FlyingBalanceItemMediator final : public ioc::Mediator {
public:
    static constexpr double THROTTLE_SECONDS = 0.1;
    static constexpr double kUnboundReleaseSeconds = 1.0;
    static constexpr float kDistanceBetweenFlyingObjects = 200.0f;
    static constexpr engine::Vector3 kStartOffset{0.0f, 300.0f, 0.0f};

    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void SpawnGained(const AddItemSettings& settings);
    void ScheduleSpent(Vector3F position, const std::unordered_map<Id<Product>, int>& products);
    void Land(IFlyingObject* flyingObject);
    // Binds the destinations to the counters of `view` (none: no destinations).
    void BindDestinations(BalancePanelView* view);

    // The counter a gained item of `target` flies to; nullptr when none is bound.
    ui::RectTransform* DestinationOf(FlyDestinationType target) const;
    bool DestinationsBound() const { return m_bound; }
    FlyingBalanceItemPanel* Panel();
    // Items of each pool now out (in flight, or standing before the counters are bound).
    std::size_t MadeInUse() const { return _madeObjectPool.InUseCount(); }
    std::size_t SpentInUse() const { return _spentObjectPool.InUseCount(); }

    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    ScheduleAfterFlyingObjectSignal* jScheduleAfterFlyingObjectSignal = nullptr;
    StartSpentProductsAnimationSignal* jStartSpentProductsAnimationSignal = nullptr;
    SignalExperienceUpdate* jSignalExperienceUpdateDispatch = nullptr;
    SignalHardCurrencyUpdate* jSignalHardCurrencyUpdate = nullptr;
    SignalSoftCurrencyUpdate* jSignalSoftCurrencyUpdate = nullptr;
    SignalEnergyCurrencyUpdate* jSignalEnergyCurrencyUpdateDispatch = nullptr;
    SignalEnergyCapacityUpdate* jSignalEnergyCapacityUpdate = nullptr;
    SignalGoldCurrencyUpdate* jSignalGoldCurrencyUpdate = nullptr;
    SignalBrickCurrencyUpdate* jSignalBrickCurrencyUpdate = nullptr;
    SignalPopulationUpdate* jSignalPopulationUpdate = nullptr;
    SignalInfoQueltGemsCurrencyUpdate* jSignalInfoQueltGemsCurrencyUpdate = nullptr;
    SignalWarehouseProductsAmountChanged* jSignalWarehouseProductsAmountChanged = nullptr;
    InitFlyingPanelSignal* jInitFlyingPanelSignal = nullptr;
    SignalOnEffectEndedProcessed* jSignalOnEffectEndedProcessed = nullptr;
    BalancePanelModel* jPanelModel = nullptr;
    SignalCancelFlyingRewardAnimation* jSignalCancelFlyingRewardAnimation = nullptr;
    SignalAddFlyingObject* jSignalAddFlyingObject = nullptr;
    IUIManager* jUiManager = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    IFlyingObjectListService* jFlyingObjectListService = nullptr;
    // The city camera (through the game manager) turns world positions into screen points; without
    // a camera they are taken as screen points.
    IGameManager* jGameManager = nullptr;
    // The landing sounds.
    ISoundManager* jSoundManager = nullptr;
    // The flying panel's template; without the template nothing flies and every item lands at once.
    assets::TemplateRegistry* jTemplates = nullptr;
    // When bound: the icons of spent products.
    IIconProvider* jIconProvider = nullptr;

private:
    struct CountAndHandle {
        rx::Disposable handle;
        int count = 0;
    };

    // Sends the landing signal of `target` and plays its sound.
    void LandTarget(FlyDestinationType target);
    void SpawnSpent(Vector3F position, int index, int total, int productId, int count);
    FlyingObject* Pop(VantorPool<FlyingObject>& pool);
    engine::Vector3 ToScreen(Vector3F world) const;

    std::array<ui::RectTransform*, 15> _destinations{};
    bool m_bound = false;
    VantorPool<FlyingObject> _madeObjectPool;
    VantorPool<FlyingObject> _spentObjectPool;
    std::unordered_map<int, CountAndHandle> _idToCountAndHandleDict;
    std::unique_ptr<engine::GameObject> m_panelTemplate;
    engine::ObjectRef<FlyingBalanceItemPanel> _view;
    bool m_panelTried = false;
    rx::Disposable m_tempPanel;
    rx::CompositeDisposable m_releases;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
