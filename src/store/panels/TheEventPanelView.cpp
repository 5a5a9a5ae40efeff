/*
 * Builds the live event panel's object tree in code and then reaches its parts by name.
 * BuildTheEventPanel lays out the two tabs using the names from RewardName and StageName, and the
 * accessors later search for those same names under the panel's object, so both sides have to
 * spell a name alike. A name that is not found is tolerated: setters then do nothing, and getters
 * give null, an empty string or false. No part is cached, so each call searches again.
 */
#include "store/panels/TheEventPanelView.h"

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

// Labels take no raycasts. An "Amount" label is 200 wide while the reward columns stand 100 apart,
// so it reaches over the neighbouring rewards and must not catch their taps.
void EventLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    PanelRect(parent, name, position, {200.0F, 40.0F}).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
}

void EventMark(engine::GameObject& parent, std::string_view name, engine::Vector2 position, bool on) {
    PanelImage(parent, name, position, {30.0F, 30.0F}).SetActive(on);
}

}  // namespace

// Days count from 1: RewardName(3, true) gives "Premium3". The builder and the lookups share this
// method, so a new naming scheme needs a change only here.
std::string TheEventPanelView::RewardName(int day, bool premium) {
    return (premium ? "Premium" : "Common") + std::to_string(day);
}

std::string TheEventPanelView::StageName(int day) {
    return "Stage" + std::to_string(day);
}

void BuildTheEventPanel(engine::GameObject& root) {
    auto& panel = root.AddComponent<ui::RectTransform>();
    panel.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    panel.SetSizeDelta({0.0F, 0.0F});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<engine::Animator>();
    root.AddComponent<TheEventPanelView>();
    PanelButton(root, TheEventPanelView::kCloseButton, {340.0F, 560.0F}, {90.0F, 90.0F});
    EventLabel(root, "TimeLeft", {0.0F, 560.0F});
    EventLabel(root, "Bricks", {-250.0F, 560.0F});
    PanelButton(root, TheEventPanelView::kBuyQueltPassButton, {250.0F, 390.0F}, {180.0F, 60.0F});
    EventLabel(root, TheEventPanelView::kQueltPassLabel, {0.0F, 390.0F});
    for (const auto& [name, x] : {std::pair{TheEventPanelView::kDailyTabButton, -150.0F},
                                  std::pair{TheEventPanelView::kTimelineTabButton, 150.0F}}) {
        engine::GameObject& tab = PanelButton(root, name, {x, 470.0F}, {260.0F, 70.0F});
        EventMark(tab, "Notice", {110.0F, 25.0F}, false);
    }
    engine::GameObject& daily = PanelRect(root, TheEventPanelView::kDailyTab, {0.0F, 0.0F}, {700.0F, 800.0F});
    engine::GameObject& timeline =
        PanelRect(root, TheEventPanelView::kTimelineTab, {0.0F, 0.0F}, {700.0F, 800.0F});
    for (int day = 1; day <= TheEventPanelView::kDays; ++day) {
        // Seven columns centred on the tab: day 1 stands at -300, day 4 at 0 and day 7 at 300.
        const float x = -300.0F + 100.0F * static_cast<float>(day - 1);
        for (const bool premium : {false, true}) {
            engine::GameObject& reward = PanelButton(daily, TheEventPanelView::RewardName(day, premium),
                                                     {x, premium ? -120.0F : 120.0F}, {90.0F, 90.0F});
            EventMark(reward, "Glow", {0.0F, 40.0F}, false);
            EventMark(reward, "Check", {30.0F, -30.0F}, false);
            // The lock is the one mark that starts on, so a reward looks locked until SetMark
            // clears it.
            EventMark(reward, "Lock", {-30.0F, -30.0F}, true);
            EventLabel(reward, "Amount", {0.0F, -60.0F});
        }
        // Stages run downwards from 330 for day 1 to -330 for day 7; a step of 110 for a height of
        // 100 leaves a gap of 10.
        engine::GameObject& stage =
            PanelRect(timeline, TheEventPanelView::StageName(day),
                      {0.0F, 330.0F - 110.0F * static_cast<float>(day - 1)}, {600.0F, 100.0F});
        // Both buttons occupy the same place, so at most one of them should be on at a time.
        PanelButton(stage, "ClaimButton", {200.0F, 0.0F}, {160.0F, 70.0F}).SetActive(false);
        PanelButton(stage, "GoToButton", {200.0F, 0.0F}, {160.0F, 70.0F}).SetActive(false);
        EventMark(stage, "Check", {-250.0F, 0.0F}, false);
    }
    timeline.SetActive(false);
}

engine::GameObject* TheEventPanelView::Part(std::string_view name) const {
    return GetGameObject().FindInChildren(name);
}

ui::Button* TheEventPanelView::Button(std::string_view name) const {
    engine::GameObject* part = Part(name);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

void TheEventPanelView::SetText(std::string_view name, std::string_view text) const {
    engine::GameObject* part = Part(name);
    auto* label = part != nullptr ? part->GetComponent<ui::TextLabel>() : nullptr;
    if (label != nullptr) {
        label->SetText(text);
    }
}

std::string TheEventPanelView::Text(std::string_view name) const {
    engine::GameObject* part = Part(name);
    auto* label = part != nullptr ? part->GetComponent<ui::TextLabel>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string();
}

// The owner is found first because marks such as "Check" repeat in each reward and stage; the
// mark's name alone would not tell them apart.
void TheEventPanelView::SetMark(std::string_view part, std::string_view mark, bool on) const {
    engine::GameObject* owner = Part(part);
    engine::GameObject* found = owner != nullptr ? owner->FindChild(mark) : nullptr;
    if (found != nullptr) {
        found->SetActive(on);
    }
}

// Reads the mark's own switch, so a mark that is on counts as on even while its tab is hidden.
bool TheEventPanelView::Mark(std::string_view part, std::string_view mark) const {
    engine::GameObject* owner = Part(part);
    engine::GameObject* found = owner != nullptr ? owner->FindChild(mark) : nullptr;
    return found != nullptr && found->ActiveSelf();
}

void TheEventPanelView::ShowTimeline(bool timeline) const {
    if (engine::GameObject* daily = Part(kDailyTab)) {
        daily->SetActive(!timeline);
    }
    if (engine::GameObject* stages = Part(kTimelineTab)) {
        stages->SetActive(timeline);
    }
}

// The timeline object's own state is the answer; there is no separate flag that could disagree
// with it.
bool TheEventPanelView::TimelineShown() const {
    engine::GameObject* stages = Part(kTimelineTab);
    return stages != nullptr && stages->ActiveSelf();
}

}  // namespace fd
