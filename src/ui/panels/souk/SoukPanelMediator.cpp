/*
 * Drives the souk panel from showing to hiding. Show() raises the loading overlay, connects the
 * rows, chests and shuffle button, and asks the service for offers; OnBazaarCreated() then draws
 * them, restarts the countdown and drops the overlay. A press is checked against the player's
 * means before it reaches the service, and the answer comes back through a callback. Such
 * callbacks may outlive this object or a row, so they carry a shared alive flag and, where they
 * need the row, an ObjectRef. Listeners sit in two groups: one lives as long as the showing, the
 * other as long as one countdown.
 */
#include "ui/panels/souk/SoukPanelMediator.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "city/mapobjects/TradeRecords.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughSpacePopupSettings.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/IPlayerResources.h"
#include "trade/bazaar/IBazaarService.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "vocabulary/WorthData.h"

namespace fd {

SoukPanelMediator::SoukPanelMediator() = default;

// Service and popup callbacks hold their own reference to the flag, so they can still read it
// after this object is gone and return before touching any member.
SoukPanelMediator::~SoukPanelMediator() {
    *m_alive = false;
    CancelOfferTimer();
}

// The pointers filled here are used without null checks, so injection has to come before the first
// Show().
void SoukPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jBazaarService)(jPlayerResources)(jOnHudBottomPanelIsVisibleSignal)(jTimerManager);
    in(jSoundManager)(jSignalOnBeginTouch)(jTranslationTable)(jBalancePanelModel);
}

std::string SoukPanelMediator::Text(std::string_view key) const {
    // A term without a translation shows as its key.
    return jTranslationTable->GetTranslation(key).value_or(std::string(key));
}

// Does nothing while the panel is not visible, so late answers may call it freely.
void SoukPanelMediator::SetOverlay(bool active) {
    if (SoukPanelView* view = ShownView()) {
        view->SetOverlayActive(active);
    }
}

// ---- opening and closing ----

void SoukPanelMediator::Show(const std::any& param) {
    UIMediator::Show(param);
    SoukPanelView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    // A second Show() without a hide in between would otherwise connect every press twice, and one
    // press would buy twice.
    m_listeners.DisconnectAll();
    view->SetOverlayActive(true);
    if (ui::Button* shuffle = view->ShuffleButton()) {
        m_listeners += shuffle->OnClick().AddListener([this] { OnShuffle(); });
    }
    // Offers the service already holds are drawn at once, which also drops the overlay; the fetch
    // below then refreshes them. Without held offers the overlay stays until BazaarCreated fires.
    if (jBazaarService->SoukData() != nullptr) {
        OnBazaarCreated();
    }
    // Connected before the fetch, so an answer given during the call itself is not missed.
    m_listeners += jBazaarService->BazaarCreated().AddListener([this] { OnBazaarCreated(); });
    jBazaarService->FetchBazaar();
    if (BalancePanelView* copy = view->BalancePanel()) {
        copy->Init(*jBalancePanelModel);
    }
    // From here until OnHidden() the model points at the panel's own balance view, or at null when
    // the panel has none.
    jBalancePanelModel->TempBalancePanel.SetValue(view->BalancePanel());
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    for (SoukBottomTradeItemView* row : view->BottomTradeItems()) {
        m_listeners += row->BuyProductClicked().AddListener(
            [this](SoukBottomTradeItemView* r) { OnBuyBottomProduct(r); });
        m_listeners +=
            row->UnlockClicked().AddListener([this](SoukBottomTradeItemView* r) { OnUnlockBottomSlot(r); });
    }
    for (SoukTopTradeItemView* row : view->TopTradeItems()) {
        m_listeners +=
            row->BuyProductClicked().AddListener([this](SoukTopTradeItemView* r) { OnBuyTopProduct(r); });
        m_listeners +=
            row->UnlockClicked().AddListener([this](SoukTopTradeItemView* r) { OnUnlockTopSlot(r); });
    }
    for (BazaarChestView* chest : view->BazaarChestViews()) {
        m_listeners += chest->BuyClicked().AddListener([this](BazaarChestView* c) { OnBuyChest(c); });
    }
}

void SoukPanelMediator::OnHidden() {
    UIMediator::OnHidden();
    // Ends BazaarCreated as well as the presses, so offers arriving while the panel is hidden
    // trigger no redraw; the next Show() draws what the service holds by then.
    m_listeners.DisconnectAll();
    // The HUD's balance view is current again, unless another panel's copy took over meanwhile.
    if (const SoukPanelView* own = View();
        own != nullptr && jBalancePanelModel->TempBalancePanel.Value() == own->BalancePanel()) {
        jBalancePanelModel->TempBalancePanel.SetValue(nullptr);
    }
    if (const SoukPanelView* own = View(); own != nullptr && own->BalancePanel() != nullptr) {
        own->BalancePanel()->UnsubscribeBalancePanel();
    }
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    if (SoukPanelView* view = ViewVisible() ? View() : nullptr) {
        for (BazaarChestView* chest : view->BazaarChestViews()) {
            chest->Clear();
        }
    }
    // The countdown is rebuilt by the next redraw, so nothing ticks for a hidden panel.
    CancelOfferTimer();
}

// ---- the redraw ----

void SoukPanelMediator::OnBazaarCreated() {
    // Safe to call at any time: a hidden panel or a service without offers leaves everything as it
    // is, the overlay included.
    SoukPanelView* view = ShownView();
    // The shared pointer is held by value, so the references into the offers below stay valid even
    // if the service replaces its data during the redraw.
    const std::shared_ptr<SoukData> data = jBazaarService->SoukData();
    if (view == nullptr || data == nullptr) {
        return;
    }
    const std::string free = Text(kFreeLabel);
    const SoukConfig& config = jBazaarService->SoukConfig();
    const std::vector<SoukTopSlot>& top = data->TopTradeItems.SlotOffers;
    const std::vector<SoukTopTradeItemView*> topRows = view->TopTradeItems();
    for (std::size_t i = 0; i < topRows.size(); ++i) {
        SoukTopTradeItemView* row = topRows[i];
        // Has to precede Initialize(), which writes this text in place of a price of 0.
        row->FreeText = free;
        // Rows, offers and configuration are matched by position. With 3 offers, 5 configured
        // slots and 6 rows, rows 0 to 2 show offers, rows 3 and 4 show as locked with their
        // configured price, and row 5 is hidden. An empty offer is what tells the row that it is
        // locked.
        if (i < top.size()) {
            row->GetGameObject().SetActive(true);
            row->Initialize(top[i].SlotId, 0, top[i]);
        } else if (i < config.TopTradeline.size()) {
            row->GetGameObject().SetActive(true);
            row->Initialize(config.TopTradeline[i].SlotId, config.TopTradeline[i].UnlockSlotPrice,
                            std::nullopt);
        } else {
            FD_LOG_WARNING(LoggingChannel::Ui, "[Souk] The top line position " + std::to_string(i) +
                                                   " has no configuration; the row is left out");
            row->GetGameObject().SetActive(false);
        }
    }
    const std::vector<SoukBottomOffer>& bottom = data->BottomTradeItems;
    const std::vector<SoukBottomTradeItemView*> bottomRows = view->BottomTradeItems();
    for (std::size_t i = 0; i < bottomRows.size(); ++i) {
        SoukBottomTradeItemView* row = bottomRows[i];
        row->FreeText = free;
        // Same three cases as the top line: offered, locked with the configured price, or hidden.
        if (i < bottom.size()) {
            row->GetGameObject().SetActive(true);
            row->Initialize(bottom[i].Id, 0, bottom[i]);
        } else if (i < config.BottomTradeline.size()) {
            row->GetGameObject().SetActive(true);
            row->Initialize(config.BottomTradeline[i].SlotId, config.BottomTradeline[i].UnlockSlotPrice,
                            std::nullopt);
        } else {
            FD_LOG_WARNING(LoggingChannel::Ui, "[Souk] The bottom line position " + std::to_string(i) +
                                                   " has no configuration; the row is left out");
            row->GetGameObject().SetActive(false);
        }
    }
    // Sorted as a copy, since the service's own list must keep its order. Chest views are then
    // filled by ascending box id: boxes 2, 0, 1 land in views 0, 1, 2 as 0, 1, 2.
    std::vector<BazaarLootBox> boxes = data->LootBoxes;
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const BazaarLootBox& a, const BazaarLootBox& b) { return a.Id < b.Id; });
    const std::vector<BazaarChestView*> chests = view->BazaarChestViews();
    for (std::size_t i = chests.size(); i < boxes.size(); ++i) {
        FD_LOG_WARNING(LoggingChannel::Ui, "[Souk] No chest view for the loot box " +
                                               std::to_string(boxes[i].Id) + "; it is left out");
    }
    for (std::size_t i = 0; i < chests.size(); ++i) {
        BazaarChestView* chest = chests[i];
        // Views beyond the last box are hidden, and a box beyond the last view only gets the
        // warning above.
        chest->GetGameObject().SetActive(i < boxes.size());
        if (i < boxes.size()) {
            chest->FreeText = free;
            // The tooltip has no injection of its own, so it receives the sound manager and the
            // touch signal here; with either left null it skips that part.
            if (BazaarTooltipView* tooltip = chest->Tooltip()) {
                tooltip->Sounds = jSoundManager;
                tooltip->BeginTouch = jSignalOnBeginTouch;
            }
            chest->Initialize(boxes[i], config.ChestsConfig);
        }
    }
    RestartOfferTimer();
    if (ui::Label* price = view->ShufflePriceText()) {
        price->SetText(data->ShufflePrice == 0 ? free : std::to_string(data->ShufflePrice));
    }
    // Last step of the redraw, and the counterpart of the overlay raised by Show(),
    // OnOffersEnded() and an accepted top purchase.
    view->SetOverlayActive(false);
}

// ---- the offers' countdown ----

void SoukPanelMediator::CancelOfferTimer() {
    // Listeners go first, so nothing the timer signals while being disposed reaches this object.
    // Clearing the pointer makes a repeated call harmless.
    m_timerListeners.DisconnectAll();
    if (m_offerTickTimer != nullptr) {
        m_offerTickTimer->Dispose();
        m_offerTickTimer = nullptr;
    }
}

void SoukPanelMediator::RestartOfferTimer() {
    // Each redraw comes through here, so without this the old timer would go on writing its own
    // remaining time into the same label.
    CancelOfferTimer();
    const std::int64_t end = jBazaarService->OffersEndTime();
    m_offerTickTimer = jTimerManager->StartServerTimerWithEndTime(end, nullptr, nullptr);
    if (m_offerTickTimer == nullptr) {
        return;
    }
    // Looks up view, label and timer at each tick instead of keeping them, because the panel may
    // be hidden or the timer cancelled in between.
    const auto show = [this] {
        SoukPanelView* view = ShownView();
        if (view != nullptr && view->TimerText() != nullptr && m_offerTickTimer != nullptr) {
            // Time left is held at 0 from below and cut to whole seconds: 59.9 shows as 59, and
            // -0.3 as 0.
            view->TimerText()->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(
                static_cast<int>(std::max(0.0f, m_offerTickTimer->TimeLeft()))));
        }
    };
    // Writes the label at once, so it does not keep the previous countdown until the first tick.
    show();
    m_timerListeners += m_offerTickTimer->OnTickAction().AddListener([show](float) { show(); });
    // Offers that came already ended are not fetched again at once, which would ask every frame.
    if (end > jTimerManager->CurrentTime()) {
        m_timerListeners += m_offerTickTimer->OnFinishedAction().AddListener([this] { OnOffersEnded(); });
    }
}

void SoukPanelMediator::OnOffersEnded() {
    SoukPanelView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    // The overlay blocks the expired offers from view until the fetch is answered; the redraw that
    // follows drops it and starts the next countdown.
    view->SetOverlayActive(true);
    if (ui::Label* timer = view->TimerText()) {
        timer->SetText("00:00");
    }
    jBazaarService->FetchBazaar();
}

// ---- the rows' presses ----

std::function<void(bool)> SoukPanelMediator::RedrawOrDropOverlay() {
    // The flag is copied into the callback and tested first, because the service may answer after
    // this object is destroyed. On success the redraw itself drops the overlay; on failure nothing
    // changed, so only the overlay goes.
    return [this, alive = m_alive](bool applied) {
        if (!*alive) {
            return;
        }
        if (applied) {
            OnBazaarCreated();
        } else {
            SetOverlay(false);
        }
    };
}

// Having exactly the price is enough. Otherwise the popup is given the missing part only: at a
// price of 50 with 30 in hand it is told 20.
bool SoukPanelMediator::HasHardCurrencyFor(int price) {
    const int have = jPlayerResources->HardCurrency();
    if (have >= price) {
        return true;
    }
    jPopupManager->Show(
        std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(WorthType::Hard, 0, price - have)), nullptr);
    return false;
}

bool SoukPanelMediator::IsFirstLocked(int slotId, std::size_t offered, engine::GameObject* anchor) {
    // Slot ids count from 1 and slots open in order, so with 3 slots offered only slot 4 may be
    // unlocked. A press on slot 5 gets the tooltip instead, provided there is a button to anchor
    // it to.
    if (slotId == static_cast<int>(offered) + 1) {
        return true;
    }
    if (SoukPanelView* view = ShownView(); view != nullptr && anchor != nullptr) {
        view->ShowPanelTooltip(Text(kUnlockPreviousSlot), *anchor);
    }
    return false;
}

void SoukPanelMediator::OnBuyTopProduct(SoukTopTradeItemView* row) {
    if (row == nullptr || !row->SlotOffer) {
        return;
    }
    // A copy, so the slot handed to the service does not change if a redraw gives the row a new
    // offer meanwhile.
    const SoukTopSlot slot = *row->SlotOffer;
    const int have = jPlayerResources->KeyCurrency();
    if (have < slot.Price) {
        jPopupManager->Show(
            std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(WorthType::Key, 0, slot.Price - have)),
            nullptr);
        return;
    }
    // A refusal ends the press here, and the row stays on sale.
    if (!jBazaarService->BuyTopSlotProduct(slot, row, RedrawOrDropOverlay())) {
        return;
    }
    SetOverlay(true);
    row->Done();
}

void SoukPanelMediator::OnUnlockTopSlot(SoukTopTradeItemView* row) {
    const SoukTopTradeline* line = jBazaarService->TopTradeline();
    if (row == nullptr || line == nullptr) {
        return;
    }
    ui::Button* unlock = row->UnlockSlotButton();
    // Order matters: a slot that is not next in line gets the tooltip, and the currency check,
    // which may open a popup, runs only for the one that is.
    if (!IsFirstLocked(row->SlotId, line->SlotOffers.size(),
                       unlock != nullptr ? &unlock->GetGameObject() : nullptr) ||
        !HasHardCurrencyFor(row->UnlockPrice)) {
        return;
    }
    // The popup can stay open while rows are destroyed, so the row is kept by reference object and
    // looked up again on the answer, not held as a raw pointer.
    const engine::ObjectRef<SoukTopTradeItemView> kept(row);
    ShowPopup(std::make_shared<PurchaseByPremiumPopupSettings>(row->UnlockPrice),
              [this, alive = m_alive, kept](PopupResult result) {
                  if (!*alive || result != PopupResult::Ok) {
                      return;
                  }
                  SoukTopTradeItemView* live = kept.Get();
                  // Price and position are not checked again after the confirmation; the service's
                  // answer decides, and the row changes only if it accepts.
                  if (live != nullptr && jBazaarService->UnlockTopSlot(live->SlotId, RedrawOrDropOverlay())) {
                      live->Done();
                  }
              });
}

void SoukPanelMediator::OnUnlockBottomSlot(SoukBottomTradeItemView* row) {
    const std::vector<SoukBottomOffer>* line = jBazaarService->BottomTradeline();
    if (row == nullptr || line == nullptr) {
        return;
    }
    ui::Button* unlock = row->UnlockSlotButton();
    if (!IsFirstLocked(row->SlotId, line->size(), unlock != nullptr ? &unlock->GetGameObject() : nullptr) ||
        !HasHardCurrencyFor(row->UnlockPrice)) {
        return;
    }
    const engine::ObjectRef<SoukBottomTradeItemView> kept(row);
    ShowPopup(std::make_shared<PurchaseByPremiumPopupSettings>(row->UnlockPrice), [this, alive = m_alive,
                                                                                   kept](PopupResult result) {
        SoukBottomTradeItemView* live = kept.Get();
        if (!*alive || result != PopupResult::Ok || live == nullptr) {
            return;
        }
        // Overlay and button are set before the request, so an answer given during the call finds
        // them in place and can undo both.
        SetOverlay(true);
        if (ui::Button* button = live->UnlockSlotButton()) {
            button->SetInteractable(false);
        }
        // The result is ignored: accepted or not, the button is released and the overlay dropped.
        // The callback does not redraw; a changed line shows with the next OnBazaarCreated().
        jBazaarService->UnlockBottomSlot(live->SlotId, [this, alive, kept](bool) {
            if (!*alive) {
                return;
            }
            if (SoukBottomTradeItemView* again = kept.Get(); again != nullptr && again->UnlockSlotButton()) {
                again->UnlockSlotButton()->SetInteractable(true);
            }
            SetOverlay(false);
        });
    });
}

void SoukPanelMediator::OnBuyBottomProduct(SoukBottomTradeItemView* row) {
    if (row == nullptr || !row->SlotOffer) {
        return;
    }
    const std::optional<Price> price = row->SlotOffer->GetPrice();
    // An offer without a price, or with a price of 0, counts as free and skips the means check.
    if (price && price->GetPriceValue() != 0 && !jPlayerResources->IsEnoughForBuy(&*price, true, nullptr)) {
        return;
    }
    ui::Button* buy = row->BuyProductButton();
    // Room is checked after the price and before the request, for the whole amount of the offer.
    // Confirming the popup opens the warehouse; the purchase is not resumed afterwards and needs a
    // new press.
    if (!jPlayerResources->IsCanPlaceToWarehouse(row->SlotOffer->ProductsAmount())) {
        ShowPopup(std::make_shared<NotEnoughSpacePopupSettings>(),
                  [this, alive = m_alive](PopupResult result) {
                      if (*alive && result == PopupResult::Ok) {
                          jShowWindowSignal->Dispatch(std::type_index(typeid(IWarehouseView)), std::any{});
                      }
                  });
        if (buy != nullptr) {
            buy->SetInteractable(true);
        }
        return;
    }
    SetOverlay(true);
    // Stops a second press from sending the same purchase again while the first is unanswered; the
    // callback releases the button whatever the result.
    if (buy != nullptr) {
        buy->SetInteractable(false);
    }
    const engine::ObjectRef<SoukBottomTradeItemView> kept(row);
    jBazaarService->BuyBottomProduct(row->SlotId, [this, alive = m_alive, kept](bool) {
        if (!*alive) {
            return;
        }
        if (SoukBottomTradeItemView* live = kept.Get(); live != nullptr && live->BuyProductButton()) {
            live->BuyProductButton()->SetInteractable(true);
        }
        SetOverlay(false);
    });
}

void SoukPanelMediator::OnBuyChest(BazaarChestView* chest) {
    if (chest == nullptr || !chest->LootBoxOffer) {
        return;
    }
    // Copied for the same reason as in OnBuyTopProduct(): the chest's own offer may be replaced by
    // a redraw.
    const BazaarLootBox box = *chest->LootBoxOffer;
    const int have = jPlayerResources->KeyCurrency();
    if (have < box.BoxPrice) {
        jPopupManager->Show(
            std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(WorthType::Key, 0, box.BoxPrice - have)),
            nullptr);
        return;
    }
    if (jBazaarService->BuyChests(box, chest, RedrawOrDropOverlay())) {
        chest->Done();
    }
}

void SoukPanelMediator::OnShuffle() {
    jSoundManager->Play(SfxSoundTypes::MadeShuffle, SoundChannel::SoundFX);
    SetOverlay(true);
    // Success and failure are treated alike, since this callback only has to lift the overlay; it
    // draws no offers itself.
    jBazaarService->ShuffleSouk([this, alive = m_alive](bool) {
        if (*alive) {
            SetOverlay(false);
        }
    });
}

}  // namespace fd
