#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Component.h"

namespace fd {

class IAwardAction;

// One award of the level-up panel: its icon (a copy of the award's icon template under the
// item), its count in the label kCountText and an Animator with the states kHiddenState and
// kIdleState, reached through the triggers kShowTrigger and kHideTrigger. An item starts hidden.
class LevelUpRewardItem final : public engine::CloneableComponent<LevelUpRewardItem> {
public:
    static constexpr std::string_view kCountText = "Count";
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kShowTrigger = "Show";
    static constexpr std::string_view kHideTrigger = "Hide";
    static constexpr std::string_view kHiddenState = "Hidden";
    static constexpr std::string_view kIdleState = "Idle";

    LevelUpRewardItem() = default;
    LevelUpRewardItem(const LevelUpRewardItem& other) : CloneableComponent(other) {}

    // Builds the item's parts on `object` (a child of the panel's award container).
    static LevelUpRewardItem& Create(engine::GameObject& parent);

    // Takes the award: its count as text, a copy of `icon` (may be null) and the hidden state.
    void Setup(std::shared_ptr<IAwardAction> award, const engine::GameObject* icon);
    const std::shared_ptr<IAwardAction>& Award() const { return m_award; }
    void PlayShow();
    void PlayHide();
    bool IsShown() const { return m_shown; }

private:
    std::shared_ptr<IAwardAction> m_award;
    bool m_shown = false;
};

}  // namespace fd
