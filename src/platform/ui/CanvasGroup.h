#pragma once

#include "platform/engine/Component.h"

namespace fd::engine {
class GameObject;
}

namespace fd::ui {

// Settings for a whole subtree of the UI: an alpha that multiplies into every graphic below, and
// whether the widgets below may be used and may take pointer rays.
//
// Effective values combine the enabled groups on the object and its ancestors, nearest first, up
// to and including the first group that ignores its parents: alphas multiply; interactable and
// blocks-raycasts hold only when every such group says so.
class CanvasGroup final : public engine::CloneableComponent<CanvasGroup> {
public:
    float Alpha() const { return m_alpha; }
    // Kept in [0, 1] (values outside are clamped).
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // This group combined with the groups above it.
    float EffectiveAlpha() const { return EffectiveAlphaOf(GetGameObject()); }
    bool EffectiveInteractable() const { return AllowsInteraction(GetGameObject()); }
    bool EffectiveBlocksRaycasts() const { return AllowsRaycasts(GetGameObject()); }

    // The combined values for anything on `object` (1 and true when no group applies).
    static float EffectiveAlphaOf(const engine::GameObject& object);
    static bool AllowsInteraction(const engine::GameObject& object);
    static bool AllowsRaycasts(const engine::GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace fd::ui
