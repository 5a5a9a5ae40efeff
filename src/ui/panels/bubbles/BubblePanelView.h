#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "contracts/ui/panels/IBubblePanelView.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/UIPanelView.h"

namespace fd::localization {
class TranslationTable;
}
namespace fd::ui {
class Button;
class Image;
class Label;
}  // namespace fd::ui
namespace fd::engine {
class GameObject;
}

namespace fd {

// The gift bubble panel: the claim, buy, close and go-to buttons, the claim label, the countdown
// ("TimeCounter" holding "TimeCounterText"), the price ("BuyButton/Icon" and "BuyButton/Price"),
// the counter folder image and the reward icons made from "RewardItem" under "RewardItems", all
// found by name. The close button hides the panel. Main thread only.
class BubblePanelView final : public engine::CloneableComponent<BubblePanelView, UIPanelView>,
                              public IBubblePanelView {
public:
    static constexpr std::string_view kClaimButton = "ClaimButton";
    static constexpr std::string_view kClaimText = "ClaimButton/Text";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kBuyIcon = "BuyButton/Icon";
    static constexpr std::string_view kBuyPrice = "BuyButton/Price";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kGoToButton = "GoToButton";
    static constexpr std::string_view kTimeCounter = "TimeCounter";
    static constexpr std::string_view kTimeCounterText = "TimeCounter/TimeCounterText";
    static constexpr std::string_view kCounterFolder = "CounterFolder";
    static constexpr std::string_view kRewardItems = "RewardItems";
    static constexpr std::string_view kRewardItem = "RewardItems/RewardItem";
    static constexpr const char* kClaimKey = "UICommon/EVENTS_CLAIM";

    BubblePanelView() = default;
    BubblePanelView(const BubblePanelView& other) : CloneableComponent(other), IBubblePanelView() {}

    void Inject(ioc::Injector& in) override;
    localization::TranslationTable* jTranslationTable = nullptr;

    std::optional<std::type_index> PanelKey() const override { return typeid(IBubblePanelView); }

    void Show() override;
    void Hide() override;
    void OnCloseButtonClick();

    // Hours, minutes and seconds of `seconds`, each at least two digits ("01:02:05").
    static std::string FormatTimeCounter(float seconds);
    void SetTimeCounter(float seconds);
    void EnableTimeCounter(bool enabled);
    void SetActive(bool active);
    void SetImage(std::size_t index, const ui::Sprite& sprite);
    void CreateRewardItem(const ui::Sprite& sprite);

    ui::Button* Claim() const;
    ui::Button* Buy() const;
    ui::Button* Close() const;
    ui::Button* GoTo() const;
    ui::Image* BuyIconImage() const;
    ui::Label* BuyIconPriceText() const;
    ui::Image* CounterFolder() const;
    // The countdown's group and its text, the claim label ("" without one).
    engine::GameObject* TimeCounterGroup() const;
    std::string TimeCounterText() const;
    std::string ClaimText() const;
    std::size_t RewardItemCount() const { return m_rewardItems; }

private:
    engine::GameObject* Child(std::string_view path) const;
    ui::Button* ButtonAt(std::string_view path) const;

    std::size_t m_rewardItems = 0;
    signals::ScopedConnection m_close;
};

}  // namespace fd
