#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}

// Registers the long-tap ring's template ("LongTapProgressView": the view and its looker on the
// root, a radially filled, empty image on the child "FilledImage"). A name already taken is left
// as it is.
void RegisterLongTapProgressTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
