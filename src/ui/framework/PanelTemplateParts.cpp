/*
 * Builds child objects for panel templates in layers: PanelRect makes the child and its rectangle,
 * and the other two add their graphics to it. The returned reference lets callers nest further
 * parts under the child.
 */
#include "ui/framework/PanelTemplateParts.h"

#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fd {

engine::GameObject& PanelRect(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                              engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(std::string(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return child;
}

engine::GameObject& PanelImage(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                               engine::Vector2 size) {
    engine::GameObject& child = PanelRect(parent, name, position, size);
    auto& image = child.AddComponent<ui::Image>();
    // Plain images are decoration here, so they must not catch presses meant for a button behind
    // them.
    image.SetRaycastTarget(false);
    image.SetColor(ui_colors::kPanel);
    return child;
}

engine::GameObject& PanelButton(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                                engine::Vector2 size) {
    engine::GameObject& child = PanelRect(parent, name, position, size);
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kButton);
    // The image is the button's target graphic. Its raycast setting is left as created, unlike in
    // PanelImage, because the button needs to receive presses.
    child.AddComponent<ui::Button>().SetTargetGraphic(&image);
    return child;
}

}  // namespace fd
