/*
 * Plays the flights of gained rewards and spent products towards the balance strip and triggers
 * the counter updates when they arrive. A signal leads to SpawnGained or, after a throttle delay,
 * SpawnSpent; each takes an item from its pool, registers it with the list service and plays it.
 * The effect-ended signal then brings the item to Land, which dispatches the update for its target
 * and returns it to a pool. Destinations come from the balance view last bound, and the panel
 * holding the items is built on first need. Where no item can fly, LandTarget runs at once, so the
 * counters still refresh.
 */
#include "ui/hud/balance/FlyingBalanceItemMediator.h"

#include <charconv>
#include <string>
#include <system_error>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "core/logging/Logging.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "ui/hud/InitFlyingPanelSignal.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/FlyingBalanceItemPanel.h"
#include "ui/hud/balance/IFlyingObjectListService.h"
#include "vocabulary/AddItemSettings.h"

namespace fd {

namespace {

std::size_t Slot(FlyDestinationType target) {
    // Does not check the range; a target from outside must pass InRange before it indexes
    // _destinations.
    return static_cast<std::size_t>(target);
}

bool InRange(FlyDestinationType target) {
    // Compares as signed int, so a negative value is refused here instead of turning into a huge
    // index in Slot.
    return static_cast<int>(target) >= 0 &&
           static_cast<int>(target) <= static_cast<int>(FlyDestinationType::EnergyCapacity);
}

// True when the text is the whole number 0 (senders write amounts as decimal digits).
bool ReadsAsZero(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // The whole text must parse: "0" and "000" are zero, while "5", "0x" and an empty text are
    // not. A number too large for long long reports an error and so is not zero either.
    return error == std::errc() && rest == end && value == 0;
}

SfxSoundTypes LandingSound(FlyDestinationType target) {
    switch (target) {
        case FlyDestinationType::SoftCoins:
        case FlyDestinationType::PremiumCoins:
        case FlyDestinationType::QueltGems:
        case FlyDestinationType::KeyCurrency:
        case FlyDestinationType::Brick:
        case FlyDestinationType::Energy:
        case FlyDestinationType::EnergyCapacity: return SfxSoundTypes::FlyCurrencies;
        case FlyDestinationType::Warehouse:
        case FlyDestinationType::Spend:
        case FlyDestinationType::FoodSupply: return SfxSoundTypes::FlyGoods;
        // Experience, Citizens, Workers and the targets without a counter update share this sound.
        default: return SfxSoundTypes::FlyExpstars;
    }
}

}  // namespace

void FlyingBalanceItemMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    in(jAddRewardItemSignal)(jScheduleAfterFlyingObjectSignal)(jStartSpentProductsAnimationSignal)(jSignalExperienceUpdateDispatch)(jSignalHardCurrencyUpdate)(jSignalSoftCurrencyUpdate)(jSignalEnergyCurrencyUpdateDispatch)(jSignalEnergyCapacityUpdate)(jSignalGoldCurrencyUpdate)(jSignalBrickCurrencyUpdate)(jSignalPopulationUpdate)(jSignalInfoQueltGemsCurrencyUpdate)(jSignalWarehouseProductsAmountChanged)(jInitFlyingPanelSignal)(jSignalOnEffectEndedProcessed)(jPanelModel)(jSignalCancelFlyingRewardAnimation)(jSignalAddFlyingObject)(jUiManager)(jFrameHooks)(jFlyingObjectListService);
    // The icon provider may be unbound, which is why SpawnSpent tests it for null before use.
    in(jGameManager)(jSoundManager)(jTemplates).IfBound(jIconProvider);
}

void FlyingBalanceItemMediator::OnRegister() {
    ioc::Mediator::OnRegister();
    // The listeners capture this, so each connection is kept in m_listeners for OnRemove to cut.
    m_listeners +=
        jAddRewardItemSignal->AddListener([this](const AddItemSettings& settings) { SpawnGained(settings); });
    m_listeners += jScheduleAfterFlyingObjectSignal->AddListener(
        [this](FlyingObjectAttachmentType type, const std::any& data) {
            jFlyingObjectListService->AttachType(type, data);
        });
    m_listeners += jStartSpentProductsAnimationSignal->AddListener(
        [this](Vector3F position, const std::unordered_map<Id<Product>, int>& products) {
            ScheduleSpent(position, products);
        });
    m_listeners += jInitFlyingPanelSignal->AddOnce([this] {
        m_tempPanel.Dispose();
        // While the model names a temporary panel, items fly to that view. When the value becomes
        // null, the active balance view takes over; if there is none either, BindDestinations
        // clears the targets.
        m_tempPanel = jPanelModel->TempBalancePanel.AsObservable().Subscribe([this](BalancePanelView* view) {
            BindDestinations(view != nullptr ? view : jUiManager->GetActiveView<BalancePanelView>());
        });
    });
    m_listeners += jSignalAddFlyingObject->AddListener([this](IFlyingObject* flyingObject) {
        if (flyingObject != nullptr) {
            jFlyingObjectListService->RegisterFlyingObject(*flyingObject);
        }
    });
    // The end of a flight comes back through this signal, for items registered by other senders as
    // well as for those spawned here.
    m_listeners += jSignalOnEffectEndedProcessed->AddListener(
        [this](IFlyingObject* flyingObject) { Land(flyingObject); });
}

void FlyingBalanceItemMediator::OnRemove() {
    // Listeners go first so that no signal can start a new flight while the rest is taken apart.
    m_listeners.DisconnectAll();
    m_tempPanel.Dispose();
    // The delayed releases and the throttle timers below capture this and use the pools, so they
    // are cancelled before the pools are disposed.
    m_releases.Dispose();
    for (auto& [id, pending] : _idToCountAndHandleDict) {
        pending.handle.Dispose();
    }
    _idToCountAndHandleDict.clear();
    // The pools go before the panel, because popped items are children of its container and the
    // pools' prefabs belong to it.
    _madeObjectPool.Dispose();
    _spentObjectPool.Dispose();
    if (FlyingBalanceItemPanel* panel = _view.Get()) {
        engine::Destroy(&panel->GetGameObject());
    }
    _view = {};
    ioc::Mediator::OnRemove();
}

FlyingBalanceItemPanel* FlyingBalanceItemMediator::Panel() {
    if (FlyingBalanceItemPanel* panel = _view.Get()) {
        return panel;
    }
    // Building is tried only once. After a failure each call returns nullptr straight away, so the
    // error is logged a single time and rewards keep landing without a flight.
    if (m_panelTried) {
        return nullptr;
    }
    m_panelTried = true;
    m_panelTemplate = jTemplates->Build(FlyingBalanceItemPanel::kTemplateName);
    engine::GameObject* made =
        m_panelTemplate != nullptr ? engine::Instantiate(*m_panelTemplate, nullptr) : nullptr;
    FlyingBalanceItemPanel* panel = made != nullptr ? made->GetComponent<FlyingBalanceItemPanel>() : nullptr;
    // All parts are checked here, so code holding a panel from this method can use the container
    // and both prefabs without testing them again.
    if (panel == nullptr || panel->Container() == nullptr || panel->MadeObject() == nullptr ||
        panel->SpentObject() == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, std::string("[FlyingBalanceItem] The template ") +
                                             std::string(FlyingBalanceItemPanel::kTemplateName) +
                                             " is missing or incomplete: reward items land at once.");
        // An incomplete instance is destroyed rather than left in the scene, and _view stays
        // empty.
        if (made != nullptr) {
            engine::Destroy(made);
        }
        return nullptr;
    }
    _view = engine::ObjectRef<FlyingBalanceItemPanel>(panel);
    // The pools can make items only from here on, since their prefabs are parts of the panel.
    _madeObjectPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*panel->MadeObject()));
    _spentObjectPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*panel->SpentObject()));
    return panel;
}

FlyingObject* FlyingBalanceItemMediator::Pop(VantorPool<FlyingObject>& pool) {
    // Must come before the pool is touched: this call gives the pools their instance providers.
    FlyingBalanceItemPanel* panel = Panel();
    if (panel == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<FlyingObject> item = pool.Pop();
    if (item == nullptr) {
        return nullptr;
    }
    // Done on every pop, so a reused item is under the current container like a new one.
    item->GetGameObject().SetParent(panel->Container(), false);
    return item.get();
}

void FlyingBalanceItemMediator::BindDestinations(BalancePanelView* view) {
    // Clearing first keeps no pointer into the previous view. Targets not set below, such as
    // QueltGems and WeeklyPoints, stay null, and a gained item for them lands at once unless its
    // settings bring a destination.
    _destinations.fill(nullptr);
    // Tells "no view yet" from "the view lacks this element", which both leave a null destination;
    // SpawnGained treats the two differently.
    m_bound = view != nullptr;
    if (view == nullptr) {
        return;
    }
    _destinations[Slot(FlyDestinationType::SoftCoins)] = view->Element(BalancePanelView::kSoftCurrency);
    _destinations[Slot(FlyDestinationType::PremiumCoins)] = view->Element(BalancePanelView::kHardCurrency);
    _destinations[Slot(FlyDestinationType::KeyCurrency)] = view->Element(BalancePanelView::kKeyCurrency);
    _destinations[Slot(FlyDestinationType::Experience)] = view->Element(BalancePanelView::kLevelPanel);
    _destinations[Slot(FlyDestinationType::Warehouse)] = view->Element(BalancePanelView::kWarehousePanel);
    _destinations[Slot(FlyDestinationType::Citizens)] = view->Element(BalancePanelView::kPopulationPanel);
    _destinations[Slot(FlyDestinationType::FoodSupply)] = view->Element(BalancePanelView::kWarehousePanel);
    _destinations[Slot(FlyDestinationType::Brick)] = view->Element(BalancePanelView::kSoftCurrency);
    _destinations[Slot(FlyDestinationType::Energy)] = view->Element(BalancePanelView::kEnergyCurrency);
    _destinations[Slot(FlyDestinationType::EnergyCapacity)] =
        view->Element(BalancePanelView::kEnergyCurrency);
    _destinations[Slot(FlyDestinationType::Workers)] = view->Element(BalancePanelView::kWorkers);
}

ui::RectTransform* FlyingBalanceItemMediator::DestinationOf(FlyDestinationType target) const {
    // Null for a target outside the table as well as for one without an element, so callers need a
    // single test.
    return InRange(target) ? _destinations[Slot(target)] : nullptr;
}

engine::Vector3 FlyingBalanceItemMediator::ToScreen(Vector3F world) const {
    const engine::Vector3 point{world.X, world.Y, world.Z};
    const IGameCameraModel* camera = jGameManager->CurrentGameCamera();
    // Without a camera the world point passes through unchanged.
    return camera != nullptr ? camera->WorldToScreenPoint(point) : point;
}

void FlyingBalanceItemMediator::SpawnGained(const AddItemSettings& settings) {
    const FlyDestinationType target = settings.Target();
    // A zero amount is dropped entirely: no flight, no sound and no counter update.
    if (target == FlyDestinationType::NoTarget || ReadsAsZero(settings.AmountText)) {
        return;
    }
    FD_LOG(LoggingChannel::Mechanics, "[FlyingBalanceItem] Spawn Gained Event: " + settings.AmountText + " " +
                                          std::to_string(static_cast<int>(target)) + "!");
    // A destination carried by the settings wins over the bound view's element.
    ui::RectTransform* destination =
        settings.Destination() != nullptr ? settings.Destination() : DestinationOf(target);
    if (!m_bound && settings.Destination() != nullptr) {
        // The HUD is not up yet: the item shows where it starts and goes again, landing nothing.
        FlyingObject* item = Pop(_madeObjectPool);
        if (item == nullptr) {
            return;
        }
        item->GetTransform().SetPosition({settings.Position().X, settings.Position().Y, 0.0f});
        // The item may be destroyed before the delay ends, so the callback holds a reference it
        // can test instead of a raw pointer. The IsRetained test keeps an item that was already
        // released from being pushed again.
        const engine::ObjectRef<FlyingObject> ref(item);
        m_releases +=
            rx::FrameScheduler(*jFrameHooks, rx::TimeKind::Unscaled)
                .Schedule(kUnboundReleaseSeconds, [this, ref] {
                    if (FlyingObject* standing = ref.Get(); standing != nullptr && standing->IsRetained()) {
                        _madeObjectPool.Push(standing);
                    }
                });
        return;
    }
    // The pool is asked only when there is somewhere to fly, so no item is taken out and then left
    // unused.
    FlyingObject* item = destination != nullptr ? Pop(_madeObjectPool) : nullptr;
    if (item == nullptr) {
        // No counter to fly to: what the landing does happens now.
        LandTarget(target);
        return;
    }
    item->SetCancelSignal(jSignalCancelFlyingRewardAnimation);
    const engine::Vector3 screen = ToScreen(settings.Position());
    // The target is set before the flight starts because Land reads it afterwards to choose the
    // signal, the sound and the pool.
    item->Target(target);
    jFlyingObjectListService->RegisterFlyingObject(*item);
    // The start is flattened to z 0 in screen space, and an amount text of "5" is shown as "+5".
    item->Play({screen.x, screen.y, 0.0f}, settings.Prefab, "+" + settings.AmountText, destination,
               settings.ScaleOnStart);
}

void FlyingBalanceItemMediator::ScheduleSpent(Vector3F position,
                                              const std::unordered_map<Id<Product>, int>& products) {
    const int total = static_cast<int>(products.size());
    int index = 0;
    // The map has no fixed order, so which product gets which place in the row is not defined.
    for (const auto& [id, amount] : products) {
        if (amount == 0) {
            continue;
        }
        const int productId = id.Value();
        const int at = index++;
        // A product asked for again within the throttle window joins the pending item.
        const auto [entry, created] = _idToCountAndHandleDict.try_emplace(productId);
        CountAndHandle& pending = entry->second;
        if (created) {
            pending.count = amount;
        } else {
            pending.count += amount;
            // Cancelling the earlier timer restarts the wait: 2 units, then 3 more before it runs
            // out, give one item reading "-5", placed by the latest request.
            pending.handle.Dispose();
        }
        pending.handle = rx::FrameScheduler(*jFrameHooks)
                             .Schedule(THROTTLE_SECONDS, [this, position, at, total, productId] {
                                 // Looks the entry up by id rather than holding a reference, as
                                 // the entry may have been removed since.
                                 const auto found = _idToCountAndHandleDict.find(productId);
                                 if (found == _idToCountAndHandleDict.end()) {
                                     return;
                                 }
                                 // The count is copied before erase destroys the entry. Erasing
                                 // before the spawn also means that a later request for this
                                 // product opens a new entry.
                                 const int count = found->second.count;
                                 _idToCountAndHandleDict.erase(found);
                                 SpawnSpent(position, at, total, productId, count);
                             });
    }
}

void FlyingBalanceItemMediator::SpawnSpent(Vector3F position, int index, int total, int productId,
                                           int count) {
    FlyingObject* item = Pop(_spentObjectPool);
    if (item == nullptr) {
        LandTarget(FlyDestinationType::Spend);
        return;
    }
    // Spreads the items evenly around the start, with index 0 on the positive x side: for a total
    // of 3, indexes 0, 1 and 2 are shifted by +1, 0 and -1 times the distance, and for a total of
    // 2 by +0.5 and -0.5.
    const float spread = total == 1
                             ? 0.0f
                             : kDistanceBetweenFlyingObjects *
                                   ((static_cast<float>(total) - 1.0f) / 2.0f - static_cast<float>(index));
    // The icon may be null here, and the item is played with its amount text all the same.
    const engine::GameObject* icon =
        jIconProvider != nullptr ? jIconProvider->GetProductView(productId) : nullptr;
    item->Target(FlyDestinationType::Spend);
    jFlyingObjectListService->RegisterFlyingObject(*item);
    item->Play(
        {position.X + kStartOffset.x + spread, position.Y + kStartOffset.y, position.Z + kStartOffset.z},
        icon, "-" + std::to_string(count),
        _view.Get() != nullptr ? _view.Get()->SpentObjectDestination() : nullptr, false);
}

// Carries no amount: it only tells the counters to refresh. It serves both finished flights and
// items that could not fly, so a new target needs its case here as well as a slot in
// BindDestinations.
void FlyingBalanceItemMediator::LandTarget(FlyDestinationType target) {
    switch (target) {
        case FlyDestinationType::SoftCoins: jSignalSoftCurrencyUpdate->Dispatch(); break;
        case FlyDestinationType::PremiumCoins: jSignalHardCurrencyUpdate->Dispatch(); break;
        case FlyDestinationType::QueltGems: jSignalInfoQueltGemsCurrencyUpdate->Dispatch(); break;
        case FlyDestinationType::Experience: jSignalExperienceUpdateDispatch->Dispatch(); break;
        case FlyDestinationType::Warehouse:
        case FlyDestinationType::Spend:
        case FlyDestinationType::FoodSupply: jSignalWarehouseProductsAmountChanged->Dispatch(); break;
        case FlyDestinationType::Citizens: jSignalPopulationUpdate->Dispatch(); break;
        case FlyDestinationType::KeyCurrency: jSignalGoldCurrencyUpdate->Dispatch(); break;
        case FlyDestinationType::Brick: jSignalBrickCurrencyUpdate->Dispatch(); break;
        case FlyDestinationType::Energy: jSignalEnergyCurrencyUpdateDispatch->Dispatch(); break;
        case FlyDestinationType::EnergyCapacity: jSignalEnergyCapacityUpdate->Dispatch(); break;
        // These have no update signal, but the landing sound after the switch still plays for
        // them.
        case FlyDestinationType::Workers:
        case FlyDestinationType::NoTarget:
        case FlyDestinationType::WeeklyPoints: break;
    }
    jSoundManager->Play(LandingSound(target), SoundChannel::SoundFX);
}

void FlyingBalanceItemMediator::Land(IFlyingObject* flyingObject) {
    if (flyingObject == nullptr) {
        return;
    }
    // Runs for any kind of flying object, before the pooling checks, so an item that does not
    // belong to the pools still updates its counter.
    LandTarget(flyingObject->Target());
    // Only a FlyingObject still retained goes back to a pool. Its target picks which one, Spend
    // for the spent pool and the rest for the made pool, so the target must not change during the
    // flight.
    auto* item = dynamic_cast<FlyingObject*>(flyingObject);
    if (item == nullptr || !item->IsRetained()) {
        return;
    }
    (item->Target() == FlyDestinationType::Spend ? _spentObjectPool : _madeObjectPool).Push(item);
}

}  // namespace fd
