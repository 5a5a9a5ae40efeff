/*
 * Hands out one pooled bubble view per key, takes it back, and keeps the bubbles' drawing order,
 * layers and policies. Inject comes first, then PostConstruct connects the signals and sets the
 * policy table; no new bubble can be made until LoadAttentionTemplate has given the pool its
 * instance provider. m_activeAttentionViews decides what is held, while m_order only remembers the
 * last drawing order and is checked against that map at each ordering. The removing methods take a
 * bubble out of the map before they push it back to the pool.
 */
#include "citylife/attentions/BuildingAttentionsController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "core/pools/IVantorPool.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/addressables/AssetReference.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// Constructor and destructor stand here, where LocalAddressableCache is a complete type: the
// unique_ptr member needs it to destroy the cache.
BuildingAttentionsController::BuildingAttentionsController() = default;

BuildingAttentionsController::~BuildingAttentionsController() {
    // The listeners capture this, so they are dropped before the members they work on.
    m_connections = signals::ConnectionGroup();
    m_grayscale.Dispose();
    if (m_cache != nullptr) {
        m_cache->Dispose();
    }
}

void BuildingAttentionsController::Inject(ioc::Injector& in) {
    in(jSwitchBuildingAttentionsSignal)(jInteractBuildingAttentionsSignal)(jSignalOnHideAttention)(jPool)(jUpdateWorldSpaceDepth)(jSignalOnConstructControllerChangeState)(jWorldSpaceCanvas)(jGameCameraModel)(jAddressables);
    // Kept for the policies: UsePolicyTable binds them through it and GetAttentionPolicy makes
    // them with it, so Inject must run before PostConstruct.
    m_binder = &in.Binder();
}

void BuildingAttentionsController::PostConstruct() {
    m_connections += jUpdateWorldSpaceDepth->AddListener([this] { OrderBuildingStatesAttentionViews(); });
    m_connections +=
        jSwitchBuildingAttentionsSignal->AddListener([this](bool on) { SetActiveAttentions(on); });
    m_connections += jInteractBuildingAttentionsSignal->AddListener(
        [this](bool interactable) { SetAttentionsInteractable(interactable); });
    // Placing a building or a road hides the citizen-gift attentions.
    m_connections += jSignalOnConstructControllerChangeState->AddListener(
        [this](bool isEnabled) { SetActiveAttentions(!isEnabled); });
    // Grayscale works the other way round: when it turns on, SetActiveAttentions gets false.
    if (rx::ReactiveProperty<bool>* grayscale = jGameCameraModel->GrayscaleActiveProperty()) {
        m_grayscale =
            grayscale->AsObservable().Subscribe([this](bool active) { SetActiveAttentions(!active); });
    }
    m_cache = std::make_unique<LocalAddressableCache<assets::TemplateAsset>>(*jAddressables);
    UsePolicyTable(MakeAttentionPolicyTable());
}

// Without a binder the table is stored but its policies stay unbound, and GetAttentionPolicy gives
// null as well.
void BuildingAttentionsController::UsePolicyTable(AttentionPolicyTable table) {
    m_policies = std::move(table);
    if (m_binder != nullptr) {
        m_policies.BindPolicies(*m_binder);
    }
}

bool BuildingAttentionsController::LoadAttentionTemplate() {
    // Only a successful load sets the flag, so a call after a failure tries again, and one after a
    // success leaves the pool's provider alone.
    if (m_templateLoaded) {
        return true;
    }
    if (m_cache == nullptr) {
        FD_LOG_WARNING(
            LoggingChannel::Ui,
            "[BuildingAttentionsController] No world-space canvas or content system: the attention "
            "view template cannot be loaded.");
        return false;
    }
    const addressables::AssetReference reference(jWorldSpaceCanvas->AttentionTemplateReference());
    const std::shared_ptr<assets::TemplateAsset> asset = m_cache->LoadAsset(&reference);
    auto* view = asset != nullptr ? asset->Root().GetComponent<BuildingStatesAttentionView>() : nullptr;
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[BuildingAttentionsController] The attention view template \"" +
                                             reference.AssetGuid() +
                                             "\" holds no BuildingStatesAttentionView.");
        return false;
    }
    // From here on AddAttentionView can pop new bubbles, as it refuses while the pool has no
    // provider.
    jPool->InstanceProvider(std::make_shared<PrefabInstanceProvider>(*view));
    m_templateLoaded = true;
    return true;
}

BuildingStatesAttentionView* BuildingAttentionsController::AddAttentionView(AttentionViewKey key) {
    // Asking again for a held key gives the same bubble, made interactable and registered anew. If
    // that bubble was destroyed meanwhile, its entry is dropped and a new one is popped below.
    if (const auto found = m_activeAttentionViews.find(key); found != m_activeAttentionViews.end()) {
        if (BuildingStatesAttentionView* held = found->second.Get()) {
            held->SetButtonInteractability(true);
            held->RegisterWithContext();
            return held;
        }
        m_activeAttentionViews.erase(found);
    }
    if (jPool->InstanceProvider() == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Ui, "[BuildingAttentionsController] The attention view for map id " +
                                               std::to_string(key.mapId) +
                                               " is asked for before the game resources are loaded.");
        return nullptr;
    }
    const std::shared_ptr<BuildingStatesAttentionView> popped = jPool->Pop();
    // Nothing has been recorded yet, so a failed pop leaves no empty entry behind.
    if (popped == nullptr) {
        return nullptr;
    }
    BuildingStatesAttentionView* view = popped.get();
    if (jWorldSpaceCanvas != nullptr) {
        if (engine::GameObject* parent = jWorldSpaceCanvas->BuildingAttentionsParent()) {
            view->GetGameObject().SetParent(parent, false);
        }
    }
    m_activeAttentionViews[key] = engine::ObjectRef<BuildingStatesAttentionView>(view);
    // New bubbles go to the end, so among equal depths they are drawn after the ones already
    // there. The caller has to give the bubble its target before the next ordering, which forgets
    // bubbles without one.
    m_order.push_back(Held{key, engine::ObjectRef<BuildingStatesAttentionView>(view)});
    view->SetButtonInteractability(true);
    view->RegisterWithContext();
    return view;
}

// Null both for a key that is not held and for a bubble that was destroyed while held.
BuildingStatesAttentionView* BuildingAttentionsController::GetAttentionView(AttentionViewKey key) const {
    const auto found = m_activeAttentionViews.find(key);
    return found != m_activeAttentionViews.end() ? found->second.Get() : nullptr;
}

void BuildingAttentionsController::RemoveBuildingStatesAttentionView(AttentionViewKey key) {
    // Sent before the lookup, so listeners hear it even when the key holds no bubble. It carries
    // the map id alone, not the kind of object.
    jSignalOnHideAttention->Dispatch(key.mapId);
    const auto found = m_activeAttentionViews.find(key);
    if (found == m_activeAttentionViews.end()) {
        return;
    }
    BuildingStatesAttentionView* view = found->second.Get();
    // The entry goes before the push, so code that runs during the push no longer finds the bubble
    // under this key. Its m_order entry stays until the next ordering.
    m_activeAttentionViews.erase(found);
    if (view != nullptr) {
        jPool->Push(view);
    }
}

void BuildingAttentionsController::RemoveAllStatesAttentionView() {
    // The map is emptied before the first push, so the loop walks a private copy that nothing
    // called from Push can change. Unlike the removal by key, this sends no SignalOnHideAttention.
    auto held = std::move(m_activeAttentionViews);
    m_activeAttentionViews.clear();
    m_order.clear();
    for (const auto& [id, view] : held) {
        if (BuildingStatesAttentionView* alive = view.Get()) {
            jPool->Push(alive);
        }
    }
}

void BuildingAttentionsController::RemoveAllStatesAttentionViewByTypes(AttentionsTypes types) {
    // The keys are collected first, because erasing from the map inside the range loop would
    // invalidate its iterator. One shared flag is enough for a match, and destroyed bubbles are
    // passed over.
    std::vector<AttentionViewKey> removed;
    for (const auto& [id, view] : m_activeAttentionViews) {
        const BuildingStatesAttentionView* alive = view.Get();
        if (alive != nullptr && HasAnyFlag(alive->CurrentAttentionsType(), types)) {
            removed.push_back(id);
        }
    }
    for (const AttentionViewKey& id : removed) {
        BuildingStatesAttentionView* view = m_activeAttentionViews[id].Get();
        m_activeAttentionViews.erase(id);
        jPool->Push(view);
    }
}

// The view is compared as well as the key, because a key can be removed and later given another
// bubble, which makes the older order entry stale. The last test is needed since two destroyed
// views would compare equal as null.
bool BuildingAttentionsController::IsHeld(const Held& entry) const {
    const auto found = m_activeAttentionViews.find(entry.key);
    return found != m_activeAttentionViews.end() && found->second.Get() == entry.view.Get() &&
           entry.view.Get() != nullptr;
}

void BuildingAttentionsController::OrderBuildingStatesAttentionViews() {
    // Forget (without pooling) the bubbles that are destroyed or follow nothing.
    for (auto it = m_activeAttentionViews.begin(); it != m_activeAttentionViews.end();) {
        const BuildingStatesAttentionView* view = it->second.Get();
        it = view == nullptr || view->CurrentTarget() == nullptr ? m_activeAttentionViews.erase(it)
                                                                 : std::next(it);
    }
    // Runs after the map was cleaned, so every entry left has a live view with a target; the
    // dereferences below rely on that.
    std::erase_if(m_order, [this](const Held& entry) { return !IsHeld(entry); });
    // Stable by the rounded depth: equal keys keep their last drawing order. The keys are taken once.
    std::vector<std::pair<long long, std::size_t>> keyed;
    keyed.reserve(m_order.size());
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        // Depths 2.001 and 2.004 both give the key 200 and keep their order, while 2.013 gives 201
        // and comes after them.
        keyed.emplace_back(DepthOrderKey(m_order[i].view.Get()->CurrentTarget()->Depth), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Held> sorted;
    sorted.reserve(m_order.size());
    for (const auto& [key, index] : keyed) {
        // Each index occurs once in keyed, so no entry is moved from twice.
        sorted.push_back(std::move(m_order[index]));
    }
    m_order = std::move(sorted);
    // Sibling indexes 0, 1, 2 ... under each parent, in the sorted order; nothing moves when the
    // order stands already.
    std::unordered_map<engine::GameObject*, std::vector<engine::GameObject*>> byParent;
    for (const Held& entry : m_order) {
        engine::GameObject& object = entry.view.Get()->GetGameObject();
        // A bubble without a parent keeps its place in m_order but has no sibling index to set.
        if (engine::GameObject* parent = object.Parent()) {
            byParent[parent].push_back(&object);
        }
    }
    for (const auto& [parent, children] : byParent) {
        bool inOrder = true;
        for (std::size_t i = 0; i < children.size() && inOrder; ++i) {
            // For sorted children A, B, C, a parent that holds A, C, B fails at index 1 and is
            // reordered; one that holds A, B, C is left untouched.
            inOrder = &parent->GetChild(i) == children[i];
        }
        if (!inOrder) {
            parent->SetChildrenOrder(children);
        }
    }
}

void BuildingAttentionsController::SetActiveAttentions(bool isActive) {
    if (jWorldSpaceCanvas == nullptr) {
        return;
    }
    if (engine::GameObject* buildings = jWorldSpaceCanvas->BuildingAttentionsParent()) {
        // The building layer is switched on whatever the request; only the citizen-gift layer
        // follows isActive.
        buildings->SetActive(true);
    }
    if (engine::GameObject* gifts = jWorldSpaceCanvas->CitizensGiftsAttentionsParent()) {
        gifts->SetActive(isActive);
    }
}

// Reaches only the bubbles held now. AddAttentionView makes a bubble interactable again, so the
// setting does not carry over to later ones.
void BuildingAttentionsController::SetAttentionsInteractable(bool interactable) {
    for (const auto& [id, view] : m_activeAttentionViews) {
        if (BuildingStatesAttentionView* alive = view.Get()) {
            alive->SetButtonInteractability(interactable);
        }
    }
}

std::shared_ptr<BuildingAttentionPolicy> BuildingAttentionsController::GetAttentionPolicy(
    std::type_index modelClass) {
    if (m_binder == nullptr) {
        return nullptr;
    }
    // Each call makes a new policy, so the caller owns it and can initialize it with its own
    // model.
    return m_policies.Make(modelClass, *m_binder);
}

}  // namespace fd
