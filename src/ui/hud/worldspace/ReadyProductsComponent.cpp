/*
 * Shows finished goods over a production building and turns taps on them into shipments.
 * InitializeComponent subscribes to the building's signals and then runs over the slots it already
 * has; both paths meet in ShowFinishedSlotProduction, which keeps one icon per product id in
 * m_readyViews. A tap goes through the warehouse check to ShipProduct, and the icon loses the slot
 * only when the building reports it shipped. An icon left without slots raises its own event,
 * which returns it to the shared pool. Every method past initialization relies on the injected
 * services, and DisposeComponent undoes the subscriptions and hands back the remaining icons.
 */
#include "ui/hud/worldspace/ReadyProductsComponent.h"

#include <array>
#include <string>
#include <utility>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/random/Random.h"
#include "platform/rx/ReactiveProperty.h"
#include "player/IPlayerResources.h"
#include "ui/hud/worldspace/HintOverObjectUI.h"
#include "ui/hud/worldspace/ReadyProductView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// The first row is the centre, so a lone icon sits right at the anchor and later ones spread
// around it. The array takes its length from kProductItemPositionCount, the same bound
// CalculateProductItemPosition checks; a surplus row fails to compile, while a missing one would
// be filled with a default value.
constexpr std::array<Vector3F, ReadyProductsComponent::kProductItemPositionCount> kProductItemsPositions = {{
    {0.0f, 0.0f, 0.0f},
    {0.6f, 0.4f, 0.0f},
    {0.9f, -0.8f, 0.0f},
    {-0.2f, -0.9f, 0.0f},
    {-1.2f, -0.1f, 0.0f},
    {-1.4f, 0.9f, 0.0f},
    {-0.7f, 1.3f, 0.0f},
    {0.2f, 1.5f, 0.0f},
    {1.2f, 1.0f, 0.0f},
    {1.9f, 0.1f, 0.0f},
    {2.3f, -0.7f, 0.0f},
    {2.5f, -1.4f, 0.0f},
    {2.3f, -1.9f, 0.0f},
    {1.6f, -2.1f, 0.0f},
    {1.0f, -2.3f, 0.0f},
    {0.1f, -2.1f, 0.0f},
    {-0.6f, -1.4f, 0.0f},
}};

}  // namespace

ReadyProductsComponent::ReadyProductsComponent() = default;

// The icons still out at the game's end are scene objects of the canvas and go with it.
ReadyProductsComponent::~ReadyProductsComponent() = default;

void ReadyProductsComponent::Inject(ioc::Injector& in) {
    // IfBound leaves jIconProvider null when nothing is bound to it, which is why it alone among
    // the services is tested before use.
    in(jWorldSpaceCanvas)(jPlayerProfile)(jApplyFilterToReadyProducts)(jSignalOnConstructControllerChangeState)(jConstructionController)(jGameCameraModel)(jEditModeService)(jSoundManager)(jTranslationTable)(jReadyProductsPool)
        .IfBound(jIconProvider);
}

Vector3F ReadyProductsComponent::CalculateProductItemPosition(int index) {
    // Index 16 is the last one served from the table; 17 and up, or a negative index, falls
    // through to the random offset, with x and y each between -1.2 and 1.2.
    if (index >= 0 && index < kProductItemPositionCount) {
        return kProductItemsPositions[static_cast<std::size_t>(index)];
    }
    const float x = random::Random::Range(-kRandomOffset, kRandomOffset);
    const float y = random::Random::Range(-kRandomOffset, kRandomOffset);
    return Vector3F{x, y, 0.0f};
}

void ReadyProductsComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_model = target.MapObjectModel();
    // m_productionBuilding is a bare pointer into the object m_model shares, so m_model has to be
    // held as long as the pointer is used. When the cast fails both end up null and no
    // subscription is made.
    m_productionBuilding = engine::CachedDynamicCast<IProductionBuilding>(m_model.get());
    if (m_productionBuilding == nullptr) {
        m_model.reset();
        return;
    }
    m_isProducePanelAllowToShow = true;
    m_readyProductsPool = jReadyProductsPool;
    // The pool is shared by the components of many buildings, so only the first to find it without
    // a provider supplies one. With no prefab the provider stays unset, and
    // ShowFinishedSlotProduction then logs instead of showing an icon.
    if (m_readyProductsPool->InstanceProvider() == nullptr) {
        if (ReadyProductView* prefab = jWorldSpaceCanvas->ReadyProductViewPrefab()) {
            m_readyProductsPool->InstanceProvider(std::make_shared<PrefabInstanceProvider>(*prefab));
        }
    }
    m_events += m_productionBuilding->OnConfirmFinishProduction().AddListener(
        [this](const std::shared_ptr<IProduceSlot>& slot, const std::shared_ptr<IProducingItemData>& item) {
            ShowFinishedSlotProduction(slot, item);
        });
    m_events += m_productionBuilding->OnSlotShipped().AddListener(
        [this](const std::shared_ptr<IProduceSlot>& slot, const std::shared_ptr<IProducingItemData>& item) {
            OnSlotShipped(slot, item);
        });
    // The signal carries the id of one building, so the others ignore it. Its flag says forbid,
    // hence the negation before it is stored.
    m_events += jApplyFilterToReadyProducts->AddListener([this](Id_IMapObject mapId, bool forbid) {
        if (m_model != nullptr && mapId == m_model->MapID()) {
            m_isProducePanelAllowToShow = !forbid;
            SwitchVisibleState();
        }
    });
    // The signal's argument is dropped because the visibility check asks the construction
    // controller for its state itself.
    m_events += jSignalOnConstructControllerChangeState->AddListener([this](bool) { SwitchVisibleState(); });
    if (rx::ReactiveProperty<bool>* grayscale = jGameCameraModel->GrayscaleActiveProperty()) {
        // The subscriber captures the engine and not this component, since the shader value it
        // sets is global to the engine. It is kept apart from m_events because it is a disposable
        // and not a signal connection.
        m_grayscaleEffectDisposable =
            grayscale->AsObservable().Subscribe([engine = target.GetEngine()](bool active) {
                if (engine != nullptr) {
                    engine->Shaders().SetFloat(GrayscaleMode, active ? 1.0f : 0.0f);
                }
            });
    }
    // A copy: showing an icon changes no slot list, but a listener might.
    const std::vector<std::shared_ptr<IProduceSlot>> slots = m_productionBuilding->CurrentProduceSlots();
    for (const std::shared_ptr<IProduceSlot>& slot : slots) {
        if (slot == nullptr) {
            continue;
        }
        // Production may have ended before this component was listening. A slot with 0 or less
        // time left is confirmed as finished here, one with 12.5 left is marked as not; the
        // confirmed ones then get their icon by the same path as a live signal.
        slot->IsFinishedProduceConfirm(slot->CurrentProducingTime() <= 0.0f);
        if (slot->IsFinishedProduce()) {
            ShowFinishedSlotProduction(slot, slot->ItemDataIsProducing());
        }
    }
}

void ReadyProductsComponent::ShowFinishedSlotProduction(const std::shared_ptr<IProduceSlot>& slot,
                                                        const std::shared_ptr<IProducingItemData>& item) {
    if (slot == nullptr || item == nullptr || m_readyProductsPool == nullptr) {
        return;
    }
    const int productId = item->OutcomingProducts();
    // A second slot of the same product joins the icon already shown, so no new icon, position or
    // subscription is needed.
    if (const auto found = m_readyViews.find(productId); found != m_readyViews.end()) {
        found->second->AddProduceSlot(slot);
        return;
    }
    if (m_readyProductsPool->InstanceProvider() == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Buildings,
                       "[ReadyProductsComponent] No ready-product template: product " +
                           std::to_string(productId) + " shows no icon.");
        return;
    }
    const std::shared_ptr<ReadyProductView> icon = m_readyProductsPool->Pop();
    if (icon == nullptr) {
        return;
    }
    ReadyProductView* view = icon.get();
    view->GetGameObject().SetParent(jWorldSpaceCanvas->ReadyProductsParent(), false);
    // The offset is taken before the icon enters the map, so the size is the number of icons
    // already there: the first gets index 0, the third gets index 2 and the offset (0.9, -0.8).
    const Vector3F offset = CalculateProductItemPosition(static_cast<int>(m_readyViews.size()));
    m_readyViews[productId] = view;
    view->PlayAnimation();
    const engine::GameObject* iconTemplate =
        jIconProvider != nullptr ? jIconProvider->GetProductView(productId) : nullptr;
    if (iconTemplate != nullptr) {
        view->SetIcon(*iconTemplate);
    } else if (jIconProvider != nullptr) {
        FD_LOG_WARNING(LoggingChannel::Buildings, "[ReadyProductsComponent] Product " +
                                                      std::to_string(productId) +
                                                      " has no icon; its ready icon shows none.");
    }
    view->AddFirstProduceSlot(Target(), slot, offset);
    // A new icon takes the current visibility at once, because SwitchVisibleState reaches only the
    // icons present when it runs.
    view->SwitchVisibleState(ReadyProductsVisibilityCheck());
    signals::ConnectionGroup& events = m_iconEvents[productId];
    // These connections are grouped per product, so that returning one icon to the pool cuts its
    // link to this component without touching the others.
    events += view->OnProduceSlotClick().AddListener(
        [this](int, const std::shared_ptr<IProduceSlot>& clicked, MapObjectView* targetView) {
            OnProduceSlotClick(clicked, targetView);
        });
    events += view->OnBecameEmpty().AddListener([this](int emptied) { OnBecameEmpty(emptied); });
}

bool ReadyProductsComponent::ReadyProductsVisibilityCheck() const {
    return !jConstructionController->IsBuildModeEnabled() && !jEditModeService->IsEditModeEnable() &&
           m_isProducePanelAllowToShow;
}

void ReadyProductsComponent::SwitchVisibleState() {
    // The check is evaluated once and applied to all icons, so they change together.
    const bool visible = ReadyProductsVisibilityCheck();
    for (const auto& [productId, view] : m_readyViews) {
        view->SwitchVisibleState(visible);
    }
}

void ReadyProductsComponent::OnSlotShipped(const std::shared_ptr<IProduceSlot>& slot,
                                           const std::shared_ptr<IProducingItemData>& item) {
    if (slot == nullptr || item == nullptr) {
        return;
    }
    // The icon is found by the shipped item's product id, the key it was stored under. A slot
    // whose icon is already gone is ignored.
    if (const auto found = m_readyViews.find(item->OutcomingProducts()); found != m_readyViews.end()) {
        found->second->Remove(slot);
    }
}

void ReadyProductsComponent::OnProduceSlotClick(const std::shared_ptr<IProduceSlot>& slot,
                                                MapObjectView* targetView) {
    // A slot still waiting for a response is left alone, so repeated taps do not ship it twice.
    if (slot == nullptr || slot->IsWaitingResponse() || slot->ItemDataIsProducing() == nullptr) {
        return;
    }
    if (jPlayerProfile->PlayerResources().IsCanPlaceToWarehouse(slot->ItemDataIsProducing()->Amount())) {
        StartCollectProduct(slot, targetView);
        return;
    }
    if (HintOverObjectUI* hint = jWorldSpaceCanvas->GetHintOverOject()) {
        hint->Init(targetView, LocalizationUtils::Localize(*jTranslationTable, kWarehouseFullKey));
    }
}

void ReadyProductsComponent::StartCollectProduct(const std::shared_ptr<IProduceSlot>& slot,
                                                 MapObjectView* targetView) {
    jSoundManager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX);
    const std::shared_ptr<IMapObject> model = targetView != nullptr ? targetView->MapObjectModel() : nullptr;
    // The building comes from the tapped view, not from m_productionBuilding. The icon is not
    // changed here: OnSlotShipped removes the slot once the building signals it.
    if (auto* building = engine::CachedDynamicCast<IProductionBuilding>(model.get())) {
        building->ShipProduct(slot, {});
    }
}

void ReadyProductsComponent::OnBecameEmpty(int productId) {
    const auto found = m_readyViews.find(productId);
    if (found == m_readyViews.end()) {
        return;
    }
    ReadyProductView* view = found->second;
    // The entry leaves the map before the icon goes to the pool, so m_readyViews never names an
    // icon that another building may already have taken.
    m_readyViews.erase(found);
    // The icon raised this: its connections go once its dispatch has ended.
    m_iconEvents.erase(productId);
    m_readyProductsPool->Push(view);
}

void ReadyProductsComponent::DisposeComponent() {
    MapObjectViewComponent::DisposeComponent();
    // The icon connections go first: an icon that reports itself empty while being pushed back
    // would otherwise reach OnBecameEmpty and erase from m_readyViews during the loop below.
    m_iconEvents.clear();
    // The icons go back hidden and without their slots, for the next building to take.
    if (m_readyProductsPool != nullptr) {
        for (const auto& [productId, view] : m_readyViews) {
            m_readyProductsPool->Push(view);
        }
    }
    m_readyProductsPool = nullptr;
    m_grayscaleEffectDisposable.Dispose();
    m_readyViews.clear();
    m_events.DisconnectAll();
    // The bare pointer is cleared before m_model lets go of the object it points into.
    m_productionBuilding = nullptr;
    m_model.reset();
}

}  // namespace fd
