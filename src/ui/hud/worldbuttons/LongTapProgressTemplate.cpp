/*
 * Registers the builder that assembles a ring: the root gets the parts the mediator looks for, and
 * a child carries the image that the view fills.
 */
#include "ui/hud/worldbuttons/LongTapProgressTemplate.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"

namespace fd {

void RegisterLongTapProgressTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(LongTapProgressView::kTemplateName)) {
        return;
    }
    registry.Register(LongTapProgressView::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<LongTapProgressView>();
        // Must sit on the same object as the view, where LongTapProgressMediator looks it up.
        root.AddComponent<MapObjectLooker>();
        engine::GameObject& fill = root.CreateChild(LongTapProgressView::kFilledImageName);
        fill.AddComponent<ui::RectTransform>();
        // The view finds this image by type, not by the child's name, so an image added before it
        // could be taken instead.
        auto& image = fill.AddComponent<ui::Image>();
        image.SetType(ui::ImageType::Filled);
        image.SetFillMethod(ui::FillMethod::Radial360);
        image.SetFillAmount(0.0f);
        // The ring must not catch the pointer that is holding the object beneath it.
        image.SetRaycastTarget(false);
    });
}

}  // namespace fd
