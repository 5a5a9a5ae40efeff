/*
 * Switches the children of one order card on and off to form its looks, writes its labels, fires
 * its animator triggers and passes its button presses on as signals. The OnInit methods each set a
 * base look and connect or drop the button listeners, the special and caption methods then adjust
 * that look, and Clear hides the card for reuse. SpecialOrder and FarmOrder steer which children
 * are touched. Children are looked up by path at each call, and a missing one is skipped.
 */
#include "ui/panels/orderdesk/OrderView.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {
// Of the card's own fields a copy takes over only FarmOrder. The rest start at their defaults, so
// a clone has no listeners, no press lock and no special style until a look is set on it.
OrderView::OrderView(const OrderView& other) : CloneableComponent(other), FarmOrder(other.FarmOrder) {}

engine::GameObject* OrderView::Part(std::string_view path) const {
    return ui::FindDescendant(GetGameObject(), path);
}

bool OrderView::PartActive(std::string_view path) const {
    const engine::GameObject* part = Part(path);
    return part != nullptr && part->ActiveSelf();
}

// Sets only the child's own active flag. A child under an inactive parent stays unseen, which is
// why the timer folder is switched and not the timer label inside it.
void OrderView::SetPart(std::string_view path, bool active) {
    if (engine::GameObject* part = Part(path)) {
        part->SetActive(active);
    }
}

void OrderView::SetLabel(std::string_view path, const std::string& text) {
    if (engine::GameObject* part = Part(path)) {
        if (auto* label = part->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

std::string OrderView::ButtonText() const {
    const engine::GameObject* part = Part(kButtonText);
    const auto* label = part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
    // A missing child and a child without a label both read as an empty string, the same as a
    // label with no text.
    return label != nullptr ? label->Text() : std::string();
}

std::string OrderView::TimerText(bool special) const {
    const engine::GameObject* part = Part(special ? kTimerTextSpecial : kTimerText);
    const auto* label = part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

// ---- looks ----

void OrderView::OnInitNormalOrder() {
    SetPart(kRequirementsContainer, true);
    SetPart(kRewardsContainer, true);
    SetPart(kSkipButton, true);
    SetPart(kIconWait, false);
    if (FarmOrder) {
        SetPart(kRewardText, true);
    }
    // Each look ends by settling the listeners: the normal, claimable and cooldown looks connect
    // them, the inactive look drops them.
    AddListeners(true);
}

void OrderView::OnInitClaimableOrder() {
    SetPart(kRewardsContainer, true);
    SetPart(kSkipButton, false);
    SetPart(kIconWait, false);
    if (FarmOrder) {
        SetPart(kRewardText, true);
    }
    SetPart(kClaimableBg, true);
    SetPart(kTextClaim, true);
    SetPart(kNotificationClaim, true);
    SetPart(kSendEnabled, true);
    AddListeners(true);
}

void OrderView::OnInitCooldownOrder() {
    // On a farm card the rewards row stays visible during the cooldown, while other cards hide it
    // here. SetSpecialStyleCooldown can bring it back.
    SetPart(kRewardsContainer, FarmOrder);
    SetPart(kSkipButton, false);
    SetPart(kIconWait, true);
    if (FarmOrder) {
        SetPart(kRewardText, true);
        SetPart(kBgCooldown, true);
    } else {
        SetPart(kBgOrderRegular, true);
    }
    SetPart(kSendEnabled, true);
    SetPart(kTextCooldown, true);
    SetPart(kTimerFolder, true);
    SetPart(kButtonPriceIcon, true);
    // The main button stays live while the card cools down, since a press can then buy the end of
    // the wait.
    AddListeners(true);
}

void OrderView::OnInitInactiveOrder() {
    SetPart(kRewardsContainer, false);
    SetPart(kSkipButton, false);
    SetPart(kIconWait, false);
    if (FarmOrder) {
        SetPart(kRewardText, false);
        SetPart(kBgCooldown, false);
    } else {
        SetPart(kBgOrderRegular, false);
    }
    SetPart(kSendEnabled, false);
    SetPart(kTextCooldown, false);
    SetPart(kTimerFolder, false);
    SetPart(kButtonPriceIcon, false);
    SetPart(kBgOrderInactive, true);
    SetPart(kIconInactive, true);
    SetPart(kTextInactive, true);
    // With the listeners dropped, clicks on an inactive card's buttons reach neither OnClickSend
    // nor OnClickSkipOrder.
    AddListeners(false);
}

void OrderView::Clear() {
    SetPart(kRequirementsContainer, false);
    SetPart(kRewardsContainer, false);
    SetPart(kSkipButton, false);
    SetPart(kIconWait, false);
    SetPart(kTextCooldown, false);
    SetPart(kTimerFolder, false);
    SetPart(kButtonPriceIcon, false);
    if (FarmOrder) {
        for (std::string_view part : {kRewardText, kClaimableBg, kTextClaim, kNotificationClaim, kBgCooldown,
                                      kSkipOrderText, kNextOrderText, kNextWaitOrderText}) {
            SetPart(part, false);
        }
    } else {
        for (std::string_view part : {kBgOrderInactive, kIconInactive, kTextInactive}) {
            SetPart(part, false);
        }
    }
    for (std::string_view part : {kSendDisabled, kBgOrderReady, kIconReady}) {
        SetPart(part, false);
    }
    // The special children are hidden only when the flag is set, so whatever shows them has to set
    // SpecialOrder too, as both special style methods do.
    if (SpecialOrder) {
        for (std::string_view part :
             {kBgOrderSpecial, kTextCooldownSpecial, kTimerFolderSpecial, kKnobSpecial}) {
            SetPart(part, false);
        }
        // From here SetTime writes to the regular timer again.
        SpecialOrder = false;
    }
    AddListeners(false);
    // The card object itself goes inactive as well, and no look in this class turns it back on.
    // Whoever reuses the card has to activate it.
    GetGameObject().SetActive(false);
}

void OrderView::SetSpecialStyle() {
    SpecialOrder = true;
    SetPart(kBgOrderSpecial, true);
    SetPart(kKnobSpecial, true);
}

// Call this after OnInitCooldownOrder: it swaps the regular cooldown text and timer, which that
// method turns on, for the special ones. In the reverse order both timers would show.
void OrderView::SetSpecialStyleCooldown() {
    SpecialOrder = true;
    for (std::string_view part :
         {kBgOrderSpecial, kTextCooldownSpecial, kTimerFolderSpecial, kRewardsContainer, kKnobSpecial}) {
        SetPart(part, true);
    }
    for (std::string_view part : {kTextCooldown, kTimerFolder, kSkipButton}) {
        SetPart(part, false);
    }
}

// Puts the skip caption in place of the reward caption. It has to follow the OnInit call, because
// the farm looks for normal, claimable and cooling orders turn the reward caption on again.
void OrderView::SetSkipOrderText() {
    if (FarmOrder) {
        SetPart(kSkipOrderText, true);
        SetPart(kRewardText, false);
    }
}

void OrderView::SetNextOrderText() {
    if (FarmOrder) {
        SetPart(kNextWaitOrderText, true);
        SetPart(kNextOrderText, true);
        SetPart(kRewardText, false);
    }
}

// ---- setters ----

void OrderView::SetTime(const std::string& timeLeft) {
    // The flag picks the label, so the special style must be set before the time is written, or
    // the text lands in the regular timer.
    SetLabel(SpecialOrder ? kTimerTextSpecial : kTimerText, timeLeft);
}

void OrderView::SetButtonText(const std::string& text) {
    SetLabel(kButtonText, text);
}

void OrderView::SetPriceIcon(bool visible) {
    SetPart(kButtonPriceIcon, visible);
}

void OrderView::SetSpecialRewardText(const std::string& text) {
    SetLabel(kRewardTextLabel, text);
}

void OrderView::SetSpecialRewardLabel(const std::string& text) {
    SetLabel(kLabelCd, text);
}

// The ready and the regular background exclude each other, so one call with the current value is
// enough to move between them either way.
void OrderView::SetOrderReadyBackGround(bool ready) {
    SetPart(kBgOrderReady, ready);
    SetPart(kIconReady, ready);
    SetPart(kBgOrderRegular, !ready);
}

void OrderView::SetSkipOrderButtonVisibility(bool visible) {
    SetPart(kSkipButton, visible);
}

// ---- animations ----

void OrderView::SetTrigger(std::string_view trigger) {
    // The animator is looked for on the card's own object, not on its children. Without one the
    // trigger is dropped and the card changes at once, with no animation.
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

void OrderView::PlayAnimationAppear() {
    SetTrigger("Appear");
}

void OrderView::DisappearAnimation() {
    SetTrigger("DisAppear");
}

void OrderView::Disappear() {
    SetTrigger("DisAppear");
}

// ---- presses ----

double OrderView::Now() const {
    const engine::Engine* engine = GetEngine();
    // A card without an engine reads time 0. That is still past the initial block time of -1, so
    // its first press goes through.
    return engine != nullptr ? engine->Time().time : 0.0;
}

void OrderView::OnClickSend() {
    const double now = Now();
    // A press at 10.0 blocks until 11.0. One at 10.6 is ignored and does not extend the lock, and
    // one at exactly 11.0 passes, because the comparison is strict.
    if (now < m_buttonBlockedUntil) {
        return;
    }
    // The lock is set before the dispatch, so a press raised from inside a listener is already
    // ignored.
    m_buttonBlockedUntil = now + kButtonLockSeconds;
    m_onSend.Dispatch(*this);
}

void OrderView::OnClickSkipOrder() {
    // The skip button has no lock, so each press is dispatched.
    m_onSkip.Dispatch(*this);
}

void OrderView::AddListeners(bool add) {
    // Old connections go first, so a card that moves from one look to another without Clear still
    // reports each click once.
    m_sendClick.Disconnect();
    m_skipClick.Disconnect();
    if (!add) {
        return;
    }
    if (engine::GameObject* send = SendButton()) {
        if (auto* button = send->GetComponent<ui::Button>()) {
            m_sendClick = button->OnClick().AddListener([this] { OnClickSend(); });
        }
    }
    if (engine::GameObject* skip = SkipButton()) {
        if (auto* button = skip->GetComponent<ui::Button>()) {
            m_skipClick = button->OnClick().AddListener([this] { OnClickSkipOrder(); });
        }
    }
}

}  // namespace fd
