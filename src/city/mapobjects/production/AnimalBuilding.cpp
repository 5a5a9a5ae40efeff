/*
 * Keeps one flag, m_isProducingProduct, in step with the factory's slots, because merging is
 * allowed only while it is false. Starting production and setting up the timers recompute it from
 * the slots, while finishing or skipping a slot clears it directly. A second flag links two calls
 * that may lie far apart: StartMerging sets it and the next SyncServerModel uses it up to take
 * over the server's first slot.
 */
#include "city/mapobjects/production/AnimalBuilding.h"

#include <algorithm>
#include <any>
#include <typeindex>
#include <utility>

#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"

namespace fd {

void AnimalBuilding::RefreshProducing() {
    const auto& slots = CurrentProduceSlots();
    // No slots at all gives false, and one filled slot among empty ones gives true. Slots are
    // dereferenced unchecked, so the list must hold no null pointer.
    m_isProducingProduct =
        std::any_of(slots.begin(), slots.end(), [](const auto& slot) { return !slot->IsEmpty(); });
}

void AnimalBuilding::OnBuildingTap() {
    auto* show = Service<ShowWindowSignal>();
    const auto self = std::dynamic_pointer_cast<IMapBuilding>(weak_from_this().lock());
    if (show != nullptr && self != nullptr) {
        // The any holds exactly a shared_ptr to IMapBuilding; a receiver has to cast to that same
        // type, as std::any does no base conversion.
        show->Dispatch(std::type_index(typeid(IAnimalsPanelView)), std::any(self));
    }
}

void AnimalBuilding::SetMergeInProgress(bool value) {
    // Stored before the dispatch, so listeners that ask IsMergeInProgress() agree with the value
    // they receive.
    m_isMergeInProgress = value;
    m_isMergeInProgressChanged.Dispatch(value);
}

void AnimalBuilding::DispatchMergeCompleted(SignalMergeCompleted& signal) {
    signal.Dispatch(std::dynamic_pointer_cast<MapBuilding>(shared_from_this()));
}

void AnimalBuilding::InitializeBuildingTimers() {
    FactoryObject::InitializeBuildingTimers();
    // Comes after the base call, so the flag reflects the slots as that call leaves them.
    RefreshProducing();
}

void AnimalBuilding::StartProduceGood(const std::shared_ptr<IProducingItemData>& recipe,
                                      const std::shared_ptr<IProduceSlot>& slot,
                                      std::function<void(int)> onSuccess) {
    FactoryObject::StartProduceGood(recipe, slot, std::move(onSuccess));
    // Judged after the start: a refused start leaves the building mergeable.
    RefreshProducing();
}

void AnimalBuilding::OnFinishProduceGoodLocal(const std::shared_ptr<IProduceSlot>& slot,
                                              const std::shared_ptr<IProducingItemData>& recipe) {
    // Cleared before the base call, so code that runs from it already finds MergeIsEnabled() true.
    m_isProducingProduct = false;
    FactoryObject::OnFinishProduceGoodLocal(slot, recipe);
}

void AnimalBuilding::SkipSlot(const std::shared_ptr<IProduceSlot>& slot, SlotCallback callback) {
    // Held weakly so that a pending skip does not keep the building alive. If it is gone by then,
    // the flag is left out but the caller's callback still runs.
    std::weak_ptr<IMapObject> weak = weak_from_this();
    FactoryObject::SkipSlot(
        slot, [weak, callback = std::move(callback)](std::shared_ptr<IProduceSlot> skipped) {
            if (const auto self = std::dynamic_pointer_cast<AnimalBuilding>(weak.lock())) {
                self->m_isProducingProduct = false;
            }
            if (callback) {
                callback(std::move(skipped));
            }
        });
}

void AnimalBuilding::StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) {
    FactoryObject::StartMerging(removeMapId, std::move(callback));
    // The next copy of the server brings the merged building's first slot.
    m_syncAfterMerge = true;
}

void AnimalBuilding::SyncServerModel(IMapBuilding* model) {
    const bool takeFirst = m_syncAfterMerge;
    // Used up before the model is checked, so even a null or unsuitable model ends the wait for
    // the merged slot.
    m_syncAfterMerge = false;
    const auto* server = dynamic_cast<const ProductionBuilding*>(model);
    if (takeFirst && server != nullptr && server != this && !server->CurrentProduceSlots().empty()) {
        // Works on a copy of the list and sets it back whole. With own slots a, b and server slots
        // x, y the result is x, b; with no own slots it is just x.
        std::vector<std::shared_ptr<IProduceSlot>> slots = CurrentProduceSlots();
        if (slots.empty()) {
            slots.push_back(server->CurrentProduceSlots().front());
        } else {
            // The old first slot must be unsubscribed while it is still in the list; after the
            // next line this copy no longer refers to it.
            UnsubscribeFinish(slots.front());
            slots.front() = server->CurrentProduceSlots().front();
        }
        CurrentProduceSlots(std::move(slots));
    }
    // Runs after the swap, so the base syncs against the list that already holds the server's
    // slot.
    ProductionBuilding::SyncServerModel(model);
}

std::shared_ptr<IMapObject> AnimalBuilding::Clone() {
    return CloneAs<IAnimalBuilding>();
}

}  // namespace fd
