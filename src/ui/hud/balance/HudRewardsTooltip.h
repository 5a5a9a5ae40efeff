#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/framework/UIPanelView.h"

namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class IIconProvider;
class Reward;
class RewardsContainer;

// One line of the rewards tooltip: an icon under kProductRoot and "x" with the count in kCount.
class RewardTooltipItem final : public engine::CloneableComponent<RewardTooltipItem> {
public:
    static constexpr std::string_view kCount = "Count";
    static constexpr std::string_view kProductRoot = "ProductRoot";

    RewardTooltipItem() = default;
    // A copy shows nothing of the line it was copied from until it is initialised.
    RewardTooltipItem(const RewardTooltipItem& other) : CloneableComponent(other) {}

    // Writes "x<count>" and makes a copy of `iconTemplate` under the product root (none: no icon).
    void Initialize(const engine::GameObject* iconTemplate, int count);

    std::string CountText() const;
    // The template the icon was made from, and the icon made; none without an icon.
    const engine::GameObject* IconTemplate() const { return m_iconTemplate; }
    engine::GameObject* SpawnedProduct() const { return _spawnedProduct.Get(); }

private:
    engine::GameObject* Part(std::string_view name) const;

    engine::ObjectRef<engine::GameObject> _spawnedProduct;
    const engine::GameObject* m_iconTemplate = nullptr;
};

// A small tooltip that lists one reward record under a title: a line for the coins (Soft), one
// for the premium coins (Hard), then one per product of the record's products (Materials), each
// with its icon from the rewards container and its count. Keys are not listed. A products text
// that does not read gives no product lines and is logged.
//
// Its parts, found by name: the label kTitle, the lines' parent kGrid and the line template
// kItemTemplate (a RewardTooltipItem, kept switched off). The icons come from the rewards
// container set with SetRewardsContainer, else from the icon provider's. Show switches its object
// on and shows the panel; Hide removes the lines, hides the panel and switches the object off.
// Main thread only.
class HudRewardsTooltip final : public engine::CloneableComponent<HudRewardsTooltip, UIPanelView> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kGrid = "Grid";
    static constexpr std::string_view kItemTemplate = "ItemTemplate";
    static constexpr std::string_view kUnreadableProducts =
        "[HudRewardsTooltip] The reward's products do not read; no product is listed: ";

    HudRewardsTooltip() = default;
    // A copy has no lines of its own yet.
    HudRewardsTooltip(const HudRewardsTooltip& other) : CloneableComponent(other) {}
    ~HudRewardsTooltip() override;

    void Inject(ioc::Injector& in) override;
    // When bound: the rewards container of the icons.
    IIconProvider* jIconProvider = nullptr;

    void SetRewardsContainer(const RewardsContainer* container) { _rewardsContainer = container; }

    void Title(std::string_view text);
    std::string TitleText() const;
    void Show() override;
    void Hide() override;
    // Replaces the lines by those of `rewards`.
    void SetRewards(const Reward& rewards);

    const std::vector<RewardTooltipItem*>& Items() const { return _items; }

private:
    engine::GameObject* Part(std::string_view name) const;
    const RewardsContainer* Container() const;
    void AddItem(const engine::GameObject* iconTemplate, int count);
    void ClearItems();

    const RewardsContainer* _rewardsContainer = nullptr;
    std::vector<RewardTooltipItem*> _items;
};

// Builds the tooltip's layout under `root` (which gets the HudRewardsTooltip); switched off.
void BuildHudRewardsTooltip(engine::GameObject& root);
// Registers that layout as the template "HudRewardsTooltip".
void RegisterHudRewardsTooltipTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
