/*
 * Runs the production slots of a building, from reading them out of JSON to granting what they
 * make. A run goes from StartProduceGood to the slot's timer, whose end asks the server through
 * Verify; OnVerified then confirms the run or restarts the timer, and ShipProduct hands out a
 * confirmed one. SkipSlot shortens that path. Changes are applied locally before the server
 * answers, and IsWaitingResponse keeps a second start, skip or ship off the slot meanwhile.
 * Answers hold the building weakly and do nothing once it is gone or removed. Subclasses change
 * the queue time, the input cost and the confirmation step.
 */
#include "city/mapobjects/production/ProductionBuilding.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/Product.h"
#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "city/mapobjects/production/ProductionRules.h"
#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/city/production/IProductionService.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerRecords.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "data/shop/IBuildingSlotsData.h"
#include "platform/engine/CachedCast.h"
#include "player/IPlayerResources.h"

namespace fd {

namespace {

std::string SlotText(const IProduceSlot& slot) {
    return std::to_string(slot.SlotId().Value());
}

// The slot of "produce_slot"; throws for a record that is no object or whose fields cannot be read.
void ReadSlotFields(const nlohmann::json& json, IProduceSlot& slot, const std::string& building) {
    RequireJsonObject(json, "a production slot");
    // ReadMember fills a variable while the slot offers setters, so each field goes through a
    // local that starts at the slot's present value.
    float timeLeft = slot.CurrentProducingTime();
    ReadMember(json, "time_left", timeLeft);
    slot.CurrentProducingTime(timeLeft);
    int id = slot.Id();
    ReadMember(json, "id", id);
    slot.Id(id);
    int slotId = slot.SlotId().Value();
    ReadMember(json, "slot_id", slotId);
    slot.SlotId(fd::Id<IProduceSlot>(slotId));
    const auto item = json.find("producing_item");
    // Without a recipe the slot counts as empty.
    if (item == json.end() || item->is_null()) {
        return;
    }
    // Caught here and not in ReadJson, where the same error would drop the whole slot. The id,
    // position and time read above are kept.
    try {
        slot.ItemDataIsProducing(ReadProducingItem(*item));
    } catch (const JsonSerializationError& error) {
        // The slot stays, empty: the server's next copy tells what it runs.
        FD_LOG_ERROR(LoggingChannel::Buildings, "The recipe of slot " + std::to_string(slotId) +
                                                    " of building " + building +
                                                    " cannot be read: " + error.what());
    }
}

}  // namespace

ProductionBuilding::ProductionBuilding() : m_rules(std::make_shared<ProductionRules>()) {}
ProductionBuilding::~ProductionBuilding() = default;

// --- JSON ------------------------------------------------------------------------------------

void ProductionBuilding::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    // An absent or null "produce_slot" or "rules" leaves the present slots or rules in place. A
    // value of the wrong JSON type throws, while a broken entry inside either list is logged and
    // left out, so one bad record does not cost the building the others.
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "slots_available", m_availableSlotsCount);
    ReadMember(json, "free_slots", m_freeSlotsCount);
    const auto slots = json.find("produce_slot");
    if (slots != json.end() && !slots->is_null()) {
        if (!slots->is_array()) {
            throw JsonSerializationError(std::string("\"produce_slot\" is not a JSON array but ") +
                                         slots->type_name());
        }
        // The list is built aside and moved in at the end, so a throw on the way leaves the old
        // slots untouched.
        std::vector<std::shared_ptr<IProduceSlot>> read;
        read.reserve(slots->size());
        for (const nlohmann::json& entry : *slots) {
            std::shared_ptr<IProduceSlot> slot = context.Make<IProduceSlot>();
            if (slot == nullptr) {
                // A slot made outside the container has no services of its own; without them it
                // would find no clock and start no timer.
                auto plain = std::make_shared<ProduceSlot>();
                plain->Services(jServices);
                slot = std::move(plain);
            }
            try {
                ReadSlotFields(entry, *slot, GetMapIDString());
            } catch (const JsonSerializationError& error) {
                FD_LOG_ERROR(LoggingChannel::Buildings,
                             "A production slot of building " + GetMapIDString() +
                                 " cannot be read and is left out: " + error.what());
                continue;
            }
            read.push_back(std::move(slot));
        }
        m_slots = std::move(read);
    }
    const auto rules = json.find("rules");
    if (rules == json.end() || rules->is_null()) {
        return;
    }
    RequireJsonObject(*rules, "the production rules");
    // The rules object may be shared with other buildings through InitFromPrototype, so a fresh
    // one is filled and swapped in; writing into the old one would change their recipes too.
    auto read = std::make_shared<ProductionRules>();
    ReadMember(*rules, "slot_hard_cost", read->SlotPremiumPrice);
    ReadListMember(*rules, "available_module", read->AvailableModule);
    const auto recipes = rules->find("available_producing_goods");
    if (recipes != rules->end() && !recipes->is_null()) {
        if (!recipes->is_array()) {
            throw JsonSerializationError(
                std::string("\"available_producing_goods\" is not a JSON array but ") + recipes->type_name());
        }
        for (const nlohmann::json& entry : *recipes) {
            try {
                read->AvailableProducingGoods.push_back(ReadProducingItem(entry));
            } catch (const JsonSerializationError& error) {
                FD_LOG_ERROR(LoggingChannel::Buildings,
                             "A recipe of building type " + std::to_string(ObjectTypeID().Value()) +
                                 " cannot be read and is left out: " + error.what());
            }
        }
    }
    m_rules = std::move(read);
}

// --- State -----------------------------------------------------------------------------------

const std::vector<std::shared_ptr<IProducingItemData>>& ProductionBuilding::AvailableProducingGoods() const {
    if (m_rules == nullptr) {
        // The method returns a reference, so the empty list must outlive the call.
        static const std::vector<std::shared_ptr<IProducingItemData>> none;
        return none;
    }
    return m_rules->AvailableProducingGoods;
}

void ProductionBuilding::CurrentProduceSlots(std::vector<std::shared_ptr<IProduceSlot>> slots) {
    m_slots = std::move(slots);
}

// A slot that waits for an answer does not count as free. After a ship, for instance, its recipe
// is already gone, but StartProduceGood would still refuse it until the server replies.
bool ProductionBuilding::HasEmptySlot() const {
    return std::any_of(m_slots.begin(), m_slots.end(), [](const auto& slot) {
        return slot->IsEmpty() && slot->IsUnlocked() && !slot->IsWaitingResponse();
    });
}

// Entries are indexed from 0 and slots numbered from 1, so the count of open slots is the index of
// the next slot's entry: with 2 open, entry 2 prices slot 3. The result is -1 when no such entry
// exists, a price that UnlockSlot refuses.
int ProductionBuilding::CalculateSlotUnlockPrice() const {
    if (m_availableSlotsCount < 0 || m_availableSlotsCount >= static_cast<int>(m_slotData.size())) {
        return -1;
    }
    return m_slotData[static_cast<std::size_t>(m_availableSlotsCount)].Price;
}

// A building without slots counts as empty.
bool ProductionBuilding::IsProductionEmpty() const {
    return std::all_of(m_slots.begin(), m_slots.end(), [](const auto& slot) { return slot->IsEmpty(); });
}

bool ProductionBuilding::HasProductsToCollect() const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [](const auto& slot) { return slot->IsFinishedProduce(); });
}

// True while some slot has time left, so it tells of a run in progress; for finished goods use
// HasProductsToCollect.
bool ProductionBuilding::IsProduced() const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [](const auto& slot) { return slot->CurrentProducingTime() > 0; });
}

std::shared_ptr<IMapObject> ProductionBuilding::SelfObject() {
    return weak_from_this().lock();
}

// The service's result is used directly as a duration in seconds, not as a factor. Without the
// service the recipe's own time is rounded up, so 12.3 becomes 13.
float ProductionBuilding::BoostedProductionTime(const IProducingItemData& recipe) const {
    if (const auto* production = Service<IProductionService>()) {
        return production->GetProductionTimeMultiplier(recipe);
    }
    return std::ceil(recipe.ProducingTime());
}

// --- Slots -----------------------------------------------------------------------------------

std::shared_ptr<IProduceSlot> ProductionBuilding::MakeSlot(int slotId, bool unlocked) const {
    // Falls back to a plain slot, as ReadJson does, when the container gives none. The new slot
    // has no recipe and no run id yet.
    std::shared_ptr<IProduceSlot> slot = jServices != nullptr ? jServices->Make<IProduceSlot>() : nullptr;
    if (slot == nullptr) {
        auto plain = std::make_shared<ProduceSlot>();
        plain->Services(jServices);
        slot = std::move(plain);
    }
    slot->SlotId(fd::Id<IProduceSlot>(slotId));
    slot->IsUnlocked(unlocked);
    return slot;
}

// Brings the list to one slot for each position up to the open count, plus one locked slot behind
// them while the configuration allows more. With 2 open of 5, slots 1 and 2 are ensured and slot 3
// is added locked, at its price. Slots already present are left as they are, so repeated calls add
// nothing. New ones go to the end, so the list need not be in order of position.
void ProductionBuilding::AddMissingSlots() {
    const auto has = [this](int slotId) {
        return std::any_of(m_slots.begin(), m_slots.end(),
                           [slotId](const auto& slot) { return slot->SlotId().Value() == slotId; });
    };
    for (int i = 1; i <= m_availableSlotsCount; ++i) {
        if (!has(i)) {
            m_slots.push_back(MakeSlot(i, true));
        }
    }
    // Without slot configuration the maximum is 0 and no locked slot is offered, so TakeSlotData
    // has to run before this.
    if (m_availableSlotsCount < m_maximalSlotsCount && !has(m_availableSlotsCount + 1)) {
        std::shared_ptr<IProduceSlot> locked = MakeSlot(m_availableSlotsCount + 1, false);
        locked->UnlockPremiumPrice(CalculateSlotUnlockPrice());
        m_slots.push_back(std::move(locked));
    }
}

// One listener per slot at most: with two, a single finish would be verified and announced twice.
// Callers can therefore subscribe again freely, as OnVerified does before it resumes a run.
void ProductionBuilding::SubscribeFinish(const std::shared_ptr<IProduceSlot>& slot) {
    if (slot == nullptr || m_finishListeners.contains(slot.get())) {
        return;
    }
    m_finishListeners.emplace(slot.get(), slot->OnFinishProduceGood().AddListener(
                                              [this](const std::shared_ptr<IProduceSlot>& finished,
                                                     const std::shared_ptr<IProducingItemData>& recipe) {
                                                  OnFinishProduceGoodLocal(finished, recipe);
                                              }));
}

void ProductionBuilding::UnsubscribeFinish(const std::shared_ptr<IProduceSlot>& slot) {
    if (slot != nullptr) {
        m_finishListeners.erase(slot.get());
    }
}

// Looks the slot configuration up by the building's type and keeps its own copy. The number of
// entries is also the maximal number of slots. Without a match the old data is cleared, so the
// maximum falls to 0.
bool ProductionBuilding::TakeSlotData() {
    const auto* slots = Service<IBuildingSlotsData>();
    const BuildingSlotData* found = nullptr;
    if (slots != nullptr) {
        for (const BuildingSlotData& entry : slots->BuildingSlotsDataList()) {
            if (entry.BuildingId == ObjectTypeID().Value()) {
                found = &entry;  // the last one of the type counts
            }
        }
    }
    if (found == nullptr) {
        m_slotData.clear();
        m_maximalSlotsCount = 0;
        m_hasSlotData = false;
        // This lookup is repeated for the same building, so the error is logged once per object.
        if (!m_wrongConfigLogged) {
            m_wrongConfigLogged = true;
            FD_LOG_ERROR(LoggingChannel::Buildings,
                         "WRONG CONFIG! Production building type " + std::to_string(ObjectTypeID().Value()) +
                             " has no slot configuration: no slot can be unlocked.");
        }
        return false;
    }
    m_slotData = found->SlotData;
    m_maximalSlotsCount = static_cast<int>(m_slotData.size());
    m_hasSlotData = true;
    return true;
}

// Works on the list inside m_rules, so buildings that share the rules see the same filtered and
// sorted recipes.
void ProductionBuilding::SortRecipes() {
    if (m_rules == nullptr) {
        return;
    }
    const auto* products = Service<IProductsData>();
    // With no catalogue yet, every recipe would look unknown and be erased below, so the list is
    // left alone.
    if (products == nullptr || products->Products().empty()) {
        return;
    }
    auto& recipes = m_rules->AvailableProducingGoods;
    // Must come before the sort, whose comparison dereferences the product of each recipe without
    // a check.
    std::erase_if(recipes, [this, products](const std::shared_ptr<IProducingItemData>& recipe) {
        if (recipe != nullptr && products->GetProduct(recipe->OutcomingProducts()) != nullptr) {
            return false;
        }
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "A recipe of building type " + std::to_string(ObjectTypeID().Value()) +
                         " makes product " +
                         std::to_string(recipe != nullptr ? recipe->OutcomingProducts() : 0) +
                         ", which the products catalogue lacks; it is left out.");
        return true;
    });
    // Recipes unlocked at the same level keep their order from the balance.
    std::stable_sort(recipes.begin(), recipes.end(), [products](const auto& a, const auto& b) {
        return products->GetProduct(a->OutcomingProducts())->UnlockLevel <
               products->GetProduct(b->OutcomingProducts())->UnlockLevel;
    });
}

// --- Prototype and copy ----------------------------------------------------------------------

void ProductionBuilding::InitFromPrototype(IMapObject* prototype) {
    MapBuilding::InitFromPrototype(prototype);
    // A building can be its own prototype; then there is nothing to take over.
    if (prototype == nullptr || prototype == this) {
        return;
    }
    const auto* source = engine::CachedDynamicCast<const ProductionBuilding>(prototype);
    if (source == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "The prototype of production building " + GetMapIDString() +
                                                    " of type " + std::to_string(ObjectTypeID().Value()) +
                                                    " is no production building; its recipes stay.");
        return;
    }
    // The configuration depends on the type and is looked up afresh, not taken from the prototype.
    // The prototype's slots are not taken either: only recipes, the free slot count and the
    // construction time come from it.
    TakeSlotData();
    // The recipe list is the prototype's own, shared.
    m_rules = source->m_rules;
    m_freeSlotsCount = source->m_freeSlotsCount;
    MaxConstructionTime(source->MaxConstructionTime());
    // Runs after the rules are replaced, since it sorts whatever list m_rules points to.
    SortRecipes();
}

void ProductionBuilding::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    auto* result = engine::CachedDynamicCast<ProductionBuilding>(&target);
    // A target of another kind gets just the base class's members.
    if (result == nullptr) {
        return;
    }
    result->TakeSlotData();
    // The copy shares the rules; the list in them is a sorted copy of the recipes.
    auto rules = m_rules != nullptr ? m_rules : std::make_shared<ProductionRules>();
    rules->AvailableProducingGoods = std::vector(rules->AvailableProducingGoods);
    result->m_rules = rules;
    result->m_availableSlotsCount = 1;
    result->m_slots = m_slots;
    result->m_freeSlotsCount = m_freeSlotsCount;
    result->MaxConstructionTime(MaxConstructionTime());
    result->SortRecipes();
}

// --- Timers and construction -----------------------------------------------------------------

void ProductionBuilding::InitializeBuildingTimers() {
    // Completes the slot list first, so that the loop below covers it.
    AddMissingSlots();
    MapBuilding::InitializeBuildingTimers();
    // Loops over a copy of the list, because listeners of the dispatch may change m_slots and
    // would invalidate the iteration.
    for (const std::shared_ptr<IProduceSlot>& slot : std::vector(m_slots)) {
        // Succeeds for a slot with a recipe and time left. The remaining time becomes the new
        // duration, so 90 seconds left at load give a timer of 90.
        if (slot->ResumeProduceGood()) {
            SubscribeFinish(slot);
            m_startedProduction.Dispatch(slot, slot->ItemDataIsProducing());
        }
        // The confirmation is not read from JSON, so a loaded run with no time left arrives
        // unconfirmed and could not be shipped before the server confirms it.
        if (slot->CurrentProducingTime() <= 0 && !slot->IsFinishedProduce() && !slot->IsEmpty()) {
            // A run that ended while the game was away: the server confirms it, and a slot it
            // still runs is confirmed again when it runs out.
            SubscribeFinish(slot);
            Verify(slot);
        }
    }
}

void ProductionBuilding::FinishBuilding() {
    MapBuilding::FinishBuilding();
    // At level 0, or where slot updates are disabled, finishing the construction grants no extra
    // slot; the list is merely completed.
    if (Level() == 0 || DisablesSlotUpdates()) {
        AddMissingSlots();
        return;
    }
    // Grants the free slots within the configured maximum: 2 open and 1 free give 3, while 5 of 5
    // stay 5.
    m_availableSlotsCount = std::clamp(m_availableSlotsCount + m_freeSlotsCount, 0, m_maximalSlotsCount);
    // An unlocked last slot means that no locked one waits at the end, so the granted slot is made
    // new: slots 1 and 2 with a count now at 3 get an open slot 3.
    if (!m_slots.empty() && m_slots.back()->IsUnlocked()) {
        if (static_cast<int>(m_slots.size()) < m_maximalSlotsCount) {
            m_slots.push_back(MakeSlot(m_availableSlotsCount, true));
        }
        return;
    }
    // Otherwise the first locked slot is opened without a charge, and AddMissingSlots puts the
    // next locked one behind it: slot 3 opens and slot 4 appears locked.
    for (const std::shared_ptr<IProduceSlot>& slot : m_slots) {
        if (!slot->IsUnlocked()) {
            slot->IsUnlocked(true);
            break;
        }
    }
    AddMissingSlots();
}

void ProductionBuilding::SyncServerModel(IMapBuilding* model) {
    // A late server copy must not bring a removed building's state back.
    if (model == nullptr || IsRemovedBuilding()) {
        return;
    }
    MapBuilding::SyncServerModel(model);
    const auto* server = dynamic_cast<const ProductionBuilding*>(model);
    if (server == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "The server's copy of production building " +
                                                    GetMapIDString() +
                                                    " is no production building; its slots stay.");
        return;
    }
    // Of the production data, just the number of open slots is taken over. The local slots keep
    // their recipes, timers and listeners, so a sync does not interrupt the runs in them.
    m_availableSlotsCount = server->m_availableSlotsCount;
    const int count = m_availableSlotsCount;
    // Drops slots beyond the server's count. With a count of 2 and slots 1, 2 and a locked 3, slot
    // 3 goes, and AddMissingSlots makes a fresh locked one at the current price.
    if (static_cast<int>(m_slots.size()) > count) {
        std::vector<std::shared_ptr<IProduceSlot>> kept;
        for (int position = 0; position < static_cast<int>(m_slots.size()); ++position) {
            const std::shared_ptr<IProduceSlot>& slot = m_slots[static_cast<std::size_t>(position)];
            if (slot->SlotId().Value() <= count && position < count) {
                kept.push_back(slot);
            } else {
                // Requests under way may still hold a dropped slot. Locked and without its
                // listener, it can no longer be started here, and the end of its timer no longer
                // triggers a verification.
                slot->IsUnlocked(false);
                UnsubscribeFinish(slot);
            }
        }
        m_slots = std::move(kept);
        AddMissingSlots();
    }
    // The lock state follows the place in the list, so the first slots up to the count are open
    // and one behind them is locked.
    for (int position = 0; position < static_cast<int>(m_slots.size()); ++position) {
        m_slots[static_cast<std::size_t>(position)]->IsUnlocked(position < count);
    }
    // Covers a list that was shorter than or equal to the count and so skipped the block above.
    AddMissingSlots();
}

// --- Starting a recipe -----------------------------------------------------------------------

bool ProductionBuilding::RemoveResources(const IProducingItemData& recipe) {
    const IPlayerResources::ProductMap& inputs = recipe.IncomingProducts();
    // A recipe without inputs succeeds even when the player's resources cannot be reached.
    if (inputs.empty()) {
        return true;
    }
    auto* resources = Service<IPlayerResources>();
    // The whole set is checked before anything is removed, so a refused start costs nothing.
    if (resources == nullptr || !resources->IsEnoughProducts(&inputs)) {
        return false;
    }
    resources->RemoveProducts(&inputs);
    return true;
}

// Checks the slot, pays the inputs, starts the timer at once and then tells the server. A null
// slot or one waiting for an answer is passed over silently; the other refusals are logged. In
// each refusal the slot stays unchanged and onSuccess is not called.
void ProductionBuilding::StartProduceGood(const std::shared_ptr<IProducingItemData>& recipe,
                                          const std::shared_ptr<IProduceSlot>& slot,
                                          std::function<void(int)> onSuccess) {
    if (slot == nullptr || slot->IsWaitingResponse()) {
        return;
    }
    const bool inList = std::find(m_slots.begin(), m_slots.end(), slot) != m_slots.end();
    if (recipe == nullptr || !inList || !slot->IsUnlocked() || !slot->IsEmpty()) {
        // Only the given slot counts: another empty slot of the building does not make this one
        // free.
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "StartProduceGood failed, there is no available slots, SlotId " + SlotText(*slot));
        return;
    }
    // The run gets its own copy, because a factory later writes a new ProducingTime into it, which
    // must not reach the shared recipe.
    std::shared_ptr<IProducingItemData> clone = recipe->Clone();
    // Measured before this slot starts, or its own time would count as part of the queue.
    const float queue = QueueProductionTime();
    if (!RemoveResources(*clone)) {
        // A run whose inputs are missing would start for free.
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "StartProduceGood failed, the warehouse lacks the inputs of product " +
                         std::to_string(clone->OutcomingProducts()) + ", SlotId " + SlotText(*slot));
        return;
    }
    // Set before the request goes out, so the slot refuses another start, a skip or a ship until
    // OnStartAnswered clears it.
    slot->IsWaitingResponse(true);
    // A recipe of 60 seconds behind a queue of 100 gets 160. A mine's queue time is 0, so its runs
    // last their own time.
    const float duration = BoostedProductionTime(*clone) + queue;
    SubscribeFinish(slot);
    // Clears the confirmation of an earlier run; with it, the slot would count as finished as soon
    // as it held a recipe.
    slot->IsFinishedProduceConfirm(false);
    slot->StartProduceGood(clone, duration);
    // Starting the slot does not set its time left. Without this tick a second recipe started
    // right away would find 0 seconds in the queue and not wait for this one.
    slot->MakeFirstFakeTick();

    if (auto* endpoints = Service<IProductionEndpoints>()) {
        std::weak_ptr<IMapObject> weak = weak_from_this();
        endpoints->StartProduceGood(
            [weak] {
                const auto self = weak.lock();
                return self != nullptr ? self->GetMapIDString() : std::string();
            },
            slot->SlotId().Value(), clone->OutcomingProducts(),
            [weak, slot, onSuccess = std::move(onSuccess)](int id, int /*timeLeft*/) {
                const auto self = std::dynamic_pointer_cast<ProductionBuilding>(weak.lock());
                if (self != nullptr) {
                    self->OnStartAnswered(slot, id, onSuccess);
                }
            });
    } else {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "The production of building " + GetMapIDString() +
                         " cannot be sent: the production endpoints are not bound.");
    }
    if (auto* started = Service<SignalOnStartProduceGoodOnFactory>()) {
        started->Dispatch(ProductionStartInfo(ObjectTypeID().Value(), BalanceName(), clone));
    }
    m_startedProduction.Dispatch(slot, clone);
}

void ProductionBuilding::OnStartAnswered(const std::shared_ptr<IProduceSlot>& slot, int id,
                                         const std::function<void(int)>& onSuccess) {
    if (IsRemovedBuilding()) {
        return;
    }
    // Until this id arrives SkipSlot refuses the run and OnVerified ignores it, so it is stored
    // before the signal and the callback can lead to either.
    slot->Id(id);
    slot->IsWaitingResponse(false);
    if (auto* signal = Service<StartProductionSignal>()) {
        signal->Dispatch(slot);
    }
    if (onSuccess) {
        onSuccess(MapID().Value());
    }
}

// --- Finish and verification -----------------------------------------------------------------

void ProductionBuilding::OnFinishProduceGoodLocal(const std::shared_ptr<IProduceSlot>& slot,
                                                  const std::shared_ptr<IProducingItemData>& recipe) {
    // The end of the local timer is not yet a finished run: the slot cannot be shipped until the
    // server's answer sets its confirmation.
    Verify(slot);
    m_onFinishProduction.Dispatch(slot, recipe);
    if (auto* ready = Service<ProductReadySignal>()) {
        ready->Dispatch(slot, MapID());
    }
}

void ProductionBuilding::Verify(const std::shared_ptr<IProduceSlot>& slot) {
    auto* endpoints = Service<IProductionEndpoints>();
    if (endpoints == nullptr) {
        return;
    }
    std::weak_ptr<IMapObject> weak = weak_from_this();
    // The run's id is read at send: a run still waiting for its start answer is verified under
    // the id that answer gives.
    endpoints->VerifyProduceGood(
        [slot] { return slot->GetId(); },
        [weak, slot](int timeLeft) {
            // The answer keeps the slot itself alive but not the building.
            if (const auto self = std::dynamic_pointer_cast<ProductionBuilding>(weak.lock())) {
                self->OnVerified(slot, timeLeft);
            }
        });
}

void ProductionBuilding::OnVerified(const std::shared_ptr<IProduceSlot>& slot, int timeLeft) {
    // An id of 0 or a missing recipe means that the run was skipped or shipped while the question
    // was under way, so the answer no longer concerns this slot.
    if (IsRemovedBuilding() || slot->Id() == 0 || slot->IsEmpty()) {
        return;
    }
    // Held locally, because a listener of the confirmation step may ship the slot, which clears
    // its recipe before the last dispatch below.
    const std::shared_ptr<IProducingItemData> recipe = slot->ItemDataIsProducing();
    // Less than a second left counts as finished. The recipe stays in the slot, since ShipProduct
    // needs it for the grant.
    if (timeLeft < 1) {
        // Set before FinishVerifyProduceGood, so that a listener which ships at once passes the
        // check in ShipProduct.
        slot->IsFinishedProduceConfirm(true);
        slot->CurrentProducingTime(0);
        UnsubscribeFinish(slot);
        slot->ClearSlot();
        FinishVerifyProduceGood(slot);
        m_onConfirmFinishProduction.Dispatch(slot, recipe);
        return;
    }
    FD_LOG_ERROR(LoggingChannel::Debug,
                 "SlotTime Server:" + std::to_string(timeLeft) +
                     " Client:" + std::to_string(static_cast<int>(slot->CurrentProducingTime())) + ".");
    // The server's time wins. If it says 7 while the local timer has ended, the slot runs 7 more
    // seconds, and its end calls Verify again.
    slot->CurrentProducingTime(static_cast<float>(timeLeft));
    slot->ItemDataIsProducing(recipe);
    // Changes nothing when the listener is still there, and restores it otherwise; without it the
    // resumed run would end unverified.
    SubscribeFinish(slot);
    slot->ResumeProduceGood();
}

// --- Skip and ship ---------------------------------------------------------------------------

void ProductionBuilding::GrantProduct(const IProducingItemData& recipe) {
    // Gives the player the goods and the experience of one run. Experience is counted per run and
    // not per piece: an amount of 3 with an ExperienceUp of 5 adds 3 products and 5 experience.
    if (auto* resources = Service<IPlayerResources>()) {
        resources->AddProduct(fd::Id<Product>(recipe.OutcomingProducts()), recipe.Amount(), true);
    }
    const auto* products = Service<IProductsData>();
    const auto product = products != nullptr ? products->GetProduct(recipe.OutcomingProducts()) : nullptr;
    const int experience = product != nullptr ? product->ExperienceUp : 0;
    // A product that is unknown or gives no experience ends here, so neither the player nor the
    // analytics get an empty update.
    if (experience < 1) {
        return;
    }
    if (auto* player = Service<IPlayerExperience>()) {
        player->AddExperience(experience, true, false);
    }
    if (auto* analytics = Service<IQueltAnalytics>()) {
        analytics->OnExperienceUpdate(AwardSourcePlace::FinishProduction, experience);
    }
}

void ProductionBuilding::SkipSlot(const std::shared_ptr<IProduceSlot>& slot, SlotCallback callback) {
    // Silent refusal: there is nothing left to skip, or the start has not been answered and the
    // run has no id.
    if (slot == nullptr || slot->CurrentProducingTime() <= 0 || slot->Id() == 0 || slot->IsEmpty()) {
        return;
    }
    if (slot->IsWaitingResponse()) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Can't skip  slot, it's waiting network response. SlotId " + SlotText(*slot));
        return;
    }
    // Kept for the grant, the answer and the last signal, since the slot loses its recipe below.
    const std::shared_ptr<IProducingItemData> recipe = slot->ItemDataIsProducing();
    slot->IsWaitingResponse(true);
    // SkipTimer raises the same finish signal as a natural end. With the building's listener still
    // attached, the run would also be verified and announced as ready although it is granted here.
    // A factory's queue listener is separate and still hears it.
    UnsubscribeFinish(slot);
    slot->SkipTimer();
    // SkipTimer does nothing for a slot without a timer, so the time is zeroed here as well.
    slot->CurrentProducingTime(0);
    // The goods are granted before the server answers; the price is taken with the answer, which
    // is what names it.
    GrantProduct(*recipe);
    if (auto* endpoints = Service<IProductionEndpoints>()) {
        std::weak_ptr<IMapObject> weak = weak_from_this();
        endpoints->SkipFactoryProduction(
            [weak] {
                const auto self = weak.lock();
                return self != nullptr ? self->GetMapIDString() : std::string();
            },
            [slot] { return slot->GetSlotId(); },
            [weak, slot, recipe, callback = std::move(callback)](const SkipAnswer& answer) {
                const auto self = std::dynamic_pointer_cast<ProductionBuilding>(weak.lock());
                if (self == nullptr || self->IsRemovedBuilding()) {
                    return;
                }
                slot->IsWaitingResponse(false);
                // The run is over, so its id goes. A verification that answers later then finds 0
                // and is ignored.
                slot->Id(0);
                if (callback) {
                    callback(slot);
                }
                const auto* tutorial = self->Service<IHardTutorial>();
                // Skips are free until the tutorial is completed; without a tutorial service they
                // are charged.
                const bool charged = tutorial == nullptr || tutorial->IsTutorialCompleted();
                // A price below 1 charges nothing (a negative one would pay the player).
                const int price = charged && answer.SkipPrice > 0 ? answer.SkipPrice : 0;
                if (price > 0) {
                    if (auto* resources = self->Service<IPlayerResources>()) {
                        resources->RemoveHardCurrency(price);
                    }
                    if (auto* analytics = self->Service<IQueltAnalytics>()) {
                        analytics->OnPlayerCurrenciesDecrease(CurencyType::Bucks, price,
                                                              CurrenciesSpendingPlace::SkipFactorySlot,
                                                              slot->GetSlotId());
                    }
                }
                // Raised with the answer, unlike in ShipProduct, which raises it at once. The slot
                // is normally empty by now, so the recipe travels along.
                self->m_onSlotShipped.Dispatch(slot, recipe);
                if (auto* skipped = self->Service<SignalOnSkipProduction>()) {
                    // Sent for free skips too, with a price of 0.
                    skipped->Dispatch(SkipProductionInfo(
                        self->BalanceName(), std::to_string(self->ObjectTypeID().Value()), recipe, price));
                }
            });
    } else {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "The skip of building " + GetMapIDString() +
                         " cannot be sent: the production endpoints are not bound.");
    }
    // Empties the slot without waiting for the answer. IsWaitingResponse still blocks a new start
    // until then.
    slot->ItemDataIsProducing(nullptr);
    slot->IsFinishedProduceConfirm(false);
    const auto self = SelfObject();
    auto* collected = Service<OnProductProduceAndCollectSignal>();
    // Dispatched when the building is held by a shared pointer and the signal is bound; otherwise
    // it is left out.
    if (self != nullptr && collected != nullptr) {
        collected->Dispatch(self, recipe->OutcomingProducts(), recipe->Amount());
    }
}

void ProductionBuilding::ShipProduct(const std::shared_ptr<IProduceSlot>& slot, SlotCallback onSuccess) {
    if (slot == nullptr) {
        return;
    }
    if (!slot->IsFinishedProduce() || slot->IsWaitingResponse()) {
        // A second ship of the same run would grant it twice.
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "ShipProduct failed, the slot is not finished or waits for the server, SlotId " +
                         SlotText(*slot));
        return;
    }
    const std::shared_ptr<IProducingItemData> recipe = slot->ItemDataIsProducing();
    // Set before the grant, so a repeated call stops at the check above.
    slot->IsWaitingResponse(true);
    GrantProduct(*recipe);
    if (auto* endpoints = Service<IProductionEndpoints>()) {
        std::weak_ptr<IMapObject> weak = weak_from_this();
        // The request names the run by its id, whereas a skip names the slot by its position. The
        // id is therefore kept until the answer resets it.
        endpoints->ShipProductFromFactory([slot] { return slot->GetId(); },
                                          [weak, slot, onSuccess = std::move(onSuccess)] {
                                              const auto self = weak.lock();
                                              if (self == nullptr || self->IsRemovedBuilding()) {
                                                  return;
                                              }
                                              slot->IsWaitingResponse(false);
                                              slot->Id(0);
                                              if (onSuccess) {
                                                  onSuccess(slot);
                                              }
                                          });
    } else {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "The shipment of building " + GetMapIDString() +
                         " cannot be sent: the production endpoints are not bound.");
    }
    // Raised while the slot still holds its recipe, so listeners can read it from there as well.
    m_onSlotShipped.Dispatch(slot, recipe);
    slot->ItemDataIsProducing(nullptr);
    slot->IsFinishedProduceConfirm(false);
    const auto self = SelfObject();
    auto* collected = Service<OnProductProduceAndCollectSignal>();
    if (self != nullptr && collected != nullptr) {
        collected->Dispatch(self, recipe->OutcomingProducts(), recipe->Amount());
    }
}

// --- Unlocking -------------------------------------------------------------------------------

void ProductionBuilding::UnlockSlot(const std::shared_ptr<IProduceSlot>& slot) {
    // A slot that is already open is not charged again.
    if (slot == nullptr || slot->IsUnlocked()) {
        return;
    }
    const int price = slot->UnlockPremiumPrice();
    auto* resources = Service<IPlayerResources>();
    // A negative price means that no configuration entry exists, and the unlock is refused. A
    // price of 0 is free and works without the player's resources. Past this check a positive
    // price implies that resources is not null, which the payment below relies on.
    if (price < 0 || (price > 0 && (resources == nullptr || resources->HardCurrency() < price))) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "UnlockSlot failed, the slot costs " + std::to_string(price) + " and the player has " +
                         std::to_string(resources != nullptr ? resources->HardCurrency() : 0) + ", SlotId " +
                         SlotText(*slot));
        return;
    }
    if (auto* endpoints = Service<IProductionEndpoints>()) {
        std::weak_ptr<IMapObject> weak = weak_from_this();
        endpoints->UnlockFactorySlot(
            [weak] {
                const auto self = weak.lock();
                return self != nullptr ? self->GetMapIDString() : std::string();
            },
            [](int) {});
    } else {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "The slot unlock of building " + GetMapIDString() +
                         " cannot be sent: the production endpoints are not bound.");
    }
    // Raised before AddMissingSlots, which derives the next locked slot and its price from it:
    // opening slot 3 makes the count 3, and slot 4 is added at the price of entry 3.
    m_availableSlotsCount += 1;
    slot->IsUnlocked(true);
    AddMissingSlots();
    if (price > 0) {
        resources->RemoveHardCurrency(price);
        if (auto* analytics = Service<IQueltAnalytics>()) {
            analytics->OnPlayerCurrenciesDecrease(
                CurencyType::Bucks, price, CurrenciesSpendingPlace::UnlockFactorySlot, slot->GetSlotId());
        }
    }
}

}  // namespace fd
