#pragma once

#include <any>

#include "platform/signals/Signal.h"
#include "store/panels/DailyBonusView.h"
#include "ui/framework/UIMediator.h"

namespace fd {

class AddRewardItemSignal;
class DailyBonusContext;
class IDailyBonusBalanceData;
class IIconProvider;
class SignalOnQueltGemsDropped;
class LocalizationHolder;

// The daily bonus panel's mediator. It shows the panel only when today's bonus is not collected;
// each calendar day is shown by its own Day number, marked collected, today's or to come by that
// number; the collect button is on when the calendar has the next day. Collecting asks the server
// for DailyBonusDay + 1 and at once flies that day's first award from today's item (gems are
// dropped through SignalOnQueltGemsDropped); the panel hides when the server confirms, and an
// answer that collects nothing gives the button back. Main thread only.
class DailyBonusViewMediator final : public UIMediator<DailyBonusView, DailyBonusView> {
public:
    void Inject(ioc::Injector& in) override;

    DailyBonusContext* jContext = nullptr;
    IDailyBonusBalanceData* jDailyBonusBalanceData = nullptr;
    IIconProvider* jIconProvider = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    SignalOnQueltGemsDropped* jSignalOnQueltGemsDropped = nullptr;
    LocalizationHolder* jLocalizationHolder = nullptr;

protected:
    void Show(const std::any& param) override;
    void OnHidden() override;

private:
    void InitializeItems(int currentCollectedDay);
    void Collect();
    void MakeRewardAnimation();

    // The showing the pending collection belongs to; a later showing or a hide drops its answer.
    int m_showing = 0;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
