#pragma once

#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/framework/effects/PanelEffects.h"

namespace fd::ui {
class RectTransform;
}

namespace fd::popup_templates {

// The pieces the popup templates built in code are made of. Positions are anchored positions from
// the popup's centre on a 1080-wide reference screen.

inline constexpr float kButtonWidth = 240.0f;
inline constexpr float kButtonHeight = 100.0f;
inline constexpr float kButtonSpacing = 40.0f;
// How long a popup fades in and out.
inline constexpr double kFadeSeconds = 0.25;

// Anchors the object's rectangle to its parent's whole area.
ui::RectTransform& Stretch(engine::GameObject& object);
// A child `name` with a rich-text label that takes no pointer rays.
engine::GameObject& AddLabel(engine::GameObject& parent, std::string name, engine::Vector2 position);
// A child `name` with an image, a button and a child label "Text", in slot `slot` (0, 1, 2 from the
// left) of the bottom row.
engine::GameObject& AddButton(engine::GameObject& parent, std::string name, int slot);
// The same at a given position and size.
engine::GameObject& AddButtonAt(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                engine::Vector2 size);
// A child `name` with an image, a toggle (off) and a child "Checkmark" image as its checkmark, and
// a child label "Text".
engine::GameObject& AddToggle(engine::GameObject& parent, std::string name, engine::Vector2 position);
// A child `name` with a rectangle and nothing else (a page or a container to fill).
engine::GameObject& AddGroup(engine::GameObject& parent, std::string name, engine::Vector2 position,
                             engine::Vector2 size);

// Makes `root` a popup of view `View`: a full-screen rectangle that takes the pointer rays (so
// nothing behind it is pressed), a canvas group, the view, a fade-in and a fade-out.
template <typename View>
View& PopupRoot(engine::GameObject& root) {
    Stretch(root);
    root.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
    root.AddComponent<ui::CanvasGroup>();
    View& view = root.AddComponent<View>();
    AddFadeInShowEffect(root, kFadeSeconds);
    AddFadeOutHideEffect(root, kFadeSeconds);
    return view;
}

}  // namespace fd::popup_templates
