#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}

// Registers the cut-scene panel's template ("CutscenePanelView") and the animated objects of our
// cut-scenes ("CutsceneFigure": an object with an animator whose states the records name). Names
// already registered are left as they are.
void RegisterCutsceneTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
