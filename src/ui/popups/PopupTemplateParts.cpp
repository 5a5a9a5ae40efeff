/*
 * Assembles the child objects that popup templates are built from: labels, buttons, toggles and
 * plain groups. Each Add function creates a child, gives it a rectangle and then its components,
 * and returns the child so that the caller can extend it. Graphics are added before the button or
 * toggle that refers to them.
 */
#include "ui/popups/PopupTemplateParts.h"

#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace fd::popup_templates {

// Adds the rectangle itself, so call it once, on an object that has none yet. With the anchors on
// the parent's corners, a size delta of zero means exactly the parent's size.
ui::RectTransform& Stretch(engine::GameObject& object) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

engine::GameObject& AddLabel(engine::GameObject& parent, std::string name, engine::Vector2 position) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({800.0f, 120.0f});
    rect.SetAnchoredPosition(position);
    child.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
    return child;
}

engine::GameObject& AddButtonAt(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kButton);
    auto& button = child.AddComponent<ui::Button>();
    button.SetTargetGraphic(&image);
    engine::GameObject& text = child.CreateChild("Text");
    Stretch(text);
    // The caption covers the whole button; if it took pointer rays, it would catch the presses
    // meant for the image below it.
    text.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
    return child;
}

// Slot 1 is the centre and a step is 240 + 40 = 280, so slots 0, 1 and 2 sit at x = -280, 0 and
// 280. The slot isn't checked: 3 would land at 560, outside the 1080-wide reference screen.
engine::GameObject& AddButton(engine::GameObject& parent, std::string name, int slot) {
    const float x = (static_cast<float>(slot) - 1.0f) * (kButtonWidth + kButtonSpacing);
    return AddButtonAt(parent, std::move(name), {x, -400.0f}, {kButtonWidth, kButtonHeight});
}

engine::GameObject& AddToggle(engine::GameObject& parent, std::string name, engine::Vector2 position) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({kButtonHeight, kButtonHeight});
    rect.SetAnchoredPosition(position);
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kToggle);
    auto& toggle = child.AddComponent<ui::Toggle>();
    toggle.SetTargetGraphic(&image);
    engine::GameObject& checkmark = child.CreateChild("Checkmark");
    Stretch(checkmark);
    auto& mark = checkmark.AddComponent<ui::Image>();
    mark.SetRaycastTarget(false);
    mark.SetColor(ui_colors::kCheckmark);
    toggle.SetCheckmark(&mark);
    toggle.SetIsOn(false, false);
    engine::GameObject& text = child.CreateChild("Text");
    auto& textRect = text.AddComponent<ui::RectTransform>();
    textRect.SetSizeDelta({600.0f, kButtonHeight});
    // With centred pivots the 600-wide caption runs from 60 to 660 right of the toggle's centre,
    // which leaves 10 units beside the 100-wide box.
    textRect.SetAnchoredPosition({360.0f, 0.0f});
    text.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
    return child;
}

// Has no graphic, so it draws nothing itself and only places its children.
engine::GameObject& AddGroup(engine::GameObject& parent, std::string name, engine::Vector2 position,
                             engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return child;
}

}  // namespace fd::popup_templates
