/*
 * Lists a reward as rows of icon and count under a title. SetRewards clears the old rows, reads
 * the reward's type flags and hands an icon template and a count to AddItem, which copies the
 * hidden row template into the grid and lets RewardTooltipItem fill it in. BuildHudRewardsTooltip
 * creates the named parts that these methods look up, so the names must match. A missing part is
 * tolerated: the text or row concerned is left out.
 */
#include "ui/hud/balance/HudRewardsTooltip.h"

#include <map>
#include <optional>
#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/Rewards.h"

namespace fd {

namespace {

// True when the two share a bit. With flags 5 (bits 4 and 1), a flag of 4 gives 4 and passes,
// while a flag of 2 gives 0 and fails.
bool Has(ResourcesType flags, ResourcesType flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace

// ---- RewardTooltipItem ----

engine::GameObject* RewardTooltipItem::Part(std::string_view name) const {
    return ui::FindDescendant(GetGameObject(), name);
}

// May be called again on the same row: the earlier icon is destroyed and its reference dropped
// before a new one is made, so a null template leaves the row with no icon instead of the old one.
void RewardTooltipItem::Initialize(const engine::GameObject* iconTemplate, int count) {
    if (engine::GameObject* label = Part(kCount)) {
        if (auto* text = label->GetComponent<ui::Label>()) {
            text->SetText("x" + std::to_string(count));
        }
    }
    engine::Destroy(_spawnedProduct.Get());
    _spawnedProduct = {};
    m_iconTemplate = iconTemplate;
    if (iconTemplate != nullptr) {
        _spawnedProduct = engine::Instantiate(*iconTemplate, Part(kProductRoot));
    }
}

std::string RewardTooltipItem::CountText() const {
    const engine::GameObject* label = Part(kCount);
    const auto* text = label != nullptr ? label->GetComponent<ui::Label>() : nullptr;
    return text != nullptr ? text->Text() : std::string();
}

// ---- HudRewardsTooltip ----

HudRewardsTooltip::~HudRewardsTooltip() = default;

void HudRewardsTooltip::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jIconProvider);
}

engine::GameObject* HudRewardsTooltip::Part(std::string_view name) const {
    return ui::FindDescendant(GetGameObject(), name);
}

// A container set by hand wins over the provider's. The choice is made on every call, so a change
// of either is used by the next SetRewards; rows already built keep their icons.
const RewardsContainer* HudRewardsTooltip::Container() const {
    if (_rewardsContainer != nullptr) {
        return _rewardsContainer;
    }
    return jIconProvider != nullptr ? jIconProvider->Rewards() : nullptr;
}

void HudRewardsTooltip::Title(std::string_view text) {
    if (engine::GameObject* title = Part(kTitle)) {
        if (auto* label = title->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

std::string HudRewardsTooltip::TitleText() const {
    const engine::GameObject* title = Part(kTitle);
    const auto* label = title != nullptr ? title->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

void HudRewardsTooltip::Show() {
    GetGameObject().SetActive(true);
    UIPanelView::Show();
}

void HudRewardsTooltip::Hide() {
    ClearItems();
    UIPanelView::Hide();
    GetGameObject().SetActive(false);
}

void HudRewardsTooltip::SetRewards(const Reward& rewards) {
    ClearItems();
    const RewardsContainer* container = Container();
    // Without a container the lookup is skipped and the icon is null; the row is still added and
    // shows its count alone.
    const auto icon = [container](auto&& lookup) -> const engine::GameObject* {
        return container != nullptr ? lookup(*container) : nullptr;
    };
    // The flag decides, not the amount: a reward flagged Soft with a count of 0 still gets a row
    // reading x0.
    if (Has(rewards.Type(), ResourcesType::Soft)) {
        AddItem(icon([](const RewardsContainer& c) {
                    return c.GetViewOfPriceType(static_cast<int>(PriceType::Soft));
                }),
                rewards.softCurrencyCount);
    }
    if (Has(rewards.Type(), ResourcesType::Hard)) {
        AddItem(icon([](const RewardsContainer& c) {
                    return c.GetViewOfPriceType(static_cast<int>(PriceType::Hard));
                }),
                rewards.hardCurrencyCount);
    }
    // An empty products text ends here without a warning; only text that GetParsedRewards rejects
    // is logged below.
    if (!Has(rewards.Type(), ResourcesType::Materials) || rewards.resourcesRewardRaw.empty()) {
        return;
    }
    const std::optional<std::map<int, int>> products = rewards.GetParsedRewards();
    if (!products.has_value()) {
        FD_LOG_WARNING(LoggingChannel::Ui, std::string(kUnreadableProducts) + rewards.resourcesRewardRaw);
        return;
    }
    // The map iterates by ascending product id, so products 7 (count 2) and 3 (count 5) are listed
    // as x5 for 3, then x2 for 7, whatever their order in the text.
    for (const auto& [productId, count] : *products) {
        const int id = productId;
        AddItem(icon([id](const RewardsContainer& c) { return c.GetViewOfProduct(id); }), count);
    }
}

void HudRewardsTooltip::AddItem(const engine::GameObject* iconTemplate, int count) {
    engine::GameObject* lineTemplate = Part(kItemTemplate);
    engine::GameObject* grid = Part(kGrid);
    if (lineTemplate == nullptr || grid == nullptr) {
        return;
    }
    engine::GameObject* line = engine::Instantiate(*lineTemplate, grid);
    auto* item = line != nullptr ? line->GetComponent<RewardTooltipItem>() : nullptr;
    if (item == nullptr) {
        // A copy without the row component could not be tracked in _items, so ClearItems would
        // never remove it from the grid.
        engine::Destroy(line);
        return;
    }
    line->SetActive(true);
    item->Initialize(iconTemplate, count);
    _items.push_back(item);
}

void HudRewardsTooltip::ClearItems() {
    for (RewardTooltipItem* item : _items) {
        engine::Destroy(&item->GetGameObject());
    }
    // The rows were destroyed through these raw pointers, so the list is emptied at once to keep
    // later calls from using them.
    _items.clear();
}

// ---- the template ----

void BuildHudRewardsTooltip(engine::GameObject& root) {
    if (root.GetComponent<ui::RectTransform>() == nullptr) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({260.0f, 200.0f});
    }
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.GetComponent<ui::Image>()->SetRaycastTarget(false);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<HudRewardsTooltip>();
    engine::GameObject& title = PanelRect(root, HudRewardsTooltip::kTitle, {0.0f, 80.0f}, {240.0f, 30.0f});
    title.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    engine::GameObject& grid = PanelRect(root, HudRewardsTooltip::kGrid, {0.0f, -20.0f}, {240.0f, 150.0f});
    grid.AddComponent<ui::VerticalLayoutGroup>().SetSpacing(4.0f);
    // The row template hangs under the root, not under the grid, so the grid holds nothing but the
    // rows that AddItem makes.
    engine::GameObject& line =
        PanelRect(root, HudRewardsTooltip::kItemTemplate, {0.0f, 0.0f}, {240.0f, 40.0f});
    line.AddComponent<RewardTooltipItem>();
    PanelRect(line, RewardTooltipItem::kProductRoot, {-60.0f, 0.0f}, {36.0f, 36.0f});
    engine::GameObject& count = PanelRect(line, RewardTooltipItem::kCount, {40.0f, 0.0f}, {120.0f, 30.0f});
    count.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    line.SetActive(false);
    root.SetActive(false);
}

void RegisterHudRewardsTooltipTemplate(assets::TemplateRegistry& registry) {
    const std::string name = "HudRewardsTooltip";
    if (!registry.Has(name)) {
        registry.Register(name, &BuildHudRewardsTooltip);
    }
}

}  // namespace fd
