#include "ui/popups/SkipTimerPopupView.h"

#include <cmath>
#include <string>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "player/IPlayerResources.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTemplateParts.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

std::string TimerTypeText(TimerType type) {
    switch (type) {
        case TimerType::Non: return "Non";
        case TimerType::LockedSectorTimer: return "LockedSectorTimer";
        case TimerType::MergeTimer: return "MergeTimer";
        case TimerType::PartitionMineTimer: return "PartitionMineTimer";
        case TimerType::BuildingRewardTimer: return "BuildingRewardTimer";
        case TimerType::UpgradeTimer: return "UpgradeTimer";
        case TimerType::ShipTimer: return "ShipTimer";
        case TimerType::ShipSkipOrder: return "ShipSkipOrder";
        case TimerType::WorkerTimer: return "WorkerTimer";
        case TimerType::OrderTimer: return "OrderTimer";
        case TimerType::OrderSkipTimer: return "OrderSkipTimer";
        case TimerType::OrbTimer: return "OrbTimer";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void SkipTimerPopupView::Inject(ioc::Injector& in) {
    QuestionPopupView::Inject(in);
    in(jPlayerResources)(jTimerService)(jSkipTimerHelper)(jAnalytics)(jIconProvider);
}

int SkipTimerPopupView::SecondsLeft() const {
    if (m_ignoreTimerService) {
        return m_timeLeft;
    }
    return m_timer != nullptr ? static_cast<int>(m_timer->TimeLeft()) : 0;
}

void SkipTimerPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    m_timerConnections.DisconnectAll();
    DestroyPriceIcon();
    m_noPriceLogged = false;
    const auto* skip = dynamic_cast<const SkipTimerPopupSettings*>(settings.get());
    m_timer = skip != nullptr ? skip->Timer : nullptr;
    m_mapId = skip != nullptr ? skip->MapId : 0;
    m_timerType = skip != nullptr ? skip->Type : TimerType::Non;
    m_ignoreTimerService = skip != nullptr && skip->IgnoreTimerService;
    m_timeLeft = skip != nullptr ? skip->TimeLeft : 0;

    const int secondsLeft = SecondsLeft();
    m_worthData = jSkipTimerHelper->GetWorthDataForTime(secondsLeft);
    const PopupTexts texts = Texts();
    engine::GameObject& root = GetGameObject();
    popup_parts::SetTextAt(root, kTitle, texts.Term(kTitleTerm));
    popup_parts::SetTextAt(root, kMessage, texts.Term(kMessageTerm));
    popup_parts::SetTextAt(root, kCancelText, texts.Text(kCancelKey));
    popup_parts::SetTextAt(root, kTimer, UiUtilities::GetFormattedTimeFromSecondsShorted(secondsLeft));
    popup_parts::SetActiveAt(root, kBuyButton, m_worthData != nullptr);
    if (m_worthData == nullptr) {
        popup_parts::SetTextAt(root, kBuyText, "");
        popup_parts::SetActiveAt(root, kPriceImageRoot, false);
        return;
    }
    const bool free = m_worthData->Amount == 0;
    popup_parts::SetTextAt(root, kBuyText,
                           free ? texts.Term(kFreeTerm) : std::to_string(m_worthData->Amount));
    popup_parts::SetActiveAt(root, kFinishText, !free);
    engine::GameObject* iconRoot = ui::FindDescendant(root, kPriceImageRoot);
    const RewardsContainer* icons = jIconProvider != nullptr ? jIconProvider->Rewards() : nullptr;
    if (iconRoot != nullptr && icons != nullptr) {
        if (const engine::GameObject* icon = icons->GetView(*m_worthData)) {
            m_spawnedPriceIcon = engine::Instantiate(*icon, iconRoot);
        }
    }
    popup_parts::SetActiveAt(root, kPriceImageRoot, !free);
}

void SkipTimerPopupView::Show(IPopupManager::PopupResultCallback callback) {
    QuestionPopupView::Show(std::move(callback));
    ++m_showing;
    m_isVisible = true;
    if (m_worthData == nullptr) {
        NoPrice(SecondsLeft());
    }
}

void SkipTimerPopupView::OnShowing() {
    OnPress(kBuyButton, [this] { OnBuyClick(); });
    OnPress(kCancelButton, [this] { OnCancelClick(); });
    if (m_timer != nullptr) {
        m_timerConnections += m_timer->OnTickAction().AddListener([this](float) { SetPriceText(); });
        m_timerConnections += m_timer->OnFinishedAction().AddListener([this] { OnFinishedAction(); });
    }
}

void SkipTimerPopupView::SetPriceText() {
    if (!m_isVisible || m_timer == nullptr) {
        return;
    }
    const float left = m_timer->TimeLeft();
    m_worthData = jSkipTimerHelper->GetWorthDataForTime(left);
    engine::GameObject& root = GetGameObject();
    popup_parts::SetTextAt(root, kTimer,
                           UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(left)));
    if (m_worthData == nullptr) {
        NoPrice(static_cast<int>(left));
        return;
    }
    if (m_worthData->Amount != 0) {
        popup_parts::SetTextAt(root, kBuyText, std::to_string(m_worthData->Amount));
        popup_parts::SetActiveAt(root, kFinishText, true);
        return;
    }
    popup_parts::SetTextAt(root, kBuyText, Texts().Term(kFreeTerm));
    popup_parts::SetActiveAt(root, kFinishText, false);
    popup_parts::SetActiveAt(root, kPriceImageRoot, false);
}

void SkipTimerPopupView::NoPrice(int secondsLeft) {
    if (!m_noPriceLogged) {
        m_noPriceLogged = true;
        FD_LOG_ERROR(LoggingChannel::Ui, "[SkipTimerPopupView] No skip price covers the " +
                                             std::to_string(secondsLeft) + " s left on the " +
                                             TimerTypeText(m_timerType) + " of map id " +
                                             std::to_string(m_mapId) + ": no skip is offered.");
    }
    if (!HasHidden()) {
        CurrentPopupResult = PopupResult::Cancel;
        Hide();
    }
}

void SkipTimerPopupView::OnBuyClick() {
    if (!m_isVisible || HasHidden()) {
        return;
    }
    const int secondsLeft = SecondsLeft();
    std::shared_ptr<WorthData> price = jSkipTimerHelper->GetWorthDataForTime(secondsLeft);
    if (price == nullptr) {
        NoPrice(secondsLeft);
        return;
    }
    m_worthData = price;
    const engine::ObjectRef<SkipTimerPopupView> self(this);
    const int showing = m_showing;
    const bool enough =
        jPlayerResources->IsEnoughForBuy(price.get(), true, [self, showing](PopupResult result) {
            // The player went from the shortage popup to get more: this showing makes way.
            SkipTimerPopupView* view = self.Get();
            if (view == nullptr || view->m_showing != showing) {
                return;
            }
            if (result == PopupResult::Ok && view->m_isVisible && !view->HasHidden()) {
                view->CurrentPopupResult = PopupResult::Hide;
                view->Hide();
            }
        });
    if (!enough) {
        return;
    }
    if (price->Amount > 0) {
        jPlayerResources->RemoveCurrencyOrProduct(price.get());
    }
    if (jAnalytics != nullptr) {
        jAnalytics->OnPlayerCurrenciesDecrease(*price, CurrenciesSpendingPlace::SkipTimer,
                                               TimerTypeText(m_timerType));
    }
    if (!m_ignoreTimerService) {
        jTimerService->SkipTimer(m_timerType, m_mapId);
    }
    OnConfirmClick();
}

void SkipTimerPopupView::OnConfirmClick() {
    m_timerConnections.DisconnectAll();
    if (PlayClose()) {
        OnOkButtonClick();
    }
}

void SkipTimerPopupView::OnCancelClick() {
    if (PlayClose()) {
        CurrentPopupResult = PopupResult::Cancel;
        Hide();
    }
}

void SkipTimerPopupView::OnFinishedAction() {
    if (m_isVisible && !HasHidden()) {
        CurrentPopupResult = PopupResult::Cancel;
        Hide();
    }
}

void SkipTimerPopupView::OnHiding() {
    m_timerConnections.DisconnectAll();
    DestroyPriceIcon();
    m_isVisible = false;
}

void SkipTimerPopupView::DestroyPriceIcon() {
    if (engine::GameObject* icon = m_spawnedPriceIcon.Get()) {
        engine::Destroy(icon);
    }
    m_spawnedPriceIcon.Reset();
}

void RegisterSkipTimerPopupTemplate(assets::TemplateRegistry& registry) {
    const std::string name(SkipTimerPopupSettings::kPopupKind);
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        using namespace popup_templates;
        PopupRoot<SkipTimerPopupView>(root);
        AddLabel(root, std::string(SkipTimerPopupView::kTitle), {0.0f, 300.0f});
        AddLabel(root, std::string(SkipTimerPopupView::kMessage), {0.0f, 180.0f});
        AddLabel(root, std::string(SkipTimerPopupView::kTimer), {0.0f, 60.0f});
        AddLabel(root, std::string(SkipTimerPopupView::kFinishText), {0.0f, -40.0f});
        AddGroup(root, std::string(SkipTimerPopupView::kPriceImageRoot), {-60.0f, -150.0f}, {80.0f, 80.0f});
        AddButton(root, std::string(SkipTimerPopupView::kBuyButton), 0);
        AddButton(root, std::string(SkipTimerPopupView::kCancelButton), 2);
    });
}

}  // namespace fd
