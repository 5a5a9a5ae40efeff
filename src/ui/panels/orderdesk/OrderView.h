#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

// The sort key of an order card: claimable, every requirement met, some met, none met, cooling.
enum class OrderDisplayPriority : std::int32_t { First = 0, Second = 1, Third = 2, Fourth = 3, Fifth = 4 };

// One card of the order desk panels: a requirements row, a rewards row, the main button (send,
// claim or buy the end of a cooldown) with its label and price icon, the skip button, the timer
// labels and the backgrounds, icons and captions of its looks, all children of the card found by
// the names below. The card only switches them; the mediator fills it and decides what a press
// means. The main button locks itself for a second after a press. The farm panel's card sets
// FarmOrder, which enables the farm captions. Main thread only.
class OrderView final : public engine::CloneableComponent<OrderView, ioc::View> {
public:
    static constexpr std::string_view kRequirementsContainer = "Requirements";
    static constexpr std::string_view kRewardsContainer = "Rewards";
    static constexpr std::string_view kSendButton = "SendButton";
    static constexpr std::string_view kButtonText = "SendButton/Label";
    static constexpr std::string_view kButtonPriceIcon = "SendButton/PriceIcon";
    static constexpr std::string_view kSkipButton = "SkipButton";
    static constexpr std::string_view kSendEnabled = "SendEnabled";
    static constexpr std::string_view kSendDisabled = "SendDisabled";
    static constexpr std::string_view kRequirementTemplate = "RequirementTemplate";
    static constexpr std::string_view kRewardTemplate = "RewardTemplate";
    static constexpr std::string_view kTimerText = "TimerFolder/Timer";
    static constexpr std::string_view kTimerTextSpecial = "TimerFolderSpecial/Timer";
    static constexpr std::string_view kTimerFolder = "TimerFolder";
    static constexpr std::string_view kTimerFolderSpecial = "TimerFolderSpecial";
    static constexpr std::string_view kRewardTextLabel = "RewardTextLabel";
    static constexpr std::string_view kLabelCd = "LabelCd";
    static constexpr std::string_view kTextCooldown = "TextCooldown";
    static constexpr std::string_view kTextCooldownSpecial = "TextCooldownSpecial";
    static constexpr std::string_view kIconWait = "IconWait";
    static constexpr std::string_view kIconReady = "IconReady";
    static constexpr std::string_view kBgOrderReady = "BgOrderReady";
    static constexpr std::string_view kBgOrderRegular = "BgOrderRegular";
    static constexpr std::string_view kBgOrderSpecial = "BgOrderSpecial";
    static constexpr std::string_view kBgOrderInactive = "BgOrderInactive";
    static constexpr std::string_view kBgCooldown = "BgCooldown";
    static constexpr std::string_view kClaimableBg = "ClaimableBg";
    static constexpr std::string_view kIconInactive = "IconInactive";
    static constexpr std::string_view kTextInactive = "TextInactive";
    static constexpr std::string_view kTextClaim = "TextClaim";
    static constexpr std::string_view kNotificationClaim = "NotificationClaim";
    static constexpr std::string_view kRewardText = "RewardText";
    static constexpr std::string_view kSkipOrderText = "SkipOrderText";
    static constexpr std::string_view kNextOrderText = "NextOrderText";
    static constexpr std::string_view kNextWaitOrderText = "NextWaitOrderText";
    static constexpr std::string_view kKnobSpecial = "KnobSpecial";
    // Every child the looks switch, for the card template.
    static constexpr std::string_view kSwitchedParts[] = {kRequirementsContainer,
                                                          kRewardsContainer,
                                                          kSendEnabled,
                                                          kSendDisabled,
                                                          kTimerFolder,
                                                          kTimerFolderSpecial,
                                                          kTextCooldown,
                                                          kTextCooldownSpecial,
                                                          kIconWait,
                                                          kIconReady,
                                                          kBgOrderReady,
                                                          kBgOrderRegular,
                                                          kBgOrderSpecial,
                                                          kBgOrderInactive,
                                                          kBgCooldown,
                                                          kClaimableBg,
                                                          kIconInactive,
                                                          kTextInactive,
                                                          kTextClaim,
                                                          kNotificationClaim,
                                                          kRewardText,
                                                          kSkipOrderText,
                                                          kNextOrderText,
                                                          kNextWaitOrderText,
                                                          kKnobSpecial};
    // The seconds the main button stays locked after a press.
    static constexpr double kButtonLockSeconds = 1.0;

    OrderView() = default;
    OrderView(const OrderView& other);

    bool FarmOrder = false;
    bool SpecialOrder = false;
    bool PlayAppearAnimation = false;
    OrderDisplayPriority DisplayPriority = OrderDisplayPriority::First;
    // A number unique among the cards of its panel, given by the panel when it makes the card (a
    // copy starts at 0).
    int Id = 0;

    signals::Signal<OrderView&>& OnSendButtonClicked() { return m_onSend; }
    signals::Signal<OrderView&>& OnSkipButtonClicked() { return m_onSkip; }

    engine::GameObject* RequirementsContainer() const { return Part(kRequirementsContainer); }
    engine::GameObject* RewardsContainer() const { return Part(kRewardsContainer); }
    engine::GameObject* SendButton() const { return Part(kSendButton); }
    engine::GameObject* SkipButton() const { return Part(kSkipButton); }
    engine::GameObject* SendEnabled() const { return Part(kSendEnabled); }
    engine::GameObject* SendDisabled() const { return Part(kSendDisabled); }
    engine::GameObject* RequirementTemplate() const { return Part(kRequirementTemplate); }
    engine::GameObject* RewardTemplate() const { return Part(kRewardTemplate); }
    // The child at `path` (names separated by '/'), or null.
    engine::GameObject* Part(std::string_view path) const;
    // Whether the child at `path` is there and active itself.
    bool PartActive(std::string_view path) const;
    std::string ButtonText() const;
    std::string TimerText(bool special) const;

    // Looks.
    void OnInitNormalOrder();
    void OnInitClaimableOrder();
    void OnInitCooldownOrder();
    void OnInitInactiveOrder();
    void Clear();
    void SetSpecialStyle();
    void SetSpecialStyleCooldown();
    void SetSkipOrderText();
    void SetNextOrderText();

    void SetTime(const std::string& timeLeft);
    void SetButtonText(const std::string& text);
    void SetPriceIcon(bool visible);
    void SetSpecialRewardText(const std::string& text);
    void SetSpecialRewardLabel(const std::string& text);
    void SetOrderReadyBackGround(bool ready);
    void SetSkipOrderButtonVisibility(bool visible);

    void PlayAnimationAppear();
    void DisappearAnimation();
    void Disappear();

    // The presses of the main and the skip button.
    void OnClickSend();
    void OnClickSkipOrder();
    void AddListeners(bool add);

private:
    void SetPart(std::string_view path, bool active);
    void SetLabel(std::string_view path, const std::string& text);
    void SetTrigger(std::string_view trigger);
    double Now() const;

    double m_buttonBlockedUntil = -1.0;
    signals::Signal<OrderView&> m_onSend;
    signals::Signal<OrderView&> m_onSkip;
    signals::ScopedConnection m_sendClick;
    signals::ScopedConnection m_skipClick;
};

}  // namespace fd
