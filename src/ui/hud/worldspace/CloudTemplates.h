#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}

// Registers the templates of the clouds' world parts: "CloudWorldButtonView" (the button, a
// raycast image and a canvas group on the root, the label "Title", the horizontally filled image
// "Slider") and "CloudLockedLabelView" (the label and a canvas group on the root, one row per
// condition kind the label shows). A name already taken is left as it is.
void RegisterCloudTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
