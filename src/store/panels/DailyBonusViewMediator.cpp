/*
 * Connects the daily bonus panel to the calendar and to the reward effects. Show wires the button,
 * fills the grid from the calendar and scrolls it; a press then reaches Collect through the view's
 * onCollect. Collect sends the request and starts the reward effect without waiting for the
 * answer. Show and OnHidden both advance m_showing, and the answer callbacks compare it with the
 * value they captured, so an answer that arrives after its showing has ended changes nothing.
 */
#include "store/panels/DailyBonusViewMediator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/store/IDailyBonusBalanceData.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/logging/Logging.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "store/panels/DailyBonusContext.h"

namespace fd {

void DailyBonusViewMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jContext)(jDailyBonusBalanceData)(jIconProvider)(jAddRewardItemSignal)(jSignalOnQueltGemsDropped);
    in(jLocalizationHolder);
}

void DailyBonusViewMediator::Show(const std::any& param) {
    // Returning before the base Show keeps the panel from opening at all.
    if (!jContext->ShouldPanelBeShown()) {
        return;
    }
    UIMediator::Show(param);
    DailyBonusView* view = View();
    if (view == nullptr) {
        return;
    }
    ++m_showing;
    // Replaces the listeners of an earlier showing; otherwise showing twice without a hide would
    // leave two on the same button.
    m_listeners = signals::ConnectionGroup();
    view->onCollect = [this] { Collect(); };
    if (ui::Button* button = view->CollectButton()) {
        // The view is fetched again at the time of the click and not captured, since it may be
        // gone by then.
        m_listeners += button->OnClick().AddListener([this] {
            if (DailyBonusView* shown = View()) {
                shown->OnCollectClick();
            }
        });
    }
    const LocalizationMLS* texts = jLocalizationHolder->Get();
    // Must be set before InitializeItems, because UpdateItem copies the label into each item's
    // text.
    view->dayLabel = texts != nullptr ? texts->GetText("DAILYBONUS_ITEM_LABEL_DAY") : std::string();
    view->SetButtonInteractable(jContext->NextDayAvailable());
    const int today = jContext->CurrentCollectedDay();
    InitializeItems(today);
    // Comes after InitializeItems, as the position is computed from the number of items shown.
    view->SetScrollPositionOnADay(today);
}

void DailyBonusViewMediator::OnHidden() {
    ++m_showing;
    m_listeners = signals::ConnectionGroup();
    if (DailyBonusView* view = View()) {
        view->onCollect = nullptr;
        view->ClearItems();
    }
}

void DailyBonusViewMediator::InitializeItems(int currentCollectedDay) {
    DailyBonusView* view = View();
    // The grid in the order of the days' own numbers, each item showing its day's number.
    std::vector<std::shared_ptr<DailyBonusData>> days = jContext->GetDailyBonusData();
    // Sorts a copy of the list, so the calendar keeps its own order. Entries with the same Day
    // stay in calendar order.
    std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a->Day < b->Day; });
    for (const std::shared_ptr<DailyBonusData>& day : days) {
        engine::GameObject& item = view->AddItem();
        // With 5 as the current day, day 4 is Completed, day 5 Current and day 6 Next.
        const DailyBonusItemStateKind state =
            day->Day == currentCollectedDay  ? DailyBonusItemStateKind::Current
            : day->Day > currentCollectedDay ? DailyBonusItemStateKind::Next
                                             : DailyBonusItemStateKind::Completed;
        // An item shows the count of the day's first award only, or 0 when the day has none.
        const int count = day->AwardActionDatas.empty() ? 0 : day->AwardActionDatas.front()->AwardCount();
        view->UpdateItem(item, state, count, day->Day, DailyBonusIconSize::GeneralIcon);
    }
}

void DailyBonusViewMediator::Collect() {
    const int showing = m_showing;
    // Lets the callbacks find out whether this mediator still exists. They must test it before
    // reading m_showing, which is a member and is reached through this.
    const engine::ObjectRef<UIMediator> self(this);
    jDailyBonusBalanceData->CollectDailyBonus(
        jContext->GetCurrentBonusDay() + 1,
        [self, this, showing] {
            if (self.Get() != nullptr && showing == m_showing) {
                Hide();
            }
        },
        [self, this, showing] {
            // The button is given back only to the showing that sent the request; a later one has
            // set its own button state.
            if (self.Get() == nullptr || showing != m_showing) {
                return;
            }
            if (DailyBonusView* view = View()) {
                view->SetButtonInteractable(true);
            }
        });
    MakeRewardAnimation();
}

void DailyBonusViewMediator::MakeRewardAnimation() {
    DailyBonusView* view = View();
    const std::shared_ptr<DailyBonusData> day = jContext->DayToCollect();
    if (view == nullptr || day == nullptr || day->AwardActionDatas.empty()) {
        return;
    }
    const std::shared_ptr<IAwardAction>& award = day->AwardActionDatas.front();
    // Gems have their own signal, and the return keeps the same award from being sent through the
    // flying item as well.
    if (award->AwardType() == AwardActionTypes::QueltGems) {
        jSignalOnQueltGemsDropped->Dispatch(award->AwardCount());
        return;
    }
    // Today's item is the one showing the day being collected.
    engine::GameObject* from = nullptr;
    // The item is found by its displayed state, not by index, since a day's number need not match
    // its place in the grid. If several items are Current, the last one is used.
    for (int index = 0; index < view->ItemCount(); ++index) {
        engine::GameObject* item = view->GetItem(index);
        if (item != nullptr && DailyBonusView::ShownState(*item) == DailyBonusItemStateKind::Current) {
            from = item;
        }
    }
    // Without a Current item the flight starts from the zero position; the reward is still
    // dispatched.
    const engine::Vector3 position = from != nullptr ? from->GetTransform().Position() : engine::Vector3{};
    // The icon stays null when there is no provider or it has no rewards container, and the signal
    // is sent all the same.
    const engine::GameObject* icon = jIconProvider != nullptr && jIconProvider->HasRewardsContainer()
                                         ? jIconProvider->GetRewardView(*award)
                                         : nullptr;
    jAddRewardItemSignal->Dispatch(AddItemSettings(
        FlyTargetExtensions::ToFlyDestinationType(award->AwardType()),
        Vector3F(position.x, position.y, position.z), std::to_string(award->AwardCount()), icon, nullptr));
}

}  // namespace fd
