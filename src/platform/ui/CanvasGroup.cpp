/*
 * Combines the settings of the groups above an object in one upward walk, to which each query
 * hands a visitor that multiplies alphas or stops at the first refusal. No result is kept, so a
 * query sees the current hierarchy and flags.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace fd::ui {

namespace {

// Calls `visit` for each enabled group from `object` upwards, until a group ignores its parents
// or `visit` returns false.
template <typename Visit>
void WalkGroups(const engine::GameObject& object, Visit visit) {
    for (const engine::GameObject* current = &object; current != nullptr; current = current->Parent()) {
        for (const CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            // A disabled group is passed over whole, its ignore flag included.
            if (!group->IsEnabled()) {
                continue;
            }
            // Visited before the flag is read, so a group that ignores its parents still counts
            // itself.
            if (!visit(*group) || group->IgnoreParentGroups()) {
                return;
            }
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlphaOf(const engine::GameObject& object) {
    float alpha = 1.0f;
    // Alpha 0.5 under a parent group of 0.5 gives 0.25.
    WalkGroups(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const engine::GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&allowed](const CanvasGroup& group) {
        // Plain assignment is enough: a false ends the walk, so no later group can overwrite it.
        allowed = group.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const engine::GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&allowed](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace fd::ui
