#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "contracts/store/ITheEventService.h"
#include "platform/engine/Component.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
}

namespace fd {

// The live event panel: the daily tab with one column a day ("Common<day>" and "Premium<day>"
// buttons, each with its "Glow", "Check" and "Lock" marks and its "Amount"), its progress bar
// value, and the timeline tab with one item a stage ("Stage<day>" with its "ClaimButton",
// "GoToButton" and "Check"; a collapsed item hides its buttons); the tab buttons "DailyTabButton"
// and "TimelineTabButton" with their "Notice" marks, the "TimeLeft" and "Bricks" labels, the season
// pass's "BuyQueltPassButton" and "QueltPassLabel", and the "CloseButton". Its template is built in code for
// kDays days. Main thread only.
class TheEventPanelView final : public engine::CloneableComponent<TheEventPanelView, UIPanelView>,
                                public ITheEventPanelView {
public:
    static constexpr int kDays = 7;
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kDailyTab = "DailyTab";
    static constexpr std::string_view kTimelineTab = "TimelineTab";
    static constexpr std::string_view kDailyTabButton = "DailyTabButton";
    static constexpr std::string_view kTimelineTabButton = "TimelineTabButton";
    static constexpr std::string_view kBuyQueltPassButton = "BuyQueltPassButton";
    static constexpr std::string_view kQueltPassLabel = "QueltPassLabel";
    // The shader value the timeline's scroll is handed to.
    static constexpr std::string_view kScrollPositionGlobal = "_Scroll_Position";

    TheEventPanelView() = default;
    TheEventPanelView(const TheEventPanelView& other) : CloneableComponent(other), ITheEventPanelView() {}
    std::optional<std::type_index> PanelKey() const override { return typeid(ITheEventPanelView); }

    static std::string RewardName(int day, bool premium);
    static std::string StageName(int day);

    engine::GameObject* Part(std::string_view name) const;
    ui::Button* Button(std::string_view name) const;
    void SetText(std::string_view name, std::string_view text) const;
    std::string Text(std::string_view name) const;
    // A mark ("Glow", "Check", "Lock", "Notice", "ClaimButton", "GoToButton") of a part.
    void SetMark(std::string_view part, std::string_view mark, bool on) const;
    bool Mark(std::string_view part, std::string_view mark) const;

    void ShowTimeline(bool timeline) const;
    bool TimelineShown() const;

    float Progress() const { return m_progress; }
    void Progress(float value) { m_progress = value; }
    float TimelineScroll() const { return m_timelineScroll; }
    void TimelineScroll(float value) { m_timelineScroll = value; }

private:
    float m_progress = 0.0f;
    float m_timelineScroll = 0.0f;
};

// Builds the panel's template.
void BuildTheEventPanel(engine::GameObject& root);

}  // namespace fd
