/*
 * Runs one showing of the level-up panel, from the product grants on opening to the flying rewards
 * at the end. OnShown resets the state and fetches the awards; the first tap starts RevealRoutine,
 * and a later tap or the end of that routine leads through Claim to ClosingRoutine. Items move
 * from m_rewardsLeftToShow to m_shownRewards as they appear, and ClosingRoutine flies only those
 * in the second list. GrantOtherAwards can be reached from both ClosingRoutine and OnHidden, and
 * m_otherAwardsGranted keeps it to one grant per showing.
 */
#include "player/levelup/LevelUpPanelMediator.h"

#include <string>
#include <utility>

#include "analytics/CurrencyInfo.h"
#include "city/mapobjects/Product.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "player/IRewardService.h"
#include "player/levelup/LevelUpContext.h"
#include "player/levelup/LevelUpPanelView.h"
#include "player/levelup/LevelUpRewardItem.h"
#include "vocabulary/AddItemSettings.h"

namespace fd {

void LevelUpPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jContext)(jRewardService)(jOnHudBottomPanelIsVisibleSignal)(jAddRewardItemSignal)(jSignalOnActionWithCurrency);
}

void LevelUpPanelMediator::OnShown() {
    UIMediator::OnShown();
    // Routines of an earlier showing are stopped before the lists are cleared, since they work on
    // the same lists and flags. The lists hold plain pointers to items that the view owns and
    // destroys.
    StopRoutines();
    m_shownRewards.clear();
    m_rewardsLeftToShow.clear();
    m_didTap = false;
    m_didClaim = false;
    m_didShowFirstItem = false;
    LevelUpPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    m_claimClicked = view->ClaimClicked().AddListener([this] { OnClaimClicked(); });
    // Levels are indices from 0, so index 4 is shown as level 5.
    view->SetLevelText(jContext->CurrentLevel() + 1);
    m_awards = jContext->GetLevelUpAwards();
    // Cleared only once the new awards are in place. The field starts as true, so hiding a panel
    // that was never shown grants nothing.
    m_otherAwardsGranted = false;
    GrantProductAwards();
    AddUnlockedItems(*view);
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    if (jContext->jSoundManager != nullptr) {
        jContext->jSoundManager->Play(SfxSoundTypes::LevelReached, SoundChannel::SoundFX);
    }
}

void LevelUpPanelMediator::OnHidden() {
    StopRoutines();
    m_claimClicked.Disconnect();
    // Covers a panel closed before a claim; after a claim the flag makes this call do nothing.
    GrantOtherAwards();
    m_shownRewards.clear();
    m_rewardsLeftToShow.clear();
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    UIMediator::OnHidden();
}

void LevelUpPanelMediator::GrantProductAwards() {
    for (const std::shared_ptr<IAwardAction>& award : m_awards) {
        if (award->AwardType() == AwardActionTypes::Resources) {
            jRewardService->AddAward(award, AwardSourcePlace::LevelUp, {});
        }
    }
}

void LevelUpPanelMediator::GrantOtherAwards() {
    if (m_otherAwardsGranted) {
        return;
    }
    // Set before the loop, so a call that comes back here while an award is being granted cannot
    // grant the list a second time.
    m_otherAwardsGranted = true;
    for (const std::shared_ptr<IAwardAction>& award : m_awards) {
        // Product awards were already granted in OnShown.
        if (award->AwardType() == AwardActionTypes::Resources) {
            continue;
        }
        jRewardService->AddAward(award, AwardSourcePlace::LevelUp, {});
        jSignalOnActionWithCurrency->Dispatch(
            CurrencyInfo::GetInfoFromAwardType(*award, CurrencyIncomesActions::LvlUp));
    }
}

void LevelUpPanelMediator::AddUnlockedItems(LevelUpPanelView& view) {
    for (const int productId : jContext->GetUnlockedProducts()) {
        // The id serves as the name when the catalogue has no such product.
        std::string name = std::to_string(productId);
        if (jContext->jProductsData != nullptr) {
            if (const std::shared_ptr<Product> product = jContext->jProductsData->GetProduct(productId)) {
                name = product->Name;
            }
        }
        // The zero in the unused id tells the view's record which kind of entry this is: here no
        // building type, below no product.
        view.AddUnlockedItem(name, productId, 0);
    }
    for (const int typeId : jContext->GetUnlockedBuildings()) {
        const std::shared_ptr<IMapObject> building = jContext->GetMapObject(typeId);
        view.AddUnlockedItem(building != nullptr ? building->BalanceName() : std::to_string(typeId), 0,
                             typeId);
    }
}

void LevelUpPanelMediator::OnClaimClicked() {
    if (!m_didTap) {
        m_didTap = true;
        if (LevelUpPanelView* view = View()) {
            view->PlayState(LevelUpPanelView::kToRewardState);
        }
        m_animateRewardsSpawningCo = StartRoutine(RevealRoutine());
        return;
    }
    // Between the first tap and the first item, taps do nothing, and after a claim further taps
    // are ignored so that only one ClosingRoutine starts.
    if (!m_didShowFirstItem || m_didClaim) {
        return;
    }
    Claim(true);
}

void LevelUpPanelMediator::Claim(bool stopReveal) {
    m_didClaim = true;
    // RevealRoutine passes false because it calls Claim from inside itself and must not stop
    // itself. On a tap the routine is stopped and the waiting items are shown at once, which also
    // puts them in m_shownRewards for the flight.
    if (stopReveal && m_animateRewardsSpawningCo.IsRunning()) {
        StopRoutine(m_animateRewardsSpawningCo);
        for (LevelUpRewardItem* item : m_rewardsLeftToShow) {
            item->PlayShow();
            m_shownRewards.push_back(item);
        }
        m_rewardsLeftToShow.clear();
    }
    const LevelUpPanelView* view = View();
    m_closingCo = StartRoutine(ClosingRoutine(view != nullptr ? view->TimeDelayBeforeHidingItems : 0.0f));
}

void LevelUpPanelMediator::StopRoutines() {
    StopRoutine(m_animateRewardsSpawningCo);
    StopRoutine(m_closingCo);
}

engine::Routine LevelUpPanelMediator::RevealRoutine() {
    LevelUpPanelView* view = View();
    if (view == nullptr) {
        co_return;
    }
    engine::WaitForSeconds delay(view->TimeItemsDelay);
    co_await std::move(delay);
    // All items are created before the first is shown, so that a claim in the middle of the reveal
    // finds the rest ready in m_rewardsLeftToShow.
    for (const std::shared_ptr<IAwardAction>& award : m_awards) {
        if (LevelUpRewardItem* item = view->AddRewardItem(award, jContext->GetRewardIcon(*award))) {
            m_rewardsLeftToShow.push_back(item);
        } else {
            FD_LOG_ERROR(LoggingChannel::Ui,
                         "[LevelUp] No item could be made for award " + std::to_string(award->AwardId()));
        }
    }
    while (!m_rewardsLeftToShow.empty()) {
        LevelUpRewardItem* item = m_rewardsLeftToShow.front();
        m_rewardsLeftToShow.erase(m_rewardsLeftToShow.begin());
        m_shownRewards.push_back(item);
        m_didShowFirstItem = true;
        item->PlayShow();
        // This wait follows the last item too. With the default timings and three awards, items
        // appear 0.5, 2.5 and 4.5 seconds after the tap, the loop ends at 6.5 and the panel claims
        // by itself at 10.5. With no awards it claims at 4.5.
        engine::WaitForSeconds between(view->TimeItemsDelta);
        co_await std::move(between);
    }
    engine::WaitForSeconds toClaim(view->TimeWaitToClaim);
    co_await std::move(toClaim);
    if (!m_didClaim) {
        Claim(false);
    }
}

engine::Routine LevelUpPanelMediator::ClosingRoutine(float delay) {
    // Granted before the first wait, so closing the panel during the animation loses no award.
    GrantOtherAwards();
    LevelUpPanelView* view = View();
    if (view == nullptr) {
        co_return;
    }
    view->PlayState(LevelUpPanelView::kHideState);
    if (delay > 0.0f) {
        engine::WaitForSeconds beforeHiding(delay);
        co_await std::move(beforeHiding);
    }
    for (LevelUpRewardItem* item : m_shownRewards) {
        item->PlayHide();
        const IAwardAction& award = *item->Award();
        Vector3F start;
        if (const auto* rect = item->GetGameObject().GetComponent<ui::RectTransform>()) {
            // The reward starts its flight from the middle of its item on screen.
            const engine::Vector2 centre = rect->ScreenRect().Center();
            start = Vector3F(centre.x, centre.y, 0.0f);
        }
        jAddRewardItemSignal->Dispatch(
            AddItemSettings(FlyTargetExtensions::ToFlyDestinationType(award.AwardType()), start,
                            award.AwardCount(), jContext->GetRewardIcon(award), nullptr));
    }
    engine::WaitForSeconds afterClaim(view->TimeWaitAfterClaim);
    co_await std::move(afterClaim);
    // The hide state has played: the panel closes.
    Hide();
}

}  // namespace fd
