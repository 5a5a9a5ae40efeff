/*
 * Turns reward records into award actions and executes them, either at once, when a reward box
 * popup hides, or alongside a fly animation. The paths meet in ExecuteOne, which decides whether
 * an award gets the caller's callback. Record-based entry points first go through
 * ConvertRewardDataToAwardAction, which picks the award interface by WorthType and fills it from
 * the record. Inject has to run before any of this, because the award objects come from the binder
 * it stores.
 */
#include "player/RewardService.h"

#include <string>
#include <utility>

#include "contracts/quests/awards/IAwardActionKinds.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "core/logging/Logging.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/BoosterData.h"
#include "player/IGeneratorBoosterService.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/WorthData.h"

namespace fd {

// The icon provider is optional, so its pointer may stay null and each use checks it. The service
// keeps only a pointer to the binder, so the binder has to outlive every conversion made here.
void RewardService::Inject(ioc::Injector& in) {
    in(jPopupManager);
    in.IfBound(jIconProvider);
    in(jGeneratorBoosterService);
    in(jAddRewardItemSignal);
    m_awards = &in.Binder();
}

// Asks the binder for the interface I, so a conversion names only the award interface and the
// binding decides the concrete class. m_awards is null until Inject has run.
template <typename I>
std::shared_ptr<I> RewardService::MakeAward() const {
    return m_awards->GetInstance<I>();
}

// Leaves the award without a template when there is no icon provider or the provider has no
// rewards container. The award itself is passed to the provider, so its fields should be filled
// before this call.
void RewardService::SetIcon(IAwardAction& award) const {
    if (jIconProvider != nullptr && jIconProvider->HasRewardsContainer()) {
        award.ProductTemplate(jIconProvider->GetRewardView(award));
    }
}

void RewardService::ExecuteOne(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                               const PlacedCallback& callback) {
    // A record of an unhandled type converts to null, and AddReward and AddRewards pass that
    // result on unchecked. Such a reward is skipped here and the rest of a list still runs.
    if (award == nullptr) {
        return;
    }
    // Only building awards receive the callback; for other types it is dropped without being
    // called, so a caller must not wait on it after granting currency, for example.
    if (award->AwardType() == AwardActionTypes::Buildings) {
        award->Execute(source, callback);
    } else {
        award->Execute(source);
    }
}

void RewardService::AddReward(const WorthData& worthData, AwardSourcePlace source,
                              std::optional<engine::Vector2Int> startPosition, PlacedCallback callback) {
    ExecuteOne(ConvertRewardDataToAwardAction(worthData, startPosition), source, callback);
}

void RewardService::AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                             PlacedCallback callback) {
    ExecuteOne(award, source, callback);
}

void RewardService::AddRewards(const std::vector<WorthData>& rewards, AwardSourcePlace source,
                               PlacedCallback /*callback*/) {
    // Each record is converted and executed before the next one is converted. No start position is
    // given, so building awards made here carry an empty one.
    for (const WorthData& reward : rewards) {
        ExecuteOne(ConvertRewardDataToAwardAction(reward, std::nullopt), source, {});
    }
}

void RewardService::AddAwards(const std::vector<std::shared_ptr<IAwardAction>>& rewards,
                              AwardSourcePlace source, PlacedCallback callback) {
    // The same callback goes along with each building award in the list: two buildings and one
    // currency award mean it is handed out twice, not once for the whole list.
    for (const auto& award : rewards) {
        ExecuteOne(award, source, callback);
    }
}

void RewardService::AddRewardsUsingRewardBox(const std::vector<WorthData>& rewards, int lootBoxType,
                                             AwardSourcePlace source) {
    // Conversion happens before the box is shown, so records of unhandled types are already gone
    // from the list the popup receives. No start positions apply to boxed rewards.
    AddAwardsUsingRewardBox(ConvertListRewardsDataToAwardActions(rewards, nullptr), lootBoxType, source);
}

void RewardService::AddAwardsUsingRewardBox(const std::vector<std::shared_ptr<IAwardAction>>& awards,
                                            int lootBoxType, AwardSourcePlace source) {
    m_awardsToCollect = awards;
    m_rewardSource = source;
    auto settings = std::make_shared<RewardBoxPopupSettings>();
    settings->Awards = awards;
    settings->GiftBoxType = lootBoxType;
    // Each box grants its own awards with its own source, whatever box was shown after it.
    settings->OnActionRewardBoxHide = [awards, source] {
        // Nothing is granted when the box opens; the awards are executed when the popup runs this
        // handler. It holds its own copy of the list, which keeps the awards alive until then, and
        // it does not capture the service because ExecuteOne is static.
        for (const auto& award : awards) {
            ExecuteOne(award, source, {});
        }
    };
    jPopupManager->Show(std::move(settings), {});
}

void RewardService::AddRewardsUsingFlyAnimation(const std::vector<WorthData>& rewards,
                                                Vector3F targetPosition, AwardSourcePlace source,
                                                const StartPositions* startPositions,
                                                PlacedCallback callback) {
    // The start positions are looked up by the address of each record, so the map's keys must
    // point into this same `rewards` vector, not into a copy of it.
    const std::vector<std::shared_ptr<IAwardAction>> awards =
        ConvertListRewardsDataToAwardActions(rewards, startPositions);
    for (const auto& award : awards) {
        const std::string amount = std::to_string(award->AwardCount());
        // The icon is requested here for every award type, including currencies and experience,
        // which get no template during conversion.
        const engine::GameObject* icon = jIconProvider != nullptr && jIconProvider->HasRewardsContainer()
                                             ? jIconProvider->GetRewardView(*award)
                                             : nullptr;
        // Without an icon the item still flies (its amount only) and lands, so that what waits for
        // the landing (the experience counter, a level-up) goes on.
        jAddRewardItemSignal->Dispatch(
            AddItemSettings(FlyTargetExtensions::ToFlyDestinationType(award->AwardType()), targetPosition,
                            amount, false, icon));
    }
    // The awards are executed only after a fly item has been dispatched for each of them, so
    // listeners of the signal hear of the whole list before the first award takes effect.
    AddAwards(awards, source, std::move(callback));
}

// Builds one award from one record and does not execute it. Each case copies just the fields its
// award needs; the start position matters only to buildings. Amounts are passed on as they stand,
// with no check for zero or negative values. A new WorthType needs a case here, or its records
// give no reward.
std::shared_ptr<IAwardAction> RewardService::ConvertRewardDataToAwardAction(
    const WorthData& worthData, std::optional<engine::Vector2Int> startPosition) {
    std::shared_ptr<IAwardAction> award;
    bool withIcon = false;
    switch (worthData.Type) {
        case WorthType::Soft: {
            auto made = MakeAward<ISoftCurrencyAward>();
            made->SoftCurrencyCount(worthData.Amount);
            award = made;
            break;
        }
        case WorthType::Hard: {
            auto made = MakeAward<IPremiumCurrencyAwardAction>();
            made->CurrencyCount(worthData.Amount);
            award = made;
            break;
        }
        case WorthType::Products: {
            auto made = MakeAward<IGiveProductAward>();
            made->Product(Id<Product>(worthData.Id));
            made->Amount(worthData.Amount);
            award = made;
            withIcon = true;
            break;
        }
        case WorthType::Key: {
            auto made = MakeAward<IGoldBarAwardAction>();
            made->CurrencyCount(worthData.Amount);
            award = made;
            break;
        }
        case WorthType::Bricks: {
            auto made = MakeAward<IBricksAwardAction>();
            made->CurrencyCount(worthData.Amount);
            award = made;
            withIcon = true;
            break;
        }
        case WorthType::Building: {
            auto made = MakeAward<IBuildingAwardAction>();
            made->BuildingID(worthData.Id);
            made->BuildingAmount(worthData.Amount);
            made->BuildingLevel(worthData.Level);
            made->Sector(worthData.Sector);
            made->StartPosition(startPosition);
            award = made;
            withIcon = true;
            break;
        }
        case WorthType::Experience: {
            auto made = MakeAward<IExperienceAward>();
            made->Experience(worthData.Amount);
            award = made;
            break;
        }
        case WorthType::SeedBooster: {
            auto made = MakeAward<IBoosterAwardAction>();
            made->BoosterAmount(worthData.Amount);
            made->BoosterId(worthData.Id);
            // An unknown booster id still produces an award, with an empty art id in place of the
            // booster's own.
            const auto booster = jGeneratorBoosterService->GetBoosterData(worthData.Id);
            made->ArtId(booster != nullptr ? std::optional<std::string>(booster->ArtId) : std::nullopt);
            award = made;
            withIcon = true;
            break;
        }
        // The record's Amount is not used: the award is defined by the building id and level
        // alone.
        case WorthType::UnlcokBuildingLevel: {
            auto made = MakeAward<IUnlockBuildingLevelAwardAction>();
            made->BuildingID(worthData.Id);
            made->BuildingLevel(worthData.Level);
            award = made;
            withIcon = true;
            break;
        }
        case WorthType::Energy: {
            auto made = MakeAward<IEnergyCurrencyAwardAction>();
            made->CurrencyCount(worthData.Amount);
            award = made;
            break;
        }
        case WorthType::Workers: {
            auto made = MakeAward<IWorkersCurrencyAwardAction>();
            made->CurrencyCount(worthData.Amount);
            award = made;
            break;
        }
        case WorthType::EnergyBonusCapacity: {
            auto made = MakeAward<IEnergyBonusCapacityAwardAction>();
            made->Capacity(worthData.Amount);
            award = made;
            break;
        }
        // Null tells the caller that the type has no award; the list conversion leaves such
        // records out.
        default: return nullptr;
    }
    // Runs after the switch so that the provider sees a filled award, with its product, building
    // or booster id already set.
    if (withIcon) {
        SetIcon(*award);
    }
    return award;
}

// The result can be shorter than the input: three records with an unhandled type in the middle
// give two awards, so indexes of the two lists must not be matched.
std::vector<std::shared_ptr<IAwardAction>> RewardService::ConvertListRewardsDataToAwardActions(
    const std::vector<WorthData>& rewardsData, const StartPositions* startPositions) {
    std::vector<std::shared_ptr<IAwardAction>> awards;
    for (const WorthData& record : rewardsData) {
        std::optional<engine::Vector2Int> start;
        if (startPositions != nullptr) {
            // The key is the record's address, not its content, so two equal records can have
            // different start positions. A record missing from the map gets none.
            if (const auto found = startPositions->find(&record); found != startPositions->end()) {
                start = found->second;
            }
        }
        if (auto award = ConvertRewardDataToAwardAction(record, start)) {
            awards.push_back(std::move(award));
        }
    }
    return awards;
}

}  // namespace fd
