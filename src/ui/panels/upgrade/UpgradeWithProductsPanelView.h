#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "ui/panels/BuildingPanelView.h"

namespace fd::ui {
class Button;
class Image;
}  // namespace fd::ui

namespace fd {

class DragReceiver;
class DraggableUpgradeItem;
class IDraggableItem;
class SpecialItemsTooltip;

// The icons of an upgrade's reward line by the kind of building it rewards; the default for every
// other kind.
class UpgradeRewardIcons {
public:
    ui::Sprite _defaultIcon;
    std::map<std::type_index, ui::Sprite> _rewardIcons;

    const ui::Sprite& GetIcon(std::type_index type) const {
        const auto found = _rewardIcons.find(type);
        return found != _rewardIcons.end() ? found->second : _defaultIcon;
    }
};

// The panel that finishes a building's upgrade with products: the building's name, the reward line
// (an icon and "+N"), the delivered share on the bar ("38%"), the player's bricks for the live
// event's building, one slot card per asked product and the area cards are dropped on (it takes
// rays only while a card is dragged). A card put on the area raises ItemReceived. Its own product
// tooltip ("ProductGoToTooltip") shows a card's product.
//
// Its parts, found by name: the labels "BuildingName", "Rewards/RewardAmount", "Lantern/Amount" and
// "ProgressText", the image "Rewards/Icon", the objects "Rewards", "Lantern" and "SupplyInfo", the
// slider "ProgressBar", the image "DropArea" with its DragReceiver, the tooltip
// "ProductGoToTooltip", the slots under "Slots" (each slot holds its card) and "CloseButton".
// Main thread only.
class UpgradeWithProductsPanelView final
    : public engine::CloneableComponent<UpgradeWithProductsPanelView, BuildingPanelView<>>,
      public IUpgradeWithProductsPanelView {
public:
    static constexpr std::string_view kBuildingName = "BuildingName";
    static constexpr std::string_view kRewards = "Rewards";
    static constexpr std::string_view kRewardAmount = "Rewards/RewardAmount";
    static constexpr std::string_view kRewardIcon = "Rewards/Icon";
    static constexpr std::string_view kLantern = "Lantern";
    static constexpr std::string_view kLanternAmount = "Lantern/Amount";
    static constexpr std::string_view kSupplyInfo = "SupplyInfo";
    static constexpr std::string_view kProgressBar = "ProgressBar";
    static constexpr std::string_view kProgressText = "ProgressText";
    static constexpr std::string_view kDropArea = "DropArea";
    static constexpr std::string_view kTooltip = "ProductGoToTooltip";
    static constexpr std::string_view kSlots = "Slots";
    static constexpr std::string_view kCloseButton = "CloseButton";

    UpgradeWithProductsPanelView() = default;
    UpgradeWithProductsPanelView(const UpgradeWithProductsPanelView& other)
        : CloneableComponent(other),
          IUpgradeWithProductsPanelView(),
          _upgradeRewardIcons(other._upgradeRewardIcons) {}

    UpgradeRewardIcons _upgradeRewardIcons;

    // A card was put on the drop area.
    signals::Signal<DraggableUpgradeItem*> ItemReceived;

    std::optional<std::type_index> PanelKey() const override { return typeid(IUpgradeWithProductsPanelView); }
    void Show() override;
    void Hide() override;

    std::vector<DraggableUpgradeItem*> UpgradeItems() const;
    DragReceiver* GetDragReceiver() const;
    ui::Image* DragReceiverImage() const;
    SpecialItemsTooltip* ProductGoToTooltip() const;
    engine::GameObject* SupplyInfoPanel() const;
    ui::Button* CloseButton() const;

    void NeedToShowRewards(bool shown);
    void PanelTitle(const std::string& title);
    void NewPopulationCount(const std::string& text);
    void EnableLanternsCounter(bool enable);
    void SetBrickAmount(int amount);
    void SetIcon(std::type_index type);
    // The delivered share (0..1) on the bar and as a rounded percentage ("38%").
    void SetProgressBarValue(float share);

    std::string ProgressText() const;
    std::string RewardText() const;
    bool RewardsShown() const;

private:
    void ObjectReceived(IDraggableItem* item);
    void SetText(std::string_view path, const std::string& text) const;

    signals::ConnectionGroup m_receiver;
};

}  // namespace fd
