#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <typeindex>

#include "platform/engine/Component.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
}

namespace fd {

class DailyBonusData;

// The three looks of a day item.
enum class DailyBonusItemStateKind { Completed, Current, Next };

enum class DailyBonusIconSize { CrystallIcon = 1, GeneralIcon = 2 };

// The daily bonus panel: a grid of day items under "Content" (each "Day<n>" with the state
// objects "Completed", "Current" and "Next", each with its "DayNum" and "AwardCounter" labels and
// its "AwardIcon"), the "CollectButton" and the grid's vertical scroll position. The items are
// kept and reused from one showing to the next. Its template is built in code. Main thread only.
class DailyBonusView final : public engine::CloneableComponent<DailyBonusView, UIPanelView> {
public:
    static constexpr float MaxScrollPos = 1.1F;
    static constexpr float MinScrollPos = -0.1F;
    static constexpr int ItemsPerRow = 5;
    static constexpr std::string_view kCollectButton = "CollectButton";
    static constexpr std::string_view kContent = "Content";

    DailyBonusView() = default;
    DailyBonusView(const DailyBonusView& other) : CloneableComponent(other) {}
    std::optional<std::type_index> PanelKey() const override { return typeid(DailyBonusView); }

    void Initialize(const std::any& param) override;
    void Hide() override;

    // Appends a day item (a kept one when there is one) and returns it.
    engine::GameObject& AddItem();
    // The shown item at that index, or null.
    engine::GameObject* GetItem(int index) const;
    int ItemCount() const { return m_shown; }
    // Shows one state of an item with its day number, award count and icon size.
    void UpdateItem(engine::GameObject& item, DailyBonusItemStateKind state, int awardCount, int dayNum,
                    DailyBonusIconSize size) const;
    // The state an item shows, for tests and scripts.
    static std::optional<DailyBonusItemStateKind> ShownState(const engine::GameObject& item);
    static std::string DayText(const engine::GameObject& item);

    void SetScrollPositionOnADay(int day);
    float ScrollPosition() const { return m_scroll; }
    void SetButtonInteractable(bool on) const;
    bool ButtonInteractable() const;
    ui::Button* CollectButton() const;
    // The collect button's action: the button is turned off, then onCollect runs.
    void OnCollectClick();
    void ClearItems();

    std::function<void()> onCollect;
    // The translated "DAILYBONUS_ITEM_LABEL_DAY" text before each day number.
    std::string dayLabel = "Day";

private:
    engine::GameObject* Content() const;

    int m_shown = 0;
    float m_scroll = MaxScrollPos;
};

// Builds the panel's template.
void BuildDailyBonusPanel(engine::GameObject& root);

}  // namespace fd
