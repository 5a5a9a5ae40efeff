/*
 * Carries out the steps that the policies chain in their RunSteps. Each step reads the model, the
 * player's state and the shared services, then ORs bits into the one record it was handed; none of
 * them clears a bit or reads those already set, so one record can hold kinds from several steps.
 * The consumer steps first ask TimerOfModel for a kind, key and timer, settle Take before Clear,
 * and only then look at what is being dragged or selected. Initialize must have run first, since
 * the building steps rely on the pointer it caches.
 */
#include <memory>
#include <utility>
#include <vector>

#include "city/map/TimerUtils.h"
#include "city/mapobjects/IUnlockableByCondition.h"
#include "city/merge/IDragAndDropService.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "citylife/attentions/policies/BuildingAttentionPolicyOf.h"
#include "citylife/dialogs/IDialogService.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/citylife/attentions/ITimerAttention.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/QuestTypes.h"
#include "core/clock/ITimer.h"
#include "data/helpers/ProductsToUnlock.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IPlayerResources.h"
#include "quests/IQuest.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

void AttentionPolicySteps::Initialize(std::shared_ptr<IMapObject> buildingModel) {
    // The raw pointer has to be taken before the next line moves the handle away. It owns nothing
    // and depends on the base keeping the model alive.
    m_building = engine::CachedDynamicCast<IMapBuilding>(buildingModel.get());
    BuildingAttentionPolicy::Initialize(std::move(buildingModel));
}

IPlayerResources& AttentionPolicySteps::PlayerResources() const {
    return jServices->jPlayerProfile->PlayerResources();
}

int AttentionPolicySteps::PlayerLevel() const {
    return jServices->jPlayerProfile->CurrentLevelData().CurrentLevel();
}

// A missing timer counts as not finished, which AddMergeAttention relies on. Zero time left
// already counts as finished, so this never holds together with the Timer kind.
bool AttentionPolicySteps::ModelTimer::Finished() const {
    return timer != nullptr && timer->TimeLeft() <= 0;
}

// The result can have a kind but no timer, when nothing is running under that key. HasKind()
// therefore doesn't promise that `timer` may be dereferenced.
AttentionPolicySteps::ModelTimer AttentionPolicySteps::TimerOfModel() const {
    ModelTimer result;
    if (Model() == nullptr) {
        return result;
    }
    // A kind that shows a timer of its own (the reward box, debris and gems) is asked for it: its
    // reward timer is not found by kind and key as the others' are. Until it holds one, the
    // model's other timers count.
    if (const auto* own = engine::CachedDynamicCast<const ITimerAttention>(Model().get());
        own != nullptr && own->IsTimerEnabled()) {
        if (std::shared_ptr<ITimer> timer = own->RewardTimer()) {
            result.kind = TimerType::BuildingRewardTimer;
            result.mapId = Model()->MapID().Value();
            result.timer = std::move(timer);
            return result;
        }
    }
    // Only the kind and the map id are kept; the type id and level are there because the call
    // takes them.
    int typeId = -1;
    int level = -1;
    result.kind = TimerUtils::GetTimerTypeFromModel(*Model(), typeId, result.mapId, level);
    if (result.HasKind() && jServices->jTimerService != nullptr) {
        result.timer = jServices->jTimerService->GetActiveTimer(result.kind, result.mapId);
    }
    return result;
}

// Without a timer service the answer is false, so a timer then counts as not removed.
bool AttentionPolicySteps::IsRemovedTimer(const ModelTimer& timer) const {
    return jServices->jTimerService != nullptr &&
           jServices->jTimerService->IsActiveTimerRemoved(timer.kind, timer.mapId);
}

bool AttentionPolicySteps::IsDragActive() const {
    return jServices->jDragAndDropService != nullptr && jServices->jDragAndDropService->IsActive();
}

// Compares identity, not content. The null test matters: without it, an empty handle would match a
// policy that has no model yet.
bool AttentionPolicySteps::IsThisModel(const std::shared_ptr<IMapObject>& other) const {
    return other != nullptr && other == Model();
}

template <typename View>
bool AttentionPolicySteps::ShowsThisModel(const View& view) const {
    // The view is fetched once and tested, so a reference that no longer leads to a view simply
    // shows no model.
    const MapObjectView* alive = view.Get();
    return alive != nullptr && IsThisModel(alive->MapObjectModel());
}

namespace {

template <typename Behaviour>
Behaviour* FindBehaviour(const IDragAndDropService* service) {
    return service != nullptr ? service->GetBehavior<Behaviour>() : nullptr;
}

// A model that can't be fulfilled at all is reported as not fulfilled, so callers needn't test for
// the interface themselves.
bool IsFulfilledConsumer(const IMapObject& model) {
    const auto* fulfillable = engine::CachedDynamicCast<const IFulfillable>(&model);
    return fulfillable != nullptr && fulfillable->IsFulfilled();
}

}  // namespace

void AttentionPolicySteps::AddBasicAttention(AttentionData& data) {
    if (m_building == nullptr) {
        return;
    }
    // This call is virtual, so a policy that overrides the locked-building step changes the basic
    // step too. Road is judged separately: a locked building off the road can get both kinds.
    AddLockedBuildingAttention(*m_building, data);
    if (!m_building->IsUpgradingNow() && m_building->IsNeedRoad() &&
        !m_building->IsConnectedToGeneralRoad()) {
        data.AttentionType |= AttentionsTypes::Road;
    }
}

void AttentionPolicySteps::AddUnlockAttention(AttentionData& data) {
    if (m_building == nullptr) {
        return;
    }
    // The unlock level is looked up only for a building that could show the kind: a kind without
    // unlock records (a road, a tile) is never asked for them.
    if (!m_building->CanBeUpgraded() && !m_building->IsLocked()) {
        return;
    }
    const int unlockLevel =
        jServices->jBuildingsUnlockService->GetBuildingUnlockLevel(m_building->ObjectTypeID().Value());
    // Reaching the level is enough: with an unlock level of 5, a player at 5 passes and one at 4
    // does not. Products are not looked at here, unlike in AddLockedBuildingAttention.
    if (PlayerLevel() >= unlockLevel) {
        data.AttentionType |= AttentionsTypes::ReadyForUpgrade;
    }
}

// Only the condition's current value counts; neither the player's level nor the warehouse is
// consulted.
void AttentionPolicySteps::AddNewUnlockAttention(AttentionData& data) {
    auto* unlockable = engine::CachedDynamicCast<IUnlockableByCondition>(Model().get());
    if (unlockable != nullptr && unlockable->IsAvailable().Value()) {
        data.AttentionType |= AttentionsTypes::ReadyForUpgrade;
    }
}

void AttentionPolicySteps::AddOrderAttention(AttentionData& data) {
    if (m_building == nullptr) {
        return;
    }
    const std::shared_ptr<MapCharacterData> order = m_building->CharacterOrderData();
    // An order in cooldown is treated like no order, whatever its character type.
    if (order == nullptr || order->Status == MapCharacterData::CharacterState::Cooldown) {
        return;
    }
    switch (order->CharacterType) {
        case MapCharacterData::Type::Generator:
            if (m_building->IsLocked() || order->Wishes.empty()) {
                return;
            }
            // Booster replaces Generator, so the two are never added together. It needs all three:
            // nothing ready to collect, no booster active, and the icon allowed for this
            // character. A generator that is ready to collect thus shows Generator.
            if (!m_building->CollectReady() && !jServices->jGeneratorBoosterService->BoosterIsActive() &&
                jServices->jGeneratorBoosterService->BoosterAttentionIconCanBeShown(
                    m_building->CharacterId())) {
                data.AttentionType |= AttentionsTypes::Booster;
            } else {
                data.AttentionType |= AttentionsTypes::Generator;
            }
            return;
        case MapCharacterData::Type::Quest: {
            data.AttentionType |= AttentionsTypes::QuestsAvailable;
            const std::shared_ptr<IQuest> quest = m_building->QuestData();
            // An achieved quest keeps QuestsAvailable and gains QuestsAchieved, so code reading
            // the record sees both bits.
            if (quest != nullptr && quest->QuestState() == UserQuestStates::Achived) {
                data.AttentionType |= AttentionsTypes::QuestsAchieved;
            }
            return;
        }
        default:
            // Any other character type gives a reward kind, except when the building is a Car,
            // which gets nothing from this step.
            if (m_building->MapObjectType() != MapObjectintTypes::Car) {
                data.AttentionType |= AttentionsTypes::CharacterReward;
            }
            return;
    }
}

void AttentionPolicySteps::AddLockedBuildingAttention(const IMapBuilding& model, AttentionData& data) {
    if (!model.IsLocked()) {
        return;
    }
    const int level = PlayerLevel();
    // Both the type's and the model's own unlock level must be reached, so the higher one decides.
    // With 4 for the type and 6 for the model, a player at 5 gets nothing and one at 6 goes on.
    if (level < jServices->jBuildingsUnlockService->GetBuildingUnlockLevel(model.ObjectTypeID().Value()) ||
        level < model.BuildingUnlockLevel()) {
        return;
    }
    // Tested before the products, so a free repair never depends on the warehouse.
    if (model.FreeRepair()) {
        data.AttentionType |= AttentionsTypes::ReadyForUpgrade;
        return;
    }
    const std::shared_ptr<IProductsToUnlock> products = model.ProductsToUnlock();
    // No product record means neither kind, whereas a record with an empty list counts as
    // satisfied and gives ReadyForUpgrade.
    if (products == nullptr) {
        return;
    }
    data.AttentionType |= HasProductsForLockedBuilding(products->Products())
                              ? AttentionsTypes::ReadyForUpgrade
                              : AttentionsTypes::NotEnoughProducts;
}

bool AttentionPolicySteps::HasProductsForLockedBuilding(
    const std::vector<std::shared_ptr<IProductsToUnlockItem>>& items) const {
    const IPlayerResources& resources = PlayerResources();
    for (const auto& item : items) {
        // A null entry counts as a product that is short, so the building is not reported as
        // ready.
        if (item == nullptr || !resources.HasEnoughProduct(item->ProductID(), item->Count())) {
            return false;
        }
    }
    return true;
}

void AttentionPolicySteps::AddDialogAttention(AttentionData& data) {
    if (jServices->jDialogService != nullptr && Model() != nullptr &&
        jServices->jDialogService->HasActiveDialog(*Model())) {
        data.AttentionType |= AttentionsTypes::Dialog;
    }
}

void AttentionPolicySteps::AddProviderAttention(AttentionData& data) {
    const auto* provider = engine::CachedDynamicCast<const IMapObjectProvider>(Model().get());
    if (provider != nullptr && !Model()->IsRemovedBuilding() && provider->HasAvailableMapObjectConsumers()) {
        data.AttentionType |= AttentionsTypes::HasConsumer;
    }
}

// At most one kind is added, tried in the order Take, Clear, Deposit. The first two need a timer
// kind; Deposit does not.
void AttentionPolicySteps::AddDepositAttention(AttentionData& data) {
    const auto* consumer = engine::CachedDynamicCast<const IDepositConsumer>(Model().get());
    if (consumer == nullptr || Model()->IsRemovedBuilding()) {
        return;
    }
    const ModelTimer timer = TimerOfModel();
    if (timer.HasKind() && IsFulfilledConsumer(*Model()) && timer.Finished()) {
        data.AttentionType |= AttentionsTypes::Take;
        return;
    }
    // The whole deposit is paid but Take did not apply. The test on the total keeps out a consumer
    // that asks for no deposit, whose remainder is zero as well.
    if (timer.HasKind() && consumer->RemainingDeposit() <= 0 && consumer->TotalDeposit() > 0 &&
        !IsRemovedTimer(timer)) {
        data.AttentionType |= AttentionsTypes::Clear;
        return;
    }
    // A partly paid deposit shows without any dragging. With a total of 100, a remainder of 40 is
    // visible at once, while an untouched 100 needs the drag or selection test below.
    bool visible =
        consumer->RemainingDeposit() > 0 && consumer->RemainingDeposit() < consumer->TotalDeposit();
    if (!visible) {
        if (const auto* behaviour =
                FindBehaviour<DepositDragAndDropBehaviour>(jServices->jDragAndDropService)) {
            const auto* provider =
                engine::CachedDynamicCast<const IDepositProvider>(behaviour->Provider.lock().get());
            // Either a provider with at least 1 to give is being dragged onto this model, or this
            // model's sector view is the selected one. The selection counts even when no drag is
            // active.
            visible = (IsThisModel(behaviour->Consumer.lock()) && provider != nullptr &&
                       provider->DepositAmount() >= 1 && IsDragActive()) ||
                      ShowsThisModel(behaviour->SelectedLockedSectorView);
        }
    }
    if (visible) {
        data.AttentionType |= AttentionsTypes::Deposit;
    }
}

void AttentionPolicySteps::AddDwellingDepositAttention(AttentionData& data) {
    // Both tests may write Take or Clear themselves and then return false, so false does not mean
    // that nothing was added. The second test still runs after the first has written such a kind,
    // and can add its own.
    if (PassesAsDepositConsumer(data)) {
        data.AttentionType |= AttentionsTypes::DwellingDeposit;
    } else if (PassesAsMapObjectConsumer(data)) {
        data.AttentionType |= AttentionsTypes::Requirements;
    }
}

bool AttentionPolicySteps::PassesAsDepositConsumer(AttentionData& data) const {
    const auto* consumer = engine::CachedDynamicCast<const IDepositConsumer>(Model().get());
    // A dwelling with a total deposit of zero is left to the map object test that
    // AddDwellingDepositAttention tries next.
    if (consumer == nullptr || consumer->TotalDeposit() == 0 || Model()->IsRemovedBuilding()) {
        return false;
    }
    const ModelTimer timer = TimerOfModel();
    if (timer.HasKind() && IsFulfilledConsumer(*Model()) && timer.Finished()) {
        data.AttentionType |= AttentionsTypes::Take;
        return false;
    }
    if (timer.HasKind() && consumer->RemainingDeposit() <= 0 && consumer->TotalDeposit() > 0) {
        data.AttentionType |= AttentionsTypes::Clear;
        return false;
    }
    // From here only the drag behaviour decides. Unlike in AddDepositAttention, a partly paid
    // deposit, say 40 left of 100, does not show by itself.
    const auto* behaviour =
        FindBehaviour<DwellingDepositDragAndDropBehaviour>(jServices->jDragAndDropService);
    if (behaviour == nullptr) {
        return false;
    }
    const std::shared_ptr<IMapObject> provider = behaviour->Provider.lock();
    const auto* deposit = engine::CachedDynamicCast<const IDepositProvider>(provider.get());
    if (IsThisModel(behaviour->Consumer.lock()) && deposit != nullptr && deposit->DepositAmount() > 0 &&
        IsDragActive()) {
        return true;
    }
    if (ShowsThisModel(behaviour->DwellingMapObjectView)) {
        return true;
    }
    const auto* dwelling = engine::CachedDynamicCast<const IRequirementsProvider>(Model().get());
    // The last way to pass: the behaviour's provider is debris that this dwelling requires.
    // Neither an active drag nor a matching consumer is asked for. The debris test comes first
    // because it also rules out an empty provider before it is dereferenced.
    return engine::CachedDynamicCast<const IDebrisBuilding>(provider.get()) != nullptr &&
           dwelling != nullptr && dwelling->Requires(*provider);
}

bool AttentionPolicySteps::IsTakeReadyAsConsumer(const ModelTimer& timer) const {
    return timer.HasKind() && IsFulfilledConsumer(*Model()) && timer.Finished();
}

// Callers must try IsTakeReadyAsConsumer first, because a fulfilled model whose timer has reached
// zero can pass here too and would show Clear instead of Take.
bool AttentionPolicySteps::IsClearableAsConsumer(const ModelTimer& timer) const {
    if (!timer.HasKind() || !IsFulfilledConsumer(*Model())) {
        return false;
    }
    const auto* base = engine::CachedDynamicCast<const IBaseConsumer>(Model().get());
    if (base != nullptr && base->IsConstructionInProgress()) {
        return false;
    }
    // With no timer at hand the removal question is skipped and the model counts as clearable.
    return !(timer.timer != nullptr && IsRemovedTimer(timer));
}

// True means that Requirements should be shown. On Take or Clear it writes the kind itself and
// returns false, as PassesAsDepositConsumer does.
bool AttentionPolicySteps::PassesAsMapObjectConsumer(AttentionData& data) const {
    const auto* consumer = engine::CachedDynamicCast<const IMapObjectConsumer>(Model().get());
    if (consumer == nullptr || Model()->IsRemovedBuilding()) {
        return false;
    }
    const ModelTimer timer = TimerOfModel();
    if (IsTakeReadyAsConsumer(timer)) {
        data.AttentionType |= AttentionsTypes::Take;
        return false;
    }
    if (IsClearableAsConsumer(timer)) {
        data.AttentionType |= AttentionsTypes::Clear;
        return false;
    }
    if (IsFulfilledConsumer(*Model()) || !consumer->HasRequirements()) {
        return false;
    }
    // Repairable buildings and dwellings are dragged onto through different behaviours, each with
    // its own selected view, so the model's kind picks which one to ask.
    if (engine::CachedDynamicCast<const IRepairableBuilding>(Model().get()) != nullptr) {
        const auto* behaviour = FindBehaviour<RepairableDragAndDropBehaviour>(jServices->jDragAndDropService);
        return behaviour != nullptr && ((IsThisModel(behaviour->Consumer.lock()) && IsDragActive()) ||
                                        ShowsThisModel(behaviour->SelectedMapObjectView));
    }
    const auto* behaviour =
        FindBehaviour<DwellingRequirementsDragAndDropBehaviour>(jServices->jDragAndDropService);
    return behaviour != nullptr && ((IsThisModel(behaviour->Consumer.lock()) && IsDragActive()) ||
                                    ShowsThisModel(behaviour->SelectedDwellingMapObjectView));
}

void AttentionPolicySteps::AddMergeAttention(AttentionData& data) {
    const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(Model().get());
    if (mergeable == nullptr || !mergeable->IsMergeInProgress() || Model()->IsRemovedBuilding()) {
        return;
    }
    const ModelTimer timer = TimerOfModel();
    // A timer kind with no timer running also gives Clear, because a missing timer is not
    // finished. With 30 left the kind shows; at 0 it goes.
    if (timer.HasKind() && !timer.Finished()) {
        data.AttentionType |= AttentionsTypes::Clear;
    }
}

// Follows the same order as PassesAsMapObjectConsumer, but doesn't ask HasRequirements, and a
// model that is not repairable is matched against the ruin behaviour instead of the dwelling one.
void AttentionPolicySteps::AddRequirementAttention(AttentionData& data) {
    if (engine::CachedDynamicCast<const IMapObjectConsumer>(Model().get()) == nullptr ||
        Model()->IsRemovedBuilding()) {
        return;
    }
    const ModelTimer timer = TimerOfModel();
    if (IsTakeReadyAsConsumer(timer)) {
        data.AttentionType |= AttentionsTypes::Take;
        return;
    }
    if (IsClearableAsConsumer(timer)) {
        data.AttentionType |= AttentionsTypes::Clear;
        return;
    }
    // A fulfilled consumer that is neither ready to take nor clearable, for instance one still
    // under construction, shows nothing from this step.
    if (IsFulfilledConsumer(*Model())) {
        return;
    }
    bool visible = false;
    if (engine::CachedDynamicCast<const IRepairableBuilding>(Model().get()) != nullptr) {
        if (const auto* behaviour =
                FindBehaviour<RepairableDragAndDropBehaviour>(jServices->jDragAndDropService)) {
            visible = (IsThisModel(behaviour->Consumer.lock()) && IsDragActive()) ||
                      ShowsThisModel(behaviour->SelectedMapObjectView);
        }
    } else if (const auto* behaviour =
                   FindBehaviour<RuinDragAndDropBehaviour>(jServices->jDragAndDropService)) {
        visible = (IsThisModel(behaviour->Consumer.lock()) && IsDragActive()) ||
                  ShowsThisModel(behaviour->SelectedRuinMapObjectView);
    }
    if (visible) {
        data.AttentionType |= AttentionsTypes::Requirements;
    }
}

void AttentionPolicySteps::AddTimerAttention(AttentionData& data) {
    const ModelTimer timer = TimerOfModel();
    // The null test is needed besides HasKind(), since a kind can come without a running timer.
    // One unit left still shows Timer; zero does not.
    if (timer.HasKind() && timer.timer != nullptr && timer.timer->TimeLeft() > 0) {
        data.AttentionType |= AttentionsTypes::Timer;
    }
}

}  // namespace fd
