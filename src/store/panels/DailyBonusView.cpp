/*
 * Builds the daily bonus panel and runs its grid as a pool of day items. The first m_shown
 * children of Content are the ones in use: AddItem takes the next child or creates one, and
 * ClearItems hides them all and starts the count again without destroying any. For each showing
 * the caller adds an item per day, gives it a state with UpdateItem and only then sets the scroll
 * position, which is worked out from the number of items. A press on the collect button passes
 * through OnCollectClick to the onCollect callback.
 */
#include "store/panels/DailyBonusView.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "contracts/ui/framework/UiColors.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PanelTemplateParts.h"

namespace fd {

namespace {

// Ties each state to the name of its child object. AddItem creates the children from this table
// and UpdateItem, ShownState and DayText find them through it, so a renamed state changes in all
// of them together.
constexpr std::array<std::pair<DailyBonusItemStateKind, std::string_view>, 3> kDailyBonusStates = {
    std::pair{DailyBonusItemStateKind::Completed, std::string_view("Completed")},
    std::pair{DailyBonusItemStateKind::Current, std::string_view("Current")},
    std::pair{DailyBonusItemStateKind::Next, std::string_view("Next")}};

void DailyBonusLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    PanelRect(parent, name, position, {100.0F, 30.0F}).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
}

void SetDailyBonusLabel(engine::GameObject& state, std::string_view name, const std::string& text) {
    engine::GameObject* part = state.FindChild(name);
    auto* label = part != nullptr ? part->GetComponent<ui::TextLabel>() : nullptr;
    if (label != nullptr) {
        label->SetText(text);
    }
}

}  // namespace

void BuildDailyBonusPanel(engine::GameObject& root) {
    auto& panel = root.AddComponent<ui::RectTransform>();
    panel.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    panel.SetSizeDelta({0.0F, 0.0F});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<engine::Animator>();
    root.AddComponent<DailyBonusView>();
    PanelRect(root, DailyBonusView::kContent, {0.0F, 60.0F}, {600.0F, 800.0F});
    PanelButton(root, DailyBonusView::kCollectButton, {0.0F, -460.0F}, {260.0F, 80.0F});
}

void DailyBonusView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    ClearItems();
}

// The items are cleared before the base class hides the panel, so ItemCount is already 0 while it
// does so. Clearing again later does no harm.
void DailyBonusView::Hide() {
    ClearItems();
    UIPanelView::Hide();
}

engine::GameObject* DailyBonusView::Content() const {
    return GetGameObject().FindChild(kContent);
}

// Content must exist, as it is dereferenced unchecked. A reused item keeps its old state, texts
// and place until UpdateItem is called for it.
engine::GameObject& DailyBonusView::AddItem() {
    engine::GameObject& content = *Content();
    const int index = m_shown++;
    if (static_cast<std::size_t>(index) < content.ChildCount()) {
        engine::GameObject& kept = content.GetChild(static_cast<std::size_t>(index));
        kept.SetActive(true);
        return kept;
    }
    // Index 7 falls in column 2 of row 1, so x = -240 + 240 = 0 and y = 330 - 130 = 200. Its
    // object is named Day8 after its place in the grid; the day number it displays comes from
    // UpdateItem and may differ.
    const float x = -240.0F + 120.0F * static_cast<float>(index % ItemsPerRow);
    const float y = 330.0F - 130.0F * static_cast<float>(index / ItemsPerRow);
    engine::GameObject& item =
        PanelRect(content, "Day" + std::to_string(index + 1), {x, y}, {110.0F, 120.0F});
    for (const auto& [kind, name] : kDailyBonusStates) {
        engine::GameObject& state = PanelRect(item, name, {0.0F, 0.0F}, {110.0F, 120.0F});
        DailyBonusLabel(state, "DayNum", {0.0F, 40.0F});
        DailyBonusLabel(state, "AwardCounter", {0.0F, -40.0F});
        PanelImage(state, "AwardIcon", {0.0F, 0.0F}, {60.0F, 60.0F});
        // All three states start off, so ShownState gives no value until the first UpdateItem.
        state.SetActive(false);
    }
    return item;
}

engine::GameObject* DailyBonusView::GetItem(int index) const {
    engine::GameObject* content = Content();
    // The limit is m_shown and not the child count, so a hidden item kept from an earlier showing
    // is not handed out.
    if (content == nullptr || index < 0 || index >= m_shown) {
        return nullptr;
    }
    return &content->GetChild(static_cast<std::size_t>(index));
}

void DailyBonusView::UpdateItem(engine::GameObject& item, DailyBonusItemStateKind state, int awardCount,
                                int dayNum, DailyBonusIconSize size) const {
    for (const auto& [kind, name] : kDailyBonusStates) {
        engine::GameObject* look = item.FindChild(name);
        if (look == nullptr) {
            continue;
        }
        // Turns on the wanted state and turns off the others, which leaves at most one active.
        // Only the active one gets new texts; the others keep stale ones that nobody sees.
        look->SetActive(kind == state);
        if (kind != state) {
            continue;
        }
        SetDailyBonusLabel(*look, "DayNum", dayLabel + " " + std::to_string(dayNum));
        SetDailyBonusLabel(*look, "AwardCounter", std::to_string(awardCount));
        if (engine::GameObject* icon = look->FindChild("AwardIcon")) {
            const float scale = size == DailyBonusIconSize::CrystallIcon ? 0.7F : 1.0F;
            icon->GetTransform().SetLocalScale({scale, scale, 0.0F});
        }
    }
}

// Looks at the state objects' own active flags, not the item's, so an item hidden by ClearItems
// still reports its last state. Go through GetItem to reach only items in use.
std::optional<DailyBonusItemStateKind> DailyBonusView::ShownState(const engine::GameObject& item) {
    for (const auto& [kind, name] : kDailyBonusStates) {
        const engine::GameObject* look = item.FindChild(name);
        if (look != nullptr && look->ActiveSelf()) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string DailyBonusView::DayText(const engine::GameObject& item) {
    for (const auto& [kind, name] : kDailyBonusStates) {
        const engine::GameObject* look = item.FindChild(name);
        const engine::GameObject* part =
            look != nullptr && look->ActiveSelf() ? look->FindChild("DayNum") : nullptr;
        const auto* label = part != nullptr ? part->GetComponent<ui::TextLabel>() : nullptr;
        if (label != nullptr) {
            return std::string(label->Text());
        }
    }
    return {};
}

void DailyBonusView::SetScrollPositionOnADay(int day) {
    // Index of the first item in the day's row: day 12 gives (11 / 5) * 5 = 10, as do days 11 to
    // 15.
    const int first = ((day - 1) / ItemsPerRow) * ItemsPerRow;
    const int rest = m_shown - ItemsPerRow;
    // With exactly one full row shown, rest is 0 and the integer division must be skipped.
    const int rows = rest == 0 ? 0 : first / rest;
    m_scroll = rows < 2
                   ? (MaxScrollPos - MinScrollPos) * static_cast<float>(std::min(1, 1 - rows)) + MinScrollPos
                   : MinScrollPos;
}

ui::Button* DailyBonusView::CollectButton() const {
    engine::GameObject* part = GetGameObject().FindChild(kCollectButton);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

void DailyBonusView::SetButtonInteractable(bool on) const {
    if (ui::Button* button = CollectButton()) {
        button->SetInteractable(on);
    }
}

bool DailyBonusView::ButtonInteractable() const {
    ui::Button* button = CollectButton();
    return button != nullptr && button->Interactable();
}

void DailyBonusView::OnCollectClick() {
    // Turned off before the callback runs, so a second press cannot start another collection. The
    // order matters: a callback that fails at once turns the button back on, and switching it off
    // afterwards would undo that.
    SetButtonInteractable(false);
    if (onCollect) {
        onCollect();
    }
}

void DailyBonusView::ClearItems() {
    if (engine::GameObject* content = Content()) {
        for (std::size_t index = 0; index < content->ChildCount(); ++index) {
            content->GetChild(index).SetActive(false);
        }
    }
    m_shown = 0;
}

}  // namespace fd
